/*
 * Makes scratch folders for tests and gives whole-file and path helpers for fixtures. A default
 * ScratchDir builds a unique name under the temp folder from the process id, the tick count and a
 * per-process counter. MakeDirs creates that folder one level at a time, and the destructor
 * removes the whole tree through RemoveTree. The other helpers write and read whole files and turn
 * build-host, shell-folder and relative paths into full paths this program can open.
 */
#include "support/Scratch.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "helpers/Paths.h"
#include "support/Text.h"

namespace {
std::wstring UniqueTempPath() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The counter is static and grows with every call, so two folders made in the same tick by one
    // process still get different names.
    static unsigned counter = 0;
    return std::wstring(temp) + L"lindrova-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter);
}
}  // namespace

ScratchDir::ScratchDir() : ScratchDir(UniqueTempPath()) {}

ScratchDir::ScratchDir(const std::wstring& path) : path_(path) {
    while (path_.size() > 3 && path_.back() == L'\\') path_.pop_back();
    MakeDirs(path_);
}

ScratchDir::~ScratchDir() { RemoveTree(path_); }

std::wstring BesideTestProgram(const char* name) { return AppPathWithBackslash() + Widen(name); }

void MakeDirs(const std::wstring& path) {
    // Each prefix that ends before a backslash, and the whole path, is created in turn, starting
    // past the drive root. For "C:\a\b" that is "C:\a" at i = 4 and "C:\a\b" at i = 6. Results are
    // not checked, so levels that already exist pass.
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    }
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            // Attributes are reset first because DeleteFileW and RemoveDirectoryW refuse read-only
            // entries.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(child);
            else DeleteFileW(child.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // Runs after the contents are gone. When the path does not exist, FindFirstFileW fails and
    // only this call runs.
    RemoveDirectoryW(path.c_str());
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS truncates an existing file. Share mode 0 keeps others out until the handle
    // closes.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write fixture file");
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::string ReadFileBytes(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing or unopenable file reads as an empty string, the same as an empty file.
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    CloseHandle(h);
    return out;
}

std::wstring ShellFolderPath(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, path))) return {};
    return path;
}

std::wstring HostPath(const char* path) {
    // A leading '/' marks a Unix path, so "/a/b" becomes "Z:/a/b" and then "Z:\a\b" below.
    std::wstring host = (path[0] == '/' ? L"Z:" : L"") + Widen(path);
    std::replace(host.begin(), host.end(), L'/', L'\\');
    return host;
}

std::wstring FullPath(const std::wstring& path) {
    // With a zero-size buffer the call returns the length needed including the terminator. The
    // second call returns the characters written without it, so success gives written < n, and the
    // resize drops the terminator slot.
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    if (written == 0 || written >= n) return path;
    full.resize(written);
    return full;
}
