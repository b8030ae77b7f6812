/*
 * Prepares and clears the places the set-up reads fs9.cfg from and writes its challenge copy to.
 * It also swaps the pause clock for one that moves on by itself, puts a form in place of the
 * background window, runs the set-up to its end while pumping events, and captures the splash
 * label's pixels. The instant clock's lambdas capture nothing, so they share the file-level
 * `fakeNow` and `pauseProbe`, which InstantPauses sets and clears. RunSetUp stops at the first of
 * three events: the hand-over loads, a missing-cfg report is recorded, or 60 seconds pass.
 */
#include "setup/SetupSupport.h"

#include <shlobj.h>

#include "helpers/Paths.h"
#include "helpers/Pause.h"
#include "setup/Init.h"
#include "support/main/FormDesign.h"
#include "support/Scratch.h"

// ---------------------------------------------------------------- the user's fs9.cfg

CfgPlaces::CfgPlaces() {
    // Both folders are removed at the start, so a cfg left by an earlier run cannot satisfy the
    // set-up's search.
    RemoveTree(UserFolder());
    RemoveTree(CommonFolder());
}

CfgPlaces::~CfgPlaces() {
    // Removed again at the end, so the next test starts with neither folder present.
    RemoveTree(UserFolder());
    RemoveTree(CommonFolder());
}

std::wstring CfgPlaces::UserFolder() { return ShellFolderPath(CSIDL_APPDATA) + L"\\Microsoft\\FS9"; }
std::wstring CfgPlaces::CommonFolder() {
    return ShellFolderPath(CSIDL_COMMON_APPDATA) + L"\\Microsoft\\FS9";
}

void CfgPlaces::Put(const std::wstring& folder, const std::string& bytes) {
    MakeDirs(folder);
    WriteFileBytes(folder + L"\\fs9.cfg", bytes);
}

// Creates a directory where the file would be, so the name fs9.cfg exists but cannot be opened as
// a file.
void CfgPlaces::PutFolderNamedCfg(const std::wstring& folder) { MakeDirs(folder + L"\\fs9.cfg"); }

ProgramConfig::ProgramConfig() { Remove(); }
ProgramConfig::~ProgramConfig() { Remove(); }
std::wstring ProgramConfig::Path() { return AppPath() + L"\\fs9_Lindrova.cfg"; }
void ProgramConfig::Remove() {
    const std::wstring path = Path();
    // Clearing the attributes first lets a read-only file be deleted.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // The path may be a file or a folder, so both the file delete and the tree removal run; only
    // the one that fits finds anything.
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
// Starts at 1000 and grows by 0.25 on each pump. Nothing here resets it, so readings keep rising
// across every InstantPauses in the process.
float fakeNow = 1000.0f;
// Set by the InstantPauses constructor and cleared by its destructor; while it is empty, pumps
// call nothing.
std::function<void(float)> pauseProbe;

PauseClock InstantClock() {
    PauseClock clock;
    clock.secondsSinceMidnight = [] { return fakeNow; };
    // The day never changes, so no pause sees midnight pass.
    clock.today = [] { return 1L; };
    clock.waitAndPump = [](unsigned long) {
        // A real pump with no wait still handles window messages, so the splash repaints while no
        // time passes. The probe then sees the reading before the step; for example, the first
        // pump reports 1000 and leaves the clock at 1000.25.
        RealPauseClock().waitAndPump(0);
        if (pauseProbe) pauseProbe(fakeNow);
        fakeNow += 0.25f;
    };
    return clock;
}
}  // namespace

// clock_ puts the instant clock in place of the one in use and restores the old one when the
// object goes. The probe goes to the file-level slot, since the clock's lambdas capture nothing.
InstantPauses::InstantPauses(std::function<void(float now)> probe) : clock_(PauseClockInUse(), InstantClock()) {
    pauseProbe = std::move(probe);
}

// Cleared so a probe holding a test's locals is not called after that test ends.
InstantPauses::~InstantPauses() { pauseProbe = nullptr; }

// ---------------------------------------------------------------- the hand-over

namespace {
void RecordReport(const std::wstring& message) { CfgNotFoundReports().push_back(message); }
}  // namespace

StandInForm::StandInForm() : tk::Form(FormAt(L"Stand-in background", 0, 0, 3000, 2000)) {}
void StandInForm::Form_Load() {
    // loadedAt is the end point the timing test measures the last status text and the whole set-up
    // against.
    ++loads;
    loadedAt = std::chrono::steady_clock::now();
}
StandInForm HandOver;

std::vector<std::wstring>& CfgNotFoundReports() {
    // A function-local static is built on first use, so no global's initialisation order matters.
    // Nothing in this file clears it, so reports gather across the process.
    static std::vector<std::wstring> reports;
    return reports;
}

void RecordCfgNotFoundReports() { SetCfgNotFoundReporter(&RecordReport); }

void RunSetUp() {
    // The hand-over must be known before Init shows, because the set-up hands over to it at its
    // end.
    Init.SetHandOver(&HandOver);
    tk::Dispatch([] { Init.Show(); });
    // Sixty seconds. The loop ends at the first of three: the hand-over loaded, a report recorded,
    // or this deadline passed.
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (HandOver.loads == 0 && CfgNotFoundReports().empty() && GetTickCount64() < deadline) {
        tk::ProcessEvents();
        // The short sleep keeps the loop from spinning at full speed between passes.
        Sleep(2);
    }
    // One more pass handles events posted by the step that ended the loop.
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
        // A negative height makes the bitmap top-down, so row 0 is the top row and pixel (x, y)
        // lies at y * width_ + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        // The previous object is kept so it can be selected back before the bitmap is deleted.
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
        // Drawing that GDI has queued must reach the bits before they are read.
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

// Copies what the window's device context shows at the label's rectangle into a canvas of the
// label's size, then reads all of that canvas.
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

// Fills a client-sized canvas with the button-face colour, draws the current picture alone over
// it, and cuts out the label's rectangle. Compared with LabelPixels, this shows what the label
// itself painted.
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

// COLORREF holds 0x00BBGGRR; the bytes are rebuilt as 0x00RRGGBB to match canvas pixels. For
// example, RGB(0x12, 0x34, 0x56) gives 0x123456.
std::uint32_t PixelOf(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}
