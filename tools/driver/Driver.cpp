/*
 * Drives another program's windows from outside. It finds the program's process by executable
 * name, sorts its top-level windows into message box, background, splash and menu by class, title
 * and restored size, and reports each window's state. Input helpers move the cursor until it
 * holds, click at client points spaced beyond the double-click time, and type characters through
 * SendInput. EnterAnswer combines these to fill an edit box and checks the result through the
 * control's own text. Other helpers read and confirm message boxes, capture and compare screen
 * pixels, and convert text; several waits go through WaitFor.
 */
#include "Driver.h"

#include "helpers/Handles.h"

#include <tlhelp32.h>

#include <cstdlib>
#include <utility>

namespace drv {
namespace {

// Owners of the handles this file opens.
using Handle = UniqueKernelHandle;   // nullptr when an open failed

// True when the rectangle has exactly the given width and height; its position is ignored.
bool SameSize(const RECT& r, SIZE s) {
    return r.right - r.left == s.cx && r.bottom - r.top == s.cy;
}

// The restored rectangle keeps a window's normal size while it is minimized or maximized, so size
// checks work in any state.
RECT NormalRect(HWND wnd) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(wnd, &wp);
    return wp.rcNormalPosition;
}

// Ordinal, case-insensitive comparison that does not depend on the locale. Lengths are passed
// explicitly.
bool EqualsNoCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Sends one synthetic mouse event; dx and dy matter only for move events.
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = dx;
    in.mi.dy = dy;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

// The absolute coordinate (0..65535) of the centre of a pixel.
LONG Absolute(LONG pixel, int extent) {
    // Scales the pixel's centre onto the 0..65535 range. On a 1920-pixel screen, pixel 0 maps to
    // 65536 / 3840 = 17 and pixel 1919 maps to 3839 * 65536 / 3840 = 65518.
    return static_cast<LONG>((static_cast<long long>(2 * pixel + 1) * 65536) / (2LL * extent));
}

}  // namespace

// Integer midpoint that rounds toward zero: (0,0)-(5,3) gives (2,1).
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// ------------------------------------------------------------ processes

DWORD FindProcess(const std::wstring& exeName) {
    // Returns the first process in the snapshot whose executable name matches, ignoring case.
    // Returns 0 when no process matches or the snapshot fails. With several instances running, the
    // snapshot order decides which one is returned.
    const HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (taken == INVALID_HANDLE_VALUE) return 0;
    Handle snap(taken);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = Process32FirstW(snap.get(), &entry); ok; ok = Process32NextW(snap.get(), &entry)) {
        if (EqualsNoCase(entry.szExeFile, exeName)) return entry.th32ProcessID;
    }
    return 0;
}

bool ProcessAlive(DWORD pid) {
    // Also false when the process cannot be opened at all.
    Handle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// True when the process ends within timeoutMs; false on timeout.
bool WaitProcessExit(DWORD pid, DWORD timeoutMs) {
    Handle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (!process) return true;   // already gone
    return WaitForSingleObject(process.get(), timeoutMs) == WAIT_OBJECT_0;
}

// ------------------------------------------------------------ windows

std::wstring TitleOf(HWND wnd) {
    // Titles longer than 511 characters come back cut off.
    wchar_t text[512] = L"";
    GetWindowTextW(wnd, text, static_cast<int>(sizeof text / sizeof text[0]));
    return text;
}

std::wstring ClassOf(HWND wnd) {
    wchar_t name[256] = L"";
    GetClassNameW(wnd, name, static_cast<int>(sizeof name / sizeof name[0]));
    return name;
}

// Asks the control itself, allowing 2 s per message and giving up on a hung window; any failure
// yields an empty string. The buffer holds one extra character for the terminator, and the result
// is cut to the count WM_GETTEXT reports as copied.
std::wstring ControlText(HWND wnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                             SMTO_ABORTIFHUNG, 2000, &got)) {
        return {};
    }
    text.resize(static_cast<size_t>(got));
    return text;
}

DWORD ProcessOf(HWND wnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    return pid;
}

namespace {
struct TopSearch {
    DWORD pid;
    std::vector<HWND> found;
};
BOOL CALLBACK CollectTop(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<TopSearch*>(lp);
    // A pid of 0 collects every top-level window of every process.
    if (s->pid == 0 || ProcessOf(wnd) == s->pid) s->found.push_back(wnd);
    return TRUE;
}
}  // namespace

std::vector<HWND> TopWindows(DWORD pid) {
    TopSearch search{pid, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Prefers a visible window with this exact title, then the first hidden one; returns null when
// none matches.
HWND FindTopWindow(DWORD pid, const std::wstring& title) {
    HWND hidden = nullptr;
    for (HWND wnd : TopWindows(pid)) {
        if (TitleOf(wnd) != title) continue;
        if (IsWindowVisible(wnd)) return wnd;
        if (!hidden) hidden = wnd;
    }
    return hidden;
}

ProgramWindows FindProgramWindows(DWORD pid) {
    ProgramWindows found;
    for (HWND wnd : TopWindows(pid)) {
        const std::wstring title = TitleOf(wnd);
        const bool visible = IsWindowVisible(wnd) != FALSE;
        // A dialog-class window counts only when visible, and a later visible one replaces an
        // earlier one.
        if (ClassOf(wnd) == kDialogClass) {
            if (visible) found.messageBox = wnd;
            continue;
        }
        // A slot keeps its first match unless that match is hidden and this window is visible.
        // Splash and menu must also match their restored size, while the background is matched by
        // title alone.
        auto take = [&](HWND& slot) {
            if (!slot || (visible && !IsWindowVisible(slot))) slot = wnd;
        };
        if (title == kBackgroundTitle) {
            take(found.background);
        } else if (title == kSplashTitle && SameSize(NormalRect(wnd), kSplashSize)) {
            take(found.splash);
        } else if (title == kMenuTitle && SameSize(NormalRect(wnd), kMenuSize)) {
            take(found.menu);
        }
    }
    return found;
}

WindowState StateOf(HWND wnd) {
    WindowState s;
    // For a null or destroyed window every field keeps its default, and exists stays false.
    if (!wnd || !IsWindow(wnd)) return s;
    s.exists = true;
    s.visible = IsWindowVisible(wnd) != FALSE;
    s.iconic = IsIconic(wnd) != FALSE;
    s.zoomed = IsZoomed(wnd) != FALSE;
    s.foreground = GetForegroundWindow() == wnd;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Compares against the active window of the window's own GUI thread. This can be set even when
    // foreground is not.
    if (GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &info)) s.active = info.hwndActive == wnd;
    s.topmost = (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    GetWindowRect(wnd, &s.rect);
    s.normalRect = NormalRect(wnd);
    return s;
}

// Formats one log line, for example "visible foreground active rect=(10,20)-(610,370) 600x350".
// Flags that are false add no text.
std::string Describe(const WindowState& s) {
    if (!s.exists) return "absent";
    char text[256];
    wsprintfA(text, "%s%s%s%s%s%s rect=(%ld,%ld)-(%ld,%ld) %ldx%ld", s.visible ? "visible" : "hidden",
              s.iconic ? " iconic" : "", s.zoomed ? " zoomed" : "", s.foreground ? " foreground" : "",
              s.active ? " active" : "", s.topmost ? " topmost" : "", s.rect.left, s.rect.top, s.rect.right,
              s.rect.bottom, s.rect.right - s.rect.left, s.rect.bottom - s.rect.top);
    return text;
}

namespace {
struct ChildSearch {
    HWND parent;
    RECT want;
    int slack;
    HWND found;
};
BOOL CALLBACK MatchChild(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    // EnumChildWindows also visits grandchildren, so windows whose direct parent is not s->parent
    // are skipped, as are hidden windows.
    if (GetParent(wnd) != s->parent || !IsWindowVisible(wnd)) return TRUE;
    RECT r;
    GetWindowRect(wnd, &r);
    // Maps the screen rectangle into the parent's client coordinates. A match needs all four edges
    // within slack pixels of the wanted rectangle, and the first match stops the walk.
    MapWindowPoints(HWND_DESKTOP, s->parent, reinterpret_cast<POINT*>(&r), 2);
    if (std::abs(r.left - s->want.left) <= s->slack && std::abs(r.top - s->want.top) <= s->slack &&
        std::abs(r.right - s->want.right) <= s->slack && std::abs(r.bottom - s->want.bottom) <= s->slack) {
        s->found = wnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND VisibleChildAt(HWND parent, const RECT& client, int slack) {
    if (!parent) return nullptr;
    ChildSearch search{parent, client, slack, nullptr};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool CentredOnScreen(HWND wnd) {
    RECT r;
    if (!GetWindowRect(wnd, &r)) return false;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Offset from the ideal centred spot. With a 1920-pixel screen and a 600-pixel window, left
    // must be 660, give or take 1.
    const int dx = r.left - (sw - (r.right - r.left)) / 2, dy = r.top - (sh - (r.bottom - r.top)) / 2;
    return std::abs(dx) <= 1 && std::abs(dy) <= 1;
}

// ------------------------------------------------------------ waiting

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs) {
    // The condition is tried before the deadline is checked, so a zero timeout still gets one try.
    // A pollMs of 0 retries without pausing.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(pollMs);
    }
}

// ------------------------------------------------------------ input

bool MoveCursor(POINT screen) {
    // Under Wine a new process's first move can be undone a moment later,
    // when the display reports the old pointer position back: move until
    // the position holds for a while.
    auto there = [&] {
        POINT now{};
        return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
    };
    // Each try sets the position, then requires it to hold at four checks 50 ms apart, about 200
    // ms in all. A try that sees the cursor move starts again, for up to 5 s.
    return WaitFor(
        [&] {
            SetCursorPos(screen.x, screen.y);
            for (int i = 0; i < 4; ++i) {
                Sleep(50);
                if (!there()) return false;
            }
            return true;
        },
        5000, 0);
}

bool ClickClient(HWND wnd, POINT client) {
    // Separate clicks, as a user makes them: a click within the double-click
    // time of the one before would make a double-click of the two.
    static ULONGLONG lastClick = 0;
    // With a 500 ms double-click time, clicks are kept at least 600 ms apart.
    const ULONGLONG apart = GetDoubleClickTime() + 100ULL;
    const ULONGLONG since = GetTickCount64() - lastClick;
    if (lastClick && since < apart) Sleep(static_cast<DWORD>(apart - since));

    POINT screen = client;
    if (!ClientToScreen(wnd, &screen) || !MoveCursor(screen)) return false;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // An absolute move to the same pixel goes into the input stream ahead of the button events.
    // The 30 ms pauses keep move, press and release apart.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Absolute(screen.x, w), Absolute(screen.y, h));
    Sleep(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(30);
    SendMouse(MOUSEEVENTF_LEFTUP);
    // Set only after a complete click; a failed move returns false and leaves the spacing as it
    // was.
    lastClick = GetTickCount64();
    return true;
}

void TypeText(const std::wstring& text) {
    for (wchar_t ch : text) {
        INPUT in[2]{};
        for (INPUT& i : in) {
            i.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the UTF-16 unit travels as the scan code, so the keyboard
            // layout plays no part. Each unit is sent as a press and release pair, with 20 ms
            // before the next one.
            i.ki.wScan = ch;
            i.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof in[0]);
        Sleep(20);
    }
}

bool EnterAnswer(HWND menu, const std::wstring& text) {
    // Finds the edit box by its client rectangle, allowing up to 4 pixels of difference per edge.
    HWND box = VisibleChildAt(menu, kAnswerBox, 4);
    if (!box) return false;
    const DWORD thread = GetWindowThreadProcessId(box, nullptr);
    auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) && info.hwndFocus == box;
    };
    // Makes up to three tries of click, wait for focus, select all, type and compare. Selecting
    // all first lets the typed text replace any earlier answer, and a try succeeds only when the
    // box then holds exactly the text.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!ClickClient(menu, Centre(kAnswerBox)) || !WaitFor(focused, 2000)) continue;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(box, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, 2000, &ignored);
        TypeText(text);
        if (WaitFor([&] { return ControlText(box) == text; }, 2000)) return true;
    }
    return false;
}

// ------------------------------------------------------------ message box

namespace {
// Keeps the longest text of any Static child; that text is taken as the box's message.
BOOL CALLBACK LongestStatic(HWND wnd, LPARAM lp) {
    auto* longest = reinterpret_cast<std::wstring*>(lp);
    if (EqualsNoCase(ClassOf(wnd), L"Static")) {
        std::wstring text = ControlText(wnd);
        if (text.size() > longest->size()) *longest = std::move(text);
    }
    return TRUE;
}
}  // namespace

std::wstring MessageBoxText(HWND box) {
    std::wstring longest;
    EnumChildWindows(box, LongestStatic, reinterpret_cast<LPARAM>(&longest));
    return longest;
}

bool PressMessageBoxOk(HWND box) {
    HWND button = GetDlgItem(box, IDOK);
    int id = IDOK;
    // Without an IDOK control, falls back to the first Button child and its own ID.
    if (!button) {
        button = FindWindowExW(box, nullptr, L"Button", nullptr);
        if (!button) return false;
        id = GetDlgCtrlID(button);
    }
    // Posting returns without waiting for the box to act on the click.
    return PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button)) != FALSE;
}

// ------------------------------------------------------------ screen

std::vector<std::uint32_t> CaptureScreen(const RECT& screen) {
    const int w = screen.right - screen.left, h = screen.bottom - screen.top;
    // Returns an empty result for empty or inverted rectangles, and also when the bitmap cannot be
    // created.
    if (w <= 0 || h <= 0) return {};
    const UniqueWindowDC source = ScreenDC();
    const UniqueMemoryDC target = MemoryDC(source.get());
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;   // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueGdiObject<HBITMAP> bitmap(CreateDIBSection(target.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.get() || !bits) return {};
    {
        const UniqueSelection selected = Select(target.get(), bitmap.get());
        // CAPTUREBLT includes layered windows in the copy. The selection is released before the
        // bits are read.
        BitBlt(target.get(), 0, 0, w, h, source.get(), screen.left, screen.top, SRCCOPY | CAPTUREBLT);
        GdiFlush();
    }
    const auto* px = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> out(px, px + static_cast<size_t>(w) * static_cast<size_t>(h));
    // The top byte carries no colour and is cleared, so pixels compare as 0x00RRGGBB.
    for (std::uint32_t& p : out) p &= 0x00FFFFFFu;
    return out;
}

RECT ClientToScreenRect(HWND wnd, const RECT& client) {
    RECT r = client;
    MapWindowPoints(wnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

size_t CountDifferent(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance) {
    // A size mismatch counts every pixel of the larger image as different.
    if (a.size() != b.size()) return a.size() > b.size() ? a.size() : b.size();
    size_t n = 0;
    // A pixel counts once when any channel differs by more than the tolerance. For example,
    // 0x102030 against 0x102040 differs by 16 in one channel: counted at tolerance 15, not at 16.
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int ca = static_cast<int>((a[i] >> shift) & 0xFF), cb = static_cast<int>((b[i] >> shift) & 0xFF);
            if (std::abs(ca - cb) > tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// ------------------------------------------------------------ text

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    // Converts in two passes: the first measures the UTF-8 length, and the second fills a string
    // of exactly that size. The explicit length means no terminator is written.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Widen(const std::string& text) {
    if (text.empty()) return {};
    // Uses the same two passes, but reads the input in the system ANSI code page rather than
    // UTF-8.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

}  // namespace drv
