#include "DVOpenAddress.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <shellapi.h>

#include <stdexcept>

void OpenAddress(const std::string& address)
{
    const std::wstring wide = AnsiToWide(address);
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    // The shell's own boxes stay away: the launcher reports the failure once, in its own box.
    open.fMask = SEE_MASK_FLAG_NO_UI;
    open.hwnd = Application->Handle();
    open.lpVerb = L"open";
    open.lpFile = wide.c_str();
    open.nShow = SW_SHOWMAXIMIZED;
    if (!ShellExecuteExW(&open))
        throw std::runtime_error("The website " + WideToUtf8(wide) + " could not be opened in a browser: " +
                                 SystemErrorMessage(GetLastError()));
}
