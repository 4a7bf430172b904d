// The page heap's fault report: a vectored handler that sees access violations before any window procedure or
// frame handler can swallow them, and the log line. Nothing here allocates: it runs inside faults.

#include "PageHeap.h"

#include <windows.h>

#include <cwchar>

namespace {

// A line built in a fixed buffer.
class Line {
public:
    void Text(const char* text)
    {
        while (*text && length < sizeof buffer)
            buffer[length++] = *text++;
    }
    void Hex(uintptr_t value)
    {
        char digits[2 + 2 * sizeof value + 1] = "0x";
        for (size_t i = 0; i < 2 * sizeof value; ++i)
            digits[2 + i] = "0123456789ABCDEF"[(value >> (4 * (2 * sizeof value - 1 - i))) & 0xF];
        digits[sizeof digits - 1] = '\0';
        Text(digits);
    }
    void WriteTo(HANDLE file) const
    {
        DWORD written;
        WriteFile(file, buffer, static_cast<DWORD>(length), &written, nullptr);
    }

private:
    char buffer[1024];
    size_t length = 0;
};

const char* FaultName(PageHeapFault fault)
{
    switch (fault) {
    case PageHeapFault::UseAfterFree: return "use after free";
    case PageHeapFault::GuardPage: return "overrun into the guard page";
    case PageHeapFault::Slack: return "overrun into the slack";
    case PageHeapFault::DamagedBlock: return "damaged block";
    }
    return "fault";
}

const char* AccessName(PageHeapAccess access)
{
    switch (access) {
    case PageHeapAccess::Read: return "read";
    case PageHeapAccess::Write: return "write";
    case PageHeapAccess::Execute: return "execute";
    case PageHeapAccess::Delete: return "delete";
    }
    return "access";
}

// "<module>+0x<offset>" of a code address, or the bare address outside every module.
void AppendCodeAddress(Line& line, const void* instruction)
{
    HMODULE module = nullptr;
    char path[MAX_PATH];
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(instruction), &module) &&
        GetModuleFileNameA(module, path, sizeof path)) {
        const char* name = path;
        for (const char* c = path; *c; ++c)
            if (*c == '\\' || *c == '/')
                name = c + 1;
        line.Text(name);
        line.Text("+");
        line.Hex(reinterpret_cast<uintptr_t>(instruction) - reinterpret_cast<uintptr_t>(module));
    } else {
        line.Hex(reinterpret_cast<uintptr_t>(instruction));
    }
}

HANDLE CreateLog()
{
    wchar_t path[MAX_PATH + 32];
    DWORD length = GetEnvironmentVariableW(PageHeapLogVariable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        wcscpy(path + (length < MAX_PATH ? length : 0), L".pageheap.log");
    }
    return CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsCommitted(const void* address)
{
    MEMORY_BASIC_INFORMATION info;
    return VirtualQuery(address, &info, sizeof info) && info.State == MEM_COMMIT;
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const auto* address = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    // Wine probes memory of its own under exception handlers: only faults in our pages are ours.
    if (!PageHeapOwns(address))
        return EXCEPTION_CONTINUE_SEARCH;
    const auto* page = address - reinterpret_cast<uintptr_t>(address) % PageHeapPageSize;
    // Every block is followed by one reserved page, and freed blocks are decommitted: a fault on a page that
    // follows a committed one is past the end of a live block.
    const PageHeapFault fault = IsCommitted(page - 1) ? PageHeapFault::GuardPage : PageHeapFault::UseAfterFree;
    const ULONG_PTR kind = record.ExceptionInformation[0];
    const PageHeapAccess access = kind == 1 ? PageHeapAccess::Write
                                  : kind == 8 ? PageHeapAccess::Execute
                                              : PageHeapAccess::Read;
    ReportPageHeapFault(fault, access, address, record.ExceptionAddress);
}

} // namespace

void ReportPageHeapFault(PageHeapFault fault, PageHeapAccess access, const void* address, const void* instruction)
{
    Line line;
    line.Text("page heap: ");
    line.Text(FaultName(fault));
    line.Text(" (");
    line.Text(AccessName(access));
    line.Text(") at ");
    line.Hex(reinterpret_cast<uintptr_t>(address));
    line.Text(" by ");
    AppendCodeAddress(line, instruction);
    line.Text("\r\n");
    line.WriteTo(GetStdHandle(STD_ERROR_HANDLE));
    const HANDLE log = CreateLog();
    if (log != INVALID_HANDLE_VALUE) {
        line.WriteTo(log);
        CloseHandle(log);
    }
    TerminateProcess(GetCurrentProcess(), PageHeapFaultExitCode);  // at once: nothing more runs on a broken heap
    ExitProcess(PageHeapFaultExitCode);                             // not reached
}

void InstallPageHeapFaultHandler()
{
    AddVectoredExceptionHandler(1, OnException);
}
