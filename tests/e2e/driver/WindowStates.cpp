#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "WindowStates.h"

#include <poll.h>

namespace e2e {

WindowStates::WindowStates()
{
    worker = std::thread([this] { Run(); });
}

WindowStates::~WindowStates()
{
    stop = true;
    worker.join();
}

void WindowStates::Run()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop) {
        if (!XPending(display)) {
            poll(&connection, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            const long normal[2] = {NormalState, None};
            XChangeProperty(display, event.xmap.window, wmState, wmState, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(normal), 2);
        } else if (event.type == UnmapNotify) {
            XDeleteProperty(display, event.xunmap.window, wmState);
        }
        XFlush(display);
    }
    XCloseDisplay(display);
}

} // namespace e2e
