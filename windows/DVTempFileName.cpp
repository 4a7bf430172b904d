#include "DVTempFileName.h"

#include "toolkit/Text.h"

#include <windows.h>

#include <cwchar>
#include <stdexcept>
#include <string>

namespace {

unsigned ClockNumber()
{
    return GetTickCount();
}

TTempNumberSource tempNumberSource = ClockNumber;

} // namespace

void SetTempNumberSource(TTempNumberSource source)
{
    tempNumberSource = source ? source : ClockNumber;
}

std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension)
{
    const size_t last = path.find_last_of(L".\\:");
    const std::wstring_view stem = last != std::wstring_view::npos && path[last] == L'.' ? path.substr(0, last) : path;
    return std::wstring(stem) + std::wstring(extension);
}

std::wstring ReserveTempPlaceholder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("The temporary folder cannot be found: the TMP and TEMP settings name no folder of "
                                 "at most " + std::to_string(MAX_PATH) + " characters");
    // Numbers start from the clock and step until a name is free, as the system's own temporary names do.
    const unsigned start = tempNumberSource() & 0xFFFF;
    for (unsigned step = 0; step <= 0xFFFF; ++step) {
        wchar_t name[16];
        std::swprintf(name, 16, L"~%04X.tmp", (start + step) & 0xFFFF);
        const std::wstring path = std::wstring(folder, length) + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return path;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("Cannot create a temporary file in \"" +
                                     WideToUtf8(std::wstring(folder, length)) + "\": " +
                                     SystemErrorMessage(GetLastError()));
    }
    throw std::runtime_error("Cannot reserve a temporary file in \"" + WideToUtf8(std::wstring(folder, length)) +
                             "\": every name from ~0000.tmp to ~FFFF.tmp is taken");
}

std::wstring GetUniqueTempFileName(std::wstring_view extension)
{
    for (;;) {
        const std::wstring result = ReplaceExtension(ReserveTempPlaceholder(), extension);
        const DWORD attributes = GetFileAttributesW(result.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return result;
    }
}
