#include "windows/DVLaunchCommands.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH * 4];
    return {path, GetModuleFileNameW(nullptr, path, MAX_PATH * 4)};
}

// Under Wine and Explorer alike the program path arrives quoted; the server must get exactly what followed it.
TEST(ProcessCommandLine, ServerCommandCarriesTheArgumentsThisProgramGot)
{
    const std::wstring_view line = GetCommandLineW();
    ASSERT_EQ(line.front(), L'"');
    const std::wstring command = BuildServerCommand(line, ProgramPath());
    EXPECT_EQ(command.substr(0, ServerCommandPrefix.size()),
              WideCommand(ServerCommandPrefix));
    EXPECT_EQ(command.substr(ServerCommandPrefix.size()), L" --gtest_color=no");
}

// Set for a copy of this program that the test below starts: the file it writes the server's tail into.
constexpr wchar_t TailFile[] = L"DV_SERVER_TAIL_FILE";

// A program started through its unquoted path with blanks, as CreateProcess allows: the whole path is the program
// item, and only what follows it reaches the server.
TEST(ProcessCommandLine, AnUnquotedProgramPathWithBlanksIsOneItem)
{
    wchar_t file[MAX_PATH];
    if (GetEnvironmentVariableW(TailFile, file, MAX_PATH)) {
        std::wofstream(file) << BuildServerCommand(GetCommandLineW(), ProgramPath()).substr(ServerCommandPrefix.size());
        return;
    }
    const fs::path root = fs::temp_directory_path() / L"dv unquoted";
    const fs::path folder = root / L"Program Files" / L"RtCW", tailFile = root / L"tail.txt";
    fs::create_directories(folder);
    const fs::path copy = folder / L"TheDustvale.exe";
    fs::copy_file(ProgramPath(), copy, fs::copy_options::overwrite_existing);
    const std::wstring tail = L" --gtest_filter=ProcessCommandLine.AnUnquotedProgramPathWithBlanksIsOneItem "
                              L"+set g_gametype 4";
    std::wstring commandLine = copy.wstring() + tail;
    SetEnvironmentVariableW(TailFile, tailFile.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    SetEnvironmentVariableW(TailFile, nullptr);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::wstring found;
    std::getline(std::wifstream(tailFile), found);
    EXPECT_EQ(found, tail);
    fs::remove_all(root);
}

} // namespace
