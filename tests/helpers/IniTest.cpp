/*
 * Tests the INI helpers against real files in a scratch folder: IniWriteString stores a string or
 * a 32-bit integer under a section and key, IniReadString reads one back with a fallback, and
 * StripNullChars drops NUL characters. Before each test, the IniFile fixture writes a small CRLF
 * file with a Main and a Display section. Read loads the whole file with Profile::Load, so a test
 * can check every section and key after its writes. The writing tests cover replacement, new keys
 * and sections, name case, empty values, file creation, the returned status and the full-path
 * length limit. The reading tests cover case, quotes, fallbacks, missing files and the
 * 999-character cut.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "helpers/INI.h"
#include "support/Profile.h"
#include "support/Scratch.h"

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Main holds FULLSCREEN and TITLE, and Display repeats TITLE. A test can then show that a
        // write to Main leaves the key of the same name in another section alone.
        WriteFileBytes(path_, "[Main]\r\nFULLSCREEN=0\r\nTITLE=x\r\n\r\n[Display]\r\nTITLE=keep\r\n");
    }
    Profile Read() const { return Profile::Load(path_); }

    ScratchDir dir_;
    // Declared after dir_ because members are built in declaration order. Swapping the two lines
    // would join a file name onto a folder that does not exist yet.
    std::wstring path_ = dir_ / L"fs9.cfg";
};

using IniWrite = IniFile;
using IniRead = IniFile;

// ------------------------------------------------------------------ writing

TEST_F(IniWrite, ValuesAreWrittenAsGivenAndNeverReformatted) {
    // value is what the writer is given; stored is the exact text the file must hold afterwards.
    struct Case {
        const char* section;
        const char* key;
        IniValue value;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"Main", "FULLSCREEN", std::wstring(L"1"), "1"},                 // existing key replaced
        {"Main", "RATE", std::wstring(L"1.000000"), "1.000000"},         // new key in its section
        {"Main", "Crash", std::wstring(L"True"), "True"},
        {"Main", "Stress", std::wstring(L"False"), "False"},
        {"Main", "Blank", std::wstring(), ""},                            // kept, with an empty value
        {"Traffic", "Level", std::int32_t{-12}, "-12"},                   // new section; integer digits
        {"Traffic", "Zero", std::int32_t{0}, "0"},
        {"main", "title", std::wstring(L"C:\\Add on\\Flights\\Lindrova-01.FLT"),
         "C:\\Add on\\Flights\\Lindrova-01.FLT"},                          // section and key case
    };
    for (const Case& c : cases) {
        // The names are widened one char at a time, which is enough for these plain ASCII names.
        IniWriteString(path_, std::wstring(c.section, c.section + strlen(c.section)),
                       std::wstring(c.key, c.key + strlen(c.key)), c.value);
    }
    const Profile p = Read();
    for (const Case& c : cases) EXPECT_EQ(p.Get(c.section, c.key), c.stored) << c.key;
    EXPECT_EQ(p.Get("Display", "TITLE"), "keep");   // the same key in another section stays
    // Six keys: FULLSCREEN and TITLE from the fixture, plus RATE, Crash, Stress and Blank. The
    // write to main/title replaced TITLE rather than adding a seventh key.
    EXPECT_EQ(p.Keys("Main").size(), 6u);
    EXPECT_EQ(p.Keys("Traffic").size(), 2u);
    // The three sections are Main, Display and the new Traffic; the lower-case main did not become
    // a fourth.
    EXPECT_EQ(p.sections.size(), 3u);
}

TEST_F(IniWrite, EmptyValueNeverRemovesTheKey) {
    IniWriteString(path_, L"Main", L"TITLE", std::wstring());
    // The second empty write meets a key that is already empty and must still leave it in place.
    IniWriteString(path_, L"Main", L"TITLE", std::wstring());
    EXPECT_EQ(Read().Get("Main", "TITLE"), "");
}

TEST_F(IniWrite, MissingFileIsCreated) {
    const std::wstring fresh = dir_ / L"new.cfg";
    // The folder exists but the file does not, so the write has to create the file.
    IniWriteString(fresh, L"SIM", L"Layer", std::int32_t{3});
    EXPECT_EQ(Profile::Load(fresh).Get("SIM", "Layer"), "3");
}

TEST_F(IniWrite, TellsWhetherTheWriteSucceeded) {
    EXPECT_TRUE(IniWriteString(path_, L"Main", L"FULLSCREEN", std::wstring(L"1")));
    EXPECT_TRUE(IniWriteString(path_, L"New", L"Key", std::wstring(L"v")));

    // The subfolder missing does not exist, so the file cannot be created and the system error has
    // to come through.
    const std::wstring noFolder = dir_ / L"missing\\fs9.cfg";
    // Cleared first, so the later check shows the error was set by this call.
    SetLastError(0);
    EXPECT_FALSE(IniWriteString(noFolder, L"Main", L"FULLSCREEN", std::wstring(L"1")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(IniWrite, FileWhosePathIsTooLongIsRefused) {
    // A full path of 260 characters: with its NUL, one more than MAX_PATH holds.
    const std::wstring folder = dir_ / std::wstring(240 - dir_.Path().size(), L'x');
    MakeDirs(folder);
    // Whatever folder's length turns out to be, the name takes 259 - folder.size() characters.
    // With the backslash, the path is then always 260 long; the ASSERT below guards that
    // arithmetic.
    const std::wstring file = folder + L"\\" + std::wstring(259 - folder.size(), L'c');
    ASSERT_EQ(file.size(), 260u) << "fixture";
    SetLastError(0);
    EXPECT_FALSE(IniWriteString(file, L"Main", L"FULLSCREEN", std::wstring(L"1")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    // A refused write must not leave a file behind.
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Windows takes a full path of up to 259 characters, however many bytes the
// code page needs for them: a folder in Japanese under code page 932 or in
// UTF-8 passes 260 bytes well before 260 characters.
TEST_F(IniWrite, FullPathIsCountedInCharactersNotBytes) {
    const UINT codePage = GetACP();
    // The letter takes two bytes in code page 932 and three in UTF-8, but only one in 1251 or
    // 1252. Plain x is used anywhere else.
    const wchar_t letter = codePage == 932 || codePage == CP_UTF8 ? L'\u30C6'   // Katakana "te"
                           : codePage == 1251                     ? L'\u041F'   // Cyrillic "Pe"
                           : codePage == 1252                     ? L'\u00FC'   // "u" with umlaut
                                                                  : L'x';
    // Folders of up to 40 such letters, then a file name of letters too.
    auto pathOf = [&](size_t length) {
        std::wstring path = dir_.Path();
        while (length - path.size() > 50) path += L"\\" + std::wstring(40, letter);
        // The 5 leaves room for the backslash and the four characters of .cfg.
        return path + L"\\" + std::wstring(length - path.size() - 5, letter) + L".cfg";
    };
    const std::wstring fits = pathOf(259), tooLong = pathOf(260);
    ASSERT_EQ(fits.size(), 259u) << "fixture";
    ASSERT_EQ(tooLong.size(), 260u) << "fixture";
    // Only the folders are made; the file itself is left for the write to create.
    MakeDirs(fits.substr(0, fits.rfind(L'\\')));
    MakeDirs(tooLong.substr(0, tooLong.rfind(L'\\')));
    // The byte count of the fitting path in the ANSI code page, without its NUL (hence the - 1).
    // Under 932 or UTF-8 it exceeds 300, which shows the limit is not counted in bytes.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, fits.c_str(), -1, nullptr, 0, nullptr, nullptr) - 1;
    if (codePage == 932 || codePage == CP_UTF8) {
        EXPECT_GT(bytes, 300) << "fixture: a path of more bytes than characters";
    }

    SetLastError(0);
    // The error code goes into the failure message, so a refusal shows its reason.
    EXPECT_TRUE(IniWriteString(fits, L"Main", L"FULLSCREEN", std::wstring(L"1"))) << GetLastError();
    EXPECT_EQ(Profile::Load(fits).Get("Main", "FULLSCREEN"), "1");

    SetLastError(0);
    EXPECT_FALSE(IniWriteString(tooLong, L"Main", L"FULLSCREEN", std::wstring(L"1")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(GetFileAttributesW(tooLong.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(IniWrite, CodePageTextIsWrittenInTheSystemCodePage) {
    // The expected byte is the one code page 1252 uses, so the check holds only there.
    if (GetACP() != 1252) GTEST_SKIP() << "assumes code page 1252";
    IniWriteString(path_, L"Main", L"Place", std::wstring(L"M\u00FCnchen"));
    // A single byte 0xFC in the file, not a two-byte UTF-8 sequence.
    EXPECT_EQ(Read().Get("Main", "Place"), "M\xFCnchen");
}

// ------------------------------------------------------------------ reading

TEST_F(IniRead, KeysAndDefaults) {
    // Quoted has blanks just inside its quotes, and Empty has nothing after its equals sign.
    WriteFileBytes(path_,
                   "[Main]\r\nTITLE=Lindrova\r\nQuoted=\"  both ends  \"\r\nTail=abc  \r\n"
                   "Empty=\r\n");
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        IniValue fallback;
        std::wstring expected;
    };
    // Section and key match without regard to case. A surrounding pair of quotes is dropped along
    // with the blanks after the opening quote. A fallback comes back without its leading blanks,
    // and an integer fallback comes back as its decimal text.
    const std::vector<Case> cases = {
        {L"Main", L"TITLE", std::wstring(L"d"), L"Lindrova"},
        {L"MAIN", L"title", std::wstring(L"d"), L"Lindrova"},
        {L"Main", L"Quoted", std::wstring(L"d"), L"both ends  "},   // blanks kept at the end only
        {L"Main", L"Empty", std::wstring(L"d"), L""},
        {L"Main", L"Missing", std::wstring(L"fallback"), L"fallback"},
        {L"Main", L"Missing", std::wstring(L"   fallback"), L"fallback"},
        {L"Main", L"Missing", std::int32_t{-42}, L"-42"},
        {L"Nope", L"TITLE", std::wstring(), L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniReadString(path_, c.section, c.key, c.fallback), c.expected) << c.key;
    }
    // A file that does not exist reads as the fallback.
    EXPECT_EQ(IniReadString(dir_ / L"missing.cfg", L"Main", L"TITLE", std::wstring(L"x")), L"x");
}

TEST_F(IniRead, LongValueIsCutTo999Characters) {
    std::string longValue;
    // 1200 characters cycling a to z, so the content shows exactly where the cut falls.
    for (int i = 0; i < 1200; ++i) longValue += static_cast<char>('a' + i % 26);
    WriteFileBytes(path_, "[Main]\r\nLong=" + longValue + "\r\n");
    const std::wstring read = IniReadString(path_, L"Main", L"Long", std::wstring());
    // 999, not 1000: the reader keeps at most 999 characters of a value.
    ASSERT_EQ(read.size(), 999u);
    EXPECT_EQ(read, std::wstring(longValue.begin(), longValue.begin() + 999));
}

TEST_F(IniRead, WhatIsWrittenReadsBack) {
    IniWriteString(path_, L"Main", L"RATE", std::wstring(L"1.000000"));
    // The largest 32-bit value, written and read back as all ten of its digits.
    IniWriteString(path_, L"Main", L"Count", std::int32_t{2147483647});
    EXPECT_EQ(IniReadString(path_, L"Main", L"RATE", std::wstring()), L"1.000000");
    EXPECT_EQ(IniReadString(path_, L"Main", L"Count", std::wstring()), L"2147483647");
}

// ------------------------------------------------------------------ StripNullChars

TEST(IniStripNullChars, RemovesEveryNulAndKeepsTheRestInOrder) {
    struct Case {
        std::wstring in, out;
    };
    const std::vector<Case> cases = {
        {L"", L""},
        {L"abc", L"abc"},
        {std::wstring(L"a\0b\0\0c", 6), L"abc"},
        {std::wstring(L"\0\0\0", 3), L""},
        {std::wstring(L"\0 x \0", 5), L" x "},
        {std::wstring(40000, L'\0') + L"end", L"end"},   // beyond 32,767 characters too
    };
    for (const Case& c : cases) {
        const std::wstring original = c.in;
        EXPECT_EQ(StripNullChars(c.in), c.out);
        // The input is compared after the call to show StripNullChars leaves its argument
        // unchanged.
        EXPECT_EQ(c.in, original);
    }
}

}  // namespace
