#pragma once
// Real mouse input for the tests that click windows: SendInput, as a user's
// mouse gives it.
#include <windows.h>

// Moves the cursor to a point of the screen and presses and releases the left
// button there `clicks` times, all in one injection: two make a double-click.
void ClickAt(POINT screen, int clicks = 1);
