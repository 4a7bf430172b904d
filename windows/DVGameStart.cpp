#include "DVGameStart.h"

#include "DVGameFolder.h"
#include "DVGameStartMessage.h"

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Windows starts no program whose path, with its terminating null, exceeds MAX_PATH, and takes no working folder
// longer than MAX_PATH - 2 characters.
constexpr std::size_t LongestProgramPath = MAX_PATH - 1, LongestFolder = MAX_PATH - 2;

// `path` in its long form ("\\?\"), which the system takes past MAX_PATH, and the prefix that makes it so.
std::pair<std::wstring, std::wstring> LongForm(const std::wstring& path)
{
    if (path.starts_with(L"\\\\"))
        return {L"\\\\?\\UNC\\" + path.substr(2), L"\\\\?\\UNC\\"};
    return {L"\\\\?\\" + path, L"\\\\?\\"};
}

// The short (8.3) name of an existing path, or nothing when its volume keeps none.
std::wstring ShortName(const std::wstring& path)
{
    const std::pair<std::wstring, std::wstring> form = LongForm(path);
    const std::wstring& prefix = form.second;
    const std::wstring name = SizedText([&form](wchar_t* buffer, DWORD size) {
        return GetShortPathNameW(form.first.c_str(), buffer, size);
    });
    if (!name.starts_with(prefix))
        return {};
    return (path.starts_with(L"\\\\") ? L"\\\\" : L"") + name.substr(prefix.size());
}

// `path` as the system takes it where at most `longest` characters fit: itself, or its short name.
std::wstring Startable(const std::wstring& path, std::size_t longest)
{
    if (path.size() <= longest)
        return path;
    const std::wstring shortName = ShortName(path);
    return !shortName.empty() && shortName.size() <= longest ? shortName : std::wstring();
}

// Why the game did not start, in the system's words with the file named, or plainly when the name is a folder's.
std::string StartFailure(const std::wstring& game, unsigned long error)
{
    const DWORD attributes = GetFileAttributesW(game.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "it is a folder, not the game";
    return SystemErrorMessage(error, Utf8ToWide(PathForBox(WideToUtf8(game))));
}

} // namespace

void StartGame(const std::wstring& folder, std::wstring commandLine)
{
    // An explicit path: no search, so only the game beside the launcher can be started.
    const std::wstring game = PathInFolder(folder, std::wstring(GameFileName.begin(), GameFileName.end()));
    // A game too deep in the folders for the system is started by its short name, in its folder named shortly when
    // the folder is too long as well; the command line stays as it is.
    const std::wstring program = Startable(game, LongestProgramPath);
    const std::wstring workingFolder = Startable(folder, LongestFolder);
    const bool gameThere = GetFileAttributesW(LongForm(game).first.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (gameThere && (program.empty() || workingFolder.empty()))
        throw std::runtime_error(GamePathTooLongMessage(WideToUtf8(folder), game.size()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW((program.empty() ? game : program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, (workingFolder.empty() ? folder : workingFolder).c_str(), &startup, &process)) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        throw std::runtime_error(GameStartFailureMessage(WideToUtf8(folder), missing, StartFailure(game, error)));
    }
    // The game runs on by itself: its handles are of no use to the launcher.
    const TKernelHandle thread(process.hThread), gameProcess(process.hProcess);
}
