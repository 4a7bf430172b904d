#include "DVTempFont.h"

#include "DVTempFileName.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

constexpr std::wstring_view FontExtension = L"ttf";

// "~", four upper-case hex digits and "ttf": the only names the launcher gives its font.
bool IsFontFileName(std::wstring_view name)
{
    return name.size() == 8 && name.front() == L'~' && name.ends_with(FontExtension) &&
           std::all_of(name.begin() + 1, name.begin() + 5,
                       [](wchar_t c) { return std::iswdigit(c) || (c >= L'A' && c <= L'F'); });
}

// Opens a file for deletion only if no one else has it open, and deletes it (when the handle closes) if `ours`
// says the content is ours. Whether it goes.
template <typename Check>
bool DeleteIfUnheldAndOurs(const std::wstring& path, Check ours)
{
    const TKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !ours(file.Get()))
        return false;
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

bool HoldsExactly(HANDLE file, std::span<const uint8_t> font)
{
    // One byte more than the font is asked for, so a longer file shows.
    std::vector<uint8_t> content(font.size() + 1);
    DWORD read = 0;
    return ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr) &&
           read == font.size() && std::equal(font.begin(), font.end(), content.begin());
}

bool IsEmpty(HANDLE file)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(file, &size) && size.QuadPart == 0;
}

} // namespace

TTempFont WriteTempFont(const TResourceStream& font)
{
    TTempFont result;
    for (;;) {
        // Bounded: each pass takes a name no earlier pass had, and the names run out with an error.
        TTempName name = GetUniqueTempFileName(FontExtension);
        try {
            // Never overwrite: a file that appeared under the name meanwhile makes us take the next name.
            if (font.SaveToFile(name.Name, true)) {
                result.FileName = std::move(name.Name);
                result.Placeholder = std::move(name.Placeholder);
                break;
            }
        } catch (...) {
            DeleteFileW(name.Placeholder.c_str());
            throw;
        }
        DeleteFileW(name.Placeholder.c_str());
    }
    result.Hold = TKernelHandle(CreateFileW(result.FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return result;
}

void DeleteTempFont(TTempFont& font)
{
    font.Hold.Reset();
    if (font.FileName.empty())
        return;
    DeleteFileW(font.FileName.c_str());
    DeleteFileW(font.Placeholder.c_str());
    // Once only: the names may be another's afterwards.
    font = TTempFont{};
}

void RemoveLeftoverFonts(std::span<const uint8_t> font)
{
    const std::wstring folder = TempFolder();
    WIN32_FIND_DATAW found;
    const TFindHandle search(FindFirstFileW((folder + L"~*" + std::wstring(FontExtension)).c_str(), &found));
    if (!search)
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsFontFileName(found.cFileName) ||
            found.nFileSizeHigh != 0 || found.nFileSizeLow != font.size())
            continue;
        const std::wstring path = folder + found.cFileName;
        if (DeleteIfUnheldAndOurs(path, [&](HANDLE file) { return HoldsExactly(file, font); }))
            DeleteIfUnheldAndOurs(path.substr(0, path.size() - FontExtension.size()) + L".tmp", IsEmpty);
    } while (FindNextFileW(search.Get(), &found));
}
