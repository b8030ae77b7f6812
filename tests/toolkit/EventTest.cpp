// Running handlers: the handler depth, failures that escape a handler, clicks
// on picture boxes and the keyboard focus order.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/main/Input.h"
#include "toolkit/TestSupport.h"

using namespace testing_tk;

namespace {

struct ClickForm : tk::Form {
    ClickForm() : tk::Form(FormAt(L"Events", 1500, 1500, 4500, 3000)) {}
    std::vector<std::string> log;
    std::function<void()> onFirst;
    // Places and sizes are in twips: left, top, width, height. At 15 twips a pixel this box is 100
    // by 50 pixels.
    tk::PictureBox first{*this, {150, 150, 1500, 750}, [this] {
        log.push_back("first");
        if (onFirst) onFirst();
    }};
    tk::PictureBox second{*this, {1800, 150, 1500, 750}, [this] { log.push_back("second"); }};
    tk::TextBox text{*this, {150, 1200, 1500, 375}};
    // The fifth field designs this box not visible, which the Tab test relies on.
    tk::PictureBox hidden{*this, {1800, 1200, 1500, 375, false}};
};

// Posts the press and release straight to the box's window at client pixel (x, y) without moving
// the cursor. Nothing happens until a pump dispatches them.
void Click(HWND box, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(box, WM_LBUTTONUP, 0, at);
}

}  // namespace

TEST(ToolkitEvents, DispatchTracksTheHandlerDepth) {
    EXPECT_FALSE(tk::InHandler());
    bool outer = false, inner = false, after = true;
    tk::Dispatch([&] {
        outer = tk::InHandler();
        // After the inner Dispatch returns, the outer one is still running, so `after` must read
        // true; only leaving the outer one clears the depth.
        tk::Dispatch([&] { inner = tk::InHandler(); });
        after = tk::InHandler();
    });
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
    EXPECT_TRUE(after);
    EXPECT_FALSE(tk::InHandler());
}

TEST(ToolkitEvents, RaiseStopsTheHandlerAndReportsWhatAndWhichFile) {
    int reached = 0;
    try {
        tk::Dispatch([&] {
            reached = 1;
            tk::Raise(L"Cannot copy", L"C:\\x\\fs9.cfg");
            // Never reached: Raise leaves the handler by throwing, and the test main's reporter
            // sends the Failure on to this catch.
            reached = 2;
        });
        ADD_FAILURE();
    } catch (const tk::Failure& f) {
        EXPECT_EQ(f.what, L"Cannot copy");
        EXPECT_EQ(f.file, L"C:\\x\\fs9.cfg");
    }
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(tk::InHandler());
}

// A non-toolkit exception from a handler comes out converted into a tk::Failure.
TEST(ToolkitEvents, OtherExceptionsAreReportedToo) {
    EXPECT_THROW(tk::Dispatch([] { throw std::runtime_error("broken"); }), tk::Failure);
}

TEST(ToolkitEvents, AppTitle) {
    EXPECT_EQ(tk::AppTitle(), L"Lindrova");   // set by the test main
    // The title stays "Other" for the tests that run after this one in the same program.
    tk::SetAppTitle(L"Other");
    EXPECT_EQ(tk::AppTitle(), L"Other");
}

TEST(ToolkitEvents, PressAndReleaseOverABoxIsAClick) {
    ClickForm form;
    form.Show();
    Click(form.first.hWnd(), 5, 5);
    EXPECT_TRUE(PumpUntil([&] { return form.log.size() == 1; }));
    EXPECT_EQ(form.log, std::vector<std::string>{"first"});
    // Released outside the box: no click.
    PostMessageW(form.second.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The release at x = 500 lies past the 100-pixel box, so no click may be counted.
    PostMessageW(form.second.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    PumpFor(150);
    EXPECT_EQ(form.log.size(), 1u);
}

TEST(ToolkitEvents, ADoubleClickOnABoxIsOneClick) {
    struct Case {
        const char* what;
        bool doubleClick;   // two clicks in one injection; else one click, a pause and one more
        DWORD pause;
        int moveBy;         // pixels the second click lies right of the first
        size_t clicks;
    };
    // The expected counts: a double-click yields one click, while a long pause or a second press
    // moved a full double-click width away yields two.
    const Case cases[] = {
        {"a double-click", true, 0, 0, 1},
        {"two clicks further apart than the double-click time", false, GetDoubleClickTime() + 300, 0, 2},
        {"two clicks at once, the second out of the double-click rectangle", false, 0,
         GetSystemMetrics(SM_CXDOUBLECLK), 2},
    };
    for (const Case& c : cases) {
        ClickForm form;
        form.Show();
        RECT box{};
        GetWindowRect(form.first.hWnd(), &box);
        const POINT at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        if (c.doubleClick) {
            ClickAt(at, 2);
        } else {
            ClickAt(at);
            if (c.pause) PumpFor(c.pause);
            ClickAt(POINT{at.x + c.moveBy, at.y});
        }
        EXPECT_TRUE(PumpUntil([&] { return form.log.size() >= c.clicks; })) << c.what;
        // The count has been reached; the extra 300 ms lets any surplus click show up before the
        // log is compared.
        PumpFor(300);
        EXPECT_EQ(form.log, std::vector<std::string>(c.clicks, "first")) << c.what;
    }
}

TEST(ToolkitEvents, AClickHandlerMayUnloadAndReloadItsForm) {
    ClickForm form;
    form.Show();
    HWND before = form.first.hWnd();
    form.onFirst = [&] {
        form.Hide();
        form.Unload();
        // The form is unloaded at this point, so this state change loads it again with new
        // windows, inside the very click handler that is running.
        form.SetState(tk::WindowState::Minimized);
        form.SetState(tk::WindowState::Normal);
        form.Show();
    };
    Click(before, 5, 5);
    EXPECT_TRUE(PumpUntil([&] { return form.log.size() == 1; }));
    PumpFor(100);
    // The old box window died with the unload, so the second click must go to the handle made by
    // the reload.
    EXPECT_FALSE(IsWindow(before));
    EXPECT_TRUE(IsWindowVisible(form.first.hWnd()));
    form.onFirst = nullptr;
    Click(form.first.hWnd(), 5, 5);
    EXPECT_TRUE(PumpUntil([&] { return form.log.size() == 2; }));
}

TEST(ToolkitEvents, AFailureInAWindowEventReachesThePump) {
    PictureFiles files;
    ClickForm form;
    form.Show();
    int step = 0;
    form.onFirst = [&] {
        step = 1;
        // gone.jpg is never created, so LoadPicture fails inside the click handler and `step`
        // stays 1.
        form.first.LoadPicture(files.Path(L"gone.jpg"));
        step = 2;
    };
    Click(form.first.hWnd(), 5, 5);
    try {
        // The condition is never true, so within the second the pump ends only by timing out or by
        // the failure thrown out of the posted click.
        PumpUntil([] { return false; }, 1000);
        ADD_FAILURE() << "no failure came out of the event pump";
    } catch (const tk::Failure& f) {
        EXPECT_EQ(f.file, files.Path(L"gone.jpg"));
    }
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(tk::InHandler());
}

TEST(ToolkitEvents, TabMovesThroughTheShownWindowedControls) {
    ClickForm form;
    form.Show();
    PumpFor(50);
    // The order starts with the hidden box. From text, Tab gives second, then first, then wraps
    // past hidden to text; Shift+Tab from text gives first, skipping hidden the other way too.
    form.SetTabOrder({&form.hidden, &form.text, &form.second, &form.first});
    SetFocus(form.text.hWnd());
    ASSERT_TRUE(PressTab());
    EXPECT_EQ(GetFocus(), form.second.hWnd());
    PressTab();
    EXPECT_EQ(GetFocus(), form.first.hWnd());
    PressTab();   // the hidden box is skipped
    EXPECT_EQ(GetFocus(), form.text.hWnd());
    PressTab(/*backwards=*/true);
    EXPECT_EQ(GetFocus(), form.first.hWnd());
}
