#include "Resources.h"

#include "Handles.h"
#include "Text.h"

namespace {

// A name or type as a reader of the error understands it: a number is said to be one, RCDATA by its name.
std::string ResourceName(const wchar_t* name)
{
    if (name == RT_RCDATA)
        return "RCDATA";
    if (IS_INTRESOURCE(name))
        return "number " + std::to_string(reinterpret_cast<uintptr_t>(name));
    return WideToUtf8(name);
}

std::string ModuleFileName(HINSTANCE instance)
{
    return WideToUtf8(
        SizedText([instance](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(instance, buffer, size); }));
}

} // namespace

TResourceStream::TResourceStream(HINSTANCE instance, const wchar_t* name, const wchar_t* type)
{
    HRSRC resource = FindResourceW(instance, name, type);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    if (!loaded)
        throw EResNotFound("Resource " + ResourceName(name) + " (" + ResourceName(type) + ") not found in \"" +
                           ModuleFileName(instance) + "\"");
    FBytes = {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(instance, resource)};
}

bool TResourceStream::SaveToFile(const std::wstring& path, bool failIfExists) const
{
    TKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                   failIfExists ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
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
        if (!WriteFile(file.Get(), rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) || written == 0) {
            error = GetLastError();
            break;
        }
        rest = rest.subspan(written);
    }
    file.Reset();
    if (!rest.empty()) {
        // What was written is of no use to anyone.
        DeleteFileW(path.c_str());
        throw EFCreateError("Cannot write file \"" + WideToUtf8(path) + "\". " + SystemErrorMessage(error));
    }
    return true;
}
