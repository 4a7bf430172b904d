/*
 * Forks a child that pins itself to the given core and spins forever on a volatile counter; the
 * parent keeps its id, and the destructor kills and reaps it.
 */
#include "CpuHog.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {

CpuHog::CpuHog(int core)
    : pid(fork())
{
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        CPU_SET(core, &cores);
        sched_setaffinity(0, sizeof cores, &cores);
        volatile unsigned long spins = 0;
        for (;;)
            spins = spins + 1;
    }
}

CpuHog::~CpuHog()
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace bench
