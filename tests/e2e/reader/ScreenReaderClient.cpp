// Reads a launcher window as a screen reader does, from a process of its own: the window's object and its
// children, one line each, "<child>|<name>|<role>|<description>|<left>,<top>,<width>,<height>" in UTF-8, then
// presses the child given, then writes "end".
// Usage: ScreenReaderClient <window class> <output file> [<child to press>]
// Exits 0 when every question was answered, 1 with the failing call on stderr otherwise. Under Wine the process
// sometimes takes long to end after its last call, so the last line, not the exit, tells that it is done.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

void Check(HRESULT result, const char* call)
{
    if (FAILED(result))
        throw std::runtime_error(std::string(call) + " failed with " + std::to_string(static_cast<long>(result)));
}

VARIANT ChildId(LONG id)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

std::string Utf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

using TextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

std::string Text(IAccessible& object, TextGetter getter, LONG id, const char* call)
{
    BSTR text = nullptr;
    Check((object.*getter)(ChildId(id), &text), call);
    std::string value = text ? Utf8(text, static_cast<int>(SysStringLen(text))) : "";
    SysFreeString(text);
    return value;
}

std::string Line(IAccessible& object, LONG id)
{
    VARIANT role;
    VariantInit(&role);
    Check(object.get_accRole(ChildId(id), &role), "get_accRole");
    LONG left = 0, top = 0, width = 0, height = 0;
    Check(object.accLocation(&left, &top, &width, &height, ChildId(id)), "accLocation");
    return std::to_string(id) + "|" + Text(object, &IAccessible::get_accName, id, "get_accName") + "|" +
           std::to_string(role.vt == VT_I4 ? role.lVal : -1) + "|" +
           Text(object, &IAccessible::get_accDescription, id, "get_accDescription") + "|" + std::to_string(left) +
           "," + std::to_string(top) + "," + std::to_string(width) + "," + std::to_string(height);
}

void Read(const wchar_t* windowClass, const wchar_t* output, const wchar_t* press)
{
    const HWND window = FindWindowW(windowClass, nullptr);
    if (!window)
        throw std::runtime_error("no window of that class");
    IAccessible* object = nullptr;
    Check(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
          "AccessibleObjectFromWindow");
    try {
        std::ofstream lines(output, std::ios::binary);
        lines << Line(*object, CHILDID_SELF) << "\n";
        LONG count = 0;
        Check(object->get_accChildCount(&count), "get_accChildCount");
        for (LONG id = 1; id <= count; ++id)
            lines << Line(*object, id) << "\n";
        if (press)
            Check(object->accDoDefaultAction(ChildId(_wtoi(press))), "accDoDefaultAction");
        lines << "end\n";
    } catch (...) {
        object->Release();
        throw;
    }
    object->Release();
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        Read(argv[1], argv[2], argc > 3 ? argv[3] : nullptr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    CoUninitialize();
    return 0;
}
