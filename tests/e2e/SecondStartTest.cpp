// The notice of a second start lasts only as long as it is true: it goes by
// itself once the running program's windows are back or the program has
// ended, and it never keeps a later start from starting the program.
#include <gtest/gtest.h>

#include "challenge/RunningProgram.h"
#include "e2e/E2e.h"
#include "helpers/Handles.h"

namespace {

using e2e::Installation;

// The notice that the start shows, saying `says`, which stays while the
// program it tells of is unchanged (for a second here); nullptr otherwise.
HWND NoticeLeftOpen(const Installation::OtherStart& start, const std::wstring& says) {
    HWND notice = nullptr;
    if (!drv::WaitFor([&] { return (notice = start.MessageBox()) != nullptr; }, 15000)) {
        ADD_FAILURE() << "no notice";
        return nullptr;
    }
    const std::wstring text = drv::MessageBoxText(notice);
    EXPECT_NE(text.find(says), std::wstring::npos) << drv::Narrow(text);
    Sleep(1000);
    if (IsWindow(notice)) return notice;
    ADD_FAILURE() << "the notice went while it was still true";
    return nullptr;
}

// Whether the notice went without a click and its start ended with 0.
::testing::AssertionResult WentByItself(HWND notice, const Installation::OtherStart& start) {
    if (!drv::WaitFor([&] { return !IsWindow(notice); }, 5000))
        return ::testing::AssertionFailure() << "the notice is still up: " << drv::Narrow(drv::MessageBoxText(notice));
    DWORD exitCode = 1;
    if (!start.Ended(5000, exitCode)) return ::testing::AssertionFailure() << "its start runs on";
    if (exitCode != 0) return ::testing::AssertionFailure() << "its start ended with " << exitCode;
    return ::testing::AssertionSuccess();
}

// Whether the process shows the splash window and no message box: a start
// that starts the program.
bool ShowsTheSplash(DWORD pid) {
    return drv::WaitFor(
        [&] {
            const drv::ProgramWindows w = drv::FindProgramWindows(pid);
            return drv::StateOf(w.splash).visible && !w.messageBox;
        },
        15000);
}

TEST(E2ESecondStart, ANoticeLeftOpenDuringARunGoesOnceTheWindowsAreBackAndALaterStartStartsTheProgram) {
    Installation install;
    install.Start();
    HWND menu = install.WaitHandOver(60000);
    ASSERT_NE(menu, nullptr);
    menu = install.ClickStepForNewPicture(menu, 10000);
    ASSERT_NE(menu, nullptr);
    const HWND sim = install.StartSimulatorThatStays(menu);
    ASSERT_NE(sim, nullptr);

    // Clicked again during the flight; the notice is left unanswered.
    const Installation::OtherStart again = install.StartAgain();
    const HWND notice = NoticeLeftOpen(again, L"It waits for the flight simulator");
    ASSERT_NE(notice, nullptr);

    // The flight ends and the menu comes back: the notice goes with its start.
    const DWORD simPid = drv::ProcessOf(sim);
    PostMessageW(sim, WM_CLOSE, 0, 0);
    ASSERT_TRUE(drv::WaitProcessExit(simPid, 10000));
    ASSERT_TRUE(drv::WaitFor([&] { return (menu = install.WaitMenu(0)) != nullptr; }, 20000));
    EXPECT_TRUE(WentByItself(notice, again));

    // Closed with its close button, the program ends; a start after that
    // starts it again, splash and set-up.
    ASSERT_TRUE(drv::WaitFor([&] { return drv::StateOf(menu).active; }, 10000));
    ASSERT_TRUE(drv::ClickClient(menu, drv::Centre(drv::kCloseButton)));
    ASSERT_TRUE(install.Ended(10000));
    const Installation::OtherStart later = install.StartAgain();
    EXPECT_TRUE(ShowsTheSplash(later.Pid()));
    EXPECT_TRUE(drv::WaitFor([&] { return drv::StateOf(drv::FindProgramWindows(later.Pid()).menu).visible; }, 60000))
        << "the set-up did not hand over to the menu";
}

TEST(E2ESecondStart, ANoticeForMinimizedWindowsGoesOnceTheyAreRestoredOrTheProgramHasEnded) {
    Installation install;
    install.Start();
    ASSERT_NE(install.WaitHandOver(60000), nullptr);
    const drv::ProgramWindows w = install.Windows();
    const auto minimize = [&] {
        ShowWindow(w.menu, SW_MINIMIZE);
        ShowWindow(w.background, SW_MINIMIZE);
        return drv::WaitFor([&] { return drv::StateOf(w.background).iconic && drv::StateOf(w.menu).iconic; }, 5000);
    };
    ASSERT_TRUE(minimize());

    // Restored from the taskbar: the notice goes.
    {
        const Installation::OtherStart again = install.StartAgain();
        const HWND notice = NoticeLeftOpen(again, L"Click Lindrova on the taskbar");
        ASSERT_NE(notice, nullptr);
        ShowWindow(w.background, SW_RESTORE);
        SetForegroundWindow(w.background);
        ASSERT_NE(install.WaitMenu(10000), nullptr);
        EXPECT_TRUE(WentByItself(notice, again));
    }

    // Closed from the taskbar while minimized: the notice goes, and the next
    // start starts the program.
    ASSERT_TRUE(minimize());
    const Installation::OtherStart again = install.StartAgain();
    const HWND notice = NoticeLeftOpen(again, L"Click Lindrova on the taskbar");
    ASSERT_NE(notice, nullptr);
    PostMessageW(w.background, WM_CLOSE, 0, 0);
    ASSERT_TRUE(install.Ended(10000));
    EXPECT_TRUE(WentByItself(notice, again));
    const Installation::OtherStart next = install.StartAgain();
    EXPECT_TRUE(ShowsTheSplash(next.Pid()));
}

// The running program ends while a start looks for its windows (here: a
// process that holds the program's mark and shows no window yet, as at its
// start): the start starts the program instead of saying that it runs.
TEST(E2ESecondStart, AStartWhoseRunningProgramEndsWhileItLooksStartsTheProgram) {
    Installation install;
    UniqueKernelHandle mark(CreateMutexA(nullptr, FALSE, kProgramRuns));
    const DWORD error = GetLastError();
    ASSERT_TRUE(mark);
    ASSERT_NE(error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    install.Start();
    Sleep(1000);
    EXPECT_EQ(install.Windows().messageBox, nullptr);
    EXPECT_EQ(install.Windows().splash, nullptr);
    mark.reset();
    EXPECT_TRUE(ShowsTheSplash(install.Pid()));
    EXPECT_FALSE(install.Ended(0));
}

}  // namespace
