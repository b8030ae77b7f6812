#pragma once
// Where the challenge finds and puts things: the add-on's registry key, the
// simulator's files, the files in the program folder and the installers.
// The set-up and the menu both take them from here, so that the simulator is
// started with the very file the set-up wrote. A name that begins with a
// backslash is appended to a folder without one, as it stands: nothing is
// added or taken away (a drive root such as C:\ gives two backslashes).
#include <string>

// The add-on's key under HKEY_LOCAL_MACHINE: the set-up reads FSPath and
// SCDir from it, a right answer writes the bonus marker to it.
inline constexpr wchar_t kAddonKey[] = L"SOFTWARE\\Haldemoor\\Kestrana 3";

// The simulator's program, in the simulator folder (FSPath).
inline constexpr wchar_t kSimulatorProgram[] = L"\\fs9.exe";
// The user's configuration: this file in this folder below an
// application-data folder.
inline constexpr wchar_t kSimulatorCfgFolder[] = L"\\Microsoft\\FS9";
inline constexpr wchar_t kSimulatorCfgName[] = L"\\fs9.cfg";

// In the program folder: the challenge configuration, which the set-up
// writes and the simulator is started with, and the start flight it names.
inline constexpr wchar_t kChallengeCfgName[] = L"\\fs9_Lindrova.cfg";
inline constexpr wchar_t kStartFlight[] = L"\\Flights\\Lindrova-01.FLT";

// The challenge configuration of a program folder.
inline std::wstring ChallengeConfigPath(const std::wstring& programFolder) {
    return programFolder + kChallengeCfgName;
}

// The update installer, after the CD's drive root ("D:\").
inline constexpr wchar_t kUpdateInstaller[] = L"Kestrana_3\\Update\\Kestrana3-Update1.exe";
// The traffic installer, after the program folder with its trailing backslash.
inline constexpr wchar_t kTrafficInstaller[] = L"Kestrana_Traffic\\setup.exe";
