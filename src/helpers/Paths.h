#pragma once
// The program folder, and what a folder or file name from outside the
// program must look like before the program builds a path or a command line
// on it.
#include <string>

// The program folder: the folder of the program file, without a trailing
// backslash except at a drive root ("C:\").
std::wstring AppPath();
// The program folder with exactly one trailing backslash.
std::wstring AppPathWithBackslash();
// A folder with exactly one trailing backslash: a drive root such as C:\ stays as it is.
std::wstring WithOneTrailingBackslash(const std::wstring& folder);

// A full folder path: a drive ("X:\...") or a network share
// ("\\server\share..."), with no double quote and no control character, so
// that nothing is resolved against the current folder or drive and nothing
// ends or splits a quoted command line.
bool IsAbsoluteFolder(const std::wstring& path);

// A drive root such as "D:\".
bool IsDriveRoot(const std::wstring& path);
