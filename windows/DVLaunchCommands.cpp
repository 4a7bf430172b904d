#include "DVLaunchCommands.h"

#include <algorithm>

namespace {

// Paths are compared as Windows compares file names: letters A to Z in either case.
bool SamePathLetter(wchar_t a, wchar_t b)
{
    const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    return lower(a) == lower(b);
}

bool StartsWithItem(std::wstring_view commandLine, std::wstring_view item)
{
    return !item.empty() && commandLine.size() >= item.size() &&
           std::equal(item.begin(), item.end(), commandLine.begin(), SamePathLetter) &&
           (commandLine.size() == item.size() || commandLine[item.size()] == L' ' ||
            commandLine[item.size()] == L'\t');
}

} // namespace

std::wstring_view CommandLineTail(std::wstring_view commandLine, std::wstring_view launcherPath)
{
    // Leading blanks belong to no item: skipped, so that the program path is never taken for the tail.
    const std::size_t first = commandLine.find_first_not_of(L" \t");
    commandLine.remove_prefix(first == commandLine.npos ? commandLine.size() : first);
    std::size_t end;
    if (!commandLine.empty() && commandLine.front() == L'"') {
        const std::size_t closing = commandLine.find(L'"', 1);
        end = closing == commandLine.npos ? commandLine.size() : closing + 1;
    } else if (StartsWithItem(commandLine, launcherPath)) {
        end = launcherPath.size();
    } else {
        end = commandLine.find_first_of(L" \t");
        if (end == commandLine.npos)
            end = commandLine.size();
    }
    return commandLine.substr(end);
}

std::wstring WideCommand(std::string_view command)
{
    return {command.begin(), command.end()};
}

std::wstring BuildServerCommand(std::wstring_view commandLine, std::wstring_view launcherPath)
{
    std::wstring command = WideCommand(ServerCommandPrefix);
    command += CommandLineTail(commandLine, launcherPath);
    return command;
}
