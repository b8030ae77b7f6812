// MouseOver: hover highlighting by polling the cursor. Every operation sets
// what it governs afresh from the cursor and the program-wide variables and
// keeps nothing between calls. A picture set with the file the control
// already shows, unchanged on disk, costs no decode and no repaint (the
// toolkit skips it), so polling at the timer's rate stays cheap.
#include "menu/MouseOver.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "challenge/Variablen.h"
#include "helpers/Ansi.h"
#include "menu/start.h"

namespace {
const CursorReading* g_reading = nullptr;   // the reading that serves the current tick
}

CursorReading::CursorReading() : previous_(g_reading) {
    GetCursorPos(&cursor_);   // not examined: on failure the cursor counts as (0, 0)
    g_reading = this;
}

CursorReading::~CursorReading() { g_reading = previous_; }

HoverPoint CursorRelativeTo(tk::Form& window) {
    POINT cursor{0, 0};
    if (g_reading) cursor = g_reading->Cursor();
    else GetCursorPos(&cursor);   // not examined: on failure the cursor counts as (0, 0)
    const float left = static_cast<float>(window.Left() / tk::TwipsPerPixelX());
    const double x = static_cast<double>(cursor.x) - static_cast<double>(left);
    const float top = static_cast<float>(window.Top() / tk::TwipsPerPixelY());
    const double y = static_cast<double>(cursor.y) - static_cast<double>(top);
    return HoverPoint{x, y};
}

bool HoverTest(tk::Form& window, std::int16_t xMin, std::int16_t xMax,
               std::int16_t yMin, std::int16_t yMax) {
    const HoverPoint p = CursorRelativeTo(window);
    if (p.x < xMin) return false;
    if (p.x > xMax) return false;
    if (p.y < yMin) return false;
    if (p.y > yMax) return false;
    return true;
}

void HoverStepButton(tk::Form& window, tk::Control& /*control*/, std::int16_t xMin, std::int16_t xMax,
                     std::int16_t yMin, std::int16_t yMax) {
    const bool inside = HoverTest(window, xMin, xMax, yMin, yMax);
    const wchar_t* name = nullptr;
    switch (intStep) {
    case 1: name = inside ? L"data\\weiter_hi.jpg" : L"data\\weiter.jpg"; break;
    case 2: name = inside ? L"data\\go_hi.jpg" : L"data\\go.jpg"; break;
    case 3: name = inside ? L"data\\check_hi.jpg" : L"data\\check.jpg"; break;
    case 4: name = inside ? L"data\\install_hi.jpg" : L"data\\install.jpg"; break;
    default: return;   // no step: the button keeps its picture
    }
    start.Picture2.LoadPicture(strAppPath + name);
}

void HoverCloseButton(tk::Form& window, tk::Control& /*control*/, std::int16_t xMin, std::int16_t xMax,
                      std::int16_t yMin, std::int16_t yMax) {
    const bool inside = HoverTest(window, xMin, xMax, yMin, yMax);
    start.Picture6.LoadPicture(strAppPath + (inside ? L"data\\schliessen_hi.jpg" : L"data\\schliessen.jpg"));
}

// The toolkit repaints a label only when it is visible and its text changes.
void ShowCursorPos(tk::Form& window, tk::Label& label) {
    const HoverPoint p = CursorRelativeTo(window);
    label.SetCaption(L"X: " + NumberText(p.x) + L", Y: " + NumberText(p.y));
}

// Every tick, in this order: the step button, the close button, the cursor
// caption, each with the window's place read for itself. The cursor is read
// once for the three: under Wine every reading asks the wine server and the
// display, and three readings a tick cost more than all the rest of the menu
// at rest together.
void StartForm::Timer1_Timer() {
    const CursorReading once;
    HoverStepButton(*this, Picture2, 140, 230, 400, 415);
    HoverCloseButton(*this, Picture6, 185, 260, 495, 520);
    ShowCursorPos(*this, Label1);
}

// ---------------------------------------------------------------- hidden buttons

namespace {

const wchar_t* const kAddonsGerman =
    L"Zusätzliche Addon Installation zur Benutzung mit Kestrana finden Sie in einer weiteren Übersicht.";
const wchar_t* const kAddonsEnglish =
    L"Additional addon installations for use with Kestrana will be listed on a seperate dialog.";
const wchar_t* const kTrafficGerman =
    L"Starten Sie die Installation von Kestrana Traffic. Ist bereits die Download Version auf Ihrem "
    L"Rechner installiert, wird Kestrana Traffic zur Benutzung der Kestrana Vol.3 upgedated.";
const wchar_t* const kTrafficEnglish =
    L"Start the installation of Kestrana Traffic. Is already the download version on your PC you get "
    L"the update version for use with Kestrana Vol.3 automaticly";

// A hidden button with a description label and a preview image.
struct DescribedButton {
    tk::PictureBox& button;
    const wchar_t* normal;
    const wchar_t* highlighted;
    tk::Label& label;
    tk::Image& image;
    const wchar_t* preview;
    const wchar_t* german;
    const wchar_t* english;
};

void HoverDescribedButton(const DescribedButton& b, tk::Form& window, std::int16_t xMin,
                          std::int16_t xMax, std::int16_t yMin, std::int16_t yMax) {
    const bool inside = HoverTest(window, xMin, xMax, yMin, yMax);
    b.button.LoadPicture(strAppPath + (inside ? b.highlighted : b.normal));
    b.label.SetVisible(inside);
    b.image.SetVisible(inside);
    b.image.LoadPicture(strAppPath + b.preview);
    b.label.SetCaption(intLanguage == 1 ? b.german : b.english);
}

}  // namespace

void HoverAddonButton(tk::Form& window, tk::Control& /*control*/, std::int16_t xMin, std::int16_t xMax,
                      std::int16_t yMin, std::int16_t yMax) {
    HoverDescribedButton({start.Picture5, L"data\\2002.jpg", L"data\\2002_hi.jpg", start.Label5,
                          start.Image5, L"data\\preview.jpg", kAddonsGerman, kAddonsEnglish},
                         window, xMin, xMax, yMin, yMax);
}

void HoverExtrasButton(tk::Form& window, tk::Control& /*control*/, std::int16_t xMin, std::int16_t xMax,
                       std::int16_t yMin, std::int16_t yMax) {
    HoverDescribedButton({start.Picture4, L"data\\Extras.jpg", L"data\\Extras_hi.jpg", start.Label4,
                          start.Image4, L"data\\Bild_extras.jpg", kAddonsGerman, kAddonsEnglish},
                         window, xMin, xMax, yMin, yMax);
}

void HoverTrafficButton(tk::Form& window, tk::Control& /*control*/, std::int16_t xMin, std::int16_t xMax,
                        std::int16_t yMin, std::int16_t yMax) {
    HoverDescribedButton({start.Picture3, L"data\\Traffic.jpg", L"data\\Traffic_hi.jpg", start.Label3,
                          start.Image3, L"data\\Bild_Traffic.jpg", kTrafficGerman, kTrafficEnglish},
                         window, xMin, xMax, yMin, yMax);
}

void HoverLanguageButton(tk::Form& window, tk::Control& /*control*/, std::int16_t xMin, std::int16_t xMax,
                         std::int16_t yMin, std::int16_t yMax) {
    const bool inside = HoverTest(window, xMin, xMax, yMin, yMax);
    // The button pictures the language that is not active.
    const wchar_t* name = nullptr;
    switch (intLanguage) {
    case 1: name = inside ? L"data\\EN_hi.jpg" : L"data\\EN.jpg"; break;
    case 2: name = inside ? L"data\\DE_hi.jpg" : L"data\\DE.jpg"; break;
    default: return;   // no language chosen yet: the button keeps its picture
    }
    start.Picture1.LoadPicture(strAppPath + name);
}

// ---------------------------------------------------------------- number text

namespace {

// The user's decimal separator (regional settings), "." when it cannot be read.
std::wstring DecimalSeparator() {
    char buffer[16] = {};
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, static_cast<int>(sizeof buffer));
    if (n <= 1) return L".";
    return FromAnsi(std::string(buffer, static_cast<size_t>(n - 1)));
}

}  // namespace

std::wstring NumberText(double value) {
    if (value == 0) value = 0;   // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;

    // An exponent, where one arises, carries at least two digits ("1E-05").
    const std::string::size_type e = text.find('E');
    if (e != std::string::npos && e + 1 < text.size()) {
        const char sign = text[e + 1];
        const long exponent = std::strtol(text.c_str() + e + 2, nullptr, 10);
        std::string digits = std::to_string(exponent);
        if (digits.size() < 2) digits.insert(0, 1, '0');
        text = text.substr(0, e + 1) + sign + digits;
    }

    std::wstring result;
    for (char c : text) {
        if (c == '.') result += DecimalSeparator();
        else result += static_cast<wchar_t>(c);
    }
    return result;
}
