#pragma once
// Texts between UTF-16 and the system code page, as the program's ANSI
// calls see them.
#include <string>

std::string Narrow(const std::wstring& text);
std::wstring Widen(const std::string& text);
