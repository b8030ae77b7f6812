#pragma once
// Small-fonts probe: true when the desktop's font is at most 16 pixels high.
#include <windows.h>

bool boolUseSmallFonts();

// The GDI calls of the probe whose failures Wine never gives, replaceable so
// that tests can give a null device context or failing text metrics.
struct FontProbeApi {
    HDC (WINAPI* getWindowDC)(HWND);
    BOOL (WINAPI* getTextMetrics)(HDC, LPTEXTMETRICA);
};
FontProbeApi& FontProbeCalls();
FontProbeApi RealFontProbeCalls();
