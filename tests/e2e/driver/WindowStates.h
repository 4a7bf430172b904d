#pragma once
// On a display without a window manager, the one duty of one that Wine waits for: recording WM_STATE as windows are
// mapped and unmapped. Without it, Wine gives up on each hidden managed window only after two seconds.

#include "RootWindowEvents.h"

namespace e2e {

class WindowStates {
public:
    WindowStates();  // answers until destroyed

private:
    RootWindowEvents events;
};

} // namespace e2e
