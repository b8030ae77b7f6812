#pragma once
// Shared pieces of the toolkit tests: form designs, pumping events with a
// bound, picture fixtures in a scratch folder, and reading pixels off the
// screen.
#include <windows.h>

#include <functional>
#include <string>

#include "support/FormDesign.h"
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
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
}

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
