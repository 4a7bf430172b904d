#pragma once
// Processor time that processes have used, read from /proc.

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace bench {

// User and system time the process has used so far, in the kernel's ticks turned into milliseconds.
std::chrono::milliseconds CpuTime(pid_t process);
// The wineserver that serves our WINEPREFIX.
std::optional<pid_t> Wineserver();
// The X server of our session: the Xvfb that the session script started beside this program.
std::optional<pid_t> XServer();

} // namespace bench
