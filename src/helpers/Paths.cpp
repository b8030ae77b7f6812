#include "helpers/Paths.h"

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
    return serverEnd + 1 < path.size() && path[serverEnd + 1] != L'\\';
}

}  // namespace

bool IsAbsoluteFolder(const std::wstring& path) {
    const bool clean = std::none_of(path.begin(), path.end(),
                                    [](wchar_t c) { return c == L'"' || c < L' '; });
    return clean && (StartsWithDrive(path) || StartsWithShare(path));
}

bool IsDriveRoot(const std::wstring& path) { return path.size() == 3 && StartsWithDrive(path); }
