/*
 * Tests the path helpers. AppPath and AppPathWithBackslash give the folder of the running program,
 * and WithOneTrailingBackslash adds a backslash only when one is missing. IsAbsoluteFolder and
 * IsDriveRoot classify text that comes from outside the program. Each test builds its expectation
 * from a Windows call or a table of cases and names the failing input.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "helpers/Paths.h"

namespace {

// ---------------------------------------------------------------- program folder

TEST(Paths, AppPathIsTheProgramFolder) {
    wchar_t exe[MAX_PATH];
    // The path of the running test program; cutting at its last backslash leaves the folder
    // without a separator.
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder.resize(folder.find_last_of(L'\\'));
    EXPECT_EQ(AppPath(), folder);
    EXPECT_NE(AppPath().back(), L'\\');
}

struct FolderCase {
    const wchar_t* folder;
    const wchar_t* expected;
};

TEST(Paths, WithOneTrailingBackslashEndsInExactlyOne) {
    const FolderCase cases[] = {
        {L"C:\\", L"C:\\"},
        {L"D:\\Games\\Lindrova", L"D:\\Games\\Lindrova\\"},
        {L"C:\\Program Files\\Lindrova", L"C:\\Program Files\\Lindrova\\"},
        {L"\\\\server\\share\\x", L"\\\\server\\share\\x\\"},
    };
    for (const FolderCase& c : cases) EXPECT_EQ(WithOneTrailingBackslash(c.folder), c.expected) << c.folder;
}

TEST(Paths, AppPathWithBackslashIsTheProgramFolderWithOneBackslash) {
    const std::wstring folder = AppPath();
    ASSERT_FALSE(folder.empty());
    ASSERT_NE(folder.back(), L'\\');   // the test program does not lie in a drive root
    EXPECT_EQ(AppPathWithBackslash(), folder + L"\\");
}

// ---------------------------------------------------------------- folders from outside

struct PathCase {
    std::wstring path;
    bool absoluteFolder;
    bool driveRoot;
};

TEST(Paths, FullFoldersAndDriveRoots) {
    const PathCase cases[] = {
        {L"C:\\Program Files\\Microsoft Games\\Flight Simulator 9", true, false},
        {L"d:\\FS9", true, false},
        {L"C:\\", true, true},
        {L"Z:\\", true, true},
        // A drive root is those three characters and nothing more.
        {L"C:\\x", true, false},
        {L"C:\\\\", true, false},
        {L"C:\\ ", true, false},
        {L"\\\\server\\share", true, false},
        {L"\\\\server\\share\\Games\\FS9", true, false},
        // Resolved against the current folder or drive.
        {L"", false, false},
        {L"X", false, false},
        {L"-1", false, false},
        {L"C:", false, false},
        {L"C:FS9", false, false},
        {L"\\FS9", false, false},
        {L"C:/FS9", false, false},
        {L"1:\\FS9", false, false},
        {L"\\\\server", false, false},
        {L"\\\\server\\", false, false},
        {L"\\\\\\share", false, false},
        {L"\\\\server\\\\share", false, false},
        // A quote would end a quoted program name; a control character cut or split it.
        {L"C:\\Sim\" /X \"C:\\Sim", false, false},
        {L"\"C:\\Sim\"", false, false},
        {std::wstring(L"C:\\FS9\0x", 8), false, false},
        {L"C:\\FS9\r\n", false, false},
        {L"C:\\FS9\t", false, false},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(IsAbsoluteFolder(c.path), c.absoluteFolder) << c.path;
        EXPECT_EQ(IsDriveRoot(c.path), c.driveRoot) << c.path;
    }
}

}  // namespace
