#pragma once
// The launcher as a player starts it: copied into a fresh game folder, run under Wine, waited for.

#include "Waits.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// Paths handed over by the build through the environment.
struct BuildPaths {
    fs::path launcher;    // TheDustvale.exe
    fs::path fakeGame;    // the stand-in WolfMP.exe
    fs::path fakesDir;    // holds the stand-in xdg-open
    fs::path artifacts;   // where tests leave folders and screenshots
    fs::path menuPicture; // the menu's background picture as the launcher embeds it
    // Test builds of the launcher: one whose logo definition has an unknown property, one without the caption font.
    fs::path brokenDefinitionLauncher, noFontLauncher;
    fs::path captionSample;  // draws the logo's caption in a given face (CaptionSample.exe)
    fs::path assets;         // the source folder of the embedded font, sound and pictures
    fs::path pageHeapLauncher;  // the launcher on the page heap, which ends with its own code at a memory fault
    fs::path screenReader;      // reads a window's accessible object from another process (ScreenReaderClient.exe)
    static const BuildPaths& Get();
};

// A new folder under the artifacts folder with the launcher (and, unless told otherwise, the stand-in game) in it.
// `launcher` is the build to copy in as TheDustvale.exe.
class GameFolder {
public:
    explicit GameFolder(const std::string& name, bool withGame = true,
                        const fs::path& launcher = BuildPaths::Get().launcher);
    const fs::path& Path() const { return path; }
    fs::path Launcher() const { return path / "TheDustvale.exe"; }
    // The stand-in game's records: one "cmd=..." and one "cwd=..." line for each start.
    std::vector<std::string> GameStarts() const;

private:
    fs::path path;
};

// Drive `letter` (lower case) of the Wine prefix made to stand for `root` while this lives.
class WineDrive {
public:
    WineDrive(char letter, const fs::path& root);
    ~WineDrive();
    WineDrive(const WineDrive&) = delete;
    WineDrive& operator=(const WineDrive&) = delete;

private:
    fs::path link;
};

// The user's temporary folder inside the Wine prefix, where the launcher puts its font.
fs::path WineTempFolder();
// Converts a Unix path to what Windows programs under Wine see (Z:\...).
std::string WindowsPath(const fs::path& path);

class LauncherProcess {
public:
    // `exe` is a Unix path or a Windows one (Q:\\...); `folder`, when given, is the current folder it starts in.
    // `wrapper`, when given, is a command that runs wine in its turn (as "taskset -c 0 nice -n 15" does).
    LauncherProcess(const fs::path& exe, const std::vector<std::string>& arguments = {},
                    const std::vector<std::string>& environment = {}, const fs::path& folder = {},
                    const std::vector<std::string>& wrapper = {});
    pid_t Pid() const { return pid; }
    ~LauncherProcess();  // kills a launcher that is still running
    LauncherProcess(const LauncherProcess&) = delete;
    LauncherProcess& operator=(const LauncherProcess&) = delete;

    // The exit code once the process has ended within `timeout`; nothing if it still runs.
    std::optional<int> Wait(Clock::duration timeout = Patience);
    bool Running();
    Clock::time_point Started() const { return started; }

private:
    pid_t pid = -1;
    std::optional<int> exitCode;
    Clock::time_point started;
};

} // namespace e2e
