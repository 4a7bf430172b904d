#include "OleAccess.h"

#include <optional>

namespace {

HMODULE SystemLibrary(const wchar_t* name)
{
    // Never a same-named file from the game folder.
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

template <typename Function>
Function Procedure(HMODULE module, const char* name)
{
    // GetProcAddress returns every function as one type; through a plain function pointer it becomes its own.
    return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

std::optional<TOleAccess> Load()
{
    HMODULE oleacc = SystemLibrary(L"oleacc.dll"), ole32 = SystemLibrary(L"ole32.dll"),
            oleaut32 = SystemLibrary(L"oleaut32.dll");
    const TOleAccess access{
        Procedure<decltype(&::LresultFromObject)>(oleacc, "LresultFromObject"),
        Procedure<decltype(&::CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
        Procedure<decltype(&::SysAllocString)>(oleaut32, "SysAllocString"),
    };
    const auto coInitializeEx = Procedure<decltype(&::CoInitializeEx)>(ole32, "CoInitializeEx");
    if (!access.LresultFromObject || !access.CreateStdAccessibleObject || !access.SysAllocString || !coInitializeEx)
        return std::nullopt;
    // Marshalling needs an apartment; a thread that is in one already keeps it.
    coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return access;
}

} // namespace

const TOleAccess* OleAccess()
{
    static const std::optional<TOleAccess> access = Load();
    return access ? &*access : nullptr;
}
