// lindrova-bench: the Windows side of tools/bench.sh. One command per call;
// each prints `key=value` lines on stdout and exits 0, or 1 with the reason
// on stderr when it could not measure.
//   start-window EXE [SECS]  start EXE from its folder, time until a visible
//                            top-level window of it exists (polled at ~1 ms),
//                            then end it
//   wait-menu SECS           until Lindrova's menu window is shown
//   cursor away|step         cursor to a free spot of the menu window, or into
//                            the step button's hover rectangle
//   memory [EXE]             working-set figures of the running program
//   stop [EXE]               end the running program
#include "Driver.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "helpers/Handles.h"

namespace {

const wchar_t kProgramExe[] = L"Lindrova.exe";

// Points of the menu window, in client pixels: the middle of the step
// button's hover rectangle (140-230 x 400-415), and a spot of the picture far
// from every button.
const POINT kStepHover{185, 407};
const POINT kAway{700, 60};

using Handle = UniqueKernelHandle;

int Fail(const char* why) {
    std::fprintf(stderr, "lindrova-bench: %s\n", why);
    return 1;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct WindowSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FirstVisible(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<WindowSearch*>(lp);
    if (drv::ProcessOf(wnd) == s->pid && IsWindowVisible(wnd)) {
        s->found = wnd;
        return FALSE;
    }
    return TRUE;
}

int StartWindow(const std::wstring& exe, DWORD timeoutMs) {
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double t0 = Now();
    if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &si, &pi)) {
        return Fail("cannot start the program");
    }
    Handle process(pi.hProcess);
    Handle thread(pi.hThread);

    WindowSearch search{pi.dwProcessId, nullptr};
    double shown = -1;
    while (Now() - t0 < timeoutMs / 1000.0) {
        EnumWindows(FirstVisible, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            shown = Now();
            break;
        }
        if (WaitForSingleObject(process.get(), 1) == WAIT_OBJECT_0) break;
    }
    RECT r{};
    if (search.found) GetWindowRect(search.found, &r);
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), 5000);
    if (shown < 0) return Fail("no window was shown");
    std::printf("ms=%.1f\nsize=%ldx%ld\n", (shown - t0) * 1000.0, r.right - r.left, r.bottom - r.top);
    return 0;
}

HWND Menu() { return drv::FindProgramWindows(drv::FindProcess(kProgramExe)).menu; }

int WaitMenu(DWORD timeoutMs) {
    const double t0 = Now();
    const bool shown = drv::WaitFor(
        [] {
            const drv::WindowState s = drv::StateOf(Menu());
            return s.visible && !s.iconic;
        },
        timeoutMs, 20);
    if (!shown) return Fail("the menu window was not shown");
    std::printf("waited_ms=%.0f\n", (Now() - t0) * 1000.0);
    return 0;
}

int Cursor(const std::string& where) {
    const HWND menu = Menu();
    if (!menu) return Fail("no menu window");
    POINT p = where == "step" ? kStepHover : kAway;
    ClientToScreen(menu, &p);
    if (!drv::MoveCursor(p)) return Fail("the cursor did not stay where it was put");
    Sleep(300);
    POINT now{};
    GetCursorPos(&now);
    std::printf("cursor=%ld,%ld\n", now.x, now.y);
    return 0;
}

int Memory(const std::wstring& exe) {
    const DWORD pid = drv::FindProcess(exe);
    if (!pid) return Fail("the program is not running");
    Handle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (!process) return Fail("cannot open the program's process");
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(process.get(), &pmc, sizeof pmc)) return Fail("GetProcessMemoryInfo failed");
    std::printf("peak_working_set=%llu\nworking_set=%llu\nprivate=%llu\n",
                static_cast<unsigned long long>(pmc.PeakWorkingSetSize),
                static_cast<unsigned long long>(pmc.WorkingSetSize),
                static_cast<unsigned long long>(pmc.PagefileUsage));
    return 0;
}

int Stop(const std::wstring& exe) {
    for (int i = 0; i < 10; ++i) {
        const DWORD pid = drv::FindProcess(exe);
        if (!pid) return 0;
        Handle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
        if (!process) return Fail("cannot open the program's process");
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), 5000);
    }
    return drv::FindProcess(exe) ? Fail("the program does not end") : 0;
}

DWORD Seconds(const char* text) { return static_cast<DWORD>(std::strtoul(text, nullptr, 10)) * 1000; }

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const std::wstring exe = argc > 2 ? drv::Widen(argv[2]) : kProgramExe;
    if (command == "start-window" && argc > 2) return StartWindow(exe, argc > 3 ? Seconds(argv[3]) : 30000);
    if (command == "wait-menu" && argc > 2) return WaitMenu(Seconds(argv[2]));
    if (command == "cursor" && argc > 2) return Cursor(argv[2]);
    if (command == "memory") return Memory(exe);
    if (command == "stop") return Stop(exe);
    std::fprintf(stderr,
                 "usage: lindrova-bench start-window EXE [SECS] | wait-menu SECS | cursor away|step |"
                 " memory [EXE] | stop [EXE]\n");
    return 2;
}
