#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "helpers/FileExists.h"
#include "support/Scratch.h"
#include "support/ScopedReplace.h"

namespace {

class FileExistsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeDirs(dir_ / L"Sub Folder");
        for (const wchar_t* name : {L"fs9.cfg", L"hidden.cfg", L"readonly.cfg", L"system.cfg", L"both.cfg"})
            WriteFileBytes(dir_ / name, "[Main]\r\n");
    }
    // Sets attributes and checks that the file system took them.
    static void Mark(const std::wstring& path, DWORD attributes) {
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
        ASSERT_EQ(GetFileAttributesW(path.c_str()) & attributes, attributes) << "fixture";
    }

    ScratchDir dir_;
};

struct Case {
    std::wstring path;
    bool exists;
};

TEST_F(FileExistsTest, FilesCountFoldersAndFailuresDoNot) {
    Mark(dir_ / L"hidden.cfg", FILE_ATTRIBUTE_HIDDEN);
    Mark(dir_ / L"readonly.cfg", FILE_ATTRIBUTE_READONLY);
    Mark(dir_ / L"system.cfg", FILE_ATTRIBUTE_SYSTEM);
    Mark(dir_ / L"both.cfg", FILE_ATTRIBUTE_HIDDEN);   // Wine takes one attribute per call
    Mark(dir_ / L"both.cfg", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);

    const std::wstring root = dir_.Path();
    const std::vector<Case> cases = {
        {dir_ / L"fs9.cfg", true},
        {dir_ / L"FS9.CFG", true},
        {dir_ / L"hidden.cfg", true},
        {dir_ / L"readonly.cfg", true},
        {dir_ / L"system.cfg", true},
        {dir_ / L"both.cfg", true},
        {root, false},                           // a folder
        {root + L"\\", false},
        {dir_ / L"Sub Folder", false},
        {L"C:\\", false},                        // a drive root
        {L"C:", false},
        {L"", false},
        {dir_ / L"*.cfg", false},                // wildcards
        {dir_ / L"fs9.cf?", false},
        {dir_ / L"missing.cfg", false},
        {dir_ / L"No Folder\\fs9.cfg", false},
        {dir_ / L"fs9.cfg\\", false},
        {L"Q:\\Kestrana_3\\Update\\Kestrana3-Update1.exe", false},   // no such drive
        {L"D:\\Kestrana_3\\Update\\Kestrana3-Update1.exe", false},   // a CD drive without it
        {std::wstring(L"C:\\windows\\win.ini\0.txt", 23), false},    // a NUL inside is no valid name
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path.c_str();
}

TEST_F(FileExistsTest, PathWithBlanksAndCodePageCharacters) {
    std::vector<Case> cases = {{dir_ / L"Sub Folder\\fs9 copy.cfg", true}};
    if (GetACP() == 1252) cases.push_back({dir_ / L"Sub Folder\\M\u00FCnchen.cfg", true});
    for (const Case& c : cases) {
        WriteFileBytes(c.path, "x");
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path.c_str();
    }
}

// The thread's error mode while the attributes are asked for.
DWORD g_modeAtQuery = 0;
DWORD WINAPI QueryNotingTheErrorMode(LPCSTR path) {
    g_modeAtQuery = GetThreadErrorMode();
    return GetFileAttributesA(path);
}

TEST_F(FileExistsTest, NoDiskBoxWhileItAsksAndTheCallersErrorModeComesBack) {
    // A drive without a medium cannot be made in the scratch prefix, so the
    // query is watched instead: with critical errors failed, the call gets
    // the error itself, and no box asks the user for a disk.
    DWORD callerMode = 0;
    ASSERT_TRUE(SetThreadErrorMode(SEM_NOGPFAULTERRORBOX, &callerMode));
    const ScopedReplace query(FileAttributesCall(), &QueryNotingTheErrorMode);
    const bool exists = FileExists(L"D:\\Kestrana_3\\Update\\Kestrana3-Update1.exe");
    const DWORD after = GetThreadErrorMode();
    SetThreadErrorMode(callerMode, nullptr);

    EXPECT_FALSE(exists);
    EXPECT_NE(g_modeAtQuery & SEM_FAILCRITICALERRORS, 0u) << "asked with the disk box allowed";
    EXPECT_EQ(after, static_cast<DWORD>(SEM_NOGPFAULTERRORBOX)) << "the caller's error mode is not back";
}

}  // namespace
