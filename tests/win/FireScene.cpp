/*
 * Supplies the machinery the fire tests share. A global environment initializes the application
 * and shows one form that every TFireScene borrows. A scene puts its fire and target on that form
 * and installs a test clock whose read count measures frames. Tests call Start, then let frames
 * run through PumpUntil or RunFrames, which dispatch messages on this thread and so serve the
 * fire's frame requests.
 */
#include "FireScene.h"

#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Globals, because ReadTestClock is handed over as a plain function with no object to hold state.
uint64_t ClockNow = 0;
int ClockReads = 0;

uint64_t ReadTestClock()
{
    ++ClockReads;
    return ClockNow;
}

// Made once for the whole program; scenes borrow it and never delete it.
TTestFireForm* SceneForm = nullptr;

// Frames are requested through the application's hand-over window.
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        Application->Initialize();
        SceneForm = new TTestFireForm(nullptr);
        SceneForm->SetBounds(40, 40, 320, 240);
        SceneForm->Show();
    }
    void TearDown() override { delete SceneForm; }
};
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

void TTestFireForm::Fire1Complete(TObject* Sender)
{
    if (OnFire1Complete)
        OnFire1Complete(Sender);
}

void TTestFireForm::Publish(TPublisher& publisher)
{
    publisher.Method("Fire1Complete", &TTestFireForm::Fire1Complete, this);
}

TTestClock::TTestClock(uint64_t ms)
{
    // Resets the count, so Reads starts from zero for each scene.
    ClockNow = ms;
    ClockReads = 0;
    SetFireClock(ReadTestClock);
}

TTestClock::~TTestClock()
{
    SetFireClock(nullptr);
}

void TTestClock::Set(uint64_t ms)
{
    ClockNow = ms;
}

int TTestClock::Reads() const
{
    return ClockReads;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // One message at a time: a running fire keeps its area invalid, so the queue is never empty for long.
    for (;;) {
        MSG message;
        const bool taken = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
        if (taken) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Waits only when the queue was empty, and for at most 5 ms, so a condition that changes
        // on another thread, such as a thread ending, is seen even when no message arrives.
        if (!taken)
            MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

TDeadlockWatch::TDeadlockWatch(std::chrono::milliseconds limit)
    : FDone(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    // Captures the raw event handle and the limit, not this, so the watcher never touches the
    // object.
    FWatcher = std::thread([done = FDone.Get(), limit] {
        if (WaitForSingleObject(done, static_cast<DWORD>(limit.count())) == WAIT_TIMEOUT) {
            std::fputs("Deadlock: the test did not finish in time\n", stderr);
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    });
}

TDeadlockWatch::~TDeadlockWatch()
{
    // Signalling first lets the watcher return at once; the join must finish before FDone closes
    // the event after this body.
    SetEvent(FDone.Get());
    FWatcher.join();
}

bool ThreadEnded(HANDLE handle)
{
    return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
}

TPixels::TPixels(TBitmap& bitmap)
    : FWidth(bitmap.Width()), FHeight(bitmap.Height()), FPixels(static_cast<size_t>(FWidth) * FHeight)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = FWidth;
    // A negative height asks for top-down rows, so row 0 is the top row, as At expects.
    info.bmiHeader.biHeight = -FHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Completes GDI drawing still batched on this thread before the bits are read.
    GdiFlush();
    const TWindowDC screen(nullptr);
    GetDIBits(screen.Get(), bitmap.Handle(), 0, FHeight, FPixels.data(), &info, DIB_RGB_COLORS);
    for (uint32_t& pixel : FPixels)
        pixel &= 0xFFFFFF;
}

uint32_t Rgb(TColor color)
{
    const COLORREF rgb = ColorToRGB(color);
    // COLORREF keeps red in its low byte; for RGB(0xFF, 0x00, 0x80) this gives 0xFF0080.
    return GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb);
}

uint32_t HeatColor(const TDVFireField& field, uint8_t heat)
{
    // Table entries are four bytes each: blue, green, red, then an unused byte. Heat 3 reads at
    // offset 12.
    const uint8_t* entry = field.FBitmapInfo + TDVFireField::ColorTableOffset + 4 * heat;
    return entry[2] << 16 | entry[1] << 8 | entry[0];
}

std::vector<uint8_t> FieldBytes(const TDVFireField& field)
{
    return {field.FBuffer, field.FBuffer + field.FBufferSize};
}

TFireScene::TFireScene(bool fireOnForm)
    : Form(*SceneForm), Fire(new TDVFire(&Form)), Target(new TImage(&Form))
{
    Form.SetColor(0x00FF00);  // the caption's colour: green, which no colour table entry has
    if (fireOnForm)
        Fire->SetParent(&Form);
    Fire->SetBounds(0, 0, FireWidth, FireHeight);
    Target->SetParent(&Form);
    Target->SetBounds(0, 0, TargetWidth, TargetHeight);
    TCanvas& canvas = Target->Canvas();
    // Magenta, the Sentinel value 0xFF00FF, so any pixel the fire never drew still reads as
    // Sentinel.
    canvas.SetBrushColor(static_cast<TColor>(RGB(0xFF, 0x00, 0xFF)));
    canvas.FillRect({0, 0, TargetWidth, TargetHeight});
}

TFireScene::~TFireScene()
{
    delete Target;
    delete Fire;
}

void TFireScene::Start()
{
    Fire->SetDBM(Target);
    Fire->SetOnComplete([this](TObject* sender) {
        EXPECT_EQ(sender, Fire);
        ++Completions;
    });
    Fire->Loaded();
}

bool TFireScene::RunFrames(int count)
{
    // Counted from the reads so far, so these are frames beyond those already run.
    const int target = Clock.Reads() + count;
    return PumpUntil([&] { return Clock.Reads() >= target; });
}

bool TFireScene::StopAndSettle()
{
    Fire->StopAnimation();
    // Pumps rather than waits, because the thread may be waiting for a frame request that only
    // this loop serves.
    return PumpUntil([this] { return ThreadEnded(Fire->ThreadHandle()); });
}
