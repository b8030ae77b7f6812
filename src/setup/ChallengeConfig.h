#pragma once
// The challenge configuration: the user's fs9.cfg copied beside the program
// (ChallengeConfigPath) with the challenge keys set and nine keyboard
// commands taken out. The set-up writes it; the simulator is started with it.
#include <string>

// Raises a failure naming the file when the challenge configuration or the
// start flight of `programFolder` has a full path that does not fit in
// MAX_PATH: the copy could not be edited, or the simulator could not open
// the flight it names.
void RequireChallengePathsFit(const std::wstring& programFolder);

// Copies the user's fs9.cfg to `destination`, replacing a file there, also a
// hidden, system or read-only one. The copy has normal attributes whatever
// the user's file has; the user's file is not touched. A copy that fails
// raises a failure that names both files.
void CopyUserConfig(const std::wstring& source, const std::wstring& destination);

// Sets the challenge keys in the configuration `config` and removes the nine
// keyboard assignments; `programFolder` is where the start flight lies. The
// first write that fails raises a failure naming its section and key, the
// Windows error and the file; nothing after it is written, and the file is
// removed.
void EditChallengeConfig(const std::wstring& config, const std::wstring& programFolder);
