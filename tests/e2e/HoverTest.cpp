// Hover highlighting seen on the screen: with the cursor inside a button's
// hover rectangle the button shows its highlighted picture, outside it the
// normal one; the rectangles are counted from the menu window's corner, with
// their bounds inside.
#include <gtest/gtest.h>

#include "e2e/E2e.h"

namespace {

struct HoverCase {
    const char* what;
    RECT button;     // the button, client pixels
    POINT cursor;    // relative to the menu window
    bool highlighted;
};

const HoverCase kCases[] = {
    {"step button, left bound", drv::kStepButton, {140, 405}, true},
    {"step button, right and bottom bounds", drv::kStepButton, {230, 415}, true},
    {"step button, top bound", drv::kStepButton, {185, 400}, true},
    {"step button, left of the rectangle", drv::kStepButton, {139, 405}, false},
    {"step button, right of the rectangle", drv::kStepButton, {231, 405}, false},
    {"step button, above the rectangle", drv::kStepButton, {185, 399}, false},
    {"close button, top-left bound", drv::kCloseButton, {185, 495}, true},
    {"close button, right bound", drv::kCloseButton, {260, 505}, true},
    {"close button, left of the rectangle", drv::kCloseButton, {184, 505}, false},
    {"close button, right of the rectangle", drv::kCloseButton, {261, 505}, false},
};

TEST(E2EHover, ButtonsShowTheirHighlightedPictureOnlyWhileTheCursorIsInTheirRectangle) {
    e2e::Installation install;
    install.Start();
    const HWND menu = install.WaitHandOver(60000);
    ASSERT_NE(menu, nullptr);
    RECT window;
    ASSERT_TRUE(GetWindowRect(menu, &window));
    const POINT away{5, 5};

    for (const HoverCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const RECT area = drv::ClientToScreenRect(menu, c.button);
        ASSERT_TRUE(drv::MoveCursor(away));
        Sleep(300);
        const auto normal = drv::CaptureScreen(area);
        ASSERT_FALSE(normal.empty());
        const size_t changed = normal.size() / 10;   // a picture that differs visibly

        ASSERT_TRUE(drv::MoveCursor(POINT{window.left + c.cursor.x, window.top + c.cursor.y}));
        if (c.highlighted) {
            EXPECT_TRUE(drv::WaitFor([&] { return drv::CountDifferent(normal, drv::CaptureScreen(area)) > changed; },
                                     3000));
        } else {
            Sleep(500);   // fifty ticks of the hover timer
            EXPECT_EQ(drv::CountDifferent(normal, drv::CaptureScreen(area)), 0u);
        }
        ASSERT_TRUE(drv::MoveCursor(away));
        EXPECT_TRUE(drv::WaitFor([&] { return drv::CountDifferent(normal, drv::CaptureScreen(area)) == 0; }, 3000))
            << "the normal picture did not come back";
    }
}

}  // namespace
