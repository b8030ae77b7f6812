// Hintergrund: the background window behind the menu. It covers the screen,
// carries the program's taskbar entry, and hands activation back to `start`.
#include "menu/Hintergrund.h"

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "helpers/SmallFonts.h"
#include "menu/start.h"
#include "res/resource.h"

HintergrundForm Hintergrund;

namespace {

tk::FormDesign BackgroundDesign() {
    tk::FormDesign d;
    d.title = L"Lindrova";
    d.left = 1650;
    d.top = 10965;
    d.width = 4680;
    d.height = 3195;
    d.back = tk::Color::System(COLOR_MENUTEXT);
    d.iconId = IDI_PROGRAM;
    d.taskbar = true;
    d.state = tk::WindowState::Maximized;
    return d;
}

tk::LabelDesign FontFlagDesign() {
    tk::LabelDesign d{};
    d.place = {120, 120, 1095, 375, false};
    d.caption = L"Label1";
    return d;
}

}  // namespace

// Label1 is built after the base form, which it takes as its parent.
HintergrundForm::HintergrundForm() : tk::Form(BackgroundDesign()), Label1(*this, FontFlagDesign()) {}

// strAppPath must be set before start shows, because start's pictures load from strAppPath plus
// "data\...".
void HintergrundForm::Form_Load() {
    strAppPath = AppPathWithBackslash();
    strGetFontRes();
    start.Show();
}

void HintergrundForm::Form_Activate() {
    // Language 1 selects the German texts in the hover descriptions.
    intLanguage = 1;
    start.SetState(tk::WindowState::Normal);
    start.Show();
}

// Always returns empty text; the result is Label1's caption.
std::wstring HintergrundForm::strGetFontRes() {
    Label1.SetCaption(boolUseSmallFonts() ? L"1" : L"0");
    return std::wstring();
}
