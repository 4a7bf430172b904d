#pragma once
// Closes the message boxes a test provokes, and records what they said.

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct SeenBox {
    std::wstring caption;
    std::wstring text;
    bool errorIcon = false;
    int width = 0;  // of the whole box, in pixels
};

class BoxWatcher {
public:
    BoxWatcher();
    ~BoxWatcher();
    // The boxes seen and closed so far.
    std::vector<SeenBox> Seen();

private:
    std::atomic<bool> stop{false};
    CRITICAL_SECTION lock;
    std::vector<SeenBox> seen;
    std::thread watcher;
    void Watch();
};
