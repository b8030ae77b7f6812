#pragma once
// Process the window events that are pending now, once, and return.
// The toolkit's message pump and the set-up's pause share this one function.
void DoEvents();
