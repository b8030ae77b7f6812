#pragma once
// Pause: waits a number of seconds while the windows stay responsive, and
// counts correctly across midnight.
#include <functional>

void Pause(float Seconds);

// The clock Pause reads: seconds since local midnight (single precision) and
// the local date as a day number. Replaceable so tests can stand at midnight.
struct PauseClock {
    std::function<float()> secondsSinceMidnight;
    std::function<long()> today;
    // Waits for window events, at most the given milliseconds, then processes
    // the pending ones once.
    std::function<void(unsigned long maxWaitMs)> waitAndPump;
};
PauseClock& PauseClockInUse();
PauseClock RealPauseClock();
