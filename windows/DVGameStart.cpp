#include "DVGameStart.h"

#include "DVGameFolder.h"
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
    const std::wstring game = PathInFolder(folder, L"WolfMP.exe");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        throw std::runtime_error("Cannot start \"" + WideToUtf8(game) + "\": " + StartFailure(game, GetLastError()));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
