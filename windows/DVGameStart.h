#pragma once
// Starting the game beside the launcher.

#include <string>

// Starts `<folder>\WolfMP.exe` with `commandLine` as its whole command line and `folder` as its working directory,
// shown normally, without waiting. Raises an error in a player's words (which file, which folder, what to do)
// followed by the system's reason when it cannot be started.
void StartGame(const std::wstring& folder, std::wstring commandLine);
