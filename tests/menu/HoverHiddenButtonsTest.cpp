// The hover operations of the buttons that the menu keeps hidden.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "challenge/Variablen.h"
#include "menu/HoverFixture.h"
#include "menu/MouseOver.h"
#include "menu/start.h"

namespace {

using HoverHiddenTest = HoverFixture;

using HoverOperation = void (*)(tk::Form&, tk::Control&, std::int16_t, std::int16_t, std::int16_t,
                                std::int16_t);

// The expected captions are written out exactly as the operations set them, spelling included,
// because the tests compare them character for character; the addon and extras rows share this
// pair.
const wchar_t kAddonsGerman[] =
    L"Zus\u00e4tzliche Addon Installation zur Benutzung mit Kestrana finden Sie in einer weiteren "
    L"\u00dcbersicht.";
const wchar_t kAddonsEnglish[] =
    L"Additional addon installations for use with Kestrana will be listed on a seperate dialog.";
// Only the traffic row expects this pair.
const wchar_t kTrafficGerman[] =
    L"Starten Sie die Installation von Kestrana Traffic. Ist bereits die Download Version auf Ihrem "
    L"Rechner installiert, wird Kestrana Traffic zur Benutzung der Kestrana Vol.3 upgedated.";
const wchar_t kTrafficEnglish[] =
    L"Start the installation of Kestrana Traffic. Is already the download version on your PC you get "
    L"the update version for use with Kestrana Vol.3 automaticly";

// One hidden button's hover operation, the controls it changes and the files and texts it should
// put there; the references are bound to the live controls of start.
struct Row {
    const char* name;
    HoverOperation hover;
    tk::PictureBox& button;
    const wchar_t* normal;
    const wchar_t* highlighted;
    tk::Label& label;
    const wchar_t* designCaption;
    tk::Image& image;
    const wchar_t* preview;
    const wchar_t* german;
    const wchar_t* english;
};

// Built on each call, so every entry refers to the controls of the current start form. The extras
// row expects the addon texts, not texts of its own.
std::vector<Row> Rows() {
    return {
        {"HoverAddonButton", &HoverAddonButton, start.Picture5, L"2002.jpg", L"2002_hi.jpg",
         start.Label5, L"Label5", start.Image5, L"preview.jpg", kAddonsGerman, kAddonsEnglish},
        {"HoverExtrasButton", &HoverExtrasButton, start.Picture4, L"Extras.jpg", L"Extras_hi.jpg",
         start.Label4, L"Label4", start.Image4, L"Bild_extras.jpg", kAddonsGerman, kAddonsEnglish},
        {"HoverTrafficButton", &HoverTrafficButton, start.Picture3, L"Traffic.jpg", L"Traffic_hi.jpg",
         start.Label3, L"Label3", start.Image3, L"Bild_Traffic.jpg", kTrafficGerman, kTrafficEnglish},
    };
}

// A rectangle in the middle of the menu window; the cursor goes inside or out.
constexpr std::int16_t kLeft = 300, kRight = 400, kTop = 100, kBottom = 130;

// Language 1 selects German; 2 and every other value tried (0, 7) select English. Each operation
// is handed Picture2 as its control, yet the test expects the row's own button, label and image to
// change.
TEST_F(HoverHiddenTest, DescribedButtonsShowTheirFamilyRow) {
    FreshMenu();
    struct LanguageCase { std::int16_t language; bool german; };
    const LanguageCase languages[] = {{1, true}, {2, false}, {0, false}, {7, false}};
    for (const Row& row : Rows()) {
        for (const LanguageCase& lang : languages) {
            SCOPED_TRACE(testing::Message() << row.name << ", intLanguage " << lang.language);
            intLanguage = lang.language;

            // (350, 115) lies inside the rectangle: 300 ≤ 350 ≤ 400 and 100 ≤ 115 ≤ 130.
            ASSERT_TRUE(MoveCursorOnMenu(350, 115));
            row.hover(start, start.Picture2, kLeft, kRight, kTop, kBottom);
            EXPECT_EQ(Shown(row.button.CurrentPicture()), row.highlighted);
            EXPECT_TRUE(row.label.Visible());
            EXPECT_TRUE(row.image.Visible());
            EXPECT_EQ(Shown(row.image.CurrentPicture()), row.preview);
            EXPECT_EQ(row.label.Caption(), lang.german ? row.german : row.english);

            // 131 is kBottom + 1, one pixel below the rectangle, so this call takes the outside
            // branch.
            ASSERT_TRUE(MoveCursorOnMenu(350, 131));
            row.hover(start, start.Picture2, kLeft, kRight, kTop, kBottom);
            EXPECT_EQ(Shown(row.button.CurrentPicture()), row.normal);
            EXPECT_FALSE(row.label.Visible());
            EXPECT_FALSE(row.image.Visible());
            // Hidden, yet given its picture and caption all the same.
            EXPECT_EQ(Shown(row.image.CurrentPicture()), row.preview);
            EXPECT_EQ(row.label.Caption(), lang.german ? row.german : row.english);

            // Neither branch makes the button itself visible; only its picture changes.
            EXPECT_FALSE(row.button.Visible()) << "the button stays hidden";
            EXPECT_EQ(intLanguage, lang.language);
        }
    }
    // Nothing else on the menu changed.
    EXPECT_EQ(start.Label1.Caption(), L"Label1");
    // Label2 and Image2 belong to none of the rows and must keep their design state.
    EXPECT_FALSE(start.Label2.Visible());
    EXPECT_EQ(Shown(start.Image2.CurrentPicture()), L"(none)");
}

// No FreshMenu: SetUp's freshly loaded menu still has design captions and no image pictures, so
// this call is the first one each control sees.
TEST_F(HoverHiddenTest, OutsideOnFirstCallStillSetsPictureAndCaption) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.label.Caption(), row.designCaption);
        ASSERT_EQ(Shown(row.image.CurrentPicture()), L"(none)");
        intLanguage = 2;
        ASSERT_TRUE(MoveCursorOnMenu(10, 10));
        row.hover(start, start.Picture2, kLeft, kRight, kTop, kBottom);
        EXPECT_EQ(Shown(row.button.CurrentPicture()), row.normal);
        EXPECT_EQ(Shown(row.image.CurrentPicture()), row.preview);
        EXPECT_FALSE(row.image.Visible()) << "shown in the design, hidden when outside";
        EXPECT_EQ(row.label.Caption(), row.english);
    }
}

// Only the English traffic text lacks the closing full stop, which pins the exact wording the
// operations use.
TEST_F(HoverHiddenTest, TextsAreTheSystemsOwn) {
    // The English traffic text alone ends without a full stop.
    EXPECT_EQ(std::wstring(kTrafficEnglish).back(), L'y');
    for (const wchar_t* text : {kAddonsGerman, kAddonsEnglish, kTrafficGerman})
        EXPECT_EQ(std::wstring(text).back(), L'.');
    // The extras button writes the additional-addons texts, as the addon button does.
    intLanguage = 1;
    // The captions are set even outside the rectangle, so the cursor at (10, 10) is enough for
    // both operations to write their German text.
    ASSERT_TRUE(MoveCursorOnMenu(10, 10));
    HoverAddonButton(start, start.Picture5, kLeft, kRight, kTop, kBottom);
    HoverExtrasButton(start, start.Picture4, kLeft, kRight, kTop, kBottom);
    EXPECT_EQ(start.Label4.Caption(), start.Label5.Caption());
    EXPECT_EQ(start.Label5.Caption(), kAddonsGerman);
}

// The operation changes Picture1, not the Picture6 it is given, and pictures the other language:
// German (1) shows the EN files, English (2) the DE files.
TEST_F(HoverHiddenTest, LanguageButtonPicturesTheOtherLanguage) {
    struct Case { std::int16_t language; const wchar_t* outside; const wchar_t* inside; };
    const Case cases[] = {{1, L"EN.jpg", L"EN_hi.jpg"}, {2, L"DE.jpg", L"DE_hi.jpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "intLanguage " << c.language);
        intLanguage = c.language;
        // The corner (kLeft, kBottom) counts as inside, so both bounds are inclusive; kLeft - 1
        // then falls outside.
        ASSERT_TRUE(MoveCursorOnMenu(kLeft, kBottom));
        HoverLanguageButton(start, start.Picture6, kLeft, kRight, kTop, kBottom);
        EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), c.inside);
        ASSERT_TRUE(MoveCursorOnMenu(kLeft - 1, kBottom));
        HoverLanguageButton(start, start.Picture6, kLeft, kRight, kTop, kBottom);
        EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), c.outside);
        EXPECT_FALSE(start.Picture1.Visible());
    }
}

// For any language other than 1 or 2, neither branch loads a file, so Picture1 keeps its design
// picture, inside (350) and outside (10) alike.
TEST_F(HoverHiddenTest, LanguageButtonLoadsNothingWithoutALanguage) {
    for (std::int16_t language : {0, 3, -1}) {
        SCOPED_TRACE(testing::Message() << "intLanguage " << language);
        intLanguage = language;
        for (int dx : {350, 10}) {
            ASSERT_TRUE(MoveCursorOnMenu(dx, 115));
            HoverLanguageButton(start, start.Picture1, kLeft, kRight, kTop, kBottom);
            EXPECT_EQ(Shown(start.Picture1.CurrentPicture()), L"(built-in)");
        }
    }
}

// With preview.jpg gone, the operation fails with a tk::Failure naming that file. The button
// picture and both visibilities are already set at that point, but the caption, which comes later,
// still holds its design text.
TEST_F(HoverHiddenTest, MissingPreviewEndsTheOperationAfterTheButton) {
    ASSERT_TRUE(DeleteFileW(data_.File(L"preview.jpg").c_str()));
    intLanguage = 1;
    ASSERT_TRUE(MoveCursorOnMenu(350, 115));
    try {
        HoverAddonButton(start, start.Picture5, kLeft, kRight, kTop, kBottom);
        FAIL() << "the operation went on without its preview";
    } catch (const tk::Failure& failure) {
        EXPECT_NE(failure.file.find(L"preview.jpg"), std::wstring::npos);
    }
    EXPECT_EQ(Shown(start.Picture5.CurrentPicture()), L"2002_hi.jpg");
    EXPECT_TRUE(start.Label5.Visible());
    EXPECT_TRUE(start.Image5.Visible());
    EXPECT_EQ(start.Label5.Caption(), L"Label5") << "the caption comes after the preview";
}

// The highlighted picture is the first thing loaded, so its absence throws before the button, the
// label or the caption changes.
TEST_F(HoverHiddenTest, MissingButtonPictureChangesNothing) {
    ASSERT_TRUE(DeleteFileW(data_.File(L"Traffic_hi.jpg").c_str()));
    ASSERT_TRUE(MoveCursorOnMenu(350, 115));
    EXPECT_THROW(HoverTrafficButton(start, start.Picture3, kLeft, kRight, kTop, kBottom), tk::Failure);
    EXPECT_EQ(Shown(start.Picture3.CurrentPicture()), L"(none)");
    EXPECT_FALSE(start.Label3.Visible());
    EXPECT_EQ(start.Label3.Caption(), L"Label3");
}

}  // namespace
