// Runs the small-fonts probe in a process of its own and ends with the
// answer and the screen it ran on: exit code = dots per inch * 2, plus 1 when
// the probe said small fonts.
#include <windows.h>

#include "helpers/SmallFonts.h"

int main() {
    int dpi = 0;
    if (const HDC screen = GetDC(nullptr)) {
        dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    return dpi * 2 + (boolUseSmallFonts() ? 1 : 0);
}
