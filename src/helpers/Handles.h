#pragma once
// One owner for every handle the program opens: released on every path, and
// released without touching the thread's last error, so that a caller can
// still read why the call before it failed.
#include <windows.h>
#include <shlobj.h>
#include <utility>

// A kind of handle is described by its traits:
//   Type                what the owner holds; value-initialised it holds nothing
//   Get(const Type&)    the handle it stands for
//   Holds(const Type&)  whether there is anything to release
//   Close(const Type&)  the release
template <class Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(const Type& held) : held_(held) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : held_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    auto get() const { return Traits::Get(held_); }
    // All that is held, for kinds that keep more than the handle.
    const Type& held() const { return held_; }
    explicit operator bool() const { return Traits::Holds(held_); }
    // For a call that hands out the handle through a pointer; what was held
    // is released first.
    Type* put() {
        reset();
        return &held_;
    }

    // Gives up ownership: the caller releases what comes back.
    Type release() { return std::exchange(held_, Type{}); }
    // Releases what is held, the last error kept, and holds `held` from now on.
    void reset(const Type& held = Type{}) {
        const Type old = std::exchange(held_, held);
        if (!Traits::Holds(old)) return;
        const DWORD error = GetLastError();
        Traits::Close(old);
        SetLastError(error);
    }
    // Releases now and gives back what the release call returned, for a
    // caller that reports it.
    auto close() { return Traits::Close(release()); }

private:
    Type held_{};
};

// ------------------------------------------------------------------ kinds held as one handle

template <class H>
struct PlainKind {
    using Type = H;
    static H Get(H h) { return h; }
    static bool Holds(H h) { return h != nullptr; }
};

struct RegistryKeyKind : PlainKind<HKEY> {
    static LONG Close(HKEY h) { return RegCloseKey(h); }
};
struct KernelHandleKind : PlainKind<HANDLE> {
    static BOOL Close(HANDLE h) { return CloseHandle(h); }
};
struct LibraryKind : PlainKind<HMODULE> {
    static BOOL Close(HMODULE h) { return FreeLibrary(h); }
};
// An item list the shell allocated.
struct ItemListKind : PlainKind<LPITEMIDLIST> {
    static int Close(LPITEMIDLIST h) {
        CoTaskMemFree(h);
        return 0;
    }
};
// A memory device context (CreateCompatibleDC).
struct MemoryDCKind : PlainKind<HDC> {
    static BOOL Close(HDC h) { return DeleteDC(h); }
};
// A bitmap, font or brush of our own.
template <class H>
struct GdiObjectKind : PlainKind<H> {
    static BOOL Close(H h) { return DeleteObject(h); }
};
// A COM interface pointer, of which we hold one reference.
template <class I>
struct ComKind : PlainKind<I*> {
    static ULONG Close(I* p) { return p->Release(); }
};

using UniqueHKey = UniqueHandle<RegistryKeyKind>;
using UniqueKernelHandle = UniqueHandle<KernelHandleKind>;
using UniqueLibrary = UniqueHandle<LibraryKind>;
using UniqueItemList = UniqueHandle<ItemListKind>;
using UniqueMemoryDC = UniqueHandle<MemoryDCKind>;
template <class H>
using UniqueGdiObject = UniqueHandle<GdiObjectKind<H>>;
template <class I>
using UniqueCom = UniqueHandle<ComKind<I>>;

// ------------------------------------------------------------------ kinds that need more than the handle

// A window's device context (GetDC, GetWindowDC), released with ReleaseDC
// for the window it came from.
struct WindowDC {
    HWND window;
    HDC dc;
};
struct WindowDCKind {
    using Type = WindowDC;
    static HDC Get(const WindowDC& h) { return h.dc; }
    static bool Holds(const WindowDC& h) { return h.dc != nullptr; }
    static int Close(const WindowDC& h) { return ReleaseDC(h.window, h.dc); }
};

// A paint of a window between BeginPaint and EndPaint.
struct Painting {
    HWND window;
    PAINTSTRUCT paint;
};
struct PaintDCKind {
    using Type = Painting;
    static HDC Get(const Painting& h) { return h.paint.hdc; }
    static bool Holds(const Painting& h) { return h.window != nullptr; }   // ended even without a DC
    static BOOL Close(const Painting& h) { return EndPaint(h.window, &h.paint); }
};

// An object selected into a device context; the one it replaced goes back.
struct Selected {
    HDC dc;
    HGDIOBJ previous;
};
struct SelectionKind {
    using Type = Selected;
    static HGDIOBJ Get(const Selected& h) { return h.previous; }
    static bool Holds(const Selected& h) { return h.previous != nullptr && h.previous != HGDI_ERROR; }
    static HGDIOBJ Close(const Selected& h) { return SelectObject(h.dc, h.previous); }
};

using UniqueWindowDC = UniqueHandle<WindowDCKind>;
using UniquePaintDC = UniqueHandle<PaintDCKind>;
using UniqueSelection = UniqueHandle<SelectionKind>;

// GetDC of a window: its client area.
inline UniqueWindowDC ClientDC(HWND window) { return UniqueWindowDC({window, GetDC(window)}); }
// GetDC of the whole screen.
inline UniqueWindowDC ScreenDC() { return ClientDC(nullptr); }
// GetWindowDC of a window: its frame included.
inline UniqueWindowDC FrameDC(HWND window) { return UniqueWindowDC({window, GetWindowDC(window)}); }
// A memory device context compatible with `like` (with the screen for none).
inline UniqueMemoryDC MemoryDC(HDC like) { return UniqueMemoryDC(CreateCompatibleDC(like)); }
// BeginPaint of a window.
inline UniquePaintDC BeginPainting(HWND window) {
    Painting painting{window, {}};
    BeginPaint(window, &painting.paint);
    return UniquePaintDC(painting);
}
// Selects `object` into `dc` for the owner's life.
inline UniqueSelection Select(HDC dc, HGDIOBJ object) { return UniqueSelection({dc, SelectObject(dc, object)}); }
