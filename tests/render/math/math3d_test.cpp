#include <gtest/gtest.h>

#include <cmath>

#include "render/math/math3d.h"
#include "render/math/trig_table.h"

namespace {

class TrigTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
};

TEST_F(TrigTableTest, ValuesCarryTheShortPi) {
    EXPECT_LT(SinTable(30), 0.5f);
    EXPECT_NEAR(SinTable(30), 0.5f, 1e-6f);
    EXPECT_GT(CosTable(90), 0.0f);
    EXPECT_NEAR(CosTable(90), 3.1e-7f, 0.1e-7f);
    EXPECT_NEAR(SinTable(360), -1.26e-6f, 0.05e-6f);
    EXPECT_FLOAT_EQ(DegToRadTable(180), 3.141592f);
}

TEST_F(TrigTableTest, NegativeAndLargeDegrees) {
    struct Case { int deg; int entry; float sign; };
    const Case cases[] = {
        {390, 30, 1}, {-390, 30, -1}, {-30, 30, -1}, {721, 1, 1}, {-721, 1, -1}, {720, 0, 1},
        {360, 360, 1}, {-360, 360, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deg);
        EXPECT_EQ(SinTable(c.deg), c.sign * g_sinTable[c.entry]);
        EXPECT_EQ(CosTable(c.deg), g_cosTable[c.entry]);
        EXPECT_EQ(DegToRadTable(c.deg), c.sign * g_degToRadTable[c.entry]);
    }
    EXPECT_EQ(SinTable(-30), -SinTable(30));
    EXPECT_EQ(CosTable(-30), CosTable(30));
}

void ExpectMatrixNear(const matrix& a, const matrix& b, float tol = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "entry " << i << "," << j;
}

TEST(MatrixTest, ProductAppliesLeftFirst) {
    matrix t, r, tr, rt;
    t.MakeTranslation(10, 0, 0);
    r.MakeRotationZ(kPi / 2);
    MatrixMultiply(&tr, &t, &r);  // translate, then rotate
    MatrixMultiply(&rt, &r, &t);  // rotate, then translate
    vector3d p = tr.TransformPoint({0, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 10, 1e-4f);
    p = rt.TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);

    matrix m = t;
    m.RotateZ(kPi / 2);
    ExpectMatrixNear(m, tr);
    matrix inPlace = t;
    MatrixMultiply(&inPlace, &inPlace, &r);
    ExpectMatrixNear(inPlace, tr);
}

TEST(MatrixTest, BuildersFollowRowLayout) {
    matrix m;
    m.MakeRotationX(0.5f);
    EXPECT_FLOAT_EQ(m.m[1][2], std::sin(0.5f));
    EXPECT_FLOAT_EQ(m.m[2][1], -std::sin(0.5f));
    m.MakeRotationY(0.5f);
    EXPECT_FLOAT_EQ(m.m[0][2], -std::sin(0.5f));
    EXPECT_FLOAT_EQ(m.m[2][0], std::sin(0.5f));
    m.MakeScale(2, 3, 4);
    vector3d p = m.TransformPoint({1, 1, 1});
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.z, 4);

    matrix axis, z;
    axis.MakeRotationAxis({0, 0, 1}, 0.7f);
    z.MakeRotationZ(0.7f);
    ExpectMatrixNear(axis, z);
}

TEST(MatrixTest, InverseOfRotationAndTranslationRoundTrips) {
    matrix m;
    m.MakeRotationAxis({0.6f, 0, 0.8f}, 1.1f);
    m.Translate({3, -4, 5});
    matrix inv, back;
    ASSERT_TRUE(MatrixInverse(&inv, &m));
    MatrixMultiply(&back, &m, &inv);
    ExpectMatrixNear(back, g_identityMatrix);
    // a rigid motion inverts to the transpose with translation -(t * transpose)
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(inv.m[i][j], m.m[j][i], 1e-5f);
    for (int j = 0; j < 3; ++j) {
        float expect = -(m.m[3][0] * m.m[j][0] + m.m[3][1] * m.m[j][1] + m.m[3][2] * m.m[j][2]);
        EXPECT_NEAR(inv.m[3][j], expect, 1e-4f);
    }
    vector3d p{1, 2, 3};
    vector3d q = inv.TransformPoint(m.TransformPoint(p));
    EXPECT_NEAR(q.x, 1, 1e-4f);
    EXPECT_NEAR(q.y, 2, 1e-4f);
    EXPECT_NEAR(q.z, 3, 1e-4f);
}

TEST(MatrixTest, SingularInverseGivesIdentity) {
    matrix m;
    m.MakeScale(1, 0, 1);
    matrix inv;
    EXPECT_FALSE(MatrixInverse(&inv, &m));
    ExpectMatrixNear(inv, g_identityMatrix, 0);
}

TEST(MatrixTest, LookAtMapsEyeToOriginAndTargetOntoZ) {
    matrix v;
    vector3d eye{10, 20, -30}, target{0, 0, 0};
    v.MakeLookAt(eye, target, {0, 1, 0});
    vector3d e = v.TransformPoint(eye);
    EXPECT_NEAR(e.x, 0, 1e-4f);
    EXPECT_NEAR(e.y, 0, 1e-4f);
    EXPECT_NEAR(e.z, 0, 1e-4f);
    vector3d t = v.TransformPoint(target);
    EXPECT_NEAR(t.x, 0, 1e-4f);
    EXPECT_NEAR(t.y, 0, 1e-4f);
    EXPECT_NEAR(t.z, (target - eye).Length(), 1e-3f);

    v.MakeLookAt(eye, eye, {0, 1, 0});
    ExpectMatrixNear(v, g_identityMatrix, 0);
}

TEST(VectorTest, NormalizeLeavesZeroAlone) {
    vector3d v{3, 0, 4};
    EXPECT_FLOAT_EQ(v.Length(), 5);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    vector3d z;
    z.Normalize();
    EXPECT_EQ(z.x, 0);
    EXPECT_FALSE(std::isnan(z.y));
    vector3d out;
    vector3d a{1, 2, 3}, b{1, 1, 1};
    EXPECT_EQ(VectorSubtract(&out, &a, &b), &out);
    EXPECT_EQ(out.z, 2);
}

TEST(QuaternionTest, SlerpTakesTheShortArc) {
    float s = std::sin(0.4f), c = std::cos(0.4f);
    quaternion q{0, 0, s, c};
    quaternion neg{0, 0, -s, -c};
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        quaternion r;
        QuaternionSlerp(&r, t, &q, &neg, 0);
        // a multiple of q, never through zero
        EXPECT_NEAR(r.z * q.w - r.w * q.z, 0, 1e-6f) << t;
        EXPECT_GT(std::fabs(r.w), 0.5f) << t;
    }
}

TEST(QuaternionTest, SlerpInterpolatesAngles) {
    quaternion a{0, 0, 0, 1};
    quaternion b{0, 0, std::sin(0.5f), std::cos(0.5f)};  // 1 radian about z
    quaternion r;
    QuaternionSlerp(&r, 0.5f, &a, &b, 0);
    EXPECT_NEAR(r.z, std::sin(0.25f), 1e-5f);
    EXPECT_NEAR(r.w, std::cos(0.25f), 1e-5f);

    // nearly equal quaternions use the linear weights
    quaternion c{0, 0, 0.0001f, 1};
    QuaternionSlerp(&r, 0.25f, &a, &c, 0);
    EXPECT_FLOAT_EQ(r.z, 0.25f * 0.0001f);
    EXPECT_FLOAT_EQ(r.w, 1.0f);
}

TEST(QuaternionTest, MatrixFromQuaternionRotates) {
    matrix m, z;
    m.MakeRotationQuaternion({0, 0, std::sin(0.3f), std::cos(0.3f)});
    z.MakeRotationZ(0.6f);
    ExpectMatrixNear(m, z);
}

box3d UnitBox() {
    box3d b;
    b.extent[0] = b.extent[1] = b.extent[2] = 1;
    b.center = {5, 0, 0};
    b.axis[0] = {1, 0, 0};
    b.axis[1] = {0, 1, 0};
    b.axis[2] = {0, 0, 1};
    return b;
}

TEST(IntersectTest, RayBox) {
    box3d box = UnitBox();
    struct Case { const char* name; ray3d_limit ray; int hit; float dist; };
    const Case cases[] = {
        {"entry from outside", {{0, 0, 0}, {1, 0, 0}, 100}, 1, 4},
        {"start inside reports exit", {{5, 0, 0}, {1, 0, 0}, 100}, 1, 1},
        {"beyond the limit", {{0, 0, 0}, {1, 0, 0}, 3.5f}, 0, 0},
        {"pointing away", {{0, 0, 0}, {-1, 0, 0}, 100}, 0, 0},
        {"parallel inside the slab", {{0, 0.5f, 0}, {1, 0, 0}, 100}, 1, 4},
        {"parallel outside the slab", {{0, 1.5f, 0}, {1, 0, 0}, 100}, 0, 0},
        {"direction length scales distance", {{0, 0, 0}, {2, 0, 0}, 100}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float d = -1;
        EXPECT_EQ(IntersectRayBox(&c.ray, &box, &d), c.hit);
        if (c.hit) {
            EXPECT_NEAR(d, c.dist, 1e-5f);
        }
    }
    // a rotated box: 45 degrees about z keeps the centre's entry at 5 - sqrt(2)
    box3d rot = UnitBox();
    const float h = std::sqrt(0.5f);
    rot.axis[0] = {h, h, 0};
    rot.axis[1] = {-h, h, 0};
    ray3d_limit ray{{0, 0, 0}, {1, 0, 0}, 100};
    float d = 0;
    ASSERT_EQ(IntersectRayBox(&ray, &rot, &d), 1);
    EXPECT_NEAR(d, 5 - std::sqrt(2.0f), 1e-4f);
}

TEST(IntersectTest, RayTriangle) {
    vector3d p0{0, 0, 5}, p1{1, 0, 5}, p2{0, 1, 5};
    ray3d ray{{0.25f, 0.5f, 0}, {0, 0, 1}};
    float u, v, t;
    ASSERT_EQ(IntersectRayTriangle(&ray, &p0, &p1, &p2, &u, &v, &t), 1);
    EXPECT_NEAR(u, 0.25f, 1e-6f);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    EXPECT_NEAR(t, 5, 1e-5f);

    ray3d behind{{0.25f, 0.25f, 10}, {0, 0, 1}};
    ASSERT_EQ(IntersectRayTriangle(&behind, &p0, &p1, &p2, &u, &v, &t), 1);
    EXPECT_NEAR(t, -5, 1e-5f);

    ray3d outside{{0.75f, 0.75f, 0}, {0, 0, 1}};
    EXPECT_EQ(IntersectRayTriangle(&outside, &p0, &p1, &p2, &u, &v, &t), 0);
    ray3d parallel{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(IntersectRayTriangle(&parallel, &p0, &p1, &p2, &u, &v, &t), 0);
}

}  // namespace
