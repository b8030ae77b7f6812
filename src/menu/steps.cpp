// The challenge: the step button's four steps, the message banner and the
// close button.
#include <string>

#include "challenge/Places.h"
#include "challenge/RunningProgram.h"
#include "challenge/Variablen.h"
#include "helpers/ErrorText.h"
#include "helpers/FileExists.h"
#include "helpers/Handles.h"
#include "helpers/Paths.h"
#include "helpers/Registry.h"
#include "menu/Commands.h"
#include "menu/Hintergrund.h"
#include "menu/start.h"

namespace {

// The solution word, in the three spellings that count as right.
const wchar_t* const kSolutions[] = {L"Dornfeldhof", L"DORNFELDHOF", L"dornfeldhof"};

// The bonus marker that a right answer leaves in the add-on's registry key.
const wchar_t* const kBonusMarker = L"Lindr_Bon";

// A text from outside as a box can show it: control characters (a NUL would
// end the text) as '?'.
std::wstring Printable(std::wstring text) {
    for (wchar_t& c : text) {
        if (c < L' ') c = L'?';
    }
    return L"\"" + text + L"\"";
}

// Tells the user why a step cannot go on; the windows come back as `screen`
// shows them, for another try.
void TellAndComeBack(const std::wstring& text, const MenuScreen& screen) {
    tk::ShowMessage(text);
    screen.ComeBack();
}

}  // namespace

void StartForm::Picture2_Click() {
    start.Hide();
    switch (intStep) {
    case 1:
        start.LoadPicture(strAppPath + L"data\\pic2.jpg");
        ++intStep;
        break;

    case 2:
        // A simulator folder that is no full path would start whatever
        // lies at that name from here: nothing is started.
        if (!IsAbsoluteFolder(strFSPath)) {
            TellAndComeBack(L"The flight simulator cannot be started: its folder in the registry (FSPath) is "
                            L"missing or is not a full folder path.\n\n" + Printable(strFSPath) +
                            L"\n\nLindrova reads this value when it starts: after the registry is mended, "
                            L"close Lindrova and start it again.",
                            MenuScreen::Now());
            break;
        }
        if (!RunExternal(SimulatorCommandLine(), L"The flight simulator", SimulatorProgram())) break;
        Hintergrund.Show();
        Hintergrund.SetState(tk::WindowState::Maximized);
        start.SetState(tk::WindowState::Normal);
        start.LoadPicture(strAppPath + L"data\\pic3.jpg");
        start.Picture2.SetVisible(true);
        start.txtLoesung.SetVisible(true);
        ++intStep;
        break;

    case 3: {
        bool right = false;
        for (const wchar_t* solution : kSolutions) {
            if (start.txtLoesung.Text() == solution) right = true;
        }
        if (right) {
            // A bonus that was not recorded is not shown as recorded: the
            // user is told why, and the answer stays for another try.
            const LONG status = RegWriteValue(HKEY_LOCAL_MACHINE, kAddonKey, L"Bonus", std::wstring(kBonusMarker));
            if (status != ERROR_SUCCESS) {
                TellAndComeBack(L"Your bonus could not be recorded: the value Bonus cannot be written to the "
                                L"registry key HKEY_LOCAL_MACHINE\\" + std::wstring(kAddonKey) + L".\n\n" +
                                    ErrorText(static_cast<DWORD>(status)) +
                                    L"\n\nYour answer stays in the box: click the button to try again.",
                                MenuScreen::Now());
                break;
            }
            Hintergrund.Show();
            start.Show();
            ++intStep;
            start.LoadPicture(strAppPath + L"data\\pic4.jpg");
            start.txtLoesung.SetVisible(false);
            start.Label6.SetVisible(true);
            start.Label6.SetCaption(CdDriveRoot());
            start.Picture2.LoadPicture(strAppPath + L"data\\install.jpg");
        } else {
            Hintergrund.Show();
            start.LoadPicture(strAppPath + L"data\\pic3.jpg");
            ShowBanner(L"data\\message1.jpg");
        }
        break;
    }

    case 4: {
        const std::wstring installer = UpdateInstallerPath();
        if (FileExists(installer)) {
            if (!RunExternal(Quoted(installer), L"The Kestrana 3 update", installer)) break;
            Hintergrund.Show();
            start.SetState(tk::WindowState::Normal);
            start.Picture2.SetVisible(false);
            start.LoadPicture(strAppPath + L"data\\pic5.jpg");
        } else {
            ShowBanner(L"data\\message2.jpg");
        }
        break;
    }

    default:
        break;
    }
}

// The menu window goes away for the run: unloaded, both windows minimized,
// which loads the menu window afresh in its design state before the run.
// A program that cannot be started is named to the user, with the reason,
// and the windows come back as they were: the user can mend it and try again.
bool StartForm::RunExternal(const std::wstring& cmdline, const wchar_t* what, const std::wstring& program) {
    const MenuScreen before = MenuScreen::Now();
    RunOutcome run;
    {
        // Meanwhile a second start of the program finds no window of ours
        // to bring forward; this tells it why.
        const UniqueKernelHandle waiting(CreateEventA(nullptr, TRUE, FALSE, kProgramWaits));
        start.Unload();
        Hintergrund.SetState(tk::WindowState::Minimized);
        start.SetState(tk::WindowState::Minimized);
        run = CommandRunnerInUse()(cmdline);
    }
    if (run.started) return true;
    TellAndComeBack(std::wstring(what) + L" cannot be started.\n\n" + program + L"\n\n" +
                        ErrorText(run.startError, program),
                    before);
    return false;
}

MenuScreen MenuScreen::Now() {
    MenuScreen now;
    if (const tk::Picture::Source* file = start.CurrentPicture().FileSource()) now.picture = file->fullPath;
    now.stepButton = start.Picture2.Visible();
    now.answerBox = start.txtLoesung.Visible();
    now.answer = start.txtLoesung.Text();
    now.driveRoot = start.Label6.Visible();
    now.driveRootCaption = start.Label6.Caption();
    return now;
}

void MenuScreen::ComeBack() const {
    Hintergrund.Show();
    Hintergrund.SetState(tk::WindowState::Maximized);
    start.SetState(tk::WindowState::Normal);
    if (!picture.empty()) start.LoadPicture(picture);
    start.Picture2.SetVisible(stepButton);
    start.txtLoesung.SetVisible(answerBox);
    start.txtLoesung.SetText(answer);
    start.Label6.SetVisible(driveRoot);
    start.Label6.SetCaption(driveRootCaption);
    start.Show();
}

void StartForm::ShowBanner(const wchar_t* picture) {
    start.Picture7.SetVisible(true);
    start.Picture7.SetLeft(1920);
    start.Picture7.SetTop(4800);
    start.Picture7.LoadPicture(strAppPath + picture);
    start.Timer2.SetEnabled(true);
}

void StartForm::Timer2_Timer() {
    start.Timer2.SetEnabled(false);
    start.Picture7.SetVisible(false);
}

void StartForm::Picture6_Click() { tk::End(); }
