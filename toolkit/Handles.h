#pragma once
// Owners of Windows handles: each gives its handle back exactly once, on every way out of its scope.

#include <windows.h>

#include <utility>

// One handle and the call that releases it (Traits::Release). Moves, never copies; empty when null.
template <typename Traits>
class TOwnedHandle {
public:
    using Type = typename Traits::Type;

    TOwnedHandle() = default;
    explicit TOwnedHandle(Type handle) : FHandle(Traits::Valid(handle) ? handle : Type{}) {}
    ~TOwnedHandle() { Reset(); }
    TOwnedHandle(TOwnedHandle&& other) noexcept : FHandle(other.Detach()) {}
    TOwnedHandle& operator=(TOwnedHandle&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }

    Type Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != Type{}; }
    Type Detach() { return std::exchange(FHandle, Type{}); }
    void Reset(Type handle = Type{})
    {
        if (Type old = std::exchange(FHandle, Traits::Valid(handle) ? handle : Type{}))
            Traits::Release(old);
    }

private:
    Type FHandle{};
};

struct TKernelHandleTraits {
    using Type = HANDLE;
    // Kernel calls report failure as null or as INVALID_HANDLE_VALUE, by call; both make an empty owner.
    static bool Valid(HANDLE handle) { return handle != INVALID_HANDLE_VALUE; }
    static void Release(HANDLE handle) { CloseHandle(handle); }
};

struct TFindHandleTraits {
    using Type = HANDLE;
    static bool Valid(HANDLE handle) { return handle != INVALID_HANDLE_VALUE; }
    static void Release(HANDLE handle) { FindClose(handle); }
};

template <typename Handle>
struct TGdiObjectTraits {
    using Type = Handle;
    static bool Valid(Handle) { return true; }
    static void Release(Handle handle) { DeleteObject(handle); }
};

struct TMemoryDCTraits {
    using Type = HDC;
    static bool Valid(HDC) { return true; }
    static void Release(HDC dc) { DeleteDC(dc); }
};

struct THookTraits {
    using Type = HHOOK;
    static bool Valid(HHOOK) { return true; }
    static void Release(HHOOK hook) { UnhookWindowsHookEx(hook); }
};

using TKernelHandle = TOwnedHandle<TKernelHandleTraits>;  // threads, events, files
using TFindHandle = TOwnedHandle<TFindHandleTraits>;      // from FindFirstFile
template <typename Handle>
using TGdiObject = TOwnedHandle<TGdiObjectTraits<Handle>>;  // bitmaps, brushes, fonts, regions
using TMemoryDC = TOwnedHandle<TMemoryDCTraits>;            // from CreateCompatibleDC
using THook = TOwnedHandle<THookTraits>;                    // from SetWindowsHookEx

// A window's device context from GetDC (null window: the screen), released on leaving the scope.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : FWindow(window), FDC(GetDC(window)) {}
    ~TWindowDC()
    {
        if (FDC)
            ReleaseDC(FWindow, FDC);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

// An object selected into a context; the context's previous object is selected back on leaving the scope, so the
// object can be deleted afterwards.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : FDC(dc), FPrevious(SelectObject(dc, object)) {}
    ~TSelection()
    {
        if (FPrevious && FPrevious != HGDI_ERROR)
            SelectObject(FDC, FPrevious);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC FDC;
    HGDIOBJ FPrevious;
};
