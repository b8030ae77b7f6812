// The start program of the Lindrova scenery challenge.
#include <windows.h>

#include "helpers/Handles.h"
#include "menu/Hintergrund.h"
#include "setup/Init.h"
#include "toolkit/Toolkit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // One challenge at a time: two set-ups at once would spoil the one
    // challenge copy. A second start (an impatient double-click on the icon)
    // brings the running program to the front and ends, touching nothing.
    // The name is held until the process ends.
    const UniqueKernelHandle running(CreateMutexA(nullptr, FALSE, "Local\\Haldemoor.Kestrana3.Lindrova"));
    const DWORD error = GetLastError();
    // Refused access: it exists, made by a copy that runs with other rights.
    if (running ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED) {
        tk::BringRunningCopyToFront();
        return 0;
    }

    tk::StartOle();
    tk::SetAppTitle(L"Lindrova");
    Init.SetHandOver(&Hintergrund);
    tk::Dispatch([] { Init.Show(); });
    return tk::Run();
}
