#pragma once
// Worker threads that hand work to the user-interface thread and wait for it.

#include "Handles.h"

#include <windows.h>

#include <functional>

enum TThreadPriority : unsigned char {
    tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical
};
int WindowsThreadPriority(TThreadPriority priority);  // -15, -2, -1, 0, 1, 2, 15

// A thread whose body is Execute. It starts suspended; Start lets it run. With FreeOnTerminate it deletes itself
// when Execute returns, so nobody may touch it after that.
class TThread {
public:
    TThread();  // created suspended
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    bool FreeOnTerminate = false;
    TThreadPriority Priority() const { return FPriority; }
    void SetPriority(TThreadPriority priority);
    // A handle of the thread's own that stays valid after the object is gone.
    TKernelHandle DuplicateHandle() const;
    void WaitFor();  // not for FreeOnTerminate threads

    // Runs `method` on the user-interface thread and waits until it has run; an error raised there is raised again
    // here. Served whenever the user-interface thread takes in messages, modal loops included. When input or
    // painting is waiting there, it returns only once the thread has taken something off its queue.
    static void Synchronize(const std::function<void()>& method);
    // Must be called once on the user-interface thread before any Synchronize (the application does).
    static void InitSynchronization();
    // Waits for `thread` to end while serving the Synchronize requests it sends meanwhile.
    static void WaitServingRequests(HANDLE thread);

protected:
    virtual void Execute() = 0;

private:
    TKernelHandle FHandle;
    DWORD FThreadId = 0;
    bool FStarted = false;  // false: the thread body returns at once (an object destroyed before Start)
    TThreadPriority FPriority = tpNormal;
    static DWORD WINAPI ThreadProc(void* self);
};
