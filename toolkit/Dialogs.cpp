#include "Dialogs.h"

#include "Application.h"
#include "Text.h"

#include <windows.h>

namespace {

// Task-modal with no owner: every window of this thread is disabled while the box is open, whichever is active,
// and the box is centred on the screen.
void Box(const std::wstring& text, const std::wstring& caption, UINT icon)
{
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | icon);
}

} // namespace

void ShowMessage(const std::string& text)
{
    Box(AnsiToWide(text), AnsiToWide(Application->Title()), 0);
}

void ShowInformation(const std::string& text)
{
    Box(AnsiToWide(text), L"Information", MB_ICONINFORMATION);
}

void ShowError(const std::string& text)
{
    Box(Utf8ToWide(text), AnsiToWide(Application->Title()), MB_ICONERROR);
}
