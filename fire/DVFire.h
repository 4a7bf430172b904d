#pragma once
// The fire component: a timed, mirrored fire with a caption, drawn into a target image, and the thread that keeps
// asking the user-interface thread for its frames.

#include "DVFireField.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Handles.h"
#include "toolkit/Threads.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class TDVFireThread;

// What the component and its animation thread share. It outlives both, so neither needs the other to stop.
struct TDVFireSignals {
    std::atomic<bool> Stopped{false};    // the stop request; once set, no frame advances the fire
    std::atomic<bool> Destroyed{false};  // frame requests still pending are served empty
    bool InFrame = false;                // a requested frame is running (user-interface thread only)
};

class TDVFire : public TImage {
public:
    explicit TDVFire(TComponent* AOwner);
    ~TDVFire() override;

    // Called once the definition's settings are in: takes the start time and starts the animation thread.
    void Loaded() override;
    // One frame while the animation runs, else the plain picture.
    void Paint() override;
    bool SetProperty(const DfmProperty& property, TReader& reader) override;

    // Asks the animation to stop, without OnComplete; nothing happens once a stop has been asked for.
    void StopAnimation();
    bool Running() const;
    // The animation thread's body: one frame request after another until the stop.
    void AnimationLoop();

    const std::wstring& Caption() const { return FCaption; }
    void SetCaption(const std::wstring& caption) { FCaption = caption; }
    uint8_t ColorTab() const { return FField.FColorTab; }
    void SetColorTab(uint8_t colorTab);
    int32_t DurationMS() const { return FDurationMS; }
    void SetDurationMS(int32_t durationMS) { FDurationMS = durationMS; }
    TFont& Font() { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    uint8_t Intensity() const { return FField.FIntensity; }
    void SetIntensity(uint8_t intensity) { FField.FIntensity = intensity; }
    uint8_t Smooth() const { return FField.FSmooth; }
    void SetSmooth(uint8_t smooth) { FField.FSmooth = smooth; }
    bool UpsideDown() const { return FUpsideDown; }
    void SetUpsideDown(bool upsideDown) { FUpsideDown = upsideDown; }
    TThreadPriority GetPriority() const { return FPriority; }
    void SetPriority(TThreadPriority priority);
    const TNotifyEvent& OnComplete() const { return FOnComplete; }
    void SetOnComplete(TNotifyEvent onComplete) { FOnComplete = std::move(onComplete); }
    TImage* DBM() const { return FDBM; }
    void SetDBM(TImage* target) { FDBM = target; }

    // The heat field with its geometry and bitmap description.
    const TDVFireField& Field() const { return FField; }
    // The caption's extent in the target's font as last measured; 0 until measured.
    int32_t TextWidth() const { return FTextWidth; }
    int32_t TextHeight() const { return FTextHeight; }
    // Local time of day, as a fraction of a day, at which the animation started.
    long double StartTime() const { return FStartTime; }
    // A handle of the animation thread that stays valid (the thread may have ended) until the component is destroyed.
    HANDLE ThreadHandle() const { return FThreadHandle.Get(); }

private:
    TNotifyEvent FOnComplete;
    TDVFireField FField;
    bool FUpsideDown = false;
    TDVFireThread* FThread = nullptr;  // frees itself; never touched once started
    TThreadPriority FPriority = tpIdle;
    int32_t FDurationMS = 0;
    int32_t FTextWidth = 0;
    int32_t FTextHeight = 0;
    TImage* FDBM;
    TFont FFont;
    std::wstring FCaption;
    long double FStartTime = 0;

    uint64_t FStartTick = 0;  // the fire clock at the start: elapsed time is measured on it, not on the time of day
    TKernelHandle FThreadHandle;
    std::shared_ptr<TDVFireSignals> FSignals = std::make_shared<TDVFireSignals>();

    bool DurationPassed() const;
    void TakeOverFont(TCanvas& target);
    void DrawField(TCanvas& target);
};

class TDVFireThread : public TThread {
public:
    explicit TDVFireThread(TDVFire* fire);

protected:
    void Execute() override;

private:
    TDVFire* FFire;
};

// Replaces the clock that times the animation, a monotonic count of milliseconds (for tests); nullptr restores the
// system's.
void SetFireClock(uint64_t (*msNow)());
