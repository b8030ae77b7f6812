// The real report of a failure that no handler catches, and the close of a
// form from the system: both end the process. Each case runs this test
// program again as a child and watches it from outside.
#include <gtest/gtest.h>

#include "toolkit/TestSupport.h"

#include <iterator>
#include <thread>

using namespace testing_tk;

namespace {

const wchar_t kModeVar[] = L"LINDROVA_TOOLKIT_CHILD";
const wchar_t kTicksVar[] = L"LINDROVA_TOOLKIT_TICKS";

std::wstring Env(const wchar_t* name) {
    wchar_t value[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(value, n) : std::wstring();
}

tk::FormDesign Titled(const wchar_t* title) { return FormAt(title, 1500, 1500, 3000, 1500); }

// A form whose timer appends one byte to a file on every tick.
struct TickingForm : tk::Form {
    explicit TickingForm(const wchar_t* title) : tk::Form(Titled(title)) {}
    tk::Timer timer{*this, 10, true, [] {
        HANDLE h = CreateFileW(Env(kTicksVar).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return;
        DWORD written = 0;
        WriteFile(h, "t", 1, &written, nullptr);
        CloseHandle(h);
    }};
};

class Child {
public:
    Child(const char* test, const wchar_t* mode, const std::wstring& ticks) {
        SetEnvironmentVariableW(kModeVar, mode);
        SetEnvironmentVariableW(kTicksVar, ticks.c_str());
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        const std::string name = std::string("ToolkitReport.") + test;
        std::wstring cmd = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + std::wstring(name.begin(), name.end());
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        started_ = CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != 0;
        SetEnvironmentVariableW(kModeVar, nullptr);
    }
    ~Child() {
        if (!started_) return;
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Started() const { return started_; }

    // A visible top-level window of the child with the given class (or any class).
    HWND FindWindowOf(const wchar_t* className, const wchar_t* title, DWORD ms = 15000) const {
        const DWORD start = GetTickCount();
        do {
            struct Search { DWORD pid; const wchar_t* cls; const wchar_t* title; HWND found; } s{
                pi_.dwProcessId, className, title, nullptr};
            EnumWindows([](HWND w, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                wchar_t cls[64] = {}, text[128] = {};
                GetClassNameW(w, cls, 64);
                GetWindowTextW(w, text, 128);
                if (pid == s->pid && IsWindowVisible(w) && (!s->cls || lstrcmpW(cls, s->cls) == 0) &&
                    (!s->title || lstrcmpW(text, s->title) == 0)) {
                    s->found = w;
                    return FALSE;
                }
                return TRUE;
            }, reinterpret_cast<LPARAM>(&s));
            if (s.found) return s.found;
            Sleep(50);
        } while (GetTickCount() - start < ms);
        return nullptr;
    }

    // The exit code, or 1000 when the child has not ended in time.
    DWORD ExitCode(DWORD ms = 15000) const {
        if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return 1000;
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION pi_{};
    bool started_ = false;
};

std::wstring StaticTexts(HWND box) {
    std::wstring all;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[32] = {}, text[512] = {};
        GetClassNameW(c, cls, 32);
        if (lstrcmpiW(cls, L"Static") != 0) continue;
        GetWindowTextW(c, text, 512);
        all += text;
    }
    return all;
}

ULONGLONG FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return 0;
    return (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

// Index of a window in the order of the screen, topmost first; -1 when it is not there.
int ZOrderOf(HWND window) {
    struct Search { HWND window; int index; int at; } s{window, -1, 0};
    EnumWindows([](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (w == s->window) {
            s->index = s->at;
            return FALSE;
        }
        ++s->at;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&s));
    return s.index;
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, static_cast<int>(std::size(cls)));
    if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The shown message box of a thread, or nullptr.
HWND MessageBoxOf(DWORD thread) {
    HWND box = nullptr;
    EnumThreadWindows(thread, &FindMessageBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

}  // namespace

TEST(ToolkitReport, RealReportNamesTheFailureBlocksHandlersAndEndsTheProcess) {
    if (Env(kModeVar) == L"report") {
        // The child: the real report, a ticking form, then a failing handler.
        tk::SetFailureReporter(nullptr);
        TickingForm form(L"Ticking");
        form.Show();
        PumpFor(300);
        tk::Dispatch([] { tk::Raise(L"Cannot load the picture", L"C:\\Lindrova\\data\\pic1.jpg"); });
        ExitProcess(3);   // not reached: the report ends the process
    }
    ScratchDir dir;
    const std::wstring ticks = dir / L"ticks.txt";
    Child child("RealReportNamesTheFailureBlocksHandlersAndEndsTheProcess", L"report", ticks);
    ASSERT_TRUE(child.Started());
    const HWND box = child.FindWindowOf(L"#32770", nullptr);
    ASSERT_NE(box, nullptr) << "no message box";
    wchar_t title[128] = {};
    GetWindowTextW(box, title, 128);
    EXPECT_STREQ(title, L"Lindrova");
    const std::wstring text = StaticTexts(box);
    EXPECT_NE(text.find(L"Cannot load the picture"), std::wstring::npos);
    EXPECT_NE(text.find(L"C:\\Lindrova\\data\\pic1.jpg"), std::wstring::npos);
    // The form's timer ticked before; no tick runs while the box is up.
    const ULONGLONG before = FileSize(ticks);
    EXPECT_GT(before, 0u);
    Sleep(400);
    EXPECT_EQ(FileSize(ticks), before);
    // Closing the box ends the process with a failure code.
    EXPECT_TRUE(PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK))));
    EXPECT_EQ(child.ExitCode(), 1u);
}

// The menu window is topmost and larger than a box, centred like it: every box
// of the program must lie above it, or the program looks hung.
TEST(ToolkitReport, BoxesLieAboveATopmostFormAndTakeTheForeground) {
    const std::wstring mode = Env(kModeVar);
    if (mode == L"failure" || mode == L"message") {
        tk::SetFailureReporter(nullptr);
        tk::SetMessageShower(nullptr);
        TickingForm form(L"Topmost");
        form.Show();
        SetWindowPos(form.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        PumpFor(300);
        if (mode == L"failure") tk::Dispatch([] { tk::Raise(L"Cannot load the picture", L"x.jpg"); });
        tk::Dispatch([] { tk::ShowMessage(L"The flight simulator cannot be started."); });
        ExitProcess(5);   // a message box returns when it is closed
    }
    struct Case { const wchar_t* mode; DWORD exitCode; };
    for (const Case c : {Case{L"failure", 1}, Case{L"message", 5}}) {
        ScratchDir dir;
        Child child("BoxesLieAboveATopmostFormAndTakeTheForeground", c.mode, dir / L"ticks.txt");
        ASSERT_TRUE(child.Started());
        const HWND form = child.FindWindowOf(nullptr, L"Topmost");
        const HWND box = child.FindWindowOf(L"#32770", nullptr);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(box, nullptr) << "no message box";
        ASSERT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
        const int boxAt = ZOrderOf(box);
        ASSERT_GE(boxAt, 0) << "the box is gone";
        EXPECT_LT(boxAt, ZOrderOf(form));
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == box; })) << "the box is not in the foreground";
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
        EXPECT_EQ(child.ExitCode(), c.exitCode);
    }
}

TEST(ToolkitReport, ClosingAFormFromTheSystemEndsTheProgram) {
    if (Env(kModeVar) == L"close") {
        TickingForm form(L"CloseMe");
        form.Show();
        tk::Run();
        ExitProcess(3);   // not reached: the close ends the process
    }
    ScratchDir dir;
    Child child("ClosingAFormFromTheSystemEndsTheProgram", L"close", dir / L"ticks.txt");
    ASSERT_TRUE(child.Started());
    const HWND form = child.FindWindowOf(nullptr, L"CloseMe");
    ASSERT_NE(form, nullptr);
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(child.ExitCode(), 0u);
}

TEST(ToolkitReport, RunRoutesTabToTheFocusOrder) {
    struct TabForm : tk::Form {
        TabForm() : tk::Form(Titled(L"Tabs")) {}
        tk::TextBox first{*this, {150, 150, 1200, 375}};
        tk::TextBox second{*this, {150, 750, 1200, 375}};
    } form;
    form.Show();
    PumpFor(50);
    SetFocus(form.first.hWnd());
    PostMessageW(form.first.hWnd(), WM_KEYDOWN, VK_TAB, 1);
    PostQuitMessage(7);
    EXPECT_EQ(tk::Run(), 7);
    EXPECT_EQ(GetFocus(), form.second.hWnd());
    EXPECT_EQ(form.first.Text(), L"");   // the tab was not typed into the box
}

// A notice goes by itself once what it tells is no longer true, as if its OK
// were clicked; one that is outdated already never shows.
TEST(ToolkitReport, ANoticeGoesByItselfOnceItIsOutdated) {
    tk::SetMessageShower(nullptr);
    static int asked;
    asked = 0;
    tk::ShowNoticeUntil(L"Outdated already", [] { return ++asked > 0; });
    EXPECT_EQ(asked, 1);

    // Should the notice stay, a click ends the test instead of a hang.
    const DWORD thread = GetCurrentThreadId();
    const UniqueKernelHandle returned(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    bool clicked = false;
    std::thread watchdog([&] {
        if (WaitForSingleObject(returned.get(), 15000) == WAIT_OBJECT_0) return;
        clicked = PostMessageW(MessageBoxOf(thread), WM_COMMAND, IDOK, 0) != FALSE;
    });

    // Outdated at the third question while the box is up.
    static HWND box;
    static std::wstring text;
    static int askedWhileUp;
    box = nullptr;
    askedWhileUp = 0;
    tk::ShowNoticeUntil(L"Lindrova is already running.", [] {
        if (HWND shown = MessageBoxOf(GetCurrentThreadId())) {
            box = shown;
            text = StaticTexts(shown);
            ++askedWhileUp;
        }
        return askedWhileUp >= 3;
    });
    SetEvent(returned.get());
    watchdog.join();
    EXPECT_FALSE(clicked) << "the notice stayed";
    EXPECT_EQ(askedWhileUp, 3);
    EXPECT_EQ(text, L"Lindrova is already running.");
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(tk::MessageUp());
}
