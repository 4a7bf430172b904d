// The yardstick for the launcher under Wine: the least a Win32 program does for the same steps. It shows one
// borderless window of the logo's size in a fire colour; a double-click on it hides it and shows a shaped window of
// the menu's size; a click on that one starts WolfMP.exe beside this program and ends.
#include <windows.h>

#include <string>

namespace {

constexpr int FirstWidth = 635, FirstHeight = 549;
constexpr int SecondWidth = 640, SecondHeight = 244;
constexpr COLORREF FirstColour = RGB(255, 96, 0);
constexpr COLORREF SecondColour = RGB(128, 0, 255);

HWND Create(const wchar_t* windowClass, const wchar_t* caption, int width, int height)
{
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowExW(0, windowClass, caption, WS_POPUP, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void Fill(HWND window, COLORREF colour)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
}

void StartGame()
{
    std::wstring folder(MAX_PATH, L'\0');
    folder.resize(GetModuleFileNameW(nullptr, folder.data(), MAX_PATH));
    folder.resize(folder.find_last_of(L'\\'));
    const std::wstring game = folder + L"\\WolfMP.exe";
    std::wstring commandLine = L"WolfMP.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

// A click is a press and a release on this window: the release of the double-click that brought it does not count.
bool PressedOnSecond = false;

LRESULT CALLBACK SecondProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Fill(window, SecondColour);
        return 0;
    case WM_LBUTTONDOWN:
        PressedOnSecond = true;
        return 0;
    case WM_LBUTTONUP:
        if (!PressedOnSecond)
            return 0;
        ShowWindow(window, SW_HIDE);
        StartGame();
        PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK FirstProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Fill(window, FirstColour);
        return 0;
    case WM_LBUTTONDBLCLK: {
        ShowWindow(window, SW_HIDE);
        HWND second = Create(L"MinimalSecond", L"Minimal menu", SecondWidth, SecondHeight);
        SetWindowRgn(second, CreateEllipticRgn(0, 0, SecondWidth, SecondHeight), FALSE);
        ShowWindow(second, SW_SHOW);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Register(const wchar_t* name, WNDPROC procedure, UINT style)
{
    WNDCLASSW windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    Register(L"MinimalFirst", FirstProc, CS_DBLCLKS);
    Register(L"MinimalSecond", SecondProc, 0);
    ShowWindow(Create(L"MinimalFirst", L"Minimal window", FirstWidth, FirstHeight), SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
