// Temporary names: the placeholder reserved in the temporary folder, and the font's name derived from it.
#include "TempFolder.h"
#include "windows/DVTempFileName.h"

#include "toolkit/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// ReplaceExtension puts the new extension on with no dot of its own, so the old extension's dot
// goes too: "~1A2B.tmp" becomes "~1A2Bttf". Only a dot in the last part of the path counts, after
// the last backslash or the drive's colon. A name with no dot simply gets "ttf" appended.
TEST(TempFileName, TheExtensionIsReplacedAfterTheLastDotOnly)
{
    struct Case { const wchar_t* path; const wchar_t* expected; };
    const Case cases[] = {
        {L"C:\\Temp\\~1A2B.tmp", L"C:\\Temp\\~1A2Bttf"},
        {L"C:\\dir.d\\file", L"C:\\dir.d\\filettf"},
        {L"C:file", L"C:filettf"},
        {L"C:.x\\a:b", L"C:.x\\a:bttf"},
        {L"C:\\a\\.tmp", L"C:\\a\\ttf"},
        {L"name.", L"namettf"},
        {L"a.b.c", L"a.bttf"},
        {L"", L"ttf"},
    };
    // Each case streams its input path, so a failure names the path that broke.
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceExtension(c.path, L"ttf"), c.expected) << c.path;
}

TEST_F(TempFolderTest, APlaceholderIsReservedAndTheFontNameDerivedFromIt)
{
    // SetUp fixes the number source at 0x1ABCD, and only its low four hex digits name the file,
    // giving "~ABCD".
    const TTempName name = GetUniqueTempFileName(L"ttf");
    EXPECT_EQ(fs::path(name.Name), folder / L"~ABCDttf");
    EXPECT_EQ(fs::path(name.Placeholder), folder / L"~ABCD.tmp");
    // Only the placeholder is created. The derived font name stays free for the caller to write.
    EXPECT_FALSE(fs::exists(name.Name));
    ASSERT_TRUE(fs::exists(folder / L"~ABCD.tmp"));
    EXPECT_EQ(fs::file_size(folder / L"~ABCD.tmp"), 0u);
}

// Both taken numbers, ABCD and ABCE, are passed over before ABCF. Each of their placeholders is
// made and then removed at once, and the left-over file is not touched.
TEST_F(TempFolderTest, ATakenNameMeansTheNextNumberAndItsPlaceholderGoesAtOnce)
{
    std::ofstream(folder / L"~ABCDttf") << "left over";
    fs::create_directory(folder / L"~ABCEttf");  // a folder takes the name too: no file could be written there
    const TTempName name = GetUniqueTempFileName(L"ttf");
    EXPECT_EQ(fs::path(name.Name), folder / L"~ABCFttf");
    EXPECT_FALSE(fs::exists(folder / L"~ABCD.tmp"));
    EXPECT_FALSE(fs::exists(folder / L"~ABCE.tmp"));
    EXPECT_TRUE(fs::exists(folder / L"~ABCF.tmp"));
    std::ifstream leftOver(folder / L"~ABCDttf");
    std::string content;
    std::getline(leftOver, content);
    EXPECT_EQ(content, "left over");
}

// TMP and TEMP are both set, so neither can supply a working folder. The message quotes the folder
// in UTF-8 and adds the system's text for ERROR_PATH_NOT_FOUND.
TEST_F(TempFolderTest, AFolderThatCannotBeUsedIsNamedWithTheReason)
{
    const std::wstring missing = (folder / L"gone").wstring() + L"\\";
    SetEnvironmentVariableW(L"TMP", missing.c_str());
    SetEnvironmentVariableW(L"TEMP", missing.c_str());
    try {
        GetUniqueTempFileName(L"ttf");
        ADD_FAILURE() << "a name was reserved in a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "Cannot create a temporary file in \"" + WideToUtf8(missing) + "\": " +
                                    SystemErrorMessage(ERROR_PATH_NOT_FOUND));
    }
}

// 0xFFFF has its placeholder taken already. The next number wraps to 0x0000 rather than 0x10000.
TEST_F(TempFolderTest, NumbersWrapAroundAndSkipExistingPlaceholders)
{
    SetTempNumberSource([]() -> unsigned { return 0xFFFF; });
    std::ofstream(folder / L"~FFFF.tmp");
    EXPECT_EQ(fs::path(GetUniqueTempFileName(L"ttf").Name), folder / L"~0000ttf");
}

TEST_F(TempFolderTest, WhenTooManyDerivedNamesAreTakenTheSearchEndsWithAnErrorAndLeavesNothing)
{
    // From the first number on: placeholders that exist (passed over at no cost), then derived names taken by
    // folders, as many as are tried.
    constexpr unsigned existing = 100;
    // The same 16-bit wrap as the generator: step 0x5433 gives (0xABCD + 0x5433) & 0xFFFF =
    // 0x0000.
    const auto number = [](unsigned step) { return (0xABCD + step) & 0xFFFF; };
    // The first 100 steps make placeholders (~ABCD.tmp and on). The next TempNameAttempts steps
    // make folders under the derived names (~xxxxttf), as the generator will meet them.
    for (unsigned step = 0; step < existing + TempNameAttempts; ++step) {
        wchar_t name[16];
        std::swprintf(name, 16, step < existing ? L"~%04X.tmp" : L"~%04Xttf", number(step));
        ASSERT_TRUE(step < existing ? static_cast<bool>(std::ofstream(folder / name))
                                    : CreateDirectoryW((folder / name).c_str(), nullptr))
            << step;
    }
    // The folder's entry count is taken before the search, to prove that every placeholder
    // reserved during the failed search was removed again.
    const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    try {
        GetUniqueTempFileName(L"ttf");
        ADD_FAILURE() << "a name was found";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("No temporary font could be made"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before)
        << "placeholders stayed behind";
    // With the last of the tried names free, that one is found.
    wchar_t last[16];
    // The last number the search tries is step existing + TempNameAttempts - 1. Existing
    // placeholders do not use up attempts, so freeing that one name is enough.
    std::swprintf(last, 16, L"~%04Xttf", number(existing + TempNameAttempts - 1));
    ASSERT_TRUE(RemoveDirectoryW((folder / last).c_str()));
    EXPECT_EQ(fs::path(GetUniqueTempFileName(L"ttf").Name), folder / last);
}

TEST_F(TempFolderTest, ALongTemporaryFolderIsFoundAndUsed)
{
    // The two 120-character levels make a folder path of more than 240 characters, before the
    // fixture's own prefix is counted.
    const std::wstring deep = folder.wstring() + L"\\" + std::wstring(120, L'd') + L"\\" + std::wstring(120, L'e');
    ASSERT_TRUE(CreateDirectoryW((folder.wstring() + L"\\" + std::wstring(120, L'd')).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    SetEnvironmentVariableW(L"TMP", deep.c_str());
    EXPECT_EQ(TempFolder(), deep + L"\\");
    const TTempName name = GetUniqueTempFileName(L"ttf");
    EXPECT_EQ(name.Name, deep + L"\\~ABCDttf");
    // The placeholder must go before RemoveDirectoryW, which fails on a folder that is not empty.
    EXPECT_TRUE(DeleteFileW(name.Placeholder.c_str()));
    EXPECT_TRUE(RemoveDirectoryW(deep.c_str()));
}

TEST_F(TempFolderTest, TheFolderComesFromTmpThenTempAsAFullPathWithItsBackslash)
{
    // With TMP unset, TEMP supplies the folder.
    SetEnvironmentVariableW(L"TMP", nullptr);
    SetEnvironmentVariableW(L"TEMP", folder.c_str());
    EXPECT_EQ(TempFolder(), folder.wstring() + L"\\");
    SetCurrentDirectoryW(folder.c_str());
    // A relative TMP is resolved against the current directory, and the result ends with a
    // backslash.
    SetEnvironmentVariableW(L"TMP", L"sub");
    EXPECT_EQ(TempFolder(), folder.wstring() + L"\\sub\\");
    // The current directory is moved back off the folder, because Windows will not remove a folder
    // that is a process's current directory, and TearDown has to remove it.
    SetCurrentDirectoryW(systemTemp.c_str());
}

} // namespace
