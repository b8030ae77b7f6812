#pragma once
// What a challenge configuration holds beyond the user's fs9.cfg: the keys it
// sets, with their values, and the keyboard commands it takes away. The
// stand-in simulator shows them; the tests expect them.

namespace challenge {

struct Setting {
    const char* section;
    const char* key;
    const char* value;   // nullptr: the start flight, named after the program folder
};

constexpr Setting kSettings[] = {
    {"STARTUP", "SHOW_OPENING_SCREEN", "0"},
    {"GRAPHICS", "FULL_SCREEN", "1"},
    {"REALISM", "PFactor", "1.000000"},
    {"REALISM", "Torque", "1.000000"},
    {"REALISM", "GyroEffect", "1.000000"},
    {"REALISM", "CrashTolerance", "1.000000"},
    {"REALISM", "General", "1.000000"},
    {"REALISM", "UnlimitedFuel", "False"},
    {"REALISM", "TrueAirspeed", "False"},
    {"REALISM", "RealMixture", "True"},
    {"REALISM", "StressDamage", "True"},
    {"REALISM", "GEffect", "True"},
    {"REALISM", "ManualLights", "True"},
    {"REALISM", "GyroDrift", "True"},
    {"REALISM", "CrashWithDyn", "True"},
    {"REALISM", "CrashDetection", "1"},
    {"USERINTERFACE", "SITUATION", nullptr},
    {"SCENERY", "DYNAMIC_SCENERY", "1"},
    {"SCENERY", "DYN_SCN_DENSITY", "5"},
    {"TrafficManager", "TrafficDensity", "100"},
    {"TrafficManager", "IFROnly", "0"},
    {"SIM", "SYSCLOCK", "0"},
};

// Taken out of [KEYBOARD_MAIN].
constexpr const char* kRemovedCommands[] = {"DEMO_STOP",      "SIM_RATE",        "SLEW_TOGGLE",
                                            "PAUSE_TOGGLE",   "REFRESH_SCENERY", "SITUATION_SAVE",
                                            "AUTOPILOT_ON",   "AP_AIRSPEED_HOLD", "RELOAD_USER_AIRCRAFT"};

}  // namespace challenge
