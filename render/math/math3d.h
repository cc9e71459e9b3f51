// Single-precision 3D arithmetic in the row-vector convention: a point is a row
// vector on the left of a matrix, so in a * b the transform a applies first.
// Angles are radians; pi is 3.141592 wherever degrees become radians, because the
// model and effect data were tuned against that value.
#pragma once

#include <cstdint>

namespace tol::gfx {
struct Matrix4;
}

constexpr float kPi = 3.141592f;

struct vector3d {
    float x = 0, y = 0, z = 0;

    constexpr vector3d() = default;
    constexpr vector3d(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    float Length() const;
    // A zero vector is left as it is.
    void Normalize();
};

vector3d* VectorCopy(vector3d* out, const vector3d* a);
vector3d* VectorSubtract(vector3d* out, const vector3d* a, const vector3d* b);
vector3d* VectorAdd(vector3d* out, const vector3d* a, const vector3d* b);
vector3d* VectorCross(vector3d* out, const vector3d* a, const vector3d* b);
float VectorDot(const vector3d* a, const vector3d* b);

inline vector3d operator+(const vector3d& a, const vector3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vector3d operator-(const vector3d& a, const vector3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vector3d operator*(const vector3d& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(const vector3d& a, const vector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vector3d Cross(const vector3d& a, const vector3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float FloatSqrt(float x);
float FloatSin(float radians);
float FloatCos(float radians);
float FloatTan(float radians);
float FloatAbs(float x);
float FloatMax(float a, float b);
// deg / 180 * 3.141592, in float
float DegToRad(float deg);

// x, y, z, w with w the scalar part: the order of the rotation keys and model files.
struct quaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

// Four rows of three: rows 0-2 rotation and scale, row 3 translation; the fourth
// column of the full 4x4 form is (0, 0, 0, 1).
struct matrix {
    float m[4][3];

    void MakeIdentity();
    void MakeTranslation(float x, float y, float z);
    void MakeRotationX(float a);
    void MakeRotationY(float a);
    void MakeRotationZ(float a);
    void MakeScale(float sx, float sy, float sz);
    // axis must be unit length
    void MakeRotationAxis(const vector3d& axis, float a);
    // The rotation, then the translation t (row 3 = t).
    void MakeRotationAxis(const vector3d& axis, float a, const vector3d& t);
    // The quaternion is used as it is, not normalised.
    void MakeRotationQuaternion(const quaternion& q);
    // Left-handed view matrix; eye == target or up parallel to the view direction
    // leave the identity.
    void MakeLookAt(const vector3d& eye, const vector3d& target, const vector3d& up);

    // Bases of a direction against the world up (0, 1, 0), left-handed as the
    // device: right = up x forward, up = forward x right. A vertical direction takes
    // the X axis as its reference instead of up. A zero direction has the identity as
    // its basis.
    // Object frame: rows right, up, forward, so local +Z lands on the direction.
    void MakeBasis(const vector3d& dir);
    // View frame (the transpose, as MakeLookAt's rotation): the direction lands on +Z.
    void MakeViewBasis(const vector3d& dir);
    // The view frame, then a roll about Z: the view turns about its own direction.
    void MakeViewBasis(const vector3d& dir, float roll);

    void SetRows(const vector3d& r0, const vector3d& r1, const vector3d& r2, const vector3d& r3);
    void SetTranslation(float x, float y, float z);
    void SetRow2(float x, float y, float z);
    vector3d GetColumn2() const;
    // Column j of the 3x3 part over the length of row j (lengths taken before any
    // change); the translation row is left alone, and so is a column whose row is zero.
    void DivideColumnsByRowLengths();
    // Every entry within 0.00001 of the identity.
    bool IsIdentity() const;

    // this = this * builder(...): the new transform applies after the existing one.
    void Translate(const vector3d& v);
    void RotateX(float a);
    void RotateY(float a);
    void RotateZ(float a);
    void Scale(float sx, float sy, float sz);
    // this = builder(...) * this: the new transform applies before the existing one.
    void PreTranslate(const vector3d& v);
    void PreScale(float sx, float sy, float sz);

    vector3d TransformPoint(const vector3d& p) const;
    vector3d TransformDirection(const vector3d& d) const;
};

extern const matrix g_identityMatrix;

// out = a * b. out may be a or b.
matrix* MatrixMultiply(matrix* out, const matrix* a, const matrix* b);
// General affine inverse. A singular matrix gives the identity and false.
bool MatrixInverse(matrix* out, const matrix* m);
// Inverse of a matrix whose rows 0-2 are orthogonal: the transpose over the squared
// row lengths, with the translation undone as MatrixInverse does. A zero row gives
// the identity and false.
bool MatrixInverseOrthogonal(matrix* out, const matrix* m);

// The device's 4x4 form, entries in row order.
void Matrix4Set(tol::gfx::Matrix4* out, float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                float m24, float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44);
// Row 3, columns 0-2; the fourth column is left as it is.
void Matrix4SetTranslation(tol::gfx::Matrix4* out, float x, float y, float z);

// Spherical interpolation with spin extra half turns; takes the shorter arc and
// does not renormalise.
quaternion* QuaternionSlerp(quaternion* out, float t, const quaternion* q1, const quaternion* q2, int spin);

// The scalar-first form w, x, y, z. It turns a point exactly as the quaternion with
// the same four values does (ToMatrix agrees with matrix::MakeRotationQuaternion).
struct quaternion_wxyz {
    float w = 1, x = 0, y = 0, z = 0;

    void Set(float w_, float x_, float y_, float z_) {
        w = w_;
        x = x_;
        y = y_;
        z = z_;
    }
    // Angle 0 gives the identity whatever the axis; otherwise the axis is normalised.
    void FromAxisAngle(const vector3d& axis, float angle);
    // Angle in 0..2pi; a rotation of no angle reports the X axis.
    void ToAxisAngle(vector3d* axis, float* angle) const;
    // Angles about X (pitch), Y (yaw) and Z (roll), applied as the device's
    // yaw-pitch-roll: roll first, then pitch, then yaw.
    void FromEuler(float pitch, float yaw, float roll);
    // Rows 0-2 from the quaternion, not normalised; row 3 zero.
    void ToMatrix(matrix* out) const;
    // From the rotation part of m (largest-diagonal method); w comes out non-negative.
    void FromMatrix(const matrix& m);
};

quaternion_wxyz* QuaternionAdd(quaternion_wxyz* out, const quaternion_wxyz* a, const quaternion_wxyz* b);
quaternion_wxyz* QuaternionScale(quaternion_wxyz* out, const quaternion_wxyz* q, float s);
float QuaternionDot(const quaternion_wxyz* a, const quaternion_wxyz* b);
// out = a, then b, as the matrices compose: ToMatrix(a * b) = ToMatrix(a) * ToMatrix(b).
// out may be a or b.
quaternion_wxyz* QuaternionMultiply(quaternion_wxyz* out, const quaternion_wxyz* a, const quaternion_wxyz* b);
// Takes the shorter arc; linear weights when 1 - |a . b| is 0.00001 or less; not
// renormalised.
quaternion_wxyz* QuaternionSlerp(quaternion_wxyz* out, float t, const quaternion_wxyz* a, const quaternion_wxyz* b);

struct ray3d {
    vector3d origin;
    vector3d dir;  // distances along the ray are in units of its length
};

// The ray of the box test: a ray with a length limit.
struct ray3d_limit {
    vector3d origin;
    vector3d dir;
    float limit = 0;
};

// Oriented box: half extents along its three unit axes around a centre.
struct box3d {
    float extent[3] = {0, 0, 0};
    vector3d center;
    vector3d axis[3];
};

// 1 on a hit with barycentric u (weight of p1), v (weight of p2) and distance t;
// a triangle behind the origin also hits (t < 0).
int IntersectRayTriangle(const ray3d* ray, const vector3d* p0, const vector3d* p1, const vector3d* p2, float* u,
                         float* v, float* t);
// The same with the ray's length limit: a hit only for 0 <= t <= limit. The outputs
// are written only on a hit.
int IntersectRayTriangle(const ray3d_limit* ray, const vector3d* p0, const vector3d* p1, const vector3d* p2, float* u,
                         float* v, float* t);
// 1 when the ray crosses the box within its limit; *hit (optional) gets the entry
// distance, or the exit distance when the origin lies inside the box.
int IntersectRayBox(const ray3d_limit* ray, const box3d* box, float* hit = nullptr);
// The same without a length limit.
int IntersectRayBox(const ray3d* ray, const box3d* box, float* hit = nullptr);

// Squared distance of p from the ray's line (both ways from the origin); a ray
// without direction gives the squared distance from its origin.
float RayPointDistanceSq(const ray3d* ray, const vector3d* p);
