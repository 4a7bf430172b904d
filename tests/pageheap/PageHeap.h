#pragma once
// A page heap for test builds: every operator new block ends directly before an inaccessible page, and a deleted
// block's pages become inaccessible for good, so a use after free or an overrun faults at once.
//
// A fault in the heap's pages (or a damaged block found at delete) is written as one line to the file named by the
// environment variable DV_PAGE_HEAP_LOG, else to "<program>.exe.pageheap.log" beside the program, and to stderr:
//   page heap: <kind> (<access>) at 0x<address> by <module>+0x<offset>
// <kind> is "use after free", "overrun into the guard page", "overrun into the slack" (the bytes between an unaligned
// size and the guard page, checked at delete) or "damaged block" (delete of a pointer not from new, or a header
// written over); <access> is read, write or execute, or delete for the checks made at delete. <module>+<offset> is the
// faulting instruction (for the checks at delete: the caller of delete), as an offset from the module's image base.
// The process then ends at once with PageHeapFaultExitCode (under Wine a Unix parent sees its low byte, 0x50).

#include <cstdint>
#include <cstddef>

inline constexpr uint32_t PageHeapFaultExitCode = 0x50480050;
inline constexpr const wchar_t* PageHeapLogVariable = L"DV_PAGE_HEAP_LOG";

inline constexpr size_t PageHeapPageSize = 4096;

enum class PageHeapFault { UseAfterFree, GuardPage, Slack, DamagedBlock };
enum class PageHeapAccess { Read, Write, Execute, Delete };

// True when `address` lies in address space that the page heap reserved.
bool PageHeapOwns(const void* address);
// Writes the log line and ends the process. Allocates nothing, so it may run inside a fault.
[[noreturn]] void ReportPageHeapFault(PageHeapFault fault, PageHeapAccess access, const void* address,
                                      const void* instruction);
// Makes faults in the heap's pages reach ReportPageHeapFault before any other handler.
void InstallPageHeapFaultHandler();
