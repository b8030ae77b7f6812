// The menu window's hidden buttons (language, traffic installer, extras) and
// the procedures that nothing calls.
#include "menu/start.h"

#include <string>

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "menu/Commands.h"
#include "menu/Hintergrund.h"

// The button shows the language its next click selects.
void StartForm::Picture1_Click() {
    if (intLanguage == 1) {
        intLanguage = 2;
        Picture1.LoadPicture(strAppPath + L"data\\DE.jpg");
    } else {
        intLanguage = 1;
        Picture1.LoadPicture(strAppPath + L"data\\EN.jpg");
    }
}

// Runs the traffic installer with both windows minimized. The menu window is
// loaded anew before the run; the background window's next activation shows
// it again.
void StartForm::Picture3_Click() {
    strAppPath = AppPathWithBackslash();
    if (!RunExternal(TrafficInstallerCommandLine(strAppPath), L"The Kestrana Traffic installation",
                     TrafficInstallerPath(strAppPath)))
        return;
    Hintergrund.SetState(tk::WindowState::Maximized);
    SetState(tk::WindowState::Normal);
}

// The extras button. There is no extras window in this program: the menu
// window goes out of the way, and the background window's next activation
// sets it to normal and shows it again.
void StartForm::Picture4_Click() {
    Hide();
    SetState(tk::WindowState::Minimized);
}

// Navigation back, forward, stop and home. The menu window holds nothing to
// navigate, so there is nothing to ask.
void StartForm::NavBack() {}
void StartForm::NavForward() {}
void StartForm::NavStop() {}
void StartForm::NavHome() {}

void StartForm::EmptyProc1() {}
void StartForm::EmptyProc2() {}
