#pragma once
// Clocks that do not poll: the moments X maps and unmaps top-level windows, and the moments files in a folder are
// opened or created, each taken as the event arrives on a thread of its own.

#include "driver/RootWindowEvents.h"
#include "driver/XSession.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

using e2e::Clock;
using e2e::Window;

struct Mapped {
    Window client;    // the program's window: its caption and its place on screen
    Window topLevel;  // what X maps and unmaps on the root: the client, or a window manager's frame around it
    Clock::time_point at;
};

class WindowEvents {
public:
    WindowEvents();  // records until destroyed

    // The first window captioned `caption` whose top-level window X mapped at or after `since`.
    Mapped WaitForMapped(const e2e::XSession& x, const std::string& caption, Clock::time_point since,
                         Clock::duration timeout) const;

    // Windows mapped at or after `since`, in the order they were mapped.
    std::vector<std::pair<Window, Clock::time_point>> MappedSince(Clock::time_point since) const;
    std::optional<Clock::time_point> UnmappedSince(Window window, Clock::time_point since) const;

private:
    mutable std::mutex lock;
    std::vector<e2e::MapChange> changes;
    e2e::RootWindowEvents events;  // last: its thread ends before what it records into goes
};

class FolderEvents {
public:
    explicit FolderEvents(const std::filesystem::path& folder);  // listens until destroyed
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    // When the file `name` was first opened or created at or after `since`, waiting up to `timeout` for it.
    std::optional<Clock::time_point> Opened(const std::string& name, Clock::time_point since,
                                            Clock::duration timeout) const;
    std::optional<Clock::time_point> Created(const std::string& name, Clock::time_point since,
                                             Clock::duration timeout) const;

private:
    struct Event {
        uint32_t mask;
        std::string name;
        Clock::time_point at;
    };
    int inotify = -1;
    mutable std::mutex lock;
    std::vector<Event> events;
    std::atomic<bool> stop{false};
    std::thread listener;
    void Listen();
    std::optional<Clock::time_point> First(uint32_t mask, const std::string& name, Clock::time_point since,
                                           Clock::duration timeout) const;
};

} // namespace bench
