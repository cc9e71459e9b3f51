// Animation key tracks of the scene nodes. A key record's layout is both its
// memory layout and its layout in the model files (little-endian).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/byte_io.h"
#include "render/math/math3d.h"

struct CPosKey {  // 16 bytes
    int32_t frame = 0;
    float px = 0, py = 0, pz = 0;
};

struct CRotKey {  // 20 bytes
    int32_t frame = 0;
    quaternion q;
};

// Also the combined key: three floats (there a position) and a quaternion.
struct CScaleKey {  // 32 bytes
    int32_t frame = 0;
    float sx = 1, sy = 1, sz = 1;
    quaternion q;  // the scale axis
};

static_assert(sizeof(CPosKey) == 16 && sizeof(CRotKey) == 20 && sizeof(CScaleKey) == 32);

CRotKey MakeRotKey(int frame, float x, float y, float z, float w);
CScaleKey MakeCombinedKey(int frame, float x, float y, float z, float qx, float qy, float qz, float qw);

// Weight f of b; the result's frame is the frame f stands for, rounded.
CPosKey InterpolateKey(const CPosKey& a, const CPosKey& b, float f);
// Linear for the three floats, QuaternionSlerp with spin for the quaternion.
CScaleKey InterpolateKey(const CScaleKey& a, const CScaleKey& b, float f, int spin);

// Frames must ascend strictly; the samplers do not sort. Sampling at or past the
// last key holds the last key.
class CPositionTrack {
public:
    void AddKey(int frame, float x, float y, float z);
    // A 4-byte count, then that many 16-byte keys. A count larger than the bytes
    // left reads the keys that are there and fails.
    bool Load(tol::ByteReader& in);
    void GetMatrix(int frame, matrix* out) const;

    const std::vector<CPosKey>& Keys() const { return m_keys; }

private:
    std::vector<CPosKey> m_keys;
};

class CRotationTrack {
public:
    // The key is (axis * sin(angle / 2), cos(angle / 2)); the axis is not normalised.
    void AddKey(int frame, float ax, float ay, float az, float angle);
    bool Load(tol::ByteReader& in);
    void GetMatrix(int frame, matrix* out) const;

    const std::vector<CRotKey>& Keys() const { return m_keys; }

private:
    std::vector<CRotKey> m_keys;
};

class CScaleTrack {
public:
    void AddKey(int frame, float sx, float sy, float sz, float ax, float ay, float az, float angle);
    bool Load(tol::ByteReader& in);
    // Only the first key's scale counts: a track never holds more than the node's
    // static scale.
    void GetMatrix(int frame, matrix* out) const;

    const std::vector<CScaleKey>& Keys() const { return m_keys; }

private:
    std::vector<CScaleKey> m_keys;
};
