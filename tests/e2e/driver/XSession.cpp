#include <X11/Xlib.h>

#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace e2e {

std::string ToString(Rgb colour)
{
    char text[32];
    // 32 bytes hold the longest text: three values of up to three digits with their separators.
    std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.r, colour.g, colour.b);
    return text;
}

void Image::Save(const std::string& path) const
{
    // Writes a binary PPM beside the target (a P6 header, then the pixels as raw bytes) and runs
    // convert to turn it into the format of the path's extension. The fwrite depends on Rgb being
    // three packed bytes. If the file cannot be opened, nothing is saved and nothing is reported.
    const std::string ppm = path + ".ppm";
    FILE* file = std::fopen(ppm.c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    std::fwrite(pixels.data(), sizeof(Rgb), pixels.size(), file);
    std::fclose(file);
    const std::string command = "convert '" + ppm + "' '" + path + "' && rm -f '" + ppm + "'";
    // The PPM is removed only when convert succeeds, so a failed conversion leaves it behind.
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not convert %s\n", ppm.c_str());
}

namespace {

// Windows come and go while we look at them: a request about a window that is gone is no error of the test's.
int IgnoreVanishedWindows(Display*, XErrorEvent*)
{
    // Returning 0 swallows every X error. The failing call then returns its failure status, which
    // callers such as Geometry and Grab check.
    return 0;
}

bool HasProperty(Display* display, Window window, const char* name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Asks for one long of the property, of any type. An absent property comes back with type None
    // (0), so type != 0 means it exists, whatever its value.
    const bool found = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False,
                                          AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
                       type != 0;
    if (data)
        XFree(data);
    return found;
}

std::vector<Window> Children(Display* display, Window window)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> result;
    // When the query fails, children stays null and the result is empty.
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
        result.assign(children, children + count);
    if (children)
        XFree(children);
    return result;
}

// The first window at or below `window` that a window manager (or our stand-in) marked as a client.
std::optional<Window> FindClient(Display* display, Window window)
{
    // Searches depth first: a window's own WM_STATE wins over any descendant's, and children are
    // tried in the order XQueryTree returns them.
    if (HasProperty(display, window, "WM_STATE"))
        return window;
    for (Window child : Children(display, window))
        if (const auto client = FindClient(display, child))
            return client;
    return std::nullopt;
}

} // namespace

XSession::XSession()
{
    // Installed before the display is opened, so early errors are swallowed too. The handler is
    // global to Xlib and covers every connection in the process, including the listener thread's.
    XSetErrorHandler(IgnoreVanishedWindows);
    display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("cannot open the X display");
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest");
    const Window root = DefaultRootWindow(display);
    if (!HasProperty(display, root, "_NET_SUPPORTING_WM_CHECK"))
        windowStates.emplace();
    // Fills the root with the Desktop colour packed as 0xRRGGBB, so uncovered areas in grabs read
    // as XSession::Desktop.
    XSetWindowBackground(display, root, (Desktop.r << 16) | (Desktop.g << 8) | Desktop.b);
    XClearWindow(display, root);
    Flush();
}

XSession::~XSession()
{
    XCloseDisplay(display);
}

void XSession::Flush() const
{
    // XSync returns only after the server has handled every request sent, and False keeps any
    // queued events.
    XSync(display, False);
}

Rect XSession::Screen() const
{
    return {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
}

namespace {

std::optional<std::string> Caption(Display* display, Window window)
{
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // UTF-8 _NET_WM_NAME is tried first and legacy WM_NAME after it. The length of 1024 is counted
    // in 32-bit units, so names up to 4096 bytes are read whole.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &remaining,
                           &data) == Success && data) {
        std::string name(reinterpret_cast<char*>(data), count);
        XFree(data);
        return name;
    }
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain) {
        std::string name(plain);
        XFree(plain);
        return name;
    }
    return std::nullopt;
}

} // namespace

std::vector<Window> XSession::MappedTopLevels() const
{
    std::vector<Window> result;
    for (Window topLevel : Children(display, DefaultRootWindow(display))) {
        // A top-level window without a client inside is one of its own: unmanaged, or not yet marked.
        const Window window = FindClient(display, topLevel).value_or(topLevel);
        XWindowAttributes attributes;
        // Only viewable windows count, meaning mapped with every ancestor mapped. A client inside
        // an unmapped frame is therefore left out.
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            result.push_back(window);
    }
    return result;
}

std::vector<Window> XSession::WindowsNamed(const std::string& caption) const
{
    std::vector<Window> result;
    for (Window window : MappedTopLevels())
        if (Caption(display, window) == caption)
            result.push_back(window);
    return result;
}

std::optional<Window> XSession::FindWindow(const std::string& caption) const
{
    const auto windows = WindowsNamed(caption);
    if (windows.empty())
        return std::nullopt;
    // When several windows match, the first in the order Children returned is chosen.
    return windows.front();
}

Window XSession::WaitForWindow(const std::string& caption, Clock::duration timeout) const
{
    std::optional<Window> found;
    WaitFor([&] { return (found = FindWindow(caption)).has_value(); }, timeout);
    if (!found)
        throw std::runtime_error("no window captioned \"" + caption + "\" appeared");
    return *found;
}

bool XSession::WaitUntilGone(const std::string& caption, Clock::duration timeout) const
{
    // True once no mapped window has the caption; false when the timeout passes first.
    return WaitFor([&] { return !FindWindow(caption); }, timeout);
}

Rect XSession::Geometry(Window window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        throw std::runtime_error("window vanished");
    int x = 0, y = 0;
    Window child;
    // Translates the window's origin to root coordinates, so a client inside a frame reports its
    // screen position rather than its offset in the frame. Width and height exclude the border.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

Window XSession::TopLevel(Window window) const
{
    // Climbs parents until the parent is the root. This gives the frame a window manager put
    // around the client, or the window itself when it has no frame.
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            throw std::runtime_error("window vanished");
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

Rect XSession::Outline(Window window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, TopLevel(window), &attributes))
        throw std::runtime_error("window vanished");
    // For a top level, x and y are relative to the root; the border on both sides is added to the
    // size.
    return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
            attributes.height + 2 * attributes.border_width};
}

std::vector<Rect> XSession::Shape(Window window) const
{
    int count = 0, ordering = 0;
    std::vector<Rect> result;
    // The rectangles are relative to the window's origin, the same coordinates as a grab of its
    // Geometry. That is how Pictures tests pixels against them.
    XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i)
        result.push_back({rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height});
    if (rectangles)
        XFree(rectangles);
    return result;
}

Image XSession::Grab(const Rect& area) const
{
    // Reads from the root, so whatever lies on top in the area is grabbed, not one window alone.
    // When XGetImage fails, for example on an area past the screen's edge, the swallowed error
    // leaves a null image and this throws.
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height,
                              AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("cannot read the screen");
    Image result{area.width, area.height, {}};
    result.pixels.reserve(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            // Each pixel is read as 0xRRGGBB: red from bits 16 to 23, green 8 to 15, blue 0 to 7.
            // For example, 0x804000 gives (128, 64, 0).
            const unsigned long pixel = XGetPixel(image, x, y);
            result.pixels.push_back({static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                     static_cast<uint8_t>(pixel)});
        }
    XDestroyImage(image);
    return result;
}

Image XSession::Screenshot() const
{
    return Grab(Screen());
}

void XSession::MoveMouse(int x, int y) const
{
    // Screen -1 means the pointer's current screen; the coordinates are absolute.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    Flush();
}

void XSession::Press(unsigned button) const
{
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    Flush();
}

void XSession::Release(unsigned button) const
{
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    Flush();
}

// The time is taken just before the release is sent, so callers can measure from the release.
Clock::time_point XSession::Click(int x, int y, unsigned button) const
{
    MoveMouse(x, y);
    Sleep(50ms);
    Press(button);
    Sleep(30ms);
    const auto released = Clock::now();
    Release(button);
    return released;
}

// The button is left down after the second press, so the caller can act while it is held. The
// returned time is taken just before that second press.
Clock::time_point XSession::PressTwice(int x, int y) const
{
    MoveMouse(x, y);
    Sleep(50ms);
    Press(1);
    Sleep(20ms);
    Release(1);
    Sleep(40ms);
    const auto second = Clock::now();
    Press(1);
    return second;
}

Clock::time_point XSession::DoubleClick(int x, int y) const
{
    const auto second = PressTwice(x, y);
    Sleep(20ms);
    Release(1);
    Sleep(40ms);
    return second;
}

void XSession::Key(const std::string& key, const std::vector<std::string>& modifiers, Clock::duration held) const
{
    // Names are keysym names such as "Escape". A keysym missing from the keyboard map gives
    // keycode 0 and throws.
    const auto code = [this](const std::string& name) {
        const KeyCode keycode = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
        if (!keycode)
            throw std::runtime_error("no key " + name);
        return keycode;
    };
    // Modifiers go down in the given order before the key and come up in reverse after it, with
    // the key held for `held` in between.
    for (const std::string& modifier : modifiers)
        XTestFakeKeyEvent(display, code(modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, code(key), True, CurrentTime);
    Flush();
    Sleep(held);
    XTestFakeKeyEvent(display, code(key), False, CurrentTime);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        XTestFakeKeyEvent(display, code(*it), False, CurrentTime);
    Flush();
}

void XSession::Focus(Window window) const
{
    // Under a window manager, focus is the manager's to give. This only waits up to 10 s for it
    // and returns whether or not focus came.
    if (WindowManaged()) {
        WaitFor([&] { return HasFocus(window); }, 10s);
        return;
    }
    // With RevertToPointerRoot, focus falls back to the pointer's window if this window goes away.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    Flush();
}

bool XSession::HasFocus(Window window) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Climbs from the focus window through its parents, so focus on any descendant of `window`
    // counts. Reaching None, PointerRoot or the root ends the climb with false.
    while (focus && focus != PointerRoot && focus != DefaultRootWindow(display)) {
        if (focus == window)
            return true;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

Window XSession::ShowDesktopWindow() const
{
    const Rect screen = Screen();
    // A full-screen, borderless window in the Desktop colour, marked with the EWMH desktop type
    // for a window manager to treat as the desktop.
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, screen.width, screen.height, 0, 0,
                            (Desktop.r << 16) | (Desktop.g << 8) | Desktop.b);
    const Atom desktopType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&desktopType), 1);
    XMapWindow(display, window);
    Flush();
    // Waits up to 10 s, since a window manager may delay the mapping while it takes the window
    // over.
    const bool shown = WaitFor(
        [&] {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
        },
        10s);
    if (!shown)
        throw std::runtime_error("the desktop window was not shown");
    return window;
}

void XSession::SendCloseRequest(Window window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The ICCCM close request: WM_PROTOCOLS with WM_DELETE_WINDOW as the first datum. It is sent
    // straight to the window with no event mask, so only the window's owner receives it.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    Flush();
}

std::string XSession::CursorFingerprint() const
{
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    // With no cursor image the fingerprint is empty, and two such failures compare equal.
    if (!cursor)
        return {};
    // Size and hot spot come before the hash, so cursors of different dimensions or hot spots
    // always differ.
    std::string fingerprint = std::to_string(cursor->width) + "x" + std::to_string(cursor->height) + "@" +
                              std::to_string(cursor->xhot) + "," + std::to_string(cursor->yhot) + ":";
    // Folds each pixel into a 64-bit hash, xor then multiply, so a change in any pixel changes the
    // fingerprint with near certainty.
    unsigned long hash = 1469598103934665603UL;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        hash = (hash ^ cursor->pixels[i]) * 1099511628211UL;
    fingerprint += std::to_string(hash);
    XFree(cursor);
    return fingerprint;
}

} // namespace e2e
