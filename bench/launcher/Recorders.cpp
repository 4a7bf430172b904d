#include <X11/Xlib.h>

#include "Recorders.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {

WindowEvents::WindowEvents()
{
    listener = std::thread([this] { Listen(); });
}

WindowEvents::~WindowEvents()
{
    stop = true;
    listener.join();
}

void WindowEvents::Listen()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop) {
        if (!XPending(display)) {
            poll(&connection, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const auto now = Clock::now();
        if (event.type == MapNotify || event.type == UnmapNotify) {
            const std::lock_guard guard(lock);
            events.push_back({event.type == MapNotify,
                              event.type == MapNotify ? event.xmap.window : event.xunmap.window, now});
        }
    }
    XCloseDisplay(display);
}

std::vector<std::pair<Window, Clock::time_point>> WindowEvents::MappedSince(Clock::time_point since) const
{
    const std::lock_guard guard(lock);
    std::vector<std::pair<Window, Clock::time_point>> result;
    for (const Event& event : events)
        if (event.mapped && event.at >= since)
            result.emplace_back(event.window, event.at);
    return result;
}

std::optional<Clock::time_point> WindowEvents::UnmappedSince(Window window, Clock::time_point since) const
{
    const std::lock_guard guard(lock);
    for (const Event& event : events)
        if (!event.mapped && event.window == window && event.at >= since)
            return event.at;
    return std::nullopt;
}

FolderEvents::FolderEvents(const std::filesystem::path& folder)
    : inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (inotify < 0 || inotify_add_watch(inotify, folder.c_str(), IN_OPEN | IN_CREATE) < 0)
        throw std::runtime_error("cannot watch " + folder.string());
    listener = std::thread([this] { Listen(); });
}

FolderEvents::~FolderEvents()
{
    stop = true;
    listener.join();
    close(inotify);
}

void FolderEvents::Listen()
{
    alignas(inotify_event) char buffer[4096];
    pollfd watch{inotify, POLLIN, 0};
    while (!stop) {
        if (poll(&watch, 1, 20) <= 0)
            continue;
        const ssize_t length = read(inotify, buffer, sizeof buffer);
        const auto now = Clock::now();
        const std::lock_guard guard(lock);
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            events.push_back({event->mask, event->len ? event->name : "", now});
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

std::optional<Clock::time_point> FolderEvents::First(uint32_t mask, const std::string& name, Clock::time_point since,
                                                     Clock::duration timeout) const
{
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
