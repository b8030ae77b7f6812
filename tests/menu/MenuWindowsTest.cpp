// The background and menu windows: designs, load and activation handlers,
// the font flag and both layouts, topmost placement, reload.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "helpers/SmallFonts.h"
#include "menu/Hintergrund.h"
#include "menu/MenuFixture.h"
#include "menu/start.h"
#include "res/resource.h"
#include "support/ScopedReplace.h"
#include "support/main/Input.h"

using namespace menutest;

namespace {

// ---------------------------------------------------------------- rounding

struct RoundCase {
    // Input in twips, the twips per pixel of the axis, and the pixel count expected back.
    double twips, perPixel;
    int pixels;
};

TEST(MenuTopMost, TwipsRoundToTheNearestEvenOnAHalf) {
    const RoundCase cases[] = {
        {30, 12, 2},      {42, 12, 4},       {112.5, 15, 8},   {37.5, 15, 2},   {22.5, 15, 2},
        {0, 15, 0},       {15, 15, 1},       {29, 15, 2},      {9940, 15, 663}, {7650, 15, 510},
        {12000, 15, 800}, {7890, 15, 526},   {-30, 12, -2},    {-42, 12, -4},   {-7, 15, 0},
        {12000, 12, 1000}, {9940, 12, 828},  {491520, 15, 32767}, {-491535, 15, -32768},
    };
    for (const RoundCase& c : cases) {
        // The streamed inputs name the failing case, since every case shares this one line.
        EXPECT_EQ(TwipsToPixelsRounded(c.twips, c.perPixel), c.pixels) << c.twips << " / " << c.perPixel;
    }
}

// ---------------------------------------------------------------- font probe seam

LONG g_fontHeight = 16;
// Replaces the text-metrics call of the font probe. Only tmHeight is written, taken from
// g_fontHeight, and the call always reports success, so the probe sees whatever height the live
// FontProbe chose.
BOOL WINAPI FakeTextMetrics(HDC, LPTEXTMETRICA metrics) {
    metrics->tmHeight = g_fontHeight;
    return TRUE;
}

// While it lives, the probe reads a font `height` pixels high.
class FontProbe {
public:
    // The constructor body runs after metrics_ has been built, so the replacement is already in
    // place when the height is set. Nothing here puts g_fontHeight back, so each probe must set
    // its own height.
    explicit FontProbe(LONG height) { g_fontHeight = height; }
private:
    // Swaps FontProbeCalls().getTextMetrics for FakeTextMetrics through ScopedReplace, for as long
    // as the probe lives.
    ScopedReplace<decltype(FontProbeApi::getTextMetrics)> metrics_{FontProbeCalls().getTextMetrics,
                                                                   &FakeTextMetrics};
};

// ---------------------------------------------------------------- windows

class MenuWindows : public MenuTest {};

// Positions and sizes are design values in twips. The state asked for is Maximized, so these
// numbers are not what the screen shows.
TEST_F(MenuWindows, BackgroundDesign) {
    const tk::FormDesign& d = Hintergrund.Design();
    EXPECT_EQ(d.title, L"Lindrova");
    EXPECT_TRUE(d.taskbar);
    EXPECT_EQ(d.iconId, IDI_PROGRAM);
    EXPECT_EQ(d.state, tk::WindowState::Maximized);
    EXPECT_TRUE(d.back.system);
    EXPECT_EQ(d.back.index, COLOR_MENUTEXT);
    EXPECT_EQ(d.left, 1650);
    EXPECT_EQ(d.top, 10965);
    EXPECT_EQ(d.width, 4680);
    EXPECT_EQ(d.height, 3195);
    EXPECT_EQ(d.pointer, tk::MousePointer::Default);
}

// The menu is centred, has no taskbar entry and shows a cross pointer over its own surface.
TEST_F(MenuWindows, MenuDesign) {
    const tk::FormDesign& d = start.Design();
    EXPECT_EQ(d.title, L"Form1");
    EXPECT_FALSE(d.taskbar);
    EXPECT_TRUE(d.centred);
    EXPECT_EQ(d.width, 12000);
    EXPECT_EQ(d.height, 7890);
    EXPECT_TRUE(d.back.system);
    EXPECT_EQ(d.back.index, COLOR_MENU);
    EXPECT_EQ(d.pictureId, IDB_START_BACK);
    EXPECT_EQ(d.iconId, IDI_PROGRAM);
    EXPECT_EQ(d.pointer, tk::MousePointer::Cross);
    EXPECT_EQ(d.state, tk::WindowState::Normal);
}

// intLanguage reads 1 here because the background's activation sets it
// (ActivatingTheBackgroundBringsTheMenuBack starts from 2 and sees 1).
TEST_F(MenuWindows, AtRestTheMenuIsActiveInFrontOfTheMaximizedBackground) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    EXPECT_EQ(GetActiveWindow(), start.hWnd());
    EXPECT_TRUE(IsWindowVisible(start.hWnd()));
    EXPECT_TRUE(IsWindowVisible(Hintergrund.hWnd()));
    EXPECT_EQ(Hintergrund.State(), tk::WindowState::Maximized);
    EXPECT_TRUE(IsZoomed(Hintergrund.hWnd()));
    EXPECT_EQ(start.State(), tk::WindowState::Normal);
    EXPECT_EQ(intLanguage, 1);
    // Only the menu carries WS_EX_TOPMOST. The background stays a normal window beneath it.
    EXPECT_NE(GetWindowLongPtrW(start.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindowLongPtrW(Hintergrund.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    char title[64] = {};
    // The ANSI call also checks the title as narrow text, not only through the toolkit's wide
    // string.
    GetWindowTextA(Hintergrund.hWnd(), title, sizeof title);
    EXPECT_STREQ(title, "Lindrova");
    // The menu lies in front: the top window at its centre belongs to it.
    EXPECT_EQ(GetAncestor(WindowFromPoint(CentreOf(start.hWnd())), GA_ROOT), start.hWnd());
    // strAppPath is the program folder with one trailing backslash; picture paths are appended
    // straight to it.
    EXPECT_EQ(strAppPath, AppPath() + L"\\");
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic1.jpg"));
    // The screen's own font: 16 pixels high at 96 dots per inch (small fonts),
    // 20 at 120 (large fonts).
    EXPECT_EQ(Hintergrund.Label1.Caption(), tk::TwipsPerPixelY() < 15 ? L"0" : L"1");
    // The font flag is kept in a hidden label, which other code reads.
    EXPECT_FALSE(Hintergrund.Label1.Visible());
}

TEST_F(MenuWindows, MenuIsCentredAndPlacedInWholePixels) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // The layout the screen's font chose: the design or the large-font one.
    const bool smallFonts = Hintergrund.Label1.Caption() == L"1";
    RECT r{};
    GetWindowRect(start.hWnd(), &r);
    // At 15 twips per pixel, 12000 twips gives 800 pixels and 9940 gives 662.67, which rounds to
    // 663.
    EXPECT_EQ(r.right - r.left, TwipsToPixelsRounded(smallFonts ? 12000 : 9940, tk::TwipsPerPixelX()));
    EXPECT_EQ(r.bottom - r.top, TwipsToPixelsRounded(smallFonts ? 7890 : 7650, tk::TwipsPerPixelY()));
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // With an odd leftover, centring can be off by half a pixel on each side, so a tolerance of
    // 1.5 pixels is allowed.
    EXPECT_NEAR((r.left + r.right) / 2.0, screenW / 2.0, 1.5);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, screenH / 2.0, 1.5);
    // Left() and Top() are read in twips. Converted back, they have to land exactly on the
    // window's pixel rectangle.
    EXPECT_EQ(r.left, TwipsToPixelsRounded(start.Left(), tk::TwipsPerPixelX()));
    EXPECT_EQ(r.top, TwipsToPixelsRounded(start.Top(), tk::TwipsPerPixelY()));
}

// One control's design place in twips and whether it starts visible.
struct Place {
    const char* name;
    tk::Control* control;
    int left, top, width, height;
    bool visible;
};

// Listed in design order. The layout checks reuse this list to make sure only Picture2 and
// Picture3 move.
std::vector<Place> DesignPlaces() {
    return {
        {"Picture7", &start.Picture7, 5640, 4440, 5415, 1400, false},
        {"txtLoesung", &start.txtLoesung, 2040, 4800, 2295, 375, false},
        {"Picture5", &start.Picture5, 7920, 1440, 3000, 375, false},
        {"Picture4", &start.Picture4, 7320, 600, 3000, 380, false},
        {"Picture3", &start.Picture3, 7560, 1080, 3000, 380, false},
        {"Picture2", &start.Picture2, 2040, 5880, 1680, 375, true},
        {"Picture6", &start.Picture6, 2760, 7430, 1160, 375, true},
        {"Picture1", &start.Picture1, 4440, 7430, 1160, 375, false},
        {"Label6", &start.Label6, 3720, 3960, 855, 495, false},
        {"Label7", &start.Label7, 3120, 6600, 7575, 255, false},
        {"Label5", &start.Label5, 4800, 3000, 3735, 615, false},
        {"Image5", &start.Image5, 4800, 3840, 1935, 1935, true},
        {"Image4", &start.Image4, 4800, 3840, 1695, 1695, true},
        {"Image3", &start.Image3, 4800, 3840, 1455, 1455, true},
        {"Image2", &start.Image2, 4800, 3840, 1215, 1215, true},
        {"Label4", &start.Label4, 4800, 2400, 3735, 495, false},
        {"Label3", &start.Label3, 4800, 1800, 3735, 855, false},
        {"Label2", &start.Label2, 4800, 1200, 3735, 615, false},
        {"Label1", &start.Label1, 120, 6360, 1575, 255, false},
    };
}

void ExpectPlace(const Place& p) {
    EXPECT_EQ(p.control->Left(), p.left) << p.name;
    EXPECT_EQ(p.control->Top(), p.top) << p.name;
    EXPECT_EQ(p.control->Width(), p.width) << p.name;
    EXPECT_EQ(p.control->Height(), p.height) << p.name;
    EXPECT_EQ(p.control->Visible(), p.visible) << p.name;
}

// The controls as the design gives them, right after a load of the menu.
void ExpectMenuDesignState() {
    // Every control except Image6 has a fixed design place. Image6 takes its size from its
    // picture, so it is checked separately below.
    for (const Place& p : DesignPlaces()) ExpectPlace(p);
    // The bottom strip takes the size of its picture (890 x 42 pixels).
    EXPECT_EQ(start.Image6.Left(), 0);
    EXPECT_EQ(start.Image6.Top(), 7320);
    EXPECT_TRUE(start.Image6.Visible());
    EXPECT_EQ(start.Image6.CurrentPicture().WidthPixels(), 890);
    EXPECT_EQ(start.Image6.CurrentPicture().HeightPixels(), 42);
    EXPECT_EQ(start.txtLoesung.Text(), L"");
    // The answer box accepts at most 11 characters.
    EXPECT_EQ(SendMessageW(start.txtLoesung.hWnd(), EM_GETLIMITTEXT, 0, 0), 11);
    EXPECT_EQ(start.Label6.Caption(), L"C:\\");
    EXPECT_EQ(start.Label7.Caption(), L"Label7");
    EXPECT_EQ(start.Label5.Caption(), L"Label5");
    EXPECT_EQ(start.Label4.Caption(), L"Label4");
    EXPECT_EQ(start.Label3.Caption(), L"Label3");
    EXPECT_EQ(start.Label2.Caption(), L"Label2");
    EXPECT_EQ(start.Label1.Caption(), L"Label1");
    EXPECT_TRUE(start.Image5.CurrentPicture().Empty());
    EXPECT_TRUE(start.Image4.CurrentPicture().Empty());
    EXPECT_TRUE(start.Image3.CurrentPicture().Empty());
    EXPECT_TRUE(start.Image2.CurrentPicture().Empty());
    // The banner timer starts off with a 3000 ms interval; Timer1 starts enabled with an interval
    // of 1.
    EXPECT_FALSE(start.Timer2.Enabled());
    EXPECT_EQ(start.Timer2.Interval(), 3000u);
    EXPECT_TRUE(start.Timer1.Enabled());
    EXPECT_EQ(start.Timer1.Interval(), 1u);
    // Built-in pictures of the banner and the three small buttons.
    EXPECT_EQ(start.Picture7.CurrentPicture().WidthPixels(), 365);
    EXPECT_EQ(start.Picture7.CurrentPicture().HeightPixels(), 95);
    EXPECT_EQ(start.Picture1.CurrentPicture().WidthPixels(), 77);
    EXPECT_EQ(start.Picture1.CurrentPicture().HeightPixels(), 25);
    EXPECT_TRUE(start.Picture5.CurrentPicture().Empty());
    EXPECT_TRUE(start.Picture4.CurrentPicture().Empty());
    EXPECT_TRUE(start.Picture3.CurrentPicture().Empty());
    EXPECT_EQ(start.Picture2.BackColor(), GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(start.Picture5.BackColor(), GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(start.Picture2.Pointer(), tk::MousePointer::Arrow);
    EXPECT_EQ(start.Picture6.Pointer(), tk::MousePointer::Arrow);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic1.jpg"));
}

TEST_F(MenuWindows, EveryControlOfTheMenuAsDesigned) {
    // A 16-pixel font makes the flag "1", which keeps the design layout.
    FontProbe smallFonts(16);   // the design layout
    tk::Dispatch([] { Hintergrund.Load(); });   // loads the menu too, before any tick
    // Only the background was loaded, yet the menu is loaded as well.
    ASSERT_TRUE(start.Loaded());
    ExpectMenuDesignState();
    // The design pictures of the step and close buttons, before the first hover tick.
    EXPECT_EQ(start.Picture2.CurrentPicture().WidthPixels(), 125);
    EXPECT_EQ(start.Picture2.CurrentPicture().HeightPixels(), 28);
    EXPECT_EQ(start.Picture6.CurrentPicture().WidthPixels(), 77);
    EXPECT_EQ(start.Picture6.CurrentPicture().HeightPixels(), 25);
    // The background's Label1 stays at its design place, in twips.
    EXPECT_EQ(Hintergrund.Label1.Left(), 120);
    EXPECT_EQ(Hintergrund.Label1.Top(), 120);
    EXPECT_EQ(Hintergrund.Label1.Width(), 1095);
    EXPECT_EQ(Hintergrund.Label1.Height(), 375);
}

TEST_F(MenuWindows, WindowedControlsStackInDesignOrder) {
    // Load only, with no show, so the order checked is the one the load gives.
    tk::Dispatch([] { Hintergrund.Load(); });
    const std::vector<HWND> expected = {start.Picture7.hWnd(), start.txtLoesung.hWnd(), start.Picture5.hWnd(),
                                        start.Picture4.hWnd(), start.Picture3.hWnd(),    start.Picture2.hWnd(),
                                        start.Picture6.hWnd(), start.Picture1.hWnd()};
    std::vector<HWND> seen;
    // Walks the menu's children from the top of the z-order down and keeps only the listed
    // windows. Other children are skipped, so matching `expected` means the listed windows stack
    // in that exact order.
    for (HWND child = GetWindow(start.hWnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        for (HWND h : expected) {
            if (h == child) seen.push_back(child);
        }
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(MenuWindows, TabSkipsHiddenControlsInTheGivenOrder) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // Made visible so the answer box joins the tab cycle. Picture7, Picture5, Picture4, Picture3
    // and Picture1 stay hidden and are skipped.
    start.txtLoesung.SetVisible(true);
    SetFocus(start.Picture6.hWnd());
    ASSERT_EQ(GetFocus(), start.Picture6.hWnd());
    PressTab();
    // Forward from Picture6 comes Picture2, then the answer box, then back round to Picture6.
    // Shift+Tab walks the same cycle in reverse.
    EXPECT_EQ(GetFocus(), start.Picture2.hWnd());
    PressTab();
    EXPECT_EQ(GetFocus(), start.txtLoesung.hWnd());
    PressTab();
    EXPECT_EQ(GetFocus(), start.Picture6.hWnd());
    PressTab(/*backwards=*/true);
    EXPECT_EQ(GetFocus(), start.txtLoesung.hWnd());
}

// ---------------------------------------------------------------- font flag and layouts

TEST_F(MenuWindows, FontFlagFollowsTheProbe) {
    {
        // A 20-pixel font makes the load write "0".
        FontProbe large(20);
        tk::Dispatch([] { Hintergrund.Load(); });
        EXPECT_EQ(Hintergrund.Label1.Caption(), L"0");
    }
    {
        FontProbe small(16);
        // Starts as "x" so the check below shows that strGetFontRes wrote an empty string and did
        // not just leave the value alone.
        std::wstring result = L"x";
        tk::Dispatch([&] { result = Hintergrund.strGetFontRes(); });
        EXPECT_EQ(result, L"");
        EXPECT_EQ(Hintergrund.Label1.Caption(), L"1");
    }
    {
        // Seventeen already counts as large: of the three heights tried, only 16 gives "1".
        FontProbe large(17);
        tk::Dispatch([] { Hintergrund.strGetFontRes(); });
        EXPECT_EQ(Hintergrund.Label1.Caption(), L"0");
    }
}

struct LayoutCase {
    LONG fontHeight;
    const wchar_t* flag;
    int width, height;
    // The fields are laid out as written on the right.
    int step[4];      // Picture2 left, top, width, height
    int traffic[4];   // Picture3
};
// Names a failing case by its font height in the test output.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "tmHeight " << c.fontHeight; }

class MenuLayout : public MenuTest, public ::testing::WithParamInterface<LayoutCase> {};

void ExpectRect(tk::Control& c, const int (&r)[4], const char* name) {
    EXPECT_EQ(c.Left(), r[0]) << name;
    EXPECT_EQ(c.Top(), r[1]) << name;
    EXPECT_EQ(c.Width(), r[2]) << name;
    EXPECT_EQ(c.Height(), r[3]) << name;
}

// The checks are shared by the first show and by the reload.
void ExpectLayout(const LayoutCase& c) {
    // A window's size reads back in whole pixels.
    EXPECT_NEAR(start.Width(), c.width, tk::TwipsPerPixelX());
    EXPECT_NEAR(start.Height(), c.height, tk::TwipsPerPixelY());
    RECT r{};
    GetWindowRect(start.hWnd(), &r);
    EXPECT_EQ(r.right - r.left, TwipsToPixelsRounded(c.width, tk::TwipsPerPixelX()));
    EXPECT_EQ(r.bottom - r.top, TwipsToPixelsRounded(c.height, tk::TwipsPerPixelY()));
    ExpectRect(start.Picture2, c.step, "Picture2");
    ExpectRect(start.Picture3, c.traffic, "Picture3");
    // No other control moves.
    for (const Place& p : DesignPlaces()) {
        if (p.control != &start.Picture2 && p.control != &start.Picture3) ExpectPlace(p);
    }
}

TEST_P(MenuLayout, FollowsTheFontFlag) {
    const LayoutCase& c = GetParam();
    FontProbe probe(c.fontHeight);
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    EXPECT_EQ(Hintergrund.Label1.Caption(), c.flag);
    ExpectLayout(c);
    EXPECT_NE(GetWindowLongPtrW(start.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // A reload lays the window out by the same flag again.
    tk::Dispatch([] {
        // Unload followed by a change of state loads the menu again without showing it, the same
        // way ReloadBringsBackTheDesignStateAndTheFirstPicture does.
        start.Unload();
        start.SetState(tk::WindowState::Minimized);
    });
    ASSERT_TRUE(start.Loaded());
    ExpectLayout(c);
}

// In the large-font layout the step button moves to the right and grows to 490 twips high, and
// Picture3 sits 1160 twips below it.
INSTANTIATE_TEST_SUITE_P(
    Fonts, MenuLayout,
    ::testing::Values(LayoutCase{16, L"1", 12000, 7890, {2040, 5880, 1680, 375}, {7560, 1080, 3000, 380}},
                      LayoutCase{20, L"0", 9940, 7650, {7780, 950, 1680, 490}, {7780, 2110, 1680, 490}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // Any height above 16 is named LargeFonts.
        return info.param.fontHeight > 16 ? std::string("LargeFonts") : std::string("SmallFonts");
    });

// ---------------------------------------------------------------- reload and activation

TEST_F(MenuWindows, ReloadBringsBackTheDesignStateAndTheFirstPicture) {
    FontProbe smallFonts(16);   // the design layout
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // Changes the picture, labels, answer box, banner and timer, all of which the reload has to
    // undo.
    tk::Dispatch([] {
        start.LoadPicture(strAppPath + L"data\\pic4.jpg");
        start.Label6.SetVisible(true);
        start.Label6.SetCaption(L"E:\\");
        start.txtLoesung.SetVisible(true);
        start.txtLoesung.SetText(L"typed");
        start.Picture2.SetVisible(false);
        start.Picture7.SetVisible(true);
        start.Picture7.Move(1920, 4800, 5415, 1400);
        start.Timer2.SetEnabled(true);
    });
    // A wrong value, to show that the load sets strAppPath again.
    strAppPath = L"stale";
    tk::Dispatch([] {
        start.Unload();
        EXPECT_FALSE(start.Loaded());
        start.SetState(tk::WindowState::Minimized);
        // Loaded again at once, by the state change, and not shown.
        EXPECT_TRUE(start.Loaded());
        EXPECT_FALSE(IsWindowVisible(start.hWnd()));
        EXPECT_EQ(start.State(), tk::WindowState::Minimized);
    });
    // strAppPath was set again from the program folder.
    EXPECT_EQ(strAppPath, AppPath() + L"\\");
    ExpectMenuDesignState();
    EXPECT_NE(GetWindowLongPtrW(start.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(MenuWindows, ActivatingTheBackgroundBringsTheMenuBack) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // Any value other than 1, so that the activation's reset can be seen.
    intLanguage = 2;
    tk::Dispatch([] { start.SetState(tk::WindowState::Minimized); });
    PumpFor(100);
    ASSERT_EQ(start.State(), tk::WindowState::Minimized);
    // A click on a free place of the background.
    EXPECT_TRUE(ClickUntil(POINT{5, 5}, AtRest));
    EXPECT_EQ(intLanguage, 1);
    EXPECT_EQ(start.State(), tk::WindowState::Normal);
    EXPECT_EQ(GetActiveWindow(), start.hWnd());
    EXPECT_TRUE(IsZoomed(Hintergrund.hWnd()));
}

TEST_F(MenuWindows, MenuActivationMaximizesTheBackground) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // The background is taken out of its maximized state before the menu is activated.
    tk::Dispatch([] { Hintergrund.SetState(tk::WindowState::Normal); });
    PumpFor(100);
    tk::Dispatch([] { start.Show(); });   // showing a shown form activates it
    EXPECT_TRUE(PumpUntil(AtRest, 10000));
    // Activating the menu maximizes the background again.
    EXPECT_EQ(Hintergrund.State(), tk::WindowState::Maximized);
}

}  // namespace
