// The splash window's design: borderless, no taskbar entry, its size, title
// and picture, and the status line drawn transparent over the picture.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>

#include "setup/Init.h"
#include "setup/SetupSupport.h"
#include "support/AddonKey.h"

namespace {

// Rounds to the nearest pixel rather than truncating: 7515 twips at 15 twips per pixel gives 501,
// and 5265 gives 351.
int Pixels(int twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// Loads the window without showing it and checks it is a popup with none of the frame or caption
// bits. It must keep off the taskbar: WS_EX_APPWINDOW must be clear, and it must either be a tool
// window or have an owner, since Windows gives neither kind a taskbar button.
TEST(SetupDesign, BorderlessWindowWithoutTaskbarEntry) {
    const HWND wnd = Init.hWnd();   // loads it, without showing it
    ASSERT_NE(wnd, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(wnd, title, 64);
    EXPECT_STREQ(title, L"Form1");

    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER | WS_DLGFRAME), 0);
    const LONG_PTR exStyle = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    EXPECT_TRUE((exStyle & WS_EX_TOOLWINDOW) != 0 || GetWindow(wnd, GW_OWNER) != nullptr);
    // A zero reply to WM_GETICON means no large icon has been set on the window.
    EXPECT_EQ(SendMessageW(wnd, WM_GETICON, ICON_BIG, 0), 0);

    RECT client;
    GetClientRect(wnd, &client);
    // The expected client size comes from the design size in twips and the current
    // twips-per-pixel, so the check holds at any display scaling.
    EXPECT_EQ(client.right, Pixels(7515, tk::TwipsPerPixelX()));
    EXPECT_EQ(client.bottom, Pixels(5265, tk::TwipsPerPixelY()));
    RECT window;
    GetWindowRect(wnd, &window);
    EXPECT_EQ(window.right - window.left, client.right);   // no frame
    EXPECT_EQ(window.bottom - window.top, client.bottom);

    EXPECT_EQ(Init.CurrentPicture().WidthPixels(), 500);
    EXPECT_EQ(Init.CurrentPicture().HeightPixels(), 350);
    // Asking for the handle loads the window, but that alone must not show it.
    EXPECT_FALSE(InitShown());
}

TEST(SetupDesign, StatusLineInItsDesignState) {
    // Design-time caption and geometry, read before this test runs any set-up.
    EXPECT_EQ(Init.Label1.Caption(), L"Label1");
    EXPECT_EQ(Init.Label1.Left(), 360);
    EXPECT_EQ(Init.Label1.Top(), 4800);
    EXPECT_EQ(Init.Label1.Width(), 4815);
    EXPECT_EQ(Init.Label1.Height(), 255);
    EXPECT_TRUE(Init.Label1.Visible());
}

// Shown as the program shows it (no fs9.cfg anywhere, so the splash stays).
class SetupDesignShown : public ::testing::Test {
protected:
    // Reports are recorded before the run. Because no fs9.cfg is placed, the run stops at the
    // not-found report and leaves Init shown, and the assertion checks that.
    void SetUp() override {
        RecordCfgNotFoundReports();
        RunSetUp();
        ASSERT_TRUE(InitShown());
    }
    // Members are constructed before SetUp runs, so each is in place when RunSetUp starts.
    AddonKey key;
    CfgPlaces places;
    ProgramConfig config;
    InstantPauses pauses;
};

TEST_F(SetupDesignShown, CentredOnTheScreen) {
    RECT r;
    GetWindowRect(Init.hWnd(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A tolerance of one pixel allows for the halving: a 1920-pixel screen and a 501-pixel window
    // give 709.5, which either 709 or 710 satisfies.
    EXPECT_NEAR(r.left, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, 1);
    EXPECT_NEAR(r.top, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 1);
}

TEST_F(SetupDesignShown, StatusLineIsTransparentInTheHighlightedTextColour) {
    // With an empty caption, the label's pixels must equal the picture beneath it, which shows the
    // label paints no background of its own.
    Init.Label1.SetCaption(L"");
    tk::ProcessEvents();
    const std::vector<std::uint32_t> picture = PicturePixelsUnderLabel();
    EXPECT_EQ(LabelPixels(), picture);   // nothing but the picture shows

    Init.Label1.SetCaption(L"Check Flightsimulator Path");
    tk::ProcessEvents();
    const std::vector<std::uint32_t> shown = LabelPixels();
    ASSERT_EQ(shown.size(), picture.size());
    const std::uint32_t text = PixelOf(GetSysColor(COLOR_HIGHLIGHTTEXT));
    size_t inTextColour = 0, pictureThrough = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // A pixel counts as a letter only where the picture was not already the text colour, so
        // picture pixels of that colour are not mistaken for text.
        if (shown[i] == text && picture[i] != text) ++inTextColour;
        if (shown[i] == picture[i]) ++pictureThrough;
    }
    EXPECT_GT(inTextColour, 20u);                     // the letters
    EXPECT_GT(pictureThrough, shown.size() / 2);      // the picture around them
}

}  // namespace
