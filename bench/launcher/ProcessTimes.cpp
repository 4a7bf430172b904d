/*
 * Reads process figures from /proc: processor time from a process's stat line, and the ids of the
 * wineserver and the Xvfb that belong to this session, found by scanning every numeric /proc
 * entry. A process that ends mid-scan reads as empty text, which yields no fields and no match.
 */
#include "ProcessTimes.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The fields of /proc/<pid>/stat after the command name, which may itself hold blanks and parentheses; the first
// of them (the state) is field 3.
std::vector<std::string> StatFields(pid_t process)
{
    const std::string stat = ReadAll("/proc/" + std::to_string(process) + "/stat");
    // Splitting after the last ')' keeps a command name holding blanks or parentheses out of the
    // fields; with no ')' at all, npos + 1 wraps to 0.
    std::istringstream rest(stat.substr(stat.rfind(')') + 1));
    return {std::istream_iterator<std::string>(rest), std::istream_iterator<std::string>()};
}

template <typename Matches>
std::optional<pid_t> FindProcess(Matches matches)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only numeric entries are processes; /proc also holds entries such as "self".
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto process = static_cast<pid_t>(std::stol(name));
        if (matches(process))
            return process;
    }
    return std::nullopt;
}

} // namespace

std::chrono::milliseconds CpuTime(pid_t process)
{
    const auto fields = StatFields(process);
    if (fields.size() < 13)
        return {};
    // utime and stime are fields 14 and 15.
    const long ticks = std::stol(fields[11]) + std::stol(fields[12]);
    // For example, 250 ticks at 100 ticks per second is 250 * 1000 / 100 = 2500 ms.
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

std::optional<pid_t> Wineserver()
{
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix)
        return std::nullopt;
    // The trailing NUL ends the value as environ stores it, so a prefix of "/a" does not match a
    // process whose value is "/ab".
    const std::string setting = std::string("WINEPREFIX=") + prefix + '\0';
    return FindProcess([&](pid_t process) {
        const std::string base = "/proc/" + std::to_string(process);
        // wineserver64 on 64-bit Debian
        return ReadAll(base + "/comm").starts_with("wineserver") &&
               ReadAll(base + "/environ").find(setting) != std::string::npos;
    });
}

std::optional<pid_t> XServer()
{
    // fields[1] is the parent's id (field 4): the X server is a sibling of this program under the
    // same parent.
    const std::string parent = std::to_string(getppid());
    return FindProcess([&](pid_t process) {
        const auto fields = StatFields(process);
        return fields.size() > 1 && fields[1] == parent &&
               ReadAll("/proc/" + std::to_string(process) + "/comm").starts_with("Xvfb");
    });
}

} // namespace bench
