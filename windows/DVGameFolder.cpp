/*
 * Takes a program path's folder and joins a folder with a file name, working on the text alone.
 */
#include "DVGameFolder.h"

std::wstring FolderOf(std::wstring_view path)
{
    const std::size_t last = path.find_last_of(L'\\');
    if (last == path.npos)
        return {};
    const bool drive = last > 0 && path[last - 1] == L':';
    return std::wstring(path.substr(0, drive ? last + 1 : last));
}

std::wstring PathInFolder(std::wstring_view folder, std::wstring_view name)
{
    std::wstring path(folder);
    // An empty folder gets no backslash, so the result is the bare name.
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path + std::wstring(name);
}
