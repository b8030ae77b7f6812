#include "e2e/E2e.h"

#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

std::string Trim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void Copy(const std::wstring& from, const std::wstring& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        throw std::runtime_error("cannot copy " + Narrow(from) + " to " + Narrow(to));
    }
}

// Copies the files of a folder that match the pattern.
void CopyFiles(const std::wstring& fromDir, const wchar_t* pattern, const std::wstring& toDir) {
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

bool IsDriveRoot(const std::wstring& path) { return path.size() == 3 && path[1] == L':' && path[2] == L'\\'; }

// The environment of this process with the given variables ("NAME=value")
// set, as a block for CreateProcessW.
std::vector<wchar_t> EnvironmentWith(const std::vector<std::wstring>& variables) {
    auto set = [&](const wchar_t* entry) {
        for (const std::wstring& v : variables) {
            if (_wcsnicmp(entry, v.c_str(), v.find(L'=') + 1) == 0) return true;
        }
        return false;
    };
    std::vector<wchar_t> block;
    wchar_t* const strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
        if (!set(entry)) block.insert(block.end(), entry, entry + wcslen(entry) + 1);
    }
    FreeEnvironmentStringsW(strings);
    for (const std::wstring& v : variables) block.insert(block.end(), v.c_str(), v.c_str() + v.size() + 1);
    block.push_back(L'\0');
    return block;
}

// Removes the folder's parents up to (not including) `stop` while they are empty.
void RemoveEmptyParents(std::wstring dir, const std::wstring& stop) {
    for (;;) {
        const size_t cut = dir.find_last_of(L'\\');
        if (cut == std::wstring::npos) return;
        dir.resize(cut);
        if (dir.size() <= stop.size() || !RemoveDirectoryW(dir.c_str())) return;
    }
}

void SetAddonValue(HKEY key, const wchar_t* name, const std::wstring& text) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Ends the processes that show a window with this title (stand-ins left open).
void EndWindowOwners(const wchar_t* title) {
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

}  // namespace

std::wstring FromUnix(const char* unixPath) {
    std::wstring path = L"Z:" + Widen(unixPath);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

std::wstring Widen(const std::string& text) { return drv::Widen(text); }

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, path))) return {};
    return path;
}

bool FileThere(const std::wstring& path) {
    const DWORD attr = GetFileAttributesW(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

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

bool ReadAddonValue(const wchar_t* name, std::wstring& text, DWORD& type) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAddonKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    wchar_t data[512] = L"";
    DWORD size = sizeof data - sizeof data[0];
    const LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return false;
    text.assign(data, size / sizeof data[0]);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return true;
}

Ini ParseIni(const std::string& bytes) {
    Ini ini;
    std::map<std::string, std::string>* section = nullptr;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = Trim(bytes.substr(at, end - at));
        at = end + 1;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = &ini[Upper(Trim(line.substr(1, line.size() - 2)))];
            continue;
        }
        const size_t eq = line.find('=');
        if (!section || eq == std::string::npos) continue;
        section->emplace(Upper(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)));
    }
    return ini;
}

std::string IniDiff(const Ini& want, const Ini& got) {
    std::string diff;
    auto note = [&](const std::string& where, const std::string& w, const std::string& g) {
        diff += where + ": want " + w + ", got " + g + "\n";
    };
    for (const auto& [name, keys] : want) {
        const auto s = got.find(name);
        if (s == got.end()) { note("[" + name + "]", "section", "none"); continue; }
        for (const auto& [key, value] : keys) {
            const auto k = s->second.find(key);
            if (k == s->second.end()) note("[" + name + "] " + key, "\"" + value + "\"", "none");
            else if (k->second != value) note("[" + name + "] " + key, "\"" + value + "\"", "\"" + k->second + "\"");
        }
        for (const auto& [key, value] : s->second) {
            if (!keys.count(key)) note("[" + name + "] " + key, "none", "\"" + value + "\"");
        }
    }
    for (const auto& [name, keys] : got) {
        if (!want.count(name)) note("[" + name + "]", "none", "section");
    }
    return diff;
}

Ini ExpectedChallengeCfg(const std::string& userCfg, const std::wstring& programDir) {
    Ini ini = ParseIni(userCfg);
    const std::string situation = Narrow(programDir) + "\\Flights\\Lindrova-01.FLT";
    const struct { const char* section; const char* key; std::string value; } sets[] = {
        {"STARTUP", "SHOW_OPENING_SCREEN", "0"}, {"GRAPHICS", "FULL_SCREEN", "1"},
        {"REALISM", "PFACTOR", "1.000000"},      {"REALISM", "TORQUE", "1.000000"},
        {"REALISM", "GYROEFFECT", "1.000000"},   {"REALISM", "CRASHTOLERANCE", "1.000000"},
        {"REALISM", "GENERAL", "1.000000"},      {"REALISM", "UNLIMITEDFUEL", "False"},
        {"REALISM", "TRUEAIRSPEED", "False"},    {"REALISM", "REALMIXTURE", "True"},
        {"REALISM", "STRESSDAMAGE", "True"},     {"REALISM", "GEFFECT", "True"},
        {"REALISM", "MANUALLIGHTS", "True"},     {"REALISM", "GYRODRIFT", "True"},
        {"REALISM", "CRASHWITHDYN", "True"},     {"REALISM", "CRASHDETECTION", "1"},
        {"USERINTERFACE", "SITUATION", situation}, {"SCENERY", "DYNAMIC_SCENERY", "1"},
        {"SCENERY", "DYN_SCN_DENSITY", "5"},     {"TRAFFICMANAGER", "TRAFFICDENSITY", "100"},
        {"TRAFFICMANAGER", "IFRONLY", "0"},      {"SIM", "SYSCLOCK", "0"},
    };
    for (const auto& s : sets) ini[s.section][s.key] = s.value;
    for (const char* key : {"DEMO_STOP", "SIM_RATE", "SLEW_TOGGLE", "PAUSE_TOGGLE", "REFRESH_SCENERY",
                            "SITUATION_SAVE", "AUTOPILOT_ON", "AP_AIRSPEED_HOLD", "RELOAD_USER_AIRCRAFT"}) {
        ini["KEYBOARD_MAIN"].erase(key);
    }
    return ini;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return {};
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    full.resize(written < n ? written : 0);
    return full;
}

// A fresh scratch folder, without anything an earlier run may have left there.
std::unique_ptr<ScratchDir> FreshDir(const std::wstring& path) {
    RemoveTree(path);
    return std::make_unique<ScratchDir>(path);
}

// ------------------------------------------------------------ installation

Installation::Outside::Outside() {
    DeleteFileW((std::wstring(kDecoyExe) + L".log").c_str());
    // A program that must never run: what an unquoted simulator path would start.
    Copy(FromUnix(INSTALLER_EXE), kDecoyExe);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kAddonKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the add-on's registry key");
    }
    RegDeleteValueW(key, L"Bonus");
    SetAddonValue(key, L"FSPath", kSimDir);
    SetAddonValue(key, L"SCDir", kCdRoot);
    RegCloseKey(key);
}

Installation::Outside::~Outside() {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kAddonKey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Haldemoor");
    DeleteFileW(kDecoyExe);
    DeleteFileW((std::wstring(kDecoyExe) + L".log").c_str());
}

Installation::Installation(bool withUserCfg, std::wstring programDir)
    : programDir_(std::move(programDir)) {
    const std::wstring source = FromUnix(SOURCE_DIR);
    if (!IsDriveRoot(programDir_)) program_ = FreshDir(programDir_);
    data_ = FreshDir(InProgramDir(L"data"));
    flights_ = FreshDir(InProgramDir(L"Flights"));
    Copy(FromUnix(LINDROVA_EXE), InProgramDir(L"Lindrova.exe"));
    CopyFiles(source + L"\\data", L"*.jpg", data_->Path());
    CopyFiles(source + L"\\Flights", L"*", flights_->Path());

    sim_ = FreshDir(kSimDir);
    Copy(FromUnix(FS9_EXE), SimExe());

    cd_ = FreshDir(L"D:\\Kestrana_3");
    MakeDirs(L"D:\\Kestrana_3\\Update");
    Copy(FromUnix(INSTALLER_EXE), kUpdateExe);

    userCfgDir_ = ShellFolder(CSIDL_APPDATA) + L"\\Microsoft\\FS9";
    if (withUserCfg) {
        userCfgFolder_ = FreshDir(userCfgDir_);
        Copy(source + L"\\tools\\demo\\fs9.cfg", UserCfg());
    }
}

Installation::~Installation() {
    EndProcesses();
    userCfgFolder_.reset();
    RemoveEmptyParents(userCfgDir_, ShellFolder(CSIDL_APPDATA));
    cd_.reset();
    sim_.reset();
    RemoveEmptyParents(kSimDir, L"C:\\Program Files");
    // What was put into the program folder, for a drive root that stays.
    for (const std::wstring& file : {InProgramDir(L"Lindrova.exe"), ChallengeCfg()}) {
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
    }
    flights_.reset();
    data_.reset();
    program_.reset();
    RemoveEmptyParents(programDir_, programDir_.substr(0, 2));   // up to the drive
}

std::wstring Installation::InProgramDir(const wchar_t* name) const {
    return (IsDriveRoot(programDir_) ? programDir_ : programDir_ + L"\\") + name;
}

void Installation::EndProcesses() {
    EndWindowOwners(kSimTitle);
    EndWindowOwners(kUpdateTitle);
    EndProcess(again_);
    EndProcess(process_);
}

void Installation::EndProcess(HANDLE& process) {
    if (!process) return;
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 10000);
    }
    CloseHandle(process);
    process = nullptr;
}

bool Installation::CanStartUnderLocale() { return sizeof(WINE_PROGRAM) > 1 && sizeof(LOCALE_PATH) > 1; }

PROCESS_INFORMATION Installation::StartProgram() const {
    const std::wstring exe = InProgramDir(L"Lindrova.exe");
    std::wstring cmdline = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), &cmdline[0], nullptr, nullptr, FALSE, 0, nullptr, programDir_.c_str(), &si,
                        &pi)) {
        throw std::runtime_error("cannot start Lindrova.exe");
    }
    CloseHandle(pi.hThread);
    return pi;
}

void Installation::Start(const std::wstring& unixLocale) {
    drv::MoveCursor(POINT{5, 5});
    if (unixLocale.empty()) {
        const PROCESS_INFORMATION pi = StartProgram();
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
        return;
    }

    if (!CanStartUnderLocale()) throw std::runtime_error("no wine launcher to start under a locale");
    const std::wstring exe = InProgramDir(L"Lindrova.exe");
    const std::wstring launcher = FromUnix(WINE_PROGRAM);
    std::wstring cmdline = L"wine \"" + exe + L"\"";
    std::vector<wchar_t> environment = EnvironmentWith({L"LC_ALL=" + unixLocale, L"LOCPATH=" + Widen(LOCALE_PATH)});
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(launcher.c_str(), &cmdline[0], nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        environment.data(), programDir_.c_str(), &si, &pi)) {
        throw std::runtime_error("cannot start the wine launcher");
    }
    // A Unix process comes without a handle: the program is found by its name.
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    DWORD pid = 0;
    if (!drv::WaitFor([&] { return (pid = drv::FindProcess(L"Lindrova.exe")) != 0; }, 30000)) {
        throw std::runtime_error("Lindrova.exe did not start under the locale");
    }
    process_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process_) throw std::runtime_error("cannot open the Lindrova.exe process");
    pid_ = pid;
}

void Installation::StartAgain() {
    EndProcess(again_);
    const PROCESS_INFORMATION pi = StartProgram();
    again_ = pi.hProcess;
    againPid_ = pi.dwProcessId;
}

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

bool Installation::AgainEnded(DWORD timeoutMs, DWORD& exitCode) const {
    return again_ && WaitForSingleObject(again_, timeoutMs) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(again_, &exitCode);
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

}  // namespace e2e
