// The program's own resources as byte streams, and saving them to files.
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// TESTDATA in ResourceTest.rc.
const std::vector<uint8_t> TestData = {'D', 'u', 's', 't', 0, 'v', 'a', 'l', 'e', 0x00, 0xFF};

// The running test program, whose resources include TESTDATA.
HINSTANCE Program()
{
    return GetModuleHandleW(nullptr);
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // istreambuf_iterator reads every byte without skipping whitespace; a file that cannot be
    // opened gives an empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode writes the text without newline translation.
    std::ofstream(path, std::ios::binary) << text;
}

class ResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps parallel runs in separate folders.
        Folder = std::filesystem::temp_directory_path() / ("dv-resource-test-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::filesystem::path Folder;
};

TEST(ResourceStream, ReadsAResourceWhollyByNameInAnyCase)
{
    // Both spellings must find the same resource, so the lookup ignores case.
    for (const wchar_t* name : {L"TESTDATA", L"TestData"}) {
        const TResourceStream stream(Program(), name, RT_RCDATA);
        EXPECT_EQ(std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().end()), TestData);
        EXPECT_EQ(stream.Size(), TestData.size());
    }
}

TEST(ResourceStream, AMissingResourceIsNamedWithItsTypeAndTheFileItWasLookedForIn)
{
    wchar_t path[MAX_PATH];
    // GetModuleFileNameW returns the length it wrote, which sizes the wide string before its
    // conversion to UTF-8.
    const std::string in =
        " not found in \"" + WideToUtf8(std::wstring(path, GetModuleFileNameW(nullptr, path, MAX_PATH))) + "\"";
    struct Case { const wchar_t* Name; const wchar_t* Type; std::string Message; };
    // Names and types, given as text or as numbers: a numbered one reads "number N", and RT_RCDATA
    // reads RCDATA.
    const Case cases[] = {
        {L"NOSUCHDATA", RT_RCDATA, "Resource NOSUCHDATA (RCDATA)" + in},
        {MAKEINTRESOURCEW(77), RT_RCDATA, "Resource number 77 (RCDATA)" + in},
        {L"TESTDATA", L"MYFONT", "Resource TESTDATA (MYFONT)" + in},
        {L"TESTDATA", MAKEINTRESOURCEW(3), "Resource TESTDATA (number 3)" + in},
    };
    for (const Case& c : cases) {
        try {
            TResourceStream stream(Program(), c.Name, c.Type);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << c.Message << ": found";
        } catch (const EResNotFound& error) {
            EXPECT_EQ(error.what(), c.Message);
        }
    }
}

TEST_F(ResourceFileTest, SaveToFileWritesEveryByteOverAnyFileThere)
{
    const TResourceStream stream(Program(), L"TESTDATA", RT_RCDATA);
    const auto path = Folder / "data.bin";
    EXPECT_TRUE(stream.SaveToFile(path));
    EXPECT_EQ(ReadFile(path), TestData);

    // The file is longer than the resource, so an exact match afterwards shows the old tail was
    // cut off.
    WriteFile(path, "a longer file than the resource is");
    EXPECT_TRUE(stream.SaveToFile(path));
    EXPECT_EQ(ReadFile(path), TestData);
}

TEST_F(ResourceFileTest, FailIfExistsLeavesAnExistingFileAlone)
{
    const TResourceStream stream(Program(), L"TESTDATA", RT_RCDATA);
    const auto existing = Folder / "existing.bin";
    WriteFile(existing, "keep me");
    // With the second argument true, an existing file makes SaveToFile return false and stay
    // unchanged, with no exception.
    EXPECT_FALSE(stream.SaveToFile(existing, true));
    EXPECT_EQ(ReadFile(existing), (std::vector<uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));

    const auto fresh = Folder / "fresh.bin";
    EXPECT_TRUE(stream.SaveToFile(fresh, true));
    EXPECT_EQ(ReadFile(fresh), TestData);
}

TEST_F(ResourceFileTest, AFileThatCannotBeMadeIsReportedWithItsPath)
{
    const TResourceStream stream(Program(), L"TESTDATA", RT_RCDATA);
    const auto path = Folder / L"caf\u00E9" / "data.bin";  // the folder does not exist
    // The path appears in UTF-8, followed by ". " and then the system's own text, which the size
    // check below requires.
    const std::string shown = "Cannot create file \"" + Folder.string() + "\\caf\xC3\xA9\\data.bin\". ";
    // Both modes must throw EFCreateError when the folder is missing.
    for (const bool failIfExists : {false, true}) {
        try {
            stream.SaveToFile(path, failIfExists);
            ADD_FAILURE() << "saved into a missing folder";
        } catch (const EFCreateError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.substr(0, shown.size()), shown);
            EXPECT_GT(message.size(), shown.size()) << "no system message";
        }
    }
}

} // namespace
