// The logo's frame under Wine, on the real logo window built from its definition: how many fire steps and repaints
// per second the logo runs when nothing else happens and what each repaint costs, the cost of one Paint of the fire
// (burn step, both halves, caption) and of the burn step alone, and where a repaint's time goes; then what bringing
// the menu costs inside the process. Prints one line per figure.
#include "fire/DVFire.h"
#include "regions/DrawRegions.h"
#include "toolkit/Application.h"
#include "toolkit/Handles.h"
#include "windows/DV_LogoMain.h"
#include "windows/DV_MENU16.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Calls = 300;

// Every running frame reads the fire clock once: reading it is how frames are counted here.
int ClockReads = 0;
uint64_t CountingClock()
{
    ++ClockReads;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

// The logo window's procedure, counting and timing its repaints; with EmptyPaints a repaint only begins and ends
// painting.
int Repaints = 0;
std::vector<double> RepaintMs;
bool EmptyPaints = false;
WNDPROC LogoWindowProc = nullptr;
LRESULT CALLBACK WatchingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CallWindowProcW(LogoWindowProc, window, message, wParam, lParam);
    ++Repaints;
    if (EmptyPaints) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    const auto start = Clock::now();
    const LRESULT result = CallWindowProcW(LogoWindowProc, window, message, wParam, lParam);
    RepaintMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return result;
}

// The value that `share` of `values` do not exceed.
double Percentile(std::vector<double> values, double share)
{
    const auto at = values.begin() + static_cast<ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The launcher's own message loop, for a while.
void RunMessageLoop(Clock::duration duration)
{
    const auto end = Clock::now() + duration;
    MSG message;
    while (Clock::now() < end && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Median duration of `calls` runs of `work`, in milliseconds.
double MedianMs(const std::function<void()>& work, int calls = Calls)
{
    std::vector<double> times;
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + calls / 2, times.end());
    return times[calls / 2];
}

void Repaint(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

double EmptyRepaintMs(HWND window)
{
    EmptyPaints = true;
    const double ms = MedianMs([&] { Repaint(window); });
    EmptyPaints = false;
    return ms;
}

// The window's shape as a list of rectangles.
std::vector<char> RegionData(HWND window)
{
    const TGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    GetWindowRgn(window, region.Get());
    std::vector<char> data(GetRegionData(region.Get(), 0, nullptr));
    GetRegionData(region.Get(), static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
    return data;
}

DWORD RegionRectangles(HWND window)
{
    return reinterpret_cast<const RGNDATA*>(RegionData(window).data())->rdh.nCount;
}

// What a form's window gets once a control shows a hint, as on the menu: a tooltip control.
void MakeToolTip(HWND owner)
{
    DestroyWindow(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
}

// A bare window of the menu's size, of a class with no code of ours.
void MakeBareWindow()
{
    static const ATOM bareClass = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DVBenchBare";
        return RegisterClassW(&windowClass);
    }();
    DestroyWindow(CreateWindowExW(0, MAKEINTATOM(bareClass), L"", WS_POPUP, 0, 0, 640, 244, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
}

void MeasureFrameRate()
{
    RunMessageLoop(std::chrono::seconds(1));  // the font taken over, the field warm
    const int framesBefore = ClockReads, repaintsBefore = Repaints;
    RepaintMs.clear();
    const auto start = Clock::now();
    RunMessageLoop(std::chrono::seconds(5));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("fire steps per second in the message loop: %.0f; repaints of the window per second: %.0f\n",
                (ClockReads - framesBefore) / seconds, (Repaints - repaintsBefore) / seconds);
    if (!RepaintMs.empty())
        std::printf("one repaint of the burning logo (WM_PAINT): median %.3f ms, 95th percentile %.3f ms (of %zu)\n",
                    Percentile(RepaintMs, 0.5), Percentile(RepaintMs, 0.95), RepaintMs.size());
}

void MeasurePaint(TDVFire& fire)
{
    std::printf("one Paint of the logo's fire (burn, both halves, caption): %.3f ms (median of %d)\n",
                MedianMs([&] { fire.Paint(); }), Calls);
    TDVFireField field;
    field.FSmooth = fire.Smooth();
    field.FIntensity = fire.Intensity();
    field.ResizeBuffer(fire.ClientWidth(), fire.ClientHeight());
    std::printf("  of which the burn step alone: %.3f ms\n", MedianMs([&] { field.BurnStep(field.FBuffer); }));
}

void MeasureRepaint(HWND logo, const TDVFire& fire, HDC frame)
{
    const std::vector<char> shape = RegionData(logo);
    std::printf("one repaint of the whole logo window, asked for at once (its shape: %lu rectangles): %.3f ms\n",
                reinterpret_cast<const RGNDATA*>(shape.data())->rdh.nCount, MedianMs([&] { Repaint(logo); }));
    std::printf("  against a repaint that only calls BeginPaint and EndPaint (nothing drawn): %.3f ms\n",
                EmptyRepaintMs(logo));
    std::printf("  Wine making a region of the shape's rectangles (ExtCreateRegion, as BeginPaint does): %.3f ms\n",
                MedianMs([&] {
                    const TGdiObject<HRGN> made(ExtCreateRegion(nullptr, static_cast<DWORD>(shape.size()),
                                                                reinterpret_cast<const RGNDATA*>(shape.data())));
                }));
    std::printf("the finished frame alone copied to the window through GetDC: %.3f ms\n", MedianMs([&] {
                    const TWindowDC window(logo);
                    BitBlt(window.Get(), 0, 0, fire.ClientWidth(), fire.ClientHeight(), frame, 0, 0, SRCCOPY);
                }));
    SetWindowRgn(logo, nullptr, TRUE);
    std::printf("the same window without its shape: repaint %.3f ms, beginning and ending the paint alone %.3f ms\n",
                MedianMs([&] { Repaint(logo); }), EmptyRepaintMs(logo));
}

// The double-click's own work besides hiding the logo: the menu built from its definition, shape included, and the
// tooltip control it makes later. The launcher builds it once; here a few menus are built (and destroyed at the end),
// never shown.
void MeasureMenu(HWND logo)
{
    constexpr int Menus = 5;
    std::printf("the menu built from its definition (CreateForm, its shape included): %.1f ms (median of %d)\n",
                MedianMs([] { Application->CreateForm(frmMenu); }, Menus), Menus);
    std::printf("  of which its shape (DrawMenuRegion, %lu rectangles): %.1f ms\n", RegionRectangles(frmMenu->Handle()),
                MedianMs([] { DrawMenuRegion(frmMenu); }, Menus));
    std::printf("  of which a bare window of its size: %.1f ms\n", MedianMs(MakeBareWindow, Menus));
    std::printf("the menu's tooltip control, made when the pointer first comes over it: %.1f ms\n",
                MedianMs([&] { MakeToolTip(logo); }, Menus));
}

} // namespace

int main()
try {
    Application->Initialize();
    SetFireClock(CountingClock);
    Application->CreateForm(FormMain);
    TDVFire& fire = *FormMain->Fire1;
    fire.SetDurationMS(0);  // burns until we stop it
    HWND logo = FormMain->Handle();
    LogoWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(logo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchingWindowProc)));

    MeasureFrameRate();
    // From here on the animation thread waits with its next request: nothing else runs on this thread.
    MeasurePaint(fire);
    MeasureRepaint(logo, fire, FormMain->Image1->Picture().Bitmap()->Canvas().Handle());
    fire.StopAnimation();
    MeasureMenu(logo);

    Application->Terminate();
    Application->Run();  // ends at once and closes the windows as the launcher does
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "dv_frame_bench: %s\n", error.what());
    return 1;
}


