#include "DVTempFileName.h"

#include "toolkit/Handles.h"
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

std::wstring PlaceholderName(unsigned number)
{
    wchar_t name[16];
    std::swprintf(name, 16, L"~%04X.tmp", number & 0xFFFF);
    return name;
}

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

std::wstring TempFolder()
{
    // The system's own answer stops at MAX_PATH, so the variables it reads are read here first, in its order, with
    // buffers sized from each call's answer.
    for (const wchar_t* name : {L"TMP", L"TEMP", L"USERPROFILE"}) {
        std::wstring value = SizedText([&](wchar_t* buffer, DWORD size) {
            return GetEnvironmentVariableW(name, buffer, size);
        });
        if (value.empty())
            continue;
        std::wstring folder = SizedText([&](wchar_t* buffer, DWORD size) {
            return GetFullPathNameW(value.c_str(), size, buffer, nullptr);
        });
        if (folder.empty())
            continue;
        if (folder.back() != L'\\')
            folder += L'\\';
        return folder;
    }
    const std::wstring folder = SizedText([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
    if (folder.empty())
        throw std::runtime_error("The temporary folder cannot be found: the TMP and TEMP settings name no usable folder");
    return folder;
}

TTempName GetUniqueTempFileName(std::wstring_view extension)
{
    const std::wstring folder = TempFolder();
    // Numbers start from the clock and step until a name is free, as the system's own temporary names do. A number
    // whose placeholder exists costs a glance; one whose derived name is taken costs a placeholder made and
    // removed, and only so many of those are tried, so a folder full of taken names ends the search in moments.
    const unsigned start = tempNumberSource();
    unsigned taken = 0;
    for (unsigned step = 0; step <= 0xFFFF && taken < TempNameAttempts; ++step) {
        TTempName result;
        result.Placeholder = folder + PlaceholderName(start + step);
        TKernelHandle file(CreateFileW(result.Placeholder.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            throw std::runtime_error("Cannot create a temporary file in \"" + WideToUtf8(folder) +
                                     "\": " + SystemErrorMessage(error));
        }
        file.Reset();
        result.Name = ReplaceExtension(result.Placeholder, extension);
        if (GetFileAttributesW(result.Name.c_str()) == INVALID_FILE_ATTRIBUTES)
            return result;
        DeleteFileW(result.Placeholder.c_str());
        ++taken;
    }
    throw std::runtime_error("No temporary font could be made: every temporary name in \"" + WideToUtf8(folder) +
                             "\" is taken");
}
