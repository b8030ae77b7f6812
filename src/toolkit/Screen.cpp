// The screen, the end of the process and the event loop.
#include "toolkit/Internal.h"

#include "helpers/Events.h"

#include <cmath>

namespace tk {
namespace {

struct ScreenDpi {
    int x = 96;
    int y = 96;
    ScreenDpi() {
        if (HDC dc = GetDC(nullptr)) {
            x = GetDeviceCaps(dc, LOGPIXELSX);
            y = GetDeviceCaps(dc, LOGPIXELSY);
            ReleaseDC(nullptr, dc);
        }
        if (x <= 0) x = 96;
        if (y <= 0) y = 96;
    }
};

const ScreenDpi& Dpi() {
    static const ScreenDpi dpi;
    return dpi;
}

}  // namespace

double TwipsPerPixelX() { return 1440.0 / Dpi().x; }
double TwipsPerPixelY() { return 1440.0 / Dpi().y; }

void End(UINT exitCode) { ExitProcess(exitCode); }

void ProcessEvents() {
    DoEvents();
    detail::ThrowPendingFailure();
}

int Run() {
    MSG msg{};
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
            Form* form = detail::FormOf(GetAncestor(msg.hwnd, GA_ROOT));
            if (form && form->HandleTab(GetKeyState(VK_SHIFT) < 0)) continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        detail::ThrowPendingFailure();
    }
    return static_cast<int>(msg.wParam);
}

namespace detail {

int PixelsX(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelX())); }
int PixelsY(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelY())); }
int TwipsX(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixelX())); }
int TwipsY(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixelY())); }

Form* FormOf(HWND window) {
    if (!window) return nullptr;
    for (Form* form : Forms())
        if (form->Loaded() && form->hWnd() == window) return form;
    return nullptr;
}

}  // namespace detail
}  // namespace tk
