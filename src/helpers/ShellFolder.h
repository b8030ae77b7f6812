#pragma once
// Module modGetSpecialFolder: the path of a shell folder named by its CSIDL.
#include <windows.h>
#include <shlobj.h>
#include <cstdint>
#include <string>

std::wstring GetSpecialFolder(std::int32_t folder, bool create);

// The shell calls GetSpecialFolder makes, replaceable so that tests can
// produce the failures Wine never gives (a failing shell call, a missing
// shfolder). Defaults are the real functions.
struct ShellFolderApi {
    HRESULT (WINAPI* getSpecialFolderLocation)(HWND, int, LPITEMIDLIST*);
    BOOL (WINAPI* getPathFromIDList)(LPCITEMIDLIST, LPSTR);
    HMODULE (WINAPI* loadLibrary)(LPCSTR);
    BOOL (WINAPI* freeLibrary)(HMODULE);
    FARPROC (WINAPI* getProcAddress)(HMODULE, LPCSTR);
};
ShellFolderApi& ShellFolderCalls();   // the table in use
ShellFolderApi RealShellFolderCalls();
