#include "Threads.h"

#include <exception>
#include <stdexcept>

namespace {

// Requests travel as a message sent to a hidden window of the user-interface thread: the sender blocks until the
// window procedure has run them, and any loop that takes in messages serves them, modal loops included.
constexpr UINT WM_SYNCHRONIZE = WM_APP + 1;
const wchar_t SynchronizeWindowClass[] = L"DVSynchronizeWindow";

HWND SynchronizeWindow = nullptr;
DWORD UserInterfaceThreadId = 0;
// Set whenever the user-interface thread takes a message off its queue (input, painting, posted messages) and no
// key, button or posted message is left behind it, by a hook that stays in place until the program ends.
TKernelHandle QueueServed;
THook QueueServedHookHandle;

struct SynchronizeRequest {
    const std::function<void()>& Method;
    std::exception_ptr Error;
    bool QueueWaiting = false;
};

LRESULT CALLBACK QueueServedHook(int code, WPARAM wParam, LPARAM lParam)
{
    // A double-click is four messages: all of them come before the next frame. Mouse moves may stream in without
    // pause (a drag) and are not waited for.
    if (HIWORD(GetQueueStatus(QS_KEY | QS_MOUSEBUTTON | QS_POSTMESSAGE)) == 0)
        SetEvent(QueueServed.Get());
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK SynchronizeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SYNCHRONIZE)
        return DefWindowProcW(window, message, wParam, lParam);
    auto& request = *reinterpret_cast<SynchronizeRequest*>(lParam);
    try {
        request.Method();
    } catch (...) {
        request.Error = std::current_exception();
    }
    // Sent requests come before everything queued: a thread that asks again at once would starve the mouse,
    // the keyboard and painting. Its next request waits until the queue has been served.
    request.QueueWaiting = HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_POSTMESSAGE)) != 0;
    ResetEvent(QueueServed.Get());
    return 0;
}

} // namespace

int WindowsThreadPriority(TThreadPriority priority)
{
    static constexpr int levels[] = {
        THREAD_PRIORITY_IDLE, THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL,
    };
    return levels[priority];
}

TThread::TThread()
{
    FHandle.Reset(CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &FThreadId));
    if (!FHandle)
        throw std::runtime_error("Cannot create a thread");
}

TThread::~TThread()
{
    // A thread that frees itself runs this on its own; anyone else waits for the body to have left.
    if (GetCurrentThreadId() != FThreadId) {
        if (!FStarted)
            ResumeThread(FHandle.Get());
        WaitFor();
    }
}

void TThread::Start()
{
    FStarted = true;
    ResumeThread(FHandle.Get());
}

void TThread::SetPriority(TThreadPriority priority)
{
    FPriority = priority;
    SetThreadPriority(FHandle.Get(), WindowsThreadPriority(priority));
}

TKernelHandle TThread::DuplicateHandle() const
{
    HANDLE copy = nullptr;
    HANDLE process = GetCurrentProcess();
    ::DuplicateHandle(process, FHandle.Get(), process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return TKernelHandle(copy);
}

void TThread::WaitFor()
{
    if (SynchronizeWindow && GetCurrentThreadId() == UserInterfaceThreadId)
        WaitServingRequests(FHandle.Get());
    else
        WaitForSingleObject(FHandle.Get(), INFINITE);
}

DWORD WINAPI TThread::ThreadProc(void* self)
{
    auto* thread = static_cast<TThread*>(self);
    if (!thread->FStarted)
        return 0;
    try {
        thread->Execute();
    } catch (...) {
        // An error ends the thread and goes no further: nothing may escape a thread's body.
    }
    if (thread->FreeOnTerminate)
        delete thread;
    return 0;
}

void TThread::InitSynchronization()
{
    if (SynchronizeWindow)
        return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = SynchronizeWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = SynchronizeWindowClass;
    RegisterClassW(&windowClass);
    SynchronizeWindow = CreateWindowExW(0, SynchronizeWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        windowClass.hInstance, nullptr);
    UserInterfaceThreadId = GetCurrentThreadId();
    QueueServed.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    QueueServedHookHandle.Reset(SetWindowsHookExW(WH_GETMESSAGE, QueueServedHook, nullptr, UserInterfaceThreadId));
}

void TThread::Synchronize(const std::function<void()>& method)
{
    if (GetCurrentThreadId() == UserInterfaceThreadId) {
        method();
        return;
    }
    if (!SynchronizeWindow)
        throw std::logic_error("Synchronize needs InitSynchronization on the user-interface thread first");
    SynchronizeRequest request{method, nullptr};
    SendMessageW(SynchronizeWindow, WM_SYNCHRONIZE, 0, reinterpret_cast<LPARAM>(&request));
    // Without a time limit, so that input comes first however slowly the user-interface thread runs: every loop
    // that serves requests either takes messages off the queue (the hook) or counts as serving it.
    if (request.QueueWaiting)
        WaitForSingleObject(QueueServed.Get(), INFINITE);
    if (request.Error)
        std::rethrow_exception(request.Error);
}

void TThread::WaitServingRequests(HANDLE thread)
{
    // Sent messages are served inside PeekMessage; nothing is taken off the queue. Each served request counts as
    // a served queue, so the thread does not hold back its next request waiting for a loop that is not running.
    MSG message;
    do {
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (QueueServed)
            SetEvent(QueueServed.Get());
    } while (MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE) ==
             WAIT_OBJECT_0 + 1);
}
