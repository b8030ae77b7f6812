#pragma once
// A top-level window of the test program, run by a window procedure of the
// test's own, and destroyed with its owner.
#include <windows.h>

class TestWindow {
public:
    // A popup (or the given style) of class `className`, registered once with `proc`.
    TestWindow(const wchar_t* className, WNDPROC proc = &DefWindowProcW, DWORD style = WS_POPUP);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }   // null when it could not be made

private:
    HWND hwnd_ = nullptr;
};
