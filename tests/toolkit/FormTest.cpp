// Forms: loading on first use, the design state on every load, window
// states, places and sizes in twips.
#include <gtest/gtest.h>

#include "toolkit/TestSupport.h"

using namespace testing_tk;

namespace {

tk::FormDesign SampleDesign(int left = 1500, int top = 1500, int width = 3000, int height = 2250) {
    return FormAt(L"Sample", left, top, width, height);
}

tk::LabelDesign LabelAt(int left, int top, int width, int height, const wchar_t* caption) {
    tk::LabelDesign d{left, top, width, height};
    d.caption = caption;
    return d;
}

tk::TextBoxDesign TextAt(int left, int top, int width, int height, int maxLength) {
    tk::TextBoxDesign d{left, top, width, height};
    d.maxLength = maxLength;
    return d;
}

struct SampleForm : tk::Form {
    explicit SampleForm(tk::FormDesign d = SampleDesign()) : tk::Form(std::move(d)) {}
    int loads = 0;
    int activations = 0;
    // Starts true, so the later false proves that Form_Load itself ran and saw no visible window.
    bool visibleDuringLoad = true;
    bool boxExistedDuringLoad = false;
    tk::PictureBox box{*this, {150, 150, 1500, 375}};
    tk::TextBox text{*this, TextAt(150, 750, 1500, 375, 11)};
    tk::Label label{*this, LabelAt(1650, 150, 1200, 300, L"Design")};
    tk::Image image{*this, {1650, 750, 600, 600}};
    // The Timer is designed with a 50 ms interval and disabled, so a reload must bring back
    // Enabled() == false.
    tk::Timer timer{*this, 50, false, [] {}};
    void Form_Load() override {
        ++loads;
        // Captures visibility and whether child windows exist at load time, for the tests to check
        // after the fact.
        visibleDuringLoad = IsWindowVisible(hWnd()) != FALSE;
        boxExistedDuringLoad = IsWindow(box.hWnd()) != FALSE;
    }
    void Form_Activate() override { ++activations; }
};

}  // namespace

TEST(ToolkitForm, StateChangeOfUnloadedFormLoadsItWithoutShowing) {
    SampleForm form;
    ASSERT_FALSE(form.Loaded());
    EXPECT_EQ(form.loads, 0);
    form.SetState(tk::WindowState::Minimized);
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(form.loads, 1);
    EXPECT_TRUE(form.boxExistedDuringLoad);
    EXPECT_FALSE(form.visibleDuringLoad);
    EXPECT_FALSE(IsWindowVisible(form.hWnd()));
    EXPECT_EQ(form.State(), tk::WindowState::Minimized);
    PumpFor(100);
    EXPECT_EQ(form.activations, 0);
    // The stored state applies when the form is shown.
    form.Show();
    EXPECT_TRUE(IsIconic(form.hWnd()));
}

TEST(ToolkitForm, AnyPropertyOfTheFormOrAControlLoadsIt) {
    const std::vector<std::pair<const char*, std::function<void(SampleForm&)>>> cases = {
        {"form Left", [](SampleForm& f) { f.Left(); }},
        {"form Width set", [](SampleForm& f) { f.SetWidth(4000); }},
        {"form Visible", [](SampleForm& f) { f.Visible(); }},
        {"form State", [](SampleForm& f) { f.State(); }},
        {"form hWnd", [](SampleForm& f) { f.hWnd(); }},
        {"form Hide", [](SampleForm& f) { f.Hide(); }},
        {"control Left", [](SampleForm& f) { f.box.Left(); }},
        {"control Visible set", [](SampleForm& f) { f.image.SetVisible(false); }},
        {"label Caption", [](SampleForm& f) { f.label.Caption(); }},
        {"text Text", [](SampleForm& f) { f.text.Text(); }},
        {"timer Enabled", [](SampleForm& f) { f.timer.Enabled(); }},
    };
    for (const auto& c : cases) {
        SampleForm form;
        // Each case touches one property of a fresh form. The form must then be loaded exactly
        // once and still hidden.
        c.second(form);
        EXPECT_TRUE(form.Loaded()) << c.first;
        EXPECT_EQ(form.loads, 1) << c.first;
        EXPECT_FALSE(IsWindowVisible(form.hWnd())) << c.first;
    }
}

TEST(ToolkitForm, LoadedFormIsNotLoadedAgain) {
    SampleForm form;
    // The explicit Load and every later call find the form already loaded, so the count stays 1.
    form.Load();
    form.Show();
    form.Hide();
    form.SetState(tk::WindowState::Maximized);
    form.label.SetCaption(L"x");
    EXPECT_EQ(form.loads, 1);
}

TEST(ToolkitForm, EveryLoadBringsTheDesignStateBack) {
    PictureFiles files;
    SampleForm form;
    form.Show();
    // Changes every kind of control, the form's picture and its width while shown; all must revert
    // to the design on the next load.
    form.box.Move(3000, 1500, 600, 300);
    form.box.SetVisible(false);
    form.box.LoadPicture(files.Red());
    form.label.SetCaption(L"Changed");
    form.label.SetVisible(false);
    form.text.SetText(L"typed");
    form.text.SetLeft(0);
    form.image.LoadPicture(files.Blue());
    form.timer.SetEnabled(true);
    form.LoadPicture(files.Back());
    form.SetWidth(6000);

    form.Unload();
    EXPECT_FALSE(form.Loaded());
    // State changes load an unloaded form without showing it, as the first test shows.
    form.SetState(tk::WindowState::Minimized);   // loads again

    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(form.box.Left(), 150);
    EXPECT_EQ(form.box.Top(), 150);
    EXPECT_EQ(form.box.Width(), 1500);
    EXPECT_EQ(form.box.Height(), 375);
    EXPECT_TRUE(form.box.Visible());
    EXPECT_TRUE(form.box.CurrentPicture().Empty());
    RECT r;
    GetWindowRect(form.box.hWnd(), &r);
    // 1500 design twips are 100 pixels, not the 40 pixels of the 600-twip Move above.
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(form.label.Caption(), L"Design");
    EXPECT_TRUE(form.label.Visible());
    EXPECT_EQ(form.text.Text(), L"");
    EXPECT_EQ(form.text.Left(), 150);
    EXPECT_TRUE(form.image.CurrentPicture().Empty());
    EXPECT_EQ(form.image.Width(), 600);
    EXPECT_FALSE(form.timer.Enabled());
    EXPECT_TRUE(form.CurrentPicture().Empty());
    EXPECT_EQ(form.Width(), 3000);
    EXPECT_FALSE(form.Visible());
}

TEST(ToolkitForm, UnloadInsideAHandlerAndReloadByStateChange) {
    SampleForm form;
    form.Show();
    PumpUntil([&] { return form.activations == 1; });
    HWND first = form.hWnd();
    std::vector<std::string> trace;
    tk::Dispatch([&] {
        form.Hide();
        form.Unload();
        // Unload takes effect at once even inside a handler, so the trace reads "unloaded" before
        // the reload.
        trace.push_back(form.Loaded() ? "loaded" : "unloaded");
        form.SetState(tk::WindowState::Minimized);
        trace.push_back(form.Loaded() ? "loaded" : "unloaded");
        trace.push_back(form.Visible() ? "visible" : "hidden");
        form.label.SetCaption(L"after reload");
    });
    EXPECT_EQ(trace, (std::vector<std::string>{"unloaded", "loaded", "hidden"}));
    EXPECT_EQ(form.loads, 2);
    EXPECT_FALSE(IsWindow(first));
    // The reload creates a new window, so a handle kept from before the unload is stale.
    EXPECT_NE(form.hWnd(), first);
    EXPECT_EQ(form.label.Caption(), L"after reload");
    form.SetState(tk::WindowState::Normal);
    form.Show();
    EXPECT_TRUE(IsWindowVisible(form.hWnd()));
    EXPECT_FALSE(IsIconic(form.hWnd()));
}

TEST(ToolkitForm, UnloadOfAnUnloadedFormDoesNothing) {
    SampleForm form;
    form.Unload();
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(form.loads, 0);
}

TEST(ToolkitForm, WindowStatesOfHiddenAndShownForms) {
    using S = tk::WindowState;
    struct Case { S hiddenState; S shownThen; };
    const Case cases[] = {
        {S::Normal, S::Maximized}, {S::Normal, S::Minimized}, {S::Maximized, S::Normal},
        {S::Maximized, S::Minimized}, {S::Minimized, S::Normal}, {S::Minimized, S::Maximized},
    };
    // Reads the window's real state; iconic is checked first, so a minimized window counts as
    // Minimized.
    auto actual = [](HWND h) { return IsIconic(h) ? S::Minimized : IsZoomed(h) ? S::Maximized : S::Normal; };
    for (const Case& c : cases) {
        SampleForm form;
        form.SetState(c.hiddenState);
        EXPECT_EQ(form.State(), c.hiddenState);
        EXPECT_FALSE(form.Visible());
        form.Show();
        // A state set while hidden applies when the form is first shown.
        EXPECT_EQ(actual(form.hWnd()), c.hiddenState);
        form.SetState(c.shownThen);
        EXPECT_EQ(actual(form.hWnd()), c.shownThen);
        EXPECT_EQ(form.State(), c.shownThen);
        form.Unload();
    }
}

TEST(ToolkitForm, NormalFromMinimizedAfterMaximizedIsNormal) {
    SampleForm form;
    form.SetState(tk::WindowState::Maximized);
    form.Show();
    // Windows would restore a window minimized from maximized back to maximized. The following
    // Normal must give a normal window of the design width instead.
    form.SetState(tk::WindowState::Minimized);
    ASSERT_TRUE(IsIconic(form.hWnd()));
    form.SetState(tk::WindowState::Normal);
    EXPECT_FALSE(IsIconic(form.hWnd()));
    EXPECT_FALSE(IsZoomed(form.hWnd()));
    EXPECT_EQ(form.Width(), 3000);
}

TEST(ToolkitForm, SettingTheSameStateChangesNothing) {
    using S = tk::WindowState;
    for (S state : {S::Normal, S::Minimized, S::Maximized}) {
        SampleForm form;
        form.SetState(state);
        form.Show();
        PumpUntil([&] { return form.activations == 1; });
        RECT before;
        GetWindowRect(form.hWnd(), &before);
        {
            // The braces limit the counters to the repeated SetState and the pump after it. Zero
            // moves and zero activations mean the same state was a no-op.
            MessageCounter moves(form.hWnd(), WM_WINDOWPOSCHANGING);
            MessageCounter activates(form.hWnd(), WM_ACTIVATE);
            form.SetState(state);
            PumpFor(100);
            EXPECT_EQ(moves.Count(), 0);
            EXPECT_EQ(activates.Count(), 0);
        }
        RECT after;
        GetWindowRect(form.hWnd(), &after);
        EXPECT_TRUE(EqualRect(&before, &after));
        EXPECT_EQ(form.activations, 1);
        form.Unload();
    }
}

TEST(ToolkitForm, TwipsAndPixels) {
    // Asserted so that the pixel arithmetic below runs only when one pixel is 15 twips.
    ASSERT_DOUBLE_EQ(tk::TwipsPerPixelX(), 15.0);   // 96 DPI in the test prefix
    ASSERT_DOUBLE_EQ(tk::TwipsPerPixelY(), 15.0);
    SampleForm form(SampleDesign(1500, 750, 4500, 3000));
    form.Show();
    RECT r;
    GetWindowRect(form.hWnd(), &r);
    // 1500 / 15 = 100 and 750 / 15 = 50 for the place; 4500 and 3000 twips give 300 by 200 pixels.
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Width(), 4500);
    // A 1500-twip control is 100 pixels; places count from the client area.
    GetWindowRect(form.box.hWnd(), &r);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 25);
    // 110 = the form's left 100 + 150 / 15. The frameless popup's client area starts at its window
    // edge.
    EXPECT_EQ(r.left, 110);
    // Rounded to the nearest pixel.
    form.SetWidth(3010);   // 200.67 px
    // 3010 / 15 = 200.67 rounds to 201 pixels, read back as 201 × 15 = 3015.
    EXPECT_EQ(form.Width(), 3015);
    form.box.Move(22, 7, 1507, 1493);
    GetWindowRect(form.box.hWnd(), &r);
    POINT p{r.left, r.top};
    ScreenToClient(form.hWnd(), &p);
    // Each value is rounded separately: 22 / 15 = 1.47 → 1, 7 / 15 = 0.47 → 0, 1507 / 15 = 100.47
    // → 100, and 1493 / 15 = 99.53 → 100.
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_EQ(form.box.Left(), 22);   // the control keeps its twips
}

TEST(ToolkitForm, ImageTakesItsPictureSize) {
    PictureFiles files;
    SampleForm form;
    form.image.LoadPicture(files.Red());   // 48 x 24 pixels
    // 48 × 15 = 720 and 24 × 15 = 360 twips.
    EXPECT_EQ(form.image.Width(), 720);
    EXPECT_EQ(form.image.Height(), 360);
}

TEST(ToolkitForm, CentredWhenFirstShownAfterALoad) {
    tk::FormDesign d = SampleDesign(0, 0, 6000, 3000);   // 400 x 200 pixels
    d.centred = true;
    SampleForm form(d);
    form.Show();
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT r;
    GetWindowRect(form.hWnd(), &r);
    // Integer division of the free screen space, computed the same way the expected place is.
    EXPECT_EQ(r.left, (sw - 400) / 2);
    EXPECT_EQ(r.top, (sh - 200) / 2);
    // Not again while loaded.
    form.SetLeft(0);
    form.Hide();
    form.Show();
    GetWindowRect(form.hWnd(), &r);
    EXPECT_EQ(r.left, 0);
    // Centred for its size when shown after the next load.
    form.Unload();
    form.SetWidth(3000);   // loads; 200 pixels wide
    form.Show();
    GetWindowRect(form.hWnd(), &r);
    // The reload centres for the current 200-pixel width, not the 400 pixels of the design.
    EXPECT_EQ(r.left, (sw - 200) / 2);
}

TEST(ToolkitForm, TaskbarEntryOnlyWhenDesigned) {
    for (bool taskbar : {false, true}) {
        tk::FormDesign d = SampleDesign();
        d.taskbar = taskbar;
        SampleForm form(d);
        // Reading hWnd() loads the form, so the styles can be checked without showing it.
        const LONG_PTR ex = GetWindowLongPtrW(form.hWnd(), GWL_EXSTYLE);
        EXPECT_EQ((ex & WS_EX_APPWINDOW) != 0, taskbar);
        EXPECT_EQ((ex & WS_EX_TOOLWINDOW) != 0, !taskbar);
        const LONG_PTR style = GetWindowLongPtrW(form.hWnd(), GWL_STYLE);
        EXPECT_TRUE(style & WS_POPUP);
        EXPECT_FALSE(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    }
}

TEST(ToolkitForm, FormsListsEveryFormInConstructionOrder) {
    // Compared with the count before, since forms made elsewhere in the program may still exist; a
    // form's destructor takes it off the list.
    const size_t before = tk::Forms().size();
    {
        SampleForm a, b;
        ASSERT_EQ(tk::Forms().size(), before + 2);
        EXPECT_EQ(tk::Forms()[before], &a);
        EXPECT_EQ(tk::Forms()[before + 1], &b);
    }
    EXPECT_EQ(tk::Forms().size(), before);
}

TEST(ToolkitForm, TextBoxTakesAtMostItsMaximumWhenTyped) {
    SampleForm form;
    form.Show();
    SetFocus(form.text.hWnd());
    // Characters are sent one by one to the edit control, which takes only the first 11,
    // maxLength: "Dornfeldhof".
    for (wchar_t c : std::wstring(L"Dornfeldhof and more"))
        SendMessageW(form.text.hWnd(), WM_CHAR, c, 1);
    EXPECT_EQ(form.text.Text(), L"Dornfeldhof");
    const LONG_PTR ex = GetWindowLongPtrW(form.text.hWnd(), GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_CLIENTEDGE);
}
