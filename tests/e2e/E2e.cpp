#include "e2e/E2e.h"

#include "helpers/Paths.h"

#include <shlobj.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

void Copy(const std::wstring& from, const std::wstring& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        throw std::runtime_error("cannot copy " + Narrow(from) + " to " + Narrow(to));
    }
}

// Copies the files of a folder that match the pattern.
void CopyFiles(const std::wstring& fromDir, const wchar_t* pattern, const std::wstring& toDir) {
    // FindFirstFileW failing means no file matches, and that fails the set-up instead of copying
    // nothing; subfolders that match are skipped, not copied.
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((fromDir + L"\\" + pattern).c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) throw std::runtime_error("no files in " + Narrow(fromDir));
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            Copy(fromDir + L"\\" + fd.cFileName, toDir + L"\\" + fd.cFileName);
        }
    } while (FindNextFileW(find, &fd));
    FindClose(find);
}

// Removes a file with what a stand-in leaves beside it, or a folder whole.
void RemoveOwned(const std::wstring& path) {
    // Each owned path is tried as itself, with its run log and with its stay marker. The read-only
    // attribute is cleared first because DeleteFileW refuses a read-only file, and failures are
    // ignored because most of these files are absent.
    for (const wchar_t* suffix : {L"", L".log", L".stay"}) {
        const std::wstring file = path + suffix;
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
    }
    RemoveTree(path);
}

// The environment of this process with the given variables ("NAME=value")
// set, as a block for CreateProcessW.
std::vector<wchar_t> EnvironmentWith(const std::vector<std::wstring>& variables) {
    // An entry counts as set when its name up to and including '=' matches a variable's, ignoring
    // case: for "LC_ALL=ru_RU.UTF-8" the first 7 characters are compared, so an inherited
    // "lc_all=C" is dropped.
    auto set = [&](const wchar_t* entry) {
        for (const std::wstring& v : variables) {
            if (_wcsnicmp(entry, v.c_str(), v.find(L'=') + 1) == 0) return true;
        }
        return false;
    };
    std::vector<wchar_t> block;
    wchar_t* const strings = GetEnvironmentStringsW();
    // The block is NUL-terminated strings ended by an empty string, so the walk stops at the first
    // empty entry.
    for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
        if (!set(entry)) block.insert(block.end(), entry, entry + wcslen(entry) + 1);
    }
    FreeEnvironmentStringsW(strings);
    // Adding one past size() copies each variable's terminating NUL; the final push_back supplies
    // the empty string that ends the block.
    for (const std::wstring& v : variables) block.insert(block.end(), v.c_str(), v.c_str() + v.size() + 1);
    block.push_back(L'\0');
    return block;
}

// Removes the folder's parents while they are empty.
void RemoveEmptyParents(std::wstring dir) {
    // cut > 2 keeps the drive root: "C:\x\y\z" tries "C:\x\y", then "C:\x", and stops at cut 2.
    // RemoveDirectoryW fails on a folder that is not empty, which ends the walk.
    for (size_t cut; (cut = dir.find_last_of(L'\\')) != std::wstring::npos && cut > 2;) {
        dir.resize(cut);
        if (!RemoveDirectoryW(dir.c_str())) return;
    }
}

// Ends the processes that show a window with this title (stand-ins left open).
void EndWindowOwners(const wchar_t* title) {
    // At most ten windows are handled; waiting for each process to end makes its window go before
    // the next search. An owner that cannot be opened ends the loop.
    for (int i = 0; i < 10; ++i) {
        HWND wnd = drv::FindTopWindow(0, title);
        if (!wnd) return;
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, drv::ProcessOf(wnd));
        if (!process) return;
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

// Starts a program in the folder; false when it cannot be started. The thread
// handle is closed, the process handle (none for a Unix program) is the caller's.
bool Launch(const std::wstring& program, std::wstring cmdline, DWORD flags, void* environment,
            const std::wstring& folder, PROCESS_INFORMATION& pi) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    pi = {};
    // cmdline is taken by value because CreateProcessW may write into the buffer it is given.
    if (!CreateProcessW(program.c_str(), &cmdline[0], nullptr, nullptr, FALSE, flags, environment, folder.c_str(),
                        &si, &pi))
        return false;
    if (pi.hThread) CloseHandle(pi.hThread);
    pi.hThread = nullptr;
    return true;
}

}  // namespace

// A folder at the path counts as not there.
bool FileThere(const std::wstring& path) {
    const DWORD attr = GetFileAttributesW(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

// Lines are split at CRLF, and a last line without one is still read. Each "exe=" line starts a
// record, and the "cmdline=" and "cwd=" lines that follow fill the newest one. Lines before the
// first exe and lines without '=' are skipped, so "exe=a\r\ncmdline=\"a\"\r\n" gives one record.
std::vector<RunRecord> RunLog(const std::wstring& exePath) {
    std::vector<RunRecord> runs;
    const std::string text = ReadFileBytes(exePath + L".log");
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "exe") runs.push_back(RunRecord{value, {}, {}});
        if (runs.empty()) continue;
        if (key == "cmdline") runs.back().cmdline = value;
        if (key == "cwd") runs.back().cwd = value;
    }
    return runs;
}

// ------------------------------------------------------------ installation

void Installation::Owned::Add(const std::wstring& path) {
    // A path added twice is cleared only once, before anything is put there.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
    RemoveOwned(path);   // what an earlier run may have left
    paths.push_back(path);
}

Installation::Owned::~Owned() {
    for (const std::wstring& path : paths) {
        RemoveOwned(path);
        // A folder left empty by the removal goes too, up to the drive root.
        RemoveEmptyParents(path);
    }
}

// A table missing one of its three sections makes the constructor throw before anything is laid
// out.
Installation::Installation(bool withUserCfg, std::wstring programDir)
    : table_(Profile::Load(HostPath(SOURCE_DIR) + L"\\tools\\demo\\installation.ini")),
      programDir_(std::move(programDir)) {
    if (!table_.Find("places") || !table_.Find("files") || !table_.Find("registry"))
        throw std::runtime_error("cannot read tools/demo/installation.ini");
    if (programDir_.empty()) programDir_ = Expand(table_.Get("places", "program").value_or(""));
    for (const Profile::Entry& file : table_.Find("files")->entries) {
        // The comparison uses expanded paths, so leaving out the user's fs9.cfg works however the
        // table spells its place.
        if (withUserCfg || Expand(file.key) != UserCfg()) Put(file.key, file.value);
    }
    for (const Profile::Entry& value : table_.Find("registry")->entries) {
        if (value.key == "key") {
            if (Widen(value.value) != AddonKey::kPath) throw std::runtime_error("the table names another key");
        } else {
            // Values are expanded and stored with an explicit trailing NUL, as REG_SZ data carries
            // its terminator. The "key" line is only checked against AddonKey::kPath.
            AddonKey::Set(value.key.c_str(), REG_SZ, Narrow(Expand(value.value)) + '\0');
        }
    }
}

Installation::~Installation() {
    EndProcesses();
    // The program's own file, for a drive root that stays.
    SetFileAttributesW(ChallengeCfg().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(ChallengeCfg().c_str());
}

std::wstring Installation::Place(const char* name) const {
    // A folder passed to the constructor overrides the table here, so "{program}" in any table
    // path follows it.
    if (std::string(name) == "program") return programDir_;
    return Expand(table_.Get("places", name).value_or(""));
}

std::wstring Installation::InProgramDir(const wchar_t* name) const {
    return WithOneTrailingBackslash(programDir_) + name;
}

std::wstring Installation::Expand(const std::string& path) const {
    std::wstring out;
    for (size_t at = 0; at < path.size();) {
        // With no '{', open is npos, and the search for '}' from npos finds nothing, so the rest
        // is copied literally.
        const size_t open = path.find('{', at), close = path.find('}', open);
        if (open == std::string::npos || close == std::string::npos) {
            out += Widen(path.substr(at));
            break;
        }
        const std::string name = path.substr(open + 1, close - open - 1);
        out += Widen(path.substr(at, open - at));
        // Places can name other places; Place expands them through this function again.
        out += name == "appdata" ? ShellFolderPath(CSIDL_APPDATA) : Place(name.c_str());
        at = close + 1;
    }
    // A drive root takes no second backslash.
    if (out.size() > 3 && out.compare(1, 3, L":\\\\") == 0) out.erase(2, 1);
    return out;
}

void Installation::Put(const std::string& where, const std::string& what) {
    const std::wstring to = Expand(where);
    // Its owner: the folder of the place it goes into, or at a drive root the
    // first name below the root.
    const size_t brace = where.find('}');
    const std::wstring place = where[0] == '{' ? Expand(where.substr(0, brace + 1)) : L"";
    const bool inPlace = !place.empty() && !IsDriveRoot(place) && where.size() > brace + 1;
    owned_.Add(inPlace ? place : to.substr(0, to.find(L'\\', 3)));

    // Three names stand for built programs; any other value is a path under the source folder.
    const std::wstring source = what == "Lindrova"    ? HostPath(LINDROVA_EXE)
                                : what == "fs9"       ? HostPath(FS9_EXE)
                                : what == "installer" ? HostPath(INSTALLER_EXE)
                                                      : HostPath(SOURCE_DIR) + L"\\" + Widen(what);
    const size_t cut = source.find_last_of(L'\\');
    // A wildcard source makes the destination a folder that receives every matching file;
    // otherwise the parent folders are made and one file is copied.
    if (source.find(L'*') != std::wstring::npos) {
        MakeDirs(to);
        CopyFiles(source.substr(0, cut), source.substr(cut + 1).c_str(), to);
    } else {
        MakeDirs(to.substr(0, to.find_last_of(L'\\')));
        Copy(source, to);
    }
}

void Installation::EndProcesses() {
    EndWindowOwners(kSimTitle.c_str());
    EndWindowOwners(kUpdateTitle.c_str());
    EndProcess(process_);
}

void Installation::EndProcess(HANDLE& process) {
    if (!process) return;
    // Only a process still running is terminated. The handle is then closed and nulled, so a
    // second call does nothing.
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 10000);
    }
    CloseHandle(process);
    process = nullptr;
}

// An empty string literal has size 1, so this is true only when both build-time paths are
// non-empty.
bool Installation::CanStartUnderLocale() { return sizeof(WINE_PROGRAM) > 1 && sizeof(LOCALE_PATH) > 1; }

PROCESS_INFORMATION Installation::StartProgram() const {
    const std::wstring exe = InProgramDir(L"Lindrova.exe");
    PROCESS_INFORMATION pi;
    // The executable is quoted because the program folder may contain blanks; the program runs
    // with its own folder as working folder.
    if (!Launch(exe, L"\"" + exe + L"\"", 0, nullptr, programDir_, pi))
        throw std::runtime_error("cannot start Lindrova.exe");
    return pi;
}

void Installation::Start(const std::wstring& unixLocale) {
    // The cursor is parked in the screen corner so that no button starts out highlighted.
    drv::MoveCursor(POINT{5, 5});
    if (unixLocale.empty()) {
        const PROCESS_INFORMATION pi = StartProgram();
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
        return;
    }

    if (!CanStartUnderLocale()) throw std::runtime_error("no wine launcher to start under a locale");
    const std::wstring exe = InProgramDir(L"Lindrova.exe");
    const std::wstring launcher = HostPath(WINE_PROGRAM);
    std::vector<wchar_t> environment = EnvironmentWith({L"LC_ALL=" + unixLocale, L"LOCPATH=" + Widen(LOCALE_PATH)});
    PROCESS_INFORMATION pi;
    // CREATE_UNICODE_ENVIRONMENT is needed because the block is made of wide characters.
    if (!Launch(launcher, L"wine \"" + exe + L"\"", CREATE_UNICODE_ENVIRONMENT, environment.data(), programDir_, pi))
        throw std::runtime_error("cannot start the wine launcher");
    // A Unix process comes without a handle: the program is found by its name.
    if (pi.hProcess) CloseHandle(pi.hProcess);
    DWORD pid = 0;
    if (!drv::WaitFor([&] { return (pid = drv::FindProcess(L"Lindrova.exe")) != 0; }, 30000)) {
        throw std::runtime_error("Lindrova.exe did not start under the locale");
    }
    // These are the rights that Ended, ExitCode and EndProcess use.
    process_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process_) throw std::runtime_error("cannot open the Lindrova.exe process");
    pid_ = pid;
}

Installation::OtherStart Installation::StartAgain() const { return OtherStart(StartProgram()); }

bool Installation::Ended(DWORD timeoutMs) const {
    return process_ && WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

DWORD Installation::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (process_) GetExitCodeProcess(process_, &code);
    return code;
}

HWND Installation::WaitMenu(DWORD timeoutMs) const {
    HWND menu = nullptr;
    // WaitFor's result is not used; the state is checked again afterwards, so a timeout returns
    // nullptr.
    drv::WaitFor(
        [&] {
            menu = Windows().menu;
            const drv::WindowState s = drv::StateOf(menu);
            return s.visible && !s.iconic;
        },
        timeoutMs);
    const drv::WindowState s = drv::StateOf(menu);
    return s.visible && !s.iconic ? menu : nullptr;
}

HWND Installation::WaitHandOver(DWORD timeoutMs) const {
    // The menu is shown a moment before the background, whose activation
    // then gives the menu the focus back: the state must hold for a while.
    const DWORD kSettled = 300;
    // heldSince goes back to 0 whenever the state is lost. Example: first seen at t=1000 and still
    // true at t=1300, the menu is returned.
    const auto handedOver = [&] {
        const drv::ProgramWindows w = Windows();
        const drv::WindowState background = drv::StateOf(w.background), menu = drv::StateOf(w.menu);
        return background.visible && background.zoomed && menu.visible && !menu.iconic && menu.active;
    };
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    ULONGLONG heldSince = 0;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (!handedOver()) {
            heldSince = 0;
        } else if (heldSince == 0) {
            heldSince = now;
        } else if (now - heldSince >= kSettled) {
            return WaitMenu(0);
        }
        // The deadline is checked after the state, so the last poll still counts.
        if (now >= deadline) return nullptr;
        Sleep(20);
    }
}

bool Installation::OtherStart::Ended(DWORD timeoutMs, DWORD& exitCode) const {
    // The exit code is read only once the process has ended.
    return process_ && WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(process_, &exitCode);
}

HWND Installation::ClickStepForNewPicture(HWND menu, DWORD timeoutMs) const {
    // The text area of the picture: every stage shows another text there.
    const RECT picture{100, 80, 540, 330};
    const auto before = drv::CaptureScreen(drv::ClientToScreenRect(menu, picture));
    if (!drv::ClickClient(menu, drv::Centre(drv::kStepButton))) return nullptr;
    HWND shown = nullptr;
    const bool changed = drv::WaitFor(
        [&] {
            shown = WaitMenu(0);
            return shown && drv::CountDifferent(before, drv::CaptureScreen(drv::ClientToScreenRect(shown, picture))) >
                                before.size() / 20;
        },
        timeoutMs);
    return changed ? shown : nullptr;
}

HWND Installation::StartSimulatorThatStays(HWND menu) const {
    // The stay marker is written before the click so that it is already there when the simulator
    // starts; RemoveOwned deletes it with the simulator.
    WriteFileBytes(SimExe() + L".stay", "");
    if (!drv::ClickClient(menu, drv::Centre(drv::kStepButton))) return nullptr;
    HWND sim = nullptr;
    const bool shown =
        drv::WaitFor([&] { return IsWindowVisible(sim = drv::FindTopWindow(0, kSimTitle.c_str())) != FALSE; }, 20000);
    return shown ? sim : nullptr;
}

}  // namespace e2e
