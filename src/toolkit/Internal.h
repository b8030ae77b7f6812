#pragma once
// Pieces the toolkit's own files share; not part of its interface.
#include "helpers/Handles.h"
#include "toolkit/Toolkit.h"

#include <functional>
#include <iterator>
#include <string>

namespace tk::detail {

// A failure that has been reported already (to a test's reporter, from inside
// a window procedure) and is now passed on to the code that pumped the event.
struct ReportedFailure : Failure {};

// Runs an event from a window procedure. A test's reporter throws; that must
// not unwind through the system's frames, so the failure is kept and thrown
// again by ThrowPendingFailure once control is back in our own code.
void FromWindow(const std::function<void()>& event);
void ThrowPendingFailure();

// The screen's logical dots per inch, across and down.
struct Dpi {
    int x;
    int y;
};
const Dpi& ScreenDpi();

// Twips <-> pixels by the screen's twips per pixel, rounded.
int PixelsX(int twips);
int PixelsY(int twips);
int TwipsX(int pixels);
int TwipsY(int pixels);

// A font for a design's font (the default GUI font when it names none);
// fonts live as long as the program.
HFONT FontFor(const FontSpec& spec);

// The cursor a pointer setting shows over a control of the given kind.
HCURSOR CursorFor(MousePointer pointer, LPCSTR defaultCursor);

// The form a top-level window belongs to, if any.
Form* FormOf(HWND window);

// Whether the window is of the window class `name`.
inline bool HasClass(HWND window, const wchar_t* name) {
    wchar_t cls[256] = {};   // the longest class name
    return GetClassNameW(window, cls, static_cast<int>(std::size(cls))) > 0 && lstrcmpW(cls, name) == 0;
}

// The window class of message boxes.
inline constexpr wchar_t kMessageBoxClass[] = L"#32770";

// Whether the window's title is `title`. GetWindowText sends no message to
// a window of another process, so a busy one cannot hold the caller up.
inline bool HasTitle(HWND window, const std::wstring& title) {
    wchar_t text[256] = {};
    const int n = GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return n >= 0 && title == std::wstring(text, static_cast<size_t>(n));
}

// Fills a rectangle with a colour.
inline void Fill(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace tk::detail
