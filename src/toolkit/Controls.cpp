// The controls of a form: picture boxes and the text box are child windows;
// labels and images are drawn by their form.
#include "toolkit/Internal.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace tk {
namespace detail {

// Returns the stock GUI font for an all-default spec. Any other spec is built once from the GUI
// font's LOGFONT, with only the fields it sets changed, and cached by name, size and boldness for
// the rest of the run; cached fonts are never deleted. If creation fails, the GUI font is cached
// under that key, so it is never retried.
HFONT FontFor(const FontSpec& spec) {
    const HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (spec.name.empty() && spec.points == 0 && !spec.bold) return gui;
    static std::map<std::tuple<std::wstring, int, bool>, HFONT> fonts;   // kept for the whole run
    const auto key = std::make_tuple(spec.name, spec.points, spec.bold);
    const auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;

    LOGFONTW font{};
    GetObjectW(gui, sizeof(font), &font);
    if (!spec.name.empty()) {
        // A face name longer than LF_FACESIZE - 1 (31) characters is cut short, leaving room for
        // the terminating NUL.
        const size_t n = std::min(spec.name.size(), static_cast<size_t>(LF_FACESIZE - 1));
        std::copy_n(spec.name.c_str(), n, font.lfFaceName);
        font.lfFaceName[n] = L'\0';
        font.lfCharSet = DEFAULT_CHARSET;
    }
    if (spec.points > 0) {
        // A negative height asks for a character height rather than a cell height. For example, 10
        // points at 96 dpi gives MulDiv(10, 96, 72) = 13, so lfHeight is -13.
        font.lfHeight = -MulDiv(spec.points, ScreenDpi().y, 72);
        font.lfWidth = 0;
    }
    // The weight is always set, so any non-default spec that is not bold comes out FW_NORMAL.
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    HFONT created = CreateFontIndirectW(&font);
    if (!created) created = gui;
    fonts.emplace(key, created);
    return created;
}

// Default takes the caller's cursor: the I-beam for a text box, the arrow for picture boxes and
// forms.
HCURSOR CursorFor(MousePointer pointer, LPCSTR defaultCursor) {
    switch (pointer) {
    case MousePointer::Arrow: return LoadCursorA(nullptr, IDC_ARROW);
    case MousePointer::Cross: return LoadCursorA(nullptr, IDC_CROSS);
    case MousePointer::Default: break;
    }
    return LoadCursorA(nullptr, defaultCursor);
}

}  // namespace detail

namespace {

const wchar_t kPictureBoxClass[] = L"LindrovaPictureBox";

// Installed only for text boxes whose pointer is not Default; data holds the TextBox. The subclass
// removes itself when the window is destroyed.
LRESULT CALLBACK TextBoxSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR data) {
    // Only the client area is covered; the border keeps its system cursors.
    if (msg == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
        const auto* box = reinterpret_cast<const TextBox*>(data);
        SetCursor(detail::CursorFor(box->Pointer(), IDC_IBEAM));
        return TRUE;
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &TextBoxSubclass, id);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

int RectWidth(const RECT& r) { return r.right - r.left; }
int RectHeight(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Form& owner, const Place& design) : owner_(owner), now_(design) {
    owner.Register(*this);
}

// Every getter loads the form first, so reading a control of an unloaded form creates its window
// and resets every control to its design.
int Control::Left() { owner_.Load(); return now_.left; }
int Control::Top() { owner_.Load(); return now_.top; }
int Control::Width() { owner_.Load(); return now_.width; }
int Control::Height() { owner_.Load(); return now_.height; }
bool Control::Visible() { owner_.Load(); return now_.visible; }

// Each setter copies the current place, changes one field and passes the result to Reposition.
void Control::SetLeft(int twips) { owner_.Load(); Place p = now_; p.left = twips; Reposition(p); }
void Control::SetTop(int twips) { owner_.Load(); Place p = now_; p.top = twips; Reposition(p); }
void Control::SetWidth(int twips) { owner_.Load(); Place p = now_; p.width = twips; Reposition(p); }
void Control::SetHeight(int twips) { owner_.Load(); Place p = now_; p.height = twips; Reposition(p); }
void Control::SetVisible(bool visible) { owner_.Load(); Place p = now_; p.visible = visible; Reposition(p); }

void Control::Move(int left, int top, int width, int height) {
    owner_.Load();
    Reposition(Place{left, top, width, height, now_.visible});
}

// Negative sizes are clamped to 0. A windowless control repaints its old rectangle if it was shown
// and its new one if it is shown now, so a move also erases where it was. A windowed control's
// child window follows through Placed.
void Control::Reposition(const Place& next) {
    const RECT before = PixelRect();
    const bool wasVisible = now_.visible;
    now_ = next;
    now_.width = std::max(now_.width, 0);
    now_.height = std::max(now_.height, 0);
    if (!IsWindowed()) {
        if (wasVisible) owner_.Invalidate(&before);
        if (now_.visible) {
            const RECT after = PixelRect();
            owner_.Invalidate(&after);
        }
    }
    Placed();
}

// Each of the four values is converted from twips separately, and the right and bottom edges are
// the left and top plus the converted size.
RECT Control::PixelRect() const {
    const int x = detail::PixelsX(now_.left);
    const int y = detail::PixelsY(now_.top);
    return RECT{x, y, x + detail::PixelsX(now_.width), y + detail::PixelsY(now_.height)};
}

// A windowed control repaints only its own child window. A hidden windowless control repaints
// nothing.
void Control::Changed() {
    if (IsWindowed()) {
        if (HWND hwnd = WindowIfLoaded()) InvalidateRect(hwnd, nullptr, FALSE);
    } else if (now_.visible) {
        const RECT r = PixelRect();
        owner_.Invalidate(&r);
    }
}

void Control::InvalidateOnForm(const RECT& pixels) { owner_.Invalidate(&pixels); }

// ---------------------------------------------------------------- WindowedControl

HWND WindowedControl::hWnd() {
    owner_.Load();
    return WindowIfLoaded();
}

// The show or hide flag makes the window's visibility follow now_.visible in the same call.
void WindowedControl::Placed() {
    const HWND hwnd = WindowIfLoaded();
    if (!hwnd) return;
    const RECT r = PixelRect();
    SetWindowPos(hwnd, nullptr, r.left, r.top, RectWidth(r), RectHeight(r),
                 SWP_NOZORDER | SWP_NOACTIVATE | (now_.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(Form& owner, const PictureBoxDesign& design, std::function<void()> click)
    : WindowedControl(owner, design.place), design_(design), click_(std::move(click)) {}

PictureBox::~PictureBox() { Destroy(); }

// Repaints only when SetPictureFromFile reports a change.
void PictureBox::LoadPicture(const std::wstring& path) {
    owner_.Load();
    if (SetPictureFromFile(picture_, path)) Changed();
}

// Runs on every load of the form; a pictureId of 0 leaves the box empty.
void PictureBox::ResetToDesign() {
    ResetPlace(design_.place);
    picture_ = design_.pictureId ? Picture::FromResource(design_.pictureId) : Picture();
}

// Any earlier window is destroyed first, and a press left over from it is forgotten.
void PictureBox::Create(HWND parent) {
    Destroy();
    const RECT r = PixelRect();
    pressed_ = false;
    // The second press of a double-click comes as a double-click, which
    // starts no click: a double-click is one click.
    CreateOwnWindow(kPictureBoxClass, CS_DBLCLKS, 0, L"",
                    WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (now_.visible ? WS_VISIBLE : 0), r.left,
                    r.top, RectWidth(r), RectHeight(r), parent);
}

void PictureBox::Destroy() {
    if (!hwnd_) return;
    DestroyOwnWindow();
    pressed_ = false;
}

// The picture's width and height are clipped to the client area, and only the area outside them is
// filled. For example, a 100x50 picture in an 80x120 box gives w=80 and h=50, so only the rows
// from 50 down are filled with the back colour.
void PictureBox::PaintClient(HDC dc) {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int w = std::min(picture_.WidthPixels(), static_cast<int>(client.right));
    const int h = std::min(picture_.HeightPixels(), static_cast<int>(client.bottom));
    // The back colour only where the picture does not reach, so nothing flickers.
    const int saved = SaveDC(dc);
    if (w > 0 && h > 0) ExcludeClipRect(dc, 0, 0, w, h);
    detail::Fill(dc, client, BackColor());
    RestoreDC(dc, saved);
    picture_.Draw(dc, 0, 0, client.right, client.bottom);
}

LRESULT PictureBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Nothing is erased here; PaintClient covers the whole client area.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const UniquePaintDC painting = BeginPainting(hwnd_);
        if (painting.get()) PaintClient(painting.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintClient(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        pressed_ = true;
        // The capture sends the release here even when it happens outside the box.
        SetCapture(hwnd_);
        return 0;
    case WM_LBUTTONDBLCLK:
        return 0;   // the second press of a double-click: its release is no click
    case WM_LBUTTONUP: {
        // A release with no press recorded, such as one after the capture was lost, is not a
        // click.
        if (!pressed_) return 0;
        pressed_ = false;
        ReleaseCapture();
        RECT client;
        GetClientRect(hwnd_, &client);
        // The short casts keep coordinates negative when the mouse is released left of or above
        // the box.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // A click is a press and a release over the box. The handler may
        // unload the form and so destroy this window: nothing after it.
        if (PtInRect(&client, at)) detail::FromWindow([this] { Dispatch(click_); });
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture cancels the press, so the next release is not a click.
        pressed_ = false;
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(detail::CursorFor(design_.pointer, IDC_ARROW));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Form& owner, const TextBoxDesign& design) : WindowedControl(owner, design.place), design_(design) {}

TextBox::~TextBox() { Destroy(); }

// Returns an empty string while the form is unloaded. The buffer holds one extra character for the
// NUL, then is cut to the count actually copied.
std::wstring TextBox::Text() {
    owner_.Load();
    if (!hwnd_) return std::wstring();
    const int n = GetWindowTextLengthW(hwnd_);
    if (n <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(hwnd_, &text[0], n + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

void TextBox::SetText(const std::wstring& text) {
    owner_.Load();
    if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
}

void TextBox::ResetToDesign() {
    ResetPlace(design_.place);
    font_ = detail::FontFor(design_.font);
}

void TextBox::Create(HWND parent) {
    Destroy();
    const RECT r = PixelRect();
    // A one-line edit control with a sunken client edge.
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL |
                                (now_.visible ? WS_VISIBLE : 0),
                            r.left, r.top, RectWidth(r), RectHeight(r), parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    font_ = detail::FontFor(design_.font);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(design_.maxLength), 0);
    // Subclass id 1 with this TextBox as data. The destructor's Destroy removes the window before
    // the object goes.
    if (design_.pointer != MousePointer::Default)
        SetWindowSubclass(hwnd_, &TextBoxSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
}

void TextBox::Destroy() {
    if (!hwnd_) return;
    // hwnd_ is cleared before the window is destroyed.
    DestroyWindow(std::exchange(hwnd_, nullptr));
}

// ---------------------------------------------------------------- Label

Label::Label(Form& owner, const LabelDesign& design)
    : Control(owner, design.place), design_(design), caption_(design.caption) {}

std::wstring Label::Caption() {
    owner_.Load();
    return caption_;
}

void Label::SetCaption(const std::wstring& caption) {
    owner_.Load();
    // Setting the same caption causes no repaint.
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void Label::ResetToDesign() {
    ResetPlace(design_.place);
    caption_ = design_.caption;
    font_ = detail::FontFor(design_.font);
}

// The form has already clipped drawing to this rectangle. The background is filled unless the
// label is transparent; the text itself is always drawn without a background. If font_ is not set
// yet, the font is looked up from the design.
void Label::Paint(HDC dc) {
    if (!now_.visible) return;
    RECT r = PixelRect();
    if (!design_.transparent) detail::Fill(dc, r, design_.back.Resolve());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, design_.fore.Resolve());
    const UniqueSelection font = Select(dc, font_ ? font_ : detail::FontFor(design_.font));
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r, DT_LEFT | DT_TOP | DT_WORDBREAK);
}

// ---------------------------------------------------------------- Image

Image::Image(Form& owner, const ImageDesign& design) : Control(owner, design.place), design_(design) {}

void Image::LoadPicture(const std::wstring& path) {
    owner_.Load();
    // The old rectangle is taken before resizing, so a smaller picture still erases the area of
    // the larger one. A hidden image invalidates nothing.
    const RECT before = PixelRect();
    if (!SetPictureFromFile(picture_, path)) return;
    SizeToPicture();
    if (now_.visible) {
        InvalidateOnForm(before);
        Changed();
    }
}

void Image::ResetToDesign() {
    ResetPlace(design_.place);
    picture_ = design_.pictureId ? Picture::FromResource(design_.pictureId) : Picture();
    SizeToPicture();
}

// Sets the size directly, without Reposition; the callers take care of repainting.
void Image::SizeToPicture() {
    if (!design_.sizeToPicture || picture_.Empty()) return;
    now_.width = detail::TwipsX(picture_.WidthPixels());
    now_.height = detail::TwipsY(picture_.HeightPixels());
}

void Image::Paint(HDC dc) {
    if (!now_.visible) return;
    const RECT r = PixelRect();
    picture_.Draw(dc, r.left, r.top, RectWidth(r), RectHeight(r));
}

// ---------------------------------------------------------------- Timer

namespace {
// Timer ids count up from 1 across all forms and are never reused.
UINT_PTR nextTimerId = 1;
}

Timer::Timer(Form& owner, unsigned interval, bool enabled, std::function<void()> tick)
    : owner_(owner), interval_(interval), designEnabled_(enabled), enabled_(enabled),
      tick_(std::move(tick)), id_(nextTimerId++) {
    owner.Register(*this);
}

bool Timer::Enabled() {
    owner_.Load();
    return enabled_;
}

void Timer::SetEnabled(bool enabled) {
    owner_.Load();
    if (enabled == enabled_) return;   // switching on a running timer does not restart it
    enabled_ = enabled;
    if (enabled_) Start();
    else Stop();
}

// Stops the timer and brings back the design's enabled state; Form::Load calls Start right after
// this.
void Timer::ResetToDesign() {
    Stop();
    enabled_ = designEnabled_;
}

void Timer::Start() {
    // Does nothing while disabled, with interval 0, while the form is unloaded, or when already
    // running. running_ becomes true only if SetTimer succeeds.
    if (!enabled_ || interval_ == 0 || !owner_.Loaded() || running_) return;
    running_ = SetTimer(owner_.WindowIfLoaded(), id_, interval_, nullptr) != 0;
}

void Timer::Stop() {
    // KillTimer needs the form's window, but running_ is cleared in every case.
    if (running_ && owner_.Loaded()) KillTimer(owner_.WindowIfLoaded(), id_);
    running_ = false;
}

void Timer::OnTick() {
    // A tick never runs inside another handler (not even in its DoEvents);
    // the next tick comes soon enough.
    if (!running_ || InHandler()) return;
    Dispatch(tick_);
}

}  // namespace tk
