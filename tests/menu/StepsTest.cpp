// The challenge steps of the step button, the banner and the close button.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "challenge/Variablen.h"
#include "helpers/ErrorText.h"
#include "helpers/Paths.h"
#include "menu/Commands.h"
#include "menu/Hintergrund.h"
#include "menu/MenuFixture.h"
#include "menu/start.h"
#include "support/AddonKey.h"
#include "support/ReadOnlyKey.h"
#include "support/Scratch.h"
#include "support/Text.h"

using namespace menutest;

namespace {

// Where the update installer is looked for when the CD root is D:\.
const std::wstring kInstallerOnCd = L"D:\\Kestrana_3\\Update\\Kestrana3-Update1.exe";

class Steps : public MenuTest {
protected:
    // Runs after the base teardown and removes any installer a case put on the CD, so the next
    // case starts without one.
    void TearDown() override {
        MenuTest::TearDown();
        RemoveTree(L"D:\\Kestrana_3");
    }
    // Puts a file where the update installer is looked for on the CD.
    static void PutInstallerOnCd() {
        // The recorder takes the place of the process runner, so this two-byte file only has to
        // exist. The ASSERT ends just this function, so the caller must wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop at that point.
        MakeDirs(L"D:\\Kestrana_3\\Update");
        WriteFileBytes(kInstallerOnCd, "MZ");
        ASSERT_NE(GetFileAttributesW(kInstallerOnCd.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // No banner means Picture7 is hidden and its timer is off.
    static void ExpectNoBanner() {
        EXPECT_FALSE(start.Picture7.Visible());
        EXPECT_FALSE(start.Timer2.Enabled());
    }
    // The banner is moved from its design place (5640, 4440) to 1920, 4800 and keeps its design
    // size, with its timer running.
    static void ExpectBanner(const wchar_t* picture) {
        EXPECT_TRUE(start.Picture7.Visible());
        EXPECT_EQ(start.Picture7.Left(), 1920);
        EXPECT_EQ(start.Picture7.Top(), 4800);
        EXPECT_EQ(start.Picture7.Width(), 5415);
        EXPECT_EQ(start.Picture7.Height(), 1400);
        EXPECT_TRUE(Shows(start.Picture7.CurrentPicture(), picture));
        EXPECT_TRUE(start.Timer2.Enabled());
    }
};

// ---------------------------------------------------------------- command lines

TEST(StepsCommandLine, SimulatorPathIsQuotedAndTheRestAsGiven) {
    // Only the simulator's path is quoted; the /CFG argument is appended as it is.
    strFSPath = L"C:\\Program Files\\Sim Folder";
    EXPECT_EQ(SimulatorCommandLine(),
              L"\"C:\\Program Files\\Sim Folder\\fs9.exe\" /CFG:" + AppPath() + L"\\fs9_Lindrova.cfg");
    // An empty folder still gets the backslash, giving "\fs9.exe".
    strFSPath = L"";
    EXPECT_EQ(SimulatorCommandLine(), L"\"\\fs9.exe\" /CFG:" + AppPath() + L"\\fs9_Lindrova.cfg");
    // The program folder as AppPath gives it, whatever strAppPath holds.
    strFSPath = L"E:\\FS9";
    // The configuration path comes from AppPath(), not from strAppPath.
    strAppPath = L"X:\\elsewhere\\";
    EXPECT_EQ(SimulatorCommandLine(), L"\"E:\\FS9\\fs9.exe\" /CFG:" + AppPath() + L"\\fs9_Lindrova.cfg");
}

// A CD path and the three-character root expected from it.
struct CdCase {
    std::wstring cdPath;
    std::wstring root;
};

// Only the first three characters count. In "D:\\\0 " (five characters) the NUL and the blank
// after it are dropped, and a lower-case drive letter is accepted.
TEST(StepsCommandLine, InstallerPathTakesTheFirstThreeCharactersOfTheCdPath) {
    const CdCase cases[] = {
        {std::wstring(L"D:\\\0 ", 5), L"D:\\"},
        {std::wstring(L"E:\\Addon\\Kestrana\0 ", 19), L"E:\\"},
        {L"F:\\", L"F:\\"},
        {L"z:\\", L"z:\\"},
    };
    for (const CdCase& c : cases) {
        strCDPath = c.cdPath;
        EXPECT_EQ(CdDriveRoot(), c.root);
        EXPECT_EQ(UpdateInstallerPath(), c.root + L"Kestrana_3\\Update\\Kestrana3-Update1.exe");
    }
}

// Only a drive root names the CD; with anything else there is no installer
// path, which no file test finds (not even one relative to the current folder).
TEST(StepsCommandLine, CdPathWithoutADriveRootGivesNoInstallerPath) {
    // CdDriveRoot still returns the first three characters (or fewer). The installer path is empty
    // unless those characters are a letter, a colon and a backslash: "\\\\server\\cd" gives
    // "\\\\s", and "1:\\" fails because of the digit.
    const CdCase cases[] = {
        {L"G:", L"G:"},
        {L"H", L"H"},
        {L"", L""},
        {L"abc", L"abc"},
        {L"1:\\", L"1:\\"},
        {L"\\\\server\\cd", L"\\\\s"},
        {std::wstring(L"\0 ", 2), std::wstring(L"\0 ", 2)},
    };
    for (const CdCase& c : cases) {
        strCDPath = c.cdPath;
        EXPECT_EQ(CdDriveRoot(), c.root);
        EXPECT_EQ(UpdateInstallerPath(), L"");
    }
}

// ---------------------------------------------------------------- the transition table

TEST_F(Steps, Step1ShowsTheSecondPicture) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    tk::Dispatch([] {
        // The handler is called inside the toolkit's dispatch, so it runs as it would for a
        // delivered click.
        start.Picture2_Click();
        EXPECT_FALSE(IsWindowVisible(start.hWnd()));   // every click hides the menu first
    });
    EXPECT_EQ(intStep, 2);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic2.jpg"));
    EXPECT_TRUE(start.Picture2.Visible());
    EXPECT_FALSE(start.txtLoesung.Visible());
    EXPECT_FALSE(start.Label6.Visible());
    ExpectNoBanner();
    // Step 1 only shows the briefing picture; nothing is run.
    EXPECT_TRUE(recorder_.runs.empty());
    // The background's activation brings the menu back.
    intLanguage = 2;
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(intLanguage, 1);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic2.jpg"));
}

TEST_F(Steps, Step2RunsTheSimulatorAroundAFreshMenu) {
    strFSPath = L"C:\\Program Files\\Sim Folder";
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Leave traces in the menu that the reload must clear.
    tk::Dispatch([] {
        start.txtLoesung.SetText(L"typed");
        start.Label6.SetVisible(true);
        start.Picture7.SetVisible(true);
        start.Timer2.SetEnabled(true);
    });
    ClickStep();

    // The recorder saw the windows at the moment of the run: the menu had been reloaded afresh,
    // hidden and minimized together with the background, with no answer, Label6 or banner left
    // over.
    ASSERT_EQ(recorder_.runs.size(), 1u);
    const RunRecord& run = recorder_.runs[0];
    EXPECT_EQ(run.cmdline,
              L"\"C:\\Program Files\\Sim Folder\\fs9.exe\" /CFG:" + AppPath() + L"\\fs9_Lindrova.cfg");
    EXPECT_TRUE(run.startLoaded);
    EXPECT_FALSE(run.startVisible);
    EXPECT_EQ(run.startState, tk::WindowState::Minimized);
    EXPECT_EQ(run.backState, tk::WindowState::Minimized);
    EXPECT_TRUE(run.startTopmost);
    EXPECT_TRUE(SamePath(run.startPicture, strAppPath + L"data\\pic1.jpg"));   // loaded afresh
    EXPECT_FALSE(run.answerVisible);
    EXPECT_EQ(run.answerText, L"");
    EXPECT_FALSE(run.label6Visible);
    EXPECT_FALSE(run.bannerVisible);
    EXPECT_FALSE(run.timer2Enabled);
    EXPECT_TRUE(run.stepButtonVisible);

    // Right after the handler: the windows restored in this step's way.
    EXPECT_EQ(intStep, 3);
    EXPECT_TRUE(IsWindowVisible(Hintergrund.hWnd()));
    EXPECT_EQ(Hintergrund.State(), tk::WindowState::Maximized);
    EXPECT_EQ(start.State(), tk::WindowState::Normal);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic3.jpg"));
    EXPECT_TRUE(start.Picture2.Visible());
    EXPECT_TRUE(start.txtLoesung.Visible());
    EXPECT_EQ(start.txtLoesung.Text(), L"");
    EXPECT_FALSE(start.Label6.Visible());
    ExpectNoBanner();

    // After the windows settle, step 3 and the answer box remain.
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(intStep, 3);
    EXPECT_TRUE(start.txtLoesung.Visible());
}

class StepsRightAnswer : public Steps, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(StepsRightAnswer, WritesTheBonusAndOffersTheUpdate) {
    // The add-on's key is made so that the bonus can be written into it.
    AddonKey::Create();
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep3());
    // Drops the simulator run made on the way to step 3, so only this click's runs are counted.
    recorder_.runs.clear();
    start.txtLoesung.SetText(GetParam());
    tk::Dispatch([] {
        start.Picture2_Click();
        // The handler shows the menu itself.
        EXPECT_TRUE(IsWindowVisible(start.hWnd()));
    });
    EXPECT_EQ(intStep, 4);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic4.jpg"));
    EXPECT_TRUE(start.Picture2.Visible());
    // The step button now shows the install picture.
    EXPECT_TRUE(Shows(start.Picture2.CurrentPicture(), L"data\\install.jpg"));
    EXPECT_FALSE(start.txtLoesung.Visible());
    EXPECT_TRUE(start.Label6.Visible());
    // Label6 shows the first three characters of strCDPath, here the CD root.
    EXPECT_EQ(start.Label6.Caption(), L"D:\\");
    ExpectNoBanner();
    EXPECT_TRUE(recorder_.runs.empty());

    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(AddonKey::Read("Bonus", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The ten bytes include the terminating NUL, so the bonus is stored as narrow text with its
    // terminator.
    EXPECT_EQ(bytes, std::string("Lindr_Bon\0", 10));
    // Removed before Settle, so the next case starts without the key.
    AddonKey::Remove();
    ASSERT_NO_FATAL_FAILURE(Settle());
}

INSTANTIATE_TEST_SUITE_P(Spellings, StepsRightAnswer,
                         ::testing::Values(L"Dornfeldhof", L"DORNFELDHOF", L"dornfeldhof"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                             // "DORNFELDHOF"[1] is 'O', which gives Upper; "Dornfeldhof" starts
                             // with 'D', which gives Capital; the rest give Lower.
                             return std::string(info.param[1] == L'O' ? "Upper" : info.param[0] == L'D' ? "Capital"
                                                                                                       : "Lower");
                         });

TEST_F(Steps, WrongAnswersKeepStep3AndShowTheBanner) {
    AddonKey::Create();
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep3());
    // Only the three spellings of StepsRightAnswer are accepted. Mixed case, blanks at either end,
    // an empty or cut-short word, an extra character and a zero for an o are all refused.
    const std::wstring wrong[] = {L"DornFeldhof", L"dORNFELDHOF", L"DornfeldhoF", L"DORNfeldhof",
                                  L" Dornfeldhof", L"Dornfeldhof ", L"",          L"Dornfeldho",
                                  L"dornfeldhof.", L"Dornfeldh0f"};
    for (const std::wstring& answer : wrong) {
        start.txtLoesung.SetText(answer);
        tk::Dispatch([] {
            start.Picture2_Click();
            // A wrong answer leaves the menu hidden. The Settle below brings it back.
            EXPECT_FALSE(IsWindowVisible(start.hWnd()));
        });
        EXPECT_EQ(intStep, 3) << "'" << std::string(answer.begin(), answer.end()) << "'";
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic3.jpg"));
        EXPECT_TRUE(start.txtLoesung.Visible());
        // The typed answer is kept, so it can be corrected.
        EXPECT_EQ(start.txtLoesung.Text(), answer);
        EXPECT_FALSE(start.Label6.Visible());
        ExpectBanner(L"data\\message1.jpg");
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    DWORD type = 0;
    std::string bytes;
    // A wrong answer writes nothing to the key.
    EXPECT_FALSE(AddonKey::Read("Bonus", type, bytes));   // nothing written
    AddonKey::Remove();
}

// A right answer whose bonus cannot be recorded is not shown as recorded:
// the user is told why, and step 3 stays with the typed answer, so that the
// answer can be tried again once the registry is mended. No key is made.
TEST_F(Steps, BonusThatCannotBeRecordedIsSaidAndTheAnswerStays) {
    struct Case {
        const char* name;
        // Runs between reaching step 3 and the click that answers.
        void (*spoil)();   // what happens to the add-on's key between the flight and the answer
        DWORD error;
    };
    const Case cases[] = {
        {"key removed", [] { AddonKey::Remove(); }, ERROR_FILE_NOT_FOUND},
        {"key that refuses writing",
         [] {
             HKEY key = nullptr;
             // Opened with WRITE_DAC only, just to change the key's security so that writing is
             // refused.
             ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, AddonKey::kPath, 0, WRITE_DAC, &key), ERROR_SUCCESS);
             EXPECT_EQ(MakeReadOnly(key), ERROR_SUCCESS);
             RegCloseKey(key);
         },
         ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddonKey key;   // fresh for each case: the mend below records a bonus
        ASSERT_NO_FATAL_FAILURE(ShowMenu());
        ASSERT_NO_FATAL_FAILURE(GoToStep3());
        // Wrapped so that a failed ASSERT inside the lambda stops this case.
        ASSERT_NO_FATAL_FAILURE(c.spoil());
        // Cleared so that only this click's messages are counted.
        ShownMessages().clear();
        start.txtLoesung.SetText(L"Dornfeldhof");
        ClickStep();
        ASSERT_NO_FATAL_FAILURE(Settle());

        ASSERT_EQ(ShownMessages().size(), 1u);
        const std::wstring& text = ShownMessages()[0];
        EXPECT_NE(text.find(L"Your bonus could not be recorded"), std::wstring::npos);
        EXPECT_NE(text.find(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Haldemoor\\Kestrana 3"), std::wstring::npos);
        EXPECT_NE(text.find(ErrorText(c.error)), std::wstring::npos);
        EXPECT_EQ(intStep, 3);
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic3.jpg"));
        EXPECT_TRUE(start.Picture2.Visible());
        EXPECT_FALSE(Shows(start.Picture2.CurrentPicture(), L"data\\install.jpg"));
        EXPECT_TRUE(start.txtLoesung.Visible());
        EXPECT_EQ(start.txtLoesung.Text(), L"Dornfeldhof");
        EXPECT_FALSE(start.Label6.Visible());
        ExpectNoBanner();
        DWORD type = 0;
        std::string bytes;
        EXPECT_FALSE(AddonKey::Read("Bonus", type, bytes));
        // When the key is gone, the failed write does not create it.
        if (c.error == ERROR_FILE_NOT_FOUND) {
            EXPECT_FALSE(AddonKey::Exists());   // none made
        }

        // Mended: the same answer, clicked again, records the bonus.
        AddonKey::Remove();
        AddonKey::Create();
        ClickStep();
        EXPECT_EQ(intStep, 4);
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic4.jpg"));
        ASSERT_TRUE(AddonKey::Read("Bonus", type, bytes));
        EXPECT_EQ(bytes, std::string("Lindr_Bon\0", 10));
        ASSERT_NO_FATAL_FAILURE(Settle());
        // Back to step 1 so that the next case's GoToStep3 starts from the beginning.
        intStep = 1;
    }
}

TEST_F(Steps, Step4RunsTheInstallerFromTheCd) {
    PutInstallerOnCd();
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep4());
    recorder_.runs.clear();
    // The leftover text and the banner set below must not survive into the run.
    start.txtLoesung.SetText(L"left over");
    tk::Dispatch([] {
        start.Picture7.SetVisible(true);
        start.Timer2.SetEnabled(true);
    });
    ClickStep();

    ASSERT_EQ(recorder_.runs.size(), 1u);
    const RunRecord& run = recorder_.runs[0];
    // The installer is started from its quoted path with no arguments.
    EXPECT_EQ(run.cmdline, L"\"" + kInstallerOnCd + L"\"");
    EXPECT_TRUE(run.startLoaded);
    EXPECT_FALSE(run.startVisible);
    EXPECT_EQ(run.startState, tk::WindowState::Minimized);
    EXPECT_EQ(run.backState, tk::WindowState::Minimized);
    EXPECT_TRUE(SamePath(run.startPicture, strAppPath + L"data\\pic1.jpg"));
    EXPECT_FALSE(run.label6Visible);
    EXPECT_EQ(run.answerText, L"");
    EXPECT_FALSE(run.bannerVisible);
    EXPECT_FALSE(run.timer2Enabled);

    // The step stays at 4. The installed picture replaces the CD screen, and the step button is
    // hidden so the update is not offered a second time.
    EXPECT_EQ(intStep, 4);
    EXPECT_TRUE(IsWindowVisible(Hintergrund.hWnd()));
    EXPECT_EQ(start.State(), tk::WindowState::Normal);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic5.jpg"));
    EXPECT_FALSE(start.Picture2.Visible());
    EXPECT_FALSE(start.txtLoesung.Visible());
    EXPECT_FALSE(start.Label6.Visible());
    ExpectNoBanner();
    // The menu's activation maximizes the background again.
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The step button stays hidden even after the menu's activation.
    EXPECT_FALSE(start.Picture2.Visible());
}

TEST_F(Steps, Step4WithoutTheInstallerShowsTheBannerAndStays) {
    // Makes sure no installer is on the CD.
    RemoveTree(L"D:\\Kestrana_3");
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep4());
    recorder_.runs.clear();
    // Two clicks in a row give the same result each time: no run, the missing-CD banner, step 4
    // kept.
    for (int click = 0; click < 2; ++click) {
        tk::Dispatch([] {
            start.Picture2_Click();
            EXPECT_FALSE(IsWindowVisible(start.hWnd()));
        });
        EXPECT_TRUE(recorder_.runs.empty());
        EXPECT_EQ(intStep, 4);
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic4.jpg"));
        EXPECT_TRUE(start.Picture2.Visible());
        EXPECT_TRUE(start.Label6.Visible());
        EXPECT_FALSE(start.txtLoesung.Visible());
        ExpectBanner(L"data\\message2.jpg");
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // A folder at the installer's path is no installer.
    MakeDirs(kInstallerOnCd);
    ClickStep();
    EXPECT_TRUE(recorder_.runs.empty());
    ExpectBanner(L"data\\message2.jpg");
}

TEST_F(Steps, OtherStepValuesOnlyHideTheMenu) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // None of these is a step the button knows, and the last is the largest int16.
    for (std::int16_t value : {std::int16_t{0}, std::int16_t{5}, std::int16_t{-1}, std::int16_t{32767}}) {
        intStep = value;
        tk::Dispatch([] {
            start.Picture2_Click();
            EXPECT_FALSE(IsWindowVisible(start.hWnd()));
        });
        EXPECT_EQ(intStep, value);
        // The step is not changed and the first picture stays; Settle brings the menu back.
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic1.jpg"));
        EXPECT_TRUE(start.Picture2.Visible());
        EXPECT_FALSE(start.txtLoesung.Visible());
        EXPECT_FALSE(start.Label6.Visible());
        ExpectNoBanner();
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    EXPECT_TRUE(recorder_.runs.empty());
}

// ---------------------------------------------------------------- runs that cannot start

TEST_F(Steps, SimulatorFolderThatIsNoFullPathStartsNothingAndSaysSo) {
    const std::wstring folders[] = {
        L"",                                   // no value
        L"-1",                                 // a number
        L"X",                                  // relative to the current folder
        L"C:",                                 // relative to the current folder of drive C:
        L"\\FS9",                              // relative to the current drive
        L"C:\\Sim\" /CFG:C:\\other.cfg \"C:\\Sim",   // a quote would end the program's name
        std::wstring(L"C:\\FS9\0\\x", 9),      // a NUL would cut the command line short
        L"\\\\server",                         // a share without its name
    };
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // One click takes the menu to step 2, where the simulator folder is used.
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());
    for (const std::wstring& folder : folders) {
        // The folder is shown as narrow text in any failure, so a case with a NUL or quote can be
        // told apart.
        SCOPED_TRACE("FSPath \"" + Narrow(folder) + "\"");
        strFSPath = folder;
        ShownMessages().clear();
        ClickStep();
        ASSERT_NO_FATAL_FAILURE(Settle());
        EXPECT_TRUE(recorder_.runs.empty());
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_NE(ShownMessages()[0].find(L"(FSPath) is missing or is not a full folder path"), std::wstring::npos);
        // Read at the set-up only: mending the registry takes a new start.
        EXPECT_NE(ShownMessages()[0].find(L"after the registry is mended, close Lindrova and start it again"),
                  std::wstring::npos);
        // A refused folder leaves step 2 and its picture as they were.
        EXPECT_EQ(intStep, 2);
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic2.jpg"));
        EXPECT_TRUE(start.Picture2.Visible());
        EXPECT_FALSE(start.txtLoesung.Visible());
    }
    // Mended: the next click runs the simulator.
    strFSPath = L"\\\\server\\games\\FS9";
    ClickStep();
    ASSERT_EQ(recorder_.runs.size(), 1u);
    EXPECT_EQ(recorder_.runs[0].cmdline, SimulatorCommandLine());
    EXPECT_EQ(intStep, 3);
    ASSERT_NO_FATAL_FAILURE(Settle());
}

TEST_F(Steps, SimulatorThatCannotStartIsNamedAndTheWindowsComeBack) {
    strFSPath = L"C:\\Program Files\\Sim Folder";
    // The recorder reports that the program could not be started, without running anything.
    recorder_.outcome = RunOutcome::NotStarted(ERROR_BAD_EXE_FORMAT);
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Any value other than 1, so that the background's reactivation after the failure can be seen.
    intLanguage = 2;
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());

    ASSERT_EQ(recorder_.runs.size(), 1u);
    // The windows were minimized for the run, so they had to be brought back afterwards.
    EXPECT_EQ(recorder_.runs[0].backState, tk::WindowState::Minimized);   // it was tried for real
    ASSERT_EQ(ShownMessages().size(), 1u);
    const std::wstring& text = ShownMessages()[0];
    EXPECT_NE(text.find(L"The flight simulator cannot be started"), std::wstring::npos);
    EXPECT_NE(text.find(L"C:\\Program Files\\Sim Folder\\fs9.exe"), std::wstring::npos);
    EXPECT_NE(text.find(ErrorText(ERROR_BAD_EXE_FORMAT, L"C:\\Program Files\\Sim Folder\\fs9.exe")),
              std::wstring::npos);
    // As before the click: the briefing, the step button, step 2.
    EXPECT_EQ(intStep, 2);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic2.jpg"));
    EXPECT_TRUE(start.Picture2.Visible());
    EXPECT_FALSE(start.txtLoesung.Visible());
    EXPECT_EQ(Hintergrund.State(), tk::WindowState::Maximized);
    EXPECT_EQ(intLanguage, 1);   // the background window was activated again

    // The user mends it and tries again.
    recorder_.outcome = RunOutcome::Ended(0);
    ClickStep();
    EXPECT_EQ(recorder_.runs.size(), 2u);
    EXPECT_EQ(intStep, 3);
    EXPECT_TRUE(start.txtLoesung.Visible());
    ASSERT_NO_FATAL_FAILURE(Settle());
}

TEST_F(Steps, UpdateThatCannotStartIsNamedAndStep4Stays) {
    ASSERT_NO_FATAL_FAILURE(PutInstallerOnCd());
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep4());
    recorder_.runs.clear();
    // The installer is there, but the run reports access denied.
    recorder_.outcome = RunOutcome::NotStarted(ERROR_ACCESS_DENIED);
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());

    ASSERT_EQ(recorder_.runs.size(), 1u);
    ASSERT_EQ(ShownMessages().size(), 1u);
    const std::wstring& text = ShownMessages()[0];
    EXPECT_NE(text.find(L"The Kestrana 3 update cannot be started"), std::wstring::npos);
    EXPECT_NE(text.find(kInstallerOnCd), std::wstring::npos);
    EXPECT_NE(text.find(ErrorText(ERROR_ACCESS_DENIED)), std::wstring::npos);
    // Not the "installed" picture: the CD screen as before the click.
    EXPECT_EQ(intStep, 4);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic4.jpg"));
    EXPECT_TRUE(start.Picture2.Visible());
    EXPECT_TRUE(start.Label6.Visible());
    EXPECT_EQ(start.Label6.Caption(), L"D:\\");
    EXPECT_FALSE(start.txtLoesung.Visible());
}

// ---------------------------------------------------------------- CD drive root

TEST_F(Steps, CdPathWithoutADriveRootIsACdThatIsNotThere) {
    // What a relative path would find: an installer below the current folder.
    wchar_t cwd[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cwd);
    ScratchDir relative(std::wstring(cwd) + L"\\Kestrana_3");
    MakeDirs(relative / L"Update");
    WriteFileBytes(relative / L"Update\\Kestrana3-Update1.exe", "MZ");
    ScratchDir prefixed(std::wstring(cwd) + L"\\abcKestrana_3");
    MakeDirs(prefixed / L"Update");
    WriteFileBytes(prefixed / L"Update\\Kestrana3-Update1.exe", "MZ");

    for (const wchar_t* cdPath : {L"", L"abc"}) {
        SCOPED_TRACE("CD path \"" + Narrow(cdPath) + "\"");
        strCDPath = cdPath;
        // Each case starts again from step 1, because GoToStep4 needs it.
        intStep = 1;
        ASSERT_NO_FATAL_FAILURE(ShowMenu());
        ASSERT_NO_FATAL_FAILURE(GoToStep4());
        recorder_.runs.clear();
        EXPECT_TRUE(start.Label6.Visible());
        // Label6 takes the first three characters, so "" stays empty and "abc" stays "abc".
        EXPECT_EQ(start.Label6.Caption(), std::wstring(cdPath).substr(0, 3));
        ClickStep();
        EXPECT_TRUE(recorder_.runs.empty());
        EXPECT_EQ(intStep, 4);
        ExpectBanner(L"data\\message2.jpg");
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
}

TEST_F(Steps, ShortCdPathGoesIntoTheLabelAsItIs) {
    // A path shorter than three characters goes into Label6 whole.
    strCDPath = L"E:";
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep4());
    recorder_.runs.clear();
    EXPECT_EQ(start.Label6.Caption(), L"E:");
}

// ---------------------------------------------------------------- banner timer

TEST_F(Steps, BannerGoesAfterThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep3());
    start.txtLoesung.SetText(L"wrong");
    // Taken before the click, so the time measured covers the whole wait until the banner goes.
    const ULONGLONG shown = GetTickCount64();
    ClickStep();
    ASSERT_TRUE(start.Picture7.Visible());
    ASSERT_TRUE(PumpUntil([] { return !start.Picture7.Visible(); }, 15000));
    // Allows up to 50 ms less than the 3000 ms timer interval.
    EXPECT_GE(GetTickCount64() - shown, 2950u);
    EXPECT_FALSE(start.Timer2.Enabled());
    // It stays hidden: the timer does not tick again for the same banner.
    PumpFor(3500);
    EXPECT_FALSE(start.Picture7.Visible());
    EXPECT_FALSE(start.Timer2.Enabled());
}

TEST_F(Steps, Timer2TickSwitchesTheTimerOffAndHidesTheBanner) {
    // Only loaded, not shown; the tick handler is then called directly.
    tk::Dispatch([] { Hintergrund.Load(); });
    start.Picture7.SetVisible(true);
    start.Timer2.SetEnabled(true);
    tk::Dispatch([] { start.Timer2_Timer(); });
    EXPECT_FALSE(start.Timer2.Enabled());
    EXPECT_FALSE(start.Picture7.Visible());
}

// ---------------------------------------------------------------- failing pictures

struct FailCase {
    const char* name;
    // Fields in order: the step the click performs, the answer typed before a step-3 click,
    // whether an installer is on the CD, the removed picture, the step expected afterwards, and
    // the runs expected from this click.
    int step;                    // the step the click performs
    const wchar_t* answer;       // typed before a step-3 click
    bool installer;              // an installer on the CD for step 4
    const wchar_t* missing;      // the picture that is removed
    std::int16_t stepAfter;
    int runs;
};
// Names a failing case by its name field in the test output.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class StepsFailingPicture : public Steps, public ::testing::WithParamInterface<FailCase> {};

TEST_P(StepsFailingPicture, StopsTheHandlerAtThatLoad) {
    const FailCase& c = GetParam();
    if (c.installer) PutInstallerOnCd();
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    if (c.step == 3) {
        ASSERT_NO_FATAL_FAILURE(GoToStep3());
    }
    if (c.step == 4) {
        ASSERT_NO_FATAL_FAILURE(GoToStep4());
    }
    // One click is enough to reach step 2.
    if (c.step == 2) {
        ClickStep();
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    ASSERT_EQ(intStep, c.step);
    if (c.answer) start.txtLoesung.SetText(c.answer);
    // Runs from reaching the step are counted before the click, so only this click's runs are
    // compared.
    const size_t runsBefore = recorder_.runs.size();
    RemovePicture(c.missing);

    bool failed = false;
    // The failed load comes out of ClickStep as a tk::Failure that names the file.
    try {
        ClickStep();
    } catch (const tk::Failure& failure) {
        failed = true;
        EXPECT_TRUE(SamePath(failure.file, DataFolder() + L"\\" + c.missing))
            << std::string(failure.file.begin(), failure.file.end());
        EXPECT_FALSE(failure.what.empty());
    }
    EXPECT_TRUE(failed);
    // Pic2 leaves step 1 and Pic3AfterRun leaves step 2, so the step is set after those loads.
    // Pic4 already shows step 4, so that step is set before its load.
    EXPECT_EQ(intStep, c.stepAfter);
    EXPECT_EQ(recorder_.runs.size() - runsBefore, static_cast<size_t>(c.runs));
    // What came before the failing load is done, nothing after it.
    const std::wstring missing = c.missing;
    if (missing == L"pic2.jpg") {
        EXPECT_FALSE(IsWindowVisible(start.hWnd()));
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic1.jpg"));
    } else if (missing == L"pic3.jpg") {
        EXPECT_EQ(start.State(), tk::WindowState::Normal);
        EXPECT_FALSE(start.txtLoesung.Visible());
    } else if (missing == L"pic4.jpg") {
        EXPECT_TRUE(IsWindowVisible(start.hWnd()));   // shown before the load
        EXPECT_TRUE(start.txtLoesung.Visible());
        EXPECT_FALSE(start.Label6.Visible());
    } else if (missing == L"message1.jpg") {
        // With a wrong answer, the banner is moved and shown before message1 loads, and its timer
        // is not yet started.
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic3.jpg"));
        EXPECT_TRUE(start.Picture7.Visible());
        EXPECT_EQ(start.Picture7.Left(), 1920);
        EXPECT_FALSE(start.Timer2.Enabled());
    } else if (missing == L"pic5.jpg") {
        // In step 4 the step button is hidden and the menu reloaded before pic5 loads.
        EXPECT_FALSE(start.Picture2.Visible());
        EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic1.jpg"));
    } else if (missing == L"message2.jpg") {
        EXPECT_TRUE(start.Picture7.Visible());
        EXPECT_FALSE(start.Timer2.Enabled());
    }
}

// Each row gives the step, the answer, whether an installer is present, the removed picture, the
// step expected afterwards and the runs expected.
INSTANTIATE_TEST_SUITE_P(
    Pictures, StepsFailingPicture,
    ::testing::Values(FailCase{"Pic2", 1, nullptr, false, L"pic2.jpg", 1, 0},
                      FailCase{"Pic3AfterRun", 2, nullptr, false, L"pic3.jpg", 2, 1},
                      FailCase{"Pic4", 3, L"Dornfeldhof", false, L"pic4.jpg", 4, 0},
                      FailCase{"Message1", 3, L"Dornfeld", false, L"message1.jpg", 3, 0},
                      FailCase{"Pic5AfterRun", 4, nullptr, true, L"pic5.jpg", 4, 1},
                      FailCase{"Message2", 4, nullptr, false, L"message2.jpg", 4, 0}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(Steps, MissingFirstPictureStopsTheMenuLoad) {
    RemovePicture(L"pic1.jpg");
    bool failed = false;
    try {
        // The background's show loads the menu, whose load handler fails on pic1.
        tk::Dispatch([] { Hintergrund.Show(); });
    } catch (const tk::Failure& failure) {
        failed = true;
        EXPECT_TRUE(SamePath(failure.file, DataFolder() + L"\\pic1.jpg"));
    }
    EXPECT_TRUE(failed);
    // The handler stopped after the topmost placement, before the picture.
    ASSERT_TRUE(start.Loaded());
    EXPECT_NE(GetWindowLongPtrW(start.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // No picture from a file was set.
    EXPECT_TRUE(start.CurrentPicture().FileSource() == nullptr);
}

// ---------------------------------------------------------------- the buttons, clicked for real

TEST_F(Steps, AClickOnTheStepButtonPerformsTheStep) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // A real click, then a wait until the step changes.
    ASSERT_TRUE(ClickUntil(CentreOf(start.Picture2.hWnd()), [] { return intStep != 1; }));
    EXPECT_EQ(intStep, 2);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic2.jpg"));
}

TEST_F(Steps, ADoubleClickOnTheStepButtonPerformsOneStep) {
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    // Step 1: the briefing; the simulator does not start.
    ASSERT_TRUE(ClickUntil(CentreOf(start.Picture2.hWnd()), [] { return intStep != 1; }, 2));
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Leaves time for a late second handler call, which would appear as a second step.
    PumpFor(300);
    EXPECT_EQ(intStep, 2);
    EXPECT_TRUE(recorder_.runs.empty());
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic2.jpg"));

    // Step 3 with the right word: the update offer; the installer on the CD
    // does not run.
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_EQ(intStep, 3);
    ASSERT_NO_FATAL_FAILURE(PutInstallerOnCd());
    start.txtLoesung.SetText(L"Dornfeldhof");
    // A double-click with the right answer and an installer present ends at step 4 without running
    // the installer. The single run counted is the simulator from step 2.
    ASSERT_TRUE(ClickUntil(CentreOf(start.Picture2.hWnd()), [] { return intStep != 3; }, 2));
    ASSERT_NO_FATAL_FAILURE(Settle());
    PumpFor(300);
    EXPECT_EQ(intStep, 4);
    ASSERT_EQ(recorder_.runs.size(), 1u);
    EXPECT_EQ(recorder_.runs[0].cmdline, SimulatorCommandLine());
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic4.jpg"));
}

TEST_F(Steps, CloseButtonEndsTheProgramAtOnce) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The close handler ends the process with exit code 0 and writes nothing that is checked.
    EXPECT_EXIT(
        {
            ShowMenu();
            tk::Dispatch([] { start.Picture6_Click(); });
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Steps, AClickOnTheCloseButtonEndsTheProgram) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            ShowMenu();
            ClickUntil(CentreOf(start.Picture6.hWnd()), [] { return false; });
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
