#include "DVGameStart.h"

#include "DVGameFolder.h"
#include "DVGameStartMessage.h"

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

// Why the game did not start, in the system's words with the file named, or plainly when the name is a folder's.
std::string StartFailure(const std::wstring& game, unsigned long error)
{
    const DWORD attributes = GetFileAttributesW(game.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "it is a folder, not the game";
    return SystemErrorMessage(error, game);
}

} // namespace

void StartGame(const std::wstring& folder, std::wstring commandLine)
{
    // An explicit path: no search, so only the game beside the launcher can be started.
    const std::wstring game = PathInFolder(folder, std::wstring(GameFileName.begin(), GameFileName.end()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        throw std::runtime_error(GameStartFailureMessage(WideToUtf8(folder), missing, StartFailure(game, error)));
    }
    // The game runs on by itself: its handles are of no use to the launcher.
    const TKernelHandle thread(process.hThread), gameProcess(process.hProcess);
}
