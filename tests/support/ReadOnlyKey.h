#pragma once
// A registry key whose rights refuse every write, as an administrator or a
// repair tool may leave the add-on's key.
#include <windows.h>

// Gives the key a protected DACL by which Everyone may read it and nobody may
// write it. `key` must be open with WRITE_DAC. The registry's status.
LONG MakeReadOnly(HKEY key);
