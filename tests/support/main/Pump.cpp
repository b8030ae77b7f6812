/*
 * Alternates toolkit event processing with waits of at most 10 ms for new input until the
 * condition holds or the deadline passes; PumpFor never stops early.
 */
#include "support/main/Pump.h"

#include "toolkit/Toolkit.h"

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        tk::ProcessEvents();
        if (done()) return true;
        if (GetTickCount64() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpFor(DWORD ms) { PumpUntil([] { return false; }, ms); }
