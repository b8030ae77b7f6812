// The start program of the Lindrova scenery challenge.
#include <windows.h>
#include <ole2.h>

#include "menu/Hintergrund.h"
#include "setup/Init.h"
#include "toolkit/Toolkit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    OleInitialize(nullptr);
    tk::SetAppTitle(L"Lindrova");
    Init.SetHandOver(&Hintergrund);
    tk::Dispatch([] { Init.Show(); });
    return tk::Run();
}
