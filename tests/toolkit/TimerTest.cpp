// Timers: tick while their form is loaded (hidden or minimized too), never
// inside another handler, and start from their design state on every load.
#include <gtest/gtest.h>

#include "toolkit/TestSupport.h"

using namespace testing_tk;

namespace {

// Each test builds its own form from this 3000 x 1500 design, so timers and counters never carry
// over from one test to the next.
tk::FormDesign Small() { return FormAt(L"Timers", 0, 0, 3000, 1500); }

// The form has two timers. fastTimer starts enabled and counts into fast. slowTimer starts
// disabled and counts into slow. The tests read only these counters after pumping events.
struct TimerForm : tk::Form {
    TimerForm() : tk::Form(Small()) {}
    int fast = 0, slow = 0;
    tk::Timer fastTimer{*this, 1, true, [this] { ++fast; }};
    tk::Timer slowTimer{*this, 3000, false, [this] { ++slow; }};
};

}  // namespace

TEST(ToolkitTimer, TicksWhileLoadedHiddenAndMinimized) {
    TimerForm form;
    form.Load();
    ASSERT_FALSE(form.Visible());
    EXPECT_TRUE(PumpUntil([&] { return form.fast >= 5; }));   // hidden

    // The state is set before Show so the form appears minimized, which IsIconic confirms before
    // the second count is taken.
    form.SetState(tk::WindowState::Minimized);
    form.Show();
    ASSERT_TRUE(IsIconic(form.hWnd()));
    const int before = form.fast;
    EXPECT_TRUE(PumpUntil([&] { return form.fast >= before + 5; }));   // minimized
}

TEST(ToolkitTimer, NoTickRunsInsideAHandler) {
    TimerForm form;
    form.Load();
    int ticksInside = -1;
    // PumpFor processes events inside a dispatched handler, so a tick delivered there would raise
    // fast and make ticksInside non-zero. Ticks must then resume once the handler has returned.
    tk::Dispatch([&] {
        const int start = form.fast;
        PumpFor(300);   // events are processed, as in a pause
        ticksInside = form.fast - start;
    });
    EXPECT_EQ(ticksInside, 0);
    EXPECT_TRUE(PumpUntil([&] { return form.fast > 0; }));
}

TEST(ToolkitTimer, DesignStateOnEveryLoadAndNoTicksAfterUnload) {
    TimerForm form;
    EXPECT_TRUE(form.fastTimer.Enabled());
    EXPECT_FALSE(form.slowTimer.Enabled());
    // These switches happen before any Load. The Unload and Load pair below must bring back the
    // design state: fast enabled and slow disabled.
    form.fastTimer.SetEnabled(false);
    form.slowTimer.SetEnabled(true);
    PumpFor(150);
    EXPECT_EQ(form.fast, 0);

    form.Unload();
    form.Load();
    EXPECT_TRUE(form.fastTimer.Enabled());
    EXPECT_FALSE(form.slowTimer.Enabled());
    EXPECT_TRUE(PumpUntil([&] { return form.fast > 0; }));

    // After Unload the count must stay frozen, even while events are pumped for 150 ms.
    form.Unload();
    const int atUnload = form.fast;
    PumpFor(150);
    EXPECT_EQ(form.fast, atUnload);
}

TEST(ToolkitTimer, SwitchedOffInItsOwnTickItTicksOnce) {
    struct OneShot : tk::Form {
        OneShot() : tk::Form(Small()) {}
        int ticks = 0;
        // The handler switches its own timer off before counting, so exactly one tick may arrive.
        // The later 150 ms pump gives a second tick time to show.
        tk::Timer timer{*this, 20, false, [this] {
            timer.SetEnabled(false);
            ++ticks;
        }};
    } form;
    form.timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return form.ticks == 1; }));
    PumpFor(150);
    EXPECT_EQ(form.ticks, 1);
    EXPECT_FALSE(form.timer.Enabled());
}
