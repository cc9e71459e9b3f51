// The corpse's fade, the damage digit's message, and the sound source's edge point.
#include <gtest/gtest.h>

#include "actor/small_objects.h"
#include "resource/world_res.h"
#include "tests/actor/actor_fixture.h"

namespace {

class SmallObjectsTest : public tol::test::ActorTest {};

// Alpha drops by one for each 24 ms of the corpse's age: 24 x 100 later it is 255 - 100 = 155.
TEST_F(SmallObjectsTest, ACorpseFadesAndIsFinishedAfter255Units) {
    CCorpse corpse({0, 0, 0}, nullptr, nullptr, 64, 0, 90.0f);
    const uint32_t start = tol::os::timeGetTime();
    EXPECT_TRUE(corpse.OnProcess());
    EXPECT_EQ(corpse.Alpha(), 255);
    tol::os::SetFakeClock(start + 24 * 100);
    EXPECT_TRUE(corpse.OnProcess());
    EXPECT_EQ(corpse.Alpha(), 155);
    // 255 steps of 24 make 6120, so at 6119 OnProcess must still return true.
    tol::os::SetFakeClock(start + 6119);
    EXPECT_TRUE(corpse.OnProcess());
    tol::os::SetFakeClock(start + 6120);
    EXPECT_FALSE(corpse.OnProcess());
}

TEST_F(SmallObjectsTest, ADigitOutsideZeroToNineShowsZeroAndRisesThenEnds) {
    CNumEffect digit;
    float pos[3] = {1, 50, 2};
    // The position travels as an integer holding the address of pos, so the array must outlive the
    // call. The number 12 is no single digit and falls back to motion 0.
    digit.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(pos), 12, 3);
    EXPECT_EQ(digit.m_curMotion, 0);
    EXPECT_FLOAT_EQ(digit.m_pos.y, 38);
    EXPECT_EQ(digit.m_sprShift, 3);
    const uint32_t start = tol::os::timeGetTime();
    tol::os::SetFakeClock(start + 24 * 10);
    EXPECT_TRUE(digit.OnProcess());
    EXPECT_LT(digit.m_pos.y, 38);
    // Ten units have taken 0.24 each off a zoom of 5, leaving 2.6.
    EXPECT_FLOAT_EQ(digit.m_zoom, 5.0f - 2.4f);
    tol::os::SetFakeClock(start + 24 * 121);
    EXPECT_FALSE(digit.OnProcess());
}

TEST_F(SmallObjectsTest, ASoundSourceWithoutWidthIsAPoint) {
    CSoundMaker source;
    WorldSoundInfo e;
    e.waveName = "x.wav";
    e.pos = {10, 0, 10};
    e.width = 0;
    e.height = 4;
    e.range = 50;
    source.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&e));
    // The height is 4 and the player is off in z too, yet a width of 0 is enough to give back the
    // source's own position.
    const vector3d p = source.EdgePointToward({40, 0, 20});
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.z, 10);
    // A 4 x 2 area: the player off to +x meets the right edge.
    e.width = 4;
    e.height = 2;
    source.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&e));
    // Half the width of 4 added to the centre's x of 10 gives 12; z stays 10 because the player is
    // level with the centre.
    const vector3d q = source.EdgePointToward({40, 0, 10});
    EXPECT_FLOAT_EQ(q.x, 12);
    EXPECT_FLOAT_EQ(q.z, 10);
}

}  // namespace
