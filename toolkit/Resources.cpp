#include "Resources.h"

#include "Handles.h"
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
    const TKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                         failIfExists ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (failIfExists && error == ERROR_FILE_EXISTS)
            return false;
        throw EFCreateError("Cannot create file \"" + WideToUtf8(path) + "\". " + SystemErrorMessage(error));
    }
    DWORD written = 0;
    const BOOL complete = WriteFile(file.Get(), FBytes.data(), static_cast<DWORD>(FBytes.size()), &written,
                                    nullptr) && written == FBytes.size();
    if (!complete)
        throw EFCreateError("Cannot write file \"" + WideToUtf8(path) + "\". " + SystemErrorMessage(GetLastError()));
    return true;
}
