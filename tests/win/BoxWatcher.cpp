/*
 * Watches this process for message boxes from a background thread: every 20 ms it looks for a
 * visible window of class #32770, records its caption, text, error icon and width under the lock,
 * posts IDOK and waits for the box to go. Seen hands out a copy under the same lock; the
 * destructor stops the thread before freeing the lock.
 */
#include "BoxWatcher.h"

namespace {

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

// Message boxes are dialogs of class "#32770" in this process, with their text in the static control 0xFFFF.
BOOL CALLBACK FindBox(HWND window, LPARAM found)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindIcon(HWND child, LPARAM icon)
{
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        *reinterpret_cast<HICON*>(icon) = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        return FALSE;
    }
    return TRUE;
}

bool ShowsErrorIcon(HWND box)
{
    HICON icon = nullptr;
    EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&icon));
    // LoadIconW with no module returns the shared system icon, so an equal handle means the box
    // shows the error icon.
    return icon && icon == LoadIconW(nullptr, IDI_ERROR);
}

} // namespace

BoxWatcher::BoxWatcher()
{
    InitializeCriticalSection(&lock);
    // Started only after the lock exists, since Watch takes it.
    watcher = std::thread([this] { Watch(); });
}

BoxWatcher::~BoxWatcher()
{
    stop = true;
    watcher.join();
    DeleteCriticalSection(&lock);
}

std::vector<SeenBox> BoxWatcher::Seen()
{
    EnterCriticalSection(&lock);
    std::vector<SeenBox> copy = seen;
    LeaveCriticalSection(&lock);
    return copy;
}

void BoxWatcher::Watch()
{
    while (!stop) {
        HWND box = nullptr;
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
        if (box) {
            RECT bounds{};
            GetWindowRect(box, &bounds);
            SeenBox entry{TextOf(box), TextOf(GetDlgItem(box, 0xFFFF)), ShowsErrorIcon(box), bounds.right - bounds.left};
            EnterCriticalSection(&lock);
            seen.push_back(entry);
            LeaveCriticalSection(&lock);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            while (IsWindow(box) && !stop)
                Sleep(10);
        }
        Sleep(20);
    }
}
