#pragma once
// The game's command lines. The constants are plain ASCII text; the server's tail is the launcher's own, unchanged.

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

// A command constant as wide text: plain ASCII, so each byte is its own character.
std::wstring WideCommand(std::string_view command);

// The dedicated server's command line: ServerCommandPrefix followed, unchanged, by everything that follows the
// launcher's own program path in commandLine. Taken from the wide command line, arguments outside the ANSI code
// page are kept; text the code page can hold reaches the game byte for byte as it was given. `launcherPath` is the
// launcher's own full path (see CommandLineTail).
std::wstring BuildServerCommand(std::wstring_view commandLine, std::wstring_view launcherPath = {});

// Everything after the first item of a Windows command line (the program path), untouched. Leading blanks and tabs
// are skipped; a quoted item ends at its closing quote. An unquoted item is `launcherPath` when the line starts
// with it followed by a blank, a tab or the end (a program started through an unquoted path with blanks);
// otherwise it ends at the first blank or tab.
std::wstring_view CommandLineTail(std::wstring_view commandLine, std::wstring_view launcherPath = {});
