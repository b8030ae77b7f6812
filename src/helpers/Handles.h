#pragma once
// Small owners for the handles the helpers open: each is released on every path.
#include <windows.h>
#include <shlobj.h>
#include <utility>

template <class Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;
    UniqueHandle() = default;
    explicit UniqueHandle(Type h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Traits::Invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, Traits::Invalid()); }
        return *this;
    }
    Type get() const { return h_; }
    Type* put() { reset(); return &h_; }
    explicit operator bool() const { return h_ != Traits::Invalid(); }
    // Releases now and gives back what the release call returned (for callers that report it).
    auto close() { auto r = Traits::Close(h_); h_ = Traits::Invalid(); return r; }
    void reset(Type h = Traits::Invalid()) {
        if (h_ != Traits::Invalid()) Traits::Close(h_);
        h_ = h;
    }
private:
    Type h_ = Traits::Invalid();
};

struct HKeyTraits {
    using Type = HKEY;
    static Type Invalid() { return nullptr; }
    static LONG Close(Type h) { return RegCloseKey(h); }
};
struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static BOOL Close(Type h) { return CloseHandle(h); }
};
struct LibraryTraits {
    using Type = HMODULE;
    static Type Invalid() { return nullptr; }
    static BOOL Close(Type h) { return FreeLibrary(h); }
};
struct ItemListTraits {
    using Type = LPITEMIDLIST;
    static Type Invalid() { return nullptr; }
    static int Close(Type h) { CoTaskMemFree(h); return 0; }
};

using UniqueHKey = UniqueHandle<HKeyTraits>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueLibrary = UniqueHandle<LibraryTraits>;
using UniqueItemList = UniqueHandle<ItemListTraits>;

// A window's device context, released with ReleaseDC for the window it came from.
// The release function can be given, for callers that reach GDI through a
// replaceable table of calls.
class UniqueWindowDC {
public:
    using ReleaseFn = int (WINAPI*)(HWND, HDC);
    UniqueWindowDC(HWND wnd, HDC dc, ReleaseFn release = &ReleaseDC)
        : wnd_(wnd), dc_(dc), release_(release) {}
    ~UniqueWindowDC() { if (dc_) release_(wnd_, dc_); }
    UniqueWindowDC(const UniqueWindowDC&) = delete;
    UniqueWindowDC& operator=(const UniqueWindowDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
private:
    HWND wnd_;
    HDC dc_;
    ReleaseFn release_;
};

// A memory device context compatible with `like`, deleted with DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDC() { if (dc_) DeleteDC(dc_); }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }
private:
    HDC dc_;
};

// The screen's device context, released with ReleaseDC.
class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() { if (dc_) ReleaseDC(nullptr, dc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return dc_; }
private:
    HDC dc_;
};

// An object selected into a device context for a scope; the old one comes back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, old_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
private:
    HDC dc_;
    HGDIOBJ old_;
};

// A GDI object (bitmap, font, brush) deleted with DeleteObject.
class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    ~GdiObject() { if (object_) DeleteObject(object_); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    HGDIOBJ get() const { return object_; }
private:
    HGDIOBJ object_;
};
