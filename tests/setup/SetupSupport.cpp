#include "setup/SetupSupport.h"

#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "helpers/Paths.h"
#include "helpers/Pause.h"
#include "setup/Init.h"
#include "support/Scratch.h"

namespace {

const wchar_t* const kKeyPath = L"SOFTWARE\\Haldemoor\\Kestrana 3";

std::wstring ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, csidl, nullptr, 0, path) != S_OK) return std::wstring();
    return path;
}

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

// ---------------------------------------------------------------- registry

AddonKey::AddonKey(bool create) {
    Remove();
    if (!create) return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        RegCloseKey(key);
    }
}

AddonKey::~AddonKey() { Remove(); }

void AddonKey::Set(const char* name, DWORD type, const std::string& bytes, size_t stored) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKeyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(std::min(stored, bytes.size())));
    RegCloseKey(key);
}

void AddonKey::Remove() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKeyPath);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKeyPath);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Haldemoor");   // only when empty
}

// ---------------------------------------------------------------- the user's fs9.cfg

CfgPlaces::CfgPlaces() {
    RemoveTree(UserFolder());
    RemoveTree(CommonFolder());
}

CfgPlaces::~CfgPlaces() {
    RemoveTree(UserFolder());
    RemoveTree(CommonFolder());
}

std::wstring CfgPlaces::UserFolder() { return ShellFolder(CSIDL_APPDATA) + L"\\Microsoft\\FS9"; }
std::wstring CfgPlaces::CommonFolder() {
    return ShellFolder(CSIDL_COMMON_APPDATA) + L"\\Microsoft\\FS9";
}

void CfgPlaces::Put(const std::wstring& folder, const std::string& bytes) {
    MakeDirs(folder);
    WriteFileBytes(folder + L"\\fs9.cfg", bytes);
}

void CfgPlaces::PutFolderNamedCfg(const std::wstring& folder) { MakeDirs(folder + L"\\fs9.cfg"); }

ProgramConfig::ProgramConfig() { Remove(); }
ProgramConfig::~ProgramConfig() { Remove(); }
std::wstring ProgramConfig::Path() { return AppPath() + L"\\fs9_Lindrova.cfg"; }
void ProgramConfig::Remove() {
    const std::wstring path = Path();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
    RemoveTree(path);
}

const char* const kSampleCfg =
    "[Main]\r\n"
    "User Objects=Airplane, Helicopter\r\n"
    "SimObjectPaths.0=SimObjects\\Airplanes\r\n"
    "\r\n"
    "[STARTUP]\r\n"
    "SHOW_OPENING_SCREEN=1\r\n"
    "STARTUP_DEMO=\r\n"
    "LOAD_FLIGHT=\r\n"
    "\r\n"
    "[GRAPHICS]\r\n"
    "TEXTURE_MAX_LOAD=1024\r\n"
    "FULL_SCREEN=0\r\n"
    "NUM_LIGHTS=8\r\n"
    "\r\n"
    "[REALISM]\r\n"
    "PFactor=0.500000\r\n"
    "Torque=0.500000\r\n"
    "AutoCoord=False\r\n"
    "RealMixture=False\r\n"
    "CrashDetection=0\r\n"
    "\r\n"
    "[USERINTERFACE]\r\n"
    "PAGE_ALERTS=1\r\n"
    "SITUATION=C:\\Documents and Settings\\pilot\\My Documents\\Flight Simulator Files\\Previous flight\r\n"
    "MAP_ORIENTATION=2\r\n"
    "\r\n"
    "[SCENERY]\r\n"
    "LENSFLARE=1\r\n"
    "DYNAMIC_SCENERY=0\r\n"
    "\r\n"
    "[KEYBOARD_MAIN]\r\n"
    "DEMO_STOP=27,0\r\n"
    "SIM_RATE=82,0\r\n"
    "GEAR_TOGGLE=71,0\r\n"
    "SLEW_TOGGLE=89,0\r\n"
    "PAUSE_TOGGLE=80,0\r\n"
    "REFRESH_SCENERY=83,1\r\n"
    "SITUATION_SAVE=59,1\r\n"
    "FLAPS_UP=116,0\r\n"
    "AUTOPILOT_ON=90,0\r\n"
    "AP_AIRSPEED_HOLD=82,1\r\n"
    "RELOAD_USER_AIRCRAFT=69,3\r\n"
    "\r\n"
    "[KEYBOARD_SLEW]\r\n"
    "SLEW_TOGGLE=89,0\r\n"
    "PAUSE_TOGGLE=80,0\r\n"
    "\r\n"
    "[SOUND]\r\n"
    "SOUND=1\r\n"
    "SYSCLOCK=1\r\n"
    "FULL_SCREEN=1\r\n"
    "\r\n"
    "[SIM]\r\n"
    "SYSCLOCK=1\r\n";

// ---------------------------------------------------------------- pauses

namespace {
float fakeNow = 1000.0f;
std::function<void(float)> pauseProbe;

PauseClock InstantClock() {
    PauseClock clock;
    clock.secondsSinceMidnight = [] { return fakeNow; };
    clock.today = [] { return 1L; };
    clock.waitAndPump = [](unsigned long) {
        RealPauseClock().waitAndPump(0);
        if (pauseProbe) pauseProbe(fakeNow);
        fakeNow += 0.25f;
    };
    return clock;
}
}  // namespace

InstantPauses::InstantPauses(std::function<void(float now)> probe) : clock_(PauseClockInUse(), InstantClock()) {
    pauseProbe = std::move(probe);
}

InstantPauses::~InstantPauses() { pauseProbe = nullptr; }

// ---------------------------------------------------------------- the hand-over

namespace {
tk::FormDesign StandInDesign() {
    tk::FormDesign d;
    d.title = L"Stand-in background";
    d.width = 3000;
    d.height = 2000;
    return d;
}

void RecordReport(const std::wstring& message) { CfgNotFoundReports().push_back(message); }
}  // namespace

StandInForm::StandInForm() : tk::Form(StandInDesign()) {}
void StandInForm::Form_Load() {
    ++loads;
    loadedAt = std::chrono::steady_clock::now();
}
StandInForm HandOver;

std::vector<std::wstring>& CfgNotFoundReports() {
    static std::vector<std::wstring> reports;
    return reports;
}

void RecordCfgNotFoundReports() { SetCfgNotFoundReporter(&RecordReport); }

void RunSetUp() {
    Init.SetHandOver(&HandOver);
    tk::Dispatch([] { Init.Show(); });
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (HandOver.loads == 0 && CfgNotFoundReports().empty() && GetTickCount64() < deadline) {
        tk::ProcessEvents();
        Sleep(2);
    }
    tk::ProcessEvents();
}

bool InitShown() { return Init.Loaded() && IsWindowVisible(Init.hWnd()); }

// ---------------------------------------------------------------- pixels

namespace {

// A 32-bit top-down bitmap in a memory device context.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }
    std::vector<std::uint32_t> Pixels(const RECT& r) const {
        GdiFlush();
        std::vector<std::uint32_t> out;
        const auto* px = static_cast<const std::uint32_t*>(bits_);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(px[y * width_ + x] & 0xFFFFFFu);
        return out;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace

std::vector<std::uint32_t> LabelPixels() {
    const RECT r = Init.Label1.PixelRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    Canvas canvas(w, h);
    const HWND wnd = Init.hWnd();
    const HDC dc = GetDC(wnd);
    BitBlt(canvas.dc(), 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
    ReleaseDC(wnd, dc);
    return canvas.Pixels(RECT{0, 0, w, h});
}

std::vector<std::uint32_t> PicturePixelsUnderLabel() {
    RECT client;
    GetClientRect(Init.hWnd(), &client);
    Canvas canvas(client.right, client.bottom);
    const HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(canvas.dc(), &client, back);
    DeleteObject(back);
    Init.CurrentPicture().Draw(canvas.dc(), 0, 0, client.right, client.bottom);
    return canvas.Pixels(Init.Label1.PixelRect());
}

std::uint32_t PixelOf(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// ---------------------------------------------------------------- profile files

IniFile IniFile::Parse(const std::string& bytes) {
    IniFile file;
    std::istringstream in(bytes);
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            file.sections.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            current = &file.sections.back();
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !current) continue;
        current->entries.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
    }
    return file;
}

IniFile IniFile::Load(const std::wstring& path) { return Parse(ReadFileBytes(path)); }

const IniFile::Section* IniFile::Find(const std::string& section) const {
    for (const Section& s : sections)
        if (SameText(s.name, section)) return &s;
    return nullptr;
}

std::optional<std::string> IniFile::Get(const std::string& section, const std::string& key) const {
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries)
            if (SameText(e.key, key)) return e.value;
    return std::nullopt;
}

void IniFile::Set(const std::string& section, const std::string& key,
                  std::optional<std::string> value) {
    Section* s = nullptr;
    for (Section& candidate : sections)
        if (!s && SameText(candidate.name, section)) s = &candidate;
    if (!s) {
        if (!value) return;
        sections.push_back({section, {}});
        s = &sections.back();
    }
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (!SameText(it->key, key)) continue;
        if (value) it->value = *value;
        else s->entries.erase(it);
        return;
    }
    if (value) s->entries.push_back({key, *value});
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries) keys.push_back(e.key);
    return keys;
}

bool SameMeaning(const IniFile& a, const IniFile& b, std::string* difference) {
    auto fail = [&](const std::string& what) {
        if (difference) *difference = what;
        return false;
    };
    if (a.sections.size() != b.sections.size())
        return fail("section count " + std::to_string(a.sections.size()) + " vs " +
                    std::to_string(b.sections.size()));
    for (const IniFile::Section& s : a.sections) {
        const IniFile::Section* t = b.Find(s.name);
        if (!t) return fail("section [" + s.name + "] missing");
        if (s.entries.size() != t->entries.size()) return fail("key count of [" + s.name + "]");
        for (const IniFile::Entry& e : s.entries) {
            const auto v = b.Get(s.name, e.key);
            if (!v) return fail("[" + s.name + "] " + e.key + " missing");
            if (*v != e.value) return fail("[" + s.name + "] " + e.key + ": " + e.value + " vs " + *v);
        }
    }
    return true;
}

IniFile ExpectedChallengeConfig(const IniFile& user, const std::string& programFolder) {
    struct Row { const char* section; const char* key; std::string value; };
    const Row set[] = {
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
        {"USERINTERFACE", "SITUATION", programFolder + "\\Flights\\Lindrova-01.FLT"},
        {"SCENERY", "DYNAMIC_SCENERY", "1"},
        {"SCENERY", "DYN_SCN_DENSITY", "5"},
        {"TrafficManager", "TrafficDensity", "100"},
        {"TrafficManager", "IFROnly", "0"},
        {"SIM", "SYSCLOCK", "0"},
    };
    const char* const removed[] = {"DEMO_STOP",       "SIM_RATE",       "SLEW_TOGGLE",
                                   "PAUSE_TOGGLE",    "REFRESH_SCENERY", "SITUATION_SAVE",
                                   "AUTOPILOT_ON",    "AP_AIRSPEED_HOLD", "RELOAD_USER_AIRCRAFT"};
    IniFile expected = user;
    for (const Row& r : set) expected.Set(r.section, r.key, r.value);
    for (const char* key : removed) expected.Set("KEYBOARD_MAIN", key, std::nullopt);
    return expected;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);
    return out;
}
