/*
 * Builds, composes and inverts 4x3 affine matrices, converts between them and two quaternion
 * layouts, and tests rays against triangles and boxes. The Rotate, Scale and Pre methods build a
 * temporary matrix and pass it with the current one to MatrixMultiply, which writes its output
 * last so that a matrix can be updated in place. Both quaternion layouts reach matrix form through
 * MakeRotationQuaternion, so they agree on the direction of turn. The public ray intersection
 * functions wrap two file-local tests that do the geometry, and add the length limit and the
 * output writes.
 */
#include "render/math/math3d.h"

#include <cmath>

#include "platform/gfx/gfx.h"

// Constant-initialised, so static constructors in other source files can already read it.
const matrix g_identityMatrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};

float vector3d::Length() const { return FloatSqrt(x * x + y * y + z * z); }

void vector3d::Normalize() {
    float len = Length();
    if (len == 0.0f) return;
    x /= len;
    y /= len;
    z /= len;
}

vector3d* VectorCopy(vector3d* out, const vector3d* a) {
    *out = *a;
    return out;
}

vector3d* VectorSubtract(vector3d* out, const vector3d* a, const vector3d* b) {
    *out = *a - *b;
    return out;
}

vector3d* VectorAdd(vector3d* out, const vector3d* a, const vector3d* b) {
    *out = *a + *b;
    return out;
}

vector3d* VectorCross(vector3d* out, const vector3d* a, const vector3d* b) {
    *out = Cross(*a, *b);
    return out;
}

float VectorDot(const vector3d* a, const vector3d* b) { return Dot(*a, *b); }

float FloatSqrt(float x) { return std::sqrt(x); }
float FloatSin(float radians) { return std::sin(radians); }
float FloatCos(float radians) { return std::cos(radians); }
float FloatTan(float radians) { return std::tan(radians); }
float FloatAbs(float x) { return std::fabs(x); }
float FloatMax(float a, float b) { return a > b ? a : b; }
float DegToRad(float deg) { return deg / 180.0f * kPi; }

void matrix::MakeIdentity() { *this = g_identityMatrix; }

void matrix::MakeTranslation(float x, float y, float z) {
    *this = g_identityMatrix;
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

// Positive angles turn +Y towards +Z here, +Z towards +X in MakeRotationY and +X towards +Y in
// MakeRotationZ. The placing of s and -s decides this.
void matrix::MakeRotationX(float a) {
    *this = g_identityMatrix;
    float c = FloatCos(a), s = FloatSin(a);
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
}

void matrix::MakeRotationY(float a) {
    *this = g_identityMatrix;
    float c = FloatCos(a), s = FloatSin(a);
    m[0][0] = c;
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
}

void matrix::MakeRotationZ(float a) {
    *this = g_identityMatrix;
    float c = FloatCos(a), s = FloatSin(a);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

void matrix::MakeScale(float sx, float sy, float sz) {
    *this = g_identityMatrix;
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
}

void matrix::MakeRotationAxis(const vector3d& axis, float a) {
    float s = FloatSin(a * 0.5f);
    MakeRotationQuaternion({axis.x * s, axis.y * s, axis.z * s, FloatCos(a * 0.5f)});
}

void matrix::MakeRotationAxis(const vector3d& axis, float a, const vector3d& t) {
    MakeRotationAxis(axis, a);
    // Must come after the rotation, which clears row 3.
    SetTranslation(t.x, t.y, t.z);
}

// Writes all twelve entries, so the old contents do not matter. With z = w = 0.7071 and x = y = 0,
// row 0 becomes (0, 1, 0): a quarter turn about Z, as MakeRotationZ gives.
void matrix::MakeRotationQuaternion(const quaternion& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m[0][0] = 1 - 2 * (y * y + z * z);
    m[0][1] = 2 * (x * y + w * z);
    m[0][2] = 2 * (x * z - w * y);
    m[1][0] = 2 * (x * y - w * z);
    m[1][1] = 1 - 2 * (x * x + z * z);
    m[1][2] = 2 * (y * z + w * x);
    m[2][0] = 2 * (x * z + w * y);
    m[2][1] = 2 * (y * z - w * x);
    m[2][2] = 1 - 2 * (x * x + y * y);
    m[3][0] = m[3][1] = m[3][2] = 0;
}

void matrix::MakeLookAt(const vector3d& eye, const vector3d& target, const vector3d& up) {
    *this = g_identityMatrix;
    vector3d f = target - eye;
    if (f.Length() == 0.0f) return;
    f.Normalize();
    vector3d r = Cross(up, f);
    if (r.Length() == 0.0f) return;
    r.Normalize();
    vector3d u = Cross(f, r);
    u.Normalize();
    m[0][0] = r.x;
    m[1][0] = r.y;
    m[2][0] = r.z;
    m[0][1] = u.x;
    m[1][1] = u.y;
    m[2][1] = u.z;
    m[0][2] = f.x;
    m[1][2] = f.y;
    m[2][2] = f.z;
    // The axes stand in the columns, so the eye itself maps to its dot products with them, and
    // this row cancels those to put the eye at the origin. An eye at (0, 0, -5) looking along +Z
    // gets row 3 = (0, 0, 5).
    m[3][0] = -Dot(r, eye);
    m[3][1] = -Dot(u, eye);
    m[3][2] = -Dot(f, eye);
}

namespace {

// Right, up and forward of a direction; false for a zero direction.
bool BasisOf(const vector3d& dir, vector3d& r, vector3d& u, vector3d& f) {
    f = dir;
    if (f.Length() == 0.0f) return false;
    f.Normalize();
    // Both inputs are unit vectors, so the length of r is the sine of the angle between them, and
    // the bound below catches directions almost vertical too. Direction (0, 5, 0) ends with right
    // = (0, 0, 1) and up = (1, 0, 0).
    r = Cross(vector3d{0, 1, 0}, f);
    // straight up or down: the world up gives no right vector
    if (r.Length() < 0.00001f) r = Cross(vector3d{1, 0, 0}, f);
    r.Normalize();
    u = Cross(f, r);
    u.Normalize();
    return true;
}

}  // namespace

void matrix::MakeBasis(const vector3d& dir) {
    *this = g_identityMatrix;
    vector3d r, u, f;
    if (!BasisOf(dir, r, u, f)) return;
    SetRows(r, u, f, {0, 0, 0});
}

// Row 3 stays zero: unlike MakeLookAt, this turns points but does not move them to an eye
// position.
void matrix::MakeViewBasis(const vector3d& dir) {
    *this = g_identityMatrix;
    vector3d r, u, f;
    if (!BasisOf(dir, r, u, f)) return;
    m[0][0] = r.x;
    m[1][0] = r.y;
    m[2][0] = r.z;
    m[0][1] = u.x;
    m[1][1] = u.y;
    m[2][1] = u.z;
    m[0][2] = f.x;
    m[1][2] = f.y;
    m[2][2] = f.z;
}

void matrix::MakeViewBasis(const vector3d& dir, float roll) {
    MakeViewBasis(dir);
    RotateZ(roll);
}

void matrix::SetRows(const vector3d& r0, const vector3d& r1, const vector3d& r2, const vector3d& r3) {
    const vector3d* rows[4] = {&r0, &r1, &r2, &r3};
    for (int i = 0; i < 4; ++i) {
        m[i][0] = rows[i]->x;
        m[i][1] = rows[i]->y;
        m[i][2] = rows[i]->z;
    }
}

void matrix::SetTranslation(float x, float y, float z) {
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

void matrix::SetRow2(float x, float y, float z) {
    m[2][0] = x;
    m[2][1] = y;
    m[2][2] = z;
}

// After MakeLookAt or MakeViewBasis this is the unit view direction, which those store in column
// 2.
vector3d matrix::GetColumn2() const { return {m[0][2], m[1][2], m[2][2]}; }

void matrix::DivideColumnsByRowLengths() {
    float len[3];
    for (int i = 0; i < 3; ++i) len[i] = vector3d{m[i][0], m[i][1], m[i][2]}.Length();
    for (int j = 0; j < 3; ++j) {
        if (len[j] == 0.0f) continue;
        for (int i = 0; i < 3; ++i) m[i][j] /= len[j];
    }
}

bool matrix::IsIdentity() const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(m[i][j] - g_identityMatrix.m[i][j]) > 0.00001f) return false;
    return true;
}

void matrix::Translate(const vector3d& v) {
    // Appending a pure translation only moves row 3.
    m[3][0] += v.x;
    m[3][1] += v.y;
    m[3][2] += v.z;
}

// The turn applies to the translation as well: row 3 = (0, 1, 0) becomes (0, 0, 1) after a quarter
// turn.
void matrix::RotateX(float a) {
    matrix r;
    r.MakeRotationX(a);
    MatrixMultiply(this, this, &r);
}

void matrix::RotateY(float a) {
    matrix r;
    r.MakeRotationY(a);
    MatrixMultiply(this, this, &r);
}

void matrix::RotateZ(float a) {
    matrix r;
    r.MakeRotationZ(a);
    MatrixMultiply(this, this, &r);
}

void matrix::Scale(float sx, float sy, float sz) {
    matrix s;
    s.MakeScale(sx, sy, sz);
    MatrixMultiply(this, this, &s);
}

// The offset passes through the existing rotation and scale. On a matrix that scales by 2, v = (1,
// 0, 0) moves row 3 by (2, 0, 0), where Translate would move it by (1, 0, 0).
void matrix::PreTranslate(const vector3d& v) {
    matrix t;
    t.MakeTranslation(v.x, v.y, v.z);
    MatrixMultiply(this, &t, this);
}

// Multiplies rows 0-2 and leaves the translation alone, whereas Scale multiplies the columns,
// translation included.
void matrix::PreScale(float sx, float sy, float sz) {
    matrix s;
    s.MakeScale(sx, sy, sz);
    MatrixMultiply(this, &s, this);
}

vector3d matrix::TransformPoint(const vector3d& p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

// Leaves out row 3, so translation has no effect. The length changes with the matrix's scale.
vector3d matrix::TransformDirection(const vector3d& d) const {
    return {d.x * m[0][0] + d.y * m[1][0] + d.z * m[2][0], d.x * m[0][1] + d.y * m[1][1] + d.z * m[2][1],
            d.x * m[0][2] + d.y * m[1][2] + d.z * m[2][2]};
}

matrix* MatrixMultiply(matrix* out, const matrix* a, const matrix* b) {
    matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j];
    // Row 3 has an implied fourth entry of 1, which brings in b's own translation.
    for (int j = 0; j < 3; ++j)
        r.m[3][j] = a->m[3][0] * b->m[0][j] + a->m[3][1] * b->m[1][j] + a->m[3][2] * b->m[2][j] + b->m[3][j];
    *out = r;
    return out;
}

namespace {

// Row 3 of an affine inverse whose 3x3 part r already holds: m * r maps every point back.
void InvertTranslation(matrix& r, const matrix& m) {
    // Rows 0-2 of r must be complete before this runs. For a scale by 2 and a translation of 6
    // along X, r has 0.5 and gets -3: x = 1 maps to 8, and back to 8 * 0.5 - 3 = 1.
    const float tx = m.m[3][0], ty = m.m[3][1], tz = m.m[3][2];
    for (int j = 0; j < 3; ++j) r.m[3][j] = -(tx * r.m[0][j] + ty * r.m[1][j] + tz * r.m[2][j]);
}

}  // namespace

bool MatrixInverse(matrix* out, const matrix* src) {
    const auto& m = src->m;
    // The minors of row 0 serve twice: they give the determinant, and, with c01 negated, the first
    // column of the inverse.
    float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    float c01 = m[1][0] * m[2][2] - m[1][2] * m[2][0];
    float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    float d = m[0][0] * c00 - m[0][1] * c01 + m[0][2] * c02;
    float inv = 1.0f / d;
    // A determinant too small to invert in float, such as 1e-39, or one that is NaN counts as
    // singular too.
    if (d == 0.0f || !std::isfinite(inv)) {
        *out = g_identityMatrix;
        return false;
    }
    matrix r;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = -c01 * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    InvertTranslation(r, *src);
    *out = r;
    return true;
}

bool MatrixInverseOrthogonal(matrix* out, const matrix* src) {
    float lenSq[3];
    for (int i = 0; i < 3; ++i) {
        lenSq[i] = src->m[i][0] * src->m[i][0] + src->m[i][1] * src->m[i][1] + src->m[i][2] * src->m[i][2];
        if (lenSq[i] == 0.0f) {
            *out = g_identityMatrix;
            return false;
        }
    }
    matrix r;
    // Dividing by the squared length removes the scale twice, once for the factor still in the
    // transposed entry and once to invert it: a row (2, 0, 0) gives 2 / 4 = 0.5.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = src->m[j][i] / lenSq[j];
    InvertTranslation(r, *src);
    *out = r;
    return true;
}

void Matrix4Set(tol::gfx::Matrix4* out, float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                float m24, float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    const float v[16] = {m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44};
    // Entry 6, which is m23, goes to row 6 / 4 = 1, column 6 % 4 = 2.
    for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = v[i];
}

void Matrix4SetTranslation(tol::gfx::Matrix4* out, float x, float y, float z) {
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
}

quaternion* QuaternionSlerp(quaternion* out, float t, const quaternion* q1, const quaternion* q2, int spin) {
    float c = q1->x * q2->x + q1->y * q2->y + q1->z * q2->z + q1->w * q2->w;
    float ac = std::fabs(c);
    float w1, w2;
    // Nearly equal rotations would divide by a sine close to zero, so the weights are linear and
    // spin plays no part. A dot product rounded above 1 lands here as well, which keeps it away
    // from acos.
    if (1.0f - ac < 0.000001f) {
        w1 = 1.0f - t;
        w2 = t;
    } else {
        float theta = std::acos(ac);
        float s = FloatSin(theta);
        // Each spin adds half a turn to the arc in quaternion space. With spin 1 and t = 1, w1 is
        // about 0 and w2 about -1, so the result is the negated end quaternion, which is the same
        // rotation.
        float phi = t * (theta + static_cast<float>(spin) * kPi);
        w1 = FloatSin(theta - phi) / s;
        w2 = FloatSin(phi) / s;
    }
    // q and -q are the same rotation; flipping the weight takes the nearer of the two.
    if (c < 0) w2 = -w2;
    quaternion r;
    r.x = w1 * q1->x + w2 * q2->x;
    r.y = w1 * q1->y + w2 * q2->y;
    r.z = w1 * q1->z + w2 * q2->z;
    r.w = w1 * q1->w + w2 * q2->w;
    *out = r;
    return out;
}

void quaternion_wxyz::FromAxisAngle(const vector3d& axis, float angle) {
    if (angle == 0.0f) {
        Set(1, 0, 0, 0);
        return;
    }
    vector3d a = axis;
    a.Normalize();
    const float s = FloatSin(angle * 0.5f);
    Set(FloatCos(angle * 0.5f), a.x * s, a.y * s, a.z * s);
}

void quaternion_wxyz::ToAxisAngle(vector3d* axis, float* angle) const {
    // Rounding can push w slightly past 1, where acos and the square root below would give NaN.
    const float c = w > 1.0f ? 1.0f : (w < -1.0f ? -1.0f : w);
    *angle = 2.0f * std::acos(c);
    // The sine of the half angle, which is the length of (x, y, z) in a unit quaternion; dividing
    // by it restores the axis.
    const float s = FloatSqrt(1.0f - c * c);
    if (s < 0.00001f)
        *axis = {1, 0, 0};
    else
        *axis = {x / s, y / s, z / s};
}

void quaternion_wxyz::FromEuler(float pitch, float yaw, float roll) {
    quaternion_wxyz qx, qy, qz;
    qx.Set(FloatCos(pitch * 0.5f), FloatSin(pitch * 0.5f), 0, 0);
    qy.Set(FloatCos(yaw * 0.5f), 0, FloatSin(yaw * 0.5f), 0);
    qz.Set(FloatCos(roll * 0.5f), 0, 0, FloatSin(roll * 0.5f));
    QuaternionMultiply(this, &qz, &qx);
    // The left factor applies first, so the order is roll, pitch, yaw; swapping factors changes
    // the rotation.
    QuaternionMultiply(this, this, &qy);
}

void quaternion_wxyz::ToMatrix(matrix* out) const { out->MakeRotationQuaternion({x, y, z, w}); }

// Rows 0-2 must be a pure rotation, since scale left in them distorts the diagonal sums below.
void quaternion_wxyz::FromMatrix(const matrix& mat) {
    const auto& m = mat.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // Each branch divides by four times a component that is known not to be small. A half turn
    // about X has the diagonal (1, -1, -1) and trace -1, so the x branch runs: s = 4, x = 1 and w
    // = 0.
    if (trace > 0.0f) {
        const float s = FloatSqrt(trace + 1.0f) * 2.0f;  // 4w
        Set(0.25f * s, (m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s);
    } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        const float s = FloatSqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;  // 4x
        Set((m[1][2] - m[2][1]) / s, 0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s);
    } else if (m[1][1] >= m[2][2]) {
        const float s = FloatSqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;  // 4y
        Set((m[2][0] - m[0][2]) / s, (m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s);
    } else {
        const float s = FloatSqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;  // 4z
        Set((m[0][1] - m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s);
    }
    if (w < 0.0f) Set(-w, -x, -y, -z);
}

// Plain sums of the components, for blending; the result is in general not of unit length.
quaternion_wxyz* QuaternionAdd(quaternion_wxyz* out, const quaternion_wxyz* a, const quaternion_wxyz* b) {
    out->Set(a->w + b->w, a->x + b->x, a->y + b->y, a->z + b->z);
    return out;
}

quaternion_wxyz* QuaternionScale(quaternion_wxyz* out, const quaternion_wxyz* q, float s) {
    out->Set(q->w * s, q->x * s, q->y * s, q->z * s);
    return out;
}

float QuaternionDot(const quaternion_wxyz* a, const quaternion_wxyz* b) {
    return a->w * b->w + a->x * b->x + a->y * b->y + a->z * b->z;
}

quaternion_wxyz* QuaternionMultiply(quaternion_wxyz* out, const quaternion_wxyz* a, const quaternion_wxyz* b) {
    // Row vectors apply the left factor first, so this is the Hamilton product b a.
    const quaternion_wxyz p = *b, q = *a;
    out->Set(p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
             p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x, p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w);
    return out;
}

quaternion_wxyz* QuaternionSlerp(quaternion_wxyz* out, float t, const quaternion_wxyz* a, const quaternion_wxyz* b) {
    const float c = QuaternionDot(a, b);
    const float ac = std::fabs(c);
    // These linear weights stay when the inputs nearly coincide. For turns of 0 and 90 degrees
    // about one axis, theta is 45 degrees, and t = 0.5 gives both weights 0.3827 / 0.7071 = 0.541.
    float w1 = 1.0f - t, w2 = t;
    if (1.0f - ac > 0.00001f) {
        const float theta = std::acos(ac);
        const float s = FloatSin(theta);
        w1 = FloatSin((1.0f - t) * theta) / s;
        w2 = FloatSin(t * theta) / s;
    }
    if (c < 0) w2 = -w2;
    const quaternion_wxyz qa = *a, qb = *b;
    out->Set(w1 * qa.w + w2 * qb.w, w1 * qa.x + w2 * qb.x, w1 * qa.y + w2 * qb.y, w1 * qa.z + w2 * qb.z);
    return out;
}

namespace {

bool RayTriangle(const vector3d& origin, const vector3d& dir, const vector3d& p0, const vector3d& p1,
                 const vector3d& p2, float& u, float& v, float& t) {
    // Solves origin + t * dir = p0 + u * e1 + v * e2 by determinants. For p0 = (0, 0, 0), p1 = (1,
    // 0, 0), p2 = (0, 1, 0) and a ray from (0.25, 0.5, -2) along +Z, det = -1, u = 0.25, v = 0.5
    // and t = 2.
    vector3d e1 = p1 - p0;
    vector3d e2 = p2 - p0;
    vector3d p = Cross(dir, e2);
    float det = Dot(e1, p);
    // Near zero, the ray runs parallel to the plane or the triangle has no area. Both signs pass,
    // so either face can be hit.
    if (det > -0.00001f && det < 0.00001f) return false;
    vector3d s = origin - p0;
    u = Dot(s, p) / det;
    if (u < 0.0f || u > 1.0f) return false;
    vector3d q = Cross(s, e1);
    v = Dot(dir, q) / det;
    if (v < 0.0f || u + v > 1.0f) return false;
    t = Dot(e2, q) / det;
    return true;
}

// Slab test; dist is the entry distance, or the exit distance from inside the box.
bool RayBox(const vector3d& origin, const vector3d& dir, const box3d& box, float& dist) {
    // The range of distances inside all slabs seen so far; each axis can only narrow it.
    float nearT = -999999.0f, farT = 999999.0f;
    vector3d d = box.center - origin;
    for (int k = 0; k < 3; ++k) {
        const float e = box.extent[k];
        float g = Dot(box.axis[k], dir);
        float h = Dot(box.axis[k], d);
        if (std::fabs(g) > 0.00001f) {
            // h is the centre's offset along the axis and g the ray's rate along it, so these are
            // the crossings of the two faces. A negative g reverses their order, hence the swap.
            float t1 = (h - e) / g, t2 = (h + e) / g;
            if (t1 > t2) {
                float tmp = t1;
                t1 = t2;
                t2 = tmp;
            }
            if (t1 > nearT) nearT = t1;
            if (t2 < farT) farT = t2;
            if (nearT > farT || farT < 0) return false;
        } else if (-h - e > 0 || e - h < 0) {
            // The ray runs parallel to this slab and starts outside it, with h below -e or above
            // e.
            return false;
        }
    }
    // A box centred 10 ahead with half extent 1 spans 9 to 11 and gives 9. From its centre the
    // span is -1 to 1, which gives 1.
    dist = nearT > 0 ? nearT : farT;
    return true;
}

}  // namespace

int IntersectRayTriangle(const ray3d* ray, const vector3d* p0, const vector3d* p1, const vector3d* p2, float* u,
                         float* v, float* t) {
    float uu, vv, tt;
    if (!RayTriangle(ray->origin, ray->dir, *p0, *p1, *p2, uu, vv, tt)) return 0;
    *u = uu;
    *v = vv;
    *t = tt;
    return 1;
}

int IntersectRayTriangle(const ray3d_limit* ray, const vector3d* p0, const vector3d* p1, const vector3d* p2, float* u,
                         float* v, float* t) {
    float uu, vv, tt;
    if (!RayTriangle(ray->origin, ray->dir, *p0, *p1, *p2, uu, vv, tt)) return 0;
    if (tt < 0.0f || tt > ray->limit) return 0;
    *u = uu;
    *v = vv;
    *t = tt;
    return 1;
}

int IntersectRayBox(const ray3d_limit* ray, const box3d* box, float* hit) {
    float dist;
    if (!RayBox(ray->origin, ray->dir, *box, dist) || ray->limit < dist) return 0;
    if (hit) *hit = dist;
    return 1;
}

int IntersectRayBox(const ray3d* ray, const box3d* box, float* hit) {
    float dist;
    if (!RayBox(ray->origin, ray->dir, *box, dist)) return 0;
    if (hit) *hit = dist;
    return 1;
}

float RayPointDistanceSq(const ray3d* ray, const vector3d* p) {
    const vector3d s = *p - ray->origin;
    const float dd = Dot(ray->dir, ray->dir);
    if (dd == 0.0f) return Dot(s, s);
    // |s x d|^2 / |d|^2 cannot cancel below zero as |s|^2 - (s.d)^2/|d|^2 can
    const vector3d c = Cross(s, ray->dir);
    // Dividing by dd lets dir have any length: for dir (0, 0, 2) and s = (3, 0, 7), c is (0, -6,
    // 0) and 36 / 4 = 9, the square of 3.
    return Dot(c, c) / dd;
}
