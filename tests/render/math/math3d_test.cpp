/*
 * Checks the trig tables, matrices, vectors, two quaternion forms and ray intersections, mostly by
 * reaching one result along two routes and comparing them within a tolerance. Vectors are rows: a
 * point is multiplied from the left, the left factor of a product acts first and the translation
 * sits in row 3. Angles are in radians except for the table lookups and DegToRad. Table lookups
 * need InitTrigTables to have run, which their fixture does once for its suite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/gfx/gfx.h"
#include "render/math/math3d.h"
#include "render/math/trig_table.h"

namespace {

// Fills the global sine, cosine and radian tables once, before the first test of the suite,
// because the lookups only read them.
class TrigTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
};

TEST_F(TrigTableTest, ValuesCarryTheShortPi) {
    // The tables use 3.141592 for pi, so angles fall slightly short. At 90 degrees the gap is
    // about 3.1e-7, which is the cosine found there; at 360 degrees it is four times as large and
    // the sine is about -1.26e-6.
    EXPECT_LT(SinTable(30), 0.5f);
    EXPECT_NEAR(SinTable(30), 0.5f, 1e-6f);
    EXPECT_GT(CosTable(90), 0.0f);
    EXPECT_NEAR(CosTable(90), 3.1e-7f, 0.1e-7f);
    EXPECT_NEAR(SinTable(360), -1.26e-6f, 0.05e-6f);
    EXPECT_FLOAT_EQ(DegToRadTable(180), 3.141592f);
}

TEST_F(TrigTableTest, NegativeAndLargeDegrees) {
    struct Case {
        int deg;
        int entry;
        float sign;
    };
    // Degrees are reduced by their absolute value: -390 reads entry 30, and the sign goes to the
    // sine and the radians but not to the cosine. 360 keeps its own entry while 720 wraps to 0, so
    // the tables need 361 entries.
    const Case cases[] = {
        {390, 30, 1},  {-390, 30, -1}, {-30, 30, -1}, {721, 1, 1},
        {-721, 1, -1}, {720, 0, 1},    {360, 360, 1}, {-360, 360, -1},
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

// Compares the rotation rows and the translation row; a tolerance of 0 asks for equal values.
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
    // The origin moves to (10, 0, 0) and then turns 90 degrees to (0, 10, 0). In the other order
    // (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0).
    vector3d p = tr.TransformPoint({0, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 10, 1e-4f);
    p = rt.TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);

    // RotateZ multiplies on the right, so it acts after what the matrix already holds.
    matrix m = t;
    m.RotateZ(kPi / 2);
    ExpectMatrixNear(m, tr);
    // The output may be one of the inputs, so the product must not overwrite entries it has yet to
    // read.
    matrix inPlace = t;
    MatrixMultiply(&inPlace, &inPlace, &r);
    ExpectMatrixNear(inPlace, tr);
}

TEST(MatrixTest, BuildersFollowRowLayout) {
    matrix m;
    m.MakeRotationX(0.5f);
    // Row i is the image of axis i. A positive turn about X takes Y towards Z, so m[1][2] is +sin;
    // about Y it takes X towards -Z, so m[0][2] is -sin.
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
        // Column j of the transpose is row j of m, so this is minus the dot product of the
        // translation with that row.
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
    // Scaling Y by 0 makes the determinant 0. The call reports failure but still writes the
    // identity to its output.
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
    // The view looks along +Z, so the target lands at its distance from the eye: sqrt(100 + 400 +
    // 900), about 37.4.
    EXPECT_NEAR(t.z, (target - eye).Length(), 1e-3f);

    // Eye and target coincide, so there is no direction to look in; the result is the plain
    // identity, without even the move of the eye to the origin.
    v.MakeLookAt(eye, eye, {0, 1, 0});
    ExpectMatrixNear(v, g_identityMatrix, 0);
}

TEST(VectorTest, NormalizeLeavesZeroAlone) {
    vector3d v{3, 0, 4};
    EXPECT_FLOAT_EQ(v.Length(), 5);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    // A zero vector has no direction; Normalize must leave it at zero and not divide by its
    // length.
    vector3d z;
    z.Normalize();
    EXPECT_EQ(z.x, 0);
    EXPECT_FALSE(std::isnan(z.y));
    vector3d out;
    vector3d a{1, 2, 3}, b{1, 1, 1};
    // The return value is the output pointer, so the call can be nested in another.
    EXPECT_EQ(VectorSubtract(&out, &a, &b), &out);
    EXPECT_EQ(out.z, 2);
}

TEST(QuaternionTest, SlerpTakesTheShortArc) {
    float s = std::sin(0.4f), c = std::cos(0.4f);
    quaternion q{0, 0, s, c};
    // The negated quaternion is the same rotation. The dot product is -1, and a blend without a
    // sign flip would pass through zero at t = 0.5.
    quaternion neg{0, 0, -s, -c};
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        quaternion r;
        QuaternionSlerp(&r, t, &q, &neg, 0);
        // a multiple of q, never through zero
        EXPECT_NEAR(r.z * q.w - r.w * q.z, 0, 1e-6f) << t;
        // The sign of r is left open, as q and -q are equally right; the size of w, cos(0.4) or
        // about 0.92, shows that the blend did not shrink.
        EXPECT_GT(std::fabs(r.w), 0.5f) << t;
    }
}

TEST(QuaternionTest, SlerpInterpolatesAngles) {
    quaternion a{0, 0, 0, 1};
    quaternion b{0, 0, std::sin(0.5f), std::cos(0.5f)};  // 1 radian about z
    quaternion r;
    QuaternionSlerp(&r, 0.5f, &a, &b, 0);
    // A quaternion holds half its angle: halfway to 1 radian is 0.5 radian, hence sin(0.25).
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

// The extents are half sizes: the box is centred at x = 5 and reaches from 4 to 6 on X and from -1
// to 1 on Y and Z.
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
    struct Case {
        const char* name;
        ray3d_limit ray;
        int hit;
        float dist;
    };
    // The distance is the ray parameter, counted in lengths of the direction: with (2, 0, 0) the
    // face at x = 4 is reached at 2. The limit 3.5 stops short of that face, and a start at the
    // centre reports the way out, 6 - 5 = 1.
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
    // This is both the sine and the cosine of 45 degrees, so the turned axes keep unit length and
    // an edge of the box faces the ray.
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
    // u and v weigh p1 and p2: the hit point is p0 + u * (p1 - p0) + v * (p2 - p0).
    EXPECT_NEAR(u, 0.25f, 1e-6f);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    EXPECT_NEAR(t, 5, 1e-5f);

    // Without a limit the ray counts as a whole line: a triangle behind the origin is a hit with a
    // negative t, so a caller that wants only what lies ahead must test the sign.
    ray3d behind{{0.25f, 0.25f, 10}, {0, 0, 1}};
    ASSERT_EQ(IntersectRayTriangle(&behind, &p0, &p1, &p2, &u, &v, &t), 1);
    EXPECT_NEAR(t, -5, 1e-5f);

    // Here u + v = 1.5, beyond the edge between p1 and p2.
    ray3d outside{{0.75f, 0.75f, 0}, {0, 0, 1}};
    EXPECT_EQ(IntersectRayTriangle(&outside, &p0, &p1, &p2, &u, &v, &t), 0);
    ray3d parallel{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(IntersectRayTriangle(&parallel, &p0, &p1, &p2, &u, &v, &t), 0);
}

// ---- helpers with no caller yet --------------------------------------------------

vector3d Row(const matrix& m, int i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }

void ExpectVectorNear(const vector3d& a, const vector3d& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Rows 0-2 orthonormal and a proper rotation (no mirror): right x up = forward.
void ExpectRotation(const matrix& m) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(Dot(Row(m, i), Row(m, j)), i == j ? 1.0f : 0.0f, 1e-5f) << i << j;
    // A mirrored basis also passes the dot products above; only the sign of the cross product
    // tells it apart.
    ExpectVectorNear(Cross(Row(m, 0), Row(m, 1)), Row(m, 2));
}

matrix Product(const matrix& a, const matrix& b) {
    matrix r;
    MatrixMultiply(&r, &a, &b);
    return r;
}

TEST(BasisTest, DirectionMapsToItsAxis) {
    // The set holds lengths other than 1, both vertical directions and one that is vertical except
    // for a tiny x, where a cross product with the world up would nearly vanish.
    const vector3d dirs[] = {{0, 0, 1}, {1, 0, 0},  {3, 4, 5},     {-2, 0.5f, -7},
                             {0, 5, 0}, {0, -2, 0}, {1e-7f, 1, 0}, {0, 0, -3}};
    for (const vector3d& d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        vector3d unit = d;
        unit.Normalize();
        matrix obj, view;
        obj.MakeBasis(d);
        view.MakeViewBasis(d);
        ExpectRotation(obj);
        ExpectRotation(view);
        // The two builders are inverses: MakeBasis turns +Z onto the direction, MakeViewBasis
        // turns the direction onto +Z.
        ExpectVectorNear(obj.TransformDirection({0, 0, 1}), unit);
        ExpectVectorNear(view.TransformDirection(unit), {0, 0, 1});
        ExpectMatrixNear(Product(obj, view), g_identityMatrix);
        const bool vertical = std::fabs(unit.y) > 0.99999f;
        if (!vertical) {
            // right stays level: the world up is the reference
            EXPECT_NEAR(Row(obj, 0).y, 0, 1e-6f);
            // A level right axis would also fit an upside-down basis, so the up axis must point
            // upwards.
            EXPECT_GT(Row(obj, 1).y, 0);
            matrix look;
            vector3d eye{1, 2, 3};
            look.MakeLookAt(eye, eye + d, {0, 1, 0});
            // MakeLookAt also moves the eye to the origin, while the view basis is a pure
            // rotation; clearing the translation makes them comparable.
            look.SetTranslation(0, 0, 0);
            ExpectMatrixNear(view, look);
        } else {
            // the X axis takes over as reference, so right lies in the horizontal plane
            EXPECT_NEAR(Row(obj, 0).x, 0, 1e-6f);
        }

        const float roll = 0.7f;
        matrix rolled, rz;
        // The roll acts after the view rotation, about the view's own Z. The direction therefore
        // stays on +Z and only the right and up axes turn.
        rolled.MakeViewBasis(d, roll);
        rz.MakeRotationZ(roll);
        ExpectRotation(rolled);
        ExpectVectorNear(rolled.TransformDirection(unit), {0, 0, 1});
        ExpectMatrixNear(rolled, Product(view, rz));
        ExpectVectorNear(rolled.TransformDirection(Row(obj, 0)), {std::cos(roll), std::sin(roll), 0});
    }
    matrix m;
    m.MakeBasis({0, 0, 0});
    EXPECT_EQ(std::memcmp(&m, &g_identityMatrix, sizeof m), 0);
    // A zero direction drops the view part but keeps the roll.
    m.MakeViewBasis({0, 0, 0}, 1.0f);
    matrix rz;
    rz.MakeRotationZ(1.0f);
    ExpectMatrixNear(m, rz, 0);
}

quaternion_wxyz FromAxis(vector3d axis, float angle) {
    quaternion_wxyz q;
    q.FromAxisAngle(axis, angle);
    return q;
}

matrix ToMatrix(const quaternion_wxyz& q) {
    matrix m;
    q.ToMatrix(&m);
    return m;
}

TEST(QuaternionWxyzTest, AgreesWithTheFirstForm) {
    struct Case {
        vector3d axis;
        float angle;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0.6f}, {{1, 0, 0}, -1.2f}, {{3, 4, 0}, 2.5f}, {{1, 1, 1}, 3.141592f}, {{-2, 1, 0.5f}, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        vector3d unit = c.axis;
        unit.Normalize();
        matrix first;
        first.MakeRotationAxis(unit, c.angle);
        // the axis need not be unit length here
        quaternion_wxyz q = FromAxis(c.axis, c.angle);
        EXPECT_NEAR(QuaternionDot(&q, &q), 1.0f, 1e-5f);
        ExpectMatrixNear(ToMatrix(q), first);

        vector3d axis;
        float angle;
        // Axis and angle may come back in another form than they went in, such as a positive angle
        // about the opposite axis for -1.2, so the rotation rebuilt from them is compared and not
        // the values.
        q.ToAxisAngle(&axis, &angle);
        ExpectMatrixNear(ToMatrix(FromAxis(axis, angle)), first);
        EXPECT_GE(angle, 0.0f);
    }

    // the slerps of the two forms agree, the shorter arc included
    const quaternion pairs[][2] = {
        {{0, 0, 0, 1}, {0, 0, std::sin(0.5f), std::cos(0.5f)}},
        {{0.6f, 0, 0, 0.8f}, {0, -0.8f, 0, -0.6f}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f, 0.5f}},
    };
    // The second pair has the dot product -0.48 and needs the sign flip; the third has 0, the
    // borderline. Components are compared, not rotations, so both forms must settle on the same
    // sign.
    for (const auto& p : pairs)
        for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
            SCOPED_TRACE(t);
            quaternion r1;
            QuaternionSlerp(&r1, t, &p[0], &p[1], 0);
            quaternion_wxyz a, b, r2;
            // Set takes w first, whereas the other form stores it last.
            a.Set(p[0].w, p[0].x, p[0].y, p[0].z);
            b.Set(p[1].w, p[1].x, p[1].y, p[1].z);
            QuaternionSlerp(&r2, t, &a, &b);
            EXPECT_NEAR(r2.w, r1.w, 1e-5f);
            EXPECT_NEAR(r2.x, r1.x, 1e-5f);
            EXPECT_NEAR(r2.y, r1.y, 1e-5f);
            EXPECT_NEAR(r2.z, r1.z, 1e-5f);
        }
}

TEST(QuaternionWxyzTest, AngleZeroAndSmallSteps) {
    // A zero axis with angle 0 must give the identity quaternion, not a division by the axis
    // length. Turned back, it reports angle 0 about X, so the caller still gets a usable axis.
    quaternion_wxyz q = FromAxis({0, 0, 0}, 0);  // no axis at all
    EXPECT_EQ(q.w, 1);
    EXPECT_EQ(q.x, 0);
    EXPECT_FALSE(std::isnan(q.y));
    vector3d axis;
    float angle = -1;
    q.ToAxisAngle(&axis, &angle);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(axis.x, 1);

    // nearly equal: linear weights, no division by a vanishing sine
    quaternion_wxyz a = FromAxis({0, 1, 0}, 0), b = FromAxis({0, 1, 0}, 0.002f), r;
    QuaternionSlerp(&r, 0.5f, &a, &b);
    EXPECT_FALSE(std::isnan(r.w));
    // Half of 0.002 is 0.001, and the quaternion stores half of that again.
    EXPECT_NEAR(r.y, std::sin(0.0005f), 1e-6f);

    quaternion_wxyz sum, half;
    QuaternionScale(&half, &b, 0.5f);
    QuaternionAdd(&sum, &half, &half);
    EXPECT_FLOAT_EQ(sum.y, b.y);
    EXPECT_FLOAT_EQ(sum.w, b.w);
}

TEST(QuaternionWxyzTest, MatrixRoundTrip) {
    // one case per branch of the largest-diagonal method, and a negative w
    quaternion_wxyz qs[7];
    qs[0] = FromAxis({1, 2, 3}, 0.4f);     // trace > 0
    qs[1] = FromAxis({1, 0.1f, 0}, 3.0f);  // x largest
    qs[2] = FromAxis({0, 1, 0.2f}, 3.1f);  // y largest
    qs[3] = FromAxis({0.1f, 0, 1}, 2.9f);  // z largest
    qs[4] = FromAxis({1, 1, 1}, 3.141592f);
    qs[5].Set(-0.8f, 0, 0.6f, 0);    // the same rotation as (0.8, 0, -0.6, 0)
    qs[6].Set(-0.28f, 0.96f, 0, 0);  // x branch with w < 0
    for (const quaternion_wxyz& q : qs) {
        SCOPED_TRACE(testing::Message() << q.w << " " << q.x << " " << q.y << " " << q.z);
        matrix m = ToMatrix(q);
        quaternion_wxyz back;
        back.FromMatrix(m);
        EXPECT_GE(back.w, 0.0f);
        // FromMatrix returns the form with w >= 0, so an input with negative w comes back negated:
        // (-0.28, 0.96, 0, 0) becomes (0.28, -0.96, 0, 0).
        const float sign = q.w < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(back.w, sign * q.w, 1e-5f);
        EXPECT_NEAR(back.x, sign * q.x, 1e-5f);
        EXPECT_NEAR(back.y, sign * q.y, 1e-5f);
        EXPECT_NEAR(back.z, sign * q.z, 1e-5f);
    }
    matrix m, ry, rz;
    m.MakeRotationX(0.3f);
    ry.MakeRotationY(-2.0f);
    rz.MakeRotationZ(1.4f);
    m = Product(Product(m, ry), rz);
    quaternion_wxyz q;
    q.FromMatrix(m);
    // The sign of q is not known for this mixed rotation, so the matrices are compared.
    ExpectMatrixNear(ToMatrix(q), m);
}

TEST(QuaternionWxyzTest, ProductComposesAsMatrices) {
    quaternion_wxyz a = FromAxis({0, 0, 1}, 0.9f), b = FromAxis({1, 2, 0}, -0.5f), ab;
    QuaternionMultiply(&ab, &a, &b);
    // The left quaternion acts first, the same order as for matrices.
    ExpectMatrixNear(ToMatrix(ab), Product(ToMatrix(a), ToMatrix(b)));
    QuaternionMultiply(&a, &a, &b);  // out may be an input
    ExpectMatrixNear(ToMatrix(a), ToMatrix(ab));

    // yaw-pitch-roll: roll about Z first, then pitch about X, then yaw about Y
    const float pitch = 0.3f, yaw = -1.1f, roll = 2.2f;
    quaternion_wxyz e;
    // The arguments are ordered pitch, yaw, roll, which is not the order in which the turns are
    // applied.
    e.FromEuler(pitch, yaw, roll);
    matrix rx, ry, rz;
    rx.MakeRotationX(pitch);
    ry.MakeRotationY(yaw);
    rz.MakeRotationZ(roll);
    ExpectMatrixNear(ToMatrix(e), Product(Product(rz, rx), ry));
}

TEST(MatrixHelpersTest, RowsColumnsAndIdentity) {
    matrix m;
    m.SetRows({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12});
    EXPECT_EQ(m.m[1][0], 4);
    EXPECT_EQ(m.m[3][2], 12);
    // The column covers rows 0 to 2 only; the 12 in the translation row is not part of it.
    vector3d c = m.GetColumn2();
    EXPECT_EQ(c.x, 3);
    EXPECT_EQ(c.y, 6);
    EXPECT_EQ(c.z, 9);
    m.SetTranslation(-1, -2, -3);
    m.SetRow2(0, 0, 1);
    EXPECT_EQ(m.m[3][1], -2);
    EXPECT_EQ(m.m[2][1], 0);
    EXPECT_EQ(m.m[2][2], 1);
    EXPECT_EQ(m.m[1][2], 6);

    struct Case {
        int row, col;
        float delta;
        bool identity;
    };
    // Each entry may differ from the identity by a small amount in either direction: 0.000009
    // passes and 0.00002 does not.
    const Case cases[] = {{0, 0, 0, true},          {0, 0, 0.000005f, true}, {0, 0, 0.00002f, false},
                          {1, 2, -0.00002f, false}, {3, 1, 0.00002f, false}, {3, 2, -0.000009f, true}};
    for (const Case& k : cases) {
        matrix i = g_identityMatrix;
        i.m[k.row][k.col] += k.delta;
        EXPECT_EQ(i.IsIdentity(), k.identity) << k.row << k.col << " " << k.delta;
    }
}

TEST(MatrixHelpersTest, PreMultiplyAppliesFirst) {
    matrix base;
    // The optional last argument adds a translation after the rotation, with the very same values
    // as a separate Translate.
    base.MakeRotationAxis({0, 0.6f, 0.8f}, 0.9f, {5, -1, 2});
    matrix expect;
    expect.MakeRotationAxis({0, 0.6f, 0.8f}, 0.9f);
    expect.Translate({5, -1, 2});
    ExpectMatrixNear(base, expect, 0);

    const vector3d p{1, -2, 3}, v{0.5f, 4, -6};
    matrix m = base;
    m.PreTranslate(v);
    matrix t;
    t.MakeTranslation(v.x, v.y, v.z);
    ExpectMatrixNear(m, Product(t, base));
    ExpectVectorNear(m.TransformPoint(p), base.TransformPoint(p + v), 1e-4f);

    m = base;
    m.PreScale(2, 3, -1);
    // The scale reaches the point before the rest of the matrix: (1, -2, 3) becomes (2, -6, -3).
    // The translation row must not be scaled.
    ExpectVectorNear(m.TransformPoint(p), base.TransformPoint({2, -6, -3}), 1e-4f);
    ExpectVectorNear(Row(m, 3), Row(base, 3), 0);
}

TEST(MatrixHelpersTest, OrthogonalInverseAndColumnScale) {
    // scale, then rotation, then translation: rows stay orthogonal
    matrix m;
    // The order matters: scaling first only changes the length of each row. A scale after the
    // rotations would stretch the columns, and the rows would in general no longer be at right
    // angles, as MatrixInverseOrthogonal needs.
    m.MakeScale(2, 0.5f, 4);
    m.RotateY(0.7f);
    m.RotateX(-0.3f);
    m.Translate({3, 1, -8});
    matrix inv, general;
    ASSERT_TRUE(MatrixInverseOrthogonal(&inv, &m));
    ASSERT_TRUE(MatrixInverse(&general, &m));
    ExpectMatrixNear(inv, general);
    ExpectMatrixNear(Product(m, inv), g_identityMatrix);

    matrix zero = m;
    // A row of length zero cannot be inverted; as with MatrixInverse, the output is then the
    // identity.
    zero.SetRow2(0, 0, 0);
    EXPECT_FALSE(MatrixInverseOrthogonal(&inv, &zero));
    EXPECT_TRUE(inv.IsIdentity());

    // column j over the length of row j; the translation row stays
    const float s[3] = {2, 0.5f, 4};
    matrix r;
    r.MakeRotationY(0.7f);
    r.RotateX(-0.3f);
    matrix d = m;
    d.DivideColumnsByRowLengths();
    // Row i carries the scale s[i] and column j is divided by s[j], so an uneven scale does not
    // cancel off the diagonal: entry (0, 1) keeps the factor 2 / 0.5 = 4.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(d.m[i][j], s[i] / s[j] * r.m[i][j], 1e-5f) << i << j;
    ExpectVectorNear(Row(d, 3), Row(m, 3), 0);
    // a uniform scale comes out as the bare rotation
    matrix u = r;
    u.PreScale(3, 3, 3);
    u.DivideColumnsByRowLengths();
    ExpectMatrixNear(u, r);
}

TEST(MatrixHelpersTest, FourByFour) {
    tol::gfx::Matrix4 m;
    // Values go in row by row, so the fourth is m[0][3] and the ninth m[2][0].
    Matrix4Set(&m, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m.m[0][3], 4);
    EXPECT_EQ(m.m[2][0], 9);
    EXPECT_EQ(m.m[3][3], 16);
    // Only the first three entries of row 3 change; the 16 in the corner and the last column stay.
    Matrix4SetTranslation(&m, -1, -2, -3);
    EXPECT_EQ(m.m[3][0], -1);
    EXPECT_EQ(m.m[3][2], -3);
    EXPECT_EQ(m.m[3][3], 16);
    EXPECT_EQ(m.m[2][3], 12);
}

TEST(FloatHelpersTest, Values) {
    EXPECT_FLOAT_EQ(DegToRad(180), 3.141592f);
    EXPECT_FLOAT_EQ(DegToRad(-30), -0.5235987f);
    // The expected value uses the same short pi as DegToRad.
    EXPECT_FLOAT_EQ(FloatTan(DegToRad(45)), std::tan(45 / 180.0f * 3.141592f));
    EXPECT_EQ(FloatAbs(-2.5f), 2.5f);
    EXPECT_EQ(FloatMax(-1, -3), -1);
    vector3d a{1, 2, 3}, b;
    EXPECT_EQ(VectorCopy(&b, &a), &b);
    EXPECT_EQ(b.z, 3);
}

TEST(IntersectTest, RayTriangleWithLimit) {
    vector3d p0{0, 0, 5}, p1{1, 0, 5}, p2{0, 1, 5};
    struct Case {
        const char* name;
        ray3d_limit ray;
        int hit;
    };
    // With a limit, the range from 0 to the limit is closed at both ends: t = 5 with limit 5 hits,
    // and so does t = 0 with limit 0. Unlike the form without a limit, a triangle behind the
    // origin is a miss.
    const Case cases[] = {
        {"within", {{0.25f, 0.25f, 0}, {0, 0, 1}, 10}, 1},
        {"at the limit", {{0.25f, 0.25f, 0}, {0, 0, 1}, 5}, 1},
        {"short of it", {{0.25f, 0.25f, 0}, {0, 0, 1}, 4.9f}, 0},
        {"behind the origin", {{0.25f, 0.25f, 10}, {0, 0, 1}, 100}, 0},
        {"on the origin", {{0.25f, 0.25f, 5}, {0, 0, 1}, 0}, 1},
        {"outside", {{0.75f, 0.75f, 0}, {0, 0, 1}, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No hit in the table gives -1, so it shows whether a miss wrote to the output.
        float u = -1, v = -1, t = -1;
        EXPECT_EQ(IntersectRayTriangle(&c.ray, &p0, &p1, &p2, &u, &v, &t), c.hit);
        if (c.hit) {
            EXPECT_NEAR(u, 0.25f, 1e-6f);
            EXPECT_NEAR(t, 5 - c.ray.origin.z, 1e-5f);
        } else {
            EXPECT_EQ(t, -1);  // left as it was
        }
    }
}

TEST(IntersectTest, UnboundedRayBoxAndPointDistance) {
    box3d box = UnitBox();
    // A box this far away must still be hit, as a plain ray has no limit. Floats near 1e6 are
    // 0.0625 apart, hence the wide tolerance.
    box.center = {1e6f, 0, 0};
    float d = 0;
    ray3d far{{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(IntersectRayBox(&far, &box, &d), 1);
    EXPECT_NEAR(d, 1e6f - 1, 1);
    box.center = {0, 0, 0};
    ray3d inside{{0.5f, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(IntersectRayBox(&inside, &box, &d), 1);
    EXPECT_NEAR(d, 0.5f, 1e-6f);
    ray3d away{{3, 0, 0}, {1, 0, 0}};
    // The distance argument may be left out when only the hit matters.
    EXPECT_EQ(IntersectRayBox(&away, &box), 0);

    struct Case {
        const char* name;
        ray3d ray;
        vector3d p;
        float distSq;
    };
    // The distance is to the whole line, also behind the origin, and does not depend on the
    // direction's length. Slanted: (2, 0, 0) projects to (1, 1, 0), leaving (1, -1, 0) and so 2.
    // With no direction it is the distance to the origin point: 0 + 9 + 16 = 25.
    const Case cases[] = {
        {"on the line", {{1, 1, 1}, {1, 0, 0}}, {5, 1, 1}, 0},
        {"behind the origin counts", {{1, 1, 1}, {1, 0, 0}}, {-5, 1, 1}, 0},
        {"off the line", {{0, 0, 0}, {2, 0, 0}}, {7, 3, 0}, 9},
        {"slanted", {{0, 0, 0}, {1, 1, 0}}, {2, 0, 0}, 2},
        {"no direction", {{1, 0, 0}, {0, 0, 0}}, {1, 3, 4}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(RayPointDistanceSq(&c.ray, &c.p), c.distSq, 1e-5f);
    }
}

}  // namespace
