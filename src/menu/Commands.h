#pragma once
// The menu's external runs: the command lines of the simulator and the
// installers, and the runner that starts one and waits for its end.
#include "helpers/ExecCmd.h"

#include <functional>
#include <string>

// A program path in double quotes, so that a folder with blanks cannot let a
// program such as C:\Program.exe start in its place.
std::wstring Quoted(const std::wstring& path);

std::wstring SimulatorCommandLine();   // "<FSPath>\fs9.exe" /CFG:<program folder>\fs9_Lindrova.cfg
std::wstring SimulatorProgram();       // <FSPath>\fs9.exe
// CD drive root + Kestrana_3\Update\Kestrana3-Update1.exe; empty when the
// CD folder does not begin with a drive root.
std::wstring UpdateInstallerPath();
std::wstring CdDriveRoot();            // the first three characters of strCDPath

// The traffic installer of a program folder that ends with a backslash, and
// its command line: the installer's path in quotes, no arguments.
std::wstring TrafficInstallerPath(const std::wstring& appPath);
std::wstring TrafficInstallerCommandLine(const std::wstring& appPath);

// Runs a command line and waits for its end (ExecCmd); tests put a recorder here.
using CommandRunner = std::function<RunOutcome(const std::wstring&)>;
CommandRunner& CommandRunnerInUse();
