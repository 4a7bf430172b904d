#pragma once
// Fresh names in the user's temporary folder.

#include <string>
#include <string_view>

// `path` with its extension, dot included, replaced by `extension`: when the last of '.', '\' and ':' is a dot, the
// text before that dot followed by `extension`; otherwise the whole text followed by `extension`.
std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension);

// Reserves an empty placeholder "~hhhh.tmp" (four upper-case hex digits) in the temporary folder, created only if
// it did not exist, and returns its full path.
std::wstring ReserveTempPlaceholder();

// A placeholder's path with its extension replaced by `extension`, repeated with a new placeholder while a file of
// that name exists. The placeholders stay behind.
std::wstring GetUniqueTempFileName(std::wstring_view extension);

// Where placeholder numbers start (the clock by default); tests put a fixed one in place. nullptr restores it.
using TTempNumberSource = unsigned (*)();
void SetTempNumberSource(TTempNumberSource source);
