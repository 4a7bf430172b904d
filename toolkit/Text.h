#pragma once
// The program's texts and their conversions. Each kind has one type:
// - what is shown (window captions, hints, box texts, the title) is wide, as the wide-character API takes it;
// - the 8-bit texts of the window definitions and the launcher's constants are in the ANSI code page, and are widened
//   with AnsiToWide where they are read (the game's command texts, plain ASCII, keep every byte either way);
// - error messages, what() of every exception, are UTF-8, since they may hold paths; the error box widens them.
// Also texts that system calls write into a caller's buffer.

#include <algorithm>
#include <string>
#include <string_view>

std::wstring AnsiToWide(std::string_view text);
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// The system's message for an error code, in UTF-8 for an error message, without the line break it ends with; given
// a subject, a "%1" in it (the file the message is about) becomes `subject`.
std::string SystemErrorMessage(unsigned long code, std::wstring_view subject = {});

// The text a call writes into a buffer of the given size, asked again with a larger buffer until it fits, however
// long it is. `call` returns what the system call does: the length written, or a length at least the buffer's size
// when the text did not fit (the size needed, or the buffer's size for a cut text); 0 and an empty text on failure.
template <typename Call>
std::wstring SizedText(Call call)
{
    std::wstring text(260, L'\0');
    for (;;) {
        const unsigned long length = call(text.data(), static_cast<unsigned long>(text.size()));
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(std::max<size_t>(length + 1, text.size() * 2));
    }
}
