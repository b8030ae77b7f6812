#include "e2e/E2e.h"

#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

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

Installation::Installation(bool withUserCfg) {
    const std::wstring source = FromUnix(SOURCE_DIR);
    program_ = FreshDir(kProgramDir);
    MakeDirs(program_->Path() + L"\\data");
    MakeDirs(program_->Path() + L"\\Flights");
    Copy(FromUnix(LINDROVA_EXE), *program_ / L"Lindrova.exe");
    CopyFiles(source + L"\\data", L"*.jpg", program_->Path() + L"\\data");
    CopyFiles(source + L"\\Flights", L"*", program_->Path() + L"\\Flights");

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
    program_.reset();
    RemoveEmptyParents(kSimDir, L"C:\\Program Files");
    RemoveEmptyParents(kProgramDir, L"C:\\Program Files");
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

namespace {

// Starts Lindrova.exe in its folder; the process handle is the caller's.
PROCESS_INFORMATION StartProgram() {
    const std::wstring exe = std::wstring(kProgramDir) + L"\\Lindrova.exe";
    std::wstring cmdline = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), &cmdline[0], nullptr, nullptr, FALSE, 0, nullptr, kProgramDir, &si, &pi)) {
        throw std::runtime_error("cannot start Lindrova.exe");
    }
    CloseHandle(pi.hThread);
    return pi;
}

}  // namespace

void Installation::Start() {
    drv::MoveCursor(POINT{5, 5});
    const PROCESS_INFORMATION pi = StartProgram();
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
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

HWND Installation::PassFirstStep(HWND menu) const {
    const RECT picture{100, 80, 540, 330};   // the text area of the picture
    const auto first = drv::CaptureScreen(drv::ClientToScreenRect(menu, picture));
    auto changed = [&] {
        menu = WaitMenu(0);
        return menu && drv::CountDifferent(first, drv::CaptureScreen(drv::ClientToScreenRect(menu, picture))) >
                           first.size() / 20;
    };
    return drv::ClickClient(menu, drv::Centre(drv::kStepButton)) && drv::WaitFor(changed, 10000) ? menu : nullptr;
}

}  // namespace e2e
