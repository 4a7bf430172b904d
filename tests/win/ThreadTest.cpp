// Worker threads and their requests to the user-interface thread (the test program's main thread).
#include "toolkit/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace {

// Runs a given body and can report its own deletion through an atomic flag. This lets a test see
// that a self-freeing thread was deleted, from a thread that no longer holds a pointer to it.
class TTestThread : public TThread {
public:
    explicit TTestThread(std::function<void()> body, std::atomic<bool>* destroyed = nullptr)
        : Body(std::move(body)), Destroyed(destroyed)
    {
    }
    ~TTestThread() override
    {
        if (Destroyed)
            *Destroyed = true;
    }

protected:
    void Execute() override { Body(); }

private:
    std::function<void()> Body;
    std::atomic<bool>* Destroyed;
};

class ThreadTest : public ::testing::Test {
protected:
    // Each test sets up synchronization from the main thread, which makes it the thread that
    // serves Synchronize requests.
    void SetUp() override { TThread::InitSynchronization(); }
    // This is initialized when the fixture is built, which happens on the main thread, the
    // user-interface thread.
    const DWORD UserInterfaceThread = GetCurrentThreadId();
};

// Starts a self-freeing thread and waits for its end while serving its requests.
void RunToEnd(std::function<void()> body, std::atomic<bool>* destroyed = nullptr)
{
    auto* thread = new TTestThread(std::move(body), destroyed);
    thread->FreeOnTerminate = true;
    // The handle is duplicated before Start. With FreeOnTerminate set, the object may be deleted
    // as soon as the thread ends, so `thread` must not be touched after Start, while the duplicate
    // stays waitable.
    const TKernelHandle handle = thread->DuplicateHandle();
    thread->Start();
    TThread::WaitServingRequests(handle.Get());
}

TEST_F(ThreadTest, SynchronizeRunsOnTheUserInterfaceThreadAndWaitsForIt)
{
    DWORD ranOn = 0;
    int runs = 0, seenAfterwards = 0;
    RunToEnd([&] {
        Sleep(50);  // the user-interface thread is already waiting when the requests come
        for (int k = 0; k < 100; ++k) {
            TThread::Synchronize([&] {
                ranOn = GetCurrentThreadId();
                ++runs;
            });
            // The count reaches 100 only if every Synchronize returned after its own call had run.
            seenAfterwards += runs == k + 1;
        }
    });
    EXPECT_EQ(ranOn, UserInterfaceThread);
    EXPECT_EQ(runs, 100);
    EXPECT_EQ(seenAfterwards, 100);
}

TEST_F(ThreadTest, SynchronizeIsServedByAnyMessageLoop)
{
    DWORD ranOn = 0;
    TTestThread thread([&] {
        TThread::Synchronize([&] {
            ranOn = GetCurrentThreadId();
            // The quit message ends the plain loop below. It is posted from the user-interface
            // thread, because Synchronize ran there.
            PostQuitMessage(0);
        });
    });
    thread.Start();
    // A loop that knows nothing of the request, as a modal dialog's or a window drag's.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    // The thread has finished its request by now, so WaitFor only collects its end.
    thread.WaitFor();
    EXPECT_EQ(ranOn, UserInterfaceThread);
}

TEST_F(ThreadTest, SynchronizeRaisesTheErrorAgainInTheCaller)
{
    std::string caught;
    RunToEnd([&] {
        try {
            TThread::Synchronize([] { throw std::invalid_argument("the frame failed"); });
        } catch (const std::invalid_argument& error) {
            caught = error.what();
        }
    });
    EXPECT_EQ(caught, "the frame failed");
}

TEST_F(ThreadTest, SynchronizeOnTheUserInterfaceThreadRunsAtOnce)
{
    DWORD ranOn = 0;
    TThread::Synchronize([&] { ranOn = GetCurrentThreadId(); });
    EXPECT_EQ(ranOn, UserInterfaceThread);
}

TEST_F(ThreadTest, WaitForServesTheThreadsRequests)
{
    bool served = false;
    TTestThread thread([&] { TThread::Synchronize([&] { served = true; }); });
    thread.Start();
    thread.WaitFor();
    EXPECT_TRUE(served);
}

TEST_F(ThreadTest, FreeOnTerminateDeletesTheThreadWhateverExecuteDid)
{
    // Execute runs once normally and once throwing, and each time the thread must still be
    // deleted.
    for (const bool fails : {false, true}) {
        std::atomic<bool> destroyed = false;
        RunToEnd(
            [fails] {
                if (fails)
                    throw std::runtime_error("nothing may leave the thread");
            },
            &destroyed);
        EXPECT_TRUE(destroyed) << fails;
    }
}

TEST_F(ThreadTest, PrioritiesMapToTheSevenWindowsLevels)
{
    // The enum's values 0 to 6 are checked in this order, from idle (-15) up to time-critical
    // (15).
    const int levels[] = {-15, -2, -1, 0, 1, 2, 15};
    bool executed = false;
    for (int k = 0; k < 7; ++k) {
        const auto priority = static_cast<TThreadPriority>(k);
        EXPECT_EQ(WindowsThreadPriority(priority), levels[k]);
        TTestThread thread([&] { executed = true; });
        thread.SetPriority(priority);
        // GetThreadPriority needs a handle. The thread was created but never started, and the
        // duplicate reads the priority that SetPriority applied.
        const TKernelHandle handle = thread.DuplicateHandle();
        EXPECT_EQ(GetThreadPriority(handle.Get()), levels[k]) << k;
        EXPECT_EQ(thread.Priority(), priority);
    }
    EXPECT_FALSE(executed);  // threads destroyed before Start never run their body
}

} // namespace
