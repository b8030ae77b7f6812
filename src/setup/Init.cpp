// Init: the splash window. Its activation runs the whole set-up in one pass:
// registry values, the search for the user's fs9.cfg, then StartApp.
#include "setup/Init.h"

#include <windows.h>

#include "app/Variablen.h"
#include "helpers/FileExists.h"
#include "helpers/Pause.h"
#include "helpers/Registry.h"
#include "helpers/ShellFolder.h"
#include "res/resource.h"

const wchar_t* const kAddonKey = L"SOFTWARE\\Haldemoor\\Kestrana 3";
const wchar_t* const kChallengeCfgName = L"\\fs9_Lindrova.cfg";

namespace {

constexpr std::int32_t kCsidlAppData = 26;         // CSIDL_APPDATA
constexpr std::int32_t kCsidlCommonAppData = 35;   // CSIDL_COMMON_APPDATA
const wchar_t* const kFs9Folder = L"\\Microsoft\\FS9";
const wchar_t* const kFs9Cfg = L"\\fs9.cfg";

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
    d.left = 360;
    d.top = 4800;
    d.width = 4815;
    d.height = 255;
    d.caption = L"Label1";
    d.fore = tk::Color::System(COLOR_HIGHLIGHTTEXT);
    d.transparent = true;
    return d;
}

void ShowCfgNotFound(const std::wstring& message) {
    // Task-modal without an owner: the box has a taskbar entry of its own,
    // while the splash (which has none) cannot be clicked behind it.
    MessageBoxW(nullptr, message.c_str(), tk::AppTitle().c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    tk::End();
}

CfgNotFoundReporter cfgNotFoundReporter = &ShowCfgNotFound;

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

    strCfgDir = GetSpecialFolder(kCsidlAppData, false) + kFs9Folder;
    const std::wstring userCfg = strCfgDir + kFs9Cfg;
    if (FileExists(userCfg)) {
        StartApp();
        return;
    }
    strCfgDir = GetSpecialFolder(kCsidlCommonAppData, false) + kFs9Folder;
    const std::wstring commonCfg = strCfgDir + kFs9Cfg;
    if (FileExists(commonCfg)) {
        StartApp();
        return;
    }

    // Found in neither place: nothing reads this, StartApp is not called.
    strCfgDir = tk::AppPath() + L"\\rescue_fs9.cfg";
    // The splash has no border and takes no input, so it cannot stay on
    // screen with no way out: tell the user and end.
    cfgNotFoundReporter(CfgNotFoundMessage(userCfg, commonCfg));
}

// Both readers go on past any failure: the variable keeps what it had been
// given so far, and the set-up goes on.
void InitForm::GetFSPath() {
    std::wstring value;
    try {
        RegReadValue(HKEY_LOCAL_MACHINE, kAddonKey, L"FSPath", value);
    } catch (...) {
    }
    strFSPath = value;
    // The reader delivers the stored text, its NUL and one blank.
    if (strFSPath.size() >= 2) strFSPath.resize(strFSPath.size() - 2);
}

void InitForm::GetCDPath() {
    std::wstring value;
    try {
        RegReadValue(HKEY_LOCAL_MACHINE, kAddonKey, L"SCDir", value);
    } catch (...) {
    }
    strCDPath = value;
}
