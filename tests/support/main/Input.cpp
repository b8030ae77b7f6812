#include "support/main/Input.h"

#include <vector>

#include "support/main/Pump.h"
#include "toolkit/Toolkit.h"

namespace {

INPUT MouseInput(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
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
    // Move, presses and releases in one injection, so the presses land where the move went.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> input;
    input.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE));
    input.back().mi.dx = static_cast<LONG>(screen.x * 65535LL / (width - 1));
    input.back().mi.dy = static_cast<LONG>(screen.y * 65535LL / (height - 1));
    for (int i = 0; i < clicks; ++i) {
        input.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
        input.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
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
