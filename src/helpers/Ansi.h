#pragma once
// Texts are held as Unicode; every Windows call of the helpers takes the ANSI
// variant, so texts cross at the call in the system's ANSI code page.
#include <string>

// Unicode text to the system code page (CP_ACP). Embedded NULs are kept.
std::string ToAnsi(const std::wstring& text);
// System code page bytes to Unicode text. Embedded NULs are kept.
std::wstring FromAnsi(const std::string& bytes);
