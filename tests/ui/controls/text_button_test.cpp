#include "ui/controls/text_button.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/fixed_text_fixture.h"
#include "ui/text_metrics.h"

namespace {

TEST(TextButtonLayoutTest, CreateSizeTable) {
    struct Case {
        const char* text;
        int fontHeight;
        bool bold;
        int w, h;
    } cases[] = {
        {"Mail", 12, false, 26, 14},  // 12 * 4 / 2 + 6 - 4
        {"Mail", 12, true, 30, 14},
        {"abc", 11, false, 18, 13},   // 11 * 3 / 2 = 16
        {"", 12, false, 2, 14},
    };
    for (const Case& c : cases) {
        TextButtonLayout l = TextButtonCreateLayout(c.text, c.fontHeight, c.bold);
        EXPECT_EQ(l.width, c.w) << c.text << c.bold;
        EXPECT_EQ(l.height, c.h) << c.text;
        EXPECT_EQ(l.shown, c.text);
    }
}

using TextButtonFit = tol::test::FixedTextTest;

TEST_F(TextButtonFit, FitsAndShortens) {
    const TextButtonLayout none{"old", 40, 14};
    // "Auction house" is 13 glyphs: 78 + 2.
    TextButtonLayout fitted = TextButtonFitToText(measurer, "Auction house", 0, 12, 0);
    EXPECT_EQ(fitted.width, 80);
    EXPECT_EQ(fitted.height, 14);

    TextButtonLayout roomy = TextButtonFitWidth(measurer, "Auction house", 0, 12, 0, 200, 30, none);
    EXPECT_EQ(roomy.shown, "Auction house");
    EXPECT_EQ(roomy.width, 80);
    EXPECT_EQ(roomy.height, 14);

    TextButtonLayout exact = TextButtonFitWidth(measurer, "Auction house", 0, 12, 0, 80, 30, none);
    EXPECT_EQ(exact.shown, "Auction house");
    EXPECT_EQ(exact.width, 80);

    TextButtonLayout cut = TextButtonFitWidth(measurer, "Auction house", 0, 12, 0, 50, 20, none);
    EXPECT_EQ(cut.shown, measurer.ShortenText("Auction house", 50, 0, 12, 0));
    EXPECT_NE(cut.shown, "Auction house");
    EXPECT_EQ(cut.width, 50);
    EXPECT_EQ(cut.height, 20);

    TextButtonLayout empty = TextButtonFitWidth(measurer, "", 0, 12, 0, 100, 20, none);
    EXPECT_EQ(empty.shown, "old");
    EXPECT_EQ(empty.width, 40);
}

}  // namespace
