// Starting the game beside the launcher: what the player reads when it is missing or will not start.
#include "windows/DVGameStart.h"

#include "toolkit/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// A game folder of the test's own, named outside the ANSI code page.
class GameStart : public testing::Test {
protected:
    const fs::path folder = fs::temp_directory_path() / L"Игра-dv-game-start";
    void SetUp() override
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Failure() const
    {
        try {
            StartGame(folder.wstring(), L"WolfMP.exe set fs_game Dustvale ");
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "(the game started)";
    }
    std::string Folder() const { return "\"" + WideToUtf8(folder.wstring()) + "\""; }
};

TEST_F(GameStart, AMissingGameSaysWhichFileWhereAndWhatToDoThenTheSystemsReason)
{
    EXPECT_EQ(Failure(), "The game was not found: there is no WolfMP.exe in the folder " + Folder() +
                             ".\nPut TheDustvale.exe into your Return to Castle Wolfenstein folder, beside WolfMP.exe, "
                             "and start it from there.\n\nThe system's reason: " +
                             SystemErrorMessage(ERROR_FILE_NOT_FOUND));
}

TEST_F(GameStart, AGameThatWillNotRunSaysWhichFileAndWhereThenTheSystemsReason)
{
    std::ofstream(folder / L"WolfMP.exe") << "not a program";
    const std::string message = Failure();
    const std::string words = "The game could not be started: WolfMP.exe in the folder " + Folder() +
                              " did not run.\nCheck that it is the game's own WolfMP.exe and that programs may be run "
                              "from that folder.\n\nThe system's reason: ";
    ASSERT_EQ(message.substr(0, words.size()), words);
    EXPECT_GT(message.size(), words.size() + 3) << "the system's reason follows";
}

} // namespace
