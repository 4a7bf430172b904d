// Stand-in for the game: appends how it was started to WolfMP.log beside itself, as UTF-8 lines
// "cmd=<command line>" and "cwd=<working directory>", then exits.
#include "toolkit/Handles.h"

#include <windows.h>

#include <string>

namespace {

std::string ToUtf8(const wchar_t* text)
{
    // With length -1 the count includes the terminating null, so L"ab" gives 3 and the string
    // keeps 2 characters; the second call writes that null into the string's own terminator.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring logPath(path, length);
    // Keeps everything up to the last backslash and puts the log name after it; with no backslash,
    // npos + 1 wraps to 0 and the log name stands alone.
    logPath = logPath.substr(0, logPath.find_last_of(L'\\') + 1) + L"WolfMP.log";

    wchar_t directory[MAX_PATH * 4];
    GetCurrentDirectoryW(MAX_PATH * 4, directory);
    const std::string record = "cmd=" + ToUtf8(GetCommandLineW()) + "\ncwd=" + ToUtf8(directory) + "\n";

    // OPEN_ALWAYS creates the log on the first run, and append-only access puts each run's record
    // after the earlier ones.
    const TKernelHandle log(CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log)
        return 1;
    DWORD written = 0;
    WriteFile(log.Get(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    return 0;
}
