/*
 * Provides the menu tests' environment. It writes plain coloured JPEG pictures with WIC into the
 * program's data folder when they are missing, and it supplies predicates over the window state
 * that tell when the menu has come to rest. It also holds path helpers that report which file a
 * picture shows, and a recorder that snapshots the menu's state each time a command line is run.
 * MenuTest::SetUp creates the pictures and resets the globals. ShowMenu, ClickStep and Settle
 * drive the menu and pump until AtRest, GoToStep3 and GoToStep4 chain those calls, and TearDown
 * recreates any picture a test deleted.
 */
#include "menu/MenuFixture.h"

#include <wincodec.h>

#include <stdexcept>

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "menu/Hintergrund.h"
#include "support/main/Input.h"

namespace menutest {
namespace {

// A COM pointer released at scope end.
template <class T>
class Com {
public:
    Com() = default;
    // put hands out the empty slot for a COM call to fill; it does not release a pointer already
    // held, so each Com is filled once.
    ~Com() { if (p_) p_->Release(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T** put() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
private:
    T* p_ = nullptr;
};

// Any failed HRESULT becomes an exception naming the step. CoCreateInstance also fails this way
// when COM is not initialised on the calling thread.
void Check(HRESULT hr, const char* what) {
    if (FAILED(hr)) throw std::runtime_error(std::string("writing a test picture: ") + what);
}

// Writes a baseline JPEG of one colour with a darker diagonal.
void WriteJpeg(const std::wstring& path, UINT width, UINT height, BYTE r, BYTE g, BYTE b) {
    Com<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           reinterpret_cast<void**>(factory.put())),
          "factory");
    Com<IWICStream> stream;
    Check(factory->CreateStream(stream.put()), "stream");
    Check(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE), "file");
    Com<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, encoder.put()), "encoder");
    Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "encoder init");
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    Check(encoder->CreateNewFrame(frame.put(), options.put()), "frame");
    Check(frame->Initialize(options.get()), "frame init");
    Check(frame->SetSize(width, height), "size");
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Check(frame->SetPixelFormat(&format), "format");
    // Rows are padded to a multiple of 4 bytes: width 125 gives 375 bytes, rounded to 376.
    const UINT stride = (width * 3 + 3) & ~3u;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * height);
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            BYTE* p = &pixels[static_cast<size_t>(y) * stride + x * 3];
            // Marks one pixel per row along the line from the top-left corner to the bottom-right;
            // for 868×524, x = 2 gives 2·524/868 = 1, so row 1.
            const bool diagonal = (x * height / width) == y;
            // The pixel format is BGR, so blue goes first and red last.
            p[0] = diagonal ? b / 2 : b;
            p[1] = diagonal ? g / 2 : g;
            p[2] = diagonal ? r / 2 : r;
        }
    }
    Check(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), pixels.data()), "pixels");
    Check(frame->Commit(), "frame commit");
    Check(encoder->Commit(), "commit");
}

struct PictureSpec {
    const wchar_t* name;
    UINT width, height;
};

// Every picture that the menu window, the steps and the hover timer load.
const PictureSpec kPictures[] = {
    {L"pic1.jpg", 868, 524},          {L"pic2.jpg", 868, 524},       {L"pic3.jpg", 868, 524},
    {L"pic4.jpg", 868, 524},          {L"pic5.jpg", 868, 524},       {L"message1.jpg", 365, 95},
    {L"message2.jpg", 365, 95},       {L"install.jpg", 125, 28},     {L"install_hi.jpg", 125, 28},
    {L"weiter.jpg", 125, 28},         {L"weiter_hi.jpg", 125, 28},   {L"go.jpg", 125, 28},
    {L"go_hi.jpg", 125, 28},          {L"check.jpg", 125, 28},       {L"check_hi.jpg", 125, 28},
    {L"schliessen.jpg", 77, 25},      {L"schliessen_hi.jpg", 77, 25},
};

}  // namespace

std::wstring DataFolder() { return AppPath() + L"\\data"; }

// Existing files are kept. n counts every entry, including skipped ones, so each name always gets
// the same colour: n = 1 gives (53, 191, 57). For n = 17 the red value 261 wraps to 5 in the BYTE
// cast.
void EnsurePictures() {
    CreateDirectoryW(DataFolder().c_str(), nullptr);
    unsigned n = 0;
    for (const PictureSpec& spec : kPictures) {
        ++n;
        const std::wstring path = DataFolder() + L"\\" + spec.name;
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        WriteJpeg(path, spec.width, spec.height, static_cast<BYTE>(40 + 13 * n), static_cast<BYTE>(200 - 9 * n),
                  static_cast<BYTE>((n * 57) % 256));
    }
}

// Throws when the file cannot be deleted, so a test never runs on with a picture still present.
void RemovePicture(const std::wstring& name) {
    const std::wstring path = DataFolder() + L"\\" + name;
    if (!DeleteFileW(path.c_str())) throw std::runtime_error("cannot remove a test picture");
}

// At rest means both windows are loaded, the menu is visible, restored and active, the background
// is maximised, and no toolkit handler is running.
bool AtRest() {
    if (!start.Loaded() || !Hintergrund.Loaded()) return false;
    const HWND menu = start.hWnd();
    return IsWindowVisible(menu) && !IsIconic(menu) && GetActiveWindow() == menu &&
           start.State() == tk::WindowState::Normal && Hintergrund.State() == tk::WindowState::Maximized &&
           IsZoomed(Hintergrund.hWnd()) && !tk::InHandler();
}

std::wstring ShownFile(const tk::Picture& picture) {
    const tk::Picture::Source* source = picture.FileSource();
    return source ? source->fullPath : std::wstring();
}

// Ordinal comparison that ignores case (the TRUE argument), so paths differing only in letter case
// match.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

bool Shows(const tk::Picture& picture, const std::wstring& name) {
    return SamePath(ShownFile(picture), strAppPath + name);
}

POINT CentreOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Returns whether done became true within 15 seconds of the clicks.
bool ClickUntil(POINT screen, const std::function<bool()>& done, int clicks) {
    ClickAt(screen, clicks);
    return PumpUntil(done, 15000);
}

// The runner is built from the runner currently in use and a callback into Record, so each command
// line it receives is logged here and answered with outcome.
RunRecorder::RunRecorder()
    : runner_(CommandRunnerInUse(), [this](const std::wstring& cmdline) { return Record(cmdline); }) {}

RunOutcome RunRecorder::Record(const std::wstring& cmdline) {
    RunRecord r;
    r.cmdline = cmdline;
    r.startLoaded = start.Loaded();
    r.backState = Hintergrund.State();
    // The menu fields are read only while the form is loaded; otherwise they keep RunRecord's
    // defaults.
    if (r.startLoaded) {
        r.startVisible = IsWindowVisible(start.hWnd()) != FALSE;
        r.startState = start.State();
        r.startTopmost = (GetWindowLongPtrW(start.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        r.startPicture = ShownFile(start.CurrentPicture());
        r.answerVisible = start.txtLoesung.Visible();
        r.answerText = start.txtLoesung.Text();
        r.label6Visible = start.Label6.Visible();
        r.bannerVisible = start.Picture7.Visible();
        r.timer2Enabled = start.Timer2.Enabled();
        r.stepButtonVisible = start.Picture2.Visible();
    }
    runs.push_back(r);
    return outcome;
}

void MenuTest::SetUp() {
    EnsurePictures();
    ShownMessages().clear();
    intStep = 1;
    intLanguage = 0;
    strFSPath = L"C:\\Sim";
    // The explicit length 5 keeps the embedded NUL and the trailing space that the literal holds
    // after "D:\".
    strCDPath = std::wstring(L"D:\\\0 ", 5);
}

// Recreates any picture a test deleted with RemovePicture, so the next test starts with the full
// set.
void MenuTest::TearDown() { EnsurePictures(); }

void MenuTest::ShowMenu() {
    tk::Dispatch([] { Hintergrund.Show(); });
    Settle();
}

void MenuTest::ClickStep() {
    tk::Dispatch([] { start.Picture2_Click(); });
}

// Waits up to 10 seconds for AtRest, pumps 100 ms more and checks again, so a state that passes
// only briefly still fails.
void MenuTest::Settle() {
    ASSERT_TRUE(PumpUntil(AtRest, 10000)) << "the menu does not come to rest";
    PumpFor(100);
    ASSERT_TRUE(AtRest());
}

// From step 1, two step clicks, each followed by Settle, must reach step 3.
void MenuTest::GoToStep3() {
    ClickStep();
    Settle();
    ClickStep();
    Settle();
    ASSERT_EQ(intStep, 3);
}

// The answer is typed before the step click, and the test requires step 4 afterwards.
void MenuTest::GoToStep4() {
    GoToStep3();
    start.txtLoesung.SetText(L"Dornfeldhof");
    ClickStep();
    Settle();
    ASSERT_EQ(intStep, 4);
}

}  // namespace menutest
