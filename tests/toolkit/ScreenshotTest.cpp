// A sample form as the menu window builds it: a background picture, a picture
// button and a transparent label. screenshot.sh holds it on screen
// (LINDROVA_SCREENSHOT_HOLD_MS) while it takes a picture of the screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "res/resource.h"
#include "toolkit/TestSupport.h"

using namespace testing_tk;

namespace {

struct SampleMenu : tk::Form {
    static tk::FormDesign Design() {
        tk::FormDesign d = FormAt(L"Sample", 0, 0, 9000, 5250);   // 600 x 350 px
        d.centred = true;
        d.back = tk::Color::System(COLOR_MENU);
        d.pictureId = IDB_START_BACK;
        d.pointer = tk::MousePointer::Cross;
        return d;
    }
    static tk::PictureBoxDesign Button() {
        tk::PictureBoxDesign d{600, 4200, 1680, 375};
        d.back = tk::Color::System(COLOR_CAPTIONTEXT);
        d.pictureId = IDB_STEP_BUTTON;
        d.pointer = tk::MousePointer::Arrow;
        return d;
    }
    static tk::LabelDesign Caption() {
        tk::LabelDesign d{600, 3600, 4500, 375};
        d.caption = L"Transparent label: C:\\";
        d.fore = tk::Color::Rgb(128, 0, 0);
        d.transparent = true;
        d.font = tk::FontSpec{L"Lucida Console", 12, true};
        return d;
    }
    SampleMenu() : tk::Form(Design()) {}
    tk::PictureBox button{*this, Button()};
    tk::Label label{*this, Caption()};
};

}  // namespace

TEST(ToolkitScreenshot, SampleForm) {
    if (!FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_START_BACK), MAKEINTRESOURCEW(2)))
        GTEST_SKIP() << "the built-in pictures are not in this build";
    SampleMenu form;
    form.Show();
    UpdateWindow(form.hWnd());
    PumpFor(100);
    // The 125 x 28 button picture fills the 112 x 25 box from its top-left corner, cut off.
    const tk::Picture picture = tk::Picture::FromResource(IDB_STEP_BUTTON);
    {
        const UniqueWindowDC screen = ScreenDC();
        const UniqueMemoryDC memory = MemoryDC(screen.get());
        const UniqueGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), 125, 28));
        const UniqueSelection into = Select(memory.get(), bitmap.get());
        picture.Draw(memory.get(), 0, 0, 125, 28);
        for (POINT p : {POINT{1, 1}, POINT{60, 12}, POINT{111, 24}})
            EXPECT_TRUE(Near(PixelAt(form.button.hWnd(), p.x, p.y), GetPixel(memory.get(), p.x, p.y), 0));
    }
    const char* hold = std::getenv("LINDROVA_SCREENSHOT_HOLD_MS");
    if (hold) PumpFor(static_cast<DWORD>(std::strtoul(hold, nullptr, 10)));
}
