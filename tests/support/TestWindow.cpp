/*
 * Registers a window class with the given procedure and creates one window of it at 10,10, 200 by
 * 120 pixels, destroying that window when the object goes.
 */
#include "support/TestWindow.h"

TestWindow::TestWindow(const wchar_t* className, WNDPROC proc, DWORD style) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);   // fails harmlessly when the class is there already
    hwnd_ = CreateWindowExW(0, className, className, style, 10, 10, 200, 120, nullptr, nullptr, wc.hInstance,
                            nullptr);
}

TestWindow::~TestWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}
