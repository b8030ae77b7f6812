/*
 * Tests Pause, which waits a number of seconds while processing window messages, by swapping the
 * clock it uses. For each PauseTest, PauseClockInUse is replaced with a fake whose time moves only
 * inside waitAndPump. That lets the order of readings, the length of each wait, and the handling
 * of midnight, date jumps and a clock set back be checked exactly. The PauseReal tests use
 * RealPauseClock instead. They show that messages are processed only once a wait happens, and that
 * a window keeps painting and getting timers without busy-waiting. They also check that the real
 * clock reads local seconds since midnight and a day count from 1601.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "helpers/Pause.h"
#include "support/ScopedReplace.h"
#include "support/TestWindow.h"

namespace {

// ------------------------------------------------------------------ a clock of our own
// Time moves only when Pause waits: by the milliseconds it asked for, or by a
// fixed step. Every reading is traced: C for the clock, D for the date.
struct FakeClock {
    // Noon, so a short pause never crosses midnight unless a test moves the clock.
    double seconds = 43200.0;
    long date = 150000;
    double step = 0.0;                          // 0: advance by the wait asked for
    std::function<void(FakeClock&)> afterWait;  // to set the clock or the date meanwhile
    std::string trace;
    std::vector<unsigned long> waits;
    double waited = 0.0;                        // seconds that passed in all waits
};
// Global because the lambdas below capture nothing; SetUp resets it before each test.
FakeClock fake;

PauseClock FakePauseClock() {
    PauseClock clock;
    clock.secondsSinceMidnight = [] {
        fake.trace += 'C';
        return static_cast<float>(fake.seconds);
    };
    clock.today = [] {
        fake.trace += 'D';
        return fake.date;
    };
    clock.waitAndPump = [](unsigned long ms) {
        fake.waits.push_back(ms);
        // With step 0, a 15 ms wait moves the clock by 0.015 s. With step 60, every wait moves it
        // a minute whatever was asked.
        const double by = fake.step > 0 ? fake.step : ms / 1000.0;
        fake.waited += by;
        fake.seconds += by;
        // Rolls over as a real clock would: 86400.25 becomes 0.25, and the date goes up by one.
        if (fake.seconds >= 86400.0) {
            fake.seconds -= 86400.0;
            ++fake.date;
        }
        if (fake.afterWait) fake.afterWait(fake);
    };
    return clock;
}

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override { fake = FakeClock(); }
    const ScopedReplace<PauseClock> clock_{PauseClockInUse(), FakePauseClock()};
};

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// ------------------------------------------------------------------ clock and date rules

TEST_F(PauseTest, ZeroOrNegativeReturnsBeforeAnyWait) {
    for (float seconds : {0.0f, -1.0f, -86400.0f}) {
        fake = FakeClock();
        Pause(seconds);
        EXPECT_TRUE(fake.waits.empty()) << seconds;
        EXPECT_EQ(fake.trace, "DCCDCD") << seconds;   // start date, clock; one test
    }
}

TEST_F(PauseTest, ReadsDateThenClockThenBothLinesAfreshEachTest) {
    fake.seconds = 100.0;
    Pause(0.05f);
    ASSERT_FALSE(fake.waits.empty());
    // Each test reads clock, date, clock, date. There is one test before each wait, plus the final
    // test that ends the pause.
    EXPECT_EQ(fake.trace, "DC" + Repeat("CDCD", fake.waits.size() + 1));
}

TEST_F(PauseTest, WaitsAtMost15MsAndLessWhenTheEndIsNearer) {
    fake.seconds = 100.0;
    // 0.1 s takes six waits of 15 ms and a last one of about 10 ms, hence at least seven.
    Pause(0.1f);
    ASSERT_GE(fake.waits.size(), 7u);
    for (unsigned long ms : fake.waits) {
        EXPECT_GE(ms, 1u);
        EXPECT_LE(ms, 15u);
    }
    EXPECT_EQ(fake.waits.front(), 15u);
    EXPECT_LT(fake.waits.back(), 15u);
    // The total lands on 0.1 s, allowing for float rounding, and is never as much as 2 ms over.
    EXPECT_GE(fake.waited, 0.1 - 1e-4);
    EXPECT_LT(fake.waited, 0.1 + 0.002);
}

TEST_F(PauseTest, OneSecondHalfASecondBeforeMidnightEndsHalfASecondAfterIt) {
    // Half a second before midnight, so the target lies in the next day.
    fake.seconds = 86399.5;
    const long start = fake.date;
    Pause(1.0f);
    EXPECT_EQ(fake.date, start + 1);       // not a day later
    EXPECT_GE(fake.seconds, 0.499);        // not at midnight
    EXPECT_LT(fake.seconds, 0.5 + 0.02);
    EXPECT_GE(fake.waited, 0.99);
}

TEST_F(PauseTest, TargetAtMidnightEndsAtMidnight) {
    // 60 s before midnight in one-second steps, so the end lands exactly on midnight after 60
    // waits.
    fake.seconds = 86340.0;
    fake.step = 1.0;
    const long start = fake.date;
    Pause(60.0f);
    EXPECT_EQ(fake.date, start + 1);
    EXPECT_EQ(fake.seconds, 0.0);
    EXPECT_EQ(fake.waits.size(), 60u);
}

TEST_F(PauseTest, EndBeyondTheNextDayEndsAtTheSecondMidnight) {
    fake.seconds = 43200.0;
    // From noon, 200000 s would reach into the third day. The pause stops at the second midnight
    // instead, after 43200 + 86400 s in one-minute steps.
    fake.step = 60.0;
    const long start = fake.date;
    Pause(200000.0f);
    EXPECT_EQ(fake.date, start + 2);
    EXPECT_EQ(fake.seconds, 0.0);
    EXPECT_DOUBLE_EQ(fake.waited, 43200.0 + 86400.0);
}

TEST_F(PauseTest, DateJumpEndsTheWaitAtOnce) {
    for (long jump : {2L, -1L, 30L}) {
        fake = FakeClock();
        fake.afterWait = [jump](FakeClock& c) {
            // The date moves after the fifth wait. A jump forward, backward or of a month alike
            // ends the pause without a sixth wait.
            if (c.waits.size() == 5) c.date += jump;
        };
        Pause(10.0f);
        EXPECT_EQ(fake.waits.size(), 5u) << jump;
    }
}

TEST_F(PauseTest, ClockSetBackWithinTheDayWaitsUntilTheTargetAgain) {
    fake.seconds = 1000.0;
    fake.step = 0.25;
    fake.afterWait = [](FakeClock& c) {
        // After the second wait the clock reads 1000.5 and drops to 900.5. The pause keeps waiting
        // until 1001.0, which takes 100.5 more seconds, 101 in all.
        if (c.waits.size() == 2) c.seconds -= 100.0;
    };
    const long start = fake.date;
    Pause(1.0f);
    EXPECT_EQ(fake.date, start);
    EXPECT_DOUBLE_EQ(fake.seconds, 1001.0);
    EXPECT_DOUBLE_EQ(fake.waited, 101.0);
}

// ------------------------------------------------------------------ the real clock and windows

struct WindowLog {
    int paints = 0;
    int timers = 0;
    int posted = 0;
};
WindowLog windowLog;

// Counts the three kinds of message the window receives. BeginPaint and EndPaint validate the
// window, so WM_PAINT does not arrive again and again.
LRESULT CALLBACK LogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        ++windowLog.paints;
        return 0;
    }
    case WM_TIMER:
        ++windowLog.timers;
        return 0;
    case WM_APP:
        ++windowLog.posted;
        return 0;
    default:
        return DefWindowProcW(wnd, msg, wp, lp);
    }
}

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    // Wall time from the performance counter, independent of the clock Pause uses.
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

TEST(PauseReal, ZeroProcessesNoEventButAWaitDoes) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);   // the thread's queue exists
    // Posted to the thread, not a window. The message must stay queued through the zero and
    // negative pauses.
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));
    Pause(0.0f);
    Pause(-2.5f);
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE)) << "still pending";
    Pause(0.05f);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE)) << "processed";
}

TEST(PauseReal, WindowsStayResponsiveWithoutBusyWaiting) {
    const TestWindow window(L"PauseTestWindow", &LogProc, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND wnd = window.hwnd();
    ASSERT_NE(wnd, nullptr);
    windowLog = WindowLog();
    // A 50 ms timer during a 0.3 s pause should fire several times while the pause runs.
    SetTimer(wnd, 1, 50, nullptr);
    InvalidateRect(wnd, nullptr, TRUE);
    PostMessageW(wnd, WM_APP, 0, 0);

    // The real clock and wait, with the tests of the clock counted.
    const PauseClock real = RealPauseClock();
    int tests = 0;
    // Wraps the real clock so that each reading of the date is counted. The seconds and the wait
    // pass through unchanged.
    const ScopedReplace counted(PauseClockInUse(), {[&] { return real.secondsSinceMidnight(); },
                                                    [&] {
                                                        ++tests;
                                                        return real.today();
                                                    },
                                                    real.waitAndPump});
    const double start = Now();
    Pause(0.3f);
    const double wall = Now() - start;

    EXPECT_GE(wall, 0.28);               // not before its end
    EXPECT_GE(windowLog.paints, 1);
    EXPECT_EQ(windowLog.posted, 1);
    EXPECT_GE(windowLog.timers, 2);      // events that arrive during the wait are processed too
    // Two date readings per test. A pause that sleeps up to 15 ms between its
    // tests makes some 20 of them in 0.3 s; a spinning one makes thousands.
    EXPECT_LT(tests / 2, 150) << "the pause must sleep between its tests";
    KillTimer(wnd, 1);
}

// Days from 1 January 1601 to a date of the Gregorian calendar, counted year
// by year and month by month, not through the clock's own conversions.
constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
// Adds whole years, then the whole months of the target year, then the days before day. February
// gains a day in a leap year.
constexpr long DaysSince1601(int year, int month, int day) {
    long days = 0;
    // The Gregorian rule: every fourth year is a leap year, except century years not divisible by
    // 400.
    for (int y = 1601; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
    const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m < month; ++m) days += monthDays[m - 1] + (m == 2 && IsLeapYear(year) ? 1 : 0);
    return days + day - 1;
}
static_assert(DaysSince1601(1601, 1, 1) == 0, "day 0");
static_assert(DaysSince1601(1601, 12, 31) == 364, "a common year");
static_assert(DaysSince1601(1604, 3, 1) == 1155, "a leap year");
static_assert(DaysSince1601(1700, 3, 1) == 36218, "a century without a leap day");
static_assert(DaysSince1601(1970, 1, 1) == 134774, "the Unix epoch");
static_assert(DaysSince1601(2000, 3, 1) == 145791, "a century with a leap day");
static_assert(DaysSince1601(2100, 3, 1) == 182315, "the next century without one");

TEST(PauseReal, RealClockReadsSecondsSinceMidnightAndTheLocalDate) {
    const PauseClock clock = RealPauseClock();
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    const float seconds = clock.secondsSinceMidnight();
    const long today = clock.today();
    GetLocalTime(&after);
    // A date change between the two readings would leave nothing consistent to compare against.
    if (after.wDay != before.wDay) GTEST_SKIP() << "the date changed meanwhile";
    const double expected =
        before.wHour * 3600.0 + before.wMinute * 60.0 + before.wSecond + before.wMilliseconds / 1000.0;
    if (expected > 86399.0) GTEST_SKIP() << "too close to midnight";
    EXPECT_NEAR(seconds, expected, 1.0);
    EXPECT_GE(seconds, 0.0f);
    EXPECT_LT(seconds, 86400.0f);
    EXPECT_EQ(today, DaysSince1601(before.wYear, before.wMonth, before.wDay))
        << before.wYear << "-" << before.wMonth << "-" << before.wDay;
}

}  // namespace
