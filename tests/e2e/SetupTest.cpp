// The set-up as the user sees it: the splash for at least seven seconds, the
// challenge configuration beside the program, the user's fs9.cfg untouched,
// then the background and menu windows; a second start while the program
// runs; and the message when there is no fs9.cfg to start from.
#include <gtest/gtest.h>
#include <shlobj.h>

#include "e2e/E2e.h"

namespace {

using e2e::Installation;

TEST(E2ESetup, WritesTheChallengeConfigurationBehindTheSplashAndHandsOverAfterSevenSeconds) {
    Installation install;
    const std::string userCfg = ReadFileBytes(install.UserCfg());
    ASSERT_FALSE(userCfg.empty());
    // Guards against a sample that would not exercise the edits.
    ASSERT_TRUE(Profile::Parse(userCfg).Get("KEYBOARD_MAIN", "SIM_RATE"));

    const ULONGLONG started = GetTickCount64();
    install.Start();

    // The splash: centred, 501 x 351, alone on screen while the set-up runs.
    ASSERT_TRUE(drv::WaitFor([&] { return drv::StateOf(install.Windows().splash).visible; }, 30000));
    {
        const drv::ProgramWindows w = install.Windows();
        const drv::WindowState splash = drv::StateOf(w.splash);
        EXPECT_EQ(splash.rect.right - splash.rect.left, drv::kSplashSize.cx);
        EXPECT_EQ(splash.rect.bottom - splash.rect.top, drv::kSplashSize.cy);
        EXPECT_TRUE(drv::CentredOnScreen(w.splash));
        EXPECT_FALSE(drv::StateOf(w.menu).visible);
        EXPECT_FALSE(drv::StateOf(w.background).visible);
    }

    const HWND menu = install.WaitMenu(60000);
    const ULONGLONG handOver = GetTickCount64() - started;
    ASSERT_NE(menu, nullptr) << "the menu window did not appear";
    EXPECT_GE(handOver, 7000u);

    // Splash hidden; background maximized behind the topmost, centred, active menu.
    ASSERT_EQ(install.WaitHandOver(5000), menu);
    const drv::ProgramWindows w = install.Windows();
    EXPECT_FALSE(drv::StateOf(w.splash).visible);
    const drv::WindowState background = drv::StateOf(w.background);
    EXPECT_TRUE(background.visible);
    EXPECT_TRUE(background.zoomed);
    EXPECT_EQ(background.rect.right - background.rect.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(background.rect.bottom - background.rect.top, GetSystemMetrics(SM_CYSCREEN));
    const drv::WindowState shown = drv::StateOf(w.menu);
    EXPECT_TRUE(shown.topmost);
    EXPECT_EQ(shown.rect.right - shown.rect.left, drv::kMenuSize.cx);
    EXPECT_EQ(shown.rect.bottom - shown.rect.top, drv::kMenuSize.cy);
    EXPECT_TRUE(drv::CentredOnScreen(w.menu));

    // The challenge configuration means the user's with the challenge's
    // settings; the user's own file is untouched, byte for byte.
    ASSERT_TRUE(e2e::FileThere(install.ChallengeCfg()));
    EXPECT_EQ(ProfileDifferences(ExpectedChallengeConfig(Profile::Parse(userCfg), Narrow(install.ProgramDir())),
                                 Profile::Load(install.ChallengeCfg())),
              "");
    EXPECT_EQ(ReadFileBytes(install.UserCfg()), userCfg);

    // The close button ends the program.
    ASSERT_TRUE(drv::ClickClient(menu, drv::Centre(drv::kCloseButton)));
    EXPECT_TRUE(install.Ended(10000));
}

// What became of a second start of the program: whether it ended, its exit
// code, and whether it showed a window meanwhile.
struct SecondStart {
    bool ended = false;
    DWORD exitCode = 1;
    bool showedWindow = false;
};

SecondStart StartAgainAndWatch(const Installation& install) {
    const Installation::OtherStart again = install.StartAgain();
    SecondStart seen;
    seen.ended = drv::WaitFor(
        [&] {
            for (HWND w : drv::TopWindows(again.Pid())) seen.showedWindow |= IsWindowVisible(w) != FALSE;
            return again.Ended(0, seen.exitCode);
        },
        15000, 10);
    return seen;
}

// The shown background and menu windows of every process.
int ShownProgramWindows() {
    int n = 0;
    for (HWND w : drv::TopWindows(0)) {
        const drv::WindowState s = drv::StateOf(w);
        const bool menuSize = s.normalRect.right - s.normalRect.left == drv::kMenuSize.cx &&
                              s.normalRect.bottom - s.normalRect.top == drv::kMenuSize.cy;
        const std::wstring title = drv::TitleOf(w);
        if (s.visible && (title == drv::kBackgroundTitle || (title == drv::kMenuTitle && menuSize))) ++n;
    }
    return n;
}

TEST(E2ESetup, ASecondStartDuringTheSetUpEndsAtOnceAndTheFirstGoesOn) {
    Installation install;
    const std::string userCfg = ReadFileBytes(install.UserCfg());
    install.Start();
    ASSERT_TRUE(drv::WaitFor([&] { return drv::StateOf(install.Windows().splash).visible; }, 30000));

    const SecondStart second = StartAgainAndWatch(install);
    EXPECT_TRUE(second.ended) << "the second start runs on";
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_FALSE(second.showedWindow);

    // The first goes on to its menu, the only one; the challenge copy is whole.
    ASSERT_NE(install.WaitMenu(60000), nullptr);
    // The menu is shown a moment before the background window behind it.
    drv::WaitFor([] { return ShownProgramWindows() >= 2; }, 10000);
    Sleep(500);
    EXPECT_EQ(ShownProgramWindows(), 2);
    EXPECT_EQ(ProfileDifferences(ExpectedChallengeConfig(Profile::Parse(userCfg), Narrow(install.ProgramDir())),
                                 Profile::Load(install.ChallengeCfg())),
              "");
    EXPECT_EQ(ReadFileBytes(install.UserCfg()), userCfg);
}

TEST(E2ESetup, ASecondStartBringsTheMenuToTheFrontAndDuringARunSaysWhyItCannot) {
    Installation install;
    install.Start();
    HWND menu = install.WaitHandOver(60000);
    ASSERT_NE(menu, nullptr);

    // Another program's window in front; a second start brings the menu back.
    const HWND other = CreateWindowExW(0, L"Static", L"Another program", WS_POPUP | WS_VISIBLE, 200, 200, 300, 200,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(drv::WaitFor([&] { return !drv::StateOf(menu).foreground; }, 5000));
    SecondStart second = StartAgainAndWatch(install);
    EXPECT_TRUE(second.ended) << "the second start runs on";
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_FALSE(second.showedWindow);
    EXPECT_TRUE(drv::WaitFor([&] { return drv::StateOf(menu).foreground; }, 5000))
        << drv::Describe(drv::StateOf(menu));
    DestroyWindow(other);

    // During the simulator run the program's windows stay minimized, and a
    // second start says why nothing comes forward.
    menu = install.ClickStepForNewPicture(menu, 10000);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(install.StartSimulatorThatStays(menu), nullptr);
    const std::string challengeCfg = ReadFileBytes(install.ChallengeCfg());
    const Installation::OtherStart again = install.StartAgain();
    HWND notice = nullptr;
    ASSERT_TRUE(drv::WaitFor([&] { return (notice = again.MessageBox()) != nullptr; }, 15000)) << "no notice";
    EXPECT_EQ(drv::TitleOf(notice), L"Lindrova");
    const std::wstring text = drv::MessageBoxText(notice);
    EXPECT_NE(text.find(L"already running"), std::wstring::npos) << drv::Narrow(text);
    EXPECT_NE(text.find(L"waits for the flight simulator or the installer to end"), std::wstring::npos)
        << drv::Narrow(text);
    const drv::WindowState noticeState = drv::StateOf(notice);
    EXPECT_TRUE(noticeState.topmost) << drv::Describe(noticeState);
    EXPECT_TRUE(noticeState.foreground) << drv::Describe(noticeState);

    // Clicked once more meanwhile: the notice comes forward, not a second one.
    SetForegroundWindow(drv::FindTopWindow(0, e2e::kSimTitle));
    ASSERT_TRUE(drv::WaitFor([&] { return !drv::StateOf(notice).foreground; }, 5000));
    second = StartAgainAndWatch(install);
    EXPECT_TRUE(second.ended) << "the third start runs on";
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_FALSE(second.showedWindow);
    EXPECT_TRUE(drv::WaitFor([&] { return drv::StateOf(notice).foreground; }, 5000))
        << drv::Describe(drv::StateOf(notice));

    // OK ends the second start; it has touched nothing.
    DWORD exitCode = 1;
    EXPECT_FALSE(again.Ended(0, exitCode));
    ASSERT_TRUE(drv::PressMessageBoxOk(notice));
    ASSERT_TRUE(again.Ended(10000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(ReadFileBytes(install.ChallengeCfg()), challengeCfg);
    EXPECT_EQ(e2e::RunLog(install.SimExe()).size(), 1u);

    // Two starts a moment apart (two clicks on the icon): one notice between them.
    const Installation::OtherStart first = install.StartAgain();
    const Installation::OtherStart next = install.StartAgain();
    HWND oneNotice = nullptr;
    ASSERT_TRUE(drv::WaitFor(
        [&] { return (oneNotice = first.MessageBox() ? first.MessageBox() : next.MessageBox()) != nullptr; }, 15000))
        << "no notice";
    const Installation::OtherStart& quiet = first.MessageBox() ? next : first;
    EXPECT_TRUE(quiet.Ended(15000, exitCode)) << "the other start runs on";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(drv::FindProgramWindows(quiet.Pid()).messageBox, nullptr);
    ASSERT_TRUE(drv::PressMessageBoxOk(oneNotice));
    Sleep(500);
    const drv::ProgramWindows w = install.Windows();
    const drv::WindowState background = drv::StateOf(w.background), shown = drv::StateOf(w.menu);
    EXPECT_TRUE(background.iconic) << drv::Describe(background);
    EXPECT_TRUE(!shown.visible || shown.iconic) << drv::Describe(shown);
}

TEST(E2ESetup, ASecondStartWhileTheWindowsAreMinimizedSaysWhereToFindThem) {
    Installation install;
    install.Start();
    const HWND menu = install.WaitHandOver(60000);
    ASSERT_NE(menu, nullptr);
    // Away without a run: the user minimized them (as "show the desktop" does).
    const drv::ProgramWindows w = install.Windows();
    ShowWindow(w.menu, SW_MINIMIZE);
    ShowWindow(w.background, SW_MINIMIZE);
    ASSERT_TRUE(drv::WaitFor([&] { return drv::StateOf(w.background).iconic && drv::StateOf(w.menu).iconic; }, 5000));

    const Installation::OtherStart again = install.StartAgain();
    HWND notice = nullptr;
    ASSERT_TRUE(drv::WaitFor([&] { return (notice = again.MessageBox()) != nullptr; }, 15000)) << "no notice";
    const std::wstring text = drv::MessageBoxText(notice);
    EXPECT_NE(text.find(L"already running. Click Lindrova on the taskbar"), std::wstring::npos) << drv::Narrow(text);
    EXPECT_TRUE(drv::StateOf(notice).foreground);
    ASSERT_TRUE(drv::PressMessageBoxOk(notice));
    DWORD exitCode = 1;
    ASSERT_TRUE(again.Ended(10000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    // Left as they were.
    EXPECT_TRUE(drv::StateOf(w.background).iconic);
    EXPECT_TRUE(drv::StateOf(w.menu).iconic);
}

TEST(E2ESetup, WithoutAnyFs9CfgTellsWhereItLookedAndEndsWhenTheBoxIsClosed) {
    Installation install(/*withUserCfg=*/false);
    const std::wstring userDir = ShellFolderPath(CSIDL_APPDATA) + L"\\Microsoft\\FS9";
    const std::wstring commonDir = ShellFolderPath(CSIDL_COMMON_APPDATA) + L"\\Microsoft\\FS9";
    ASSERT_FALSE(e2e::FileThere(userDir + L"\\fs9.cfg"));
    ASSERT_FALSE(e2e::FileThere(commonDir + L"\\fs9.cfg"));

    install.Start();
    HWND box = nullptr;
    ASSERT_TRUE(drv::WaitFor([&] { return (box = install.Windows().messageBox) != nullptr; }, 30000));
    EXPECT_EQ(drv::TitleOf(box), L"Lindrova");
    const drv::WindowState boxState = drv::StateOf(box);
    EXPECT_TRUE(boxState.topmost);
    EXPECT_TRUE(boxState.foreground);
    const std::wstring text = drv::MessageBoxText(box);
    EXPECT_NE(text.find(userDir), std::wstring::npos) << Narrow(text);
    EXPECT_NE(text.find(commonDir), std::wstring::npos) << Narrow(text);
    EXPECT_EQ(install.Windows().menu, nullptr);
    EXPECT_FALSE(e2e::FileThere(install.ChallengeCfg()));

    // Another program in front; a second start brings the box back to the front.
    const HWND other = CreateWindowExW(0, L"Static", L"Another program", WS_POPUP | WS_VISIBLE, 200, 200, 300, 200,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(drv::WaitFor([&] { return !drv::StateOf(box).foreground; }, 5000));
    const SecondStart second = StartAgainAndWatch(install);
    EXPECT_TRUE(second.ended) << "the second start runs on";
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_FALSE(second.showedWindow);
    EXPECT_TRUE(drv::WaitFor([&] { return drv::StateOf(box).foreground; }, 5000)) << drv::Describe(drv::StateOf(box));
    DestroyWindow(other);

    // Still running while the box is open; OK ends it.
    EXPECT_FALSE(install.Ended(500));
    ASSERT_TRUE(drv::PressMessageBoxOk(box));
    EXPECT_TRUE(install.Ended(10000));
    EXPECT_EQ(install.ExitCode(), 1u);   // the challenge could not be prepared: a failure
}

}  // namespace
