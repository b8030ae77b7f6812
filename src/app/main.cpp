// The start program of the Lindrova scenery challenge.
#include <windows.h>

#include "challenge/RunningProgram.h"
#include "helpers/Handles.h"
#include "menu/Hintergrund.h"
#include "setup/Init.h"
#include "toolkit/Toolkit.h"

namespace {

// Takes the named mark of the user's session: false, holding nothing, when
// another process holds it already (refused access: a copy with other rights
// made it). A mark that cannot be made at all is not held, and none holds it.
bool TakeMark(const char* name, UniqueKernelHandle& mark) {
    const HANDLE made = CreateMutexA(nullptr, FALSE, name);
    const DWORD error = GetLastError();
    mark.reset(made);
    if (mark ? error != ERROR_ALREADY_EXISTS : error != ERROR_ACCESS_DENIED) return true;
    mark.reset();
    return false;
}

// Whether a named object of the session is there, from what opening it gave
// (refused access: it is there, made by a copy with other rights).
bool IsThere(HANDLE opened) {
    const UniqueKernelHandle object(opened);
    return object || GetLastError() == ERROR_ACCESS_DENIED;
}

// Whether the running program still holds its mark.
bool ProgramRuns() { return IsThere(OpenMutexA(SYNCHRONIZE, FALSE, kProgramRuns)); }

// Whether the running program has ended, by the last answer of the search
// for it: no window of it is left, nor its mark.
bool ProgramEnded(tk::RunningCopy copy) { return copy == tk::RunningCopy::NotFound && !ProgramRuns(); }

// Asks the running copy to come to the front until `done` holds for its
// answer, for up to 2 s or until the running program has ended; the last answer.
tk::RunningCopy BringForwardUntil(bool (*done)(tk::RunningCopy)) {
    tk::RunningCopy copy = tk::BringRunningCopyToFront();
    for (int tries = 0; !done(copy) && tries < 40; ++tries) {
        if (ProgramEnded(copy)) break;
        Sleep(50);
        copy = tk::BringRunningCopyToFront();
    }
    return copy;
}

// What a notice of a second start says stops being true once the running
// program shows a window again (its run ended, or the user restored it), or
// once it has ended.
bool NoticeOutdated() { return tk::RunningCopyShows() || !ProgramRuns(); }

// A second start (an impatient double-click on the icon) brings the running
// program to the front. When nothing of it can come forward, it says why, so
// that the user is not left clicking at nothing. False when the running
// program has ended meanwhile, with nothing said: this start is the first now.
bool AnswerSecondStart() {
    // A program that has just started may be a moment away from its first window.
    tk::RunningCopy copy = BringForwardUntil([](tk::RunningCopy c) { return c != tk::RunningCopy::NotFound; });
    if (copy == tk::RunningCopy::BroughtToFront) return true;
    if (ProgramEnded(copy)) return false;

    // One notice at a time: of two starts a moment apart (two clicks on the
    // icon), the later brings the earlier one's notice forward once it shows.
    UniqueKernelHandle notice;
    if (!TakeMark(kNoticeShown, notice)) {
        copy = BringForwardUntil([](tk::RunningCopy c) { return c == tk::RunningCopy::BroughtToFront; });
        return !ProgramEnded(copy);
    }

    const bool waiting = IsThere(OpenEventA(SYNCHRONIZE, FALSE, kProgramWaits));
    tk::ShowNoticeUntil(waiting ? L"Lindrova is already running. It waits for the flight simulator or the "
                                  L"installer to end; then its windows come back."
                                : L"Lindrova is already running. Click Lindrova on the taskbar to bring its "
                                  L"window back.",
                        &NoticeOutdated);
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    tk::SetAppTitle(L"Lindrova");

    // One challenge at a time: two set-ups at once would spoil the one
    // challenge copy. A second start touches nothing, holds no mark (so that
    // a start after the running program has ended is a first start again),
    // and ends with 0. The first holds its mark until the process ends.
    UniqueKernelHandle running;
    while (!TakeMark(kProgramRuns, running)) {
        if (AnswerSecondStart()) return 0;
    }

    tk::StartOle();
    Init.SetHandOver(&Hintergrund);
    tk::Dispatch([] { Init.Show(); });
    return tk::Run();
}
