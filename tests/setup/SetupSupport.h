#pragma once
// Shared pieces of the set-up tests: the places of the user's fs9.cfg,
// instant pauses, a stand-in for the background window, and a run of the
// set-up as the program starts it.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "helpers/Pause.h"
#include "support/ScopedReplace.h"
#include "toolkit/Toolkit.h"

// ---------------------------------------------------------------- the user's fs9.cfg

// The two folders the set-up searches, <application data>\Microsoft\FS9 of
// the user and of all users, emptied and removed before and after the test.
class CfgPlaces {
public:
    CfgPlaces();
    ~CfgPlaces();
    CfgPlaces(const CfgPlaces&) = delete;
    CfgPlaces& operator=(const CfgPlaces&) = delete;
    static std::wstring UserFolder();     // CSIDL_APPDATA + "\Microsoft\FS9"
    static std::wstring CommonFolder();   // CSIDL_COMMON_APPDATA + "\Microsoft\FS9"
    static void Put(const std::wstring& folder, const std::string& bytes);   // folder\fs9.cfg
    static void PutFolderNamedCfg(const std::wstring& folder);               // folder\fs9.cfg\ (a folder)
};

// The challenge configuration beside the test program (the program folder),
// removed before and after the test, file or folder.
class ProgramConfig {
public:
    ProgramConfig();
    ~ProgramConfig();
    ProgramConfig(const ProgramConfig&) = delete;
    ProgramConfig& operator=(const ProgramConfig&) = delete;
    static std::wstring Path();
    static void Remove();
};

// A sample of a user's fs9.cfg: the sections and keys the set-up changes,
// with neighbours, keyboard assignments and keys of the same names elsewhere.
extern const char* const kSampleCfg;

// ---------------------------------------------------------------- pauses

// Pauses that pass at once: the clock moves on a quarter second per pump.
// `probe` runs after every pump with the clock's reading.
class InstantPauses {
public:
    explicit InstantPauses(std::function<void(float now)> probe = {});
    ~InstantPauses();
    InstantPauses(const InstantPauses&) = delete;
    InstantPauses& operator=(const InstantPauses&) = delete;

private:
    ScopedReplace<PauseClock> clock_;
};

// ---------------------------------------------------------------- the hand-over

// Stands in for the background window; counts its loads and activations.
class StandInForm : public tk::Form {
public:
    StandInForm();
    void Form_Load() override;
    void Form_Activate() override { ++activations; }
    bool Shown() { return Loaded() && IsWindowVisible(hWnd()); }
    int loads = 0;
    int activations = 0;
    std::chrono::steady_clock::time_point loadedAt;
};
extern StandInForm HandOver;

// Reports of the missing fs9.cfg, recorded instead of a message box.
std::vector<std::wstring>& CfgNotFoundReports();
void RecordCfgNotFoundReports();   // installs the recorder

// Shows Init as the program does (hand-over HandOver) and pumps events until
// the set-up has ended: the hand-over shown or the missing fs9.cfg reported.
// A failure that no handler catches comes out as a thrown tk::Failure.
void RunSetUp();

// Init is loaded and its window visible (reads nothing that would load it).
bool InitShown();

// The pixels of Label1's rectangle as the splash window shows them now, and
// those of the splash picture alone under it (0xRRGGBB, row by row).
std::vector<std::uint32_t> LabelPixels();
std::vector<std::uint32_t> PicturePixelsUnderLabel();
std::uint32_t PixelOf(COLORREF color);
