// Program folders out of the ordinary: a drive root, whose names the program
// joins as they stand; a folder that the system's code page cannot hold,
// beside the folder that best fit would make of it; and a folder so long that
// the challenge configuration's name passes 260 characters.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/E2e.h"

namespace {

using e2e::Installation;

// `folder` followed by folders of x's, `length` characters in all.
std::wstring FolderOfLength(std::wstring folder, size_t length) {
    while (folder.size() < length) {
        folder += L'\\';
        folder += std::wstring(std::min<size_t>(40, length - folder.size()), L'x');
    }
    return folder;
}

// The configuration file named after " /CFG:" on a command line.
std::string CfgArgument(const std::string& cmdline) {
    const size_t at = cmdline.find(" /CFG:");
    return at == std::string::npos ? std::string() : cmdline.substr(at + 6);
}

// Waits for the box that reports a failure; nullptr when none comes, or
// when the menu comes instead.
HWND WaitFailureBox(const Installation& install) {
    drv::WaitFor(
        [&] {
            const drv::ProgramWindows w = install.Windows();
            return w.messageBox || w.menu;
        },
        30000);
    return install.Windows().messageBox;
}

TEST(E2EProgramFolder, AtADriveRootNamesAreJoinedAsTheyStand) {
    Installation install(/*withUserCfg=*/true, L"C:\\");
    const std::string userCfg = ReadFileBytes(install.UserCfg());
    const std::wstring copy = L"C:\\fs9_Lindrova.cfg";
    install.Start();
    HWND menu = install.WaitHandOver(60000);
    ASSERT_NE(menu, nullptr) << "the menu window did not appear";

    // The copy is C:\fs9_Lindrova.cfg and means the user's with the
    // challenge's settings; its start flight is "C:\" + "\Flights\...".
    ASSERT_EQ(install.ChallengeCfg(), L"C:\\\\fs9_Lindrova.cfg");
    ASSERT_TRUE(e2e::FileThere(copy));
    const Profile cfg = Profile::Load(copy);
    EXPECT_EQ(ProfileDifferences(ExpectedChallengeConfig(Profile::Parse(userCfg), "C:\\"), cfg), "");
    const std::string situation = cfg.Get("USERINTERFACE", "SITUATION").value_or("");
    EXPECT_EQ(situation, "C:\\\\Flights\\Lindrova-01.FLT");
    EXPECT_EQ(FullPath(Widen(situation)), L"C:\\Flights\\Lindrova-01.FLT");
    EXPECT_TRUE(e2e::FileThere(Widen(situation)));

    // Step 1, then step 2 starts the simulator with /CFG: naming that file.
    menu = install.ClickStepForNewPicture(menu, 10000);
    ASSERT_NE(menu, nullptr) << "the menu did not change its picture";
    ASSERT_TRUE(drv::ClickClient(menu, drv::Centre(drv::kStepButton)));
    ASSERT_TRUE(drv::WaitFor([&] { return !e2e::RunLog(install.SimExe()).empty(); }, 20000));
    const std::vector<e2e::RunRecord> runs = e2e::RunLog(install.SimExe());
    ASSERT_EQ(runs.size(), 1u);
    const std::string cfgArgument = CfgArgument(runs[0].cmdline);
    EXPECT_EQ(cfgArgument, "C:\\\\fs9_Lindrova.cfg") << runs[0].cmdline;
    EXPECT_EQ(FullPath(Widen(cfgArgument)), FullPath(copy));
}

TEST(E2EProgramFolder, FolderTheCodePageCannotHoldIsNeverUsed) {
    if (!Installation::CanStartUnderLocale()) GTEST_SKIP() << "needs the wine launcher";
    const std::wstring parent = L"C:\\Program Files\\Haldemoor\\";
    Installation install(/*withUserCfg=*/true, parent + L"Pr\u00FCfung\\Lindrova");
    // What code page 1251's best fit makes of the program folder.
    const ScratchDir lookAlikeParent(parent + L"Prufung");
    const std::wstring lookAlike = lookAlikeParent / L"Lindrova";
    MakeDirs(lookAlike);

    install.Start(L"ru_RU.UTF-8");   // code page 1251, which has no "ü"
    const HWND box = WaitFailureBox(install);
    ASSERT_NE(box, nullptr) << (e2e::FileThere(lookAlike + L"\\fs9_Lindrova.cfg")
                                    ? "the challenge copy went to the look-alike folder"
                                    : "no box: did the program run under code page 1251?");
    const std::wstring text = drv::MessageBoxText(box);
    EXPECT_NE(text.find(install.ProgramDir() + L"\\"), std::wstring::npos) << drv::Narrow(text);
    EXPECT_NE(text.find(L"code page (1251) cannot represent"), std::wstring::npos) << drv::Narrow(text);
    EXPECT_EQ(install.Windows().menu, nullptr);

    // Still running while the box is open; OK ends it with exit code 1.
    EXPECT_FALSE(install.Ended(500));
    ASSERT_TRUE(drv::PressMessageBoxOk(box));
    ASSERT_TRUE(install.Ended(10000));
    EXPECT_EQ(install.ExitCode(), 1u);
    EXPECT_FALSE(e2e::FileThere(install.ChallengeCfg()));
    EXPECT_FALSE(e2e::FileThere(lookAlike + L"\\fs9_Lindrova.cfg"));
    EXPECT_TRUE(e2e::RunLog(install.SimExe()).empty()) << "the simulator ran";
}

// Folders from which the program starts (its own path fits in MAX_PATH) but
// whose challenge files would not: at 240 characters the start flight named
// in the copy would have 264, at 246 the copy itself 263. The set-up stops
// before the copy, so no copy the simulator could not use is left.
TEST(E2EProgramFolder, FolderTooLongForTheChallengesFilesStopsTheSetUpBeforeTheCopy) {
    const struct {
        size_t length;
        const wchar_t* file;
        const wchar_t* name;
    } cases[] = {{240, L"the start flight", L"\\Flights\\Lindrova-01.FLT"},
                 {246, L"the challenge configuration", L"\\fs9_Lindrova.cfg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Installation install(/*withUserCfg=*/true, FolderOfLength(L"C:\\Lindrova long folder", c.length));
        ASSERT_EQ(install.ProgramDir().size(), c.length);
        install.Start();
        const HWND box = WaitFailureBox(install);
        ASSERT_NE(box, nullptr) << "no box";
        const std::wstring text = drv::MessageBoxText(box);
        EXPECT_NE(text.find(std::wstring(L"The challenge cannot be prepared: the path of ") + c.file +
                            L" is too long (error 206"),
                  std::wstring::npos)
            << drv::Narrow(text);
        EXPECT_NE(text.find(install.ProgramDir() + c.name), std::wstring::npos) << drv::Narrow(text);
        EXPECT_EQ(install.Windows().menu, nullptr);

        ASSERT_TRUE(drv::PressMessageBoxOk(box));
        ASSERT_TRUE(install.Ended(10000));
        EXPECT_EQ(install.ExitCode(), 1u);
        EXPECT_FALSE(e2e::FileThere(install.ChallengeCfg()));
        EXPECT_TRUE(e2e::RunLog(install.SimExe()).empty()) << "the simulator ran";
    }
}

// A folder of Japanese letters under code page 932: 173 characters, the
// copy's name 190, but 351 bytes in the code page. Windows counts
// characters, so the challenge is prepared as for any other folder.
TEST(E2EProgramFolder, FolderOfDoubleByteLettersIsCountedInCharacters) {
    if (!Installation::CanStartUnderLocale()) GTEST_SKIP() << "needs the wine launcher";
    std::wstring folder = L"C:\\Lindrova";
    while (folder.size() < 173) folder += L"\\" + std::wstring(std::min<size_t>(40, 172 - folder.size()), L'\u30C6');
    ASSERT_EQ(folder.size(), 173u);
    Installation install(/*withUserCfg=*/true, folder);
    const std::string userCfg = ReadFileBytes(install.UserCfg());
    install.Start(L"ja_JP.UTF-8");   // code page 932
    // The set-up has handed over to the background window, or failed. (The
    // menu takes another layout under this locale's fonts.)
    ASSERT_TRUE(drv::WaitFor(
        [&] {
            const drv::ProgramWindows w = install.Windows();
            return w.messageBox || drv::StateOf(w.background).visible;
        },
        60000));
    if (const HWND box = install.Windows().messageBox) FAIL() << drv::Narrow(drv::MessageBoxText(box));
    // The copy means the user's with the challenge's settings; its start
    // flight, in the copy's bytes, is the folder in code page 932.
    const int n = WideCharToMultiByte(932, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string folder932(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(932, 0, folder.c_str(), -1, folder932.data(), n, nullptr, nullptr);
    folder932.pop_back();
    ASSERT_GT(folder932.size() + 17, 300u) << "fixture: more bytes than characters";
    EXPECT_EQ(ProfileDifferences(ExpectedChallengeConfig(Profile::Parse(userCfg), folder932),
                                 Profile::Load(install.ChallengeCfg())),
              "");
}

}  // namespace
