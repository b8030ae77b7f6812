// The hover highlighting of the step and close buttons and the tick that drives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "challenge/Variablen.h"
#include "menu/Hintergrund.h"
#include "menu/HoverFixture.h"
#include "menu/MouseOver.h"
#include "menu/start.h"
#include "support/main/FormDesign.h"
#include "support/Scratch.h"

namespace {

using HoverButtonTest = HoverFixture;

// A cursor offset on the menu window, and whether that point lies inside the rectangle under test.
struct BoundCase {
    int dx, dy;
    bool inside;
};

// The step button's rectangle 140..230 x 400..415, every bound inclusive.
const BoundCase kStepBounds[] = {
    {139, 407, false}, {140, 407, true}, {230, 407, true}, {231, 407, false},
    {185, 399, false}, {185, 400, true}, {185, 415, true}, {185, 416, false},
    {140, 400, true},  {230, 415, true}, {139, 399, false}, {231, 416, false},
};

// The close button's rectangle 185..260 x 495..520.
const BoundCase kCloseBounds[] = {
    {184, 507, false}, {185, 507, true}, {260, 507, true}, {261, 507, false},
    {220, 494, false}, {220, 495, true}, {220, 520, true}, {220, 521, false},
};

TEST_F(HoverButtonTest, StepButtonBoundsAreInclusive) {
    intStep = 1;
    for (const BoundCase& c : kStepBounds) {
        SCOPED_TRACE(testing::Message() << "x " << c.dx << ", y " << c.dy);
        ASSERT_TRUE(MoveCursorOnMenu(c.dx, c.dy));
        // HoverTest is checked directly, then HoverStepButton must pick the highlighted or the
        // normal step-1 picture to match it.
        EXPECT_EQ(HoverTest(start, 140, 230, 400, 415), c.inside);
        HoverStepButton(start, start.Picture2, 140, 230, 400, 415);
        EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), c.inside ? L"weiter_hi.jpg" : L"weiter.jpg");
    }
}

TEST_F(HoverButtonTest, CloseButtonBoundsAreInclusive) {
    for (const BoundCase& c : kCloseBounds) {
        SCOPED_TRACE(testing::Message() << "x " << c.dx << ", y " << c.dy);
        ASSERT_TRUE(MoveCursorOnMenu(c.dx, c.dy));
        HoverCloseButton(start, start.Picture6, 185, 260, 495, 520);
        EXPECT_EQ(Shown(start.Picture6.CurrentPicture()),
                  c.inside ? L"schliessen_hi.jpg" : L"schliessen.jpg");
    }
}

TEST_F(HoverButtonTest, StepPictureFollowsTheStep) {
    struct StepCase { std::int16_t step; const wchar_t* outside; const wchar_t* inside; };
    // Each step from 1 to 4 has its own picture pair: the highlighted one inside the rectangle and
    // the normal one outside.
    const StepCase cases[] = {
        {1, L"weiter.jpg", L"weiter_hi.jpg"},
        {2, L"go.jpg", L"go_hi.jpg"},
        {3, L"check.jpg", L"check_hi.jpg"},
        {4, L"install.jpg", L"install_hi.jpg"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "intStep " << c.step);
        intStep = c.step;
        ASSERT_TRUE(MoveCursorOnMenu(150, 405));
        HoverStepButton(start, start.Picture2, 140, 230, 400, 415);
        EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), c.inside);
        ASSERT_TRUE(MoveCursorOnMenu(20, 20));
        HoverStepButton(start, start.Picture2, 140, 230, 400, 415);
        EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), c.outside);
    }
    EXPECT_EQ(intStep, 4) << "the hover changes no variable";
}

TEST_F(HoverButtonTest, NoStepPictureOutsideTheSteps) {
    // Missing step pictures do not matter when no step picture is wanted.
    for (const wchar_t* name : {L"weiter.jpg", L"weiter_hi.jpg", L"go.jpg", L"go_hi.jpg"})
        ASSERT_TRUE(DeleteFileW(data_.File(name).c_str()));
    // Steps 0, 5 and -1 are outside 1..4. The deleted step 1 and 2 pictures would make any load
    // throw, so the built-in picture staying in place shows that no load is attempted.
    for (std::int16_t step : {0, 5, -1}) {
        SCOPED_TRACE(testing::Message() << "intStep " << step);
        // Reloading resets Picture2 to its design picture for each step.
        start.Unload();
        start.Load();
        intStep = step;
        for (int dy : {405, 20}) {
            ASSERT_TRUE(MoveCursorOnMenu(150, dy));
            start.Timer1_Timer();
            EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"(built-in)");
        }
        // The close button still follows the cursor.
        ASSERT_TRUE(MoveCursorOnMenu(200, 500));
        start.Timer1_Timer();
        EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen_hi.jpg");
        EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"(built-in)");
    }
}

TEST_F(HoverButtonTest, StepPictureStaysWhenTheStepLeavesTheRange) {
    intStep = 3;
    ASSERT_TRUE(MoveCursorOnMenu(150, 405));
    start.Timer1_Timer();
    ASSERT_EQ(Shown(start.Picture2.CurrentPicture()), L"check_hi.jpg");
    // A step out of range leaves the last step picture as it was, even with the cursor outside,
    // instead of resetting it.
    intStep = 0;
    ASSERT_TRUE(MoveCursorOnMenu(20, 20));
    start.Timer1_Timer();
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"check_hi.jpg");
}

TEST_F(HoverButtonTest, ActsOnTheMenuButtonsWhateverControlIsPassed) {
    FreshMenu();
    intStep = 2;
    ASSERT_TRUE(MoveCursorOnMenu(150, 405));
    // Label1 as the target is ignored: Picture2 changes and Label1 keeps its design caption.
    HoverStepButton(start, start.Label1, 140, 230, 400, 415);
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"go_hi.jpg");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"(built-in)");
    EXPECT_EQ(start.Label1.Caption(), L"Label1");

    // The close rectangle passed here is the step button's, 140..230 x 400..415, so the cursor at
    // 150, 405 highlights Picture6 while the passed Picture1 stays built-in.
    HoverCloseButton(start, start.Picture1, 140, 230, 400, 415);
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen_hi.jpg");
    EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), L"(built-in)");
}

TEST_F(HoverButtonTest, TheWindowPassedPlacesTheRectangle) {
    // A window of its own at 100, 50 pixels (forms live for the whole run).
    const tk::FormDesign design = FormAt(L"probe", static_cast<int>(100 * tk::TwipsPerPixelX()),
                                         static_cast<int>(50 * tk::TwipsPerPixelY()), 1500, 1500);
    // The design places the form at 100, 50 pixels converted to twips with the screen's factors;
    // the asserts confirm that Load kept that place.
    tk::Form& probe = *new tk::Form(design);
    probe.Load();
    ASSERT_EQ(probe.Left(), design.left);
    ASSERT_EQ(probe.Top(), design.top);

    intStep = 1;
    // Absolute 250, 455 is 150, 405 from the probe form, which is inside the rectangle.
    ASSERT_TRUE(MoveCursor(100 + 150, 50 + 405));
    // The controls are swapped on purpose: the step picture still goes to Picture2 and the close
    // picture to Picture6.
    HoverStepButton(probe, start.Picture6, 140, 230, 400, 415);
    HoverCloseButton(probe, start.Picture2, 140, 230, 400, 415);
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"weiter_hi.jpg");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen_hi.jpg");

    // The same cursor is outside the rectangle placed on the menu window.
    HoverStepButton(start, start.Picture2, 140, 230, 400, 415);
    // Measured from the menu window, the same point lies outside the rectangle, so the normal
    // picture returns.
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"weiter.jpg");
}

TEST_F(HoverButtonTest, RectanglesStayFixedInTheLargeFontLayout) {
    // A caption of 0 is expected to select the large-font layout when the menu is shown again, as
    // the assert on Picture2's left confirms.
    Hintergrund.Label1.SetCaption(L"0");
    start.Unload();
    start.Show();
    ASSERT_EQ(start.Picture2.Left(), 7780) << "large-font layout";
    ASSERT_EQ(start.Picture2.Top(), 950);
    intStep = 1;

    // Over the middle of the moved button (at 96 dots per inch 518..630 x
    // 63..96 pixels), far from the rectangle at any: the normal picture.
    const int buttonX = static_cast<int>((7780 + 1680 / 2) / tk::TwipsPerPixelX());
    const int buttonY = static_cast<int>((950 + 490 / 2) / tk::TwipsPerPixelY());
    ASSERT_TRUE(MoveCursorOnMenu(buttonX, buttonY));
    const POINT origin = MenuOrigin();
    // Confirms that the cursor really is over the button window, so the normal picture shows that
    // the rectangle is not taken from the button's position.
    ASSERT_EQ(WindowFromPoint(POINT{origin.x + buttonX, origin.y + buttonY}), start.Picture2.hWnd());
    start.Timer1_Timer();
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"weiter.jpg");

    // Over the rectangle's place, where the button no longer is: highlighted.
    ASSERT_TRUE(MoveCursorOnMenu(150, 405));
    start.Timer1_Timer();
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"weiter_hi.jpg");
}

// ---------------------------------------------------------------- the tick

TEST_F(HoverButtonTest, TickSetsBothButtonsAndTheCaption) {
    // The caption records the offset as given, negatives included, and Label1 stays hidden
    // throughout.
    struct TickCase { int dx, dy; const wchar_t* step; const wchar_t* close; const wchar_t* caption; };
    const TickCase cases[] = {
        {150, 405, L"weiter_hi.jpg", L"schliessen.jpg", L"X: 150, Y: 405"},
        {200, 500, L"weiter.jpg", L"schliessen_hi.jpg", L"X: 200, Y: 500"},
        {12, 3, L"weiter.jpg", L"schliessen.jpg", L"X: 12, Y: 3"},
        {-12, -3, L"weiter.jpg", L"schliessen.jpg", L"X: -12, Y: -3"},
        {0, 0, L"weiter.jpg", L"schliessen.jpg", L"X: 0, Y: 0"},
    };
    intStep = 1;
    for (const TickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.dx << ", y " << c.dy);
        ASSERT_TRUE(MoveCursorOnMenu(c.dx, c.dy));
        start.Timer1_Timer();
        EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), c.step);
        EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), c.close);
        EXPECT_EQ(start.Label1.Caption(), c.caption);
        EXPECT_FALSE(start.Label1.Visible());
    }
}

TEST_F(HoverButtonTest, OneCursorReadingServesTheWholeTick) {
    intStep = 1;
    ASSERT_TRUE(MoveCursorOnMenu(150, 405));
    {
        // While the reading lives, every hover call uses the position read when it was built, 150,
        // 405, not the later move to 200, 500.
        const CursorReading once;
        ASSERT_TRUE(MoveCursorOnMenu(200, 500));   // moved after the reading
        HoverStepButton(start, start.Picture2, 140, 230, 400, 415);
        HoverCloseButton(start, start.Picture6, 185, 260, 495, 520);
        ShowCursorPos(start, start.Label1);
    }
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"weiter_hi.jpg");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen.jpg");
    EXPECT_EQ(start.Label1.Caption(), L"X: 150, Y: 405");

    // Without a reading each operation asks for the cursor itself.
    ShowCursorPos(start, start.Label1);
    EXPECT_EQ(start.Label1.Caption(), L"X: 200, Y: 500");
}

TEST_F(HoverButtonTest, ShowCursorPosWritesIntoTheLabelGiven) {
    FreshMenu();
    ASSERT_TRUE(MoveCursorOnMenu(-12, -3));
    // Only the label passed is written; Label1 keeps its design caption.
    ShowCursorPos(start, start.Label7);
    EXPECT_EQ(start.Label7.Caption(), L"X: -12, Y: -3");
    EXPECT_EQ(start.Label1.Caption(), L"Label1");
}

TEST_F(HoverButtonTest, PicturesFollowTheCursorWhileTheMenuIsHidden) {
    intStep = 4;
    start.Hide();
    ASSERT_FALSE(start.Visible());
    start.Picture2.SetVisible(false);   // as after the update run
    // The rectangle's far corner, 230, 415, still counts as inside.
    ASSERT_TRUE(MoveCursorOnMenu(230, 415));
    start.Timer1_Timer();
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"install_hi.jpg");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen.jpg");
    EXPECT_EQ(start.Label1.Caption(), L"X: 230, Y: 415");
    ASSERT_TRUE(MoveCursorOnMenu(260, 520));
    start.Timer1_Timer();
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"install.jpg");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen_hi.jpg");
    EXPECT_FALSE(start.Visible());
    EXPECT_FALSE(start.Picture2.Visible());
}

TEST_F(HoverButtonTest, TheTimerDrivesTheHover) {
    intStep = 2;
    ASSERT_TRUE(MoveCursorOnMenu(150, 405));
    // Pumping lets the menu's timer tick on its own, and at least one tick is expected within 300
    // ms.
    PumpFor(300);
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"go_hi.jpg");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen.jpg");
    EXPECT_EQ(start.Label1.Caption(), L"X: 150, Y: 405");
}

TEST_F(HoverButtonTest, MissingStepPictureEndsTheTick) {
    intStep = 1;
    ASSERT_TRUE(MoveCursorOnMenu(200, 500));   // over the close button
    ASSERT_TRUE(DeleteFileW(data_.File(L"weiter.jpg").c_str()));
    start.Unload();
    start.Load();   // design pictures, design caption
    try {
        // The step picture is loaded first in the tick, so its failure leaves the close picture
        // and the caption at their design values.
        start.Timer1_Timer();
        FAIL() << "the tick went on without its picture";
    } catch (const tk::Failure& failure) {
        EXPECT_NE(failure.file.find(L"weiter.jpg"), std::wstring::npos) << failure.file.c_str();
    }
    // Nothing after the failed load was done.
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"(built-in)");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"(built-in)");
    EXPECT_EQ(start.Label1.Caption(), L"Label1");
}

TEST_F(HoverButtonTest, MissingClosePictureKeepsTheStepPictureAndTheCaption) {
    intStep = 1;
    ASSERT_TRUE(MoveCursorOnMenu(150, 405));
    start.Timer1_Timer();
    ASSERT_TRUE(MoveCursorOnMenu(20, 20));
    ASSERT_TRUE(DeleteFileW(data_.File(L"schliessen.jpg").c_str()));
    // The tick runs step picture, close picture, caption in that order. The step picture went back
    // to normal, the close name was set before its load failed, and the caption keeps the first
    // tick's position.
    EXPECT_THROW(start.Timer1_Timer(), tk::Failure);
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"weiter.jpg");
    EXPECT_EQ(Shown(start.Picture6.CurrentPicture()), L"schliessen.jpg") << "set before the failure";
    EXPECT_EQ(start.Label1.Caption(), L"X: 150, Y: 405");
}

TEST_F(HoverButtonTest, UnreadablePictureFailsTheTick) {
    FreshMenu();
    intStep = 3;
    ASSERT_TRUE(MoveCursorOnMenu(20, 20));
    // A file that is present but cannot be decoded also throws, before the caption is written.
    WriteFileBytes(data_.File(L"check.jpg"), "not a picture");
    EXPECT_THROW(start.Timer1_Timer(), tk::Failure);
    EXPECT_EQ(start.Label1.Caption(), L"Label1");
}

TEST_F(HoverButtonTest, FailureOfATimerTickIsReported) {
    intStep = 1;
    ASSERT_TRUE(DeleteFileW(data_.File(L"weiter.jpg").c_str()));
    ASSERT_TRUE(DeleteFileW(data_.File(L"weiter_hi.jpg").c_str()));
    // The test program's report throws the failure back out of the event loop.
    EXPECT_THROW(PumpFor(300), tk::Failure);
}

// ---------------------------------------------------------------- cost of a tick

// Counts paint messages sent to the menu window and its children.
class PaintCounter {
public:
    // Points the static counter_ at this object, because the hook procedure is static; only one
    // counter may live at a time.
    PaintCounter() {
        counter_ = this;
        // A WH_CALLWNDPROC hook on this thread sees each message sent to a window procedure here.
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &PaintCounter::Hook, nullptr, GetCurrentThreadId());
    }
    ~PaintCounter() {
        UnhookWindowsHookEx(hook_);
        counter_ = nullptr;
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    int paints = 0;
    int erases = 0;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Counts only messages for the menu window itself or for one of its descendants.
        if (code == HC_ACTION && counter_ && message &&
            (message->hwnd == start.hWnd() || IsChild(start.hWnd(), message->hwnd))) {
            if (message->message == WM_PAINT) ++counter_->paints;
            if (message->message == WM_ERASEBKGND) ++counter_->erases;
        }
        // Always passes the message on, so that other hooks still see it.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static PaintCounter* counter_;
    HHOOK hook_;
};
PaintCounter* PaintCounter::counter_ = nullptr;

// Paints whatever is due now, so that a later update region is new.
void PaintNow() {
    RedrawWindow(start.hWnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool NothingToPaint() {
    // GetUpdateRect with no rectangle only reports whether an update region is pending; here it
    // checks the menu and both button windows.
    return !GetUpdateRect(start.hWnd(), nullptr, FALSE) &&
           !GetUpdateRect(start.Picture2.hWnd(), nullptr, FALSE) &&
           !GetUpdateRect(start.Picture6.hWnd(), nullptr, FALSE);
}

TEST_F(HoverButtonTest, UnchangedTickNeitherDecodesNorRepaints) {
    intStep = 1;
    ASSERT_TRUE(MoveCursorOnMenu(50, 50));
    start.Timer1_Timer();
    // The source pointers identify the decoded files, so finding the same pointers later shows
    // that nothing was decoded again.
    const tk::Picture::Source* step = start.Picture2.CurrentPicture().FileSource();
    const tk::Picture::Source* close = start.Picture6.CurrentPicture().FileSource();
    ASSERT_NE(step, nullptr);
    ASSERT_NE(close, nullptr);
    PaintNow();
    // Everything is painted before the counted ticks start.
    ASSERT_TRUE(NothingToPaint());

    // Same pictures; a new caption on the hidden label.
    ASSERT_TRUE(MoveCursorOnMenu(60, 70));
    PaintCounter counter;
    // Two ticks, so that a second unchanged tick is covered too; the hook must see no paint or
    // erase from either of them.
    start.Timer1_Timer();
    start.Timer1_Timer();
    EXPECT_EQ(start.Picture2.CurrentPicture().FileSource(), step) << "decoded again";
    EXPECT_EQ(start.Picture6.CurrentPicture().FileSource(), close) << "decoded again";
    EXPECT_EQ(start.Label1.Caption(), L"X: 60, Y: 70");
    EXPECT_TRUE(NothingToPaint());
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(counter.erases, 0);
}

TEST_F(HoverButtonTest, ChangedPictureIsPaintedWithoutErasing) {
    intStep = 1;
    ASSERT_TRUE(MoveCursorOnMenu(50, 50));
    start.Timer1_Timer();
    PaintNow();
    ASSERT_TRUE(MoveCursorOnMenu(150, 405));
    start.Timer1_Timer();
    // Changing the step picture marks Picture2 for repaint.
    EXPECT_TRUE(GetUpdateRect(start.Picture2.hWnd(), nullptr, FALSE)) << "the new picture is due";
    PaintCounter counter;
    PaintNow();
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(counter.erases, 0) << "the background is erased before the picture: it flickers";
}

TEST_F(HoverButtonTest, PictureChangedOnDiskIsShownChanged) {
    intStep = 1;
    ASSERT_TRUE(MoveCursorOnMenu(20, 20));
    start.Timer1_Timer();
    ASSERT_EQ(start.Picture2.CurrentPicture().WidthPixels(), 112);
    // Another picture under the same name: 77 pixels wide.
    ASSERT_TRUE(CopyFileW(data_.File(L"schliessen.jpg").c_str(), data_.File(L"weiter.jpg").c_str(), FALSE));
    // Copying the close picture over weiter.jpg keeps the name but changes the width from 112 to
    // 77, which this tick must pick up.
    start.Timer1_Timer();
    EXPECT_EQ(Shown(start.Picture2.CurrentPicture()), L"weiter.jpg");
    EXPECT_EQ(start.Picture2.CurrentPicture().WidthPixels(), 77);
}

}  // namespace
