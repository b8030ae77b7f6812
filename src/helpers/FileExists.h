#pragma once
#include <windows.h>
#include <string>

// True when Path names an existing entry that is neither a folder nor a volume
// label. False on any failure, also for a path that the system's code page
// cannot hold.
bool FileExists(const std::wstring& Path);

// The attribute query FileExists makes, replaceable so tests can see the
// error mode it runs under.
using FileAttributesQuery = DWORD(WINAPI*)(LPCSTR);
FileAttributesQuery& FileAttributesCall();
