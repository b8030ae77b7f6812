// Runs the small-fonts probe in a process of its own and ends with the
// answer and the screen it ran on: exit code = dots per inch * 2, plus 1 when
// the probe said small fonts.
#include <windows.h>

#include "helpers/Handles.h"
#include "helpers/SmallFonts.h"

int main() {
    const UniqueWindowDC screen = ScreenDC();
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi * 2 + (boolUseSmallFonts() ? 1 : 0);
}
