#include "support/main/Messages.h"

#include <windows.h>

#include "helpers/Events.h"
#include "toolkit/Toolkit.h"

namespace {

// The box's own message loop, for a moment: the windows paint and messages
// are dispatched, as behind a real box. Not PumpFor: it would throw a pending
// failure from inside ShowMessage, which a real box never does.
void Record(const std::wstring& text) {
    ShownMessages().push_back(text);
    const ULONGLONG end = GetTickCount64() + 150;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        DoEvents();
    }
}

}  // namespace

std::vector<std::wstring>& ShownMessages() {
    static std::vector<std::wstring> texts;
    return texts;
}

void RecordMessages() { tk::SetMessageShower(&Record); }
