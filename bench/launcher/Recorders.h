#pragma once
// Clocks that do not poll: the moments X maps and unmaps top-level windows, and the moments files in a folder are
// opened or created, each taken as the event arrives on a thread of its own.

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

class WindowEvents {
public:
    WindowEvents();  // listens on a connection of its own until destroyed
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Windows mapped at or after `since`, in the order they were mapped.
    std::vector<std::pair<Window, Clock::time_point>> MappedSince(Clock::time_point since) const;
    std::optional<Clock::time_point> UnmappedSince(Window window, Clock::time_point since) const;

private:
    struct Event {
        bool mapped;
        Window window;
        Clock::time_point at;
    };
    mutable std::mutex lock;
    std::vector<Event> events;
    std::atomic<bool> stop{false};
    std::thread listener;
    void Listen();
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
