// The search for the user's fs9.cfg: the user's application-data folder
// first, then the all-users one; a folder of that name does not count; when
// neither holds it the user is told and the set-up goes no further.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

#include "challenge/Variablen.h"
#include "helpers/Ansi.h"
#include "helpers/Paths.h"
#include "helpers/ShellFolder.h"
#include "setup/Init.h"
#include "setup/SetupSupport.h"
#include "support/AddonKey.h"
#include "support/MovedAppData.h"
#include "support/Profile.h"
#include "support/Scratch.h"
#include "support/ScopedReplace.h"

namespace {

// Collects the folder number of every location lookup, in call order, in a function-local static.
std::vector<int>& FoldersAsked() {
    static std::vector<int> asked;
    return asked;
}

// Records the number first, then forwards to the real call, so the search still sees real folders.
HRESULT WINAPI RecordingLocation(HWND owner, int folder, LPITEMIDLIST* list) {
    FoldersAsked().push_back(folder);
    return RealShellFolderCalls().getSpecialFolderLocation(owner, folder, list);
}

// The real shell calls, each folder looked up noted.
ShellFolderApi RecordingShell() {
    // Starts from the real calls and replaces only the location lookup, so every other shell call
    // stays real.
    ShellFolderApi calls = RealShellFolderCalls();
    calls.getSpecialFolderLocation = &RecordingLocation;
    return calls;
}

// What a place is given before the run: nothing, the file itself, or a directory with the file's
// name.
enum class Holds { Nothing, File, FolderNamedCfg };
enum class Found { User, Common, Neither };

struct SearchCase {
    const char* name;
    Holds user;
    Holds common;
    Found found;
    std::vector<int> asked;   // folder numbers looked up, in order
};
std::ostream& operator<<(std::ostream& out, const SearchCase& c) { return out << c.name; }

class SetupSearch : public ::testing::TestWithParam<SearchCase> {
protected:
    void SetUp() override { RecordCfgNotFoundReports(); }
    // Holds::Nothing places nothing at all.
    static void Place(const std::wstring& folder, Holds holds, const char* content) {
        if (holds == Holds::File) CfgPlaces::Put(folder, content);
        if (holds == Holds::FolderNamedCfg) CfgPlaces::PutFolderNamedCfg(folder);
    }
    AddonKey key;
    CfgPlaces places;
    ProgramConfig config;
    InstantPauses pauses;
    // Declared last, so it is built after the other members, and it puts the recording calls in
    // place for the test.
    const ScopedReplace<ShellFolderApi> calls_{ShellFolderCalls(), RecordingShell()};
};

TEST_P(SetupSearch, FindsTheFirstPlaceThatHoldsTheFile) {
    const SearchCase& c = GetParam();
    Place(CfgPlaces::UserFolder(), c.user, "[SIM]\r\nFrom=user\r\n");
    Place(CfgPlaces::CommonFolder(), c.common, "[SIM]\r\nFrom=common\r\n");

    RunSetUp();

    // Exactly one lookup is expected when the user's folder holds a real file. A directory of that
    // name or no file leads to a second lookup.
    EXPECT_EQ(FoldersAsked(), c.asked);
    const Profile written = Profile::Load(ProgramConfig::Path());
    switch (c.found) {
    case Found::User:
    case Found::Common: {
        // Both found cases make the same checks and differ only in the expected folder and the
        // From value.
        const bool user = c.found == Found::User;
        EXPECT_EQ(strCfgDir, user ? CfgPlaces::UserFolder() : CfgPlaces::CommonFolder());
        EXPECT_EQ(written.Get("SIM", "From"), user ? "user" : "common");
        EXPECT_TRUE(HandOver.Shown());
        EXPECT_TRUE(CfgNotFoundReports().empty());
        break;
    }
    case Found::Neither: {
        // Told which two files were looked for; StartApp never ran.
        ASSERT_EQ(CfgNotFoundReports().size(), 1u);
        const std::wstring& message = CfgNotFoundReports()[0];
        EXPECT_NE(message.find(CfgPlaces::UserFolder() + L"\\fs9.cfg"), std::wstring::npos);
        EXPECT_NE(message.find(CfgPlaces::CommonFolder() + L"\\fs9.cfg"), std::wstring::npos);
        EXPECT_EQ(message, CfgNotFoundMessage(CfgPlaces::UserFolder() + L"\\fs9.cfg",
                                              CfgPlaces::CommonFolder() + L"\\fs9.cfg"));
        // When nothing is found, strCfgDir is expected to name the rescue file in the program
        // folder.
        EXPECT_EQ(strCfgDir, AppPath() + L"\\rescue_fs9.cfg");
        EXPECT_EQ(GetFileAttributesW(ProgramConfig::Path().c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(intStep, 0);
        EXPECT_EQ(HandOver.loads, 0);
        EXPECT_TRUE(InitShown());
        // The caption stays at the second stage, because the run stops at the search.
        EXPECT_EQ(Init.Label1.Caption(), L"Get Flightsimulator fs9.cfg");
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SetupSearch,
    ::testing::Values(
        SearchCase{"BothTheUsersWins", Holds::File, Holds::File, Found::User, {26}},
        SearchCase{"UsersOnly", Holds::File, Holds::Nothing, Found::User, {26}},
        SearchCase{"AllUsersOnly", Holds::Nothing, Holds::File, Found::Common, {26, 35}},
        SearchCase{"FolderNamedCfgDoesNotCount", Holds::FolderNamedCfg, Holds::File, Found::Common,
                   {26, 35}},
        SearchCase{"FoldersNamedCfgOnly", Holds::FolderNamedCfg, Holds::FolderNamedCfg,
                   Found::Neither, {26, 35}},
        SearchCase{"Neither", Holds::Nothing, Holds::Nothing, Found::Neither, {26, 35}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The user's application-data folder under a name that the system's code
// page cannot hold, beside the folder that best fit would make of it, where
// another account's fs9.cfg lies: that file is never used. The user's folder
// cannot be searched, so the all-users one counts, and when it holds none the
// user is told why the user's was not searched.
struct UnrepresentableCase {
    const char* name;
    // Whether the all-users folder gets its own fs9.cfg.
    bool commonHoldsOne;
};
std::ostream& operator<<(std::ostream& out, const UnrepresentableCase& c) { return out << c.name; }

class SetupSearchUnrepresentableFolder : public ::testing::TestWithParam<UnrepresentableCase> {
protected:
    void SetUp() override {
        // The case arises only when the ANSI code page cannot hold the name, so it is skipped
        // where it can.
        if (TryToAnsi(L"\u0141ukasz")) GTEST_SKIP() << "code page " << GetACP() << " holds the name";
        RecordCfgNotFoundReports();
    }
    AddonKey key;
    CfgPlaces places;
    ProgramConfig config;
    InstantPauses pauses;
    ScratchDir users;
};

TEST_P(SetupSearchUnrepresentableFolder, AnotherAccountsFileIsNeverUsed) {
    const std::wstring appData = users / L"\u0141ukasz\\AppData\\Roaming";
    // The same path, with its first letter replaced by a plain ASCII one, holds a file that must
    // never be read.
    CfgPlaces::Put(users / L"Lukasz\\AppData\\Roaming\\Microsoft\\FS9", "[SIM]\r\nFrom=another account\r\n");
    if (GetParam().commonHoldsOne) CfgPlaces::Put(CfgPlaces::CommonFolder(), "[SIM]\r\nFrom=common\r\n");
    // Moves the shell's application-data folder to appData; the assertion checks that the shell
    // now reports it.
    const MovedAppData moved(appData);
    ASSERT_EQ(CfgPlaces::UserFolder(), appData + L"\\Microsoft\\FS9") << "fixture: the shell reports the moved folder";

    RunSetUp();

    if (GetParam().commonHoldsOne) {
        EXPECT_EQ(strCfgDir, CfgPlaces::CommonFolder());
        EXPECT_EQ(Profile::Load(ProgramConfig::Path()).Get("SIM", "From"), "common");
        EXPECT_TRUE(HandOver.Shown());
        EXPECT_TRUE(CfgNotFoundReports().empty());
        return;
    }
    EXPECT_EQ(GetFileAttributesW(ProgramConfig::Path().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(HandOver.loads, 0);
    ASSERT_EQ(CfgNotFoundReports().size(), 1u);
    const std::wstring& message = CfgNotFoundReports()[0];
    // The message gives the user's file path, then the reason it was not searched, including the
    // code page number from GetACP.
    EXPECT_NE(message.find(appData + L"\\Microsoft\\FS9\\fs9.cfg (not searched: the system's code page (" +
                           std::to_wstring(GetACP()) + L") cannot represent this folder's name)"),
              std::wstring::npos);
    EXPECT_NE(message.find(CfgPlaces::CommonFolder() + L"\\fs9.cfg"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Places, SetupSearchUnrepresentableFolder,
                         ::testing::Values(UnrepresentableCase{"AllUsersFileIsUsed", true},
                                           UnrepresentableCase{"NoneIsUsedAndTheUserIsToldWhy", false}),
                         [](const ::testing::TestParamInfo<UnrepresentableCase>& info) {
                             return std::string(info.param.name);
                         });

// When the shell gives no folder there is no place to look: the bare
// "\Microsoft\FS9\fs9.cfg" would be taken from the root of the current drive.
HRESULT WINAPI FailingLocation(HWND, int, LPITEMIDLIST*) { return E_FAIL; }
// Refuses to load any library, so no fallback route can supply a folder either.
HMODULE WINAPI NoLibrary(LPCSTR) { return nullptr; }

// The location lookup fails and no library loads, so the shell supplies no folder by either route.
ShellFolderApi NoShellFolders() {
    ShellFolderApi calls = RealShellFolderCalls();
    calls.getSpecialFolderLocation = &FailingLocation;
    calls.loadLibrary = &NoLibrary;
    return calls;
}

class SetupSearchNoFolders : public ::testing::Test {
protected:
    void SetUp() override {
        RecordCfgNotFoundReports();
        // With the current directory on C:, a bare "\Microsoft\FS9\fs9.cfg" would resolve to
        // C:\Microsoft\FS9.
        ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\windows"));
        // Clears anything left over from an earlier run before the file is placed.
        RemoveTree(L"C:\\Microsoft\\FS9");
    }
    void TearDown() override {
        RemoveTree(L"C:\\Microsoft\\FS9");
        RemoveDirectoryW(L"C:\\Microsoft");   // only when empty
    }
    AddonKey key;
    CfgPlaces places;
    ProgramConfig config;
    InstantPauses pauses;
    const ScopedReplace<ShellFolderApi> calls_{ShellFolderCalls(), NoShellFolders()};
};

TEST_F(SetupSearchNoFolders, FileAtTheRootOfTheCurrentDriveIsNotUsed) {
    // A file waits at exactly the place a bare path would reach, and the checks that follow
    // require it to be ignored.
    CfgPlaces::Put(L"C:\\Microsoft\\FS9", "[SIM]\r\nFrom=root\r\n");
    RunSetUp();
    EXPECT_EQ(GetFileAttributesW(ProgramConfig::Path().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(HandOver.loads, 0);
    ASSERT_EQ(CfgNotFoundReports().size(), 1u);
    // Both places are named by this text in the message, because neither folder could be found.
    const std::wstring unknown = L"(the application-data folder cannot be found)";
    EXPECT_EQ(CfgNotFoundReports()[0], CfgNotFoundMessage(unknown, unknown));
}

TEST(SetupNotFound, MessageNamesBothFilesAndWhatToDo) {
    const std::wstring message = CfgNotFoundMessage(L"C:\\A\\fs9.cfg", L"C:\\B\\fs9.cfg");
    EXPECT_NE(message.find(L"fs9.cfg was not found"), std::wstring::npos);
    // Each path must stand on a line of its own, with a newline before and after it.
    EXPECT_NE(message.find(L"\nC:\\A\\fs9.cfg\n"), std::wstring::npos);
    EXPECT_NE(message.find(L"\nC:\\B\\fs9.cfg\n"), std::wstring::npos);
}

TEST(SetupNotFound, ActivatedAgainTheSetUpDoesNotRunTwice) {
    AddonKey key;
    CfgPlaces places;
    ProgramConfig config;
    InstantPauses pauses;
    RecordCfgNotFoundReports();
    RunSetUp();
    ASSERT_EQ(CfgNotFoundReports().size(), 1u);
    // A new caption is set before activating again; if the set-up ran a second time, it would
    // change the caption and add a second report.
    Init.Label1.SetCaption(L"after");
    tk::Dispatch([] { Init.Form_Activate(); });
    EXPECT_EQ(CfgNotFoundReports().size(), 1u);
    EXPECT_EQ(Init.Label1.Caption(), L"after");
}

}  // namespace
