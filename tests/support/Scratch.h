#pragma once
// A scratch folder for one test, removed with everything in it afterwards.
#include <string>

class ScratchDir {
public:
    ScratchDir();                       // a new folder below the Windows temp folder
    explicit ScratchDir(const std::wstring& path);   // a given folder, created (with parents)
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// The path of a file beside the running test program (the helper programs
// lie there).
std::wstring BesideTestProgram(const char* name);

// Whole-file helpers for fixtures.
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);
void MakeDirs(const std::wstring& path);
void RemoveTree(const std::wstring& path);

// The path of a shell folder (CSIDL_APPDATA, CSIDL_COMMON_APPDATA); empty
// when the shell gives none.
std::wstring ShellFolderPath(int csidl);
// A path of the machine that built the tests (the source tree, a program of
// the build) as this program sees it: a Unix path under Wine's drive Z:
// ("/a/b" is "Z:\a\b"), a Windows path as it stands.
std::wstring HostPath(const char* path);
// The full path that a path names (".", ".." and doubled backslashes
// resolved); the path as it is when it names none.
std::wstring FullPath(const std::wstring& path);
