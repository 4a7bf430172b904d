#pragma once
// The game's command lines. Plain 8-bit text in the ANSI code page, as the game reads it.

#include <string>
#include <string_view>

inline constexpr std::string_view PlayCommand = "WolfMP.exe set fs_game Dustvale ";
inline constexpr std::string_view SafeCommand = "WolfMP.exe set fs_game Dustvale +safe";
inline constexpr std::string_view ServerCommandPrefix =
    "WolfMP.exe set fs_game Dustvale +set sv_pure 1 +set vm_game 0 +set dedicated 2 +set net_port 27960 "
    "+set punkbuster 1 +set cl_punkbuster 1 +exec cfgs\\Dustvale_server.cfg ";
inline constexpr std::string_view ServerNotice =
    "An Internet server will be started with our recommended settings.  However, you may edit the "
    "Dustvale_Server.cfg in the Dustvale folder in your RtCW folder. ";
inline constexpr std::string_view ExeMarker = ".exe\"";

// The dedicated server's command line: ServerCommandPrefix followed, byte for byte, by everything
// that follows the launcher's own program path in commandLine.
std::string BuildServerCommand(std::string_view commandLine);

// Everything after the first item of a Windows command line (the program path), untouched.
// A quoted item ends at its closing quote, an unquoted one at the first blank or tab.
std::string_view CommandLineTail(std::string_view commandLine);
