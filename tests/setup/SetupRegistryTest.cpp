// GetFSPath and GetCDPath: the simulator folder and the CD folder from the
// add-on's registry key, in every form the values can take.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

#include "challenge/Variablen.h"
#include "setup/Init.h"
#include "setup/SetupSupport.h"
#include "support/AddonKey.h"

namespace {

std::string Dword(DWORD value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

struct ValueCase {
    const char* name;
    DWORD type;
    std::string data;         // stored as both FSPath and SCDir
    std::wstring fsPath;      // strFSPath afterwards
    std::wstring cdPath;      // strCDPath afterwards
    size_t stored = std::string::npos;   // bytes of `data` stored (the rest only follows them)
};
std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

class SetupRegistry : public ::testing::TestWithParam<ValueCase> {
protected:
    AddonKey key;
};

TEST_P(SetupRegistry, ValueReachesTheVariables) {
    const ValueCase& c = GetParam();
    key.Set("FSPath", c.type, c.data, c.stored);
    key.Set("SCDir", c.type, c.data, c.stored);
    Init.GetFSPath();
    Init.GetCDPath();
    EXPECT_EQ(strFSPath, c.fsPath);
    EXPECT_EQ(strCDPath, c.cdPath);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SetupRegistry,
    ::testing::Values(
        // Text stored with its NUL: FSPath exactly the text; SCDir as the reader gives it.
        ValueCase{"TextWithNul", REG_SZ, std::string("C:\\Program Files\\Sim Folder\0", 28),
                  L"C:\\Program Files\\Sim Folder",
                  std::wstring(L"C:\\Program Files\\Sim Folder\0 ", 29)},
        ValueCase{"EmptyText", REG_SZ, std::string("\0", 1), L"", std::wstring(L"\0 ", 2)},
        // Stored without its NUL (an installer's slip): nothing of the text is lost.
        ValueCase{"TextWithoutNul", REG_SZ, "C:\\Sim FolderX", L"C:\\Sim Folder", L"C:\\Sim Folder ", 13},
        ValueCase{"TextEndingInABlankWithoutNul", REG_SZ, "C:\\Sim X", L"C:\\Sim ", L"C:\\Sim  ", 7},
        // A 32-bit number arrives as its decimal digits, which FSPath keeps.
        ValueCase{"DwordDigits", REG_DWORD, Dword(12345), L"12345", L"12345"},
        ValueCase{"DwordAllBits", REG_DWORD, Dword(0xFFFFFFFFu), L"-1", L"-1"},
        // Any other type leaves both empty.
        ValueCase{"ExpandText", REG_EXPAND_SZ, std::string("%ProgramFiles%\\Sim\0", 19), L"", L""},
        ValueCase{"MultiText", REG_MULTI_SZ, std::string("C:\\A\0D:\\\0\0", 10), L"", L""},
        ValueCase{"Binary", REG_BINARY, std::string("\x43\x3a\x5c\x00", 4), L"", L""}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(SetupRegistryMissing, MissingValueOrKeyLeavesBothEmpty) {
    for (const bool keyThere : {true, false}) {
        AddonKey key(keyThere);
        strFSPath = L"earlier";
        strCDPath = L"earlier";
        Init.GetFSPath();
        Init.GetCDPath();
        EXPECT_EQ(strFSPath, L"") << "key there: " << keyThere;
        EXPECT_EQ(strCDPath, L"") << "key there: " << keyThere;
    }
}

}  // namespace
