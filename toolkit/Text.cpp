/*
 * Converts ANSI or UTF-8 text to wide text and back, using the Windows pair of calls: one to size
 * the result, one to fill it. Also gives system error messages as UTF-8, trimmed and with their
 * subject filled in.
 */
#include "Text.h"

#include <windows.h>

namespace {

std::wstring ToWide(UINT codePage, std::string_view text)
{
    // Empty input returns early, because the sizing call fails on a zero length.
    if (text.empty())
        return {};
    // A failing sizing call gives 0, so the result is then empty.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(length, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

} // namespace

std::wstring AnsiToWide(std::string_view text)
{
    return ToWide(CP_ACP, text);
}

std::wstring Utf8ToWide(std::string_view text)
{
    return ToWide(CP_UTF8, text);
}

// This mirrors ToWide in the other direction, with the same early return for empty text.
std::string WideToUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

std::string SystemErrorMessage(unsigned long code, std::wstring_view subject)
{
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer;
    // LocalFree releases it below.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A null buffer gives an empty text, which the fallback below replaces.
    std::wstring message(buffer ? buffer : L"", length);
    LocalFree(buffer);
    // Strips the trailing line break and the spaces that system messages end with.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    // An unknown code still gives a message that names the number.
    if (message.empty())
        message = L"the system gives no description of its error code " + std::to_wstring(code);
    // Inserts are filled here, never by the system: a message whose inserts want numbers cannot misread a text.
    if (!subject.empty())
        for (std::size_t at = message.find(L"%1"); at != message.npos; at = message.find(L"%1", at + subject.size()))
            message.replace(at, 2, subject);
    return WideToUtf8(message);
}
