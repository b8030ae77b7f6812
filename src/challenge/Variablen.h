#pragma once
// The program-wide variables. All start empty or 0 and live until
// the process ends; only the one thread reads and writes them.
#include <cstdint>
#include <string>

extern std::wstring strAppPath;    // program folder with exactly one trailing backslash
extern std::int16_t intLanguage;   // 1 German, any other value English
extern std::wstring strFSPath;     // simulator folder (registry FSPath, as stored)
extern std::wstring strCDPath;     // registry SCDir as read: text, NUL, blank
extern std::wstring strCfgDir;     // folder holding the user's fs9.cfg
extern std::int16_t intStep;       // challenge step 1..4 the step button performs next; 0 before set-up ends
