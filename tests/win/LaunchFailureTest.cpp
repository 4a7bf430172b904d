// What the player is told when the game cannot be started or the website cannot be opened.
#include "BoxWatcher.h"

#include "toolkit/Application.h"
#include "windows/DVGameStart.h"
#include "windows/DVOpenAddress.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Runs the action and returns the text of any std::exception it throws, or an empty string when
// nothing is thrown; an exception of another kind is not caught and leaves the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

class LaunchFailure : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Application->Initialize();
        Application->SetTitle(L"The-Dustvale 1.6");
    }
};

TEST_F(LaunchFailure, AGameThatCannotStartIsNamedAndAFolderIsCalledOne)
{
    const fs::path folder = fs::temp_directory_path() / "dv-launch-failure";
    // Cleared first so files left from an earlier run cannot change what StartGame meets.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string game = (folder / "WolfMP.exe").string();
    // A null `says` means the case checks only that the folder is named and that no placeholder is
    // left.
    struct Case { const char* name; std::function<void()> make; const char* says; };
    const Case cases[] = {
        {"not a program", [&] { std::ofstream(game) << "plain text, no program"; }, nullptr},
        {"a folder", [&] { fs::create_directory(game); }, "it is a folder, not the game"},
    };
    for (const Case& c : cases) {
        // Each case leaves a file or a folder at the same path, and the next maker needs that path
        // empty: a stream cannot open a folder as a file.
        fs::remove_all(game);
        c.make();
        const std::string message = ErrorOf([&] { StartGame(folder.wstring(), L"WolfMP.exe set fs_game Dustvale "); });
        EXPECT_NE(message.find(folder.string()), std::string::npos) << c.name << ": " << message;
        // A "%1" left in the text would mean the folder was never put into the message.
        EXPECT_EQ(message.find("%1"), std::string::npos) << c.name << ": " << message;
        if (c.says) {
            EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        }
    }
    fs::remove_all(folder);
}

TEST_F(LaunchFailure, AnAddressTheShellCannotOpenIsReportedByTheShellAloneInOneBox)
{
    // Made before the call, so Seen afterwards holds the boxes shown while the address was opened.
    BoxWatcher boxes;
    EXPECT_EQ(ErrorOf([] { OpenAddress("dustvale-no-such-scheme://example"); }), "") << "a box of our own follows";
    const std::vector<SeenBox> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u) << "the shell's own message";
    // The launcher's own wording must be absent, so the single box is the shell's and not a second
    // report.
    EXPECT_EQ(seen.front().text.find(L"could not be opened"), std::wstring::npos) << "the shell's, not ours";
}

TEST_F(LaunchFailure, TheErrorBoxShowsAFolderNamedOutsideTheAnsiCodePageWhole)
{
    // The name mixes Cyrillic and accented letters that the ANSI code page cannot hold, so any
    // narrow conversion on the way would damage it.
    const fs::path folder = fs::temp_directory_path() / L"Игра-Zoë-dv-launch-box";
    fs::remove_all(folder);
    fs::create_directories(folder);
    BoxWatcher boxes;
    // As the menu starts the game: the error, written in UTF-8, reaches the player's box.
    Application->Guard([&] { StartGame(folder.wstring(), L"WolfMP.exe set fs_game Dustvale "); });
    fs::remove_all(folder);
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    // The complete wide path must appear inside quotes, which shows the UTF-8 error text was
    // turned back into wide text without loss.
    EXPECT_NE(seen[0].text.find(L"the folder \"" + folder.wstring() + L"\""), std::wstring::npos) << seen[0].text;
    // The caption is the title set in SetUpTestSuite.
    EXPECT_EQ(seen[0].caption, L"The-Dustvale 1.6");
    EXPECT_TRUE(seen[0].errorIcon);
}

} // namespace
