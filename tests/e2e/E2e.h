#pragma once
// The world around the program for the end-to-end tests: the demo installation
// of tools/demo/installation.ini in the scratch Wine prefix (program folder and
// simulator folder with blanks in their paths, a decoy C:\Program.exe, the
// add-on's registry key, the user's fs9.cfg, the update installer on the CD in
// drive D:), the running program and the stand-ins' run logs.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "Driver.h"
#include "Titles.h"
#include "support/AddonKey.h"
#include "support/Profile.h"
#include "support/Scratch.h"
#include "support/Text.h"

namespace e2e {

inline const std::wstring kSimTitle = Widen(standin::kSimulatorTitle);
inline const std::wstring kUpdateTitle = Widen(standin::kUpdateTitle);

bool FileThere(const std::wstring& path);

// One start of a stand-in, as it logged it.
struct RunRecord {
    std::string exe;
    std::string cmdline;
    std::string cwd;
};
// Every start that the stand-in at this path logged, oldest first.
std::vector<RunRecord> RunLog(const std::wstring& exePath);

// The demo installation. What it puts in a folder of its own is put there
// afresh and removed whole; at a drive root, only what it put there is
// removed. Every process it started (with the stand-ins they started) is
// ended when it goes.
class Installation {
public:
    // The program goes into `programDir`, or where the table puts it when
    // that is empty: a folder of its own or a drive root such as C:\.
    explicit Installation(bool withUserCfg = true, std::wstring programDir = {});
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // Starts Lindrova.exe in its folder, with the cursor parked off the menu.
    // With the Unix locale "ru_RU.UTF-8", the program runs under code page
    // 1251; see CanStartUnderLocale.
    void Start(const std::wstring& unixLocale = L"");
    // Under Wine, a program takes its code page from its Unix locale, which a
    // Wine child inherits whatever its environment block says. So a start
    // under a locale goes through the Unix wine launcher, whose environment
    // the block is, with LOCPATH naming the build's locale folder (glibc
    // must load the locale, or Wine mistakes every non-ASCII file name).
    // False outside Wine.
    static bool CanStartUnderLocale();
    DWORD Pid() const { return pid_; }
    bool Ended(DWORD timeoutMs) const;
    // The program's exit code once it has ended; STILL_ACTIVE before.
    DWORD ExitCode() const;
    drv::ProgramWindows Windows() const { return drv::FindProgramWindows(pid_); }
    // Waits until the menu window is shown in the normal state.
    HWND WaitMenu(DWORD timeoutMs) const;
    // Waits until the set-up has handed over and the windows have settled:
    // the background maximized, the menu active in front of it; the menu
    // window then, or nullptr.
    HWND WaitHandOver(DWORD timeoutMs) const;

    // A start of Lindrova.exe while the first runs, as a user's second (or
    // third) start; its process is ended when it goes, if it still runs.
    class OtherStart {
    public:
        explicit OtherStart(const PROCESS_INFORMATION& started)
            : process_(started.hProcess), pid_(started.dwProcessId) {}
        ~OtherStart() { EndProcess(process_); }
        OtherStart(OtherStart&& other) noexcept
            : process_(std::exchange(other.process_, nullptr)), pid_(other.pid_) {}
        OtherStart(const OtherStart&) = delete;
        OtherStart& operator=(const OtherStart&) = delete;
        OtherStart& operator=(OtherStart&&) = delete;

        DWORD Pid() const { return pid_; }
        // True when it has ended within the timeout; its exit code.
        bool Ended(DWORD timeoutMs, DWORD& exitCode) const;
        // The message box it shows, or nullptr.
        HWND MessageBox() const { return drv::FindProgramWindows(pid_).messageBox; }

    private:
        HANDLE process_;
        DWORD pid_;
    };
    OtherStart StartAgain() const;

    // A place of the table ("update", "decoy"), filled in.
    std::wstring Place(const char* name) const;
    const std::wstring& ProgramDir() const { return programDir_; }
    std::wstring UserCfg() const { return Place("settings") + L"\\fs9.cfg"; }
    // Joined as the program joins it: C:\ gives C:\\fs9_Lindrova.cfg.
    std::wstring ChallengeCfg() const { return programDir_ + L"\\fs9_Lindrova.cfg"; }
    std::wstring SimExe() const { return Place("simulator") + L"\\fs9.exe"; }

    // Clicks the menu's step button and waits until the menu shows another
    // picture; the menu window then, or nullptr.
    HWND ClickStepForNewPicture(HWND menu, DWORD timeoutMs) const;

    // At step 2: tells the stand-in simulator to stay open, clicks the step
    // button and waits for the simulator's window; that window, or nullptr.
    HWND StartSimulatorThatStays(HWND menu) const;

private:
    // What the installation owns: folders of its own, and at a drive root
    // what it put there (a stand-in with its run log). Removed before it is
    // laid out, and again (as a member, also when the set-up fails) at the end.
    struct Owned {
        std::vector<std::wstring> paths;
        void Add(const std::wstring& path);
        ~Owned();
    };

    // A path of the table with its places filled in.
    std::wstring Expand(const std::string& path) const;
    // Lays out one line of the table's files.
    void Put(const std::string& where, const std::string& what);
    // A name in the program folder, joined with one backslash.
    std::wstring InProgramDir(const wchar_t* name) const;
    void EndProcesses();
    static void EndProcess(HANDLE& process);
    // Starts Lindrova.exe in its folder; the process handle is the caller's.
    PROCESS_INFORMATION StartProgram() const;

    AddonKey key_;
    Profile table_;
    std::wstring programDir_;
    Owned owned_;
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

}  // namespace e2e
