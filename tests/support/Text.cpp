/*
 * Narrow first asks WideCharToMultiByte for the ANSI size, then fills a string of exactly that
 * size; Widen hands its text to FromAnsi.
 */
#include "support/Text.h"

#include <windows.h>

#include "helpers/Ansi.h"

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Widen(const std::string& text) { return FromAnsi(text); }
