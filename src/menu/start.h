#pragma once
// start: the topmost menu window with the step button, the answer box, the
// close button, the message banner and the hover timer.
#include "toolkit/Toolkit.h"

#include <cstdint>
#include <string>

class StartForm : public tk::Form {
public:
    StartForm();
    void Form_Load() override;
    void Form_Activate() override;

    // Challenge steps and banner.
    void Picture2_Click();
    void Timer2_Timer();
    void Picture6_Click();
    // Hover polling.
    void Timer1_Timer();
    // The hidden buttons and the procedures nothing calls.
    void Picture1_Click();
    void Picture3_Click();
    void Picture4_Click();
    void NavBack();
    void NavForward();
    void NavStop();
    void NavHome();
    void EmptyProc1();
    void EmptyProc2();

    // Controls, in design order.
    tk::PictureBox Picture7;   // message banner
    tk::Timer Timer2;          // hides the banner after 3000 ms
    tk::TextBox txtLoesung;    // answer box
    tk::PictureBox Picture5;   // additional-addons button (hidden)
    tk::PictureBox Picture4;   // extras button (hidden)
    tk::PictureBox Picture3;   // traffic-installer button (hidden)
    tk::PictureBox Picture2;   // step button
    tk::PictureBox Picture6;   // close button
    tk::Timer Timer1;          // hover polling, 1 ms
    tk::PictureBox Picture1;   // language button (hidden)
    tk::Label Label6;          // CD drive root
    tk::Image Image6;          // bottom strip
    tk::Label Label7;
    tk::Label Label5;
    tk::Image Image5;
    tk::Image Image4;
    tk::Image Image3;
    tk::Image Image2;
    tk::Label Label4;
    tk::Label Label3;
    tk::Label Label2;
    tk::Label Label1;          // cursor position (hidden)

private:
    void ShowBanner(const wchar_t* picture);
    // Unloads the menu window, minimizes both windows (which loads the menu
    // window again) and runs the command line. When the program cannot be
    // started, the user is told `what` (the program's name for people) with
    // `program` and the reason, the windows come back as they were, and the
    // result is false.
    bool RunExternal(const std::wstring& cmdline, const wchar_t* what, const std::wstring& program);
};

// What the menu window shows between two clicks, kept so that the windows can
// come back as they were when a program could not be started.
struct MenuScreen {
    std::wstring picture;   // the file of the background picture
    bool stepButton = true;
    bool answerBox = false;
    std::wstring answer;
    bool driveRoot = false;
    std::wstring driveRootCaption;

    static MenuScreen Now();
    // The background window shown and maximized, the menu window normal, in
    // front and showing this.
    void ComeBack() const;
};

extern StartForm start;

// Places a window topmost, keeping its place and size.
void SetFormTopMost(tk::Form& form, bool topMost);
// Twips to whole pixels as SetFormTopMost places a window: the quotient in
// floating point, an exact half to the even neighbour, held in 16 bits.
std::int16_t TwipsToPixelsRounded(double twips, double twipsPerPixel);
