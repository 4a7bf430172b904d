#pragma once
// The virtual display as a player sees it: windows by caption, their geometry and shape, pixels, mouse and cursor.

#include "WindowStates.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// X headers stay out of here: their macros (None, Bool, Status) break GoogleTest.
struct _XDisplay;

namespace e2e {

using Window = unsigned long;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::string ToString(Rgb colour);

// A copy of screen pixels, row-major.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Writes a PNG (through ImageMagick) so a failing run can be looked at.
    void Save(const std::string& path) const;
};

class XSession {
public:
    XSession();  // connects to $DISPLAY; the desktop is painted green so shaped windows show what lies outside
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    static constexpr Rgb Desktop{0, 255, 0};

    _XDisplay* Connection() const { return display; }
    Rect Screen() const;

    // Mapped top-level windows whose caption is exactly `caption`.
    std::vector<Window> WindowsNamed(const std::string& caption) const;
    std::optional<Window> FindWindow(const std::string& caption) const;
    Window WaitForWindow(const std::string& caption, Clock::duration timeout = 20s) const;
    bool WaitUntilGone(const std::string& caption, Clock::duration timeout = 10s) const;
    Rect Geometry(Window window) const;
    // The window's shape (bounding rectangles, window-relative); empty when the window is not shaped.
    std::vector<Rect> Shape(Window window) const;
    std::vector<Window> MappedTopLevels() const;

    Image Screenshot() const;
    Image Grab(const Rect& area) const;

    void MoveMouse(int x, int y) const;
    void Click(int x, int y, unsigned button = 1) const;
    void DoubleClick(int x, int y) const;
    void Press(unsigned button) const;
    void Release(unsigned button) const;
    // Presses and releases a key, with modifiers held (X keysym names: "Return", "Escape", "F4", "Alt_L").
    void Key(const std::string& key, const std::vector<std::string>& modifiers = {}) const;
    // Gives the window the keyboard focus, as a window manager does when it activates one. Without it Wine's
    // windows receive no keys.
    void Focus(Window window) const;
    // What a window manager sends for a close button or Alt+F4.
    void SendCloseRequest(Window window) const;
    // The pointer image now shown, as a fingerprint of its pixels and hot spot.
    std::string CursorFingerprint() const;

private:
    _XDisplay* display = nullptr;
    WindowStates windowStates;
    void Flush() const;
};

// Polls `condition` every 50 ms until it holds or `timeout` passes.
template <typename Condition>
bool WaitFor(Condition condition, Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        struct timespec pause{0, 50'000'000};
        nanosleep(&pause, nullptr);
    }
}

void Sleep(Clock::duration duration);

} // namespace e2e
