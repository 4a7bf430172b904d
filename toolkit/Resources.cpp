#include "Resources.h"

#include "Text.h"

namespace {

std::string ResourceName(const wchar_t* name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return WideToUtf8(name);
}

} // namespace

TResourceStream::TResourceStream(HINSTANCE instance, const wchar_t* name, const wchar_t* type)
{
    HRSRC resource = FindResourceW(instance, name, type);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    if (!loaded)
        throw EResNotFound("Resource " + ResourceName(name) + " not found");
    FBytes = {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(instance, resource)};
}

bool TResourceStream::SaveToFile(const std::wstring& path, bool failIfExists) const
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (failIfExists && error == ERROR_FILE_EXISTS)
            return false;
        throw EFCreateError("Cannot create file \"" + WideToUtf8(path) + "\". " + SystemErrorMessage(error));
    }
    // A short write is followed by another, so the system names the real reason (a full disk, say).
    std::span<const uint8_t> rest = FBytes;
    DWORD error = ERROR_SUCCESS;
    while (!rest.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) || written == 0) {
            error = GetLastError();
            break;
        }
        rest = rest.subspan(written);
    }
    CloseHandle(file);
    if (!rest.empty()) {
        // What was written is of no use to anyone.
        DeleteFileW(path.c_str());
        throw EFCreateError("Cannot write file \"" + WideToUtf8(path) + "\". " + SystemErrorMessage(error));
    }
    return true;
}
