#pragma once
// A process that keeps one processor core busy for as long as this object lives: the load a starved program meets.

#include <sys/types.h>

namespace bench {

class CpuHog {
public:
    explicit CpuHog(int core);
    ~CpuHog();  // ends the process by its id
    CpuHog(const CpuHog&) = delete;
    CpuHog& operator=(const CpuHog&) = delete;

private:
    pid_t pid = -1;
};

} // namespace bench
