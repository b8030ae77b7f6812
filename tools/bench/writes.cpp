// lindrova-bench-writes FOLDER RUNS [MB]: times the set-up's edit of the
// challenge configuration (22 keys set, 9 keyboard keys removed: 31 profile
// writes) on a generated fs9.cfg of about MB megabytes (default 2), as the
// program does it. Each run starts from a fresh copy; only the edit is timed.
// Prints `key=value` lines.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "challenge/Places.h"
#include "helpers/Ansi.h"
#include "setup/ChallengeConfig.h"

namespace {

// Returns seconds from the performance counter. The frequency is queried on every call, and only
// the difference of two calls is used.
double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Appends one INI-style section with CRLF line ends and a blank line after it. Every section of
// the generated file shares this layout.
void Section(std::string& out, const std::string& name, const std::vector<std::string>& lines) {
    out += "[" + name + "]\r\n";
    for (const std::string& line : lines) out += line + "\r\n";
    out += "\r\n";
}

// A controller's assignments, as the simulator stores one per device and view.
void ControllerSection(std::string& out, int n) {
    // There are 20 names. Because 7 and 20 share no factor, (i * 7 + n) % 20 visits every name
    // within 20 consecutive i. For example, n = 0 and i = 3 give 21 % 20 = 1, AXIS_AILERONS_SET.
    static const char* const kEvents[] = {
        "AXIS_ELEVATOR_SET", "AXIS_AILERONS_SET", "AXIS_RUDDER_SET", "AXIS_THROTTLE_SET",
        "AXIS_MIXTURE_SET", "AXIS_PROPELLER_SET", "BRAKES", "FLAPS_INCR", "FLAPS_DECR",
        "GEAR_TOGGLE", "VIEW_FORWARD", "VIEW_LEFT", "VIEW_RIGHT", "VIEW_REAR", "PAN_VIEW",
        "ELEV_TRIM_UP", "ELEV_TRIM_DN", "SPOILERS_TOGGLE", "PARKING_BRAKES", "ZOOM_IN"};
    std::vector<std::string> lines;
    char line[160];
    // Each section gets 48 lines of three kinds chosen by i % 3. For n = 0, i = 0 gives
    // AXIS_EVENT_00, i = 1 gives BUTTON_DOWN_01 with a value of 13, and i = 2 gives AXIS_SCALE_02
    // with a scale of 66. Scales always fall in 64..126.
    for (int i = 0; i < 48; ++i) {
        const char* event = kEvents[(i * 7 + n) % 20];
        if (i % 3 == 0) {
            std::snprintf(line, sizeof line, "AXIS_EVENT_%02d=%s", i, event);
        } else if (i % 3 == 1) {
            std::snprintf(line, sizeof line, "BUTTON_DOWN_%02d=%s,%d", i, event, (n * 13 + i) % 257);
        } else {
            std::snprintf(line, sizeof line, "AXIS_SCALE_%02d=%d", i, 64 + (n + i) % 63);
        }
        lines.push_back(line);
    }
    // Section names stay distinct for every n. For example, n = 19 gives JOYSTICK_2.3.
    std::snprintf(line, sizeof line, "JOYSTICK_%d.%d", n / 8, n % 8);
    Section(out, line, lines);
}

// A realistic fs9.cfg: the simulator's usual sections, with values that the
// set-up changes, around a large number of controller sections.
std::string MakeConfig(size_t bytes) {
    std::string out;
    int n = 0;
    // bulk appends whole controller sections until the text reaches the given size, so each call
    // can overshoot by up to one section. Later calls continue the numbering through the shared n.
    auto bulk = [&](size_t until) {
        while (out.size() < until) ControllerSection(out, n++);
    };
    Section(out, "Main", {"User Objects=Airplane, Helicopter", "SimObjectPaths.0=aircraft",
                          "SimObjectPaths.1=rotorcraft", "Location=0,0,1280,1024,\\\\.\\DISPLAY1",
                          "Maximized=1", "ProcSpeed=1837", "PerfBucket=6"});
    Section(out, "STARTUP", {"DEMO=0", "STARTUP_DEMO=", "SHOW_OPENING_SCREEN=1", "LOAD_WEATHER=1"});
    Section(out, "GRAPHICS", {"TEXTURE_QUALITY=3", "FULL_SCREEN=0", "SEE_SELF=1", "EFFECTS_QUALITY=2"});
    // The thresholds bytes/6, bytes/3, bytes/2 and bytes put the edited sections at different
    // depths of the file. For 2 MB they fall near 349525, 699050, 1048576 and 2097152 bytes.
    bulk(bytes / 6);
    Section(out, "REALISM", {"PFactor=0.500000", "Torque=0.500000", "GyroEffect=0.500000",
                             "CrashTolerance=0.500000", "General=0.500000", "UnlimitedFuel=True",
                             "TrueAirspeed=True", "RealMixture=False", "StressDamage=False",
                             "GEffect=False", "ManualLights=False", "GyroDrift=False",
                             "CrashDetection=0", "AutoCoord=True", "AutoTrim=False"});
    Section(out, "USERINTERFACE", {"PAGE=ORIENTATION", "OPTIONS_DIALOG_VIEWED=1",
                                   "SITUATION=C:\\Users\\Pilot\\Documents\\Flight Simulator Files\\Last.FLT",
                                   "Map_Orientation=2"});
    bulk(bytes / 3);
    Section(out, "SCENERY", {"LENSFLARE=1", "DYNAMIC_SCENERY=0", "DYN_SCN_DENSITY=2", "IMAGE_COMPLEXITY=4"});
    Section(out, "TrafficManager", {"AirlineDensity=30", "GADensity=15", "TrafficDensity=30", "IFROnly=1"});
    bulk(bytes / 2);
    std::vector<std::string> keyboard;
    static const char* const kRemoved[] = {"DEMO_STOP", "SIM_RATE", "SLEW_TOGGLE", "PAUSE_TOGGLE",
                                           "REFRESH_SCENERY", "SITUATION_SAVE", "AUTOPILOT_ON",
                                           "AP_AIRSPEED_HOLD", "RELOAD_USER_AIRCRAFT"};
    char line[96];
    // Only i % 33 == 5 selects a removed key: i = 5, 38, …, 269, nine lines in all. For these
    // lines i / 33 runs 0..8, so each name in kRemoved appears exactly once.
    for (int i = 0; i < 300; ++i) {
        if (i % 33 == 5) {
            std::snprintf(line, sizeof line, "%s=%d,%d", kRemoved[(i / 33) % 9], 65 + i % 26, i % 4);
        } else {
            std::snprintf(line, sizeof line, "KEY_EVENT_%03d=%d,%d", i, 48 + i % 60, i % 8);
        }
        keyboard.push_back(line);
    }
    Section(out, "KEYBOARD_MAIN", keyboard);
    Section(out, "SIM", {"SYSCLOCK=1", "SLEW_ROTATION_RATE=2", "RATE=1"});
    bulk(bytes);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lindrova-bench-writes FOLDER RUNS [MB]\n");
        return 2;
    }
    const std::wstring folder = FromAnsi(argv[1]);
    // This guarantees at least one run, so times is never empty when the median is read. A
    // non-numeric RUNS makes atoi return 0 and so gives one run.
    const int runs = std::max(1, std::atoi(argv[2]));
    const double mb = argc > 3 ? std::atof(argv[3]) : 2.0;
    const std::wstring source = folder + L"\\fs9_bench_source.cfg";
    const std::wstring config = ChallengeConfigPath(folder);

    // MB may be fractional: 0.5 gives a target of 524288 bytes. The real size ends a little past
    // the target, and that figure is what cfg_bytes reports.
    const std::string content = MakeConfig(static_cast<size_t>(mb * 1024 * 1024));
    {
        // Binary mode keeps the generated CRLF line ends unchanged. A failed open or write leaves
        // the stream failed, and the tool then exits with 1.
        std::ofstream file(ToAnsi(source), std::ios::binary);
        file << content;
        if (!file) {
            std::fprintf(stderr, "lindrova-bench-writes: cannot write the source file\n");
            return 1;
        }
    }
    std::printf("cfg_bytes=%zu\n", content.size());

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Each run copies the untouched source over the configuration before the clock starts.
        // Every timed edit therefore sees the same input, and the copy itself is never timed.
        CopyUserConfig(source, config);
        const double t0 = Now();
        EditChallengeConfig(config, folder);
        const double ms = (Now() - t0) * 1000.0;
        times.push_back(ms);
        std::printf("run_ms=%.1f\n", ms);
    }
    // Reads the size of the configuration as left by the last run's edit, taken from the low
    // 32-bit size field.
    WIN32_FILE_ATTRIBUTE_DATA after{};
    GetFileAttributesExA(ToAnsi(config).c_str(), GetFileExInfoStandard, &after);
    std::printf("result_bytes=%lu\n", after.nFileSizeLow);
    // The median comes from the sorted times at index size / 2. With 4 runs this is index 2, the
    // upper of the two middle values.
    std::sort(times.begin(), times.end());
    std::printf("median_ms=%.1f\n", times[times.size() / 2]);
    DeleteFileA(ToAnsi(source).c_str());
    return 0;
}
