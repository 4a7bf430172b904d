// Starting the game beside the launcher: what the player reads when it is missing or will not start.
#include "windows/DVGameStart.h"

#include "BoxWatcher.h"

#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the player reads when the game in `folder` is started, or nothing when it starts.
std::string FailureIn(const std::wstring& folder)
{
    try {
        StartGame(folder, L"WolfMP.exe set fs_game Dustvale ");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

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

    std::string Failure() const { return FailureIn(folder.wstring()); }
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
    ASSERT_NE(message, "") << "the game started";
    const std::string words = "The game could not be started: WolfMP.exe in the folder " + Folder() +
                              " did not run.\nCheck that it is the game's own WolfMP.exe and that programs may be run "
                              "from that folder.\n\nThe system's reason: ";
    ASSERT_EQ(message.substr(0, words.size()), words);
    EXPECT_GT(message.size(), words.size() + 3) << "the system's reason follows";
}

// The stand-in game, which records how it was started in WolfMP.log beside itself; named by the build.
fs::path FakeGame()
{
    std::wstring path = L"Z:" + Utf8ToWide(std::getenv("DV_FAKE_GAME"));
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// `folder` extended by folders of 60 characters until it is `length` characters long, made on disk in the long
// form that the system takes past MAX_PATH.
std::wstring DeepFolder(const fs::path& folder, std::size_t length)
{
    std::wstring deep = folder.wstring();
    while (deep.size() < length)
        deep += L"\\" + std::wstring(std::min<std::size_t>(60, length - deep.size() - 1), L'd');
    CreateDirectoryW((L"\\\\?\\" + folder.wstring()).c_str(), nullptr);
    for (std::size_t at = deep.find(L'\\', folder.wstring().size()); at != deep.npos; at = deep.find(L'\\', at + 1))
        CreateDirectoryW((L"\\\\?\\" + deep.substr(0, at)).c_str(), nullptr);
    CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr);
    return deep;
}

// Removes what DeepFolder made below `folder`, with the files in its deepest folder.
void RemoveDeep(const fs::path& folder, std::wstring deep)
{
    for (const wchar_t* file : {L"\\WolfMP.exe", L"\\WolfMP.log"})
        DeleteFileW((L"\\\\?\\" + deep + file).c_str());
    while (deep.size() > folder.wstring().size()) {
        RemoveDirectoryW((L"\\\\?\\" + deep).c_str());
        deep.resize(deep.rfind(L'\\'));
    }
}

// Which folder on which volume a path names, whatever its spelling.
std::tuple<DWORD, DWORD, DWORD> FolderIdentity(const std::wstring& path)
{
    const TKernelHandle folder(CreateFileW((L"\\\\?\\" + path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!folder || !GetFileInformationByHandle(folder.Get(), &information))
        return {};
    return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

std::vector<std::string> Records(const std::wstring& logFile)
{
    std::vector<std::string> lines;
    std::ifstream log(fs::path(L"\\\\?\\" + logFile));
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

// A game deeper in the folders than the system starts programs from is started all the same, with its command line
// and in its folder; where no shorter name helps, the player reads which limit stands in the way.
TEST_F(GameStart, AGameTooDeepForTheSystemStartsOrTheMessageNamesTheLimit)
{
    struct Case {
        const char* what;
        std::size_t folderLength;
        bool starts;
    };
    const Case cases[] = {
        {"the game's path at the limit", MAX_PATH - 12, true},
        {"the game's path just past the limit", MAX_PATH - 11, true},
        {"the folder itself past the limit", MAX_PATH + 40, true},
        {"even the short names past the limit", 3000, false},
    };
    for (const Case& c : cases) {
        const std::wstring deep = DeepFolder(folder, c.folderLength);
        struct Cleanup {
            const fs::path& folder;
            const std::wstring& deep;
            ~Cleanup() { RemoveDeep(folder, deep); }
        } cleanup{folder, deep};
        const std::wstring game = deep + L"\\WolfMP.exe";
        ASSERT_TRUE(CopyFileW(FakeGame().c_str(), (L"\\\\?\\" + game).c_str(), FALSE)) << c.what;
        const std::string failure = FailureIn(deep);
        if (!c.starts) {
            EXPECT_NE(failure.find(std::to_string(game.size()) + " characters long, and Windows starts programs only "
                                   "from paths of fewer than 260 characters"),
                      std::string::npos)
                << c.what << ": " << failure;
            continue;
        }
        EXPECT_EQ(failure, "") << c.what;
        const std::wstring log = deep + L"\\WolfMP.log";
        std::vector<std::string> records;
        for (int tries = 0; tries < 200 && (records = Records(log)).size() < 2; ++tries)
            Sleep(50);
        ASSERT_EQ(records.size(), 2u) << c.what << ": the game never ran";
        EXPECT_EQ(records[0], "cmd=WolfMP.exe set fs_game Dustvale ") << c.what;
        // The working folder is the game's folder, named as it is where that fits, else by its short name.
        const std::wstring workingFolder = Utf8ToWide(records[1].substr(4));
        if (deep.size() <= MAX_PATH - 2) {
            EXPECT_EQ(workingFolder, deep) << c.what;
        } else {
            EXPECT_LT(workingFolder.size(), deep.size()) << c.what;
            EXPECT_EQ(FolderIdentity(workingFolder), FolderIdentity(deep)) << c.what;
        }
    }
}

// Paths have no blanks at which a box could break its line: the boxes shorten them, so that each fits the screen.
TEST_F(GameStart, EveryBoxAboutTheGameFitsTheScreen)
{
    Application->Initialize();
    const std::wstring deep = DeepFolder(folder, 600);
    const std::string missing = FailureIn(deep);
    std::ofstream(fs::path(L"\\\\?\\" + deep + L"\\WolfMP.exe")) << "not a program";
    const std::string wontRun = FailureIn(deep);
    RemoveDeep(folder, deep);
    for (const std::string& message : {missing, wontRun}) {
        BoxWatcher boxes;
        ShowError(Utf8ToWide(message));
        const std::vector<SeenBox> seen = boxes.Seen();
        ASSERT_EQ(seen.size(), 1u) << message;
        EXPECT_LE(seen.front().width, GetSystemMetrics(SM_CXSCREEN)) << message;
    }
}

} // namespace
