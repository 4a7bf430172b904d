#pragma once
// What a player reads when the game cannot be started: which file, in which folder, what to do, and the system's
// reason.

#include <string>
#include <string_view>

inline constexpr std::string_view GameFileName = "WolfMP.exe";

// `folder` is the launcher's folder (UTF-8); `missing` tells a game that is not there from one that is there but
// did not start; `reason` is the system's description of the failure.
std::string GameStartFailureMessage(std::string_view folder, bool missing, std::string_view reason);
