// The allocator behind every form of operator new and delete. Address space is reserved in large arenas and handed
// out front to back, never twice: a block's header and data are committed, the page after them stays reserved (the
// guard page), and delete decommits them.

#include "PageHeap.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#ifdef _MSC_VER
#include <intrin.h>
#endif

namespace {

constexpr size_t ArenaSize = size_t{1} << 30;
constexpr size_t MaxArenas = 8192;
constexpr size_t MaxBlockSize = size_t{1} << 31;
constexpr uint32_t HeaderMagic = 0x50484450;
constexpr unsigned char SlackFill = 0xA5;

struct Arena {
    char* base;
    size_t size;
    size_t used;
};

// Directly before each block's data.
struct alignas(16) BlockHeader {
    uint32_t magic;
    uint32_t alignment;
    size_t size;  // as asked for
};
static_assert(sizeof(BlockHeader) == 16);

SRWLOCK Lock = SRWLOCK_INIT;
Arena Arenas[MaxArenas];
std::atomic<size_t> ArenaCount{0};  // grows under Lock; a counted arena never changes base or size

size_t RoundUp(size_t value, size_t step)
{
    return (value + step - 1) / step * step;
}

// Data plus slack: the size rounded up to the alignment, ending where the guard page begins.
size_t Span(size_t size, size_t alignment)
{
    return RoundUp(size ? size : 1, alignment);
}

// The block's first committed page: the one that holds its header.
char* CommitStart(char* data)
{
    return data - sizeof(BlockHeader) - reinterpret_cast<uintptr_t>(data - sizeof(BlockHeader)) % PageHeapPageSize;
}

// Takes `bytes` (a multiple of `alignment`, itself a multiple of the page size) of fresh address space.
char* TakeAddressSpace(size_t bytes, size_t alignment)
{
    AcquireSRWLockExclusive(&Lock);
    char* taken = nullptr;
    size_t count = ArenaCount.load(std::memory_order_relaxed);
    Arena* arena = count ? &Arenas[count - 1] : nullptr;
    size_t start = arena ? RoundUp(arena->used, alignment) : 0;
    if (!arena || start + bytes > arena->size) {
        const size_t size = RoundUp(bytes + alignment, ArenaSize);
        void* base = count < MaxArenas ? VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS) : nullptr;
        if (base) {
            if (count == 0)
                InstallPageHeapFaultHandler();
            Arenas[count] = {static_cast<char*>(base), size, 0};
            arena = &Arenas[count];
            ArenaCount.store(count + 1, std::memory_order_release);
            start = RoundUp(reinterpret_cast<uintptr_t>(base), alignment) - reinterpret_cast<uintptr_t>(base);
        } else {
            arena = nullptr;
        }
    }
    if (arena) {
        taken = arena->base + start;
        arena->used = start + bytes;
    }
    ReleaseSRWLockExclusive(&Lock);
    return taken;
}

void* Allocate(size_t size, size_t alignment)
{
    if (size > MaxBlockSize || alignment > MaxBlockSize)
        return nullptr;  // also keeps the rounding below from wrapping around
    alignment = alignment < alignof(BlockHeader) ? alignof(BlockHeader) : alignment;
    const size_t span = Span(size, alignment);
    const size_t guardAlignment = RoundUp(alignment, PageHeapPageSize);
    // The data ends where the guard page begins, which is aligned for the data and follows the header's page.
    const size_t committed = RoundUp(sizeof(BlockHeader) + span, guardAlignment);
    char* start = TakeAddressSpace(committed + PageHeapPageSize, guardAlignment);
    if (!start)
        return nullptr;
    char* data = start + committed - span;
    char* commitStart = CommitStart(data);
    if (!VirtualAlloc(commitStart, data + span - commitStart, MEM_COMMIT, PAGE_READWRITE))
        return nullptr;
    reinterpret_cast<BlockHeader*>(data)[-1] = {HeaderMagic, static_cast<uint32_t>(alignment), size};
    std::memset(data + size, SlackFill, span - size);
    return data;
}

void Release(void* pointer, const void* caller)
{
    if (!pointer)
        return;
    char* data = static_cast<char*>(pointer);
    if (!PageHeapOwns(data - sizeof(BlockHeader)) || reinterpret_cast<uintptr_t>(data) % alignof(BlockHeader) != 0)
        ReportPageHeapFault(PageHeapFault::DamagedBlock, PageHeapAccess::Delete, data, caller);
    // The magic is read first, so a block already deleted faults at its header's start.
    const auto* header = reinterpret_cast<const volatile BlockHeader*>(data) - 1;
    if (header->magic != HeaderMagic)
        ReportPageHeapFault(PageHeapFault::DamagedBlock, PageHeapAccess::Delete, data, caller);
    const size_t size = header->size, alignment = header->alignment;
    const size_t span = alignment ? Span(size, alignment) : 0;
    if (!span || !PageHeapOwns(data + span - 1))
        ReportPageHeapFault(PageHeapFault::DamagedBlock, PageHeapAccess::Delete, data, caller);
    for (size_t i = size; i < span; ++i)
        if (static_cast<unsigned char>(data[i]) != SlackFill)
            ReportPageHeapFault(PageHeapFault::Slack, PageHeapAccess::Delete, data + i, caller);
    char* commitStart = CommitStart(data);
    VirtualFree(commitStart, data + span - commitStart, MEM_DECOMMIT);
}

void* AllocateOrThrow(size_t size, size_t alignment)
{
    void* block = Allocate(size, alignment);
    if (!block)
        throw std::bad_alloc();
    return block;
}

size_t Alignment(std::align_val_t alignment)
{
    return static_cast<size_t>(alignment);
}

} // namespace

bool PageHeapOwns(const void* address)
{
    const auto* byte = static_cast<const char*>(address);
    const size_t count = ArenaCount.load(std::memory_order_acquire);
    for (size_t i = 0; i < count; ++i)
        if (byte >= Arenas[i].base && byte < Arenas[i].base + Arenas[i].size)
            return true;
    return false;
}

// The code that called delete, which the checks made at delete name.
#ifdef _MSC_VER
#define DV_CALLER _ReturnAddress()
#else
#define DV_CALLER __builtin_return_address(0)
#endif

void* operator new(size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return AllocateOrThrow(size, Alignment(a)); }
void* operator new[](size_t size, std::align_val_t a) { return AllocateOrThrow(size, Alignment(a)); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(size, Alignment(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(size, Alignment(a));
}

void operator delete(void* p) noexcept { Release(p, DV_CALLER); }
void operator delete[](void* p) noexcept { Release(p, DV_CALLER); }
void operator delete(void* p, size_t) noexcept { Release(p, DV_CALLER); }
void operator delete[](void* p, size_t) noexcept { Release(p, DV_CALLER); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p, DV_CALLER); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p, DV_CALLER); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p, DV_CALLER); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p, DV_CALLER); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Release(p, DV_CALLER); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Release(p, DV_CALLER); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p, DV_CALLER); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p, DV_CALLER); }
