#pragma once
// Our small windowing toolkit on raw Win32: forms and their controls, placed
// in twips, loaded and unloaded as whole units, with pictures from JPEG files
// or from the program's resources, timers, and one report for a failure that
// no handler catches.
//
// Rules every form keeps:
// - A form object lives for the whole run. Its window and controls exist only
//   while it is loaded. Show, a state change or any property read or set on
//   an unloaded form (or on one of its controls) loads it first, and
//   Form_Load runs to its end before the show or change takes effect.
// - Every load brings every control back to its design state.
// - Form_Activate runs each time the form becomes the active one among the
//   program's own forms: not on a switch in from another program, not again
//   while it stays active. It runs from the event loop after the handler
//   that caused the activation has returned (or inside a DoEvents).
// - Setting the state a form already has changes nothing and runs nothing.
//   Showing a shown form brings it to the front and activates it. Hiding the
//   active form passes activation to the program's form behind it.
// - Timers tick while their form is loaded, hidden or minimized too; a tick
//   never runs while another handler runs.
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helpers/Failure.h"

namespace tk {

// ---------------------------------------------------------------- failures

// An operation that failed (what failed, and the file it concerned), and
// Raise, which throws it: shared with the helpers below the toolkit.
using ::Failure;
using ::Raise;

// Shows the report of a failure no handler caught and ends the process with
// exit code 1: a message box (ShowMessage) naming what failed and the file;
// the process ends when it is closed.
[[noreturn]] void ReportFailure(const Failure& failure);

// Shows a message box titled with the program's title, above every window of
// the program (the topmost menu window included) and in the foreground, and
// returns when the user has closed it. Meanwhile the program's windows take
// no input and none of its handlers runs.
void ShowMessage(const std::wstring& text);
// True while such a box is up.
bool MessageUp();
// Tests replace the box (a real one would wait for a click).
using MessageShower = void (*)(const std::wstring& text);
void SetMessageShower(MessageShower shower);   // nullptr: the real box

// Tests replace the report (a real box would wait for a click). The
// replacement must not return normally: throw or end the process.
using FailureReporter = void (*)(const Failure&);
void SetFailureReporter(FailureReporter reporter);   // nullptr: the real box

// The program's title, used by the failure report.
void SetAppTitle(std::wstring title);
const std::wstring& AppTitle();

// Runs an event handler: counts the handler depth and sends a failure that
// escapes it to the report. Every event the toolkit raises goes through here.
void Dispatch(const std::function<void()>& handler);
// True while an event handler runs.
bool InHandler();

// ---------------------------------------------------------------- screen

// The screen's twips per pixel (1440 / logical pixels per inch).
double TwipsPerPixelX();
double TwipsPerPixelY();

// The program folder: the folder of the program file, without a trailing
// backslash except at a drive root ("C:\").
std::wstring AppPath();

// Ends the process at once: no unload handling, nothing saved. A failure
// that the user has been told of ends with a code other than 0.
[[noreturn]] void End(UINT exitCode = 0);

// Starts OLE on the program's thread for the rest of the process (pictures
// are decoded through it); later calls do nothing. True when OLE is ready.
bool StartOle();

// Processes the pending window events once (the same pump as DoEvents).
void ProcessEvents();

// Runs the event loop until the process ends.
int Run();

// ---------------------------------------------------------------- colours, pointers, fonts

struct Color {
    static Color System(int index) { return Color{true, index, 0}; }
    static Color Rgb(int r, int g, int b) { return Color{false, 0, RGB(r, g, b)}; }
    COLORREF Resolve() const { return system ? GetSysColor(index) : rgb; }
    bool system;
    int index;
    COLORREF rgb;
};

enum class MousePointer { Default, Arrow, Cross };

struct FontSpec {
    std::wstring name{};   // empty: the toolkit's default font
    int points = 0;
    bool bold = false;
};

// ---------------------------------------------------------------- pictures

// A decoded picture, shared between the controls that show it.
class Picture {
public:
    Picture() = default;
    // From a JPEG (or any picture the platform decodes) file; raises a
    // failure naming the file when it is missing or unreadable.
    static Picture FromFile(const std::wstring& path);
    // A picture built into the program's resources (bitmap resource id).
    static Picture FromResource(int resourceId);

    bool Empty() const { return !data_; }
    int WidthPixels() const;
    int HeightPixels() const;
    // Draws at (x, y) at its own size, cut off at clipWidth x clipHeight.
    void Draw(HDC dc, int x, int y, int clipWidth, int clipHeight) const;

    // The file a picture came from and its state on disk: a set whose file
    // is unchanged (same full path, size and last write time) can be skipped.
    struct Source {
        std::wstring fullPath;
        ULONGLONG size = 0;
        FILETIME lastWrite{};
        bool SameAs(const Source& o) const;
    };
    const Source* FileSource() const;

    struct Data;
private:
    friend bool SetPictureFromFile(Picture& target, const std::wstring& path);
    std::shared_ptr<const Data> data_;
};

// Sets `target` to the picture in `path` unless `target` already shows that
// file unchanged on disk; returns true when `target` changed. Raises a
// failure naming the file when it is missing or unreadable.
bool SetPictureFromFile(Picture& target, const std::wstring& path);

// ---------------------------------------------------------------- forms and controls

class Form;

// The part every control shares: place and size in twips, visibility, and
// the design state that every load of its form brings back.
class Control {
public:
    Control(Form& owner, int left, int top, int width, int height, bool visible);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Left();
    int Top();
    int Width();
    int Height();
    bool Visible();
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void SetVisible(bool visible);
    void Move(int left, int top, int width, int height);

    Form& Owner() const { return owner_; }

    // Toolkit internals: called by the owning form.
    virtual void ResetToDesign();
    virtual void Create(HWND parent) { (void)parent; }
    virtual void Destroy() {}
    virtual bool IsWindowed() const { return false; }
    virtual HWND WindowHandle() const { return nullptr; }   // never loads; null when windowless
    virtual void Paint(HDC dc) { (void)dc; }   // windowless controls draw on the form
    RECT PixelRect() const;

protected:
    void Changed();            // repaint after a change
    virtual void Placed() {}   // place or size or visibility changed
    Form& owner_;
    struct Geometry { int left, top, width, height; bool visible; };
    void Reposition(const Geometry& next);   // the form is loaded; sets now_ and repaints
    Geometry design_;
    Geometry now_;
};

struct PictureBoxDesign {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    Color back = Color::System(COLOR_BTNFACE);
    int pictureId = 0;   // built-in picture, 0 for none
    MousePointer pointer = MousePointer::Default;
};

// A picture box: a child window over the labels and images, showing its
// picture at its own size from the top-left corner, clipped at its edges.
class PictureBox : public Control {
public:
    PictureBox(Form& owner, const PictureBoxDesign& design, std::function<void()> click = {});
    ~PictureBox() override;
    // Loads a picture file into the box (skipped when it already shows that file unchanged).
    void LoadPicture(const std::wstring& path);
    HWND hWnd();

    void ResetToDesign() override;
    void Create(HWND parent) override;
    void Destroy() override;
    bool IsWindowed() const override { return true; }
    HWND WindowHandle() const override { return hwnd_; }
    const Picture& CurrentPicture() const { return picture_; }
    void OnClick();
    void OnPaint(HDC dc);
    MousePointer Pointer() const { return design2_.pointer; }
    COLORREF BackColor() const { return design2_.back.Resolve(); }
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
protected:
    void Placed() override;
private:
    PictureBoxDesign design2_;
    std::function<void()> click_;
    Picture picture_;
    HWND hwnd_ = nullptr;
    bool pressed_ = false;   // the left button went down over the box
};

struct TextBoxDesign {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int maxLength = 0;   // 0: no limit
    FontSpec font{};
    MousePointer pointer = MousePointer::Default;
};

// A one-line text box with the platform's default border and colours.
class TextBox : public Control {
public:
    TextBox(Form& owner, const TextBoxDesign& design);
    ~TextBox() override;
    std::wstring Text();
    void SetText(const std::wstring& text);
    HWND hWnd();

    void ResetToDesign() override;
    void Create(HWND parent) override;
    void Destroy() override;
    bool IsWindowed() const override { return true; }
    HWND WindowHandle() const override { return hwnd_; }
    MousePointer Pointer() const { return design2_.pointer; }
protected:
    void Placed() override;
private:
    TextBoxDesign design2_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
};

struct LabelDesign {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    std::wstring caption{};
    Color fore = Color::System(COLOR_BTNTEXT);
    Color back = Color::System(COLOR_BTNFACE);
    bool transparent = false;
    FontSpec font{};
};

// A label, drawn on its form: word-wrapped caption, opaque or transparent.
class Label : public Control {
public:
    Label(Form& owner, const LabelDesign& design);
    std::wstring Caption();
    void SetCaption(const std::wstring& caption);

    void ResetToDesign() override;
    void Paint(HDC dc) override;
private:
    LabelDesign design2_;
    std::wstring caption_;
    HFONT font_ = nullptr;
};

struct ImageDesign {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int pictureId = 0;
    bool sizeToPicture = true;   // takes its picture's size
};

// An image, drawn on its form: its picture at its own size from the top-left corner.
class Image : public Control {
public:
    Image(Form& owner, const ImageDesign& design);
    void LoadPicture(const std::wstring& path);
    const Picture& CurrentPicture() const { return picture_; }

    void ResetToDesign() override;
    void Paint(HDC dc) override;
private:
    void SizeToPicture();
    ImageDesign design2_;
    Picture picture_;
};

// A timer of a form: ticks every `interval` ms while enabled and its form is loaded.
class Timer {
public:
    Timer(Form& owner, unsigned interval, bool enabled, std::function<void()> tick);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    bool Enabled();
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }

    // Toolkit internals.
    void ResetToDesign();
    void Start();
    void Stop();
    void OnTick();
    UINT_PTR Id() const { return id_; }
private:
    Form& owner_;
    unsigned interval_;
    bool designEnabled_;
    bool enabled_;
    std::function<void()> tick_;
    UINT_PTR id_;
    bool running_ = false;
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct FormDesign {
    std::wstring title{};
    int width = 0, height = 0;   // twips; borderless, so window and client are one
    int left = 0, top = 0;       // twips; ignored when centred
    bool centred = false;        // centred on the screen when first shown after a load
    Color back = Color::System(COLOR_BTNFACE);
    int pictureId = 0;           // built-in background picture
    int iconId = 0;
    bool taskbar = false;
    MousePointer pointer = MousePointer::Default;
    WindowState state = WindowState::Normal;
};

// A borderless top-level form. Concrete forms derive from it, declare their
// controls as members (in design order) and override the handlers.
class Form {
public:
    explicit Form(FormDesign design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    virtual void Form_Load() {}
    virtual void Form_Activate() {}

    void Load();       // no-op when loaded
    void Unload();     // destroys the window and controls; no-op when not loaded
    void Show();
    void Hide();
    bool Loaded() const { return hwnd_ != nullptr; }   // never loads
    bool Visible();

    WindowState State();
    void SetState(WindowState state);

    int Left();
    int Top();
    int Width();
    int Height();
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);

    HWND hWnd();
    void LoadPicture(const std::wstring& path);   // background picture
    const Picture& CurrentPicture() const { return picture_; }

    // Toolkit internals.
    void Register(Control& control);
    void Register(Timer& timer);
    void Invalidate(const RECT* pixels);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    const FormDesign& Design() const { return design_; }
    // Keyboard focus order of the windowed controls, hidden ones skipped.
    void SetTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }
    bool HandleTab(bool backwards);

private:
    void ApplyState(WindowState state);
    FormDesign design_;
    HWND hwnd_ = nullptr;
    Picture picture_;
    WindowState state_ = WindowState::Normal;
    bool shownSinceLoad_ = false;
    int width_ = 0, height_ = 0;   // twips, while loaded
    std::vector<Control*> controls_;
    std::vector<Timer*> timers_;
    std::vector<Control*> tabOrder_;
};

// Every form constructed so far, in construction order.
const std::vector<Form*>& Forms();

// Brings another running copy of this program (a process with form windows)
// to the front: its highest shown window that is not minimized. A copy whose
// windows are all hidden or minimized is left as it is. True when a window
// came to the front.
bool BringRunningCopyToFront();

}  // namespace tk
