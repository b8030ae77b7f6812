#include <gtest/gtest.h>

#include "helpers/Ansi.h"

TEST(Ansi, RoundTripKeepsNulsAndCodePageCharacters) {
    const std::wstring text(L"C:\\Sim\0 \u00fc", 9);
    EXPECT_EQ(FromAnsi(ToAnsi(text)), text);
    EXPECT_EQ(ToAnsi(text).size(), 9u);
}
