#include "DVOpenAddress.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <shellapi.h>

#include <stdexcept>

namespace {

using TShellExecuteEx = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);

// The shell is loaded when the website is first asked for, and only from the system folder: only this command
// needs it, and no file beside the launcher can stand in for it.
TShellExecuteEx ShellExecuteExFunction()
{
    static const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const FARPROC function = shell ? GetProcAddress(shell, "ShellExecuteExW") : nullptr;
    return reinterpret_cast<TShellExecuteEx>(reinterpret_cast<void (*)()>(function));
}

} // namespace

void OpenAddress(const std::string& address)
{
    const TShellExecuteEx shellExecuteEx = ShellExecuteExFunction();
    if (!shellExecuteEx)
        throw std::runtime_error("The website " + address + " could not be opened in a browser: " +
                                 SystemErrorMessage(GetLastError()));
    const std::wstring wide = AnsiToWide(address);
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    open.hwnd = Application->Handle();
    open.lpVerb = L"open";
    open.lpFile = wide.c_str();
    open.nShow = SW_SHOWMAXIMIZED;
    // The shell shows the player what it has to say itself: its choice of program, or its own message when it
    // fails. A failure it reports has been shown already, and a cancel is the player's own choice.
    shellExecuteEx(&open);
}
