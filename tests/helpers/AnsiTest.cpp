// Texts crossing to a code page and back: exactly, or not at all.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "helpers/Ansi.h"
#include "helpers/Failure.h"

namespace {

// Each case feeds three tests. Bytes present means the exact encoding, checked in both directions.
// Absent means TryToAnsi must return nothing and ToAnsi must throw. Cases named "best fit" are
// texts the code page could only approximate, and refusal is the required result.
struct Case {
    const char* name;
    UINT codePage;
    std::wstring text;
    std::optional<std::string> bytes;   // nothing: the code page cannot hold the text
};

// The function-local static builds the list once for all tests. "NUL inside" passes explicit
// lengths (9) so the embedded NUL and the characters after it stay in both strings.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"NUL inside", 1252, std::wstring(L"C:\\Sim\0 \u00FC", 9), std::string("C:\\Sim\0 \xFC", 9)},
        {"Western umlaut", 1252, L"Pr\u00FCfung", "Pr\xFC" "fung"},
        {"L with stroke, best fit L", 1252, L"\u0141\u00F3d\u017A", std::nullopt},
        {"infinity, best fit 8", 1252, L"\u221E", std::nullopt},
        {"fullwidth A, best fit A", 1252, L"\uFF21", std::nullopt},
        {"Cyrillic under 1252", 1252, L"\u041F\u0440\u043E", std::nullopt},
        {"lone surrogate", 1252, L"a\xD800z", std::nullopt},
        {"Cyrillic", 1251, L"\u041F\u0440\u043E", "\xCF\xF0\xEE"},
        {"umlaut under 1251, best fit u", 1251, L"Pr\u00FCfung", std::nullopt},
        {"Katakana", 932, L"\u30C6\u30B9\u30C8", "\x83\x65\x83\x58\x83\x67"},
        {"fullwidth A", 932, L"\uFF21", "\x82\x60"},
        {"umlaut under 932, best fit u", 932, L"Pr\u00FCfung", std::nullopt},
        {"umlaut", CP_UTF8, L"Pr\u00FCfung", "Pr\xC3\xBC" "fung"},
        {"L with stroke", CP_UTF8, L"\u0141\u00F3d\u017A", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
        {"lone surrogate under UTF-8", CP_UTF8, L"a\xD800z", std::nullopt},
        {"empty", 1252, L"", std::string()},
    };
    return cases;
}

// Labels each failed expectation, for example "Katakana (932)".
std::string Describe(const Case& c) { return std::string(c.name) + " (" + std::to_string(c.codePage) + ")"; }

TEST(Ansi, ConvertsExactlyOrNotAtAll) {
    for (const Case& c : Cases()) {
        // Comparing the optionals checks both the exact bytes and a refusal where nullopt is
        // expected.
        EXPECT_EQ(TryToAnsi(c.text, c.codePage), c.bytes) << Describe(c);
    }
}

TEST(Ansi, WhatCrossesComesBackUnchanged) {
    for (const Case& c : Cases()) {
        if (!c.bytes) continue;
        // A case that converts must come back through FromAnsi as the identical wide text.
        EXPECT_EQ(ToAnsi(c.text, c.codePage), *c.bytes) << Describe(c);
        EXPECT_EQ(FromAnsi(*c.bytes, c.codePage), c.text) << Describe(c);
    }
}

TEST(Ansi, TextTheCodePageCannotHoldRaisesAFailureNamingIt) {
    for (const Case& c : Cases()) {
        if (c.bytes) continue;
        try {
            // Reaching the next line means no Failure was thrown. The Failure must carry the
            // rejected text itself and name the code page, e.g. "code page (1251) cannot
            // represent".
            ToAnsi(c.text, c.codePage);
            ADD_FAILURE() << Describe(c) << ": converted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.file, c.text) << Describe(c);
            EXPECT_NE(failure.what.find(L"code page (" + std::to_wstring(c.codePage) + L") cannot represent"),
                      std::wstring::npos)
                << Describe(c);
        }
    }
}

TEST(Ansi, SystemCodePageIsTheDefault) {
    // Whether each text converts depends on the machine's code page. The test only compares the
    // default with GetACP(), so it passes under any locale.
    for (const std::wstring text : {L"Pr\u00FCfung", L"\u041F\u0440\u043E", L"\u30C6\u30B9\u30C8"}) {
        const std::optional<std::string> bytes = TryToAnsi(text);
        EXPECT_EQ(bytes, TryToAnsi(text, GetACP()));
        if (bytes) {
            EXPECT_EQ(FromAnsi(*bytes), text);
        }
    }
}

}  // namespace
