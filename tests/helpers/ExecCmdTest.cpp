#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "helpers/ExecCmd.h"
#include "helpers/HelperPrograms.h"
#include "support/Scratch.h"
#include "support/ScopedReplace.h"
#include "support/Text.h"
#include "support/TestWindow.h"

namespace {

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// ------------------------------------------------------------------ recorded process calls

struct Record {
    int creates = 0;
    std::string createApplication = "(unset)";
    std::string createCommandLine;
    BOOL createInherit = FALSE;
    DWORD createFlags = 0;
    bool createEnvironmentNull = false;
    bool createDirectoryNull = false;
    STARTUPINFOA createStartup = {};
    DWORD failWith = 0;          // when set, the start fails with this error

    int shellRuns = 0;
    ULONG shellMask = 0;
    std::string shellFile;
    std::string shellParameters = "(unset)";
    bool shellVerbNull = false;
    DWORD shellFailWith = 0;     // when set, the shell start fails with this error

    HWND postOnStart = nullptr;  // when set, gets kProbe as soon as a child has started
};
Record rec;

// The child started last, for a watchdog on another thread.
std::atomic<DWORD> startedPid{0};

const UINT kProbe = WM_APP + 7;

// Notes a child that has started, and posts the probe while it runs.
void Started(DWORD pid) {
    startedPid = pid;
    if (rec.postOnStart) PostMessageW(rec.postOnStart, kProbe, 0, 0);
}

BOOL WINAPI RecordingCreate(LPCSTR application, LPSTR cmdline, LPSECURITY_ATTRIBUTES pa,
                            LPSECURITY_ATTRIBUTES ta, BOOL inherit, DWORD flags, LPVOID env, LPCSTR dir,
                            LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info) {
    ++rec.creates;
    rec.createApplication = application ? application : "(null)";
    rec.createCommandLine = cmdline ? cmdline : "(null)";
    rec.createInherit = inherit;
    rec.createFlags = flags;
    rec.createEnvironmentNull = env == nullptr;
    rec.createDirectoryNull = dir == nullptr;
    rec.createStartup = *startup;
    if (rec.failWith) {
        SetLastError(rec.failWith);
        return FALSE;
    }
    if (!CreateProcessA(application, cmdline, pa, ta, inherit, flags, env, dir, startup, info)) return FALSE;
    Started(info->dwProcessId);
    return TRUE;
}

BOOL WINAPI RecordingShell(SHELLEXECUTEINFOA* info) {
    ++rec.shellRuns;
    rec.shellMask = info->fMask;
    rec.shellFile = info->lpFile ? info->lpFile : "(null)";
    rec.shellParameters = info->lpParameters ? info->lpParameters : "(null)";
    rec.shellVerbNull = info->lpVerb == nullptr;
    if (rec.shellFailWith) {
        SetLastError(rec.shellFailWith);
        return FALSE;
    }
    if (!ShellExecuteExA(info)) return FALSE;
    if (info->hProcess) Started(GetProcessId(info->hProcess));
    return TRUE;
}

class ExecCmdTest : public ::testing::Test {
protected:
    void SetUp() override {
        rec = Record();
        startedPid = 0;
    }
    const ScopedReplace<ProcessApi> calls_{ProcessCalls(), {&RecordingCreate, &RecordingShell}};

    // A folder without blanks in its own path, so that unquoted command lines
    // below it split only where the test says.
    ScratchDir dir_{L"C:\\LindrovaExec" + std::to_wstring(GetCurrentProcessId())};
};

// Creates `file` after a delay from another thread; `created` is set just
// before, so a caller that returns earlier sees it still false.
class DelayedFile {
public:
    explicit DelayedFile(std::wstring file)
        : thread_([this, file] {
              Sleep(600);
              created_ = true;
              WriteFileBytes(file, "go");
          }) {}
    ~DelayedFile() {
        thread_.join();
        Sleep(100);   // a child left running by a failed test still sees the file before it goes
    }
    bool Created() const { return created_; }

private:
    std::atomic<bool> created_{false};
    std::thread thread_;
};

// ------------------------------------------------------------------ real processes

TEST_F(ExecCmdTest, ReturnsTheExitCodeAsSigned32Bits) {
    struct Case {
        const wchar_t* argument;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        {L"0", 0}, {L"42", 42}, {L"0x7FFFFFFF", 0x7FFFFFFF}, {L"0x80000001", -2147483647}, {L"0xFFFFFFFE", -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExecCmd(Quoted(ExitCodeExe()) + L" " + c.argument), c.code) << c.argument;
    }
    EXPECT_EQ(rec.shellRuns, 0);
}

TEST_F(ExecCmdTest, StartsWithTheCallersLineAndFixedSettings) {
    const std::wstring line = Quoted(ExitCodeExe()) + L" 3  /CFG:C:\\Add on\\x.cfg";
    EXPECT_EQ(ExecCmd(line), 3);
    ASSERT_EQ(rec.creates, 1);
    EXPECT_EQ(rec.createApplication, "(null)");
    EXPECT_EQ(rec.createCommandLine, Narrow(line));   // no quotes added, nothing changed
    EXPECT_EQ(rec.createInherit, TRUE);
    EXPECT_EQ(rec.createFlags, static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
    EXPECT_TRUE(rec.createEnvironmentNull);
    EXPECT_TRUE(rec.createDirectoryNull);
    // cb is the record's size; every other field is zero.
    STARTUPINFOA zero = {};
    zero.cb = sizeof(STARTUPINFOA);
    EXPECT_EQ(memcmp(&rec.createStartup, &zero, sizeof zero), 0);
}

TEST_F(ExecCmdTest, UnquotedPathWithBlanksFollowsThePlatformRule) {
    MakeDirs(dir_ / L"Sim Folder");
    ASSERT_TRUE(CopyFileW(ExitCodeExe().c_str(), (dir_ / L"Sim Folder\\code.exe").c_str(), FALSE));
    const std::wstring line = dir_ / L"Sim Folder\\code.exe 7";
    EXPECT_EQ(ExecCmd(line), 7);
    EXPECT_EQ(rec.createCommandLine, Narrow(line));
    // With "Sim.exe" beside the folder, the text up to the first blank names a program.
    ASSERT_TRUE(CopyFileW(ExitCodeExe().c_str(), (dir_ / L"Sim.exe").c_str(), FALSE));
    EXPECT_EQ(ExecCmd(line), 0);   // Sim.exe reads "Folder\code.exe" as its code: 0
    EXPECT_EQ(ExecCmd(dir_ / L"Sim.exe 0x2A"), 42);
}

TEST_F(ExecCmdTest, CommandThatCannotStartReturnsAtOnceWithoutFallback) {
    WriteFileBytes(dir_ / L"notes.txt", "not a program");
    const std::vector<std::wstring> lines = {
        L"C:\\No Such Folder\\fs9.exe /CFG:x",
        Quoted(dir_ / L"missing.exe") + L" 1",
        dir_ / L"notes.txt",
        L"",
    };
    for (const std::wstring& line : lines) {
        EXPECT_EQ(ExecCmd(line), ExecCmdNotStarted) << Narrow(line);
    }
    EXPECT_EQ(rec.creates, static_cast<int>(lines.size()));
    EXPECT_EQ(rec.shellRuns, 0);
}

TEST_F(ExecCmdTest, WaitsForAChildThatRunsOn) {
    const std::wstring flag = dir_ / L"go.flag";
    DelayedFile later(flag);
    EXPECT_EQ(ExecCmd(Quoted(ExitCodeExe()) + L" 5 wait " + Quoted(flag)), 5);
    EXPECT_TRUE(later.Created()) << "returned before the child ended";
}

// ------------------------------------------------------------------ messages during the wait

// A top-level window of the waiting thread, as the program's windows are: it
// notes the setting changes sent to it and the probes dispatched to it.
class WaitingThreadWindow {
public:
    WaitingThreadWindow() {
        settingChanges = 0;
        probesDispatched = 0;
    }
    HWND hwnd() const { return window_.hwnd(); }

    static inline int settingChanges = 0;
    static inline int probesDispatched = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_SETTINGCHANGE && lParam && wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"Environment") == 0)
            ++settingChanges;
        if (msg == kProbe) ++probesDispatched;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    const TestWindow window_{L"LindrovaExecCmdTest", &Proc};
};

// Ends the child when the run has not come back in time, so that a hang fails
// the test instead of blocking it.
class Watchdog {
public:
    static constexpr UINT kKilled = 0xDEAD;
    explicit Watchdog(DWORD timeoutMs)
        : thread_([this, timeoutMs] {
              if (WaitForSingleObject(done_, timeoutMs) != WAIT_TIMEOUT) return;
              fired_ = true;
              if (HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, startedPid)) {
                  TerminateProcess(child, kKilled);
                  CloseHandle(child);
              }
          }) {}
    ~Watchdog() {
        SetEvent(done_);
        thread_.join();
        CloseHandle(done_);
    }
    bool Fired() const { return fired_; }

private:
    HANDLE done_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

TEST_F(ExecCmdTest, AnswersABroadcastWhileItWaitsAndLeavesPostedMessagesQueued) {
    struct Case {
        const char* what;
        DWORD createFails;   // 740: the program asks for elevation and the shell starts it
    };
    const Case cases[] = {{"started directly", 0}, {"started through the shell", 740}};
    for (const Case& c : cases) {
        WaitingThreadWindow window;
        ASSERT_NE(window.hwnd(), nullptr);
        rec.failWith = c.createFails;
        rec.postOnStart = window.hwnd();
        std::int32_t code = 0;
        bool fired = false;
        {
            Watchdog watchdog(20000);
            code = ExecCmd(Quoted(ExitCodeExe()) + L" 7 broadcast");
            fired = watchdog.Fired();
        }
        EXPECT_FALSE(fired) << c.what << ": the child's broadcast was never answered";
        EXPECT_EQ(code, 7) << c.what;
        EXPECT_GE(WaitingThreadWindow::settingChanges, 1) << c.what << ": the broadcast did not reach the window";
        // The probe posted during the run was not dispatched; it is still queued.
        EXPECT_EQ(WaitingThreadWindow::probesDispatched, 0) << c.what;
        MSG msg;
        EXPECT_TRUE(PeekMessageW(&msg, window.hwnd(), kProbe, kProbe, PM_REMOVE)) << c.what;
    }
}

// ------------------------------------------------------------------ elevation

TEST_F(ExecCmdTest, ElevationRequestGoesThroughTheShellAndIsWaitedFor) {
    MakeDirs(dir_ / L"Sim Folder");
    const std::wstring program = dir_ / L"Sim Folder\\code.exe";
    ASSERT_TRUE(CopyFileW(ExitCodeExe().c_str(), program.c_str(), FALSE));
    struct Case {
        std::wstring line;
        std::wstring file;
        std::string parameters;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        {Quoted(program) + L" 7 a", program, "7 a", 7},
        {Quoted(program), program, "(null)", 0},
        {Quoted(program) + L"   0x80000001", program, "0x80000001", -2147483647},
        {program + L" 9", program, "9", 9},                                  // unquoted, with a blank
        {dir_ / L"Sim Folder\\code 11", program, "11", 11},                // ".exe" found as CreateProcess does
    };
    rec.failWith = 740;   // ERROR_ELEVATION_REQUIRED
    for (const Case& c : cases) {
        rec.shellRuns = 0;
        EXPECT_EQ(ExecCmd(c.line), c.code) << Narrow(c.line);
        EXPECT_EQ(rec.shellRuns, 1);
        EXPECT_NE(rec.shellMask & SEE_MASK_NOCLOSEPROCESS, 0u);
        EXPECT_TRUE(rec.shellVerbNull);
        EXPECT_EQ(rec.shellFile, Narrow(c.file)) << Narrow(c.line);
        EXPECT_EQ(rec.shellParameters, c.parameters) << Narrow(c.line);
    }
    // A program at the first blank wins, as with CreateProcess.
    const std::wstring decoy = dir_ / L"Sim.exe";
    ASSERT_TRUE(CopyFileW(ExitCodeExe().c_str(), decoy.c_str(), FALSE));
    EXPECT_EQ(ExecCmd(program + L" 9"), 0);
    EXPECT_EQ(rec.shellFile, Narrow(decoy));
    EXPECT_EQ(rec.shellParameters, "Folder\\code.exe 9");
}

TEST_F(ExecCmdTest, ElevatedChildKeepsTheCallWaiting) {
    const std::wstring flag = dir_ / L"elevated.flag";
    rec.failWith = 740;
    DelayedFile later(flag);
    EXPECT_EQ(ExecCmd(Quoted(ExitCodeExe()) + L" 6 wait " + Quoted(flag)), 6);
    EXPECT_EQ(rec.shellRuns, 1);
    EXPECT_TRUE(later.Created()) << "returned before the child ended";
}

TEST_F(ExecCmdTest, RefusedElevationReturnsAtOnce) {
    rec.failWith = 740;
    rec.shellFailWith = ERROR_CANCELLED;
    EXPECT_EQ(ExecCmd(Quoted(ExitCodeExe()) + L" 1"), ExecCmdNotStarted);
    EXPECT_EQ(rec.creates, 1);
    EXPECT_EQ(rec.shellRuns, 1);
}

TEST_F(ExecCmdTest, OtherStartFailuresDoNotUseTheShell) {
    for (DWORD error : {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_BAD_EXE_FORMAT, ERROR_CANCELLED}) {
        rec.failWith = error;
        EXPECT_EQ(ExecCmd(Quoted(ExitCodeExe()) + L" 1"), ExecCmdNotStarted) << error;
    }
    EXPECT_EQ(rec.shellRuns, 0);
}

}  // namespace
