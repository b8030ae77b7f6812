// The window procedure of the toolkit's own windows.
#include "toolkit/Window.h"

#include <utility>

namespace tk::detail {

// Registers the class under the program's module on first use; later calls find it and reuse it.
// `this` travels as the creation parameter so that Procedure can bind the window to this object.
bool OwnWindow::CreateOwnWindow(const wchar_t* className, UINT classStyle, DWORD exStyle, const wchar_t* title,
                                DWORD style, int x, int y, int width, int height, HWND parent) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(instance, className, &wc)) {
        wc.style = classStyle;
        wc.lpfnWndProc = &Procedure;
        wc.hInstance = instance;
        wc.lpszClassName = className;
        RegisterClassExW(&wc);
    }
    // hwnd_ is set at WM_NCCREATE; a window that fails later is gone again.
    if (!CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, nullptr, instance, this))
        hwnd_ = nullptr;
    return hwnd_ != nullptr;
}

// The user data is cleared before DestroyWindow. Messages sent during destruction then go to
// DefWindowProc, not to HandleMessage of an object that has let the window go.
void OwnWindow::DestroyOwnWindow() {
    if (!hwnd_) return;
    const HWND hwnd = std::exchange(hwnd_, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

LRESULT CALLBACK OwnWindow::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<OwnWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<OwnWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE, or after the binding is cleared, get the default
    // handling.
    if (!self || self->hwnd_ != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return self->HandleMessage(msg, wParam, lParam);
}

}  // namespace tk::detail
