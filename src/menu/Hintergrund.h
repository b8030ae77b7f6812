#pragma once
// Hintergrund: the maximized background window, the program's taskbar entry.
#include "toolkit/Toolkit.h"
#include <string>

class HintergrundForm : public tk::Form {
public:
    HintergrundForm();
    void Form_Load() override;
    void Form_Activate() override;
    std::wstring strGetFontRes();

    tk::Label Label1;   // hidden; its caption is the font flag "1" (small fonts) or "0"
};

extern HintergrundForm Hintergrund;
