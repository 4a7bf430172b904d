#pragma once
// What a player reads when the game cannot be started: which file, in which folder, what to do, and the system's
// reason. Paths are shortened in the middle, so that every box fits the screen.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view GameFileName = "WolfMP.exe";

// `folder` is the launcher's folder (UTF-8); `missing` tells a game that is not there from one that is there but
// did not start; `reason` is the system's description of the failure.
std::string GameStartFailureMessage(std::string_view folder, bool missing, std::string_view reason);

// The game's path in `folder` is `length` characters long, too long for the system to start a program from, and
// no shorter name of it is short enough either.
std::string GamePathTooLongMessage(std::string_view folder, std::size_t length);

// A path (UTF-8) as a box shows it: whole when it is short, otherwise its beginning and its end around an ellipsis.
// A path has no blanks at which a box could break its line.
std::string PathForBox(std::string_view path);
