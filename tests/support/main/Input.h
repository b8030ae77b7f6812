#pragma once
// Input for the tests that click windows and move the focus: the mouse
// through SendInput, as a user's mouse gives it, and Tab through the
// toolkit's event loop.
#include <windows.h>

// Moves the cursor to a point of the screen and presses and releases the left
// button there `clicks` times, all in one injection: two make a double-click.
void ClickAt(POINT screen, int clicks = 1);

// Presses Tab (with Shift when `backwards`) in the window that has the focus
// and runs the toolkit's event loop until the key has been dealt with.
// True when the focus moved.
bool PressTab(bool backwards = false);
