#pragma once
// Init: the splash window that opens first and runs the set-up.
#include "toolkit/Toolkit.h"

#include <string>

class InitForm : public tk::Form {
public:
    InitForm();
    void Form_Activate() override;

    // The form the set-up hands over to when it is done (the background window).
    void SetHandOver(tk::Form* next) { handOver_ = next; }

    void GetFSPath();
    void GetCDPath();
    void StartApp();

    tk::Label Label1;   // the status line

private:
    tk::Form* handOver_ = nullptr;
    bool setUpStarted_ = false;   // the set-up runs once per run of the program
};

extern InitForm Init;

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

// A registry text value as the stored text, without what the registry reader
// adds to it (its blank, and the terminating NUL when there is one).
std::wstring StoredText(std::wstring read);

// When fs9.cfg is in neither place, the user is told so and the program ends
// when the box is closed. Tests replace the report (it may then return).
using CfgNotFoundReporter = void (*)(const std::wstring& message);
void SetCfgNotFoundReporter(CfgNotFoundReporter reporter);   // nullptr: the real box
// The text of that report, naming the two files looked for.
std::wstring CfgNotFoundMessage(const std::wstring& userCfg, const std::wstring& commonCfg);
