/*
 * Finds the program folder from the module file name, and checks folder text from outside before
 * the program builds paths or command lines on it. AppPath grows its buffer until the whole name
 * fits, then cuts at the last slash. IsAbsoluteFolder and IsDriveRoot build on the two prefix
 * tests below.
 */
#include "helpers/Paths.h"

#include <windows.h>

#include <algorithm>

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool StartsWithDrive(const std::wstring& path) {
    return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

// "\\server\share", each name at least one character long.
bool StartsWithShare(const std::wstring& path) {
    if (path.compare(0, 2, L"\\\\") != 0) return false;
    const size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring::npos || serverEnd == 2) return false;
    // "\\srv\share" gives serverEnd 5 and 's' at 6, so true; "\\srv\" or "\\srv\\x" gives false.
    return serverEnd + 1 < path.size() && path[serverEnd + 1] != L'\\';
}

}  // namespace

std::wstring AppPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return std::wstring();
        // A truncated name returns the full buffer size, so a 300-character name in 260 returns
        // 260 and the buffer doubles to 520.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return std::wstring();
    path.resize(slash);
    // "C:\app.exe" cut at index 2 leaves "C:", which would mean the drive's current folder.
    if (path.size() == 2 && path[1] == L':') path += L'\\';   // a drive root keeps its backslash
    return path;
}

std::wstring AppPathWithBackslash() { return WithOneTrailingBackslash(AppPath()); }

std::wstring WithOneTrailingBackslash(const std::wstring& folder) {
    if (!folder.empty() && folder.back() == L'\\') return folder;
    return folder + L"\\";
}

bool IsAbsoluteFolder(const std::wstring& path) {
    const bool clean = std::none_of(path.begin(), path.end(),
                                    [](wchar_t c) { return c == L'"' || c < L' '; });
    return clean && (StartsWithDrive(path) || StartsWithShare(path));
}

bool IsDriveRoot(const std::wstring& path) { return path.size() == 3 && StartsWithDrive(path); }

bool FullPathFits(const std::wstring& path) {
    const DWORD full = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);   // with its NUL
    if (full == 0) return false;   // no full path at all: its error stays
    // The count includes the NUL, so 260 passes and 261 fails.
    if (full > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return true;
}
