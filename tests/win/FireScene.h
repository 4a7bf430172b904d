#pragma once
// A visible form built in code with a fire and the image it draws into, a clock the test sets, and ways to let
// frames run and to read what they drew.

#include "fire/DVFire.h"
#include "toolkit/Forms.h"
#include "toolkit/Handles.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

class TTestFireForm : public TForm {
public:
    explicit TTestFireForm(TComponent* AOwner) : TForm(AOwner) {}
    const char* ClassName() const override { return "TTestFireForm"; }

    // Bound by definitions that name it.
    void Fire1Complete(TObject* Sender);
    void Publish(TPublisher& publisher) override;
    std::function<void(TObject*)> OnFire1Complete;
};

// The fire clock while the object lives: a time the test sets. Each running frame reads it once, so its reads
// count frames.
class TTestClock {
public:
    explicit TTestClock(uint64_t ms = 0);
    ~TTestClock();
    TTestClock(const TTestClock&) = delete;
    TTestClock& operator=(const TTestClock&) = delete;

    void Set(uint64_t ms);
    int Reads() const;
};

// Takes in messages, and so serves frame requests, until `done` holds; false when `timeout` passed first.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

// Ends the whole test program with a message when it has not been destroyed within `limit`: a deadlock between the
// user-interface thread and an animation thread is then reported, not waited out.
class TDeadlockWatch {
public:
    explicit TDeadlockWatch(std::chrono::milliseconds limit);
    ~TDeadlockWatch();
    TDeadlockWatch(const TDeadlockWatch&) = delete;
    TDeadlockWatch& operator=(const TDeadlockWatch&) = delete;

private:
    TKernelHandle FDone;
    std::thread FWatcher;
};

// Whether the thread behind `handle` has ended.
bool ThreadEnded(HANDLE handle);

// A bitmap's pixels read back as 0xRRGGBB, the top row first.
class TPixels {
public:
    explicit TPixels(TBitmap& bitmap);
    uint32_t At(int x, int y) const { return FPixels[static_cast<size_t>(y) * FWidth + x]; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    int FWidth, FHeight;
    std::vector<uint32_t> FPixels;
};

uint32_t Rgb(TColor color);
// The colour of heat value `heat` in the field's colour table.
uint32_t HeatColor(const TDVFireField& field, uint8_t heat);
std::vector<uint8_t> FieldBytes(const TDVFireField& field);

// `Fire` (203 x 121: a field of 60 rows on a stride of 204) and `Target` (230 x 140, filled with `Sentinel`) on a
// visible form. The fire is not loaded yet. The form is shared by all scenes: under Wine without a window manager
// hiding a window waits two seconds for a confirmation that never comes.
struct TFireScene {
    static constexpr int FireWidth = 203, FireHeight = 121, Rows = FireHeight / 2;
    static constexpr int TargetWidth = 230, TargetHeight = 140;
    static constexpr uint32_t Sentinel = 0xFF00FF;

    explicit TFireScene(bool fireOnForm = true);
    ~TFireScene();
    TFireScene(const TFireScene&) = delete;
    TFireScene& operator=(const TFireScene&) = delete;
    TTestFireForm& Form;
    TDVFire* Fire;  // a test that destroys it sets it to nullptr
    TImage* Target;
    TTestClock Clock;
    int Completions = 0;

    // Draws into Target, counts completions, and starts the animation.
    void Start();
    // Lets at least `count` more frames run.
    bool RunFrames(int count);
    // Stops the animation and lets the thread end, serving the request it may have pending.
    bool StopAndSettle();
    TPixels TargetPixels() { return TPixels(*Target->Picture().Bitmap()); }
};
