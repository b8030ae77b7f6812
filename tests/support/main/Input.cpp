#include "support/main/Input.h"

#include <vector>

#include "support/main/Pump.h"
#include "toolkit/Toolkit.h"

namespace {

// A mouse event at a screen point, with the time stamp given.
INPUT MouseInputAt(POINT screen, DWORD flags, DWORD time) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535LL / (width - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535LL / (height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.time = time;
    return input;
}

}  // namespace

void ClickAt(POINT screen, int clicks) {
    // The first cursor move of a process can get lost: repeat until it holds.
    for (int i = 0; i < 50; ++i) {
        SetCursorPos(screen.x, screen.y);
        POINT now{};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y) break;
        PumpFor(10);
    }
    // Every press and release carries its point and one time stamp, as a
    // quick hand gives them. Wine otherwise presses wherever the cursor is
    // when it takes the event (an older pointer event from the display can
    // still move it) and stamps each event as it takes it: on a busy machine
    // either can part a double-click into two clicks.
    const DWORD now = GetTickCount();
    std::vector<INPUT> input;
    for (int i = 0; i < clicks; ++i) {
        input.push_back(MouseInputAt(screen, MOUSEEVENTF_LEFTDOWN, now));
        input.push_back(MouseInputAt(screen, MOUSEEVENTF_LEFTUP, now));
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

bool PressTab(bool backwards) {
    // The loop reads Shift from the thread's keyboard state.
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE shift = keys[VK_SHIFT];
    keys[VK_SHIFT] = backwards ? 0x80 : 0;
    SetKeyboardState(keys);
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
    PostQuitMessage(0);   // taken after the key: the loop ends there
    tk::Run();
    keys[VK_SHIFT] = shift;
    SetKeyboardState(keys);
    return GetFocus() != focus;
}
