#include "helpers/SmallFonts.h"

#include "helpers/Handles.h"

namespace {
constexpr LONG kSmallFontHeight = 16;   // the System font at 96 dots per inch
}

FontProbeApi RealFontProbeCalls() {
    return {&GetDesktopWindow, &GetWindowDC, &SetMapMode, &GetTextMetricsA, &ReleaseDC};
}

FontProbeApi& FontProbeCalls() {
    static FontProbeApi calls = RealFontProbeCalls();
    return calls;
}

bool boolUseSmallFonts() {
    const FontProbeApi& api = FontProbeCalls();
    TEXTMETRICA metrics = {};
    const HWND desktop = api.getDesktopWindow();
    {
        const UniqueWindowDC dc(desktop, api.getWindowDC(desktop), api.releaseDC);
        if (!dc) return true;
        const int previousMode = api.setMapMode(dc.get(), MM_TEXT);
        api.getTextMetrics(dc.get(), &metrics);   // on failure the record stays zero
        api.setMapMode(dc.get(), previousMode);
    }   // released here, before the answer is made
    return metrics.tmHeight <= kSmallFontHeight;
}
