#pragma once
// Runs a command line, waits for the process to end and returns its exit code.
#include <windows.h>
#include <shellapi.h>
#include <cstdint>
#include <string>

// The exit code, as a signed 32-bit number. A command line that cannot be
// started returns at once with ExecCmdNotStarted (no caller reads it).
// A program that asks for elevation (CreateProcess: ERROR_ELEVATION_REQUIRED)
// is started through the shell instead, so Windows can ask the user, and is
// waited for the same way; a refused elevation is a failed start.
std::int32_t ExecCmd(const std::wstring& cmdline);
constexpr std::int32_t ExecCmdNotStarted = -1;

// Process start calls, replaceable so tests can produce an elevation request.
struct ProcessApi {
    BOOL (WINAPI* createProcess)(LPCSTR, LPSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                                 DWORD, LPVOID, LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION);
    BOOL (WINAPI* shellExecuteEx)(SHELLEXECUTEINFOA*);
};
ProcessApi& ProcessCalls();
ProcessApi RealProcessCalls();
