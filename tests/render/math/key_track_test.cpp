/*
 * Samples position, rotation and scale tracks at chosen frames and checks the keys behind them. A
 * track is filled either by AddKey or by Load, which reads a count and then key records that the
 * test wrote with ByteWriter. GetMatrix then turns the keys into a matrix, which is compared by
 * its translation row, its 3x3 part or its raw bytes. The last test calls InterpolateKey directly,
 * without a track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/base/byte_io.h"
#include "render/math/key_track.h"

using tol::ByteReader;
using tol::ByteWriter;

namespace {

vector3d Translation(const matrix& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }

// Compares the 3x3 part only; a wrong translation would pass here.
void ExpectRotationZ(const matrix& m, float angle) {
    matrix z;
    z.MakeRotationZ(angle);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], z.m[i][j], 1e-5f) << i << "," << j;
}

TEST(PositionTrackTest, SamplesBetweenAroundAndPastKeys) {
    CPositionTrack track;
    matrix m;
    // With no keys GetMatrix still writes its output: the exact identity, hence the byte
    // comparison.
    track.GetMatrix(5, &m);
    EXPECT_EQ(std::memcmp(&m, &g_identityMatrix, sizeof m), 0);

    track.AddKey(0, 0, 0, 0);
    track.AddKey(100, 10, 20, -40);
    struct Case {
        int frame;
        vector3d expect;
    };
    // The two ends differ. Frame -50 gives the factor (-50 - 0) / 100 = -0.5 and so (-5, -10, 20),
    // while frame 250 stays at the last key.
    const Case cases[] = {
        {50, {5, 10, -20}},                          // midpoint
        {-50, {-5, -10, 20}},                        // before the first key: along the first pair
        {0, {0, 0, 0}},       {100, {10, 20, -40}},  // at the last key
        {250, {10, 20, -40}},                        // held past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        track.GetMatrix(c.frame, &m);
        vector3d t = Translation(m);
        EXPECT_FLOAT_EQ(t.x, c.expect.x);
        EXPECT_FLOAT_EQ(t.y, c.expect.y);
        EXPECT_FLOAT_EQ(t.z, c.expect.z);
    }
}

TEST(PositionTrackTest, SingleKeyAndSameFrameKeys) {
    CPositionTrack one;
    one.AddKey(7, 1, 2, 3);
    matrix m;
    for (int f : {-100, 0, 7, 1000}) {
        one.GetMatrix(f, &m);
        EXPECT_EQ(Translation(m).z, 3) << f;
    }
    // Both keys sit on frame 10, so the span is 0; the key added first wins, giving 1 and not 9.
    CPositionTrack same;
    same.AddKey(10, 1, 1, 1);
    same.AddKey(10, 9, 9, 9);
    same.GetMatrix(5, &m);  // would divide by zero
    EXPECT_EQ(Translation(m).x, 1);
}

TEST(RotationTrackTest, Sampling) {
    CRotationTrack track;
    // After the frame come an axis and an angle in radians.
    track.AddKey(0, 0, 0, 1, 0);
    track.AddKey(100, 0, 0, 1, 1.0f);
    matrix m;
    track.GetMatrix(50, &m);
    ExpectRotationZ(m, 0.5f);
    track.GetMatrix(400, &m);  // held
    ExpectRotationZ(m, 1.0f);
}

TEST(RotationTrackTest, BothWOneGivesIdentity) {
    CRotationTrack track;
    ByteWriter w;
    // Stream layout: a 32-bit count, then for each key a 32-bit frame and the floats x, y, z, w.
    w.i32(2);
    w.i32(0).f32(0.5f).f32(0).f32(0).f32(1.0f);
    w.i32(10).f32(0).f32(0.5f).f32(0).f32(1.0f);
    ByteReader r(w.data());
    ASSERT_TRUE(track.Load(r));
    // Both keys have w = 1 but a nonzero x or y, so they are not unit quaternions; those parts
    // must not leak into the matrix.
    matrix m;
    track.GetMatrix(5, &m);
    EXPECT_EQ(std::memcmp(&m, &g_identityMatrix, sizeof m), 0);
}

TEST(RotationTrackTest, OppositeSignsTakeShortArc) {
    const float s = std::sin(0.2f), c = std::cos(0.2f);
    ByteWriter w;
    w.i32(2);
    w.i32(0).f32(0).f32(0).f32(s).f32(c);
    w.i32(10).f32(0).f32(0).f32(-s).f32(-c);  // the same rotation, negated
    ByteReader r(w.data());
    CRotationTrack track;
    ASSERT_TRUE(track.Load(r));
    matrix m;
    // The dot product of the two keys is -1. Without a sign flip the halfway blend would cancel to
    // zero; with it the rotation stays at 2 * 0.2 = 0.4.
    track.GetMatrix(5, &m);
    ExpectRotationZ(m, 0.4f);
}

TEST(ScaleTrackTest, OneKeyScales) {
    CScaleTrack track;
    matrix m;
    // The last four values are axis and angle, not x, y, z, w: angle 0 about X must give q.x = 0
    // and q.w = 1.
    track.AddKey(0, 2, 3, 4, 1, 0, 0, 0);
    EXPECT_FLOAT_EQ(track.Keys()[0].q.w, 1.0f);
    EXPECT_FLOAT_EQ(track.Keys()[0].q.x, 0.0f);
    track.GetMatrix(-9, &m);
    EXPECT_EQ(m.m[0][0], 2);
    EXPECT_EQ(m.m[1][1], 3);
    EXPECT_EQ(m.m[2][2], 4);
}

TEST(TrackLoadTest, CountsAgainstBytes) {
    struct Case {
        const char* name;
        int32_t count;
        int keysPresent;
        bool ok;
        size_t loaded;
    };
    // A negative count loads nothing and succeeds. A count larger than the data fails, yet the
    // keys read before the end stay in the track.
    const Case cases[] = {
        {"exact", 2, 2, true, 2},
        {"zero", 0, 0, true, 0},
        {"negative", -5, 1, true, 0},
        {"count beyond the bytes", 1000000, 3, false, 3},
        {"huge count", 0x7FFFFFFF, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter w;
        w.i32(c.count);
        for (int i = 0; i < c.keysPresent; ++i) w.i32(i).f32(1).f32(2).f32(3);
        ByteReader r(w.data());
        CPositionTrack track;
        EXPECT_EQ(track.Load(r), c.ok);
        EXPECT_EQ(track.Keys().size(), c.loaded);
    }
    // Here even the count is missing, which is a failure, unlike a count of zero.
    ByteReader empty;
    CRotationTrack rot;
    EXPECT_FALSE(rot.Load(empty));
}

TEST(KeyTest, BuildersAndInterpolation) {
    CRotKey r = MakeRotKey(7, 0.1f, 0.2f, 0.3f, 0.9f);
    EXPECT_EQ(r.frame, 7);
    EXPECT_EQ(r.q.x, 0.1f);
    EXPECT_EQ(r.q.w, 0.9f);
    // the in-memory record is the file record
    float raw[4];
    // Skipping the 4 bytes of the frame leaves x, y, z, w, so raw[2] is z.
    std::memcpy(raw, reinterpret_cast<const char*>(&r) + 4, sizeof raw);
    EXPECT_EQ(raw[2], 0.3f);

    // MakeCombinedKey takes the quaternion parts as they are; b is a turn of 1 radian about Z.
    CScaleKey a = MakeCombinedKey(0, 0, 0, 0, 0, 0, 0, 1);
    CScaleKey b = MakeCombinedKey(100, 10, -20, 30, 0, 0, std::sin(0.5f), std::cos(0.5f));
    EXPECT_EQ(b.sz, 30);
    EXPECT_EQ(b.q.w, std::cos(0.5f));

    struct Case {
        float f;
        int frame;
    };
    // The factor is not clamped: -0.5 gives frame -50 and py = 10.
    for (Case c : {Case{0.5f, 50}, Case{0.0f, 0}, Case{1.0f, 100}, Case{0.333f, 33}, Case{-0.5f, -50}}) {
        SCOPED_TRACE(c.f);
        CPosKey pa{0, 0, 0, 0}, pb{100, 10, -20, 30};
        CPosKey p = InterpolateKey(pa, pb, c.f);
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_FLOAT_EQ(p.py, -20 * c.f);

        CScaleKey k = InterpolateKey(a, b, c.f, 0);
        EXPECT_EQ(k.frame, c.frame);
        EXPECT_FLOAT_EQ(k.sx, 10 * c.f);
        quaternion q;
        QuaternionSlerp(&q, c.f, &a.q, &b.q, 0);
        EXPECT_FLOAT_EQ(k.q.z, q.z);
        EXPECT_FLOAT_EQ(k.q.w, q.w);
    }
    // the spin count reaches the slerp: half of 0.5 plus a half turn
    CScaleKey spun = InterpolateKey(a, b, 0.5f, 1);
    EXPECT_NEAR(spun.q.w, std::cos(0.5f * (0.5f + 3.141592f)), 1e-5f);

    // frames at the ends of the range do not overflow
    CPosKey lo{INT32_MIN, 0, 0, 0}, hi{INT32_MAX, 1, 1, 1};
    // The span here is 2^32 - 1, too wide for a 32-bit int, and a float rounds INT32_MAX up to
    // 2147483648, so the end frames need care to come out exact.
    EXPECT_EQ(InterpolateKey(lo, hi, 1.0f).frame, INT32_MAX);
    EXPECT_EQ(InterpolateKey(lo, hi, 0.0f).frame, INT32_MIN);
    CPositionTrack wide;
    wide.AddKey(INT32_MIN, 0, 0, 0);
    wide.AddKey(INT32_MAX, 2, 2, 2);
    matrix m;
    wide.GetMatrix(0, &m);
    EXPECT_NEAR(Translation(m).x, 1, 1e-5f);
}

}  // namespace
