#pragma once
// The helper programs of the helper tests; they lie beside the test program.
#include <string>

#include "support/Scratch.h"

// Ends with the exit code it is given (and, asked to, waits or broadcasts first).
inline std::wstring ExitCodeExe() { return BesideTestProgram(EXITCODE_EXE); }
// Runs the small-fonts probe and ends with its answer and the screen's dots per inch.
inline std::wstring FontProbeExe() { return BesideTestProgram(FONTPROBE_EXE); }
