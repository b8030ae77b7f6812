// The real pauses: each status text stays on screen, unchanged, for the
// whole of its pause, and the set-up as a whole takes at least 7 seconds.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

#include "challenge/Variablen.h"
#include "helpers/Pause.h"
#include "setup/Init.h"
#include "setup/SetupSupport.h"
#include "support/ScopedReplace.h"
#include "support/AddonKey.h"
#include "support/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Seen {
    Clock::time_point at;
    std::wstring caption;
    std::vector<std::uint32_t> label;
};

std::vector<Seen>& Record() {
    static std::vector<Seen> record;
    return record;
}

class SetupTiming : public ::testing::Test {
protected:
    void SetUp() override {
        RecordCfgNotFoundReports();
        CfgPlaces::Put(CfgPlaces::UserFolder(), "[SIM]\r\nSYSCLOCK=1\r\n");
    }
    AddonKey key;
    CfgPlaces places;
    ProgramConfig config;
    // The real clock and wait; on every pass, when the wait began (right
    // after the text was set, on the first pass of a pause, whatever the
    // scheduler does later) and what the status line shows after the pump.
    const ScopedReplace<std::function<void(unsigned long)>> wait_{
        PauseClockInUse().waitAndPump, [](unsigned long maxWaitMs) {
            const Clock::time_point at = Clock::now();
            RealPauseClock().waitAndPump(maxWaitMs);
            Record().push_back({at, Init.Label1.Caption(), LabelPixels()});
        }};
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST_F(SetupTiming, EachTextStaysOnScreenThroughItsRealPause) {
    const Clock::time_point start = Clock::now();
    RunSetUp();
    ASSERT_TRUE(HandOver.Shown());
    const std::vector<Seen>& seen = Record();
    ASSERT_FALSE(seen.empty());

    struct Expected {
        const wchar_t* text;
        double pause;
    };
    const Expected stages[] = {
        {L"Check Flightsimulator Path", 1}, {L"Get Flightsimulator fs9.cfg", 1},
        {L"Copy Flightsimulator fs9.cfg", 2}, {L"Edit New fs9-Lindrova.cfg", 2},
        {L"Start Applikation", 1},
    };
    // The first sighting of each text, and its pixels stay the same until the next.
    std::vector<size_t> first;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (i == 0 || seen[i].caption != seen[i - 1].caption) {
            first.push_back(i);
        } else {
            EXPECT_EQ(seen[i].label, seen[i - 1].label) << Narrow(seen[i].caption);
        }
    }
    ASSERT_EQ(first.size(), std::size(stages));
    // The clock of the pause counts in single precision: allow its grain.
    const double grain = 0.02;
    for (size_t s = 0; s < first.size(); ++s) {
        EXPECT_EQ(seen[first[s]].caption, stages[s].text);
        const Clock::time_point until =
            s + 1 < first.size() ? seen[first[s + 1]].at : HandOver.loadedAt;
        EXPECT_GE(Seconds(until - seen[first[s]].at), stages[s].pause - grain)
            << Narrow(stages[s].text);
        if (s > 0) {
            EXPECT_NE(seen[first[s]].label, seen[first[s - 1]].label);
        }
    }
    EXPECT_GE(Seconds(HandOver.loadedAt - start), 7.0);
    EXPECT_EQ(intStep, 1);
}

}  // namespace
