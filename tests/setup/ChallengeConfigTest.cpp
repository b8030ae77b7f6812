// The challenge configuration: a copy of the user's fs9.cfg with the
// challenge keys set and nine keyboard assignments removed.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "challenge/Places.h"
#include "helpers/ErrorText.h"
#include "helpers/INI.h"
#include "setup/ChallengeConfig.h"
#include "setup/SetupSupport.h"
#include "support/CodePage.h"
#include "support/Profile.h"
#include "support/Scratch.h"
#include "support/ScopedReplace.h"
#include "support/Text.h"

namespace {

// The keys of `all` that also stand in `original`, in the order of `all`.
std::vector<std::string> KeptInOrder(const std::vector<std::string>& all,
                                     const std::vector<std::string>& original) {
    std::vector<std::string> kept;
    for (const std::string& k : all)
        if (std::find(original.begin(), original.end(), k) != original.end()) kept.push_back(k);
    return kept;
}

std::vector<std::string> SectionNames(const Profile& file) {
    std::vector<std::string> names;
    for (const Profile::Section& s : file.sections) names.push_back(s.name);
    return names;
}

// Copies and edits as the set-up does, for a given program folder.
Profile MakeChallengeConfig(const std::wstring& userCfg, const std::wstring& programFolder) {
    const std::wstring config = ChallengeConfigPath(programFolder);
    CopyUserConfig(userCfg, config);
    EditChallengeConfig(config, programFolder);
    return Profile::Load(config);
}

struct SourceCase {
    const char* name;
    const char* source;
};
std::ostream& operator<<(std::ostream& out, const SourceCase& c) { return out << c.name; }

class SetupConfigSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SetupConfigSources, IsTheUserFileWithTheChallengeKeys) {
    ScratchDir user;
    ScratchDir program;
    const std::string source = GetParam().source;
    const std::wstring userCfg = user / L"fs9.cfg";
    WriteFileBytes(userCfg, source);

    const Profile actual = MakeChallengeConfig(userCfg, program.Path());
    const Profile original = Profile::Parse(source);
    const Profile expected = ExpectedChallengeConfig(original, Narrow(program.Path()));

    EXPECT_EQ(ProfileDifferences(expected, actual), "");
    // What the user's file had keeps its place: sections and keys stay in order.
    EXPECT_EQ(KeptInOrder(SectionNames(actual), SectionNames(original)),
              KeptInOrder(SectionNames(original), SectionNames(actual)));
    for (const Profile::Section& s : original.sections) {
        const std::vector<std::string> before = original.Keys(s.name);
        const std::vector<std::string> after = actual.Keys(s.name);
        EXPECT_EQ(KeptInOrder(after, before), KeptInOrder(before, after)) << "[" << s.name << "]";
    }
    // The user's own file is read, never written.
    EXPECT_EQ(ReadFileBytes(userCfg), source);
}

const SourceCase kSources[] = {
    {"FullSample", kSampleCfg},
    {"EmptyFile", ""},
    {"SectionLackingKeys", "[REALISM]\r\nAutoCoord=False\r\nTorque=0.250000\r\nRealism=1\r\n"},
    {"NoKeyboardSection", "[SIM]\r\nSYSCLOCK=1\r\nSTART_TIME=0\r\n"},
    {"KeyboardWithoutTheNine", "[KEYBOARD_MAIN]\r\nGEAR_TOGGLE=71,0\r\nFLAPS_UP=116,0\r\n"},
    {"OnlyTheNine",
     "[KEYBOARD_MAIN]\r\nDEMO_STOP=27,0\r\nSIM_RATE=82,0\r\nSLEW_TOGGLE=89,0\r\nPAUSE_TOGGLE=80,0\r\n"
     "REFRESH_SCENERY=83,1\r\nSITUATION_SAVE=59,1\r\nAUTOPILOT_ON=90,0\r\nAP_AIRSPEED_HOLD=82,1\r\n"
     "RELOAD_USER_AIRCRAFT=69,3\r\n"},
    {"SectionNamesInOtherCase",
     "[realism]\r\npfactor=0.2\r\n[Keyboard_Main]\r\ndemo_stop=27,0\r\nGEAR_TOGGLE=71,0\r\n"
     "[trafficmanager]\r\nTrafficDensity=10\r\n"},
    {"SameKeysInOtherSections",
     "[KEYBOARD_SLEW]\r\nSLEW_TOGGLE=89,0\r\nSIM_RATE=82,0\r\n[SOUND]\r\nFULL_SCREEN=1\r\n"
     "SYSCLOCK=1\r\n[FLIGHT]\r\nSITUATION=old.flt\r\n"},
    {"LfLineEndsBlanksAndComments",
     "; written by hand\n[GRAPHICS]\nFULL_SCREEN = 0\n\n\n[SIM]\n  SYSCLOCK=1\n"},
};

INSTANTIATE_TEST_SUITE_P(Sources, SetupConfigSources, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<SourceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SetupConfig, SampleGetsTheChallengeValuesWithNeighboursInPlace) {
    ScratchDir user;
    ScratchDir program;
    WriteFileBytes(user / L"fs9.cfg", kSampleCfg);
    const Profile cfg = MakeChallengeConfig(user / L"fs9.cfg", program.Path());

    EXPECT_EQ(cfg.Get("USERINTERFACE", "SITUATION"),
              Narrow(program.Path()) + "\\Flights\\Lindrova-01.FLT");
    EXPECT_EQ(cfg.Get("REALISM", "PFactor"), "1.000000");
    EXPECT_EQ(cfg.Get("REALISM", "UnlimitedFuel"), "False");
    EXPECT_EQ(cfg.Get("REALISM", "RealMixture"), "True");
    EXPECT_EQ(cfg.Get("TrafficManager", "TrafficDensity"), "100");
    EXPECT_EQ(cfg.Get("SIM", "SYSCLOCK"), "0");
    // Updated in place: the neighbours stay around it.
    const std::vector<std::string> graphics = cfg.Keys("GRAPHICS");
    EXPECT_EQ(graphics, (std::vector<std::string>{"TEXTURE_MAX_LOAD", "FULL_SCREEN", "NUM_LIGHTS"}));
    const std::vector<std::string> realism = cfg.Keys("REALISM");
    ASSERT_GE(realism.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(realism.begin(), realism.begin() + 5),
              (std::vector<std::string>{"PFactor", "Torque", "AutoCoord", "RealMixture",
                                        "CrashDetection"}));
    EXPECT_EQ(cfg.Get("REALISM", "AutoCoord"), "False");
    // The nine commands are gone, the other assignments stay.
    EXPECT_EQ(cfg.Keys("KEYBOARD_MAIN"), (std::vector<std::string>{"GEAR_TOGGLE", "FLAPS_UP"}));
    EXPECT_EQ(cfg.Get("KEYBOARD_MAIN", "GEAR_TOGGLE"), "71,0");
    // Keys of the same names elsewhere are not touched.
    EXPECT_EQ(cfg.Keys("KEYBOARD_SLEW"), (std::vector<std::string>{"SLEW_TOGGLE", "PAUSE_TOGGLE"}));
    EXPECT_EQ(cfg.Get("SOUND", "FULL_SCREEN"), "1");
    EXPECT_EQ(cfg.Get("SOUND", "SYSCLOCK"), "1");
    // The section the user's file lacked is there with both keys.
    EXPECT_EQ(cfg.Get("TrafficManager", "IFROnly"), "0");
}

TEST(SetupConfig, EarlierChallengeConfigIsReplacedWhole) {
    ScratchDir user;
    ScratchDir program;
    const std::string source = "[SIM]\r\nSYSCLOCK=1\r\n[KEYBOARD_MAIN]\r\nGEAR_TOGGLE=71,0\r\n";
    WriteFileBytes(user / L"fs9.cfg", source);
    WriteFileBytes(ChallengeConfigPath(program.Path()),
                   "[OLD]\r\nX=1\r\n[KEYBOARD_MAIN]\r\nEXTRA=2\r\nDEMO_STOP=27,0\r\n"
                   "[TrafficManager]\r\nTrafficDensity=7\r\nStale=1\r\n[SIM]\r\nLeftOver=1\r\n");

    const Profile actual = MakeChallengeConfig(user / L"fs9.cfg", program.Path());
    EXPECT_EQ(ProfileDifferences(ExpectedChallengeConfig(Profile::Parse(source), Narrow(program.Path())), actual),
              "");
    EXPECT_EQ(actual.Find("OLD"), nullptr);
    EXPECT_EQ(actual.Get("TrafficManager", "Stale"), std::nullopt);
}

// The program folder is joined as it stands: a drive root gives two
// backslashes in a row, blanks stay and no quotes are added.
struct FolderCase {
    const char* name;
    std::wstring programFolder;     // where the copy goes
    std::wstring expectedConfig;    // the copy's name
};
std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.name; }

class SetupConfigFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SetupConfigFolders, FolderIsJoinedAsItStands) {
    const FolderCase& c = GetParam();
    ScratchDir user;
    WriteFileBytes(user / L"fs9.cfg", "[USERINTERFACE]\r\nSITUATION=old\r\n");
    MakeDirs(c.programFolder);
    EXPECT_EQ(ChallengeConfigPath(c.programFolder), c.expectedConfig);

    const Profile cfg = MakeChallengeConfig(user / L"fs9.cfg", c.programFolder);
    const std::string situation = Narrow(c.programFolder) + "\\Flights\\Lindrova-01.FLT";
    EXPECT_EQ(cfg.Get("USERINTERFACE", "SITUATION"), situation);
    // Byte for byte in the file: no quotes around it.
    const std::string bytes = ReadFileBytes(c.expectedConfig);
    EXPECT_NE(bytes.find("SITUATION=" + situation + "\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find('"'), std::string::npos);

    DeleteFileW(c.expectedConfig.c_str());
    if (c.programFolder.size() > 3) RemoveTree(c.programFolder);
}

std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + name;   // the temp path ends with a backslash
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SetupConfigFolders,
    ::testing::Values(FolderCase{"DriveRoot", L"C:\\", L"C:\\\\fs9_Lindrova.cfg"},
                      FolderCase{"Blanks", TempFolder(L"Lindrova Challenge 3"),
                                 TempFolder(L"Lindrova Challenge 3\\fs9_Lindrova.cfg")}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(SetupConfig, ReadOnlyUserFileGivesAWritableCopy) {
    ScratchDir user;
    ScratchDir program;
    const std::wstring userCfg = user / L"fs9.cfg";
    WriteFileBytes(userCfg, kSampleCfg);
    ASSERT_TRUE(SetFileAttributesW(userCfg.c_str(), FILE_ATTRIBUTE_READONLY));

    const Profile cfg = MakeChallengeConfig(userCfg, program.Path());
    const DWORD copy = GetFileAttributesW(ChallengeConfigPath(program.Path()).c_str());
    ASSERT_NE(copy, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(copy & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(cfg.Get("SIM", "SYSCLOCK"), "0");
    // The user's file keeps its attribute and its bytes.
    EXPECT_NE(GetFileAttributesW(userCfg.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(ReadFileBytes(userCfg), kSampleCfg);
}

// A copy that fails raises a failure naming what failed and both files, and
// leaves nothing behind.
enum class Broken { DestinationFolderMissing, FolderInTheWay, SourceMissing };

struct CopyFailureCase {
    const char* name;
    Broken broken;
};
std::ostream& operator<<(std::ostream& out, const CopyFailureCase& c) { return out << c.name; }

class SetupConfigCopyFailure : public ::testing::TestWithParam<CopyFailureCase> {};

TEST_P(SetupConfigCopyFailure, RaisesAFailureNamingBothFiles) {
    ScratchDir user;
    ScratchDir program;
    const std::wstring source = user / L"fs9.cfg";
    std::wstring folder = program.Path();
    if (GetParam().broken != Broken::SourceMissing) WriteFileBytes(source, kSampleCfg);
    if (GetParam().broken == Broken::DestinationFolderMissing) folder = program / L"missing";
    const std::wstring destination = ChallengeConfigPath(folder);
    if (GetParam().broken == Broken::FolderInTheWay) MakeDirs(destination);

    try {
        CopyUserConfig(source, destination);
        FAIL() << "the copy did not fail";
    } catch (const tk::Failure& failure) {
        EXPECT_EQ(failure.what.rfind(L"Cannot copy the simulator configuration", 0), 0u)
            << Narrow(failure.what);
        EXPECT_EQ(failure.file, source + L" -> " + destination);
    }
    const DWORD attributes = GetFileAttributesW(destination.c_str());
    if (GetParam().broken == Broken::FolderInTheWay) {
        EXPECT_EQ(attributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
        EXPECT_TRUE(RemoveDirectoryW(destination.c_str()));   // it is still empty
    } else {
        EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES);
    }
    if (GetParam().broken != Broken::SourceMissing) {
        EXPECT_EQ(ReadFileBytes(source), kSampleCfg);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupConfigCopyFailure,
    ::testing::Values(CopyFailureCase{"DestinationFolderMissing", Broken::DestinationFolderMissing},
                      CopyFailureCase{"FolderInTheWay", Broken::FolderInTheWay},
                      CopyFailureCase{"SourceMissing", Broken::SourceMissing}),
    [](const ::testing::TestParamInfo<CopyFailureCase>& info) {
        return std::string(info.param.name);
    });

// Whatever attributes the user's fs9.cfg and a copy left by an earlier start
// have, the new copy is plain (a hidden, system or read-only file would stop
// the next start at the copy on Windows; Wine, run as root, replaces it all
// the same, so the attributes the copy ends with are what is tested). The
// user's file keeps its own.
constexpr DWORD kSpecial = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

struct AttributeCase {
    const char* name;
    DWORD user;                    // of the user's fs9.cfg
    std::optional<DWORD> earlier;  // of a copy left by an earlier start; nothing: none there
};
std::ostream& operator<<(std::ostream& out, const AttributeCase& c) { return out << c.name; }

// Sets the attributes one at a time (Wine keeps one per call), read-only last,
// and checks that the file system took them.
void Mark(const std::wstring& path, DWORD attributes) {
    DWORD set = 0;
    for (const DWORD one : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_READONLY}) {
        if (!(attributes & one)) continue;
        set |= one;
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), set));
    }
    ASSERT_EQ(GetFileAttributesW(path.c_str()) & kSpecial, attributes) << "fixture";
}

class SetupConfigAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(SetupConfigAttributes, CopyIsPlainAndTheUserFileKeepsItsOwn) {
    const AttributeCase& c = GetParam();
    ScratchDir user;
    ScratchDir program;
    const std::wstring userCfg = user / L"fs9.cfg";
    const std::wstring copy = ChallengeConfigPath(program.Path());
    WriteFileBytes(userCfg, kSampleCfg);
    ASSERT_NO_FATAL_FAILURE(Mark(userCfg, c.user));
    if (c.earlier) {
        WriteFileBytes(copy, "[OLD]\r\nX=1\r\n");
        ASSERT_NO_FATAL_FAILURE(Mark(copy, *c.earlier));
    }

    const Profile cfg = MakeChallengeConfig(userCfg, program.Path());
    const DWORD attributes = GetFileAttributesW(copy.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes & kSpecial, 0u);
    EXPECT_EQ(ProfileDifferences(ExpectedChallengeConfig(Profile::Parse(kSampleCfg), Narrow(program.Path())), cfg),
              "");
    EXPECT_EQ(GetFileAttributesW(userCfg.c_str()) & kSpecial, c.user);
    EXPECT_EQ(ReadFileBytes(userCfg), kSampleCfg);
}

constexpr DWORD kReadOnly = FILE_ATTRIBUTE_READONLY;
constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN;
constexpr DWORD kSystem = FILE_ATTRIBUTE_SYSTEM;

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupConfigAttributes,
    ::testing::Values(AttributeCase{"PlainUserFile", 0, std::nullopt},
                      AttributeCase{"ReadOnlyUserFile", kReadOnly, std::nullopt},
                      AttributeCase{"HiddenUserFile", kHidden, std::nullopt},
                      AttributeCase{"SystemUserFile", kSystem, std::nullopt},
                      AttributeCase{"UserFileWithAllThree", kSpecial, std::nullopt},
                      AttributeCase{"PlainEarlierCopy", 0, 0},
                      AttributeCase{"ReadOnlyEarlierCopy", 0, kReadOnly},
                      AttributeCase{"HiddenEarlierCopy", 0, kHidden},
                      AttributeCase{"SystemEarlierCopy", 0, kSystem},
                      AttributeCase{"EarlierCopyWithAllThree", 0, kSpecial},
                      AttributeCase{"BothWithAllThree", kSpecial, kSpecial}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.name); });

// A profile write that fails stops the edit there: the failure names what
// was being set or removed, the Windows error and the file.
std::wstring EditFailure(const char* action, const std::string& section, const std::string& key, DWORD error) {
    const std::string text = std::string("Cannot edit the challenge configuration: ") + action + " [" + section +
                             "] " + key + " failed (";
    return Widen(text) + ErrorText(error) + L")";
}

// A program folder that is missing: the first write fails, and the edit
// stops there.
TEST(SetupConfig, WriteThatFailsStopsTheEdit) {
    ScratchDir program;
    const std::wstring folder = program / L"missing";
    const std::wstring config = ChallengeConfigPath(folder);

    try {
        EditChallengeConfig(config, folder);
        FAIL() << "the edit did not fail";
    } catch (const tk::Failure& failure) {
        EXPECT_EQ(failure.what, EditFailure("setting", "STARTUP", "SHOW_OPENING_SCREEN", ERROR_PATH_NOT_FOUND));
        EXPECT_EQ(failure.file, config);
    }
    EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Every one of the 31 writes is checked: each in turn is made to fail (Wine
// refuses none of them once the first has succeeded).
struct ProfileWrite {
    std::string section, key;
    bool removal;
};
std::vector<ProfileWrite> writes;
size_t failingWrite = 0;   // 1-based; 0: none fails

BOOL WINAPI RecordedWrite(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    writes.push_back({section, key, value == nullptr});
    if (writes.size() == failingWrite) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return WritePrivateProfileStringA(section, key, value, file);
}

class SetupConfigEachWrite : public ::testing::Test {
protected:
    void SetUp() override { WriteFileBytes(user_ / L"fs9.cfg", kSampleCfg); }
    const ScopedReplace<ProfileApi> calls_{ProfileCalls(), {&RecordedWrite}};

    // Copies and edits with the write number `failing` failing.
    void Edit(size_t failing) {
        writes.clear();
        failingWrite = failing;
        CopyUserConfig(user_ / L"fs9.cfg", config_);
        EditChallengeConfig(config_, program_.Path());
    }

    ScratchDir user_;
    ScratchDir program_;
    std::wstring config_ = ChallengeConfigPath(program_.Path());
};

TEST_F(SetupConfigEachWrite, FailureNamesTheWriteThatFailedAndNothingFollows) {
    Edit(0);
    ASSERT_EQ(writes.size(), 31u);
    const std::vector<ProfileWrite> all = writes;
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const ProfileWrite& w) { return w.removal; }), 9);

    for (size_t n = 1; n <= all.size(); ++n) {
        const ProfileWrite& w = all[n - 1];
        try {
            Edit(n);
            ADD_FAILURE() << "write " << n << " failed unnoticed";
        } catch (const tk::Failure& failure) {
            EXPECT_EQ(failure.what, EditFailure(w.removal ? "removing" : "setting", w.section, w.key,
                                                ERROR_ACCESS_DENIED))
                << "write " << n;
            EXPECT_EQ(failure.file, config_) << "write " << n;
        }
        EXPECT_EQ(writes.size(), n) << "writes after the one that failed";
        // No copy that is not the challenge stays beside the program.
        EXPECT_EQ(GetFileAttributesW(config_.c_str()), INVALID_FILE_ATTRIBUTES) << "write " << n;
    }
}

// The challenge configuration and the start flight it names must both have
// a full path that Windows (and the simulator) can open: at most 259
// characters. The flight's name is the longer, so a folder of 236 to 242
// characters fits the one and not the other.
TEST(SetupConfig, PathsThatDoNotFitStopTheSetUpBeforeTheCopy) {
    const ScratchDir program;
    auto folderOf = [&](size_t length) {
        return program.Path() + L"\\" + std::wstring(length - program.Path().size() - 1, L'x');
    };
    struct Case {
        size_t folderLength;
        const wchar_t* tooLong;   // nullptr: both fit
        const wchar_t* file;      // the file that does not fit, after the folder
    };
    const Case cases[] = {
        {235, nullptr, nullptr},
        {236, L"the start flight", L"\\Flights\\Lindrova-01.FLT"},
        {242, L"the start flight", L"\\Flights\\Lindrova-01.FLT"},
        {243, L"the challenge configuration", L"\\fs9_Lindrova.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folderLength);
        const std::wstring folder = folderOf(c.folderLength);
        ASSERT_EQ(folder.size(), c.folderLength) << "fixture";
        if (!c.tooLong) {
            EXPECT_NO_THROW(RequireChallengePathsFit(folder));
            continue;
        }
        try {
            RequireChallengePathsFit(folder);
            ADD_FAILURE() << "went on";
        } catch (const tk::Failure& failure) {
            EXPECT_EQ(failure.what, L"The challenge cannot be prepared: the path of " + std::wstring(c.tooLong) +
                                        L" is too long (" + ErrorText(ERROR_FILENAME_EXCED_RANGE) + L")");
            EXPECT_EQ(failure.file, folder + c.file);
        }
    }
}

// A program folder that the system's code page cannot hold, beside the
// folder that best fit would make of it: the copy stops before anything is
// written in either.
TEST(SetupConfig, ProgramFolderTheCodePageCannotHoldStopsBeforeTheCopy) {
    const std::optional<LookAlike> names = LookAlikeOfThisCodePage();
    if (!names) GTEST_SKIP() << "no look-alike known for code page " << GetACP();
    ScratchDir user;
    ScratchDir parent;
    WriteFileBytes(user / L"fs9.cfg", kSampleCfg);
    const std::wstring folder = parent / names->name;
    const std::wstring lookAlike = parent / names->bestFit;
    MakeDirs(folder);
    MakeDirs(lookAlike);
    const std::wstring config = ChallengeConfigPath(folder);

    try {
        CopyUserConfig(user / L"fs9.cfg", config);
        FAIL() << "copied";
    } catch (const tk::Failure& failure) {
        EXPECT_NE(failure.what.find(L"code page (" + std::to_wstring(GetACP()) + L") cannot represent"),
                  std::wstring::npos);
        EXPECT_EQ(failure.file, config);
    }
    EXPECT_EQ(GetFileAttributesW(config.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(ChallengeConfigPath(lookAlike).c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
