#pragma once
// Drives the running Lindrova program from outside, as a user would: finds
// its windows, reads their state, moves the cursor, clicks, types, waits for
// conditions with a bounded timeout, reads and answers its message box, and
// samples the screen. Shared by the driver program and the end-to-end tests.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drv {

// ------------------------------------------------------------ the program's layout

// Places on the menu window, in client pixels at 96 DPI (the menu window has
// no border, so client and window coordinates agree).
constexpr RECT kStepButton{136, 392, 136 + 112, 392 + 25};
constexpr RECT kCloseButton{184, 495, 184 + 77, 495 + 25};
constexpr RECT kAnswerBox{136, 320, 136 + 153, 320 + 25};
constexpr RECT kBanner{128, 320, 128 + 361, 320 + 93};
constexpr SIZE kSplashSize{501, 351};
constexpr SIZE kMenuSize{800, 526};
constexpr wchar_t kSplashTitle[] = L"Form1";
constexpr wchar_t kMenuTitle[] = L"Form1";
constexpr wchar_t kBackgroundTitle[] = L"Lindrova";
constexpr wchar_t kDialogClass[] = L"#32770";

POINT Centre(const RECT& r);

// ------------------------------------------------------------ processes

// The id of a running process with this exe file name (case-insensitive), or 0.
DWORD FindProcess(const std::wstring& exeName);
// True while the process runs.
bool ProcessAlive(DWORD pid);
// Waits for the process to end; true when it ended within the timeout.
bool WaitProcessExit(DWORD pid, DWORD timeoutMs);

// ------------------------------------------------------------ windows

std::wstring TitleOf(HWND wnd);
std::wstring ClassOf(HWND wnd);
// The text of a control of another process (WM_GETTEXT).
std::wstring ControlText(HWND wnd);
DWORD ProcessOf(HWND wnd);

// Top-level windows, optionally only those of one process (pid 0: all).
std::vector<HWND> TopWindows(DWORD pid);
// The first top-level window of the process (pid 0: any) with this title,
// preferring a visible one; nullptr when there is none.
HWND FindTopWindow(DWORD pid, const std::wstring& title);

// The program's windows, found by title, class and size; nullptr when absent.
struct ProgramWindows {
    HWND splash = nullptr;
    HWND background = nullptr;
    HWND menu = nullptr;
    HWND messageBox = nullptr;
};
ProgramWindows FindProgramWindows(DWORD pid);

struct WindowState {
    bool exists = false;
    bool visible = false;
    bool iconic = false;
    bool zoomed = false;
    bool foreground = false;
    bool active = false;       // the active window of its thread
    bool topmost = false;
    RECT rect{};               // window rectangle on the screen
    RECT normalRect{};         // rectangle of the normal (restored) state
};
WindowState StateOf(HWND wnd);
std::string Describe(const WindowState& s);

// A visible child window whose rectangle, relative to the parent's client
// area, matches `client` within `slack` pixels on every edge; nullptr if none.
HWND VisibleChildAt(HWND parent, const RECT& client, int slack = 2);
// Whether the rectangle of the client area lies centred on the screen (±1 px).
bool CentredOnScreen(HWND wnd);

// ------------------------------------------------------------ waiting

// Polls the condition until it holds or the timeout passes.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs = 50);

// ------------------------------------------------------------ input

// Moves the cursor and repeats until GetCursorPos agrees.
bool MoveCursor(POINT screen);
// Moves the cursor to a client point of the window and clicks the left button
// there with real input (SendInput); a click follows the one before only after
// the double-click time, so that two clicks stay two.
bool ClickClient(HWND wnd, POINT client);
// Types the text with Unicode key events into the window that has the focus.
void TypeText(const std::wstring& text);
// Focuses the menu's answer box by a click, empties it and types the text.
// True when the box then holds the text.
bool EnterAnswer(HWND menu, const std::wstring& text);

// ------------------------------------------------------------ message box

// The text of the box's message (its longest static control).
std::wstring MessageBoxText(HWND box);
// Presses the box's OK (or only) button.
bool PressMessageBoxOk(HWND box);

// ------------------------------------------------------------ screen

// The screen's pixels in the rectangle (screen coordinates), row by row, as
// 0x00RRGGBB values.
std::vector<std::uint32_t> CaptureScreen(const RECT& screen);
// A client rectangle of the window in screen coordinates.
RECT ClientToScreenRect(HWND wnd, const RECT& client);
// How many pixels differ between two captures of the same size by more than
// `tolerance` in any channel.
size_t CountDifferent(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                      int tolerance = 24);

// ------------------------------------------------------------ text

std::string Narrow(const std::wstring& text);   // to UTF-8, for output
std::wstring Widen(const std::string& text);    // from the system code page

}  // namespace drv
