/*
 * Opens its own X connection on a background thread and asks for substructure notices on the root
 * window. It turns each MapNotify and UnmapNotify into a MapChange and hands that to the handler.
 * The destructor sets the stop flag and joins the thread, so the handler runs only while the
 * object lives.
 */
#include <X11/Xlib.h>

#include "RootWindowEvents.h"

#include <poll.h>

namespace e2e {

RootWindowEvents::RootWindowEvents(Handler onChange)
    : onChange(std::move(onChange))
{
    listener = std::thread([this] { Listen(); });
}

RootWindowEvents::~RootWindowEvents()
{
    stop = true;
    listener.join();
}

void RootWindowEvents::Listen()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop) {
        if (!XPending(display)) {
            // Waits at most 20 ms for input, so a set stop flag is seen within about that long.
            poll(&connection, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const auto now = std::chrono::steady_clock::now();
        if (event.type == MapNotify)
            onChange(display, {true, event.xmap.window, event.xmap.override_redirect != 0, now});
        else if (event.type == UnmapNotify)
            onChange(display, {false, event.xunmap.window, false, now});
    }
    XCloseDisplay(display);
}

} // namespace e2e
