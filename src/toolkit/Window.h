#pragma once
// The part of the toolkit's own windows (forms and picture boxes) that runs
// them: one window procedure for all, which hands every message to the
// object that made the window. The object knows its window from
// WM_NCCREATE on, so the messages sent while the window is being made reach
// it too. Not for the toolkit's users.
#include <windows.h>

namespace tk::detail {

class OwnWindow {
public:
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

protected:
    OwnWindow() = default;
    ~OwnWindow() = default;

    // Registers the window class once and makes the window, run by this
    // object; false when it cannot be made.
    bool CreateOwnWindow(const wchar_t* className, UINT classStyle, DWORD exStyle, const wchar_t* title,
                         DWORD style, int x, int y, int width, int height, HWND parent);
    // Destroys the window, which sends nothing to this object any more.
    // Nothing happens when there is none.
    void DestroyOwnWindow();

    HWND hwnd_ = nullptr;   // the window, while there is one

private:
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

}  // namespace tk::detail
