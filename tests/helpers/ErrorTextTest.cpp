// The Windows error texts the user sees: the number, the system's text, and
// the file the text is about in place of its insert.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "helpers/ErrorText.h"

namespace {

// The system's own text of the error, inserts and all.
std::wstring SystemText(DWORD error) {
    wchar_t text[512] = {};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                   text, 512, nullptr);
    return std::wstring(text, n);
}

TEST(ErrorText, NumberAndTheSystemsText) {
    const std::wstring text = ErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text.rfind(L"error 2: ", 0), 0u) << text.c_str();
    EXPECT_GT(text.size(), 9u);
    EXPECT_NE(text.back(), L'\n');
    EXPECT_EQ(ErrorText(0xE0001234), L"error 3758101044");   // no text for it
}

TEST(ErrorText, InsertNamesTheSubjectOrIsLeftOut) {
    // Texts that name the program they are about through %1.
    for (const DWORD error : {ERROR_BAD_EXE_FORMAT, ERROR_INVALID_EXE_SIGNATURE, ERROR_INVALID_MODULETYPE}) {
        SCOPED_TRACE(error);
        ASSERT_NE(SystemText(error).find(L"%1"), std::wstring::npos) << "fixture: a text with an insert";
        const std::wstring program = L"C:\\Program Files\\Sim Folder\\fs9.exe";
        const std::wstring named = ErrorText(error, program);
        EXPECT_NE(named.find(program), std::wstring::npos) << named.c_str();
        EXPECT_EQ(named.find(L'%'), std::wstring::npos) << named.c_str();

        const std::wstring bare = ErrorText(error);
        EXPECT_EQ(bare.find(L'%'), std::wstring::npos) << bare.c_str();
        EXPECT_EQ(bare.find(L"  "), std::wstring::npos) << bare.c_str();
        EXPECT_EQ(bare.find(L" ."), std::wstring::npos) << bare.c_str();
    }
    // A text without an insert stays as it is.
    EXPECT_EQ(ErrorText(ERROR_ACCESS_DENIED, L"C:\\x.exe"), ErrorText(ERROR_ACCESS_DENIED));
}

}  // namespace
