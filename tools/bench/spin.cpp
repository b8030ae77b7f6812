// lindrova-spin [SECS [timer]]: yardsticks for a window's CPU use. Shows a
// window of the splash window's size for SECS seconds (default 5) and
// - by default handles pending messages in a PeekMessage loop that never
//   waits (a spinning wait that keeps the window responsive);
// - with "timer" waits in GetMessage with an empty 1 ms timer on the window
//   (the least a window polling at the timer's rate can cost).
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int) {
    const double seconds = cmdLine && *cmdLine ? std::atof(cmdLine) : 5.0;
    const bool timer = cmdLine && std::strstr(cmdLine, "timer") != nullptr;
    WNDCLASSW wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"LindrovaSpin";
    RegisterClassW(&wc);
    const int w = 501, h = 351;
    HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"spin", WS_POPUP,
                               (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                               (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, nullptr, nullptr,
                               instance, nullptr);
    ShowWindow(wnd, SW_SHOW);
    UpdateWindow(wnd);

    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000.0);
    MSG msg;
    if (timer) {
        SetTimer(wnd, 1, 1, nullptr);
        while (GetTickCount64() < end && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } else {
        while (GetTickCount64() < end) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    DestroyWindow(wnd);
    return 0;
}
