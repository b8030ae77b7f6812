/*
 * Picks, by the ANSI code page, a name the page cannot hold, together with its best-fit form.
 */
#include "support/CodePage.h"

#include <windows.h>

std::optional<LookAlike> LookAlikeOfThisCodePage() {
    switch (GetACP()) {
    case 1252: return LookAlike{L"\u0141odz", L"Lodz"};
    case 1251:
    case 932: return LookAlike{L"Pr\u00FCfung", L"Prufung"};
    default: return std::nullopt;
    }
}
