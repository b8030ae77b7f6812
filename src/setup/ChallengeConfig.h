#pragma once
// The challenge configuration: the user's fs9.cfg copied beside the program
// (ChallengeConfigPath) with the challenge keys set and nine keyboard
// commands taken out. The set-up writes it; the simulator is started with it.
#include <string>

// Copies the user's fs9.cfg to `destination`, replacing a file there, also a
// hidden, system or read-only one. The copy has normal attributes whatever
// the user's file has; the user's file is not touched. A copy that fails
// raises a failure that names both files.
void CopyUserConfig(const std::wstring& source, const std::wstring& destination);

// Sets the challenge keys in the configuration `config` and removes the nine
// keyboard assignments; `programFolder` is where the start flight lies. The
// first write that fails raises a failure naming its section and key, the
// Windows error and the file; nothing after it is written.
void EditChallengeConfig(const std::wstring& config, const std::wstring& programFolder);
