#include "ui/controls/server_list.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerList, BalloonStepPerLine) {
    const std::vector<std::string> descriptions = {"^FFFFFFFast server", "", "Classic"};
    struct Case {
        int line;
        const std::vector<std::string>* descriptions;
        ServerBalloonStep step;
    } cases[] = {
        {0, &descriptions, ServerBalloonStep::Open},
        {2, &descriptions, ServerBalloonStep::Open},
        {1, &descriptions, ServerBalloonStep::Close},   // an empty description
        {-1, &descriptions, ServerBalloonStep::Close},  // off the lines
        {3, &descriptions, ServerBalloonStep::Close},   // a line past the descriptions
    };
    for (const Case& c : cases) EXPECT_EQ(ServerBalloonFor(c.line, *c.descriptions), c.step) << c.line;
    EXPECT_EQ(ServerBalloonFor(0, {}), ServerBalloonStep::Keep);
    EXPECT_EQ(ServerBalloonFor(-1, {}), ServerBalloonStep::Keep);
}

TEST(ServerList, BalloonPlace) {
    EXPECT_EQ(ServerBalloonX(200), 280);
    EXPECT_EQ(ServerBalloonY(150), 144);
}

}  // namespace
