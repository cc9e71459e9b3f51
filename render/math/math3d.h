// Single-precision 3D arithmetic in the row-vector convention: a point is a row
// vector on the left of a matrix, so in a * b the transform a applies first.
// Angles are radians; pi is 3.141592 wherever degrees become radians, because the
// model and effect data were tuned against that value.
#pragma once

#include <cstdint>

constexpr float kPi = 3.141592f;

struct vector3d {
    float x = 0, y = 0, z = 0;

    constexpr vector3d() = default;
    constexpr vector3d(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }
    float Length() const;
    // A zero vector is left as it is.
    void Normalize();
};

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
    // The quaternion is used as it is, not normalised.
    void MakeRotationQuaternion(const quaternion& q);
    // Left-handed view matrix; eye == target or up parallel to the view direction
    // leave the identity.
    void MakeLookAt(const vector3d& eye, const vector3d& target, const vector3d& up);

    // this = this * builder(...): the new transform applies after the existing one.
    void Translate(const vector3d& v);
    void RotateX(float a);
    void RotateY(float a);
    void RotateZ(float a);
    void Scale(float sx, float sy, float sz);

    vector3d TransformPoint(const vector3d& p) const;
    vector3d TransformDirection(const vector3d& d) const;
};

extern const matrix g_identityMatrix;

// out = a * b. out may be a or b.
matrix* MatrixMultiply(matrix* out, const matrix* a, const matrix* b);
// General affine inverse. A singular matrix gives the identity and false.
bool MatrixInverse(matrix* out, const matrix* m);

// Spherical interpolation with spin extra half turns; takes the shorter arc and
// does not renormalise.
quaternion* QuaternionSlerp(quaternion* out, float t, const quaternion* q1, const quaternion* q2, int spin);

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
int IntersectRayTriangle(const ray3d* ray, const vector3d* p0, const vector3d* p1, const vector3d* p2,
                         float* u, float* v, float* t);
// 1 when the ray crosses the box within its limit; *hit (optional) gets the entry
// distance, or the exit distance when the origin lies inside the box.
int IntersectRayBox(const ray3d_limit* ray, const box3d* box, float* hit = nullptr);
