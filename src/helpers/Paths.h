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

// Whether the full path of `path` fits in MAX_PATH with its terminating NUL,
// the longest that Windows opens here: at most 259 characters. Windows counts
// characters, not the bytes a code page needs for them (a Japanese folder
// name takes two bytes a character under code page 932). When it does not
// fit, the last error says why: ERROR_FILENAME_EXCED_RANGE for a long path.
bool FullPathFits(const std::wstring& path);
