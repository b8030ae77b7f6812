#pragma once
// Shared pieces of the toolkit tests: form designs, pumping events with a
// bound, picture fixtures in a scratch folder, and reading pixels off the
// screen or out of a window's own rendering.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "helpers/Handles.h"
#include "support/main/FormDesign.h"
#include "support/Scratch.h"
#include "support/main/Pump.h"
#include "toolkit/JpegFixtures.h"
#include "toolkit/Toolkit.h"

namespace testing_tk {

using ::PumpFor;
using ::PumpUntil;

// The colour on screen at a point of a window's client area.
inline COLORREF PixelAt(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return GetPixel(ScreenDC().get(), p.x, p.y);
}

// A window's client area as its paint routine draws it when asked to print
// itself (WM_PRINTCLIENT) into a bitmap of ours: hidden windows too, and no
// pixel is read off the screen.
class Rendering {
public:
    explicit Rendering(HWND hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        width_ = client.right;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.right;
        info.bmiHeader.biHeight = -client.bottom;   // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const UniqueMemoryDC dc = MemoryDC(nullptr);
        void* bits = nullptr;
        const UniqueGdiObject<HBITMAP> bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap || !bits) return;
        const UniqueSelection into = Select(dc.get(), bitmap.get());
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(first, first + static_cast<size_t>(client.right) * static_cast<size_t>(client.bottom));
    }
    // The colour at a point of the client area (black outside it).
    COLORREF At(int x, int y) const {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        if (x < 0 || y < 0 || x >= width_ || i >= pixels_.size()) return RGB(0, 0, 0);
        const std::uint32_t p = pixels_[i];   // 0x00RRGGBB
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int width_ = 0;
    std::vector<std::uint32_t> pixels_;
};

inline bool Near(COLORREF a, COLORREF b, int tolerance = 24) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= tolerance && d(GetGValue(a), GetGValue(b)) <= tolerance &&
           d(GetBValue(a), GetBValue(b)) <= tolerance;
}

// Counts the messages that this thread's window procedures receive for one
// window (sent ones through a hook, posted ones as they are dispatched).
class MessageCounter {
public:
    MessageCounter(HWND window, UINT message) {
        window_ = window;
        message_ = message;
        count_ = 0;
        sent_ = SetWindowsHookExW(WH_CALLWNDPROC, &Sent, nullptr, GetCurrentThreadId());
        posted_ = SetWindowsHookExW(WH_GETMESSAGE, &Posted, nullptr, GetCurrentThreadId());
    }
    ~MessageCounter() {
        UnhookWindowsHookEx(sent_);
        UnhookWindowsHookEx(posted_);
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && m->hwnd == window_ && m->message == message_) ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Posted(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && m->hwnd == window_ && m->message == message_) ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND window_ = nullptr;
    static inline UINT message_ = 0;
    static inline int count_ = 0;
    HHOOK sent_ = nullptr;
    HHOOK posted_ = nullptr;
};

// A scratch folder holding the JPEG fixtures red.jpg (48 x 24), blue.jpg
// (48 x 24) and back.jpg (160 x 100).
class PictureFiles {
public:
    PictureFiles() {
        WriteFileBytes(Red(), fixtures::RedJpeg());
        WriteFileBytes(Blue(), fixtures::BlueJpeg());
        WriteFileBytes(Back(), fixtures::BackJpeg());
    }
    std::wstring Red() const { return dir_ / L"red.jpg"; }
    std::wstring Blue() const { return dir_ / L"blue.jpg"; }
    std::wstring Back() const { return dir_ / L"back.jpg"; }
    std::wstring Path(const std::wstring& name) const { return dir_ / name; }
    const ScratchDir& Dir() const { return dir_; }

private:
    ScratchDir dir_;
};

}  // namespace testing_tk
