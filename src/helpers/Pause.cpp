#include "helpers/Pause.h"

#include "helpers/Events.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSecondsPerDay = 86400.0f;
constexpr unsigned long kLongestWaitMs = 15;   // between two tests of the clock

float RealSecondsSinceMidnight() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return static_cast<float>(now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond +
                              now.wMilliseconds / 1000.0);
}

// The local date as a day count (days since 1 January 1601).
long RealToday() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    SYSTEMTIME date = {};
    date.wYear = now.wYear;
    date.wMonth = now.wMonth;
    date.wDay = now.wDay;
    FILETIME ft;
    SystemTimeToFileTime(&date, &ft);
    ULARGE_INTEGER ticks;
    ticks.LowPart = ft.dwLowDateTime;
    ticks.HighPart = ft.dwHighDateTime;
    return static_cast<long>(ticks.QuadPart / (86400ULL * 10000000ULL));
}

// Sleeps until a window event arrives or the time is up, then pumps once:
// the windows stay responsive and the thread does not spin.
void RealWaitAndPump(unsigned long maxWaitMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, maxWaitMs, QS_ALLINPUT);
    DoEvents();
}

}  // namespace

PauseClock RealPauseClock() {
    return {&RealSecondsSinceMidnight, &RealToday, &RealWaitAndPump};
}

PauseClock& PauseClockInUse() {
    static PauseClock clock = RealPauseClock();
    return clock;
}

void Pause(float Seconds) {
    const PauseClock& clock = PauseClockInUse();
    const long startDate = clock.today();
    const float target = clock.secondsSinceMidnight() + Seconds;
    const float targetNextDay = target - kSecondsPerDay;

    for (;;) {
        // Both conditions are tested every time, each with a reading of its
        // own, in this order: clock, date, clock, date.
        const float clockToday = clock.secondsSinceMidnight();
        const long dateToday = clock.today();
        const float clockNextDay = clock.secondsSinceMidnight();
        const long dateNextDay = clock.today();
        const bool waitToday = dateToday == startDate && clockToday < target;
        const bool waitNextDay = dateNextDay == startDate + 1 && clockNextDay < targetNextDay;
        if (!waitToday && !waitNextDay) return;

        // Wait no longer than the time left, so the end stays as accurate.
        float left = waitToday ? target - clockToday : targetNextDay - clockNextDay;
        if (waitToday && waitNextDay) left = std::min(left, targetNextDay - clockNextDay);
        const float leftMs = std::ceil(left * 1000.0f);
        const unsigned long waitMs =
            leftMs >= static_cast<float>(kLongestWaitMs) ? kLongestWaitMs
                                                         : static_cast<unsigned long>(leftMs);
        clock.waitAndPump(waitMs);
    }
}
