#pragma once
// Forms: borderless top-level windows that load and unload as whole units
// with their controls, and the activation rule of the program's own forms.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Picture.h"
#include "toolkit/Screen.h"
#include "toolkit/Window.h"

namespace tk {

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
class Form : private detail::OwnWindow {
public:
    explicit Form(FormDesign design);
    virtual ~Form();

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

    // Its window; loads the form first.
    HWND hWnd();
    // Its window; null while it is not loaded. Never loads.
    HWND WindowIfLoaded() const { return hwnd_; }
    void LoadPicture(const std::wstring& path);   // background picture
    const Picture& CurrentPicture() const { return picture_; }
    const FormDesign& Design() const { return design_; }
    // Keyboard focus order of the windowed controls, hidden ones skipped.
    void SetTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }

private:
    friend class Control;
    friend class Timer;
    friend int Run();
    void Register(Control& control);
    void Register(Timer& timer);
    void Invalidate(const RECT* pixels);
    // Moves the focus on for Tab (or back for Shift+Tab); false when no
    // control can take it.
    bool HandleTab(bool backwards);

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Draws the form's colour, picture and windowless controls within `area`:
    // for WM_PAINT and WM_PRINTCLIENT alike.
    void PaintClient(HDC dc, const RECT& area);
    void ApplyState(WindowState state);

    const FormDesign design_;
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

// What became of the search for another running copy of this program.
enum class RunningCopy {
    NotFound,         // no other process with form windows (yet, or any more)
    BroughtToFront,   // its highest shown window, or the notice about it, is in front now
    Away,             // every window of it is hidden or minimized
};

// Brings another running copy of this program (a process with form windows)
// to the front: its highest shown window that is not minimized, or else the
// shown box titled with the program's title of an earlier start that found
// it away. A minimized or hidden window is left as it is.
RunningCopy BringRunningCopyToFront();
// Whether another running copy of this program shows a window: one that is
// neither hidden nor minimized. Brings nothing forward.
bool RunningCopyShows();

}  // namespace tk
