// Stand-in for the add-on's installers (the update installer on the CD,
// Kestrana3-Update1.exe, and the traffic installer, setup.exe): records how
// it was started and ends at once, or, when "<its exe>.stay" lies beside it,
// shows a small window until it is closed.
#include "StandIn.h"
#include "Titles.h"

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    standin::LogStart();
    if (!standin::ShouldStay()) return 0;
    const std::string body = "Installing the Kestrana 3 update...\n\nStarted as:\n  " +
                             std::string(GetCommandLineA()) + "\nFolder:\n  " + standin::CurrentDir() +
                             "\n\nNothing is installed: this is a stand-in.";
    return standin::RunWindow(instance, standin::kUpdateTitle, body, "Fertig");
}
