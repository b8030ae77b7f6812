// Init: the splash window. Its activation runs the whole set-up in one pass:
// registry values, the search for the user's fs9.cfg, then StartApp.
#include "setup/Init.h"

#include <windows.h>

#include "challenge/Places.h"
#include "challenge/Variablen.h"
#include "helpers/Ansi.h"
#include "helpers/FileExists.h"
#include "helpers/Paths.h"
#include "helpers/Pause.h"
#include "helpers/Registry.h"
#include "helpers/ShellFolder.h"
#include "res/resource.h"

namespace {

constexpr std::int32_t kCsidlAppData = 26;         // CSIDL_APPDATA
constexpr std::int32_t kCsidlCommonAppData = 35;   // CSIDL_COMMON_APPDATA

tk::FormDesign InitDesign() {
    tk::FormDesign d;
    d.title = L"Form1";
    d.width = 7515;
    d.height = 5265;
    d.centred = true;
    d.pictureId = IDB_SPLASH;
    d.taskbar = false;
    return d;
}

tk::LabelDesign Label1Design() {
    tk::LabelDesign d{};
    d.place = {360, 4800, 4815, 255};
    d.caption = L"Label1";
    d.fore = tk::Color::System(COLOR_HIGHLIGHTTEXT);
    d.transparent = true;
    return d;
}

// The challenge cannot be prepared: a failure, told to the user.
void ShowCfgNotFound(const std::wstring& message) {
    tk::ShowMessage(message);
    tk::End(1);
}

CfgNotFoundReporter cfgNotFoundReporter = &ShowCfgNotFound;

// Tests for fs9.cfg in "Microsoft\FS9" below a shell folder; strCfgDir holds
// the folder tested, `tested` the file, for the report. A shell folder that
// cannot be found is no place to look: the name alone would be looked for at
// the root of the current drive. Nor is one whose name the code page cannot
// hold: the file calls could not reach it.
bool LookForCfg(std::int32_t csidl, std::wstring& tested) {
    const std::wstring shellFolder = GetSpecialFolder(csidl, false);
    strCfgDir = shellFolder + kSimulatorCfgFolder;
    if (!IsAbsoluteFolder(shellFolder)) {
        tested = L"(the application-data folder cannot be found)";
        return false;
    }
    tested = strCfgDir + kSimulatorCfgName;
    if (!TryToAnsi(tested)) {
        tested += L" (not searched: the system's code page (" + std::to_wstring(GetACP()) +
                  L") cannot represent this folder's name)";
        return false;
    }
    return FileExists(tested);
}

}  // namespace

InitForm Init;

InitForm::InitForm() : tk::Form(InitDesign()), Label1(*this, Label1Design()) {}

void SetCfgNotFoundReporter(CfgNotFoundReporter reporter) {
    cfgNotFoundReporter = reporter ? reporter : &ShowCfgNotFound;
}

std::wstring CfgNotFoundMessage(const std::wstring& userCfg, const std::wstring& commonCfg) {
    return L"The flight simulator's configuration fs9.cfg was not found, so the challenge "
           L"cannot be prepared.\n\nLooked for:\n" +
           userCfg + L"\n" + commonCfg +
           L"\n\nStart the flight simulator once, then start Lindrova again.";
}

void InitForm::Form_Activate() {
    if (setUpStarted_) return;
    setUpStarted_ = true;

    Label1.SetCaption(L"Check Flightsimulator Path");
    GetFSPath();
    GetCDPath();
    Pause(1);
    Label1.SetCaption(L"Get Flightsimulator fs9.cfg");

    std::wstring userCfg, commonCfg;
    if (LookForCfg(kCsidlAppData, userCfg) || LookForCfg(kCsidlCommonAppData, commonCfg)) {
        StartApp();
        return;
    }

    // Found in neither place: nothing reads this, StartApp is not called.
    strCfgDir = AppPath() + L"\\rescue_fs9.cfg";
    // The splash has no border and takes no input, so it cannot stay on
    // screen with no way out: tell the user and end.
    cfgNotFoundReporter(CfgNotFoundMessage(userCfg, commonCfg));
}

// The reader delivers a text value as the stored text, its terminating NUL
// when it was stored with one, and one blank of its own; digits of a number
// come as they are. Only what the reader added goes.
std::wstring StoredText(std::wstring read) {
    if (!read.empty() && read.back() == L' ') read.pop_back();
    if (!read.empty() && read.back() == L'\0') read.pop_back();
    return read;
}

// Both readers go on past any failure: the variable keeps what it had been
// given so far, and the set-up goes on.
void InitForm::GetFSPath() {
    std::wstring value;
    try {
        RegReadValue(HKEY_LOCAL_MACHINE, kAddonKey, L"FSPath", value);
    } catch (...) {
    }
    strFSPath = StoredText(value);
}

void InitForm::GetCDPath() {
    std::wstring value;
    try {
        RegReadValue(HKEY_LOCAL_MACHINE, kAddonKey, L"SCDir", value);
    } catch (...) {
    }
    strCDPath = value;
}
