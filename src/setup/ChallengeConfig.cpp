// The challenge configuration writer: the copy of the user's fs9.cfg, the
// challenge keys set in it and nine keyboard commands taken out.
#include "setup/ChallengeConfig.h"

#include <windows.h>

#include <iterator>

#include "challenge/Places.h"
#include "helpers/Ansi.h"
#include "helpers/ErrorText.h"
#include "helpers/Failure.h"
#include "helpers/INI.h"
#include "helpers/Paths.h"

namespace {

struct ChallengeKey {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;   // nullptr: the start flight in the program folder
};

// Set one at a time, in this order.
const ChallengeKey kKeysSet[] = {
    {L"STARTUP", L"SHOW_OPENING_SCREEN", L"0"},
    {L"GRAPHICS", L"FULL_SCREEN", L"1"},
    {L"REALISM", L"PFactor", L"1.000000"},
    {L"REALISM", L"Torque", L"1.000000"},
    {L"REALISM", L"GyroEffect", L"1.000000"},
    {L"REALISM", L"CrashTolerance", L"1.000000"},
    {L"REALISM", L"General", L"1.000000"},
    {L"REALISM", L"UnlimitedFuel", L"False"},
    {L"REALISM", L"TrueAirspeed", L"False"},
    {L"REALISM", L"RealMixture", L"True"},
    {L"REALISM", L"StressDamage", L"True"},
    {L"REALISM", L"GEffect", L"True"},
    {L"REALISM", L"ManualLights", L"True"},
    {L"REALISM", L"GyroDrift", L"True"},
    {L"REALISM", L"CrashWithDyn", L"True"},
    {L"REALISM", L"CrashDetection", L"1"},
    {L"USERINTERFACE", L"SITUATION", nullptr},
    {L"SCENERY", L"DYNAMIC_SCENERY", L"1"},
    {L"SCENERY", L"DYN_SCN_DENSITY", L"5"},
    {L"TrafficManager", L"TrafficDensity", L"100"},
    {L"TrafficManager", L"IFROnly", L"0"},
    {L"SIM", L"SYSCLOCK", L"0"},
};
static_assert(std::size(kKeysSet) == 22, "22 keys are set");

const wchar_t* const kKeyboardSection = L"KEYBOARD_MAIN";
// Removed from the keyboard section, in this order.
const wchar_t* const kKeysRemoved[] = {
    L"DEMO_STOP",       L"SIM_RATE",       L"SLEW_TOGGLE",
    L"PAUSE_TOGGLE",    L"REFRESH_SCENERY", L"SITUATION_SAVE",
    L"AUTOPILOT_ON",    L"AP_AIRSPEED_HOLD", L"RELOAD_USER_AIRCRAFT",
};
static_assert(std::size(kKeysRemoved) == 9, "nine keyboard keys are removed");

// A profile write that failed: the set-up stops there, naming the key and
// the Windows error, and the copy goes, so that neither the simulator nor the
// user finds a copy beside the program that is not the challenge.
[[noreturn]] void RaiseEditFailure(const wchar_t* action, const wchar_t* section, const wchar_t* key,
                                   const std::wstring& config, DWORD error) {
    DeleteFileW(config.c_str());
    Raise(std::wstring(L"Cannot edit the challenge configuration: ") + action + L" [" + section + L"] " +
              key + L" failed (" + ErrorText(error) + L")",
          config);
}

// Stops the set-up when a file the challenge names has a full path longer
// than Windows, and so the simulator, can open.
void RequireFittingPath(const wchar_t* what, const std::wstring& path) {
    if (!FullPathFits(path)) {
        const DWORD error = GetLastError();
        Raise(std::wstring(L"The challenge cannot be prepared: the path of ") + what + L" is too long (" +
                  ErrorText(error) + L")",
              path);
    }
}

}  // namespace

void RequireChallengePathsFit(const std::wstring& programFolder) {
    RequireFittingPath(L"the challenge configuration", ChallengeConfigPath(programFolder));
    RequireFittingPath(L"the start flight", programFolder + kStartFlight);
}

void CopyUserConfig(const std::wstring& source, const std::wstring& destination) {
    // The program folder first: it is the one that the code page may not hold.
    const std::string to = ToAnsi(destination);
    const std::string from = ToAnsi(source);
    // Windows replaces no hidden, system or read-only file: a copy that an
    // earlier start left so is made plain first. (The user's file is never
    // touched.)
    SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) {
        const DWORD error = GetLastError();
        Raise(L"Cannot copy the simulator configuration (" + ErrorText(error) + L")",
              source + L" -> " + destination);
    }
    // The copy has taken the attributes of the user's fs9.cfg. It is made
    // plain: a read-only copy could not be edited, and a hidden, system or
    // read-only one would stop the next start at the copy.
    SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_NORMAL);
}

void EditChallengeConfig(const std::wstring& config, const std::wstring& programFolder) {
    for (const ChallengeKey& k : kKeysSet) {
        const std::wstring value = k.value ? std::wstring(k.value) : programFolder + kStartFlight;
        if (!IniWriteString(config, k.section, k.key, value)) {
            RaiseEditFailure(L"setting", k.section, k.key, config, GetLastError());
        }
    }
    const std::string file = ToAnsi(config);
    const std::string section = ToAnsi(kKeyboardSection);
    for (const wchar_t* key : kKeysRemoved) {
        const std::string keyA = ToAnsi(key);
        if (!ProfileCalls().writePrivateProfileString(section.c_str(), keyA.c_str(), nullptr,
                                                      file.c_str())) {
            RaiseEditFailure(L"removing", kKeyboardSection, key, config, GetLastError());
        }
    }
}
