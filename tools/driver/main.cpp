// lindrova-driver: plays the running Lindrova program from a script, one
// command per call. Exit status 0 when the command did what it says, 1 when
// not (with the reason on stderr), 2 for a wrong call.
#include "Driver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Printed to stderr with exit status 2 when no command is given or the command and argument count
// match no branch of main.
const char kUsage[] =
    "usage: lindrova-driver COMMAND [ARGS]\n"
    "  state                    the program's windows and their state\n"
    "  children                 the menu window's child windows\n"
    "  wait-splash SECS         until the splash window is shown\n"
    "  wait-menu SECS           until the menu window is shown and not minimized\n"
    "  wait-minimized SECS      until the background is minimized and the menu out of sight\n"
    "  wait-answer SECS         until the menu shows the answer box\n"
    "  wait-answer-hidden SECS  until the menu is shown without the answer box\n"
    "  wait-banner SECS         until the menu shows the message banner\n"
    "  wait-no-banner SECS      until the banner is gone\n"
    "  wait-step-hidden SECS    until the step button is hidden\n"
    "  wait-msgbox SECS         until the program shows a message box\n"
    "  wait-exit SECS           until the program has ended\n"
    "  click-step | click-close click the step or the close button\n"
    "  click X Y                click at a client point of the menu window\n"
    "  type TEXT                click the answer box, empty it and type TEXT\n"
    "  cursor X Y               move the cursor to a screen point\n"
    "  pixels X Y W H           checksum of the screen pixels in that rectangle\n"
    "  msgbox-text | msgbox-ok  print the message box's text, press its OK\n"
    "  wait-window TITLE SECS   until a window with this title is shown (any program)\n"
    "  close-window TITLE       ask that window to close\n"
    "  wait-gone TITLE SECS     until no window with this title is left\n";

// Every program lookup searches for this executable name, so only that process's windows are
// considered.
const wchar_t kProgramExe[] = L"Lindrova.exe";

// Returns 1 so that callers can write return Fail(...) directly as their exit status.
int Fail(const std::string& why) {
    std::fprintf(stderr, "lindrova-driver: %s\n", why.c_str());
    return 1;
}

// Decimal seconds to milliseconds, so "5" gives 5000; text that is not a number gives 0.
DWORD Seconds(const char* text) { return static_cast<DWORD>(std::strtoul(text, nullptr, 10)) * 1000; }

// Looks the process and its windows up afresh on every call, so each poll of a wait sees windows
// created or destroyed since the one before.
drv::ProgramWindows Windows() { return drv::FindProgramWindows(drv::FindProcess(kProgramExe)); }

// A minimized menu can still be visible, so iconic is checked separately.
bool MenuShown() {
    const drv::WindowState s = drv::StateOf(Windows().menu);
    return s.visible && !s.iconic;
}

// Uses 4 pixels of slack instead of the default 2; the null check comes first so IsWindowVisible
// only sees a found menu.
bool MenuChild(const RECT& where) {
    const HWND menu = Windows().menu;
    return menu && IsWindowVisible(menu) && drv::VisibleChildAt(menu, where, 4) != nullptr;
}

// Maps the wait's outcome to exit status 0, or 1 with a "timed out waiting for" reason.
int Wait(const std::function<bool()>& condition, const char* seconds, const std::string& what) {
    return drv::WaitFor(condition, Seconds(seconds)) ? 0 : Fail("timed out waiting for " + what);
}

// Fails only when the process is not found; missing windows are still printed through Describe.
int PrintState() {
    const DWORD pid = drv::FindProcess(kProgramExe);
    if (!pid) return Fail("Lindrova.exe is not running");
    const drv::ProgramWindows w = drv::FindProgramWindows(pid);
    std::printf("pid         %lu\n", static_cast<unsigned long>(pid));
    std::printf("splash      %s\n", drv::Describe(drv::StateOf(w.splash)).c_str());
    std::printf("background  %s\n", drv::Describe(drv::StateOf(w.background)).c_str());
    std::printf("menu        %s\n", drv::Describe(drv::StateOf(w.menu)).c_str());
    if (w.menu) {
        const HWND box = drv::VisibleChildAt(w.menu, drv::kAnswerBox, 4);
        // The temporary string lives until the end of the full expression, so its c_str stays
        // valid for printf.
        std::printf("  answer box  %s\n", box ? ("\"" + drv::Narrow(drv::ControlText(box)) + "\"").c_str() : "hidden");
        std::printf("  step button %s\n", drv::VisibleChildAt(w.menu, drv::kStepButton, 4) ? "shown" : "hidden");
        std::printf("  banner      %s\n", drv::VisibleChildAt(w.menu, drv::kBanner, 4) ? "shown" : "hidden");
    }
    if (w.messageBox) std::printf("message box \"%s\"\n", drv::Narrow(drv::MessageBoxText(w.messageBox)).c_str());
    return 0;
}

// EnumChildWindows visits all descendants, so the GetParent test keeps direct children only;
// MapWindowPoints then turns the screen rectangle, taken as two points, into the parent's client
// coordinates.
BOOL CALLBACK PrintChild(HWND wnd, LPARAM parent) {
    if (GetParent(wnd) != reinterpret_cast<HWND>(parent)) return TRUE;
    RECT r;
    GetWindowRect(wnd, &r);
    MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&r), 2);
    std::printf("%-10s %-7s (%ld,%ld) %ldx%ld\n", drv::Narrow(drv::ClassOf(wnd)).c_str(),
                IsWindowVisible(wnd) ? "shown" : "hidden", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return TRUE;
}

// Prints nothing and still succeeds when the menu has no children.
int PrintChildren() {
    const HWND menu = Windows().menu;
    if (!menu) return Fail("the menu window is not there");
    EnumChildWindows(menu, PrintChild, reinterpret_cast<LPARAM>(menu));
    return 0;
}

// Needs the menu visible; any ClickClient failure is reported as a cursor that did not move.
int ClickMenu(POINT client) {
    const HWND menu = Windows().menu;
    if (!menu || !IsWindowVisible(menu)) return Fail("the menu window is not shown");
    return drv::ClickClient(menu, client) ? 0 : Fail("could not move the cursor");
}

}  // namespace

// Each command is accepted only with its exact argument count; anything else falls through to the
// usage text.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string cmd = argv[1];
    const int extra = argc - 2;
    // arg(0) is the first argument after the command name.
    auto arg = [&](int i) { return argv[2 + i]; };

    if (cmd == "state" && extra == 0) return PrintState();
    if (cmd == "children" && extra == 0) return PrintChildren();
    if (cmd == "wait-splash" && extra == 1)
        return Wait([] { return drv::StateOf(Windows().splash).visible; }, arg(0), "the splash window");
    if (cmd == "wait-menu" && extra == 1) return Wait(MenuShown, arg(0), "the menu window");
    // Holds when the background is minimized and the menu is either hidden or minimized too.
    if (cmd == "wait-minimized" && extra == 1)
        return Wait(
            [] {
                const drv::ProgramWindows w = Windows();
                const drv::WindowState menu = drv::StateOf(w.menu);
                return drv::StateOf(w.background).iconic && (!menu.visible || menu.iconic);
            },
            arg(0), "both windows minimized");
    if (cmd == "wait-answer" && extra == 1)
        return Wait([] { return MenuShown() && MenuChild(drv::kAnswerBox); }, arg(0), "the answer box");
    if (cmd == "wait-answer-hidden" && extra == 1)
        return Wait([] { return MenuShown() && !MenuChild(drv::kAnswerBox); }, arg(0), "the answer box to go");
    if (cmd == "wait-banner" && extra == 1)
        return Wait([] { return MenuChild(drv::kBanner); }, arg(0), "the message banner");
    if (cmd == "wait-no-banner" && extra == 1)
        return Wait([] { return MenuShown() && !MenuChild(drv::kBanner); }, arg(0), "the banner to go");
    if (cmd == "wait-step-hidden" && extra == 1)
        return Wait([] { return MenuShown() && !MenuChild(drv::kStepButton); }, arg(0),
                    "the step button to go");
    if (cmd == "wait-msgbox" && extra == 1)
        return Wait([] { return Windows().messageBox != nullptr; }, arg(0), "a message box");
    // A program that is not running at all counts as already ended.
    if (cmd == "wait-exit" && extra == 1) {
        const DWORD pid = drv::FindProcess(kProgramExe);
        return !pid || drv::WaitProcessExit(pid, Seconds(arg(0))) ? 0 : Fail("the program is still running");
    }
    if (cmd == "click-step" && extra == 0) return ClickMenu(drv::Centre(drv::kStepButton));
    if (cmd == "click-close" && extra == 0) return ClickMenu(drv::Centre(drv::kCloseButton));
    // Coordinates are client pixels of the menu; text that is not a number gives 0.
    if (cmd == "click" && extra == 2) return ClickMenu(POINT{std::atol(arg(0)), std::atol(arg(1))});
    // Only the menu's existence is checked here; EnterAnswer clicks the box itself and reports
    // whether the text arrived.
    if (cmd == "type" && extra == 1) {
        const HWND menu = Windows().menu;
        if (!menu) return Fail("the menu window is not there");
        return drv::EnterAnswer(menu, drv::Widen(arg(0))) ? 0 : Fail("the answer box did not take the text");
    }
    if (cmd == "cursor" && extra == 2)
        return drv::MoveCursor(POINT{std::atol(arg(0)), std::atol(arg(1))}) ? 0 : Fail("the cursor did not move");
    // X Y W H become left, top, right, bottom: 10 20 30 40 gives {10, 20, 40, 60}.
    if (cmd == "pixels" && extra == 4) {
        const LONG x = std::atol(arg(0)), y = std::atol(arg(1));
        const std::vector<std::uint32_t> px = drv::CaptureScreen(RECT{x, y, x + std::atol(arg(2)), y + std::atol(arg(3))});
        if (px.empty()) return Fail("could not read the screen");
        unsigned long long sum = 0;
        // Multiply-and-add over the pixels in row order, wrapping modulo 2^64 and starting at 0,
        // so equal captures give equal checksums and the order of pixels matters.
        for (std::uint32_t p : px) sum = sum * 1099511628211ULL + p;
        // Prints sixteen hex digits and the pixel count, e.g. 1200 for a 30 by 40 rectangle.
        std::printf("%016llx %lu\n", sum, static_cast<unsigned long>(px.size()));
        return 0;
    }
    if (cmd == "msgbox-text" && extra == 0) {
        const HWND box = Windows().messageBox;
        if (!box) return Fail("no message box");
        std::printf("%s\n", drv::Narrow(drv::MessageBoxText(box)).c_str());
        return 0;
    }
    if (cmd == "msgbox-ok" && extra == 0) {
        const HWND box = Windows().messageBox;
        // A missing box and a failed press give the same message.
        return box && drv::PressMessageBoxOk(box) ? 0 : Fail("no message box to answer");
    }
    // Searches every process's windows; the title string outlives the lambda because Wait returns
    // before this block ends.
    if (cmd == "wait-window" && extra == 2) {
        const std::wstring title = drv::Widen(arg(0));
        return Wait([&] { return IsWindowVisible(drv::FindTopWindow(0, title)) != FALSE; }, arg(1),
                    "the window \"" + std::string(arg(0)) + "\"");
    }
    // Posting returns at once, so success means only that WM_CLOSE was queued; wait-gone tells
    // whether the window really went.
    if (cmd == "close-window" && extra == 1) {
        const HWND wnd = drv::FindTopWindow(0, drv::Widen(arg(0)));
        return wnd && PostMessageW(wnd, WM_CLOSE, 0, 0) ? 0 : Fail("no such window");
    }
    // FindTopWindow also returns hidden windows, so the wait lasts until no window with the title
    // is left at all.
    if (cmd == "wait-gone" && extra == 2) {
        const std::wstring title = drv::Widen(arg(0));
        return Wait([&] { return drv::FindTopWindow(0, title) == nullptr; }, arg(1),
                    "the window \"" + std::string(arg(0)) + "\" to go");
    }
    // Reached by an unknown command or a known one with the wrong argument count.
    std::fputs(kUsage, stderr);
    return 2;
}
