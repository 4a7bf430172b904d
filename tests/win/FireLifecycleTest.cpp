// Destroying a fire at any moment: the animation thread has ended by the time the destructor returns (or, inside a
// frame of its own, right after that frame), so no frame request can run on the destroyed component.
#include "FireScene.h"

#include <gtest/gtest.h>

namespace {

// A handle of the fire's thread that outlives the fire.
TKernelHandle KeepThreadHandle(const TDVFire& fire)
{
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), fire.ThreadHandle(), GetCurrentProcess(), &copy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return TKernelHandle(copy);
}

enum class Moment { RightAfterLoaded, WhileRunning, RightAfterStop, AfterCompletion };

TEST(FireLifecycle, HundredsOfCyclesEndEveryThreadWithTheirRequestsInFlight)
{
    const TDeadlockWatch watch(120s);
    TFireScene scene;
    delete scene.Fire;  // each cycle brings its own
    scene.Fire = nullptr;
    const Moment moments[] = {Moment::RightAfterLoaded, Moment::WhileRunning, Moment::RightAfterStop,
                              Moment::AfterCompletion};
    for (int cycle = 0; cycle < 200; ++cycle) {
        const Moment moment = moments[cycle % 4];
        auto* fire = new TDVFire(&scene.Form);
        fire->SetParent(&scene.Form);
        fire->SetBounds(0, 0, 64, 48);
        fire->SetDBM(scene.Target);
        fire->SetDurationMS(moment == Moment::AfterCompletion ? -1 : 0);
        int completions = 0;
        fire->SetOnComplete([&](TObject*) { ++completions; });
        fire->Loaded();
        const TKernelHandle thread = KeepThreadHandle(*fire);

        switch (moment) {
        case Moment::RightAfterLoaded:
            break;
        case Moment::WhileRunning:
            ASSERT_TRUE(scene.RunFrames(2)) << cycle;
            break;
        case Moment::RightAfterStop:
            ASSERT_TRUE(scene.RunFrames(2)) << cycle;
            fire->StopAnimation();
            break;
        case Moment::AfterCompletion:
            ASSERT_TRUE(PumpUntil([&] { return completions == 1; })) << cycle;
            break;
        }
        delete fire;

        EXPECT_TRUE(ThreadEnded(thread.Get())) << "cycle " << cycle;
    }
}

// The box's caption, by which the timer finds it.
constexpr wchar_t BoxCaption[] = L"Fire modal test";

struct ModalDestruction {
    TDVFire* Fire = nullptr;
    TKernelHandle Thread;
    bool ThreadEndedInDestructor = false;
    int FramesWhileModal = 0;
    int ReadsAtOpen = 0;
    TTestClock* Clock = nullptr;
};
ModalDestruction* Modal = nullptr;

// Once frames have run inside the box's loop: destroys the fire there, then closes the box.
void CALLBACK DestroyInsideTheBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowW(L"#32770", BoxCaption);
    if (!box)
        return;
    if (Modal->Fire) {
        Modal->FramesWhileModal = Modal->Clock->Reads() - Modal->ReadsAtOpen;
        delete Modal->Fire;
        Modal->Fire = nullptr;
        Modal->ThreadEndedInDestructor = ThreadEnded(Modal->Thread.Get());
    }
    KillTimer(nullptr, timer);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(FireLifecycle, DestroyedWhileAMessageBoxRunsItsLoop)
{
    const TDeadlockWatch watch(60s);
    TFireScene scene;
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(2));
    ModalDestruction modal{scene.Fire, KeepThreadHandle(*scene.Fire)};
    modal.Clock = &scene.Clock;
    modal.ReadsAtOpen = scene.Clock.Reads();
    Modal = &modal;
    scene.Fire = nullptr;

    SetTimer(nullptr, 0, 300, DestroyInsideTheBox);
    MessageBoxW(scene.Form.Handle(), L"The fire is destroyed while this box is open.", BoxCaption, MB_OK);
    Modal = nullptr;

    EXPECT_EQ(modal.Fire, nullptr) << "the timer never found the box";
    EXPECT_GT(modal.FramesWhileModal, 0) << "frames were not served inside the box's loop";
    EXPECT_TRUE(modal.ThreadEndedInDestructor);
}

TEST(FireLifecycle, DestroyedInsideItsOwnCompletionHandler)
{
    const TDeadlockWatch watch(60s);
    // Off the form, so that no repaint runs a frame: the completion comes in a frame that the thread asked for.
    TFireScene scene(false);
    scene.Fire->SetDurationMS(-1);
    ModalDestruction modal;
    modal.Clock = &scene.Clock;
    scene.Start();
    modal.Fire = scene.Fire;
    modal.Thread = KeepThreadHandle(*scene.Fire);
    scene.Fire->SetOnComplete([&](TObject*) {
        Modal = &modal;
        SetTimer(nullptr, 0, 100, DestroyInsideTheBox);
        MessageBoxW(scene.Form.Handle(), L"The fire is destroyed inside its own frame.", BoxCaption, MB_OK);
        Modal = nullptr;
    });
    scene.Fire = nullptr;

    ASSERT_TRUE(PumpUntil([&] { return modal.Fire == nullptr; }));
    // The thread waited for that very frame; it ends once the frame has returned.
    EXPECT_FALSE(modal.ThreadEndedInDestructor);
    EXPECT_TRUE(PumpUntil([&] { return ThreadEnded(modal.Thread.Get()); }));
}

} // namespace
