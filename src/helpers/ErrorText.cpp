/*
 * Turns a Windows error code into "error N: text" for user messages. The system text is fetched
 * with its inserts left raw, trailing line breaks and blanks are cut, and FillInserts puts the
 * subject in place of %1 and drops every other insert with one blank before it.
 */
#include "helpers/ErrorText.h"

#include <iterator>

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The text with its inserts ("%1", "%2", also with a format: "%1!s!")
// filled in or left out.
std::wstring FillInserts(const wchar_t* text, size_t length, const std::wstring& subject) {
    std::wstring out;
    for (size_t at = 0; at < length; ++at) {
        if (text[at] != L'%' || at + 1 >= length || !IsDigit(text[at + 1])) {
            out += text[at];
            continue;
        }
        size_t end = at + 1;
        while (end < length && IsDigit(text[end])) ++end;
        // Only an insert numbered exactly 1 takes the subject: for "%12", end is at+3, so first is
        // false.
        const bool first = end == at + 2 && text[at + 1] == L'1';
        // A format like "!s!" is skipped with the insert; without a closing "!", the rest stays
        // text.
        if (end < length && text[end] == L'!') {
            for (size_t close = end + 1; close < length; ++close) {
                if (text[close] == L'!') {
                    end = close + 1;
                    break;
                }
            }
        }
        if (first && !subject.empty()) {
            out += subject;
        } else if (!out.empty() && out.back() == L' ') {
            out.pop_back();
        }
        at = end - 1;
    }
    return out;
}

}  // namespace

std::wstring ErrorText(DWORD error, const std::wstring& subject) {
    wchar_t text[512] = {};
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             error, 0, text, static_cast<DWORD>(std::size(text)), nullptr);
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L' ')) --n;
    std::wstring result = L"error " + std::to_wstring(error);
    if (n > 0) result += L": " + FillInserts(text, n, subject);
    return result;
}
