/*
 * Tests RegReadValue and RegWriteValue on a fresh key under HKEY_LOCAL_MACHINE that each test
 * creates and removes. RegReadValue opens a key by path, fills the caller's string from a REG_SZ
 * or REG_DWORD value, and returns whether it succeeded. RegWriteValue stores a string as REG_SZ or
 * a 16- or 32-bit integer as REG_DWORD, and returns the registry status. The fixture's Store,
 * StoreBytes and Query set and read raw values on the open key, so the tests set up and check
 * bytes without going through the code under test. The tests cover value types, code-page
 * conversion, name case, missing keys, failing writes and refused access.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "helpers/Handles.h"
#include "helpers/Registry.h"
#include "support/ReadOnlyKey.h"

namespace {

// A key of our own under HKLM\SOFTWARE\LindrovaTests, created for one test
// and removed with everything below it afterwards.
class RegistryKey : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and tick count make it unlikely that two runs, at once or one after
        // another, meet the same key.
        path_ = L"SOFTWARE\\LindrovaTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The handle is kept only once creation has succeeded. On failure key_ stays null, and
        // TearDown skips the close.
        key_ = key;
    }
    void TearDown() override {
        if (key_) RegCloseKey(key_);
        // Removes the test's key together with any subkeys the test created under it.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, path_.c_str());
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\LindrovaTests");   // only when empty
    }

    void Store(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }
    void StoreBytes(const char* name, DWORD type, const std::string& bytes) {
        // The ANSI form converts text values from the system code page, so a case states its text
        // as code-page bytes.
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    struct Stored {
        LONG status = -1;
        DWORD type = 0;
        std::string bytes;
    };
    Stored Query(const char* name) const {
        Stored s;
        DWORD size = 0;
        // The first call, without a buffer, only asks for the size. The second fills a buffer of
        // that size, and the resize trims it to what was returned.
        s.status = RegQueryValueExA(key_, name, nullptr, &s.type, nullptr, &size);
        if (s.status != ERROR_SUCCESS) return s;
        s.bytes.assign(size, '\0');
        s.status = RegQueryValueExA(key_, name, nullptr, &s.type,
                                    reinterpret_cast<BYTE*>(s.bytes.data()), &size);
        s.bytes.resize(size);
        return s;
    }

    std::wstring path_;
    HKEY key_ = nullptr;
};

using RegistryRead = RegistryKey;
using RegistryWrite = RegistryKey;

// A marker that shows whether a read left its target alone.
const std::wstring kUntouched = L"as before";

// ------------------------------------------------------------------ reading

struct ReadCase {
    const char* name;
    DWORD type;
    std::string stored;
    std::wstring expected;   // the caller's text after a successful read
};

TEST_F(RegistryRead, ValuesOfEachTypeArriveAsTheCallerSeesThem) {
    std::vector<ReadCase> cases = {
        // Text with its NUL (n + 1 bytes) comes back as n + 2 characters.
        {"Text", REG_SZ, std::string("C:\\Sim Folder\0", 14), std::wstring(L"C:\\Sim Folder\0 ", 15)},
        {"Empty", REG_SZ, std::string("\0", 1), std::wstring(L"\0 ", 2)},
        {"All bits", REG_DWORD, std::string("\xFF\xFF\xFF\xFF", 4), L"-1"},
        {"Highest bit", REG_DWORD, std::string("\x00\x00\x00\x80", 4), L"-2147483648"},
        {"Positive", REG_DWORD, std::string("\x2A\x00\x00\x00", 4), L"42"},
        {"Zero", REG_DWORD, std::string(4, '\0'), L"0"},
        // Other types: true, and the target keeps what it held.
        {"Expand", REG_EXPAND_SZ, std::string("%ProgramFiles%\\X\0", 17), kUntouched},
        {"Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5), kUntouched},
        {"Binary", REG_BINARY, std::string("\x01\x02\x03", 3), kUntouched},
        {"Quad", REG_QWORD, std::string("\x01\0\0\0\0\0\0\0", 8), kUntouched},
        {"None", REG_NONE, std::string(), kUntouched},
    };
    if (GetACP() == 1252) {   // text crosses in the system code page
        cases.push_back({"Code page", REG_SZ, std::string("M\xFC" "nchen\0", 8),
                         std::wstring(L"M\u00FCnchen\0 ", 9)});
    }
    for (const ReadCase& c : cases) {
        StoreBytes(c.name, c.type, c.stored);
        // Each case starts from the marker, so a type that is not read leaves it visible while the
        // call still returns true.
        std::wstring value = kUntouched;
        std::wstring name(c.name, c.name + std::char_traits<char>::length(c.name));
        EXPECT_TRUE(RegReadValue(HKEY_LOCAL_MACHINE, path_, name, value)) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

TEST_F(RegistryRead, TextIsTheStoredTextItsNulAndOneBlank) {
    const std::wstring text = L"D:\\";
    Store(L"SCDir", REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    std::wstring value;
    ASSERT_TRUE(RegReadValue(HKEY_LOCAL_MACHINE, path_, L"SCDir", value));
    ASSERT_EQ(value.size(), text.size() + 2);
    EXPECT_EQ(value.substr(0, text.size()), text);
    EXPECT_EQ(value[text.size()], L'\0');
    EXPECT_EQ(value[text.size() + 1], L' ');
}

// Key and value names reach the registry in the system code page, each
// character as it is, and the registry matches them without regard to case
// (the bonus is written under "Software\..." and read under "SOFTWARE\...").
TEST_F(RegistryKey, NamesCrossInTheCodePageAndMatchWithoutCase) {
    struct Case {
        std::wstring key, value;             // as stored
        std::wstring keyCalled, valueCalled; // as the reader and the writer are given them
    };
    std::vector<Case> cases = {
        {L"Haldemoor\\Kestrana 3", L"FSPath", L"HALDEMOOR\\kestrana 3", L"fspath"},
    };
    if (GetACP() == 1252) {
        // The euro sign and the ligature are 0x80 and 0x8C in the code page,
        // not the low byte of their UTF-16 value.
        const std::wstring key = L"Caf\u00e9 \u20ac", value = L"\u0152uvre \u00fc";
        cases.push_back({key, value, key, value});
    }
    for (const Case& c : cases) {
        // Names the case in failure messages; the narrowing serves only that display.
        SCOPED_TRACE(std::string(c.keyCalled.begin(), c.keyCalled.end()));
        UniqueHKey sub;
        // The key and value are created under their stored spelling. The read and write below use
        // the called spelling instead.
        ASSERT_EQ(RegCreateKeyExW(key_, c.key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, sub.put(), nullptr),
                  ERROR_SUCCESS);
        const wchar_t stored[] = L"old";
        ASSERT_EQ(RegSetValueExW(sub.get(), c.value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(stored),
                                 sizeof stored),
                  ERROR_SUCCESS);

        const std::wstring called = path_ + L"\\" + c.keyCalled;
        std::wstring read;
        // The reader is given the called spelling, and the registry's case-insensitive matching
        // must find the stored key and value.
        EXPECT_TRUE(RegReadValue(HKEY_LOCAL_MACHINE, called, c.valueCalled, read));
        EXPECT_EQ(read, std::wstring(L"old\0 ", 5));

        // The writer replaces that very value and adds none.
        EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, called, c.valueCalled, std::wstring(L"new")), ERROR_SUCCESS);
        wchar_t now[16] = {};
        DWORD size = sizeof now;
        // Read back under the stored spelling, to show the writer changed that same value.
        EXPECT_EQ(RegQueryValueExW(sub.get(), c.value.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(now), &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(now, L"new");
        DWORD values = 0;
        // Counting the key's values shows no second value appeared under the called name.
        RegQueryInfoKeyW(sub.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr);
        EXPECT_EQ(values, 1u);
    }
}

TEST_F(RegistryRead, MissingKeyOrValueGivesFalseAndLeavesTheTarget) {
    struct Case {
        std::wstring key, value;
    };
    const std::vector<Case> cases = {
        {path_ + L"\\Missing", L"FSPath"},
        {path_, L"Missing"},
        {L"SOFTWARE\\LindrovaTests\\NoSuchKey\\Deeper", L"FSPath"},
    };
    for (const Case& c : cases) {
        std::wstring value = kUntouched;
        EXPECT_FALSE(RegReadValue(HKEY_LOCAL_MACHINE, c.key, c.value, value)) << c.value.c_str();
        EXPECT_EQ(value, kUntouched);
    }
    // The failed open created nothing.
    HKEY probe = nullptr;
    // This opens rather than creates, so a key left behind by a failed read would show up as
    // success.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (path_ + L"\\Missing").c_str(), 0, KEY_READ, &probe),
              ERROR_FILE_NOT_FOUND);
}

// ------------------------------------------------------------------ writing

TEST_F(RegistryWrite, TextIsStoredWithItsNul) {
    EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, L"Bonus", std::wstring(L"Lindrova1")), ERROR_SUCCESS);
    const Stored s = Query("Bonus");
    ASSERT_EQ(s.status, ERROR_SUCCESS);
    EXPECT_EQ(s.type, static_cast<DWORD>(REG_SZ));
    // Query's ANSI view shows the nine characters and the terminating NUL.
    EXPECT_EQ(s.bytes, std::string("Lindrova1\0", 10));

    EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, L"Empty", std::wstring()), ERROR_SUCCESS);
    // Even an empty string is stored as one NUL.
    EXPECT_EQ(Query("Empty").bytes, std::string("\0", 1));
}

TEST_F(RegistryWrite, IntegersOfBothWidthsBecomeFourByteDwords) {
    struct Case {
        const char* name;
        RegData value;
        std::string bytes;
    };
    // 16-bit values are widened with their sign: -2 becomes FE FF FF FF, in little-endian order
    // like every case here.
    const std::vector<Case> cases = {
        {"Short", std::int16_t{7}, std::string("\x07\0\0\0", 4)},
        {"NegativeShort", std::int16_t{-2}, std::string("\xFE\xFF\xFF\xFF", 4)},
        {"Long", std::int32_t{0x12345678}, std::string("\x78\x56\x34\x12", 4)},
        {"NegativeLong", std::int32_t{-1}, std::string("\xFF\xFF\xFF\xFF", 4)},
    };
    for (const Case& c : cases) {
        std::wstring name(c.name, c.name + std::char_traits<char>::length(c.name));
        EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, name, c.value), ERROR_SUCCESS) << c.name;
        const Stored s = Query(c.name);
        EXPECT_EQ(s.type, static_cast<DWORD>(REG_DWORD)) << c.name;
        EXPECT_EQ(s.bytes, c.bytes) << c.name;
    }
}

TEST_F(RegistryWrite, OtherKindsOpenAndCloseTheKeyAndStoreNothing) {
    StoreBytes("Kept", REG_SZ, std::string("old\0", 4));
    // A double, both bools and the empty alternative. Each reports success yet stores nothing,
    // under an existing name or a new one.
    const std::vector<RegData> values = {1.5, true, false, std::monostate{}};
    for (const RegData& v : values) {
        EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, L"Kept", v), ERROR_SUCCESS);
        EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, L"New", v), ERROR_SUCCESS);
    }
    EXPECT_EQ(Query("Kept").bytes, std::string("old\0", 4));
    EXPECT_EQ(Query("New").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryWrite, MissingKeyReturnsTheOpenStatusAndCreatesNothing) {
    const std::wstring missing = path_ + L"\\Haldemoor\\Kestrana 3";
    // The key is opened, not created, so a missing subkey path gives the open's status and creates
    // neither level.
    EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, missing, L"Bonus", std::wstring(L"x")), ERROR_FILE_NOT_FOUND);
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (path_ + L"\\Haldemoor").c_str(), 0, KEY_READ, &probe),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Query("Bonus").status, ERROR_FILE_NOT_FOUND);
    // A path the registry refuses outright gives that status too.
    EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, L"\\" + path_, L"Bonus", std::wstring(L"x")),
              ERROR_BAD_PATHNAME);
}

// A write that fails is told as a failure, whether the open or the write
// itself is refused, and stores nothing.
TEST_F(RegistryWrite, FailingWriteReturnsItsStatus) {
    // A value name longer than the registry allows: the open works, the write fails.
    const std::wstring tooLong(20000, L'v');
    const LONG status = RegWriteValue(HKEY_LOCAL_MACHINE, path_, tooLong, std::wstring(L"x"));
    EXPECT_NE(status, ERROR_SUCCESS);
    // An integer write under the same name fails with the same status as the text write.
    EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, tooLong, std::int32_t{1}), status);
    DWORD values = 99;
    // Starting from 99 shows the count was actually filled in. Zero means neither failed write
    // left a value.
    ASSERT_EQ(RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 0u);
}

TEST_F(RegistryWrite, KeyWhoseRightsRefuseWritingReturnsAccessDenied) {
    // After this the key refuses writing, so the open by path that RegWriteValue makes must be
    // denied.
    ASSERT_EQ(MakeReadOnly(key_), ERROR_SUCCESS);

    EXPECT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, L"Bonus", std::wstring(L"x")), ERROR_ACCESS_DENIED);
    // The denied write stored nothing.
    EXPECT_EQ(Query("Bonus").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryWrite, WrittenTextReadsBackWithNulAndBlank) {
    ASSERT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, L"Bonus", std::wstring(L"C:\\Add on")), ERROR_SUCCESS);
    std::wstring value;
    ASSERT_TRUE(RegReadValue(HKEY_LOCAL_MACHINE, path_, L"Bonus", value));
    EXPECT_EQ(value, std::wstring(L"C:\\Add on\0 ", 11));
    // A text replaces a number of the same name.
    ASSERT_EQ(RegWriteValue(HKEY_LOCAL_MACHINE, path_, L"Bonus", std::int32_t{-7}), ERROR_SUCCESS);
    ASSERT_TRUE(RegReadValue(HKEY_LOCAL_MACHINE, path_, L"Bonus", value));
    // The number replaced the text and reads back as decimal, with no NUL or blank after it.
    EXPECT_EQ(value, L"-7");
}

}  // namespace
