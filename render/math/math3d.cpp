#include "render/math/math3d.h"

#include <cmath>

const matrix g_identityMatrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};

float vector3d::Length() const { return FloatSqrt(x * x + y * y + z * z); }

void vector3d::Normalize() {
    float len = Length();
    if (len == 0.0f) return;
    x /= len;
    y /= len;
    z /= len;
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

void matrix::MakeIdentity() { *this = g_identityMatrix; }

void matrix::MakeTranslation(float x, float y, float z) {
    *this = g_identityMatrix;
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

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
    m[0][0] = r.x; m[1][0] = r.y; m[2][0] = r.z;
    m[0][1] = u.x; m[1][1] = u.y; m[2][1] = u.z;
    m[0][2] = f.x; m[1][2] = f.y; m[2][2] = f.z;
    m[3][0] = -Dot(r, eye);
    m[3][1] = -Dot(u, eye);
    m[3][2] = -Dot(f, eye);
}

void matrix::Translate(const vector3d& v) {
    // Appending a pure translation only moves row 3.
    m[3][0] += v.x;
    m[3][1] += v.y;
    m[3][2] += v.z;
}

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

vector3d matrix::TransformPoint(const vector3d& p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

vector3d matrix::TransformDirection(const vector3d& d) const {
    return {d.x * m[0][0] + d.y * m[1][0] + d.z * m[2][0],
            d.x * m[0][1] + d.y * m[1][1] + d.z * m[2][1],
            d.x * m[0][2] + d.y * m[1][2] + d.z * m[2][2]};
}

matrix* MatrixMultiply(matrix* out, const matrix* a, const matrix* b) {
    matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j];
    for (int j = 0; j < 3; ++j)
        r.m[3][j] = a->m[3][0] * b->m[0][j] + a->m[3][1] * b->m[1][j] + a->m[3][2] * b->m[2][j] + b->m[3][j];
    *out = r;
    return out;
}

bool MatrixInverse(matrix* out, const matrix* src) {
    const auto& m = src->m;
    float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    float c01 = m[1][0] * m[2][2] - m[1][2] * m[2][0];
    float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    float d = m[0][0] * c00 - m[0][1] * c01 + m[0][2] * c02;
    float inv = 1.0f / d;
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
    const float tx = m[3][0], ty = m[3][1], tz = m[3][2];
    for (int j = 0; j < 3; ++j) r.m[3][j] = -(tx * r.m[0][j] + ty * r.m[1][j] + tz * r.m[2][j]);
    *out = r;
    return true;
}

quaternion* QuaternionSlerp(quaternion* out, float t, const quaternion* q1, const quaternion* q2, int spin) {
    float c = q1->x * q2->x + q1->y * q2->y + q1->z * q2->z + q1->w * q2->w;
    float ac = std::fabs(c);
    float w1, w2;
    if (1.0f - ac < 0.000001f) {
        w1 = 1.0f - t;
        w2 = t;
    } else {
        float theta = std::acos(ac);
        float s = FloatSin(theta);
        float phi = t * (theta + static_cast<float>(spin) * kPi);
        w1 = FloatSin(theta - phi) / s;
        w2 = FloatSin(phi) / s;
    }
    if (c < 0) w2 = -w2;
    quaternion r;
    r.x = w1 * q1->x + w2 * q2->x;
    r.y = w1 * q1->y + w2 * q2->y;
    r.z = w1 * q1->z + w2 * q2->z;
    r.w = w1 * q1->w + w2 * q2->w;
    *out = r;
    return out;
}

int IntersectRayTriangle(const ray3d* ray, const vector3d* p0, const vector3d* p1, const vector3d* p2,
                         float* u, float* v, float* t) {
    vector3d e1 = *p1 - *p0;
    vector3d e2 = *p2 - *p0;
    vector3d p = Cross(ray->dir, e2);
    float det = Dot(e1, p);
    if (det > -0.00001f && det < 0.00001f) return 0;
    vector3d s = ray->origin - *p0;
    float uu = Dot(s, p) / det;
    if (uu < 0.0f || uu > 1.0f) return 0;
    vector3d q = Cross(s, e1);
    float vv = Dot(ray->dir, q) / det;
    if (vv < 0.0f || uu + vv > 1.0f) return 0;
    *u = uu;
    *v = vv;
    *t = Dot(e2, q) / det;
    return 1;
}

int IntersectRayBox(const ray3d_limit* ray, const box3d* box, float* hit) {
    float nearT = -999999.0f, farT = 999999.0f;
    vector3d d = box->center - ray->origin;
    for (int k = 0; k < 3; ++k) {
        const float e = box->extent[k];
        float g = Dot(box->axis[k], ray->dir);
        float h = Dot(box->axis[k], d);
        if (std::fabs(g) > 0.00001f) {
            float t1 = (h - e) / g, t2 = (h + e) / g;
            if (t1 > t2) {
                float tmp = t1;
                t1 = t2;
                t2 = tmp;
            }
            if (t1 > nearT) nearT = t1;
            if (t2 < farT) farT = t2;
            if (nearT > farT || farT < 0) return 0;
        } else if (-h - e > 0 || e - h < 0) {
            return 0;
        }
    }
    float dist = nearT > 0 ? nearT : farT;
    if (ray->limit < dist) return 0;
    if (hit) *hit = dist;
    return 1;
}
