#pragma once
// The screen, and the process with its event loop.
#include <windows.h>

#include <string>

namespace tk {

// The screen's twips per pixel (1440 / logical pixels per inch).
double TwipsPerPixelX();
double TwipsPerPixelY();

// Ends the process at once: no unload handling, nothing saved. A failure
// that the user has been told of ends with a code other than 0.
[[noreturn]] void End(UINT exitCode = 0);

// Starts OLE on the program's thread for the rest of the process (pictures
// are decoded through it); later calls do nothing. True when OLE is ready.
bool StartOle();

// Processes the pending window events once (the same pump as DoEvents).
void ProcessEvents();

// Runs the event loop until the process ends.
int Run();

}  // namespace tk
