// The page heap catches what it is there for: each deliberate fault runs in a child process of this program, which
// must end with the page heap's exit code after logging the fault's kind and address.

#include "PageHeap.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* AddressFile;  // in the child: where it notes the address its fault will have

// Notes the address of the coming fault for the parent, as the log writes it.
char* Note(char* address)
{
    FILE* file = std::fopen(AddressFile, "w");
    std::fprintf(file, "0x%016" PRIXPTR, reinterpret_cast<uintptr_t>(address));
    std::fclose(file);
    return address;
}

// The same pointer, which the compiler cannot see through, so that it neither warns about nor drops the faults.
template <class T>
T* Opaque(T* pointer)
{
    T* volatile kept = pointer;
    return kept;
}

// A use after free inside a window procedure, which reaches the page heap before any handler around the procedure.
volatile char* FreedForWindow;

LRESULT CALLBACK ReadFreedBlock(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return *FreedForWindow;
    return DefWindowProcW(window, message, wParam, lParam);
}

void DispatchToWindowProcedure()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ReadFreedBlock;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PageHeapCheck";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    PostMessageW(window, WM_USER, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
}

struct FaultCase {
    const char* name;
    const char* logged;  // the log line up to the address
    void (*provoke)();
};

const FaultCase FaultCases[] = {
    {"UseAfterFree", "use after free (read) at ",
     [] {
         char* block = new char[24];
         char* const freed = Opaque(block);
         delete[] block;
         static_cast<void>(*static_cast<volatile char*>(Note(freed + 3)));
     }},
    {"UseAfterFreeInWindowProcedure", "use after free (read) at ",
     [] {
         char* block = new char[24];
         char* const freed = Opaque(block);
         delete[] block;
         FreedForWindow = Note(freed + 5);
         DispatchToWindowProcedure();
     }},
    {"DoubleDelete", "use after free (read) at ",
     [] {
         auto* block = new int(7);
         int* const freed = Opaque(block);
         delete block;
         Note(reinterpret_cast<char*>(freed) - 16);  // the block's header, read by delete
         delete freed;
     }},
    {"OverrunIntoGuardPage", "overrun into the guard page (write) at ",
     [] {
         char* block = new char[32];  // a multiple of the alignment: the guard page follows at once
         *static_cast<volatile char*>(Note(block + 32)) = 1;
     }},
    {"AlignedOverrunIntoGuardPage", "overrun into the guard page (write) at ",
     [] {
         auto* block = static_cast<char*>(::operator new(128, std::align_val_t{64}));
         *static_cast<volatile char*>(Note(block + 128)) = 1;
     }},
    {"OverrunIntoSlack", "overrun into the slack (delete) at ",
     [] {
         char* block = new char[13];  // three bytes of slack before the guard page, checked at delete
         *static_cast<volatile char*>(Note(block + 13)) = 1;
         delete[] block;
     }},
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

fs::path ProgramPath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Runs this program as a child that makes the fault `name`; returns its exit code.
DWORD RunChild(const std::string& name, const fs::path& log, const fs::path& addressFile)
{
    SetEnvironmentVariableW(PageHeapLogVariable, log.c_str());
    std::wstring commandLine = L"\"" + ProgramPath().wstring() + L"\" --fault=" + fs::path(name).wstring() + L" \"" +
                               addressFile.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Wine fails the creation with ERROR_INTERNAL_ERROR when the new process ends while Wine is still setting it up,
    // before any code of this program runs in it (seen once under load): such a start is made again.
    BOOL created = FALSE;
    for (int attempt = 0; attempt < 3; ++attempt) {
        created = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process);
        if (created || GetLastError() != ERROR_INTERNAL_ERROR)
            break;
    }
    if (!created)
        return GetLastError();
    SetEnvironmentVariableW(PageHeapLogVariable, nullptr);
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

class PageHeapCheck : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PageHeapCheck, FaultEndsTheProgramAndIsLogged)
{
    const FaultCase& fault = GetParam();
    const fs::path folder = ProgramPath().parent_path();
    const fs::path log = folder / (std::string("pageheap-check-") + fault.name + ".log");
    const fs::path addressFile = folder / (std::string("pageheap-check-") + fault.name + ".address");
    fs::remove(log);
    fs::remove(addressFile);

    EXPECT_EQ(RunChild(fault.name, log, addressFile), PageHeapFaultExitCode);
    const std::string address = ReadFile(addressFile);
    ASSERT_EQ(address.size(), 18u) << "the child noted no address";
    const std::string expected =
        std::string("page heap: ") + fault.logged + address + " by " + ProgramPath().filename().string() + "+0x";
    EXPECT_EQ(ReadFile(log).substr(0, expected.size()), expected);  // the code offset after it varies by build
}

INSTANTIATE_TEST_SUITE_P(Faults, PageHeapCheck, ::testing::ValuesIn(FaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool Committed(const void* address)
{
    MEMORY_BASIC_INFORMATION info;
    return VirtualQuery(address, &info, sizeof info) && info.State == MEM_COMMIT;
}

struct BlockCase {
    size_t size, alignment;
    char* (*allocate)(size_t size);
    void (*release)(char* block);
};

const BlockCase BlockCases[] = {
    {1, 16, [](size_t n) { return new char[n]; }, [](char* p) { delete[] p; }},
    {13, 16, [](size_t n) { return static_cast<char*>(::operator new(n)); }, [](char* p) { ::operator delete(p); }},
    {4096, 16, [](size_t n) { return new (std::nothrow) char[n]; }, [](char* p) { delete[] p; }},
    {5000, 16, [](size_t n) { return static_cast<char*>(::operator new(n, std::nothrow)); },
     [](char* p) { ::operator delete(p, std::nothrow); }},
    {100, 64, [](size_t n) { return static_cast<char*>(::operator new[](n, std::align_val_t{64})); },
     [](char* p) { ::operator delete[](p, std::align_val_t{64}); }},
    {8192, 8192, [](size_t n) { return static_cast<char*>(::operator new(n, std::align_val_t{8192}, std::nothrow)); },
     [](char* p) { ::operator delete(p, 8192, std::align_val_t{8192}); }},
};

class PageHeapBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PageHeapBlock, IsAlignedEndsBeforeAnInaccessiblePageAndIsInaccessibleOnceDeleted)
{
    const BlockCase& block = GetParam();
    char* data = block.allocate(block.size);
    const size_t span = (block.size + block.alignment - 1) / block.alignment * block.alignment;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % block.alignment, 0u);
    EXPECT_TRUE(Committed(data) && Committed(data + span - 1));
    EXPECT_FALSE(Committed(data + span));
    block.release(data);
    EXPECT_FALSE(Committed(data));
    EXPECT_FALSE(Committed(data + span - 1));
    char* next = block.allocate(block.size);
    EXPECT_NE(next, data) << "address space was used again";
    block.release(next);
}

INSTANTIATE_TEST_SUITE_P(Forms, PageHeapBlock, ::testing::ValuesIn(BlockCases));

} // namespace

int main(int argc, char** argv)
{
    const std::string faultFlag = "--fault=";
    if (argc == 3 && std::string(argv[1]).starts_with(faultFlag)) {
        AddressFile = argv[2];
        for (const FaultCase& fault : FaultCases)
            if (faultFlag + fault.name == argv[1])
                fault.provoke();
        return 1;  // the fault went unnoticed
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
