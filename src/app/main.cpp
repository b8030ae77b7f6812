// The start program of the Lindrova scenery challenge.
#include <windows.h>

#include "challenge/RunningProgram.h"
#include "helpers/Handles.h"
#include "menu/Hintergrund.h"
#include "setup/Init.h"
#include "toolkit/Toolkit.h"

namespace {

// Asks the running copy to come to the front until `done` holds for its
// answer, for up to 2 s; the last answer.
tk::RunningCopy BringForwardUntil(bool (*done)(tk::RunningCopy)) {
    tk::RunningCopy copy = tk::BringRunningCopyToFront();
    for (int tries = 0; !done(copy) && tries < 40; ++tries) {
        Sleep(50);
        copy = tk::BringRunningCopyToFront();
    }
    return copy;
}

// A second start (an impatient double-click on the icon) brings the running
// program to the front. When nothing of it can come forward, it says why, so
// that the user is not left clicking at nothing.
void AnswerSecondStart() {
    // A program that has just started may be a moment away from its first window.
    const tk::RunningCopy copy = BringForwardUntil([](tk::RunningCopy c) { return c != tk::RunningCopy::NotFound; });
    if (copy == tk::RunningCopy::BroughtToFront) return;

    // One notice at a time: of two starts a moment apart (two clicks on the
    // icon), the later brings the earlier one's notice forward once it shows.
    const UniqueKernelHandle notice(CreateMutexA(nullptr, FALSE, kNoticeShown));
    const DWORD noticeError = GetLastError();
    if (notice ? noticeError == ERROR_ALREADY_EXISTS : noticeError == ERROR_ACCESS_DENIED) {
        BringForwardUntil([](tk::RunningCopy c) { return c == tk::RunningCopy::BroughtToFront; });
        return;
    }

    // Refused access: the mark is there, made by a copy with other rights.
    const UniqueKernelHandle waitMark(OpenEventA(SYNCHRONIZE, FALSE, kProgramWaits));
    const bool waiting = waitMark || GetLastError() == ERROR_ACCESS_DENIED;
    tk::ShowMessage(waiting ? L"Lindrova is already running. It waits for the flight simulator or the "
                              L"installer to end; then its windows come back."
                            : L"Lindrova is already running. Click Lindrova on the taskbar to bring its "
                              L"window back.",
                    tk::MessageKind::Notice);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    tk::SetAppTitle(L"Lindrova");

    // One challenge at a time: two set-ups at once would spoil the one
    // challenge copy. A second start touches nothing and ends with 0. The
    // name is held until the process ends.
    const UniqueKernelHandle running(CreateMutexA(nullptr, FALSE, kProgramRuns));
    const DWORD error = GetLastError();
    // Refused access: it exists, made by a copy that runs with other rights.
    if (running ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED) {
        AnswerSecondStart();
        return 0;
    }

    tk::StartOle();
    Init.SetHandOver(&Hintergrund);
    tk::Dispatch([] { Init.Show(); });
    return tk::Run();
}
