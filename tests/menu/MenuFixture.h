#pragma once
// Shared fixture of the menu tests: the pictures beside the test program, an
// event pump with a bound and a recorder in place of the process runner.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/Commands.h"
#include "menu/start.h"
#include "support/AddonKey.h"
#include "support/main/Messages.h"
#include "support/ScopedReplace.h"
#include "support/main/Pump.h"
#include "toolkit/Toolkit.h"

namespace menutest {

// The folder the menu loads its pictures from: <program folder>\data.
std::wstring DataFolder();
// Makes every picture the menu and its hover timer load exist in DataFolder()
// (each a small JPEG of its own colour); files already there are kept.
void EnsurePictures();
// Removes one picture ("pic2.jpg"); the next EnsurePictures() makes it again.
void RemovePicture(const std::wstring& name);

// Processes window events until `done` holds or `timeoutMs` has passed.
using ::PumpFor;
using ::PumpUntil;

// At rest: `start` shown, normal and active in front of a maximized `Hintergrund`.
bool AtRest();

// The file a picture was loaded from, or empty for a built-in or no picture.
std::wstring ShownFile(const tk::Picture& picture);
// True when `picture` came from strAppPath followed by `name` ("data\\pic2.jpg").
bool Shows(const tk::Picture& picture, const std::wstring& name);
bool SamePath(const std::wstring& a, const std::wstring& b);

// Clicks (or double-clicks, with `clicks` 2) once with real input, then
// waits up to 15 s for `done`. The click is never repeated: on a busy machine
// the first one can arrive late, and a repeat behind it is a second click.
bool ClickUntil(POINT screen, const std::function<bool()>& done, int clicks = 1);
POINT CentreOf(HWND window);

// What the windows looked like when the external program was started.
struct RunRecord {
    std::wstring cmdline;
    bool startLoaded = false;
    bool startVisible = true;
    tk::WindowState startState = tk::WindowState::Normal;
    tk::WindowState backState = tk::WindowState::Normal;
    bool startTopmost = false;
    std::wstring startPicture;
    bool answerVisible = true;
    std::wstring answerText;
    bool label6Visible = true;
    bool bannerVisible = true;
    bool timer2Enabled = true;
    bool stepButtonVisible = false;
};

// Puts a recorder in place of the process runner for its lifetime.
class RunRecorder {
public:
    RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;
    std::vector<RunRecord> runs;
    RunOutcome outcome = RunOutcome::Ended(0);   // what every run gives back
private:
    RunOutcome Record(const std::wstring& cmdline);
    ScopedReplace<CommandRunner> runner_;
};

// Base of the window tests: pictures in place, step 1, a recorder for the runs.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Shows the background window as the set-up does and waits until the menu is at rest.
    void ShowMenu();
    // A click on the step button, as the toolkit delivers it.
    static void ClickStep();
    // Waits until the windows are at rest again after a click.
    static void Settle();
    // Takes the menu from step 1 to step 3 (the answer box shown).
    void GoToStep3();
    // Takes the menu from step 1 to step 4 with a right answer.
    void GoToStep4();

    RunRecorder recorder_;
    // The add-on's key, as the installation has it: a right answer records
    // the bonus in it.
    AddonKey addonKey_;
};

}  // namespace menutest
