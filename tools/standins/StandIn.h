/*
 * Every helper keys off the running executable's own path, so each copy of the binary logs and
 * checks for its flag file beside itself. A typical start calls LogStart first, then ShouldStay,
 * and only when that is true RunWindow, which blocks in its message loop. The window procedure,
 * the button id and the font holder in detail exist only to serve RunWindow. A button press and a
 * close request both end in WM_DESTROY, which posts the quit message that ends the loop.
 */
#pragma once
// What the stand-ins for the simulator and the installers share: a record of
// how they were started, appended to "<own exe path>.log", and an optional
// window that keeps them running until it is closed, shown when a file
// "<own exe path>.stay" exists.
#include <windows.h>

#include <string>

namespace standin {

// GetModuleFileNameA returns the buffer size when it truncates, so the loop doubles the buffer
// until the result is shorter; for a 300-character path: 260 is returned, the buffer grows to 520,
// then 300 is returned and kept. A failure returns 0, giving an empty string.
inline std::string ExePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (n < path.size()) { path.resize(n); return path; }
        path.resize(path.size() * 2);
    }
}

// The first call returns the size including the terminator, the second the length without it; if
// that call fails or the directory grew between the calls, the result is empty.
inline std::string CurrentDir() {
    const DWORD n = GetCurrentDirectoryA(0, nullptr);
    std::string dir(n, '\0');
    const DWORD got = GetCurrentDirectoryA(n, &dir[0]);
    dir.resize(got < n ? got : 0);
    return dir;
}

// A missing path and a directory both count as not a file.
inline bool IsFile(const std::string& path) {
    const DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

// Fixed-width local time with milliseconds, 23 characters, which fits the 32-byte buffer.
inline std::string Timestamp() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char text[32];
    wsprintfA(text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
              t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

// Appends one record: exe=, cmdline=, cwd=, time=, then a blank line.
inline void LogStart() {
    // Each line ends with CRLF and the trailing blank line separates records when one file
    // collects several starts.
    const std::string record = "exe=" + ExePath() + "\r\ncmdline=" + GetCommandLineA() +
                               "\r\ncwd=" + CurrentDir() + "\r\ntime=" + Timestamp() + "\r\n\r\n";
    // FILE_APPEND_DATA with OPEN_ALWAYS creates the log when absent and puts every write at its
    // end; the share flags let other handles read or write it meanwhile.
    HANDLE file = CreateFileA((ExePath() + ".log").c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // When the log cannot be opened, the start simply goes unrecorded.
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
}

// Only the file's presence matters; a directory with that name does not count.
inline bool ShouldStay() { return IsFile(ExePath() + ".stay"); }

namespace detail {
// Passed as the button's menu id in RunWindow and matched against LOWORD(wParam) of WM_COMMAND.
constexpr int kButtonId = 100;

// The default branch handles WM_CLOSE by destroying the window, so closing and pressing the button
// take the same path to PostQuitMessage.
inline LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wp) == kButtonId) DestroyWindow(wnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wp, lp);
    }
}

// Deletes the held GDI object when it leaves scope, skipping null; in RunWindow the font therefore
// outlives the window, which is destroyed before the message loop returns.
struct Gdi {
    HGDIOBJ obj;
    ~Gdi() { if (obj) DeleteObject(obj); }
};
}  // namespace detail

// Shows a normal window with the title, the body text and one button that
// closes it (as does WM_CLOSE), and runs until it is closed.
inline int RunWindow(HINSTANCE instance, const char* title, const std::string& body,
                     const char* button) {
    // The register result is not checked; CreateWindowExA failing below is what reports a problem.
    WNDCLASSA wc{};
    wc.lpfnWndProc = detail::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "LindrovaStandIn";
    RegisterClassA(&wc);

    // A negative height asks for a character height of 14 logical units, pixels on the screen DC
    // used for measuring.
    detail::Gdi font{CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 FIXED_PITCH | FF_MODERN, "Courier New")};

    // Size the text area to the text.
    RECT text{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only sets text.right and text.bottom to the body's extent in
    // the same font the label will use.
    if (HDC dc = GetDC(nullptr)) {
        HGDIOBJ old = SelectObject(dc, font.obj);
        DrawTextA(dc, body.c_str(), -1, &text, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    // For a body measuring 400 by 200: client width 400 + 32 = 432 and height 200 + 30 + 48 = 278;
    // a body narrower than 160 still gets 192, the button's width plus margins.
    const int margin = 16, buttonW = 160, buttonH = 30;
    const int clientW = (text.right > buttonW ? text.right : buttonW) + 2 * margin;
    const int clientH = text.bottom + buttonH + 3 * margin;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, clientW, clientH};
    // Grows the client rectangle to the full window size including caption and border for this
    // style.
    AdjustWindowRect(&frame, style, FALSE);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // Centred on the primary screen; a window larger than the screen is clamped to the top-left
    // corner below.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;

    HWND wnd = CreateWindowExA(0, wc.lpszClassName, title, style, x > 0 ? x : 0, y > 0 ? y : 0, w, h,
                               nullptr, nullptr, instance, nullptr);
    if (!wnd) return 1;
    HWND label = CreateWindowExA(0, "STATIC", body.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                 margin, margin, text.right, text.bottom, wnd, nullptr, instance, nullptr);
    // FALSE skips a redraw, as the window is not shown yet.
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font.obj), FALSE);
    HWND close = CreateWindowExA(0, "BUTTON", button, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                 clientW - margin - buttonW, clientH - margin - buttonH, buttonW, buttonH,
                                 wnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(detail::kButtonId)),
                                 instance, nullptr);
    SendMessageA(close, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ShowWindow(wnd, SW_SHOWNORMAL);
    SetForegroundWindow(wnd);
    // With the focus on the default button, Enter or Space presses it through IsDialogMessageA.
    SetFocus(close);

    MSG msg;
    // GetMessageA returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Gives the window dialog keyboard handling such as Tab and the default button.
        if (IsDialogMessageA(wnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The exit code is 0 however the window was closed.
    return 0;
}

}  // namespace standin
