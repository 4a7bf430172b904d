#pragma once
// The virtual display as a player sees it: windows by caption, their geometry and shape, pixels, mouse and cursor.
// Windows are the applications' own (client) windows, found inside a window manager's frames when one runs.

#include "WindowStates.h"
#include "Waits.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// X headers stay out of here: their macros (None, Bool, Status) break GoogleTest.
struct _XDisplay;

namespace e2e {

using Window = unsigned long;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
    bool operator==(const Rect&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Rect& r)
    {
        return out << r.width << "x" << r.height << " at " << r.x << ", " << r.y;
    }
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
    // Connects to $DISPLAY; the desktop is painted green so shaped windows show what lies outside. Without a window
    // manager on the display, the driver records window states as one would.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    static constexpr Rgb Desktop{0, 255, 0};

    _XDisplay* Connection() const { return display; }
    Rect Screen() const;
    // Whether a window manager has announced itself on the display.
    bool WindowManaged() const { return !windowStates.has_value(); }

    // Mapped client windows whose caption is exactly `caption`.
    std::vector<Window> WindowsNamed(const std::string& caption) const;
    std::optional<Window> FindWindow(const std::string& caption) const;
    // A window with `caption` mapped: it may not be painted yet (see WaitForPicture in Screens.h).
    Window WaitForWindow(const std::string& caption, Clock::duration timeout = Patience) const;
    bool WaitUntilGone(const std::string& caption, Clock::duration timeout = Patience) const;
    Rect Geometry(Window window) const;  // in root coordinates, without any frame
    // The window on the root that holds `window`: the window itself, or the frame a window manager put it in.
    Window TopLevel(Window window) const;
    // What the window takes on the desktop: the frame a window manager put it in, borders included, or the window.
    Rect Outline(Window window) const;
    // The window's shape (bounding rectangles, window-relative); empty when the window is not shaped.
    std::vector<Rect> Shape(Window window) const;
    // The mapped client windows: each top-level window, or the client inside it when it is a window manager's frame.
    std::vector<Window> MappedTopLevels() const;

    Image Screenshot() const;
    Image Grab(const Rect& area) const;

    void MoveMouse(int x, int y) const;
    // Each returns the moment of the press or release that completes what the program is to see.
    Clock::time_point Click(int x, int y, unsigned button = 1) const;  // the release
    Clock::time_point DoubleClick(int x, int y) const;                 // the second press
    // A double-click whose second press is held: the moment of that press.
    Clock::time_point PressTwice(int x, int y) const;
    void Press(unsigned button) const;
    void Release(unsigned button) const;
    // Presses and releases a key, with modifiers held (X keysym names: "Return", "Escape", "F4", "Alt_L"); held
    // long enough, the key repeats as the X server repeats it.
    void Key(const std::string& key, const std::vector<std::string>& modifiers = {},
             Clock::duration held = 30ms) const;
    // Without a window manager, gives the window the keyboard focus as one does when it activates a window; Wine's
    // windows receive no keys otherwise. With one, focus is its business: this waits until it has given it.
    void Focus(Window window) const;
    // Whether the window, or a window inside it, has the keyboard focus.
    bool HasFocus(Window window) const;
    // A full-screen window of the desktop type in the desktop's colour, as file managers draw their icons on; it
    // lives as long as this session. Returned once it is shown.
    Window ShowDesktopWindow() const;
    // What a window manager sends for a close button or Alt+F4.
    void SendCloseRequest(Window window) const;
    // The pointer image now shown, as a fingerprint of its pixels and hot spot.
    std::string CursorFingerprint() const;

private:
    _XDisplay* display = nullptr;
    std::optional<WindowStates> windowStates;
    void Flush() const;
};

} // namespace e2e
