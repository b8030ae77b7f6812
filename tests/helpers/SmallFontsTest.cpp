#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "helpers/ExecCmd.h"
#include "helpers/Handles.h"
#include "helpers/HelperPrograms.h"
#include "helpers/SmallFonts.h"
#include "support/ScopedReplace.h"

namespace {

// ------------------------------------------------------------------ recorded GDI calls
// The two replaceable calls are logged; by default they pass through to the
// real functions, and the test can make the device context null, hand out a
// device context of its own or make the metrics fail.

struct Record {
    std::vector<std::string> calls;
    HWND window = nullptr;      // the window whose DC was asked for
    HDC dc = nullptr;           // the DC handed out
    HDC measured = nullptr;     // the DC the metrics were asked of
    int modeAtMetrics = -1;     // its mapping mode then
    // What the stand-ins do.
    bool nullDC = false;
    HDC handOut = nullptr;      // a DC of the test's own instead of the desktop's
    bool failMetrics = false;
    LONG fakeHeight = -1;       // >= 0: the metrics report this height
};
Record rec;

HDC WINAPI LogWindowDC(HWND wnd) {
    rec.calls.push_back("GetWindowDC");
    rec.window = wnd;
    rec.dc = rec.nullDC ? nullptr : rec.handOut ? rec.handOut : GetWindowDC(wnd);
    return rec.dc;
}
BOOL WINAPI LogMetrics(HDC dc, LPTEXTMETRICA tm) {
    rec.calls.push_back("GetTextMetricsA");
    rec.measured = dc;
    rec.modeAtMetrics = GetMapMode(dc);
    if (rec.failMetrics) return FALSE;
    const BOOL ok = GetTextMetricsA(dc, tm);
    if (rec.fakeHeight >= 0) tm->tmHeight = rec.fakeHeight;
    return ok;
}

class SmallFonts : public ::testing::Test {
protected:
    void SetUp() override { rec = Record(); }
    const ScopedReplace<FontProbeApi> calls_{FontProbeCalls(), {&LogWindowDC, &LogMetrics}};

    // A memory DC in the given mapping mode, handed out as the desktop's:
    // unlike a window DC, its mode can still be read after the release.
    void HandOutDC(int mode) {
        ASSERT_TRUE(own_) << "fixture";
        SetMapMode(own_.get(), mode);
        rec.handOut = own_.get();
    }
    const UniqueMemoryDC own_ = MemoryDC(nullptr);
};

const std::vector<std::string> kFullOrder = {"GetWindowDC", "GetTextMetricsA"};

// The desktop's DC was measured in MM_TEXT.
void ExpectMeasuredInTextMode() {
    EXPECT_EQ(rec.window, GetDesktopWindow());
    EXPECT_EQ(rec.measured, rec.dc);
    EXPECT_EQ(rec.modeAtMetrics, MM_TEXT);
}

TEST_F(SmallFonts, DesktopAt96DpiHasSmallFonts) {
    EXPECT_TRUE(boolUseSmallFonts());
    EXPECT_EQ(rec.calls, kFullOrder);
    EXPECT_NE(rec.dc, nullptr);
    ExpectMeasuredInTextMode();
}

// ------------------------------------------------------------------ the real probe, screen by screen

// Sets the user's dots per inch (LogPixels under HKCU\Control Panel\Desktop)
// while it lives and puts the old setting back. Wine gives the new value to
// every process started meanwhile; the running one keeps its own.
class UserDpi {
public:
    explicit UserDpi(DWORD dpi) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        DWORD type = 0, size = sizeof old_;
        hadOld_ = RegQueryValueExW(key_, kName, nullptr, &type, reinterpret_cast<BYTE*>(&old_), &size) ==
                      ERROR_SUCCESS &&
                  type == REG_DWORD;
        set_ = RegSetValueExW(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
               ERROR_SUCCESS;
    }
    ~UserDpi() {
        if (!key_) return;
        if (hadOld_) RegSetValueExW(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
        else RegDeleteValueW(key_, kName);
        RegCloseKey(key_);
    }
    UserDpi(const UserDpi&) = delete;
    UserDpi& operator=(const UserDpi&) = delete;
    bool Set() const { return set_; }

private:
    static constexpr const wchar_t* kName = L"LogPixels";
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool hadOld_ = false;
    bool set_ = false;
};

// Runs the probe in a program of its own (beside this one) and returns its
// exit code: the dots per inch it ran at * 2, plus 1 for small fonts.
::testing::AssertionResult RunProbeProgram(DWORD& answer) {
    const RunOutcome run = RunAndWait(L"\"" + FontProbeExe() + L"\"");
    if (!run.started) return ::testing::AssertionFailure() << "the probe program does not start: " << run.startError;
    answer = static_cast<DWORD>(run.exitCode);
    return ::testing::AssertionSuccess();
}

TEST(SmallFontsScreen, RealProbeAnswersByTheScreensFont) {
    struct Case {
        DWORD dpi;
        bool smallFonts;   // the System font: 16 pixels high at 96 dots per inch, 20 at 120
    };
    const Case cases[] = {{96, true}, {120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dots per inch");
        const UserDpi screen(c.dpi);
        ASSERT_TRUE(screen.Set());
        DWORD answer = 0;
        ASSERT_TRUE(RunProbeProgram(answer));
        ASSERT_EQ(answer / 2, c.dpi) << "the probe ran on another screen";
        EXPECT_EQ((answer & 1) != 0, c.smallFonts);
    }
}

TEST_F(SmallFonts, HeightAbove16MeansLargeFonts) {
    struct Case {
        LONG height;
        bool small;
    };
    const std::vector<Case> cases = {{0, true}, {13, true}, {16, true}, {17, false}, {20, false}, {24, false}};
    for (const Case& c : cases) {
        rec = Record();
        ASSERT_NO_FATAL_FAILURE(HandOutDC(MM_LOENGLISH));
        rec.fakeHeight = c.height;
        EXPECT_EQ(boolUseSmallFonts(), c.small) << c.height;
        EXPECT_EQ(rec.calls, kFullOrder) << c.height;
        ExpectMeasuredInTextMode();
        EXPECT_EQ(GetMapMode(rec.dc), MM_LOENGLISH) << "set back to the mode it had";
    }
}

TEST_F(SmallFonts, NullDeviceContextGivesTrueAndCallsNothingElse) {
    rec.nullDC = true;
    EXPECT_TRUE(boolUseSmallFonts());
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"GetWindowDC"}));
}

TEST_F(SmallFonts, FailingMetricsGiveTrueAndStillRestore) {
    ASSERT_NO_FATAL_FAILURE(HandOutDC(MM_LOENGLISH));
    rec.failMetrics = true;
    EXPECT_TRUE(boolUseSmallFonts());
    EXPECT_EQ(rec.calls, kFullOrder);
    ExpectMeasuredInTextMode();
    EXPECT_EQ(GetMapMode(rec.dc), MM_LOENGLISH) << "set back to the mode it had";
}

TEST_F(SmallFonts, MappingModeOfTheDesktopDCIsRestored) {
    // A mode other than MM_TEXT on the DC before the probe comes back after it.
    ASSERT_NO_FATAL_FAILURE(HandOutDC(MM_LOENGLISH));
    EXPECT_TRUE(boolUseSmallFonts());
    EXPECT_EQ(rec.modeAtMetrics, MM_TEXT);
    EXPECT_EQ(GetMapMode(rec.dc), MM_LOENGLISH);
}

}  // namespace
