#pragma once
// Small-fonts probe: true when the desktop's font is at most 16 pixels high.
#include <windows.h>

bool boolUseSmallFonts();

// The GDI calls of the probe, replaceable so tests can give a null device
// context or failing text metrics.
struct FontProbeApi {
    HWND (WINAPI* getDesktopWindow)();
    HDC (WINAPI* getWindowDC)(HWND);
    int (WINAPI* setMapMode)(HDC, int);
    BOOL (WINAPI* getTextMetrics)(HDC, LPTEXTMETRICA);
    int (WINAPI* releaseDC)(HWND, HDC);
};
FontProbeApi& FontProbeCalls();
FontProbeApi RealFontProbeCalls();
