// Stand-in for the flight simulator fs9.exe: records how it was started and
// ends at once, or, when "fs9.exe.stay" lies beside it, shows what the real
// simulator would get from the configuration named after /CFG: until the
// user ends the flight.
#include "Challenge.h"
#include "StandIn.h"
#include "Titles.h"

#include <string>

namespace {

const char kMissing[] = "\x01";

std::string Read(const std::string& file, const char* section, const char* key) {
    std::string value(4096, '\0');
    const DWORD n = GetPrivateProfileStringA(section, key, kMissing, &value[0],
                                             static_cast<DWORD>(value.size()), file.c_str());
    value.resize(n);
    return value;
}

std::string Shown(const std::string& value) { return value == kMissing ? "(missing)" : value; }

// The configuration file named after /CFG: (the rest of the command line).
std::string CfgArgument(const std::string& cmdline) {
    std::string upper = cmdline;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const size_t at = upper.find("/CFG:");
    if (at == std::string::npos) return {};
    std::string path = cmdline.substr(at + 5);
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

// The program part of a command line (quoted or up to the first blank) and the rest.
std::string SplitProgram(const std::string& cmdline, std::string& rest) {
    size_t end = cmdline.front() == '"' ? cmdline.find('"', 1) : cmdline.find(' ');
    if (end == std::string::npos) end = cmdline.size();
    else if (cmdline.front() == '"') ++end;
    rest = end < cmdline.size() ? cmdline.substr(end + 1) : std::string();
    return cmdline.substr(0, end);
}

std::string Describe(const std::string& cmdline) {
    std::string args;
    const std::string program = cmdline.empty() ? std::string() : SplitProgram(cmdline, args);
    std::string text = "Started as:\n  " + program + "\n  " + args + "\n\n";
    const std::string cfg = CfgArgument(cmdline);
    if (cfg.empty()) return text + "No /CFG: given: the simulator would use its own fs9.cfg.\n";
    text += "Configuration (/CFG:):\n  " + cfg + "\n";
    if (!standin::IsFile(cfg)) return text + "  (file not found)\n";

    const std::string situation = Read(cfg, "USERINTERFACE", "SITUATION");
    text += "\nStart flight [USERINTERFACE] SITUATION:\n  " + Shown(situation) + "\n";
    if (situation != kMissing) {
        text += standin::IsFile(situation)
                    ? "  Title: " + Shown(Read(situation, "Main", "Title")) + "\n"
                    : std::string("  (flight file not found)\n");
    }
    text += "\nSettings:\n";
    for (const challenge::Setting& k : challenge::kSettings) {
        if (!k.value) continue;   // the start flight, shown above
        std::string name = std::string("[") + k.section + "] " + k.key;
        name.resize(name.size() < 36 ? 36 : name.size(), ' ');
        text += "  " + name + " = " + Shown(Read(cfg, k.section, k.key)) + "\n";
    }
    std::string left;
    for (const char* key : challenge::kRemovedCommands) {
        if (Read(cfg, "KEYBOARD_MAIN", key) != kMissing) left += std::string(left.empty() ? "" : ", ") + key;
    }
    text += "\n[KEYBOARD_MAIN] removed commands: ";
    text += left.empty() ? "all 9 gone\n" : "still there: " + left + "\n";
    return text;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    standin::LogStart();
    if (!standin::ShouldStay()) return 0;
    return standin::RunWindow(instance, standin::kSimulatorTitle, Describe(GetCommandLineA()),
                              "Flug beenden");
}
