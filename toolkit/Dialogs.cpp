#include "Dialogs.h"

#include "Application.h"

#include <windows.h>

#include <vector>

namespace {

int openBoxes = 0;

// Close requests that came while the box was open (one posted to each of our windows, the box's own first) are
// handled before the box's caller goes on, so that the caller can see that the application is to end.
void HandleQueuedCloseRequests()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
        // The quit request comes whatever the filter; it stays for the message loop.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchMessageW(&message);
    }
}

// While a box is open our forms are disabled, and a form shown meanwhile waits until the last box has closed. The
// application's window stays enabled: it takes no input but the close command, which must still end the launcher.
class ModalBox {
public:
    ModalBox()
    {
        Application->ShowTaskbarEntry();
        ++openBoxes;
        for (TComponent* component : Application->Components())
            if (auto* form = dynamic_cast<TForm*>(component); form && form->HandleAllocated() &&
                                                               IsWindowEnabled(form->Handle()))
                disabled.push_back(form->Handle());
        for (HWND window : disabled)
            EnableWindow(window, FALSE);
    }
    ~ModalBox()
    {
        HandleQueuedCloseRequests();
        for (HWND window : disabled)
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        if (--openBoxes == 0)
            for (TComponent* component : Application->Components())
                if (auto* form = dynamic_cast<TForm*>(component))
                    form->BoxesClosed();
    }
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;

private:
    std::vector<HWND> disabled;
};

void Box(const std::wstring& text, const std::wstring& caption, UINT icon)
{
    const ModalBox modal;
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_SETFOREGROUND | icon);
}

} // namespace

bool BoxOpen()
{
    return openBoxes > 0;
}

void ShowMessage(const std::wstring& text)
{
    Box(text, Application->Title(), 0);
}

void ShowInformation(const std::wstring& text)
{
    Box(text, L"Information", MB_ICONINFORMATION);
}

void ShowError(const std::wstring& text)
{
    Box(text, Application->Title(), MB_ICONERROR);
}
