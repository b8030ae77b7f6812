#pragma once
// The controls of a form and the terms their designs are written in: places
// in twips, colours, mouse pointers, fonts. Picture boxes and the text box
// are child windows above the labels and images, which their form draws.
#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/Picture.h"
#include "toolkit/Window.h"

namespace tk {

class Form;

// ---------------------------------------------------------------- colours, pointers, fonts, places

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

// Where a control lies on its form, in twips, and whether it is shown.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};

// ---------------------------------------------------------------- controls

// The part every control shares: its place, and the design state that every
// load of its form brings back.
class Control {
public:
    Control(Form& owner, const Place& design);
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
    // Its place on its form in pixels, as drawn; never loads.
    RECT PixelRect() const;
    // Its child window; null while its form is not loaded, and for a
    // control that has none. Never loads.
    virtual HWND WindowIfLoaded() const { return nullptr; }

protected:
    void ResetPlace(const Place& design) { now_ = design; }
    void Changed();                               // repaint after a change
    void InvalidateOnForm(const RECT& pixels);    // repaint a part of the form
    virtual void Placed() {}   // place or size or visibility changed
    Form& owner_;
    Place now_;

private:
    friend class Form;
    // What the form does with its controls on a load, an unload and a paint.
    virtual void ResetToDesign() = 0;
    virtual void Create(HWND parent) { (void)parent; }
    virtual void Destroy() {}
    virtual bool IsWindowed() const { return false; }
    virtual void Paint(HDC dc) { (void)dc; }   // windowless controls draw on the form
    void Reposition(const Place& next);        // the form is loaded; sets now_ and repaints
};

// A control with a child window of its own, above the windowless ones.
class WindowedControl : public Control {
public:
    // Its window; loads its form first.
    HWND hWnd();

protected:
    using Control::Control;

private:
    bool IsWindowed() const final { return true; }
    void Placed() final;   // the window follows
};

struct PictureBoxDesign {
    Place place{};
    Color back = Color::System(COLOR_BTNFACE);
    int pictureId = 0;   // built-in picture, 0 for none
    MousePointer pointer = MousePointer::Default;
};

// A picture box: a child window over the labels and images, showing its
// picture at its own size from the top-left corner, clipped at its edges.
class PictureBox : public WindowedControl, private detail::OwnWindow {
public:
    PictureBox(Form& owner, const PictureBoxDesign& design, std::function<void()> click = {});
    ~PictureBox() override;
    // Loads a picture file into the box (skipped when it already shows that file unchanged).
    void LoadPicture(const std::wstring& path);
    const Picture& CurrentPicture() const { return picture_; }
    MousePointer Pointer() const { return design_.pointer; }
    COLORREF BackColor() const { return design_.back.Resolve(); }
    HWND WindowIfLoaded() const override { return hwnd_; }

private:
    void ResetToDesign() override;
    void Create(HWND parent) override;
    void Destroy() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Draws the box: for WM_PAINT and WM_PRINTCLIENT alike.
    void PaintClient(HDC dc);

    const PictureBoxDesign design_;
    std::function<void()> click_;
    Picture picture_;
    bool pressed_ = false;   // the left button went down over the box
};

struct TextBoxDesign {
    Place place{};
    int maxLength = 0;   // 0: no limit
    FontSpec font{};
    MousePointer pointer = MousePointer::Default;
};

// A one-line text box with the platform's default border and colours.
class TextBox : public WindowedControl {
public:
    TextBox(Form& owner, const TextBoxDesign& design);
    ~TextBox() override;
    std::wstring Text();
    void SetText(const std::wstring& text);
    MousePointer Pointer() const { return design_.pointer; }
    HWND WindowIfLoaded() const override { return hwnd_; }

private:
    void ResetToDesign() override;
    void Create(HWND parent) override;
    void Destroy() override;

    const TextBoxDesign design_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
};

struct LabelDesign {
    Place place{};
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

private:
    void ResetToDesign() override;
    void Paint(HDC dc) override;

    const LabelDesign design_;
    std::wstring caption_;
    HFONT font_ = nullptr;
};

struct ImageDesign {
    Place place{};
    int pictureId = 0;
    bool sizeToPicture = true;   // takes its picture's size
};

// An image, drawn on its form: its picture at its own size from the top-left corner.
class Image : public Control {
public:
    Image(Form& owner, const ImageDesign& design);
    void LoadPicture(const std::wstring& path);
    const Picture& CurrentPicture() const { return picture_; }

private:
    void ResetToDesign() override;
    void Paint(HDC dc) override;
    void SizeToPicture();

    const ImageDesign design_;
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

private:
    friend class Form;
    // What the form does with its timers on a load, an unload and a tick.
    void ResetToDesign();
    void Start();
    void Stop();
    void OnTick();
    UINT_PTR Id() const { return id_; }

    Form& owner_;
    unsigned interval_;
    bool designEnabled_;
    bool enabled_;
    std::function<void()> tick_;
    UINT_PTR id_;
    bool running_ = false;
};

}  // namespace tk
