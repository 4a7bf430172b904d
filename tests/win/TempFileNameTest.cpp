// Temporary names: the placeholder reserved in the temporary folder, and the font's name derived from it.
#include "windows/DVTempFileName.h"

#include "toolkit/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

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
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceExtension(c.path, L"ttf"), c.expected) << c.path;
}

// A temporary folder of the test's own, named outside the ANSI code page, and a fixed first number.
class TempFolder : public testing::Test {
protected:
    static inline const fs::path systemTemp = fs::temp_directory_path();
    fs::path folder;
    void SetUp() override
    {
        folder = systemTemp / L"Временная-dv-test";
        fs::remove_all(folder);
        fs::create_directories(folder);
        SetEnvironmentVariableW(L"TMP", (folder.wstring() + L"\\").c_str());
        SetEnvironmentVariableW(L"TEMP", (folder.wstring() + L"\\").c_str());
        SetTempNumberSource([]() -> unsigned { return 0x1ABCD; });
    }
    void TearDown() override
    {
        SetTempNumberSource(nullptr);
        SetEnvironmentVariableW(L"TMP", systemTemp.c_str());
        SetEnvironmentVariableW(L"TEMP", systemTemp.c_str());
        fs::remove_all(folder);
    }
};

TEST_F(TempFolder, APlaceholderIsReservedAndTheFontNameDerivedFromIt)
{
    const fs::path name = GetUniqueTempFileName(L"ttf");
    EXPECT_EQ(name, folder / L"~ABCDttf");
    EXPECT_FALSE(fs::exists(name));
    ASSERT_TRUE(fs::exists(folder / L"~ABCD.tmp"));
    EXPECT_EQ(fs::file_size(folder / L"~ABCD.tmp"), 0u);
}

TEST_F(TempFolder, ATakenNameMeansAnotherPassWithTheNextPlaceholder)
{
    std::ofstream(folder / L"~ABCDttf") << "left over";
    fs::create_directory(folder / L"~ABCEttf");  // a folder does not count as taken
    const fs::path name = GetUniqueTempFileName(L"ttf");
    EXPECT_EQ(name, folder / L"~ABCEttf");
    EXPECT_TRUE(fs::exists(folder / L"~ABCD.tmp"));
    EXPECT_TRUE(fs::exists(folder / L"~ABCE.tmp"));
    std::ifstream leftOver(folder / L"~ABCDttf");
    std::string content;
    std::getline(leftOver, content);
    EXPECT_EQ(content, "left over");
}

TEST_F(TempFolder, AFolderThatCannotBeUsedIsNamedWithTheReason)
{
    const std::wstring missing = (folder / L"gone").wstring() + L"\\";
    const std::wstring tooLong = L"C:\\" + std::wstring(300, L'x') + L"\\";
    struct Case { std::wstring temp; std::string message; };
    const Case cases[] = {
        {missing, "Cannot create a temporary file in \"" + WideToUtf8(missing) + "\": " +
                      SystemErrorMessage(ERROR_PATH_NOT_FOUND)},
        {tooLong, "The temporary folder cannot be found: the TMP and TEMP settings name no folder of at most 260 "
                  "characters"},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableW(L"TMP", c.temp.c_str());
        SetEnvironmentVariableW(L"TEMP", c.temp.c_str());
        try {
            GetUniqueTempFileName(L"ttf");
            ADD_FAILURE() << c.message << ": a name was reserved";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST_F(TempFolder, NumbersWrapAroundAndSkipExistingPlaceholders)
{
    SetTempNumberSource([]() -> unsigned { return 0xFFFF; });
    std::ofstream(folder / L"~FFFF.tmp");
    EXPECT_EQ(fs::path(GetUniqueTempFileName(L"ttf")), folder / L"~0000ttf");
}

} // namespace
