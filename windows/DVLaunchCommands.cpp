#include "DVLaunchCommands.h"

std::wstring_view CommandLineTail(std::wstring_view commandLine)
{
    // Leading blanks belong to no item: skipped, so that the program path is never taken for the tail.
    const std::size_t first = commandLine.find_first_not_of(L" \t");
    commandLine.remove_prefix(first == commandLine.npos ? commandLine.size() : first);
    std::size_t end;
    if (!commandLine.empty() && commandLine.front() == L'"') {
        const std::size_t closing = commandLine.find(L'"', 1);
        end = closing == commandLine.npos ? commandLine.size() : closing + 1;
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

std::wstring BuildServerCommand(std::wstring_view commandLine)
{
    std::wstring command = WideCommand(ServerCommandPrefix);
    command += CommandLineTail(commandLine);
    return command;
}
