#pragma once
// Conversions between the program's 8-bit texts (ANSI code page), UTF-8 and the wide-character API.

#include <string>
#include <string_view>

std::wstring AnsiToWide(std::string_view text);
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// The system's message for an error code, without the line break it ends with; given a subject, a "%1" in it (the
// file the message is about) becomes `subject`.
std::string SystemErrorMessage(unsigned long code, std::wstring_view subject = {});
