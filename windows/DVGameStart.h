#pragma once
// Starting the game beside the launcher.

#include <string>
#include <string_view>

// Starts `<folder>\WolfMP.exe` with `command` (8-bit text, ANSI code page) as its whole command line and `folder`
// as its working directory, shown normally, without waiting. Raises an error naming the path and the system's
// reason when it cannot be started.
void StartGame(const std::wstring& folder, std::string_view command);
