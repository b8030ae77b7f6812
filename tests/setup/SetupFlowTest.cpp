// The set-up as the program runs it: Init shown, its activation reading the
// registry, finding the user's fs9.cfg, writing the challenge configuration
// and handing over, with the status line showing each stage through its pause.
#include <gtest/gtest.h>

#include <windows.h>

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "setup/Init.h"
#include "setup/SetupSupport.h"
#include "support/AddonKey.h"
#include "support/Profile.h"
#include "support/Scratch.h"
#include "support/Text.h"

namespace {

// The user's own fs9.cfg, with CRLF line ends. It is compared byte for byte with the fresh copy
// and with the untouched original.
const std::string kUserCfg = "[SIM]\r\nSYSCLOCK=1\r\n[KEYBOARD_MAIN]\r\nDEMO_STOP=27,0\r\n";

// What the set-up looked like at one pump of a pause.
struct Observation {
    // Clock value passed to the pump callback.
    float now;
    std::wstring caption;
    // True while the window still had an update region, meaning the latest change was not yet
    // painted.
    bool paintPending;
    std::vector<std::uint32_t> label;
    // Kept apart from `config` so that "no file yet" can be told from "file with some content".
    bool configExists;
    std::string config;
    // The value of intStep at this pump; it stays 0 until the hand-over.
    std::int16_t step;
    bool handOverLoaded;
    bool initShown;
};

class SetupFlow : public ::testing::Test {
protected:
    void SetUp() override {
        RecordCfgNotFoundReports();
        // The length counts the terminating NUL: "C:\Sim Folder" has 13 characters plus the NUL,
        // making 14. "D:\" takes 3 characters plus the NUL, making 4.
        key.Set("FSPath", REG_SZ, std::string("C:\\Sim Folder\0", 14));
        key.Set("SCDir", REG_SZ, std::string("D:\\\0", 4));
        // Only the user's folder holds the file, so the search should end there.
        CfgPlaces::Put(CfgPlaces::UserFolder(), kUserCfg);
    }

    // Runs the set-up with instant pauses, observing every pump.
    void RunObserved() {
        // The pauses live only for this run. Each pump snapshots the caption, paint state, label
        // pixels, config file, step and window states.
        InstantPauses pauses([this](float now) {
            Observation o;
            o.now = now;
            o.caption = Init.Label1.Caption();
            o.paintPending = GetUpdateRect(Init.hWnd(), nullptr, FALSE) != FALSE;
            o.label = LabelPixels();
            o.configExists = GetFileAttributesW(ProgramConfig::Path().c_str()) != INVALID_FILE_ATTRIBUTES;
            o.config = ReadFileBytes(ProgramConfig::Path());
            o.step = intStep;
            o.handOverLoaded = HandOver.Loaded();
            o.initShown = InitShown();
            seen.push_back(std::move(o));
        });
        RunSetUp();
    }

    // The captions seen, each with the clock when it was first seen.
    std::vector<std::pair<std::wstring, float>> Runs() const {
        // Collapses consecutive observations with the same caption and keeps the clock of the
        // first one. For example, captions A, A, B, A at 0, 1, 2, 3 give (A,0), (B,2), (A,3).
        std::vector<std::pair<std::wstring, float>> runs;
        for (const Observation& o : seen)
            if (runs.empty() || runs.back().first != o.caption) runs.emplace_back(o.caption, o.now);
        return runs;
    }

    AddonKey key;
    CfgPlaces places;
    ProgramConfig config;
    std::vector<Observation> seen;
};

struct Stage {
    const wchar_t* text;
    float pause;   // seconds the text stays on screen
};

// The pauses add up to 1+1+2+2+1 = 7 seconds, the total checked at the end of the order test.
const Stage kStages[] = {
    {L"Check Flightsimulator Path", 1},
    {L"Get Flightsimulator fs9.cfg", 1},
    {L"Copy Flightsimulator fs9.cfg", 2},
    {L"Edit New fs9-Lindrova.cfg", 2},
    {L"Start Applikation", 1},
};

TEST_F(SetupFlow, StatusTextsInOrderEachThroughItsWholePause) {
    RunObserved();
    ASSERT_FALSE(seen.empty());
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), std::size(kStages));
    const float end = seen.back().now + 0.25f;   // the clock when the last pause ended
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, kStages[i].text);
        // A text lasts until the first pump of the next text, or until the end for the last one,
        // and must stay up for at least its pause.
        const float until = i + 1 < runs.size() ? runs[i + 1].second : end;
        EXPECT_GE(until - runs[i].second, kStages[i].pause) << Narrow(kStages[i].text);
    }
    EXPECT_GE(end - runs.front().second, 7.0f);
}

TEST_F(SetupFlow, EachTextIsPaintedAtTheFirstPumpAndStaysOnScreen) {
    RunObserved();
    ASSERT_FALSE(seen.empty());
    std::vector<std::vector<std::uint32_t>> shown;   // the label's pixels per text
    for (size_t i = 0; i < seen.size(); ++i) {
        const Observation& o = seen[i];
        // A pending paint at any pump would mean the pause ran before the new text reached the
        // screen.
        EXPECT_FALSE(o.paintPending) << Narrow(o.caption);
        if (i == 0 || o.caption != seen[i - 1].caption) {
            // A new caption must produce pixels unlike every earlier caption's, and later pumps of
            // the same caption must show identical pixels.
            for (const auto& earlier : shown) EXPECT_NE(o.label, earlier) << Narrow(o.caption);
            shown.push_back(o.label);
        } else {
            EXPECT_EQ(o.label, shown.back()) << Narrow(o.caption);
        }
    }
    EXPECT_EQ(shown.size(), std::size(kStages));
}

TEST_F(SetupFlow, EachStageDoesItsWorkBeforeItsPause) {
    RunObserved();
    const Profile expected =
        ExpectedChallengeConfig(Profile::Parse(kUserCfg), Narrow(AppPath()));
    for (const Observation& o : seen) {
        const std::string at = Narrow(o.caption);
        // Throughout every pause the step stays 0, the hand-over is not loaded and Init stays
        // shown, so all of this happens only after the last pause.
        EXPECT_EQ(o.step, 0) << at;
        EXPECT_FALSE(o.handOverLoaded) << at;
        EXPECT_TRUE(o.initShown) << at;
        // The config is absent during the first two stages, an exact copy during the third, and
        // already edited in the last two.
        if (o.caption == kStages[0].text || o.caption == kStages[1].text) {
            EXPECT_FALSE(o.configExists) << at;
        } else if (o.caption == kStages[2].text) {
            EXPECT_EQ(o.config, kUserCfg) << at;   // copied, not yet edited
        } else {
            EXPECT_EQ(ProfileDifferences(expected, Profile::Parse(o.config)), "") << at;
        }
    }
}

TEST_F(SetupFlow, HandsOverWithTheChallengeConfigWritten) {
    RunObserved();
    EXPECT_TRUE(CfgNotFoundReports().empty());
    // After the hand-over the step is 1, Init stays loaded but hidden, and the hand-over was
    // loaded exactly once.
    EXPECT_EQ(intStep, 1);
    EXPECT_TRUE(Init.Loaded());
    EXPECT_FALSE(InitShown());
    EXPECT_TRUE(HandOver.Shown());
    EXPECT_EQ(HandOver.loads, 1);
    EXPECT_EQ(Init.Label1.Caption(), L"Start Applikation");

    EXPECT_EQ(strFSPath, L"C:\\Sim Folder");
    // The CD path is expected to keep the stored NUL with a blank after it, 5 characters in all,
    // while the simulator path drops the NUL.
    EXPECT_EQ(strCDPath, std::wstring(L"D:\\\0 ", 5));
    // strCfgDir holds the folder where fs9.cfg was found, not the file's path.
    EXPECT_EQ(strCfgDir, CfgPlaces::UserFolder());

    EXPECT_EQ(ProfileDifferences(ExpectedChallengeConfig(Profile::Parse(kUserCfg), Narrow(AppPath())),
                                 Profile::Load(ProgramConfig::Path())),
              "");
    EXPECT_EQ(ReadFileBytes(CfgPlaces::UserFolder() + L"\\fs9.cfg"), kUserCfg);
}

// Without the key both paths stay empty, yet the search still finds the user's file, so the
// hand-over still takes place.
TEST_F(SetupFlow, MissingRegistryKeyLeavesBothPathsEmptyAndGoesOn) {
    AddonKey::Remove();
    RunObserved();
    EXPECT_EQ(strFSPath, L"");
    EXPECT_EQ(strCDPath, L"");
    EXPECT_TRUE(CfgNotFoundReports().empty());
    EXPECT_TRUE(HandOver.Shown());
    EXPECT_EQ(intStep, 1);
}

TEST_F(SetupFlow, CopyThatFailsStopsTheSetUpAtTheCopy) {
    MakeDirs(ProgramConfig::Path());   // a folder where the copy should go
    try {
        RunObserved();
        FAIL() << "no failure came out of the set-up";
    } catch (const tk::Failure& failure) {
        // rfind with position 0 checks for a prefix: the message must begin with this text.
        EXPECT_EQ(failure.what.rfind(L"Cannot copy the simulator configuration", 0), 0u);
        // The failure names the source and the destination, joined by " -> ".
        EXPECT_EQ(failure.file, CfgPlaces::UserFolder() + L"\\fs9.cfg -> " + ProgramConfig::Path());
    }
    // Stopped at the copy: no further pause, no key written, no hand-over.
    const auto runs = Runs();
    // Only the first two texts were seen at a pump. The third caption was set, as the next check
    // shows, but the failure came before its pause began.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].first, kStages[1].text);
    EXPECT_EQ(Init.Label1.Caption(), L"Copy Flightsimulator fs9.cfg");
    EXPECT_EQ(intStep, 0);
    EXPECT_EQ(HandOver.loads, 0);
    EXPECT_TRUE(InitShown());
    EXPECT_EQ(GetFileAttributesW(ProgramConfig::Path().c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // RemoveDirectoryW succeeds only on an empty directory, so success shows nothing was written
    // inside.
    EXPECT_TRUE(RemoveDirectoryW(ProgramConfig::Path().c_str()));   // still empty
    EXPECT_EQ(ReadFileBytes(CfgPlaces::UserFolder() + L"\\fs9.cfg"), kUserCfg);
}

}  // namespace
