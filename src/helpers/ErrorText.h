#pragma once
// The system's wording of a Windows error code, for the messages the user sees.
#include <windows.h>

#include <string>

// "error 2: The system cannot find the file specified." (the number alone
// when the system has no text for it). Some texts name the file they are
// about through an insert ("Bad EXE format for %1."): `subject`, when given,
// takes the place of %1; any other insert is left out with the blank before it.
std::wstring ErrorText(DWORD error, const std::wstring& subject = {});
