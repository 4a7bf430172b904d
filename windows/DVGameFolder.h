#pragma once
// The launcher's folder and the game's path in it, as plain text (no system call).

#include <string>
#include <string_view>

// The folder of a full program path: the text before its last backslash, or up to and including that backslash
// when what remains is a drive ("Q:\"), since "Q:" alone means the drive's current folder.
std::wstring FolderOf(std::wstring_view path);

// `name` inside `folder`, with exactly one backslash between them.
std::wstring PathInFolder(std::wstring_view folder, std::wstring_view name);
