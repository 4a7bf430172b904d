/*
 * Records window maps and unmaps, and files opened or created in a folder, as they happen.
 * WindowEvents keeps every MapChange its RootWindowEvents thread reports; FolderEvents runs its
 * own inotify thread. Both append under a mutex, and the query methods scan the stored events for
 * the first match at or after a given time, so a query can ask for events that arrived before it
 * was made.
 */
#include "Recorders.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <set>
#include <stdexcept>

namespace bench {

// Runs on the RootWindowEvents thread, hence the lock shared with the queries.
WindowEvents::WindowEvents()
    : events([this](_XDisplay*, const e2e::MapChange& change) {
          const std::lock_guard guard(lock);
          changes.push_back(change);
      })
{
}

Mapped WindowEvents::WaitForMapped(const e2e::XSession& x, const std::string& caption, Clock::time_point since,
                                   Clock::duration timeout) const
{
    // Top-level windows already found to hold no window with the caption, so they are not looked
    // up again on later passes.
    std::set<Window> others;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        for (const auto& [window, at] : MappedSince(since)) {
            if (others.contains(window))
                continue;
            for (const Window client : x.WindowsNamed(caption))
                if (x.TopLevel(client) == window)
                    return {client, window, at};
            others.insert(window);
        }
        e2e::Sleep(std::chrono::milliseconds(1));
    }
    throw std::runtime_error("no window captioned \"" + caption + "\" was mapped");
}

std::vector<std::pair<Window, Clock::time_point>> WindowEvents::MappedSince(Clock::time_point since) const
{
    const std::lock_guard guard(lock);
    std::vector<std::pair<Window, Clock::time_point>> result;
    // Changes are stored in arrival order, so the first match is the earliest.
    for (const e2e::MapChange& change : changes)
        if (change.mapped && change.at >= since)
            result.emplace_back(change.window, change.at);
    return result;
}

std::optional<Clock::time_point> WindowEvents::UnmappedSince(Window window, Clock::time_point since) const
{
    const std::lock_guard guard(lock);
    for (const e2e::MapChange& change : changes)
        if (!change.mapped && change.window == window && change.at >= since)
            return change.at;
    return std::nullopt;
}

FolderEvents::FolderEvents(const std::filesystem::path& folder)
    : inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (inotify < 0 || inotify_add_watch(inotify, folder.c_str(), IN_OPEN | IN_CREATE) < 0)
        throw std::runtime_error("cannot watch " + folder.string());
    // Started last, once the descriptor and its watch exist.
    listener = std::thread([this] { Listen(); });
}

FolderEvents::~FolderEvents()
{
    // Listen sees stop within one poll timeout of 20 ms, so join waits no longer than that plus
    // one batch.
    stop = true;
    listener.join();
    close(inotify);
}

void FolderEvents::Listen()
{
    // Aligned so the buffer can be read as inotify_event records.
    alignas(inotify_event) char buffer[4096];
    pollfd watch{inotify, POLLIN, 0};
    while (!stop) {
        if (poll(&watch, 1, 20) <= 0)
            continue;
        // A failed read gives -1, which skips the loop below.
        const ssize_t length = read(inotify, buffer, sizeof buffer);
        // Every event in one read gets the same time.
        const auto now = Clock::now();
        const std::lock_guard guard(lock);
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // The name is padded with NULs; converting it stops at the first one.
            events.push_back({event->mask, event->len ? event->name : "", now});
            // Each record is its fixed header plus len bytes of name.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

std::optional<Clock::time_point> FolderEvents::First(uint32_t mask, const std::string& name, Clock::time_point since,
                                                     Clock::duration timeout) const
{
    // Stays empty unless the check below finds a matching event.
    std::optional<Clock::time_point> found;
    e2e::WaitFor(
        [&] {
            const std::lock_guard guard(lock);
            for (const Event& event : events)
                if ((event.mask & mask) && event.name == name && event.at >= since)
                    return (found = event.at).has_value();
            return false;
        },
        timeout);
    return found;
}

std::optional<Clock::time_point> FolderEvents::Opened(const std::string& name, Clock::time_point since,
                                                      Clock::duration timeout) const
{
    return First(IN_OPEN, name, since, timeout);
}

std::optional<Clock::time_point> FolderEvents::Created(const std::string& name, Clock::time_point since,
                                                       Clock::duration timeout) const
{
    return First(IN_CREATE, name, since, timeout);
}

} // namespace bench
