// Model instances, controlled animations and the poses they are sampled into, with
// the matrix arithmetic they share with the reader.
#include "platform/model/model_internal.h"
#include "platform/os/clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tol::model {

// Plays animations on instances of a model and turns the result into bone matrices. An instance
// and its controls point at each other: SetModelClock pushes the time to the controls, and
// SampleModelAnimations blends the active ones into a LocalPose. BuildWorldPose then chains those
// local transforms down the skeleton into world and composite matrices, the latter being what
// skinning uses. The order for a frame is therefore clock, sample, build. Instances and controls
// each hold a shared reference to the file data their raw pointers lead into.
struct LocalPose {
    std::vector<Transform> bones;
};

// Both vectors have one entry per bone and the same length, set in NewWorldPose. BuildWorldPose
// checks the size of world alone and relies on this.
struct WorldPose {
    std::vector<Matrix4x4> world;
    std::vector<Matrix4x4> composite;
};

struct ModelInstance {
    // The model pointer leads into this file data, so dropping the reference earlier would leave
    // it dangling.
    std::shared_ptr<const FileData> keep;
    const Model* model = nullptr;
    float clock = 0;
    // These pointers are not owned. FreeControl takes a control off the list, and
    // FreeModelInstance detaches those still on it without deleting them.
    std::vector<Control*> controls;
};

struct Control {
    // Held apart from the instance's reference because the animation may come from a different
    // file than the model.
    std::shared_ptr<const FileData> keep;
    const Animation* animation = nullptr;
    ModelInstance* instance = nullptr;  // null once the instance is freed
    float startTime = 0;
    float clock = 0;
    int loopCount = 1;
    bool active = true;
    bool completes = false;
    float completionTime = 0;
    std::vector<int32_t> trackOfBone;  // per bone of the instance's skeleton, -1 for none
};

// ---- Matrices ---------------------------------------------------------------------

Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b) {
    // The result is built in a local matrix, so it may be assigned back to either operand.
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    return out;
}

Matrix4x4 TransformMatrix(const Transform& t) {
    float x = t.orientation[0], y = t.orientation[1], z = t.orientation[2], w = t.orientation[3];
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len > 0) {
        x /= len, y /= len, z /= len, w /= len;
    } else {
        // A zero quaternion has no direction to normalise and is taken as no rotation.
        x = y = z = 0, w = 1;
    }
    Matrix4x4 m;
    const float rows[3][3] = {
        {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
        {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
        {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)},
    };
    // With row vectors, scaling row r scales that axis before the rotation. A scale of (2, 1, 1)
    // with a quarter turn about z gives row 0 = (0, 2, 0), so the point (1, 0, 0) lands on (0, 2,
    // 0).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.m[r][c] = rows[r][c] * t.scale[r];
    for (int c = 0; c < 3; ++c) m.m[3][c] = t.position[c];
    return m;
}

bool AffineInverse(const Matrix4x4& m, Matrix4x4& out) {
    // Setting the identity first gives callers a usable matrix on failure and fills the last
    // column on success. It also means m and out must be different objects, since m is read after
    // this.
    out = Matrix4x4{};
    const auto& a = m.m;
    const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    if (det == 0 || !std::isfinite(det)) return false;
    const float inv = 1 / det;
    // The transposed cofactors of the 3x3 part; times 1 / det they are its inverse.
    float r[3][3] = {
        {c00, a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][1] * a[1][2] - a[0][2] * a[1][1]},
        {c01, a[0][0] * a[2][2] - a[0][2] * a[2][0], a[0][2] * a[1][0] - a[0][0] * a[1][2]},
        {c02, a[0][1] * a[2][0] - a[0][0] * a[2][1], a[0][0] * a[1][1] - a[0][1] * a[1][0]},
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j] * inv;
    // Undoing p * R + t means taking t away before the inverse of R applies, so the new
    // translation is -t times that inverse. For a scale of 2 and a move of 4 along x it is -(4 *
    // 0.5) = -2: the point 1 goes to 6, and 6 * 0.5 - 2 is 1 again.
    for (int c = 0; c < 3; ++c) out.m[3][c] = -(a[3][0] * out.m[0][c] + a[3][1] * out.m[1][c] + a[3][2] * out.m[2][c]);
    return true;
}

namespace {

// ---- Curves -----------------------------------------------------------------------

void Normalize4(float* q) {
    const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (len > 0) {
        for (int i = 0; i < 4; ++i) q[i] /= len;
    } else {
        q[0] = q[1] = q[2] = 0, q[3] = 1;
    }
}

// The shorter arc from a to b, normalised.
void Slerp(const float* a, const float* b, float f, float* out) {
    // Working on copies lets out be the same array as a or b.
    float qa[4] = {a[0], a[1], a[2], a[3]}, qb[4] = {b[0], b[1], b[2], b[3]};
    Normalize4(qa);
    Normalize4(qb);
    float d = qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3];
    // A negative dot product means the two lie more than a quarter circle apart on the sphere of
    // quaternions. Negating one keeps its rotation and picks the short way round.
    if (d < 0) {
        d = -d;
        for (float& c : qb) c = -c;
    }
    float wa = 1 - f, wb = f;
    // For nearly equal rotations sin(theta) is close to zero and the division would lose
    // precision, so the plain linear weights stay. The test also keeps the argument of acos below
    // 1.
    if (d < 0.9995f) {
        const float theta = std::acos(d), s = std::sin(theta);
        wa = std::sin((1 - f) * theta) / s;
        wb = std::sin(f * theta) / s;
    }
    for (int i = 0; i < 4; ++i) out[i] = wa * qa[i] + wb * qb[i];
    Normalize4(out);
}

// The value at time t: held before the first key and after the last, interpolated
// between. Leaves out alone for an empty curve.
template <typename Key, int N>
void Sample(const std::vector<Key>& keys, float t, float* out) {
    if (keys.empty()) return;
    // Finds the first key later than t, which needs key times that do not decrease. When several
    // keys share the time t, the last of them becomes the starting key.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin() || next == keys.end()) {
        const Key& k = next == keys.begin() ? keys.front() : keys.back();
        std::copy(k.value, k.value + N, out);
        if constexpr (N == 4) Normalize4(out);
        return;
    }
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    // For keys at 0 and 2 seconds and t = 0.5, f is 0.25, so values 10 and 20 give 12.5. The test
    // on span keeps a zero gap from being divided by.
    const float f = span > 0 ? (t - a.time) / span : 1;
    if constexpr (N == 4) {
        Slerp(a.value, b.value, f, out);
    } else {
        for (int i = 0; i < N; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    }
}

// Where the control is in its animation.
float AnimationTime(const Control& c) {
    float local = c.clock - c.startTime;
    if (!(local > 0)) local = 0;  // not started yet (or a clock that is not a number)
    const float d = c.animation->duration;
    // An animation without length stays at its first moment; fmod by zero would give a value that
    // is not a number.
    if (!(d > 0)) return 0;
    // The end has to be caught before fmod, which would wrap it to the start. With a duration of 2
    // and 3 loops, local 5 gives 1, while local 6 and beyond hold at 2. A loop count of 0 skips
    // this and wraps for ever.
    if (c.loopCount > 0 && local >= d * static_cast<float>(c.loopCount)) return d;
    return std::fmod(local, d);
}

int ClampCount(int n) { return std::clamp(n, 0, static_cast<int>(kMaxBones)); }

// [first, end) of the bones asked for, inside the n that exist.
void Range(int firstBone, int boneCount, size_t n, size_t& first, size_t& end) {
    first = static_cast<size_t>(std::max(firstBone, 0));
    // The sum is made in 64 bits so that a large first bone plus a large count cannot overflow. A
    // negative start uses up part of the count: first bone -2 with count 5 gives bones 0 to 2.
    const int64_t last = int64_t{firstBone} + std::max(boneCount, 0);
    end = std::min(n, static_cast<size_t>(std::max<int64_t>(last, 0)));
    // A start beyond the last bone becomes an empty range, so the callers' loops do nothing.
    if (first > end) first = end;
}

}  // namespace

// ---- Poses ------------------------------------------------------------------------

LocalPose* NewLocalPose(int boneCount) {
    auto* pose = new LocalPose;
    // A negative count gives an empty pose and one above kMaxBones is cut. New bones hold the
    // identity transform, not the skeleton's rest pose, until they are sampled.
    pose->bones.resize(static_cast<size_t>(ClampCount(boneCount)));
    return pose;
}

void FreeLocalPose(LocalPose* pose) { delete pose; }

int GetLocalPoseBoneCount(const LocalPose* pose) { return pose ? static_cast<int>(pose->bones.size()) : 0; }

const Transform* GetLocalPoseTransform(const LocalPose* pose, int bone) {
    if (!pose || bone < 0 || static_cast<size_t>(bone) >= pose->bones.size()) return nullptr;
    // Points into the pose itself, so later sampling changes what the caller sees, and
    // FreeLocalPose ends its life.
    return &pose->bones[bone];
}

WorldPose* NewWorldPose(int boneCount) {
    auto* pose = new WorldPose;
    pose->world.resize(static_cast<size_t>(ClampCount(boneCount)));
    pose->composite.resize(pose->world.size());
    return pose;
}

void FreeWorldPose(WorldPose* pose) { delete pose; }

int GetWorldPoseBoneCount(const WorldPose* pose) { return pose ? static_cast<int>(pose->world.size()) : 0; }

void BuildWorldPose(const Skeleton* skeleton, int firstBone, int boneCount, const LocalPose* localPose,
                    const Matrix4x4* offset, WorldPose* worldPose) {
    if (!skeleton || !localPose || !worldPose) return;
    size_t first = 0, end = 0;
    Range(firstBone, boneCount, std::min({skeleton->bones.size(), localPose->bones.size(), worldPose->world.size()}),
          first, end);
    const Matrix4x4 root = offset ? *offset : Matrix4x4{};
    // Parents come before their children (the reader holds to it), so one pass in
    // order has every parent built before it is needed.
    for (size_t b = first; b < end; ++b) {
        const Bone& bone = skeleton->bones[b];
        const Matrix4x4 local = TransformMatrix(localPose->bones[b]);
        // When the range starts after bone 0, a parent before it is not rebuilt but taken as an
        // earlier call left it in worldPose. The ranges of one pose must therefore be built from
        // the root down.
        const Matrix4x4& parent = bone.parentIndex >= 0 ? worldPose->world[bone.parentIndex] : root;
        worldPose->world[b] = Multiply(local, parent);
        // The inverse rest matrix takes a vertex from model space into the bone's own space, and
        // the world matrix brings it back out at the new pose. For a bone at x = 5 at rest and x =
        // 7 now, a vertex at 6 becomes 1 and then 8.
        worldPose->composite[b] = Multiply(bone.inverseWorld, worldPose->world[b]);
    }
}

std::span<const Matrix4x4> GetWorldPoseComposite4x4Array(const WorldPose* pose) {
    return pose ? std::span<const Matrix4x4>(pose->composite) : std::span<const Matrix4x4>{};
}

const Matrix4x4* GetWorldPoseComposite4x4(const WorldPose* pose, int bone) {
    if (!pose || bone < 0 || static_cast<size_t>(bone) >= pose->composite.size()) return nullptr;
    return &pose->composite[bone];
}

const Matrix4x4* GetWorldPose4x4(const WorldPose* pose, int bone) {
    if (!pose || bone < 0 || static_cast<size_t>(bone) >= pose->world.size()) return nullptr;
    return &pose->world[bone];
}

// ---- Instances --------------------------------------------------------------------

ModelInstance* InstantiateModel(const Model* model) {
    if (!model || !model->skeleton || !model->owner) return nullptr;
    auto* instance = new ModelInstance;
    // shared_from_this needs the file data to be held by a shared_ptr already, as File holds it.
    instance->keep = model->owner->shared_from_this();
    instance->model = model;
    return instance;
}

void FreeModelInstance(ModelInstance* instance) {
    if (!instance) return;
    // Clearing the back pointer keeps a later FreeControl from reaching into the deleted instance.
    // The controls themselves still have to be freed by their holders.
    for (Control* c : instance->controls) c->instance = nullptr;
    delete instance;
}

const Model* GetSourceModel(const ModelInstance* instance) { return instance ? instance->model : nullptr; }

const Skeleton* GetSourceSkeleton(const ModelInstance* instance) {
    return instance ? instance->model->skeleton : nullptr;
}

void SetModelClock(ModelInstance* instance, float seconds) {
    if (!instance) return;
    instance->clock = seconds;
    // Each control has its own copy of the time, because GetControlDurationLeft must still work
    // after the instance is gone.
    for (Control* c : instance->controls) c->clock = seconds;
}

void SampleModelAnimations(ModelInstance* instance, int firstBone, int boneCount, LocalPose* pose) {
    if (!instance || !pose) return;
    const Skeleton& skeleton = *instance->model->skeleton;
    size_t first = 0, end = 0;
    Range(firstBone, boneCount, std::min(skeleton.bones.size(), pose->bones.size()), first, end);

    // The animation time depends on the control and not on the bone, so it is worked out once per
    // control before the bone loop.
    std::vector<std::pair<const Control*, float>> playing;
    for (const Control* c : instance->controls)
        if (c->active) playing.emplace_back(c, AnimationTime(*c));

    for (size_t b = first; b < end; ++b) {
        const Transform& rest = skeleton.bones[b].localTransform;
        Transform sum;
        // A default Transform has a w of 1 and scales of 1, which would be counted into the sums
        // if they were not cleared.
        std::fill(std::begin(sum.position), std::end(sum.position), 0.0f);
        std::fill(std::begin(sum.orientation), std::end(sum.orientation), 0.0f);
        std::fill(std::begin(sum.scale), std::end(sum.scale), 0.0f);
        int n = 0;
        for (const auto& [c, time] : playing) {
            // The table was sized from this same skeleton when the control was made, so b is
            // within it.
            const int32_t track = c->trackOfBone[b];
            if (track < 0) continue;
            const TransformTrack& t = c->animation->tracks[track];
            // Starting from the rest transform matters because Sample leaves its output alone for
            // an empty curve. A track with rotation keys alone thus keeps the rest position and
            // scale.
            Transform one = rest;
            Sample<VectorKey, 3>(t.position, time, one.position);
            Sample<QuaternionKey, 4>(t.orientation, time, one.orientation);
            Sample<VectorKey, 3>(t.scale, time, one.scale);
            Normalize4(one.orientation);
            // Quaternions q and -q turn alike; summing across the sign would cancel.
            const float d = n ? sum.orientation[0] * one.orientation[0] + sum.orientation[1] * one.orientation[1] +
                                    sum.orientation[2] * one.orientation[2] + sum.orientation[3] * one.orientation[3]
                              : 1;
            // Each quaternion is compared with the sum so far; the first has nothing to compare
            // with and is added as it is.
            const float sign = d < 0 ? -1.0f : 1.0f;
            for (int i = 0; i < 3; ++i) {
                sum.position[i] += one.position[i];
                sum.scale[i] += one.scale[i];
            }
            for (int i = 0; i < 4; ++i) sum.orientation[i] += sign * one.orientation[i];
            ++n;
        }
        Transform& out = pose->bones[b];
        // A bone that no active control drives must still be written, or the pose would keep the
        // values of an earlier sampling.
        if (n == 0) {
            out = rest;
            continue;
        }
        // Dividing by the number of controls that drive this bone, not by all that are playing,
        // keeps a control without a track for it from pulling the result down. Scales of 1 and 3
        // give 2.
        for (int i = 0; i < 3; ++i) {
            out.position[i] = sum.position[i] / static_cast<float>(n);
            out.scale[i] = sum.scale[i] / static_cast<float>(n);
        }
        std::copy(std::begin(sum.orientation), std::end(sum.orientation), out.orientation);
        // Normalising takes the place of dividing by n, since a rotation depends on the direction
        // of the sum and not on its length.
        Normalize4(out.orientation);
    }
}

void FreeCompletedModelControls(ModelInstance* instance) {
    if (!instance) return;
    // FreeControl erases from instance->controls, which would upset a loop over that list, so the
    // finished ones are gathered first. The callers' handles to them are invalid afterwards.
    std::vector<Control*> done;
    for (Control* c : instance->controls)
        if (c->completes && c->clock >= c->completionTime) done.push_back(c);
    for (Control* c : done) FreeControl(c);
}

// ---- Controls ---------------------------------------------------------------------

Control* PlayControlledAnimation(float startTime, const Animation* animation, ModelInstance* instance) {
    if (!animation || !animation->owner || !instance) return nullptr;
    auto* c = new Control;
    c->keep = animation->owner->shared_from_this();
    c->animation = animation;
    c->instance = instance;
    c->startTime = startTime;
    // The control starts at its own startTime and not at the instance's clock, so it shows the
    // first moment of the animation until the next SetModelClock.
    c->clock = startTime;
    const std::vector<Bone>& bones = instance->model->skeleton->bones;
    // Names are matched once here, so sampling needs just a table lookup. The first track with a
    // bone's name wins, and a track that names no bone of the skeleton has no effect.
    c->trackOfBone.assign(bones.size(), -1);
    for (size_t b = 0; b < bones.size(); ++b)
        for (size_t t = 0; t < animation->tracks.size(); ++t)
            if (SameName(animation->tracks[t].boneName, bones[b].name)) {
                c->trackOfBone[b] = static_cast<int32_t>(t);
                break;
            }
    instance->controls.push_back(c);
    return c;
}

void SetControlLoopCount(Control* control, int loopCount) {
    if (control) control->loopCount = std::max(loopCount, 0);
}

void SetControlActive(Control* control, bool active) {
    if (control) control->active = active;
}

void FreeControl(Control* control) {
    if (!control) return;
    // The control must leave the list before it is deleted, or the next SetModelClock would write
    // to freed memory. A control whose instance is gone has no list to leave.
    if (ModelInstance* instance = control->instance) std::erase(instance->controls, control);
    delete control;
}

float GetControlDurationLeft(const Control* control) {
    if (!control) return 0;
    if (control->loopCount == 0) return std::numeric_limits<float>::infinity();
    float local = control->clock - control->startTime;
    if (!(local > 0)) local = 0;
    // A duration of 2 played 3 times, started at 1 with the clock at 5, has 6 - 4 = 2 seconds
    // left. Neither the active flag nor a completion time changes the answer.
    const float left = control->animation->duration * static_cast<float>(control->loopCount) - local;
    return left > 0 ? left : 0;
}

void CompleteControlAt(Control* control, float seconds) {
    if (!control) return;
    // This just marks the control; it goes on playing until FreeCompletedModelControls finds its
    // clock at or past the given time. That time is on the scale of SetModelClock, not counted
    // from startTime.
    control->completes = true;
    control->completionTime = seconds;
}

// ---- Clock ------------------------------------------------------------------------

void GetSystemSeconds(SystemClock* clock) {
    if (clock) clock->milliseconds = tol::os::timeGetTime();
}

float GetSecondsElapsed(const SystemClock& from, const SystemClock& to) {
    // The difference is taken on the whole millisecond counts before converting to float, which
    // would round large readings. Readings of 1000 and then 2500 give 1.5.
    return static_cast<float>(tol::os::TimeDiff(to.milliseconds, from.milliseconds)) / 1000.0f;
}

}  // namespace tol::model
