#include "helpers/SmallFonts.h"

#include "helpers/Handles.h"

namespace {
constexpr LONG kSmallFontHeight = 16;   // the System font at 96 dots per inch
}

FontProbeApi RealFontProbeCalls() {
    return {&GetWindowDC, &GetTextMetricsA};
}

FontProbeApi& FontProbeCalls() {
    static FontProbeApi calls = RealFontProbeCalls();
    return calls;
}

bool boolUseSmallFonts() {
    const FontProbeApi& api = FontProbeCalls();
    TEXTMETRICA metrics = {};
    const HWND desktop = GetDesktopWindow();
    {
        const UniqueWindowDC dc({desktop, api.getWindowDC(desktop)});
        if (!dc) return true;
        const int previousMode = SetMapMode(dc.get(), MM_TEXT);
        api.getTextMetrics(dc.get(), &metrics);   // on failure the record stays zero
        SetMapMode(dc.get(), previousMode);
    }   // released here, before the answer is made
    return metrics.tmHeight <= kSmallFontHeight;
}
