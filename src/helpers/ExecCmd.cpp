#include "helpers/ExecCmd.h"

#include "helpers/Ansi.h"
#include "helpers/Handles.h"

static_assert(sizeof(void*) != 4 || sizeof(STARTUPINFOA) == 68,
              "the 32-bit STARTUPINFOA is 68 bytes");

namespace {

// ERROR_ELEVATION_REQUIRED: the program's manifest asks for administrator rights.
constexpr DWORD kElevationRequired = 740;

std::int32_t AsSigned(DWORD bits) {
    return bits <= 0x7FFFFFFFu ? static_cast<std::int32_t>(bits)
                               : -static_cast<std::int32_t>(~bits) - 1;
}

// Waits without a time limit for the process to end and reads its exit code.
// Messages that other programs send to our windows meanwhile are answered: a
// program that broadcasts a setting change before it ends waits until every
// top-level window has answered, and would wait for us forever. Posted
// messages (input, paints, timers, activations) stay queued, so no handler of
// ours runs before the run has ended.
std::int32_t WaitForExitCode(HANDLE process) {
    while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return AsSigned(code);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The file a program name stands for, found the way CreateProcess looks for
// it (".exe" added to a name without an extension); empty when none.
std::string FindProgram(const std::string& name) {
    char found[MAX_PATH];
    const DWORD n = SearchPathA(nullptr, name.c_str(), ".exe", MAX_PATH, found, nullptr);
    if (n == 0 || n >= MAX_PATH) return {};
    const DWORD attributes = GetFileAttributesA(found);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return found;
}

struct ProgramAndParameters {
    std::string program;
    std::string parameters;
};

// Splits a command line as CreateProcess reads it without an application
// name: a quoted program runs to the closing quote; an unquoted one is the
// text up to the first blank at which an existing program is found.
ProgramAndParameters SplitCommandLine(const std::string& line) {
    ProgramAndParameters split;
    size_t rest = 0;
    if (!line.empty() && line[0] == '"') {
        const size_t close = line.find('"', 1);
        const std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        const std::string found = FindProgram(name);
        split.program = found.empty() ? name : found;
        rest = close == std::string::npos ? line.size() : close + 1;
    } else {
        size_t end = 0;
        for (;;) {
            while (end < line.size() && !IsBlank(line[end])) ++end;
            const std::string found = FindProgram(line.substr(0, end));
            if (!found.empty()) {
                split.program = found;
                rest = end;
                break;
            }
            if (end >= line.size()) {
                // Nothing found: the first word, as the shell would take it.
                size_t first = 0;
                while (first < line.size() && !IsBlank(line[first])) ++first;
                split.program = line.substr(0, first);
                rest = first;
                break;
            }
            ++end;
        }
    }
    while (rest < line.size() && IsBlank(line[rest])) ++rest;
    split.parameters = line.substr(rest);
    return split;
}

// A program that asks for elevation cannot be started by CreateProcess; the
// shell starts it and Windows asks the user. A refused elevation is a failed
// start like any other.
RunOutcome RunThroughShell(const std::string& line) {
    const ProgramAndParameters split = SplitCommandLine(line);
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = split.program.c_str();
    info.lpParameters = split.parameters.empty() ? nullptr : split.parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ProcessCalls().shellExecuteEx(&info)) return RunOutcome::NotStarted(GetLastError());
    const UniqueKernelHandle process(info.hProcess);
    // No process of its own to follow (the shell handed it to a running one).
    if (!process) return RunOutcome::NotStarted(ERROR_INVALID_HANDLE);
    return RunOutcome::Ended(WaitForExitCode(process.get()));
}

}  // namespace

ProcessApi RealProcessCalls() { return {&CreateProcessA, &ShellExecuteExA}; }

ProcessApi& ProcessCalls() {
    static ProcessApi calls = RealProcessCalls();
    return calls;
}

RunOutcome RunAndWait(const std::wstring& cmdline) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    std::string line = ToAnsi(cmdline);   // passed as the caller built it: no quotes added

    if (!ProcessCalls().createProcess(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &started)) {
        const DWORD error = GetLastError();
        if (error == kElevationRequired) return RunThroughShell(ToAnsi(cmdline));
        return RunOutcome::NotStarted(error);
    }
    // Declared in this order so that the thread handle is closed first.
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);
    return RunOutcome::Ended(WaitForExitCode(process.get()));
}

std::int32_t ExecCmd(const std::wstring& cmdline) { return RunAndWait(cmdline).exitCode; }
