// The local player's pure rules: the approach shift table, turning with the head
// first, and the state and concealment gates of its orders.
#include <gtest/gtest.h>

#include "actor/player_rules.h"

namespace {

TEST(ApproachShift, RowsAsTheTableGivesThem) {
    struct Row {
        float a;
        int x, y;
    };
    const Row rows[] = {{0, 0, 5},     {24.9f, 0, 5}, {25, 5, 5},     {90, 5, 0},   {115, 5, -5},
                        {180, 0, -5},  {205, -5, 5},  {249, -5, 5},   {250, -5, 0}, {295, -5, -5},
                        {339, -5, -5}, {340, 0, 5},   {359.9f, 0, 5}, {-90, -5, 0}};
    for (const Row& r : rows) {
        const CellShift s = ApproachShift(r.a);
        EXPECT_EQ(s.x, r.x) << r.a;
        EXPECT_EQ(s.y, r.y) << r.a;
    }
}

TEST(TurnTowardAngle, HeadTurnsBeforeTheBody) {
    // Straight ahead or behind: the body faces the cell.
    TurnResult t = TurnTowardAngle(90, 90, 2);
    EXPECT_FLOAT_EQ(t.facing, 90);
    EXPECT_EQ(t.headDir, 0);
    t = TurnTowardAngle(270, 90, 1);
    EXPECT_FLOAT_EQ(t.facing, 90);
    EXPECT_EQ(t.headDir, 0);
    // Sector 1: the head turns first, the body on the second click.
    t = TurnTowardAngle(90, 45, 0);
    EXPECT_FLOAT_EQ(t.facing, 90);
    EXPECT_EQ(t.headDir, 1);
    t = TurnTowardAngle(t.facing, 45, t.headDir);
    EXPECT_FLOAT_EQ(t.facing, 45);
    EXPECT_EQ(t.headDir, 0);
    // Sectors 2 and 3: body to 45 past the cell, head turned.
    t = TurnTowardAngle(180, 90, 0);
    EXPECT_FLOAT_EQ(t.facing, 135);
    EXPECT_EQ(t.headDir, 1);
    // Sectors 5 and 6 the other way, wrapped below 0.
    t = TurnTowardAngle(0, 90, 0);
    EXPECT_FLOAT_EQ(t.facing, 45);
    EXPECT_EQ(t.headDir, 2);
    t = TurnTowardAngle(0, 40, 0);  // delta -40 -> 320, sector 7
    EXPECT_EQ(t.headDir, 2);
    EXPECT_FLOAT_EQ(t.facing, 0);
    t = TurnTowardAngle(0, 40, 2);
    EXPECT_FLOAT_EQ(t.facing, 40);
    EXPECT_EQ(t.headDir, 0);
}

TEST(PlayerGates, AttackStatesByJobAndConcealedSkills) {
    EXPECT_TRUE(AttackAllowedInState(1, 4));
    EXPECT_FALSE(AttackAllowedInState(1, 7));
    EXPECT_TRUE(AttackAllowedInState(16, 8));
    EXPECT_FALSE(AttackAllowedInState(16, 20));
    EXPECT_TRUE(AttackAllowedInState(4100, 20));
    EXPECT_TRUE(AttackAllowedInState(24, 7));
    EXPECT_TRUE(ConcealedSkillAllowed(592, true));
    EXPECT_FALSE(ConcealedSkillAllowed(592, false));
    EXPECT_TRUE(ConcealedSkillAllowed(530, false));
    EXPECT_FALSE(ConcealedSkillAllowed(28, true));
    EXPECT_TRUE(SkillAllowedInState(16));
    EXPECT_FALSE(SkillAllowedInState(2));
}

}  // namespace
