#include "helpers/ErrorText.h"

#include <iterator>

std::wstring ErrorText(DWORD error) {
    wchar_t text[512] = {};
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             error, 0, text, static_cast<DWORD>(std::size(text)), nullptr);
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L' ')) --n;
    std::wstring result = L"error " + std::to_wstring(error);
    if (n > 0) result += L": " + std::wstring(text, n);
    return result;
}
