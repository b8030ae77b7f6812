#pragma once
// The world around the program for the end-to-end tests: a demo installation
// in the scratch Wine prefix (program folder and simulator folder with blanks
// in their paths, a decoy C:\Program.exe, the add-on's registry key, the
// user's fs9.cfg, the update installer on the CD in drive D:), the running
// program, the stand-ins' run logs, and fs9.cfg files read by meaning.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Driver.h"
#include "support/Scratch.h"

namespace e2e {

constexpr wchar_t kAddonKey[] = L"SOFTWARE\\Haldemoor\\Kestrana 3";
constexpr wchar_t kProgramDir[] = L"C:\\Program Files\\Haldemoor\\Kestrana 3\\Lindrova";
constexpr wchar_t kSimDir[] = L"C:\\Program Files\\Microsoft Games\\Flight Simulator 9";
constexpr wchar_t kDecoyExe[] = L"C:\\Program.exe";
constexpr wchar_t kCdRoot[] = L"D:\\";
constexpr wchar_t kUpdateExe[] = L"D:\\Kestrana_3\\Update\\Kestrana3-Update1.exe";
constexpr wchar_t kSimTitle[] = L"Flight Simulator 9 (stand-in)";
constexpr wchar_t kUpdateTitle[] = L"Kestrana 3 Update (stand-in)";

// "/a/b" as Wine sees it: "Z:\a\b".
std::wstring FromUnix(const char* unixPath);
std::wstring Widen(const std::string& ascii);
std::string Narrow(const std::wstring& text);   // system code page

// The shell folder (CSIDL_APPDATA, CSIDL_COMMON_APPDATA).
std::wstring ShellFolder(int csidl);
bool FileThere(const std::wstring& path);

// One start of a stand-in, as it logged it.
struct RunRecord {
    std::string exe;
    std::string cmdline;
    std::string cwd;
};
// Every start that the stand-in at this path logged, oldest first.
std::vector<RunRecord> RunLog(const std::wstring& exePath);

// A registry value under HKLM\<kAddonKey>; false when it cannot be read.
bool ReadAddonValue(const wchar_t* name, std::wstring& text, DWORD& type);

// An fs9.cfg by meaning: section -> key -> value, names in upper case, keys
// and values trimmed.
using Ini = std::map<std::string, std::map<std::string, std::string>>;
Ini ParseIni(const std::string& bytes);
// The differences, one line each; empty when both mean the same.
std::string IniDiff(const Ini& want, const Ini& got);
// The user's configuration with the challenge's settings applied, for a
// program in `programDir` (the start flight is named as the program joins it).
Ini ExpectedChallengeCfg(const std::string& userCfg, const std::wstring& programDir);

// The full path that a path names (".", ".." and doubled backslashes resolved).
std::wstring FullPath(const std::wstring& path);

// The demo installation; everything it made is removed, and every process it
// started (with the stand-ins they started) ended, when it goes.
class Installation {
public:
    // The program goes into `programDir`, a folder of its own (made fresh and
    // removed whole) or a drive root such as C:\ (where only what was put
    // there is removed).
    explicit Installation(bool withUserCfg = true, std::wstring programDir = kProgramDir);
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

    // Starts Lindrova.exe once more while the first runs, as a user's second
    // start; its process is ended with the installation's too.
    void StartAgain();
    DWORD AgainPid() const { return againPid_; }
    // True when the second start has ended within the timeout; its exit code.
    bool AgainEnded(DWORD timeoutMs, DWORD& exitCode) const;

    const std::wstring& ProgramDir() const { return programDir_; }
    std::wstring UserCfg() const { return userCfgDir_ + L"\\fs9.cfg"; }
    // Joined as the program joins it: C:\ gives C:\\fs9_Lindrova.cfg.
    std::wstring ChallengeCfg() const { return programDir_ + L"\\fs9_Lindrova.cfg"; }
    std::wstring SimExe() const { return std::wstring(kSimDir) + L"\\fs9.exe"; }

    // Clicks the menu's step button and waits until the menu shows another
    // picture; the menu window then, or nullptr.
    HWND ClickStepForNewPicture(HWND menu, DWORD timeoutMs) const;

private:
    // What lies outside the scratch folders: the registry key and the decoy.
    // Declared first, so that it is cleaned up also when the set-up fails.
    struct Outside {
        Outside();
        ~Outside();
    };

    void EndProcesses();
    // A name in the program folder, joined with one backslash.
    std::wstring InProgramDir(const wchar_t* name) const;
    static void EndProcess(HANDLE& process);
    // Starts Lindrova.exe in its folder; the process handle is the caller's.
    PROCESS_INFORMATION StartProgram() const;

    Outside outside_;
    std::wstring programDir_;
    std::wstring userCfgDir_;
    std::unique_ptr<ScratchDir> program_, data_, flights_, sim_, cd_, userCfgFolder_;
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    HANDLE again_ = nullptr;
    DWORD againPid_ = 0;
};

}  // namespace e2e
