// start: the menu window. Its design (every control in design order), its
// load and activation handlers, and its topmost placement.
#include "menu/start.h"

#include <cmath>
#include <limits>

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "menu/Hintergrund.h"
#include "res/resource.h"

// The one menu window; the handlers in steps.cpp and MenuScreen reach its controls through this
// name rather than through this.
StartForm start;

namespace {

using tk::Color;
using tk::MousePointer;

// Sizes here are twips, as SetFormTopMost later divides Left, Top, Width and Height by twips per
// pixel; at 15 twips per pixel, 12000 x 7890 places an 800 x 526 pixel window.
tk::FormDesign MenuDesign() {
    tk::FormDesign d;
    d.title = L"Form1";
    d.width = 12000;
    d.height = 7890;
    d.centred = true;
    d.back = Color::System(COLOR_MENU);
    d.pictureId = IDB_START_BACK;
    d.iconId = IDI_PROGRAM;
    d.taskbar = false;
    d.pointer = MousePointer::Cross;
    d.state = tk::WindowState::Normal;
    return d;
}

tk::PictureBoxDesign Box(int left, int top, int width, int height, bool visible, Color back,
                         int pictureId, MousePointer pointer) {
    tk::PictureBoxDesign d{};
    d.place = {left, top, width, height, visible};
    d.back = back;
    d.pictureId = pictureId;
    d.pointer = pointer;
    return d;
}

tk::PictureBoxDesign PlainBox(int left, int top, int width, int height, bool visible, int pictureId,
                              MousePointer pointer) {
    // The back colour comes from a default-built design, so a plain box keeps whatever the toolkit
    // gives by default and only ButtonBox sets its own.
    return Box(left, top, width, height, visible, tk::PictureBoxDesign{}.back, pictureId, pointer);
}

tk::PictureBoxDesign ButtonBox(int left, int top, int width, int height, bool visible, int pictureId,
                               MousePointer pointer) {
    return Box(left, top, width, height, visible, Color::System(COLOR_CAPTIONTEXT), pictureId, pointer);
}

const tk::FontSpec kLucida{L"Lucida Console", 12, true};

tk::TextBoxDesign AnswerBoxDesign() {
    tk::TextBoxDesign d{};
    d.place = {2040, 4800, 2295, 375, false};
    d.maxLength = 11;
    d.font = kLucida;
    d.pointer = MousePointer::Arrow;
    return d;
}

// Every label built here starts hidden: the last place field is the visibility flag, which ImageAt
// sets to true instead.
tk::LabelDesign LabelAt(int left, int top, int width, int height, const wchar_t* caption) {
    tk::LabelDesign d{};
    d.place = {left, top, width, height, false};
    d.caption = caption;
    return d;
}

tk::LabelDesign GreyText(int left, int top, int width, int height, const wchar_t* caption) {
    tk::LabelDesign d = LabelAt(left, top, width, height, caption);
    d.back = Color::Rgb(224, 224, 224);
    return d;
}

tk::LabelDesign DriveRootDesign() {
    // The caption is only a design value; the third step replaces it with CdDriveRoot() when it
    // shows the label.
    tk::LabelDesign d = LabelAt(3720, 3960, 855, 495, L"C:\\");
    d.fore = Color::Rgb(128, 0, 0);
    d.transparent = true;
    d.font = kLucida;
    return d;
}

tk::ImageDesign ImageAt(int left, int top, int width, int height, int pictureId) {
    tk::ImageDesign d{};
    d.place = {left, top, width, height, true};
    d.pictureId = pictureId;
    return d;
}

}  // namespace

// Members are built in their declaration order in start.h, which this list follows. Timer2 starts
// disabled with 3000 ms until ShowBanner enables it, while Timer1 runs from the start every 1 ms.
// Picture5, Picture7 and the labels get no click handler.
StartForm::StartForm()
    : tk::Form(MenuDesign()),
      Picture7(*this, PlainBox(5640, 4440, 5415, 1400, false, IDB_BANNER, MousePointer::Default)),
      Timer2(*this, 3000, false, [this] { Timer2_Timer(); }),
      txtLoesung(*this, AnswerBoxDesign()),
      Picture5(*this, ButtonBox(7920, 1440, 3000, 375, false, 0, MousePointer::Default)),
      Picture4(*this, ButtonBox(7320, 600, 3000, 380, false, 0, MousePointer::Default),
               [this] { Picture4_Click(); }),
      Picture3(*this, ButtonBox(7560, 1080, 3000, 380, false, 0, MousePointer::Default),
               [this] { Picture3_Click(); }),
      Picture2(*this, ButtonBox(2040, 5880, 1680, 375, true, IDB_STEP_BUTTON, MousePointer::Arrow),
               [this] { Picture2_Click(); }),
      Picture6(*this, PlainBox(2760, 7430, 1160, 375, true, IDB_CLOSE_BUTTON, MousePointer::Arrow),
               [this] { Picture6_Click(); }),
      Timer1(*this, 1, true, [this] { Timer1_Timer(); }),
      Picture1(*this, PlainBox(4440, 7430, 1160, 375, false, IDB_LANG_BUTTON, MousePointer::Default),
               [this] { Picture1_Click(); }),
      Label6(*this, DriveRootDesign()),
      Image6(*this, ImageAt(0, 7320, 13350, 630, IDB_BOTTOM_STRIP)),
      Label7(*this, LabelAt(3120, 6600, 7575, 255, L"Label7")),
      Label5(*this, GreyText(4800, 3000, 3735, 615, L"Label5")),
      Image5(*this, ImageAt(4800, 3840, 1935, 1935, 0)),
      Image4(*this, ImageAt(4800, 3840, 1695, 1695, 0)),
      Image3(*this, ImageAt(4800, 3840, 1455, 1455, 0)),
      Image2(*this, ImageAt(4800, 3840, 1215, 1215, 0)),
      Label4(*this, GreyText(4800, 2400, 3735, 495, L"Label4")),
      Label3(*this, GreyText(4800, 1800, 3735, 855, L"Label3")),
      Label2(*this, GreyText(4800, 1200, 3735, 615, L"Label2")),
      Label1(*this, LabelAt(120, 6360, 1575, 255, L"Label1")) {
    // Tab order is set separately and differs from design order.
    SetTabOrder({&Picture1, &Picture6, &Picture2, &Picture3, &Picture4, &Picture5, &txtLoesung, &Picture7});
}

void StartForm::Form_Load() {
    if (Hintergrund.Label1.Caption() == L"0") {
        // Large fonts: a smaller window, and the step and traffic buttons moved.
        SetWidth(9940);
        SetHeight(7650);
        // Both buttons also grow from 375 or 380 to 490 twips high.
        Picture2.Move(7780, 950, 1680, 490);
        Picture3.Move(7780, 2110, 1680, 490);
    }
    // This comes after any resize above, so the topmost placement takes the current size: 9940 x
    // 7650 twips when the check matched.
    SetFormTopMost(start, true);
    // strAppPath is refreshed before the first picture path is built from it; the step handlers
    // build later pictures from the same value.
    strAppPath = AppPathWithBackslash();
    LoadPicture(strAppPath + L"data\\pic1.jpg");
}

// Every activation maximizes the background window, which is how the windows hidden or minimized
// by other handlers come back.
void StartForm::Form_Activate() { Hintergrund.SetState(tk::WindowState::Maximized); }

// The quotient is rounded half to even, then clamped to the 16-bit range. For example, 9940 / 15 =
// 662.67 gives 663, 7.5 gives 8 because 7 is odd, and 6.5 stays 6. A zero twipsPerPixel gives an
// infinite quotient that clamps to 32767.
std::int16_t TwipsToPixelsRounded(double twips, double twipsPerPixel) {
    const double exact = twips / twipsPerPixel;
    double whole = std::floor(exact);
    const double fraction = exact - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    if (!(whole >= lowest)) whole = lowest;   // also catches a quotient that is not a number
    if (whole > highest) whole = highest;
    return static_cast<std::int16_t>(whole);
}

void SetFormTopMost(tk::Form& form, bool topMost) {
    (void)topMost;   // the window always becomes topmost
    const std::int16_t x = TwipsToPixelsRounded(form.Left(), tk::TwipsPerPixelX());
    const std::int16_t y = TwipsToPixelsRounded(form.Top(), tk::TwipsPerPixelY());
    const std::int16_t cx = TwipsToPixelsRounded(form.Width(), tk::TwipsPerPixelX());
    const std::int16_t cy = TwipsToPixelsRounded(form.Height(), tk::TwipsPerPixelY());
    // Flags 0 means the call also moves and sizes the window, to the rounded pixel values
    // converted from its own twips, so its place is kept only as closely as rounding allows.
    SetWindowPos(form.hWnd(), HWND_TOPMOST, x, y, cx, cy, 0);
}
