// The launcher's font file in the temporary folder: written and held, removed with its placeholder, and the
// leftovers of killed launchers told apart from everything else.
#include "TempFolder.h"
#include "windows/DVTempFont.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, std::span<const uint8_t> bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST_F(TempFolderTest, TheFontIsWrittenHeldAgainstDeletionAndRemovedWithItsPlaceholder)
{
    const TResourceStream font(GetModuleHandleW(nullptr), L"TESTFONT", RT_RCDATA);
    TTempFont written = WriteTempFont(font);
    EXPECT_EQ(fs::path(written.FileName), folder / L"~ABCDttf");
    EXPECT_EQ(fs::path(written.Placeholder), folder / L"~ABCD.tmp");
    const std::vector<uint8_t> expected(font.Bytes().begin(), font.Bytes().end());
    EXPECT_EQ(Bytes(written.FileName), expected);
    // Another program may read the font, but not delete it while the launcher runs.
    EXPECT_FALSE(DeleteFileW(written.FileName.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Bytes(written.FileName), expected);

    DeleteTempFont(written);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(written.FileName.empty()) << "a second removal cannot touch another's file";
}

TEST_F(TempFolderTest, OnlyUnheldExactCopiesOfTheFontUnderItsNamesAreRemovedAsLeftovers)
{
    const std::vector<uint8_t> font{'D', 0, 'C', 0xFF, 7};
    std::vector<uint8_t> longer = font;
    longer.push_back(0);
    std::vector<uint8_t> other = font;
    other.back() ^= 1;
    struct Case { const wchar_t* name; std::vector<uint8_t> content; const char* placeholder; bool removed; };
    const Case cases[] = {
        {L"~1111ttf", font, "", true},
        {L"~2222ttf", font, "not empty", true},
        {L"~3333ttf", other, "", false},
        {L"~4444ttf", longer, "", false},
        {L"~abcdttf", font, "", false},
        {L"x5555ttf", font, "", false},
        {L"~66666ttf", font, "", false},
        {L"~7777.ttf", font, "", false},
        {L"~8888ttf", font, "", false},  // held below, as a running launcher holds its own
    };
    for (const Case& c : cases) {
        Write(folder / c.name, c.content);
        std::ofstream(folder / (std::wstring(c.name).substr(0, 5) + L".tmp")) << c.placeholder;
    }
    fs::create_directory(folder / L"~9999ttf");
    const TKernelHandle held(CreateFileW((folder / L"~8888ttf").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);

    RemoveLeftoverFonts(font);

    for (const Case& c : cases) {
        const std::wstring placeholder = std::wstring(c.name).substr(0, 5) + L".tmp";
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << fs::path(c.name);
        // The placeholder goes with a removed font, and only while it is empty as we left it.
        EXPECT_EQ(fs::exists(folder / placeholder), !c.removed || *c.placeholder) << fs::path(placeholder);
    }
    EXPECT_TRUE(fs::is_directory(folder / L"~9999ttf"));
}

} // namespace
