#pragma once
// The system's wording of a Windows error code, for the messages the user sees.
#include <windows.h>

#include <string>

// "error 2: The system cannot find the file specified." (the number alone
// when the system has no text for it).
std::wstring ErrorText(DWORD error);
