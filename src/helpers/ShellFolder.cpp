#include "helpers/ShellFolder.h"

#include "helpers/Handles.h"

namespace {

constexpr std::int32_t kFlagCreate = 0x8000;   // CSIDL_FLAG_CREATE
constexpr size_t kPathChars = MAX_PATH;         // 260

using FolderPathFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

// The path buffer the shell writes into: 260 blanks. The path comes as the
// shell holds it, in Unicode: the ANSI calls would hand over a folder that
// the code page cannot hold in best fit (a Polish L with stroke as a plain
// L), which names another folder, maybe another account's.
std::wstring PathBuffer() { return std::wstring(kPathChars, L' '); }

// The buffer up to its first NUL.
std::wstring UpToNul(const std::wstring& buffer) { return buffer.substr(0, buffer.find(L'\0')); }

// The shell's own lookup; false when the shell call fails.
bool FromShell(int folder, std::wstring& path) {
    const ShellFolderApi& api = ShellFolderCalls();
    LPITEMIDLIST list = nullptr;
    if (api.getSpecialFolderLocation(nullptr, folder, &list) != S_OK) return false;
    const UniqueItemList items(list);   // freed after the path is read
    std::wstring buffer = PathBuffer();
    path = api.getPathFromIDList(items.get(), buffer.data()) ? UpToNul(buffer) : std::wstring();
    return true;
}

// The fallback: SHGetFolderPathW of shfolder, loaded for this one lookup.
std::wstring FromShfolder(int folder) {
    const ShellFolderApi& api = ShellFolderCalls();
    std::wstring buffer = PathBuffer();
    const UniqueLibrary library(api.loadLibrary("shfolder"));
    if (!library) return {};
    const FARPROC proc = api.getProcAddress(library.get(), "SHGetFolderPathW");
    if (!proc) return {};
    // Through void(*)(): the generic function pointer type.
    const auto folderPath = reinterpret_cast<FolderPathFn>(reinterpret_cast<void (*)()>(proc));
    if (folderPath(nullptr, folder, nullptr, 0 /* SHGFP_TYPE_CURRENT */, buffer.data()) != S_OK)
        return {};
    return UpToNul(buffer);
}

}  // namespace

ShellFolderApi RealShellFolderCalls() {
    return {&SHGetSpecialFolderLocation, &SHGetPathFromIDListW, &LoadLibraryA, &GetProcAddress};
}

ShellFolderApi& ShellFolderCalls() {
    static ShellFolderApi calls = RealShellFolderCalls();
    return calls;
}

std::wstring GetSpecialFolder(std::int32_t folder, bool create) {
    if (create) folder |= kFlagCreate;
    std::wstring path;
    if (FromShell(folder, path)) return path;
    return FromShfolder(folder);
}
