// The cursor caption's numbers: shortest decimal text, the user's separator.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "challenge/Variablen.h"
#include "menu/HoverFixture.h"
#include "menu/MouseOver.h"
#include "menu/start.h"

namespace {

// Sets the user's decimal separator for one test and puts the old one back.
class DecimalSeparatorSetting {
public:
    // Reads the current separator into a 16-character buffer before changing it; the destructor
    // writes it back only if the change succeeded, and Changed lets a test stop when it did not.
    explicit DecimalSeparatorSetting(const char* separator) {
        char old[16] = {};
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old, static_cast<int>(sizeof old));
        old_ = old;
        changed_ = SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator) != 0;
    }
    ~DecimalSeparatorSetting() {
        if (changed_) SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old_.c_str());
    }
    DecimalSeparatorSetting(const DecimalSeparatorSetting&) = delete;
    DecimalSeparatorSetting& operator=(const DecimalSeparatorSetting&) = delete;
    bool Changed() const { return changed_; }

private:
    std::string old_;
    bool changed_ = false;
};

// Values keep at most 15 significant digits: 1/3 gives fifteen 3s and 2/3 rounds up to …667.
// Negative zero loses its sign. 10/15 stored as a float is 0.6666666865…, so 12 minus it is
// 11.33333331346…, cut to 15 digits.
TEST(HoverNumberText, ShortestDecimalText) {
    DecimalSeparatorSetting point(".");
    ASSERT_TRUE(point.Changed());
    struct Case { double value; const wchar_t* text; };
    const Case cases[] = {
        {12, L"12"},
        {-3, L"-3"},
        {0, L"0"},
        {-0.0, L"0"},
        {1279, L"1279"},
        {-32768, L"-32768"},
        {0.5, L"0.5"},
        {-0.25, L"-0.25"},
        {1.0 / 3.0, L"0.333333333333333"},
        {2.0 / 3.0, L"0.666666666666667"},
        {-1.0 / 15.0, L"-0.0666666666666667"},
        {123456.789, L"123456.789"},
        // A twips position that is not a whole pixel, held in single precision.
        {12.0 - static_cast<double>(static_cast<float>(10.0 / 15.0)), L"11.3333333134651"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// Only the decimal point follows the user's setting; -12 is whole and takes no separator at all.
TEST(HoverNumberText, UsesTheUsersDecimalSeparator) {
    DecimalSeparatorSetting comma(",");
    ASSERT_TRUE(comma.Changed());
    EXPECT_EQ(NumberText(0.5), L"0,5");
    EXPECT_EQ(NumberText(-1.0 / 3.0), L"-0,333333333333333");
    EXPECT_EQ(NumberText(-12), L"-12");
}

using HoverCaptionTest = HoverFixture;

// The cursor is placed 12 pixels right of and 3 above the menu's corner, so the caption shows
// offsets from the form. The comma in "X: 12, Y: -3" is part of the caption's layout, not the
// decimal separator.
TEST_F(HoverCaptionTest, WholeNumbersCarryNoSeparator) {
    DecimalSeparatorSetting comma(",");
    ASSERT_TRUE(comma.Changed());
    ASSERT_TRUE(MoveCursorOnMenu(12, -3));
    ShowCursorPos(start, start.Label1);
    EXPECT_EQ(start.Label1.Caption(), L"X: 12, Y: -3");
}

}  // namespace
