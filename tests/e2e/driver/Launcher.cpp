/*
 * Holds the test driver's link to the host: paths read from the environment, throwaway game
 * folders, Wine paths and drives, and the launcher run as a child process. BuildPaths::Get is read
 * first by most of the rest, so an unset variable fails the first test that needs any path.
 * GameFolder prepares the copy of the launcher that a LauncherProcess then runs under wine. A
 * LauncherProcess's exit code is collected only through Running, which Wait polls, and the
 * destructor kills a child still running.
 */
#include "Launcher.h"

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

fs::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        throw std::runtime_error(std::string("environment variable ") + name + " is not set");
    return value;
}

} // namespace

const BuildPaths& BuildPaths::Get()
{
    // A function-local static is built once, on the first call; if any variable is missing the
    // exception escapes, and the next call tries again.
    static const BuildPaths paths{FromEnvironment("DV_LAUNCHER_EXE"), FromEnvironment("DV_FAKE_GAME"),
                                  FromEnvironment("DV_FAKES_DIR"), FromEnvironment("DV_E2E_ARTIFACTS"),
                                  FromEnvironment("DV_MENU_PICTURE"), FromEnvironment("DV_BROKEN_DEFINITION_EXE"),
                                  FromEnvironment("DV_NO_FONT_EXE"), FromEnvironment("DV_CAPTION_SAMPLE"),
                                  FromEnvironment("DV_ASSETS_DIR"), FromEnvironment("DV_PAGE_HEAP_EXE"),
                                  FromEnvironment("DV_SCREEN_READER")};
    return paths;
}

GameFolder::GameFolder(const std::string& name, bool withGame, const fs::path& launcher)
    : path(BuildPaths::Get().artifacts / name)
{
    // Clears what an earlier run with the same name left, so every test starts from an empty
    // folder.
    fs::remove_all(path);
    fs::create_directories(path);
    fs::copy_file(launcher, Launcher());
    if (withGame)
        fs::copy_file(BuildPaths::Get().fakeGame, path / "WolfMP.exe");
}

std::vector<std::string> GameFolder::GameStarts() const
{
    std::vector<std::string> lines;
    // A missing log yields an empty vector, meaning no game start has been recorded yet.
    std::ifstream log(path / "WolfMP.log");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

fs::path WineTempFolder()
{
    const passwd* user = getpwuid(getuid());
    // Falls back to "root" when the user id has no password entry.
    return FromEnvironment("WINEPREFIX") / "drive_c" / "users" / (user ? user->pw_name : "root") / "Temp";
}

std::string WindowsPath(const fs::path& path)
{
    // For example /tmp/a/../b becomes Z:\tmp\b: absolute, normalised, with backslashes.
    std::string text = "Z:" + fs::absolute(path).lexically_normal().string();
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

WineDrive::WineDrive(char letter, const fs::path& root)
    : link(FromEnvironment("WINEPREFIX") / "dosdevices" / (std::string(1, letter) + ":"))
{
    // Any existing drive link of that letter is removed first, since the symlink cannot be created
    // over it.
    fs::remove(link);
    fs::create_directory_symlink(fs::absolute(root), link);
}

WineDrive::~WineDrive()
{
    fs::remove(link);
}

LauncherProcess::LauncherProcess(const fs::path& exe, const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment, const fs::path& folder,
                                 const std::vector<std::string>& wrapper)
    : started(Clock::now())
{
    pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // These putenv calls run only in the child, so the test process keeps its own environment.
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& part : wrapper)
            argv.push_back(const_cast<char*>(part.c_str()));
        // The command is the wrapper's words, then wine, the executable and its arguments.
        argv.push_back(const_cast<char*>("wine"));
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

LauncherProcess::~LauncherProcess()
{
    if (Running()) {
        // SIGKILL lets a test leave a launcher dead without its own cleanup; waitpid reaps it.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool LauncherProcess::Running()
{
    if (exitCode)
        return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
        // A child killed by a signal reports 128 plus the signal number.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> LauncherProcess::Wait(Clock::duration timeout)
{
    WaitFor([this] { return !Running(); }, timeout);
    // Empty when the child is still running once the timeout has passed.
    return exitCode;
}

} // namespace e2e
