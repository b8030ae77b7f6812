/*
 * Defines the header's program-wide variables; each starts empty or zero.
 */
#include "challenge/Variablen.h"

std::wstring strAppPath;
std::int16_t intLanguage = 0;
std::wstring strFSPath;
std::wstring strCDPath;
std::wstring strCfgDir;
std::int16_t intStep = 0;
