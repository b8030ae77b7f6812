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
