// Form_Activate: once per activation among the program's own forms, after
// the handler that caused it.
#include <gtest/gtest.h>

#include "toolkit/TestSupport.h"

using namespace testing_tk;

namespace {

tk::FormDesign At(const wchar_t* title, int left, tk::WindowState state = tk::WindowState::Normal) {
    tk::FormDesign d = FormAt(title, left, 1500, 3000, 2250);
    d.state = state;
    return d;
}

struct CountingForm : tk::Form {
    explicit CountingForm(tk::FormDesign d) : tk::Form(std::move(d)) {}
    int activations = 0;
    std::function<void()> onActivate;
    void Form_Activate() override {
        ++activations;
        if (onActivate) onActivate();
    }
};

// Pumps until both counts are reached, then a little longer to see that nothing more comes.
void Settle(CountingForm& a, int na, CountingForm& b, int nb) {
    PumpUntil([&] { return a.activations >= na && b.activations >= nb; });
    PumpFor(150);
}

}  // namespace

TEST(ToolkitActivation, RunsAfterTheHandlerThatShowedTheForm) {
    CountingForm a(At(L"A", 1500));
    int duringHandler = -1;
    tk::Dispatch([&] {
        a.Show();
        duringHandler = a.activations;
    });
    EXPECT_EQ(duringHandler, 0);
    EXPECT_TRUE(PumpUntil([&] { return a.activations == 1; }));
    PumpFor(150);
    EXPECT_EQ(a.activations, 1);
    EXPECT_EQ(GetActiveWindow(), a.hWnd());
}

TEST(ToolkitActivation, HidingTheActiveFormActivatesTheOneBehindOnce) {
    CountingForm a(At(L"A", 1500)), b(At(L"B", 6000));
    a.Show();
    Settle(a, 1, b, 0);
    b.Show();
    Settle(a, 1, b, 1);
    EXPECT_EQ(a.activations, 1);
    EXPECT_EQ(b.activations, 1);
    b.Hide();
    EXPECT_EQ(GetActiveWindow(), a.hWnd());
    Settle(a, 2, b, 1);
    EXPECT_EQ(a.activations, 2);
    EXPECT_EQ(b.activations, 1);
}

TEST(ToolkitActivation, ShowingTheActiveShownFormRunsNothingMore) {
    CountingForm a(At(L"A", 1500));
    a.Show();
    PumpUntil([&] { return a.activations == 1; });
    SetWindowPos(a.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT before;
    GetWindowRect(a.hWnd(), &before);
    a.Show();
    a.Show();
    PumpFor(200);
    EXPECT_EQ(a.activations, 1);
    // A topmost form stays topmost, in its place.
    EXPECT_TRUE(GetWindowLongPtrW(a.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT after;
    GetWindowRect(a.hWnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST(ToolkitActivation, ShowingAShownFormBehindBringsItToFrontAndActivatesIt) {
    CountingForm a(At(L"A", 1500)), b(At(L"B", 3000));
    a.Show();
    b.Show();
    Settle(a, 1, b, 1);
    a.Show();
    EXPECT_EQ(GetActiveWindow(), a.hWnd());
    // a now lies above b.
    bool bBelowA = false;
    for (HWND w = GetWindow(a.hWnd(), GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == b.hWnd()) bBelowA = true;
    EXPECT_TRUE(bBelowA);
    Settle(a, 2, b, 1);
    EXPECT_EQ(a.activations, 2);
}

TEST(ToolkitActivation, SwitchingBackFromAnotherWindowRunsNothing) {
    CountingForm a(At(L"A", 1500));
    a.Show();
    PumpUntil([&] { return a.activations == 1; });
    // A window that is none of the program's forms stands in for another program.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 600, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    SetActiveWindow(other);
    PumpFor(100);
    ASSERT_EQ(GetActiveWindow(), other);
    SetActiveWindow(a.hWnd());
    PumpFor(200);
    EXPECT_EQ(GetActiveWindow(), a.hWnd());
    EXPECT_EQ(a.activations, 1);
    DestroyWindow(other);
}

TEST(ToolkitActivation, SettingTheStateItHasRunsNothing) {
    CountingForm a(At(L"A", 1500, tk::WindowState::Maximized));
    a.Show();
    PumpUntil([&] { return a.activations == 1; });
    a.SetState(tk::WindowState::Maximized);
    PumpFor(200);
    EXPECT_EQ(a.activations, 1);
}

TEST(ToolkitActivation, AFormLoadedAgainIsActivatedAgain) {
    CountingForm a(At(L"A", 1500));
    a.Show();
    PumpUntil([&] { return a.activations == 1; });
    a.Unload();
    a.Show();
    EXPECT_TRUE(PumpUntil([&] { return a.activations == 2; }));
}

// Two forms that bring each other back: the background maximizes behind the
// menu, the menu comes to the front whenever the background is activated.
TEST(ToolkitActivation, MutualHandlersSettleWithTheMenuInFront) {
    CountingForm back(At(L"Back", 0, tk::WindowState::Maximized));
    CountingForm menu(At(L"Menu", 3000));
    std::vector<std::string> order;
    back.onActivate = [&] {
        order.push_back("back");
        menu.SetState(tk::WindowState::Normal);
        menu.Show();
    };
    menu.onActivate = [&] {
        order.push_back("menu");
        back.SetState(tk::WindowState::Maximized);
    };
    tk::Dispatch([&] {
        menu.Show();
        SetWindowPos(menu.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        back.Show();
    });
    Settle(back, 1, menu, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"menu", "back", "menu"}));
    EXPECT_EQ(GetActiveWindow(), menu.hWnd());
    EXPECT_TRUE(IsZoomed(back.hWnd()));
    EXPECT_FALSE(IsZoomed(menu.hWnd()));

    // Hiding the menu from a click hands activation to the background, whose
    // handler shows the menu again.
    order.clear();
    tk::Dispatch([&] { menu.Hide(); });
    Settle(back, 2, menu, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"back", "menu"}));
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(GetActiveWindow(), menu.hWnd());
}
