#pragma once
// Texts are held as Unicode; every Windows call of the helpers takes the ANSI
// variant, so texts cross at the call in the system's ANSI code page.
//
// No text is ever changed on its way: a character that the code page cannot
// hold is not replaced by a look-alike ("best fit": "Prüfung" would become
// "Prufung" under code page 1251, a different folder) nor by a default
// character. Such a text cannot cross at all.
#include <windows.h>

#include <optional>
#include <string>

// Unicode text to the code page (CP_ACP: the system's ANSI code page), or
// nothing when the code page cannot hold every character of it. Embedded
// NULs are kept.
std::optional<std::string> TryToAnsi(const std::wstring& text, UINT codePage = CP_ACP);

// The same, for a text that must cross: one that the code page cannot hold
// raises a Failure that says so and names the text.
std::string ToAnsi(const std::wstring& text, UINT codePage = CP_ACP);

// Code page bytes to Unicode text. Embedded NULs are kept.
std::wstring FromAnsi(const std::string& bytes, UINT codePage = CP_ACP);
