// The whole challenge, played with clicks and typing: the second picture, the
// simulator run with the challenge configuration, a wrong and a right answer,
// the bonus marker, the update run from the CD, and the close button.
#include <gtest/gtest.h>

#include "e2e/E2e.h"

namespace {

using e2e::Installation;

bool Shown(HWND child) { return child != nullptr; }

TEST(E2EChallenge, PlaysFromTheFirstStepToTheUpdateRun) {
    Installation install;
    install.Start();
    HWND menu = install.WaitHandOver(60000);
    ASSERT_NE(menu, nullptr);

    // Step 1: the second picture replaces the first (the text area changes).
    menu = install.ClickStepForNewPicture(menu, 10000);
    ASSERT_NE(menu, nullptr) << "the menu did not change its picture";

    // Step 2: the simulator runs (and stays until closed) while both windows
    // are out of the way.
    const HWND sim = install.StartSimulatorThatStays(menu);
    ASSERT_NE(sim, nullptr);
    {
        const drv::ProgramWindows w = install.Windows();
        const drv::WindowState background = drv::StateOf(w.background), shown = drv::StateOf(w.menu);
        EXPECT_TRUE(background.iconic) << drv::Describe(background);
        EXPECT_TRUE(!shown.visible || shown.iconic) << drv::Describe(shown);
    }
    const std::vector<e2e::RunRecord> simRuns = e2e::RunLog(install.SimExe());
    ASSERT_EQ(simRuns.size(), 1u);
    EXPECT_EQ(simRuns[0].exe, Narrow(install.SimExe()));
    EXPECT_EQ(simRuns[0].cmdline, "\"" + Narrow(install.SimExe()) + "\" /CFG:" + Narrow(install.ChallengeCfg()));
    EXPECT_FALSE(e2e::FileThere(install.Place("decoy") + L".log")) << "C:\\Program.exe ran";

    // The program waits for the simulator: nothing comes back before it ends.
    Sleep(500);
    EXPECT_TRUE(drv::StateOf(install.Windows().background).iconic);
    const DWORD simPid = drv::ProcessOf(sim);
    PostMessageW(sim, WM_CLOSE, 0, 0);
    ASSERT_TRUE(drv::WaitProcessExit(simPid, 10000));

    // Back: background maximized, menu normal and active, with the answer box.
    HWND box = nullptr;
    ASSERT_TRUE(drv::WaitFor(
        [&] {
            menu = install.WaitMenu(0);
            return menu && Shown(box = drv::VisibleChildAt(menu, drv::kAnswerBox)) && drv::StateOf(menu).active;
        },
        20000));
    {
        const drv::ProgramWindows w = install.Windows();
        const drv::WindowState background = drv::StateOf(w.background);
        EXPECT_TRUE(background.visible && background.zoomed) << drv::Describe(background);
        EXPECT_EQ(drv::ControlText(box), L"");
    }

    // Step 3, wrong: the banner, still at step 3 with the typed text.
    ASSERT_TRUE(drv::EnterAnswer(menu, L"DornfeldHof"));
    ASSERT_TRUE(drv::ClickClient(menu, drv::Centre(drv::kStepButton)));
    ASSERT_TRUE(drv::WaitFor([&] { return Shown(drv::VisibleChildAt(install.WaitMenu(0), drv::kBanner)); }, 10000));
    menu = install.WaitMenu(5000);
    ASSERT_NE(menu, nullptr);
    box = drv::VisibleChildAt(menu, drv::kAnswerBox);
    ASSERT_TRUE(Shown(box));
    EXPECT_EQ(drv::ControlText(box), L"DornfeldHof");
    std::string bonus;
    DWORD type = 0;
    EXPECT_FALSE(AddonKey::Read("Bonus", type, bonus));
    // The banner goes after its three seconds.
    EXPECT_TRUE(drv::WaitFor([&] { return !Shown(drv::VisibleChildAt(install.WaitMenu(0), drv::kBanner)); }, 10000));

    // Step 3, right: the bonus marker; the answer box gives way to the update offer.
    ASSERT_TRUE(drv::EnterAnswer(menu, L"Dornfeldhof"));
    ASSERT_TRUE(drv::ClickClient(menu, drv::Centre(drv::kStepButton)));
    ASSERT_TRUE(drv::WaitFor(
        [&] {
            menu = install.WaitMenu(0);
            return menu && !Shown(drv::VisibleChildAt(menu, drv::kAnswerBox)) &&
                   Shown(drv::VisibleChildAt(menu, drv::kStepButton));
        },
        10000));
    ASSERT_TRUE(AddonKey::Read("Bonus", type, bonus));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bonus.c_str(), std::string("Lindr_Bon"));

    // Step 4: the update installer from the CD runs; afterwards the step
    // button is gone.
    const std::wstring updateExe = install.Place("update");
    ASSERT_TRUE(drv::ClickClient(menu, drv::Centre(drv::kStepButton)));
    ASSERT_TRUE(drv::WaitFor(
        [&] {
            menu = install.WaitMenu(0);
            return menu && !e2e::RunLog(updateExe).empty() && !Shown(drv::VisibleChildAt(menu, drv::kStepButton));
        },
        20000));
    const std::vector<e2e::RunRecord> updateRuns = e2e::RunLog(updateExe);
    ASSERT_EQ(updateRuns.size(), 1u);
    EXPECT_EQ(updateRuns[0].exe, Narrow(updateExe));
    EXPECT_EQ(updateRuns[0].cmdline, "\"" + Narrow(updateExe) + "\"");
    EXPECT_EQ(e2e::RunLog(install.SimExe()).size(), 1u);
    EXPECT_FALSE(e2e::FileThere(install.Place("decoy") + L".log"));

    // The close button ends the program.
    ASSERT_TRUE(drv::ClickClient(menu, drv::Centre(drv::kCloseButton)));
    EXPECT_TRUE(install.Ended(10000));
}

}  // namespace
