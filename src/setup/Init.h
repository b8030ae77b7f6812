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

// A registry text value as the stored text, without what the registry reader
// adds to it (its blank, and the terminating NUL when there is one).
std::wstring StoredText(std::wstring read);

// When fs9.cfg is in neither place, the user is told so and the program ends
// when the box is closed. Tests replace the report (it may then return).
using CfgNotFoundReporter = void (*)(const std::wstring& message);
void SetCfgNotFoundReporter(CfgNotFoundReporter reporter);   // nullptr: the real box
// The text of that report, naming the two files looked for.
std::wstring CfgNotFoundMessage(const std::wstring& userCfg, const std::wstring& commonCfg);
