#pragma once
// Fresh names in the user's temporary folder.

#include <string>
#include <string_view>

// `path` with its extension, dot included, replaced by `extension`: when the last of '.', '\' and ':' is a dot, the
// text before that dot followed by `extension`; otherwise the whole text followed by `extension`.
std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension);

// The user's temporary folder as the system finds it (TMP, TEMP, USERPROFILE, then the system's answer), as a full
// path ending with a backslash, however long it is.
std::wstring TempFolder();

// A fresh name and the empty placeholder "~hhhh.tmp" (four upper-case hex digits) that reserves it; the name is the
// placeholder's with its extension replaced. Both belong to the caller, who removes the placeholder with the file.
struct TTempName {
    std::wstring Placeholder;
    std::wstring Name;
};

// Reserves placeholders (created only if they did not exist), numbers counting up from the clock, until one's
// derived name is free of any file or folder. A placeholder whose name is taken is removed at once. After
// TempNameAttempts such placeholders, or when every number has been tried, an error says that no temporary font
// could be made.
inline constexpr unsigned TempNameAttempts = 1024;
TTempName GetUniqueTempFileName(std::wstring_view extension);

// Where placeholder numbers start (the clock by default); tests put a fixed one in place. nullptr restores it.
using TTempNumberSource = unsigned (*)();
void SetTempNumberSource(TTempNumberSource source);
