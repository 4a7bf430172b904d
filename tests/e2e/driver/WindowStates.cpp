/*
 * Hands RootWindowEvents a handler that answers through the listener's own connection. The handler
 * sets WM_STATE to NormalState on each mapped window that is not override-redirect, deletes it on
 * each unmap, and flushes at once so Wine sees the change without delay.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "WindowStates.h"

namespace e2e {

namespace {

void RecordState(Display* display, const MapChange& change)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    if (change.mapped && !change.overrideRedirect) {
        const long normal[2] = {NormalState, None};
        XChangeProperty(display, change.window, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(normal), 2);
    } else if (!change.mapped) {
        XDeleteProperty(display, change.window, wmState);
    }
    XFlush(display);
}

} // namespace

WindowStates::WindowStates()
    : events(RecordState)
{
}

} // namespace e2e
