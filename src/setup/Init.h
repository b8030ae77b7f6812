#pragma once
// Init: the splash window that opens first and runs the set-up.
#include "toolkit/Toolkit.h"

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
};

extern InitForm Init;

// The registry key of the add-on, and where the challenge configuration goes.
extern const wchar_t* const kAddonKey;          // "SOFTWARE\Haldemoor\Kestrana 3"
extern const wchar_t* const kChallengeCfgName;  // "\fs9_Lindrova.cfg"
