#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "helpers/SmallFonts.h"

namespace {

// ------------------------------------------------------------------ recorded GDI calls
// Each call is logged; by default it passes through to the real function,
// and the test can make the device context null or the metrics fail.

struct Record {
    std::vector<std::string> calls;
    HWND desktop = nullptr;
    HDC dc = nullptr;
    std::vector<int> modesSet;
    std::vector<int> modesReturned;
    HWND releasedWindow = nullptr;
    HDC releasedDC = nullptr;
    int modeAtRelease = -1;
    // What the stand-ins do.
    bool nullDC = false;
    bool failMetrics = false;
    LONG fakeHeight = -1;   // >= 0: the metrics report this height
};
Record rec;

HWND WINAPI LogDesktop() {
    rec.calls.push_back("GetDesktopWindow");
    rec.desktop = GetDesktopWindow();
    return rec.desktop;
}
HDC WINAPI LogWindowDC(HWND wnd) {
    rec.calls.push_back("GetWindowDC");
    rec.dc = rec.nullDC ? nullptr : GetWindowDC(wnd);
    return rec.dc;
}
int WINAPI LogSetMapMode(HDC dc, int mode) {
    rec.calls.push_back("SetMapMode");
    rec.modesSet.push_back(mode);
    const int previous = SetMapMode(dc, mode);
    rec.modesReturned.push_back(previous);
    return previous;
}
BOOL WINAPI LogMetrics(HDC dc, LPTEXTMETRICA tm) {
    rec.calls.push_back("GetTextMetricsA");
    if (rec.failMetrics) return FALSE;
    const BOOL ok = GetTextMetricsA(dc, tm);
    if (rec.fakeHeight >= 0) tm->tmHeight = rec.fakeHeight;
    return ok;
}
int WINAPI LogRelease(HWND wnd, HDC dc) {
    rec.calls.push_back("ReleaseDC");
    rec.releasedWindow = wnd;
    rec.releasedDC = dc;
    rec.modeAtRelease = GetMapMode(dc);
    return ReleaseDC(wnd, dc);
}

HDC WINAPI WindowDCInLoEnglish(HWND wnd) {
    const HDC dc = LogWindowDC(wnd);
    if (dc) SetMapMode(dc, MM_LOENGLISH);
    return dc;
}

class SmallFonts : public ::testing::Test {
protected:
    void SetUp() override {
        rec = Record();
        FontProbeCalls() = {&LogDesktop, &LogWindowDC, &LogSetMapMode, &LogMetrics, &LogRelease};
    }
    void TearDown() override { FontProbeCalls() = RealFontProbeCalls(); }
};

const std::vector<std::string> kFullOrder = {"GetDesktopWindow", "GetWindowDC",  "SetMapMode",
                                             "GetTextMetricsA",  "SetMapMode",   "ReleaseDC"};

void ExpectModeRestoredAndReleased() {
    ASSERT_EQ(rec.modesSet.size(), 2u);
    EXPECT_EQ(rec.modesSet[0], MM_TEXT);
    EXPECT_EQ(rec.modesSet[1], rec.modesReturned[0]) << "set back to the mode it had";
    EXPECT_EQ(rec.modeAtRelease, rec.modesReturned[0]);
    EXPECT_EQ(rec.releasedWindow, rec.desktop);
    EXPECT_EQ(rec.releasedDC, rec.dc);
}

TEST_F(SmallFonts, DesktopAt96DpiHasSmallFonts) {
    EXPECT_TRUE(boolUseSmallFonts());
    EXPECT_EQ(rec.calls, kFullOrder);
    EXPECT_NE(rec.dc, nullptr);
    ExpectModeRestoredAndReleased();
}

TEST_F(SmallFonts, RealCallsWithoutStandIns) {
    FontProbeCalls() = RealFontProbeCalls();
    EXPECT_TRUE(boolUseSmallFonts());   // the scratch prefix runs at 96 dots per inch
}

TEST_F(SmallFonts, HeightAbove16MeansLargeFonts) {
    struct Case {
        LONG height;
        bool small;
    };
    const std::vector<Case> cases = {{0, true}, {13, true}, {16, true}, {17, false}, {20, false}, {24, false}};
    for (const Case& c : cases) {
        rec = Record();
        rec.fakeHeight = c.height;
        EXPECT_EQ(boolUseSmallFonts(), c.small) << c.height;
        EXPECT_EQ(rec.calls, kFullOrder) << c.height;
        ExpectModeRestoredAndReleased();
    }
}

TEST_F(SmallFonts, NullDeviceContextGivesTrueAndCallsNothingElse) {
    rec.nullDC = true;
    EXPECT_TRUE(boolUseSmallFonts());
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"GetDesktopWindow", "GetWindowDC"}));
}

TEST_F(SmallFonts, FailingMetricsGiveTrueAndStillRestoreAndRelease) {
    rec.failMetrics = true;
    EXPECT_TRUE(boolUseSmallFonts());
    EXPECT_EQ(rec.calls, kFullOrder);
    ExpectModeRestoredAndReleased();
}

TEST_F(SmallFonts, MappingModeOfTheDesktopDCIsRestored) {
    // A mode other than MM_TEXT on the DC before the probe comes back after it.
    FontProbeCalls().getWindowDC = &WindowDCInLoEnglish;
    EXPECT_TRUE(boolUseSmallFonts());
    ASSERT_EQ(rec.modesReturned.size(), 2u);
    EXPECT_EQ(rec.modesReturned[0], MM_LOENGLISH);
    EXPECT_EQ(rec.modesReturned[1], MM_TEXT);
    EXPECT_EQ(rec.modeAtRelease, MM_LOENGLISH);
}

}  // namespace
