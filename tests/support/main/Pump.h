#pragma once
// Event pumping for tests that run windows: the toolkit's pump, so that a
// failure raised inside a window message reaches the test.
#include <windows.h>

#include <functional>

// Pumps events until `done` holds or `timeoutMs` have passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000);
// Pumps events for `ms` milliseconds.
void PumpFor(DWORD ms);
