#pragma once
// Starting the game beside the launcher.

#include <string>
#include <string_view>

// Starts `<folder>\WolfMP.exe` with `command` (8-bit text, ANSI code page) as its whole command line and `folder`
// as its working directory, shown normally, without waiting. Raises an error in a player's words (which file, which
// folder, what to do) followed by the system's reason when it cannot be started.
void StartGame(const std::wstring& folder, std::string_view command);
