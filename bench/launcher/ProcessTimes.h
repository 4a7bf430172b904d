#pragma once
// Processor time that processes have used, read from /proc.

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace bench {

// User and system time the process has used so far, in the kernel's ticks turned into milliseconds.
std::chrono::milliseconds CpuTime(pid_t process);
// This program's one child: the Wine process of the program it started last.
std::optional<pid_t> OnlyChild();
// The wineserver that serves our WINEPREFIX.
std::optional<pid_t> Wineserver();

} // namespace bench
