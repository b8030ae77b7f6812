// Ends with the exit code given as its first argument (decimal or 0x hex);
// with "wait FILE" it first waits until FILE exists; with "broadcast" it first
// tells every top-level window that the environment changed, as installers
// do, and waits until all have answered.
#include <windows.h>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[2], "wait") == 0) {
        while (GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES) Sleep(20);
    }
    if (argc >= 3 && std::strcmp(argv[2], "broadcast") == 0) {
        SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    }
    unsigned long code = argc >= 2 ? std::strtoul(argv[1], nullptr, 0) : 0;
    ExitProcess(static_cast<UINT>(code));
}
