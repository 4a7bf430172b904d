#include "DVFire.h"

#include "toolkit/FormReader.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>

namespace {

const TRegisterClass<TDVFire> registration("TDVFire");

uint64_t SteadyMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t (*FireClock)() = SteadyMs;

constexpr int64_t MsPerDay = 86'400'000;

// The local time of day as a fraction of a day.
long double LocalTimeOfDay()
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    const int64_t ms = ((time.wHour * 60LL + time.wMinute) * 60 + time.wSecond) * 1000 + time.wMilliseconds;
    return static_cast<long double>(ms) / MsPerDay;
}

void SetHeaderField(uint8_t* bitmapInfo, std::size_t offset, int32_t value)
{
    std::memcpy(bitmapInfo + offset, &value, sizeof value);
}

// Marks a requested frame as running, for as long as it runs.
class TFrameScope {
public:
    explicit TFrameScope(TDVFireSignals& signals) : FSignals(signals) { FSignals.InFrame = true; }
    ~TFrameScope() { FSignals.InFrame = false; }
    TFrameScope(const TFrameScope&) = delete;
    TFrameScope& operator=(const TFrameScope&) = delete;

private:
    TDVFireSignals& FSignals;
};

} // namespace

void SetFireClock(uint64_t (*msNow)())
{
    FireClock = msNow ? msNow : SteadyMs;
}

TDVFire::TDVFire(TComponent* AOwner)
    : TImage(AOwner), FDBM(this)
{
    // The window definition's own bounds, read afterwards, replace these.
    if (const auto* owner = dynamic_cast<const TControl*>(AOwner))
        SetBounds(owner->Left(), owner->Top(), owner->Width(), owner->Height());
}

TDVFire::~TDVFire()
{
    FSignals->Stopped = true;
    FSignals->Destroyed = true;
    if (FThreadHandle) {
        // The thread ends after its pending request, which is now served empty. Inside one of our own frames the
        // thread waits for that very frame, so it ends once the frame has returned.
        if (!FSignals->InFrame)
            TThread::WaitServingRequests(FThreadHandle.Get());
    }
}

void TDVFire::Loaded()
{
    TImage::Loaded();
    FField.InitBitmapHeader();
    FField.BuildPalette();
    FStartTime = LocalTimeOfDay();
    FStartTick = FireClock();

    FThread = new TDVFireThread(this);
    FThread->SetPriority(FPriority);
    FThreadHandle = FThread->DuplicateHandle();
    FThread->Start();

    Canvas().SetBrushStyle(bsClear);
}

bool TDVFire::Running() const
{
    return FThreadHandle && !FSignals->Stopped;
}

void TDVFire::StopAnimation()
{
    FSignals->Stopped = true;
}

void TDVFire::SetColorTab(uint8_t colorTab)
{
    if (colorTab == FField.FColorTab)
        return;
    FField.FColorTab = colorTab;
    FField.BuildPalette();
}

void TDVFire::SetPriority(TThreadPriority priority)
{
    FPriority = priority;
    // Through our own handle: the thread object may already have freed itself.
    if (Running())
        SetThreadPriority(FThreadHandle.Get(), WindowsThreadPriority(priority));
}

void TDVFire::AnimationLoop()
{
    // The component may be destroyed while a request is pending: past this point only the shared signals are read.
    const std::shared_ptr<TDVFireSignals> signals = FSignals;
    while (!signals->Stopped) {
        TThread::Synchronize([this, &signals] {
            if (signals->Destroyed)
                return;
            const TFrameScope frame(*signals);
            Paint();
        });
    }
}

bool TDVFire::DurationPassed() const
{
    // 10^8 units per day: one unit is 0.864 ms. Cut towards zero and compared as a 32-bit count.
    const auto elapsedMs = static_cast<int64_t>(FireClock() - FStartTick);
    const int64_t units = std::clamp<int64_t>(elapsedMs * 1000 / 864, INT32_MIN, INT32_MAX);
    return FDurationMS != 0 && static_cast<int32_t>(units) > FDurationMS;
}

void TDVFire::Paint()
{
    if (!Running()) {
        TImage::Paint();
        return;
    }
    if (DurationPassed()) {
        StopAnimation();
        if (FOnComplete) {
            // The handler may destroy the component: it runs from a copy, and nothing of ours is touched after it.
            const TNotifyEvent handler = FOnComplete;
            const std::shared_ptr<TDVFireSignals> signals = FSignals;
            handler(this);
            if (signals->Destroyed)
                return;
        }
    }
    if (!Parent())
        return;

    FField.ResizeBuffer(ClientWidth(), ClientHeight());
    SetHeaderField(FField.FBitmapInfo, offsetof(BITMAPINFOHEADER, biWidth), ClientWidth());
    if (FDBM && FDBM->Canvas().Font().Name() != FFont.Name())
        TakeOverFont(FDBM->Canvas());
    FField.BurnStep(FField.FBuffer);
    if (!FDBM)
        return;

    TCanvas& target = FDBM->Canvas();
    target.Font().SetColor(Color());
    DrawField(target);
    target.TextOut((Width() - FTextWidth) / 2, (Height() - FTextHeight) / 2, FCaption);
}

void TDVFire::TakeOverFont(TCanvas& target)
{
    // Face and size only; the target font keeps its other attributes.
    target.SetBrushStyle(bsClear);
    target.Font().SetSize(FFont.Size());
    target.Font().SetName(FFont.Name());
    const TSize extent = target.TextExtent(FCaption);
    FTextWidth = extent.cx;
    FTextHeight = extent.cy;
}

void TDVFire::DrawField(TCanvas& target)
{
    // The same rows twice: top-down above the centre line, bottom-up (mirrored) below it.
    const int rows = ClientHeight() / 2;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(FField.FBitmapInfo);
    for (const int y : {0, rows}) {
        SetHeaderField(FField.FBitmapInfo, offsetof(BITMAPINFOHEADER, biHeight), y == 0 ? -rows : rows);
        SetDIBitsToDevice(target.Handle(), 0, y, FField.FFieldWidth, FField.FFieldRows, 0, 0, 0, rows,
                          FField.FBuffer, info, DIB_RGB_COLORS);
    }
    target.Changed();
}

bool TDVFire::SetProperty(const DfmProperty& property, TReader& reader)
{
    if (TReader::FontProperty(FFont, property))
        return true;
    const std::string& name = property.Name;
    if (name == "Caption")
        FCaption = TReader::String(property);
    else if (name == "ColorTab")
        SetColorTab(static_cast<uint8_t>(TReader::Integer(property)));
    else if (name == "DurationMS")
        FDurationMS = static_cast<int32_t>(TReader::Integer(property));
    else if (name == "Intensity")
        FField.FIntensity = static_cast<uint8_t>(TReader::Integer(property));
    else if (name == "Smooth")
        FField.FSmooth = static_cast<uint8_t>(TReader::Integer(property));
    else if (name == "UpsideDown")
        FUpsideDown = TReader::Boolean(property);
    else if (name == "Priority")
        SetPriority(static_cast<TThreadPriority>(TReader::Enum(
            property, {{"tpIdle", tpIdle}, {"tpLowest", tpLowest}, {"tpLower", tpLower}, {"tpNormal", tpNormal},
                       {"tpHigher", tpHigher}, {"tpHighest", tpHighest}, {"tpTimeCritical", tpTimeCritical}})));
    else if (name == "OnComplete")
        FOnComplete = reader.Method<TNotifyEvent>(property);
    else if (name == "DBM")
        reader.Reference(property, [this](TComponent* component) {
            FDBM = dynamic_cast<TImage*>(component);
            if (!FDBM)
                throw EReadError("Invalid property value: " + component->Name() + " is not an image, DBM needs one");
        });
    else
        return TImage::SetProperty(property, reader);
    return true;
}

TDVFireThread::TDVFireThread(TDVFire* fire)
    : FFire(fire)
{
    FreeOnTerminate = true;
}

void TDVFireThread::Execute()
{
    try {
        FFire->AnimationLoop();
    } catch (...) {
        // A frame failed; the error came back through Synchronize. The thread ends without telling anyone.
    }
}
