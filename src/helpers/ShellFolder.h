#pragma once
// The path of a shell folder named by its CSIDL, as the shell holds it (in
// Unicode, so it may hold characters that the system's code page cannot).
#include <windows.h>
#include <shlobj.h>
#include <cstdint>
#include <string>

std::wstring GetSpecialFolder(std::int32_t folder, bool create);

// The shell calls GetSpecialFolder makes whose failures Wine never gives,
// replaceable so that tests can produce them: a failing shell call, an item
// list without a path, a shfolder that will not load, a fallback query that
// fails (through the address looked up). Defaults are the real functions.
struct ShellFolderApi {
    HRESULT (WINAPI* getSpecialFolderLocation)(HWND, int, LPITEMIDLIST*);
    BOOL (WINAPI* getPathFromIDList)(LPCITEMIDLIST, LPWSTR);
    HMODULE (WINAPI* loadLibrary)(LPCSTR);
    FARPROC (WINAPI* getProcAddress)(HMODULE, LPCSTR);
};
ShellFolderApi& ShellFolderCalls();   // the table in use
ShellFolderApi RealShellFolderCalls();
