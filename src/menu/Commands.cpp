// The command lines of the simulator and the installers, and the runner.
#include "menu/Commands.h"

#include "challenge/Places.h"
#include "challenge/Variablen.h"
#include "helpers/Paths.h"

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring SimulatorCommandLine() {
    return Quoted(SimulatorProgram()) + L" /CFG:" + ChallengeConfigPath(AppPath());
}

std::wstring SimulatorProgram() { return strFSPath + kSimulatorProgram; }

std::wstring CdDriveRoot() { return strCDPath.substr(0, 3); }

// Only a drive root names the CD: any other text is a CD that is not there.
std::wstring UpdateInstallerPath() {
    const std::wstring root = CdDriveRoot();
    if (!IsDriveRoot(root)) return std::wstring();
    return root + kUpdateInstaller;
}

std::wstring TrafficInstallerPath(const std::wstring& appPath) { return appPath + kTrafficInstaller; }

std::wstring TrafficInstallerCommandLine(const std::wstring& appPath) {
    return Quoted(TrafficInstallerPath(appPath));
}

CommandRunner& CommandRunnerInUse() {
    static CommandRunner runner = [](const std::wstring& cmdline) { return RunAndWait(cmdline); };
    return runner;
}
