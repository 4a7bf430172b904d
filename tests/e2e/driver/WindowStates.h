#pragma once
// On a display without a window manager, the one duty of one that Wine waits for: recording WM_STATE as windows are
// mapped and unmapped. Without it, Wine gives up on each hidden managed window only after two seconds.

#include <atomic>
#include <thread>

namespace e2e {

class WindowStates {
public:
    WindowStates();  // answers on a connection of its own until destroyed
    ~WindowStates();
    WindowStates(const WindowStates&) = delete;
    WindowStates& operator=(const WindowStates&) = delete;

private:
    std::atomic<bool> stop{false};
    std::thread worker;
    void Run();
};

} // namespace e2e
