// What the helpers do with a name that the system's code page cannot hold,
// when a look-alike of it (the name best fit would make of it) exists: they
// never reach the look-alike. The helpers that report no failure answer as
// for a missing file or key; the others raise a failure naming the text.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "helpers/ExecCmd.h"
#include "helpers/FileExists.h"
#include "helpers/Failure.h"
#include "helpers/INI.h"
#include "helpers/Registry.h"
#include "helpers/Handles.h"
#include "helpers/HelperPrograms.h"
#include "support/CodePage.h"
#include "support/Scratch.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// These tests run once more under other code pages (tests/CMakeLists.txt);
// such a run must have the code page it was started for.
TEST(CodePage, IsTheOneTheRunWasStartedFor) {
    char wanted[16] = "";
    if (!GetEnvironmentVariableA("LINDROVA_CODE_PAGE", wanted, sizeof wanted))
        GTEST_SKIP() << "started for no code page in particular (" << GetACP() << ")";
    EXPECT_EQ(std::to_string(GetACP()), wanted);
}

class UnrepresentableText : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<LookAlike> names = LookAlikeOfThisCodePage();
        if (!names) GTEST_SKIP() << "no look-alike known for code page " << GetACP();
        name_ = names->name;
        bestFit_ = names->bestFit;
        keyPath_ = L"Software\\LindrovaTests\\CodePage-" + std::to_wstring(GetCurrentProcessId());
    }
    void TearDown() override {
        // A skipped test has no key: an empty path would empty the whole of
        // HKEY_CURRENT_USER.
        if (keyPath_.empty()) return;
        RegDeleteTreeW(HKEY_CURRENT_USER, keyPath_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\LindrovaTests");   // only when empty
    }

    // Creates the key (with parents) and sets a text value in it.
    void StoreText(const std::wstring& subKey, const std::wstring& name, const std::wstring& text) {
        UniqueHKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    // The value's text, or nothing when it is missing.
    std::optional<std::wstring> StoredText(const std::wstring& subKey, const std::wstring& name) const {
        wchar_t data[256] = L"";
        DWORD size = sizeof data - sizeof data[0];
        if (RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, data,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(data);
    }

    std::wstring name_, bestFit_, keyPath_;
    ScratchDir dir_;
};

TEST_F(UnrepresentableText, FileExistsGivesFalse) {
    WriteFileBytes(dir_ / (bestFit_ + L".cfg"), "[SIM]\r\n");
    MakeDirs(dir_ / bestFit_);
    WriteFileBytes(dir_ / (bestFit_ + L"\\fs9.cfg"), "[SIM]\r\n");
    ASSERT_TRUE(FileExists(dir_ / (bestFit_ + L".cfg")));   // the look-alikes are there

    EXPECT_FALSE(FileExists(dir_ / (name_ + L".cfg")));
    EXPECT_FALSE(FileExists(dir_ / (name_ + L"\\fs9.cfg")));
}

TEST_F(UnrepresentableText, RegistryReadGivesFalseAndLeavesTheTarget) {
    ASSERT_NO_FATAL_FAILURE(StoreText(keyPath_ + L"\\" + bestFit_, L"FSPath", L"C:\\Look-alike"));
    ASSERT_NO_FATAL_FAILURE(StoreText(keyPath_, bestFit_, L"C:\\Look-alike"));
    std::wstring value = L"as before";
    ASSERT_TRUE(RegReadValue(HKEY_CURRENT_USER, keyPath_, bestFit_, value));   // the look-alikes are there

    const struct {
        std::wstring subKey, valueName;
    } cases[] = {{keyPath_ + L"\\" + name_, L"FSPath"}, {keyPath_, name_}};
    for (const auto& c : cases) {
        value = L"as before";
        EXPECT_FALSE(RegReadValue(HKEY_CURRENT_USER, c.subKey, c.valueName, value));
        EXPECT_EQ(value, L"as before");
    }
}

TEST_F(UnrepresentableText, RegistryWriteWritesNothingAndSaysWhy) {
    const std::wstring lookAlikeKey = keyPath_ + L"\\" + bestFit_;
    ASSERT_NO_FATAL_FAILURE(StoreText(lookAlikeKey, L"Bonus", L"as before"));
    ASSERT_NO_FATAL_FAILURE(StoreText(keyPath_, L"Bonus", L"as before"));

    EXPECT_EQ(RegWriteValue(HKEY_CURRENT_USER, keyPath_ + L"\\" + name_, L"Bonus", std::wstring(L"1")),
              ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(StoredText(lookAlikeKey, L"Bonus"), L"as before");

    EXPECT_EQ(RegWriteValue(HKEY_CURRENT_USER, keyPath_, name_, std::wstring(L"1")),
              ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(StoredText(keyPath_, bestFit_), std::nullopt);

    EXPECT_EQ(RegWriteValue(HKEY_CURRENT_USER, keyPath_, L"Bonus", name_), ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(StoredText(keyPath_, L"Bonus"), L"as before");
}

TEST_F(UnrepresentableText, ProfileWriteAndReadRaiseAndTouchNothing) {
    const std::string content = "[SIM]\r\nSYSCLOCK=1\r\n";
    const std::wstring lookAlike = dir_ / (bestFit_ + L".cfg");
    const std::wstring named = dir_ / (name_ + L".cfg");
    WriteFileBytes(lookAlike, content);

    struct Case {
        const char* what;
        std::wstring file, value;
        std::wstring named;   // the text the failure names
    };
    const Case cases[] = {{"file", named, L"0", named}, {"value", lookAlike, name_, name_}};
    for (const Case& c : cases) {
        try {
            IniWriteString(c.file, L"SIM", L"SYSCLOCK", c.value);
            ADD_FAILURE() << c.what << ": written";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.file, c.named) << c.what;
        }
        EXPECT_EQ(ReadFileBytes(lookAlike), content) << c.what;
        EXPECT_FALSE(Exists(named)) << c.what;
    }
    EXPECT_THROW(IniReadString(named, L"SIM", L"SYSCLOCK", std::wstring()), Failure);
}

TEST_F(UnrepresentableText, CommandLineIsNeverRun) {
    const std::wstring lookAlike = dir_ / (bestFit_ + L".exe");
    ASSERT_TRUE(CopyFileW(ExitCodeExe().c_str(), lookAlike.c_str(), FALSE));
    ASSERT_EQ(ExecCmd(L"\"" + lookAlike + L"\" 7"), 7);   // the look-alike runs

    const std::wstring cmdline = L"\"" + dir_ / (name_ + L".exe") + L"\" 7";
    try {
        const std::int32_t code = ExecCmd(cmdline);
        ADD_FAILURE() << "ran, exit code " << code;
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.file, cmdline);
    }
}

}  // namespace
