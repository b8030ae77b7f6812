#pragma once
// The message boxes of the program in the test programs that open windows: a
// recorder shows none (a real box would wait for a click) and keeps their
// texts. While "up", it processes the thread's events for a moment, as the
// real box does.
#include <string>
#include <vector>

// The texts of the boxes shown so far, oldest first; tests may clear it.
std::vector<std::wstring>& ShownMessages();
// Puts the recorder in place of the real box (the test main does it).
void RecordMessages();
