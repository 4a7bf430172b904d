#include "DVGameStart.h"

#include "DVGameStartMessage.h"

#include "toolkit/Text.h"

#include <windows.h>

#include <stdexcept>
#include <string>

void StartGame(const std::wstring& folder, std::string_view command)
{
    // An explicit path: no search, so only the game beside the launcher can be started.
    const std::wstring game = folder + L"\\WolfMP.exe";
    std::wstring commandLine = AnsiToWide(command);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        throw std::runtime_error(GameStartFailureMessage(WideToUtf8(folder), missing, SystemErrorMessage(error)));
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
