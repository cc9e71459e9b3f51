#include "ui/controls/member_list.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberList, LineUnderThePoint) {
    struct Case {
        int first, y, lineHeight, count, line;
    } cases[] = {
        {0, 0, 14, 5, 0}, {0, 13, 14, 5, 0}, {0, 14, 14, 5, 1}, {2, 30, 14, 5, 4},
        {2, 42, 14, 5, -1}, {0, -1, 14, 5, -1}, {0, 5, 0, 5, -1}, {0, 5, 14, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MemberLineAt(c.first, c.y, c.lineHeight, c.count), c.line) << c.y;
}

TEST(MemberList, BalloonOnlyForNamesWiderThanTheBox) {
    struct Case {
        int textWidth, width;
        bool scrollable, balloon;
    } cases[] = {
        {100, 100, false, false}, {101, 100, false, true}, {85, 100, true, false}, {86, 100, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberNameNeedsBalloon(c.textWidth, c.width, c.scrollable), c.balloon) << c.textWidth;
    EXPECT_EQ(MemberBalloonTop(30, 14), 28);
    EXPECT_EQ(MemberBalloonTop(13, 14), 0);
}

}  // namespace
