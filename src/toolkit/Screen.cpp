// The screen, the end of the process and the event loop.
#include "toolkit/Internal.h"

#include "helpers/Events.h"

#include <ole2.h>

#include <cmath>

namespace tk {
namespace {

// Read once: the screen's dots per inch do not change while a program runs.
detail::Dpi ReadScreenDpi() {
    detail::Dpi dpi{96, 96};
    if (const UniqueWindowDC screen = ScreenDC()) {
        dpi.x = GetDeviceCaps(screen.get(), LOGPIXELSX);
        dpi.y = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    if (dpi.x <= 0) dpi.x = 96;
    if (dpi.y <= 0) dpi.y = 96;
    return dpi;
}

}  // namespace

double TwipsPerPixelX() { return 1440.0 / detail::ScreenDpi().x; }
double TwipsPerPixelY() { return 1440.0 / detail::ScreenDpi().y; }

void End(UINT exitCode) { ExitProcess(exitCode); }

bool StartOle() {
    static bool ready = false;
    if (!ready) {
        // S_FALSE (started on this thread already) is fine too. Nothing ends
        // it before the process does.
        const HRESULT hr = OleInitialize(nullptr);
        ready = SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
    }
    return ready;
}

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

const Dpi& ScreenDpi() {
    static const Dpi dpi = ReadScreenDpi();
    return dpi;
}

int PixelsX(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelX())); }
int PixelsY(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelY())); }
int TwipsX(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixelX())); }
int TwipsY(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixelY())); }

Form* FormOf(HWND window) {
    if (!window) return nullptr;
    for (Form* form : Forms())
        if (form->WindowIfLoaded() == window) return form;
    return nullptr;
}

}  // namespace detail
}  // namespace tk
