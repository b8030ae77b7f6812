// The click handlers of the hidden buttons and the procedures nothing calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "menu/Commands.h"
#include "menu/Hintergrund.h"
#include "menu/HoverFixture.h"
#include "menu/MenuFixture.h"
#include "menu/start.h"
#include "support/main/Messages.h"

namespace {

using HiddenButtonsTest = HoverFixture;

// ---------------------------------------------------------------- language toggle

TEST_F(HiddenButtonsTest, LanguageToggle) {
    struct Case { std::int16_t before; std::int16_t after; const wchar_t* picture; };
    // Worked cases: 1 becomes 2 with DE.jpg, 2 becomes 1 with EN.jpg, and any other value, such as
    // 0 or -4, becomes 1 with EN.jpg. The language picture is hidden after every click.
    const Case cases[] = {{1, 2, L"DE.jpg"}, {2, 1, L"EN.jpg"}, {0, 1, L"EN.jpg"}, {-4, 1, L"EN.jpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "intLanguage " << c.before);
        intLanguage = c.before;
        start.Picture1_Click();
        EXPECT_EQ(intLanguage, c.after);
        EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), c.picture);
        EXPECT_FALSE(start.Picture1.Visible());
    }
}

TEST_F(HiddenButtonsTest, TwoClicksFromGermanComeBackToGerman) {
    intLanguage = 1;
    start.Picture1_Click();
    EXPECT_EQ(intLanguage, 2);
    EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), L"DE.jpg");
    start.Picture1_Click();
    EXPECT_EQ(intLanguage, 1);
    EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), L"EN.jpg");
}

TEST_F(HiddenButtonsTest, MissingLanguagePictureFailsAfterTheToggle) {
    // Removing the German picture makes the load that follows the toggle fail.
    ASSERT_TRUE(DeleteFileW(data_.File(L"DE.jpg").c_str()));
    intLanguage = 1;
    EXPECT_THROW(start.Picture1_Click(), tk::Failure);
    // The language has already changed when the picture load throws, and Picture1 keeps its
    // built-in picture.
    EXPECT_EQ(intLanguage, 2);
    EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), L"(built-in)");
}

// ---------------------------------------------------------------- traffic installer

TEST(HiddenTrafficCommandLine, QuotesTheInstallerPath) {
    struct Case { const wchar_t* appPath; const wchar_t* cmdline; };
    const Case cases[] = {
        {L"C:\\", L"\"C:\\Kestrana_Traffic\\setup.exe\""},
        {L"D:\\Games\\Lindrova\\", L"\"D:\\Games\\Lindrova\\Kestrana_Traffic\\setup.exe\""},
        {L"C:\\Program Files\\Haldemoor Lindrova\\",
         L"\"C:\\Program Files\\Haldemoor Lindrova\\Kestrana_Traffic\\setup.exe\""},
    };
    // The installer folder is appended to the application path, which ends in a backslash, and the
    // whole is quoted so that a path with spaces, as in the third case, stays one argument.
    for (const Case& c : cases) EXPECT_EQ(TrafficInstallerCommandLine(c.appPath), c.cmdline);
}

TEST_F(HiddenButtonsTest, TrafficRunWithTheWindowsMinimized) {
    menutest::RunRecorder recorder;   // runs nothing
    intStep = 3;
    intLanguage = 2;
    strAppPath = L"X:\\elsewhere\\";   // set again from the program folder
    start.LoadPicture(data_.File(L"pic3.jpg"));
    start.Label6.SetVisible(true);

    start.Picture3_Click();

    ASSERT_EQ(recorder.runs.size(), 1u);
    const menutest::RunRecord& run = recorder.runs[0];
    EXPECT_EQ(run.cmdline, TrafficInstallerCommandLine(AppPathWithBackslash()));
    // The expected program folder is the data folder without its last four characters, so this
    // holds when the data folder's path is the program folder followed by four characters.
    EXPECT_EQ(run.cmdline, L"\"" + data_.Folder().substr(0, data_.Folder().size() - 4) +
                               L"Kestrana_Traffic\\setup.exe\"");
    // Loaded again before the run: design state, first picture, minimized, not shown.
    EXPECT_TRUE(run.startLoaded);
    EXPECT_FALSE(run.startVisible);
    EXPECT_EQ(run.startState, tk::WindowState::Minimized);
    EXPECT_EQ(run.backState, tk::WindowState::Minimized);
    EXPECT_FALSE(run.label6Visible);
    EXPECT_EQ(run.startPicture, data_.File(L"pic1.jpg"));

    // Afterwards: the background maximized, the menu normal; nothing else changed.
    EXPECT_EQ(Hintergrund.State(), tk::WindowState::Maximized);
    EXPECT_TRUE(start.Loaded());
    EXPECT_EQ(start.State(), tk::WindowState::Normal);
    EXPECT_EQ(Shown(start.CurrentPicture()), L"pic1.jpg");
    EXPECT_EQ(strAppPath, AppPathWithBackslash());
    EXPECT_EQ(intStep, 3);
    EXPECT_EQ(intLanguage, 2);
}

TEST_F(HiddenButtonsTest, MissingTrafficInstallerIsNamedAndTheWindowsComeBack) {
    // The real runner: no installer beside the test program, so nothing starts.
    const std::wstring installer = AppPathWithBackslash() + L"Kestrana_Traffic\\setup.exe";
    // Precondition: the installer must not exist, or the real runner would start it.
    ASSERT_EQ(GetFileAttributesW(installer.c_str()), INVALID_FILE_ATTRIBUTES);
    intStep = 4;
    start.LoadPicture(data_.File(L"pic4.jpg"));
    start.Label6.SetVisible(true);
    start.Label6.SetCaption(L"D:\\");
    // Cleared so that exactly the one message from this click is counted.
    ShownMessages().clear();
    start.Picture3_Click();

    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_NE(ShownMessages()[0].find(L"cannot be started"), std::wstring::npos);
    EXPECT_NE(ShownMessages()[0].find(installer), std::wstring::npos);
    // As before the click.
    EXPECT_EQ(Hintergrund.State(), tk::WindowState::Maximized);
    EXPECT_TRUE(start.Visible());
    EXPECT_EQ(start.State(), tk::WindowState::Normal);
    EXPECT_EQ(Shown(start.CurrentPicture()), L"pic4.jpg");
    EXPECT_TRUE(start.Picture2.Visible());
    EXPECT_TRUE(start.Label6.Visible());
    EXPECT_EQ(start.Label6.Caption(), L"D:\\");
    EXPECT_EQ(intStep, 4);
    // After the message loop runs, the menu must still be shown and must come to the foreground
    // within three seconds.
    PumpFor(300);
    EXPECT_TRUE(start.Visible());
    EXPECT_TRUE(PumpUntil([] { return GetForegroundWindow() == start.hWnd(); }, 3000));
}

// ---------------------------------------------------------------- extras button

TEST_F(HiddenButtonsTest, ExtrasButtonStepsAsideUntilTheBackgroundIsActive) {
    ASSERT_TRUE(start.Visible());
    intLanguage = 2;
    // The extras button hides and minimizes the menu but leaves it loaded.
    start.Picture4_Click();
    EXPECT_FALSE(start.Visible());
    EXPECT_EQ(start.State(), tk::WindowState::Minimized);
    EXPECT_TRUE(start.Loaded());

    // Hiding the active menu makes the background active, which shows the menu again.
    PumpFor(300);
    EXPECT_TRUE(start.Visible());
    EXPECT_EQ(start.State(), tk::WindowState::Normal);
    // The language was 2 before the click and is expected to be 1 once the menu is back.
    EXPECT_EQ(intLanguage, 1);
}

// ---------------------------------------------------------------- idle procedures

TEST_F(HiddenButtonsTest, NavigationAndEmptyProceduresChangeNothing) {
    intStep = 2;
    intLanguage = 2;
    // A snapshot of the state that the six procedures must leave untouched.
    const std::wstring appPath = strAppPath;
    const bool visible = start.Visible();
    const tk::WindowState state = start.State();
    start.NavBack();
    start.NavForward();
    start.NavStop();
    start.NavHome();
    start.EmptyProc1();
    start.EmptyProc2();
    EXPECT_EQ(intStep, 2);
    EXPECT_EQ(intLanguage, 2);
    EXPECT_EQ(strAppPath, appPath);
    EXPECT_EQ(start.Visible(), visible);
    EXPECT_EQ(start.State(), state);
    EXPECT_EQ(Shown(start.CurrentPicture()), L"pic1.jpg");
}

}  // namespace
