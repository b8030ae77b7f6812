#pragma once
// A name that the system's code page cannot hold, for tests of what the
// program does with one.
#include <optional>
#include <string>

struct LookAlike {
    std::wstring name;      // the code page cannot hold this name
    std::wstring bestFit;   // what the code page's best-fit mapping makes of it
};

// Known for code pages 1252, 1251 and 932; nothing for others.
std::optional<LookAlike> LookAlikeOfThisCodePage();
