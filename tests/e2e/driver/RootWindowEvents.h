#pragma once
// The root window's notices that a top-level window was mapped or unmapped, read on a connection and a thread of
// their own and handed on as they arrive.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

struct _XDisplay;

namespace e2e {

using Window = unsigned long;

struct MapChange {
    bool mapped = false;
    Window window = 0;
    bool overrideRedirect = false;  // mapped outside any window manager's care (menus, tool tips)
    std::chrono::steady_clock::time_point at;  // when the notice arrived
};

class RootWindowEvents {
public:
    // `onChange` runs on the listening thread and may answer through the connection it is given.
    using Handler = std::function<void(_XDisplay*, const MapChange&)>;
    explicit RootWindowEvents(Handler onChange);
    ~RootWindowEvents();
    RootWindowEvents(const RootWindowEvents&) = delete;
    RootWindowEvents& operator=(const RootWindowEvents&) = delete;

private:
    Handler onChange;
    std::atomic<bool> stop{false};
    std::thread listener;
    void Listen();
};

} // namespace e2e
