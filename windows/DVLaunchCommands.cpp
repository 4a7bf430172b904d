#include "DVLaunchCommands.h"

std::string_view CommandLineTail(std::string_view commandLine)
{
    std::size_t end;
    if (!commandLine.empty() && commandLine.front() == '"') {
        const std::size_t closing = commandLine.find('"', 1);
        end = closing == std::string_view::npos ? commandLine.size() : closing + 1;
    } else {
        end = commandLine.find_first_of(" \t");
        if (end == std::string_view::npos)
            end = commandLine.size();
    }
    return commandLine.substr(end);
}

std::string BuildServerCommand(std::string_view commandLine)
{
    std::string command(ServerCommandPrefix);
    command += CommandLineTail(commandLine);
    return command;
}
