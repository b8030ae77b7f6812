#pragma once
// Runs a command line, waits for the process to end and returns its exit code.
#include <windows.h>
#include <shellapi.h>
#include <cstdint>
#include <string>

// A program that asks for elevation (CreateProcess: ERROR_ELEVATION_REQUIRED)
// is started through the shell instead, so Windows can ask the user, and is
// waited for the same way; a refused elevation is a failed start.

constexpr std::int32_t ExecCmdNotStarted = -1;

// What became of a command line: a process that started and has ended, with
// its exit code, or a start that failed, with the Windows error that said why.
struct RunOutcome {
    bool started = false;
    std::int32_t exitCode = ExecCmdNotStarted;
    DWORD startError = 0;

    static RunOutcome Ended(std::int32_t code) { return {true, code, 0}; }
    static RunOutcome NotStarted(DWORD error) { return {false, ExecCmdNotStarted, error}; }
};

// Runs the command line and waits for the process to end.
RunOutcome RunAndWait(const std::wstring& cmdline);

// The exit code, as a signed 32-bit number; a command line that cannot be
// started returns at once with ExecCmdNotStarted.
std::int32_t ExecCmd(const std::wstring& cmdline);

// Process start calls, replaceable so tests can produce an elevation request.
struct ProcessApi {
    BOOL (WINAPI* createProcess)(LPCSTR, LPSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                                 DWORD, LPVOID, LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION);
    BOOL (WINAPI* shellExecuteEx)(SHELLEXECUTEINFOA*);
};
ProcessApi& ProcessCalls();
ProcessApi RealProcessCalls();
