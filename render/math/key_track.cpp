/*
 * Loads keyframe tracks from a byte stream and samples them into matrices. The three Load methods
 * share one template that appends to the keys already held, so loading twice joins the lists.
 * Position and rotation sampling deal with zero or one key themselves, then have FindPair choose
 * two neighbouring keys and a weight, blend them and build the matrix. Scale sampling reads a
 * single key.
 */
#include "render/math/key_track.h"

#include <cmath>
#include <cstdint>

namespace {

// Each size must equal the bytes ReadKey consumes for that type: 4 for the frame plus 4 per float,
// so 4 + 3 * 4 = 16 for a position key. LoadKeys divides by it to bound the count.
constexpr size_t kPosKeySize = 16;
constexpr size_t kRotKeySize = 20;
constexpr size_t kScaleKeySize = 32;

bool ReadQuaternion(tol::ByteReader& in, quaternion& q) {
    return in.f32(q.x) && in.f32(q.y) && in.f32(q.z) && in.f32(q.w);
}

bool ReadKey(tol::ByteReader& in, CPosKey& k) {
    return in.i32(k.frame) && in.f32(k.px) && in.f32(k.py) && in.f32(k.pz);
}
bool ReadKey(tol::ByteReader& in, CRotKey& k) { return in.i32(k.frame) && ReadQuaternion(in, k.q); }
bool ReadKey(tol::ByteReader& in, CScaleKey& k) {
    return in.i32(k.frame) && in.f32(k.sx) && in.f32(k.sy) && in.f32(k.sz) && ReadQuaternion(in, k.q);
}

// The count comes from the file: never trust it beyond the bytes that are there.
template <typename Key>
bool LoadKeys(tol::ByteReader& in, size_t keySize, std::vector<Key>& keys) {
    int32_t count = 0;
    if (!in.i32(count)) return false;
    // A zero or negative count is an empty track, not a failure.
    if (count <= 0) return true;
    // With 40 bytes left and 16-byte keys, a count of 5 is cut to 2. This bounds the reserve too,
    // and since n whole keys fit, the result of ReadKey needs no check.
    size_t fit = in.remaining() / keySize;
    size_t n = static_cast<size_t>(count) < fit ? static_cast<size_t>(count) : fit;
    keys.reserve(keys.size() + n);
    for (size_t i = 0; i < n; ++i) {
        Key k;
        ReadKey(in, k);
        keys.push_back(k);
    }
    if (n < static_cast<size_t>(count)) {
        in.skip(in.remaining() + 1);  // leaves the reader failed
        return false;
    }
    return true;
}

// The bracketing pair for frame t: keys i-1 and i with i the first key from 1 on
// whose frame is past t, and the weight of key i. Past the last key the last pair
// is taken at weight 1, which holds the last key.
template <typename Key>
void FindPair(const std::vector<Key>& keys, int t, size_t& i, float& f) {
    // Needs at least two keys: with one, i would end at 0 and the callers' i - 1 would wrap. For
    // keys at 0, 10 and 20, t = 14 gives i = 2 and f = 4 / 10.
    i = 1;
    while (i < keys.size() && keys[i].frame <= t) ++i;
    if (i == keys.size()) {
        i = keys.size() - 1;
        f = 1.0f;
        return;
    }
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // frames come from files: differences in 64 bits cannot overflow
    int64_t span = static_cast<int64_t>(b.frame) - a.frame;
    // two keys on one frame: hold the earlier one
    f = span == 0 ? 0.0f : static_cast<float>(static_cast<int64_t>(t) - a.frame) / static_cast<float>(span);
}

int InterpolateFrame(int a, int b, float f) {
    // Double holds the difference of any two int frames without overflow. Frames 10 and 20 at
    // weight 0.25 give 12.5, which lround takes to 13.
    double r = a + f * (static_cast<double>(b) - a);
    if (!(r > INT32_MIN)) return INT32_MIN;  // NaN too
    if (r > INT32_MAX) return INT32_MAX;
    return static_cast<int>(std::lround(r));
}

}  // namespace

CRotKey MakeRotKey(int frame, float x, float y, float z, float w) { return {frame, {x, y, z, w}}; }

CScaleKey MakeCombinedKey(int frame, float x, float y, float z, float qx, float qy, float qz, float qw) {
    return {frame, x, y, z, {qx, qy, qz, qw}};
}

CPosKey InterpolateKey(const CPosKey& a, const CPosKey& b, float f) {
    return {InterpolateFrame(a.frame, b.frame, f), a.px * (1 - f) + b.px * f, a.py * (1 - f) + b.py * f,
            a.pz * (1 - f) + b.pz * f};
}

CScaleKey InterpolateKey(const CScaleKey& a, const CScaleKey& b, float f, int spin) {
    CScaleKey k{InterpolateFrame(a.frame, b.frame, f),
                a.sx * (1 - f) + b.sx * f,
                a.sy * (1 - f) + b.sy * f,
                a.sz * (1 - f) + b.sz * f,
                {}};
    QuaternionSlerp(&k.q, f, &a.q, &b.q, spin);
    return k;
}

void CPositionTrack::AddKey(int frame, float x, float y, float z) { m_keys.push_back({frame, x, y, z}); }

bool CPositionTrack::Load(tol::ByteReader& in) { return LoadKeys(in, kPosKeySize, m_keys); }

void CPositionTrack::GetMatrix(int frame, matrix* out) const {
    if (m_keys.empty()) {
        *out = g_identityMatrix;
        return;
    }
    if (m_keys.size() == 1) {
        out->MakeTranslation(m_keys[0].px, m_keys[0].py, m_keys[0].pz);
        return;
    }
    size_t i;
    float f;
    FindPair(m_keys, frame, i, f);
    CPosKey k = InterpolateKey(m_keys[i - 1], m_keys[i], f);
    out->MakeTranslation(k.px, k.py, k.pz);
}

void CRotationTrack::AddKey(int frame, float ax, float ay, float az, float angle) {
    float s = FloatSin(angle * 0.5f);
    m_keys.push_back({frame, {ax * s, ay * s, az * s, FloatCos(angle * 0.5f)}});
}

bool CRotationTrack::Load(tol::ByteReader& in) { return LoadKeys(in, kRotKeySize, m_keys); }

void CRotationTrack::GetMatrix(int frame, matrix* out) const {
    if (m_keys.empty()) {
        *out = g_identityMatrix;
        return;
    }
    if (m_keys.size() == 1) {
        out->MakeRotationQuaternion(m_keys[0].q);
        return;
    }
    size_t i;
    float f;
    FindPair(m_keys, frame, i, f);
    const CRotKey& a = m_keys[i - 1];
    const CRotKey& b = m_keys[i];
    // A unit quaternion with w = 1 is no rotation, so two such keys need no blend.
    if (a.q.w == 1.0f && b.q.w == 1.0f) {
        *out = g_identityMatrix;
        return;
    }
    quaternion q;
    QuaternionSlerp(&q, f, &a.q, &b.q, 0);
    out->MakeRotationQuaternion(q);
}

void CScaleTrack::AddKey(int frame, float sx, float sy, float sz, float ax, float ay, float az, float angle) {
    float s = FloatSin(angle * 0.5f);
    m_keys.push_back({frame, sx, sy, sz, {ax * s, ay * s, az * s, FloatCos(angle * 0.5f)}});
}

bool CScaleTrack::Load(tol::ByteReader& in) { return LoadKeys(in, kScaleKeySize, m_keys); }

// The frame is ignored, and the key's quaternion plays no part in the matrix.
void CScaleTrack::GetMatrix(int, matrix* out) const {
    if (m_keys.empty()) {
        *out = g_identityMatrix;
        return;
    }
    out->MakeScale(m_keys[0].sx, m_keys[0].sy, m_keys[0].sz);
}
