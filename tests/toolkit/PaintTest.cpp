// Painting and stacking: the form's colour and picture, windowed controls
// above windowless ones, a control declared earlier above a later one,
// pictures at their own size from the top-left corner, cut off at the
// control's edges.
#include <gtest/gtest.h>

#include "res/resource.h"
#include "toolkit/TestSupport.h"

using namespace testing_tk;

namespace {

const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kCyan = RGB(0, 255, 255);

tk::FormDesign Green() {
    tk::FormDesign d = FormAt(L"Paint", 1500, 1500, 6000, 3000);   // 400 x 200 px
    d.back = tk::Color::Rgb(0, 128, 0);
    return d;
}

tk::PictureBoxDesign Box(int left, int top, int width, int height, COLORREF back) {
    tk::PictureBoxDesign d{left, top, width, height};
    d.back = tk::Color::Rgb(GetRValue(back), GetGValue(back), GetBValue(back));
    return d;
}

tk::LabelDesign Opaque(int left, int top, int width, int height, COLORREF back) {
    tk::LabelDesign d{left, top, width, height};
    d.caption = L"";
    d.back = tk::Color::Rgb(GetRValue(back), GetGValue(back), GetBValue(back));
    return d;
}

// Pixels below are in the form's client area (15 twips per pixel).
struct StackForm : tk::Form {
    StackForm() : tk::Form(Green()) {}
    // Controls in design order: the first declared lies on top.
    tk::PictureBox upper{*this, Box(300, 300, 900, 900, kYellow)};    // 20..80
    tk::PictureBox lower{*this, Box(750, 750, 900, 900, kMagenta)};   // 50..110
    tk::Label labelUnderBoxes{*this, Opaque(300, 300, 900, 900, kCyan)};
    tk::Label firstLabel{*this, Opaque(3000, 300, 900, 900, kYellow)};    // 200..260 x 20..80
    tk::Label secondLabel{*this, Opaque(3450, 750, 900, 900, kMagenta)};  // 230..290 x 50..110
};

void ShowAndSettle(tk::Form& form) {
    form.Show();
    UpdateWindow(form.hWnd());
    PumpFor(150);
}

}  // namespace

TEST(ToolkitPaint, WindowedControlsLieAboveLabelsAndEarlierRowsAboveLater) {
    StackForm form;
    ShowAndSettle(form);
    // The picture box covers the label at the same place.
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 25, 25), kYellow));
    POINT p{25, 25};
    EXPECT_EQ(ChildWindowFromPoint(form.hWnd(), p), form.upper.hWnd());
    // Of two overlapping picture boxes the one declared first is on top.
    p = POINT{65, 65};
    EXPECT_EQ(ChildWindowFromPoint(form.hWnd(), p), form.upper.hWnd());
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 65, 65), kYellow));
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 100, 100), kMagenta));
    // Of two overlapping labels the one declared first is on top.
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 240, 65), kYellow));
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 280, 100), kMagenta));
    // The form's colour elsewhere.
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 380, 180), kGreen));
}

TEST(ToolkitPaint, HiddenFormAndBoxRenderIntoABitmapOfOurOwn) {
    PictureFiles files;   // back.jpg: 160 x 100, a blue gradient; red.jpg: 48 x 24
    StackForm form;
    form.LoadPicture(files.Back());
    form.lower.LoadPicture(files.Red());
    ASSERT_FALSE(form.Visible());

    const Rendering back(form.hWnd());
    // The form draws its picture over its colour, then its labels, the one
    // declared first above the later ones; the picture boxes are windows of
    // their own.
    EXPECT_TRUE(Near(back.At(150, 2), RGB(0x20, 0x40, 0x80), 40)) << std::hex << back.At(150, 2);
    EXPECT_TRUE(Near(back.At(25, 25), kCyan));
    EXPECT_TRUE(Near(back.At(65, 65), kCyan));
    EXPECT_TRUE(Near(back.At(240, 65), kYellow));
    EXPECT_TRUE(Near(back.At(280, 100), kMagenta));
    EXPECT_TRUE(Near(back.At(380, 180), kGreen));

    // A box: its picture from the top-left corner, its colour where the picture ends.
    const Rendering box(form.lower.hWnd());
    EXPECT_TRUE(Near(box.At(1, 1), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(box.At(46, 22), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(box.At(55, 5), kMagenta));
    EXPECT_TRUE(Near(box.At(5, 30), kMagenta));
}

TEST(ToolkitPaint, HiddenBoxUncoversWhatLiesBelow) {
    StackForm form;
    ShowAndSettle(form);
    form.upper.SetVisible(false);
    PumpFor(150);
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 25, 25), kCyan));
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 65, 65), kMagenta));
}

TEST(ToolkitPaint, MovedLabelRepaintsBothPlaces) {
    StackForm form;
    ShowAndSettle(form);
    form.firstLabel.Move(4500, 2250, 900, 600);   // 300..360, 150..190
    PumpFor(150);
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 205, 25), kGreen));
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 310, 160), kYellow));
}

TEST(ToolkitPaint, PictureFromTopLeftAtItsOwnSizeCutOffAtTheEdges) {
    PictureFiles files;   // red.jpg is 48 x 24
    struct Boxes : tk::Form {
        Boxes() : tk::Form(Green()) {}
        tk::PictureBox wide{*this, Box(150, 150, 1200, 600, kCyan)};       // 80 x 40 at 10,10
        tk::PictureBox narrow{*this, Box(150, 1500, 300, 150, kCyan)};     // 20 x 10 at 10,100
    } form;
    form.wide.LoadPicture(files.Red());
    form.narrow.LoadPicture(files.Red());
    ShowAndSettle(form);
    EXPECT_TRUE(Near(PixelAt(form.wide.hWnd(), 1, 1), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(PixelAt(form.wide.hWnd(), 46, 22), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(PixelAt(form.wide.hWnd(), 60, 5), kCyan));    // right of the picture
    EXPECT_TRUE(Near(PixelAt(form.wide.hWnd(), 5, 30), kCyan));    // below it
    EXPECT_TRUE(Near(PixelAt(form.narrow.hWnd(), 18, 8), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 10 + 22, 100 + 5), kGreen));   // cut off at the box
}

TEST(ToolkitPaint, FormPictureOverItsColourAndTransparentLabel) {
    PictureFiles files;   // back.jpg is 160 x 100, a blue gradient
    struct Back : tk::Form {
        Back() : tk::Form(Green()) {}
        static tk::LabelDesign Clear() {
            tk::LabelDesign d{150, 150, 1500, 300};
            d.caption = L"";
            d.transparent = true;
            d.back = tk::Color::Rgb(255, 255, 0);
            return d;
        }
        tk::Label clear{*this, Clear()};
    } form;
    form.LoadPicture(files.Back());
    ShowAndSettle(form);
    const COLORREF top = PixelAt(form.hWnd(), 80, 2);
    EXPECT_TRUE(Near(top, RGB(0x20, 0x40, 0x80), 40)) << std::hex << top;
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 200, 50), kGreen));   // right of the picture
    // The transparent label lets the picture through.
    EXPECT_TRUE(Near(PixelAt(form.hWnd(), 90, 14), PixelAt(form.hWnd(), 90, 40), 40));
}

TEST(ToolkitPaint, LabelCaptionIsDrawnInItsColour) {
    struct Text : tk::Form {
        Text() : tk::Form(Green()) {}
        static tk::LabelDesign Black() {
            tk::LabelDesign d{150, 150, 3000, 600};
            d.caption = L"WWWWWWWW";
            d.fore = tk::Color::Rgb(0, 0, 0);
            d.back = tk::Color::Rgb(255, 255, 255);
            return d;
        }
        tk::Label label{*this, Black()};
    } form;
    ShowAndSettle(form);
    int dark = 0, light = 0;
    for (int x = 10; x < 210; ++x) {
        for (int y = 10; y < 50; ++y) {
            const COLORREF c = PixelAt(form.hWnd(), x, y);
            if (Near(c, RGB(0, 0, 0), 60)) ++dark;
            if (Near(c, RGB(255, 255, 255), 10)) ++light;
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);
}

TEST(ToolkitPaint, BuiltInPictures) {
    if (!FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_STEP_BUTTON), MAKEINTRESOURCEW(2)))
        GTEST_SKIP() << "the built-in pictures are not in this build";
    const tk::Picture step = tk::Picture::FromResource(IDB_STEP_BUTTON);
    EXPECT_EQ(step.WidthPixels(), 125);
    EXPECT_EQ(step.HeightPixels(), 28);
    EXPECT_EQ(step.FileSource(), nullptr);

    struct WithStrip : tk::Form {
        WithStrip() : tk::Form(Green()) {}
        static tk::ImageDesign Strip() {
            tk::ImageDesign d{0, 1500, 300, 300};
            d.pictureId = IDB_BOTTOM_STRIP;
            return d;
        }
        tk::Image strip{*this, Strip()};
    } form;
    EXPECT_EQ(form.strip.Width(), 890 * 15);
    EXPECT_EQ(form.strip.Height(), 42 * 15);
}

TEST(ToolkitPaint, PointerOverControlsAndForm) {
    struct Pointers : tk::Form {
        static tk::FormDesign Cross() {
            tk::FormDesign d = Green();
            d.pointer = tk::MousePointer::Cross;
            return d;
        }
        static tk::TextBoxDesign ArrowText() {
            tk::TextBoxDesign d{150, 1500, 1500, 375};
            d.pointer = tk::MousePointer::Arrow;
            return d;
        }
        Pointers() : tk::Form(Cross()) {}
        tk::PictureBox box{*this, Box(150, 150, 900, 900, kCyan)};
        tk::TextBox arrowText{*this, ArrowText()};
        tk::TextBox plainText{*this, {1800, 1500, 1500, 375}};
    } form;
    ShowAndSettle(form);
    auto cursorOver = [](HWND hwnd) {
        SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorOver(form.hWnd()), LoadCursorA(nullptr, IDC_CROSS));
    EXPECT_EQ(cursorOver(form.box.hWnd()), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(cursorOver(form.arrowText.hWnd()), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(cursorOver(form.plainText.hWnd()), LoadCursorA(nullptr, IDC_IBEAM));
}
