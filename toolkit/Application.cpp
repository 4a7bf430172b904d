#include "Application.h"

#include "Dialogs.h"
#include "Text.h"
#include "Threads.h"

#include <commctrl.h>

namespace {
TApplication TheApplication;
}
TApplication* const Application = &TheApplication;

std::wstring ErrorText(const std::exception& error)
{
    std::wstring text = Utf8ToWide(error.what());
    if (text.empty() || text.back() != L'.')
        text += L'.';
    return text;
}

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Close on the taskbar entry closes the main form, which ends the program; before the main form exists
    // (a box during its creation) it ends the program directly.
    if (message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
        if (Application->MainForm())
            Application->Guard([] { Application->MainForm()->Close(); });
        else
            Application->Terminate();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TApplication::TApplication()
    : TComponent(nullptr)
{
}

TApplication::~TApplication()
{
    // Forms are closed by Run; whatever is left loses its window with this one and goes without its handlers (the
    // process is ending).
    if (FHandle)
        DestroyWindow(FHandle);
}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    TThread::InitSynchronization();

    HINSTANCE instance = GetModuleHandleW(nullptr);
    FIcon = LoadIconW(instance, L"MAINICON");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ApplicationWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = FIcon;
    windowClass.lpszClassName = L"TApplication";
    RegisterClassW(&windowClass);
    // Unowned and of no size: the one taskbar entry, carrying the title. Shown with the first window of ours.
    const int centreX = GetSystemMetrics(SM_CXSCREEN) / 2, centreY = GetSystemMetrics(SM_CYSCREEN) / 2;
    FHandle = CreateWindowExW(0, windowClass.lpszClassName, FTitle.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, centreX, centreY, 0, 0, nullptr,
                              nullptr, instance, nullptr);
}

void TApplication::ShowTaskbarEntry()
{
    // Only after the first form has shown: a window manager keeps the focus from a new window that belongs to a
    // shown window that never had it, and under Wine a window of no size never takes the focus.
    if (FHandle && !IsWindowVisible(FHandle))
        ShowWindow(FHandle, SW_SHOWNA);
}

void TApplication::SetTitle(const std::wstring& title)
{
    FTitle = title;
    if (FHandle)
        SetWindowTextW(FHandle, title.c_str());
}

std::wstring TApplication::ExeName() const
{
    return SizedText([](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
}

void TApplication::Run()
{
    // A main form that handed over already (hidden during its creation) is not brought back.
    if (FMainForm && !FMainForm->Visible() && !FMainForm->WasHidden())
        FMainForm->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // A modal loop that the message ran (Wine's window drag, for one) may have taken the request for itself.
        if (FTerminated)
            PostQuitMessage(0);
    }
    FTerminated = false;
    CloseForms();
}

void TApplication::Terminate()
{
    FTerminated = true;
    PostQuitMessage(0);
}

void TApplication::CloseForms()
{
    ShowOwnedPopups(FHandle, FALSE);
    std::vector<TForm*> forms;
    for (TComponent* component : Components())
        if (auto* form = dynamic_cast<TForm*>(component))
            forms.push_back(form);
    for (TForm* form : forms)
        form->HintsOff();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        (*it)->DestroyForm();
        delete *it;
    }
    FMainForm = nullptr;
}

void TApplication::ShowException(const std::exception& error)
{
    ShowError(ErrorText(error));
}
