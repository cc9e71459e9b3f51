/*
 * Builds a placement's node tree from a model resource, poses it by animation frame and derives
 * the matrices and boxes that place it in the world. Node matrices stay local: each walk down the
 * tree multiplies them with the parent's on the way. AssignModel loads the tree, poses it at frame
 * 0 and then computes the bounds, an order that matters because the bounds read the posed
 * matrices. Setters and animation only mark the instance dirty, which renews the world matrix
 * later through UpdateMatrix; the boxes change only when UpdateBounds is called.
 */
#include "world/model.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "resource/model_res.h"

namespace {

// Boxes start inverted, with the minimum at +kBig and the maximum at -kBig, so the first point
// replaces both. This holds only for coordinates within that range.
constexpr float kBig = 100000.0f;

void Grow(vector3d& lo, vector3d& hi, const vector3d& p) {
    lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y), lo.z = std::min(lo.z, p.z);
    hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y), hi.z = std::max(hi.z, p.z);
}

// Corner i of a box: bit 0 max x, bit 1 max y, bit 2 max z.
vector3d BoxCorner(const vector3d& lo, const vector3d& hi, int i) {
    return {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
}

// The first argument acts on a point first. Returning a separate matrix lets callers write m =
// Multiply(m, x) without overwriting an operand midway.
matrix Multiply(const matrix& a, const matrix& b) {
    matrix out;
    MatrixMultiply(&out, &a, &b);
    return out;
}

// The node a model binds from: its main node, else its first.
const C3dModelNode* RootNodeOf(const C3dModelRes* model) {
    // A main node name that isn't found also falls back to the first node. A null result is fine
    // for C3dNode::Load, which then leaves the node empty.
    if (!model) return nullptr;
    if (!model->m_rootObjList.empty())
        if (const C3dModelNode* n = model->FindNode(model->m_rootObjList.front().c_str())) return n;
    return model->m_objectList.empty() ? nullptr : model->m_objectList.front().get();
}

}  // namespace

// ---- Nodes ----------------------------------------------------------------------

C3dNode::C3dNode() = default;

C3dNode::~C3dNode() { Clear(); }

// Expects a fresh or cleared node, since children are appended to those already there. Mesh and
// textures are borrowed from the model, which therefore has to outlive the node.
void C3dNode::Load(const C3dModelNode* node) {
    if (!node) return;
    m_alpha = static_cast<float>(node->m_alpha) / 255.0f;
    m_name = node->m_name;
    m_numTexture = node->m_numTexture;
    m_textures.assign(node->m_texture.begin(), node->m_texture.end());
    // Makes the list match the declared count: three declared with two present adds a null entry,
    // and a negative count gives an empty list. The count is then read back from the list so that
    // the two agree.
    m_textures.resize(static_cast<size_t>(std::max(m_numTexture, 0)), nullptr);
    m_numTexture = static_cast<int32_t>(m_textures.size());
    m_mesh = node->m_mesh.get();
    const size_t faces = m_mesh ? m_mesh->m_face.size() : 0;
    // One record per face is allocated here; lighting and drawing index by face number without
    // checking the size.
    m_faceRecords.assign(faces, ModelFaceRecord{});

    m_posTrack = node->m_posKeyframes;
    // A track without keys gets the static position as its key at frame 0, so UpdateTransform can
    // query the tracks the same way for still and animated nodes.
    if (m_posTrack.Keys().empty()) m_posTrack.AddKey(0, node->m_pos.x, node->m_pos.y, node->m_pos.z);
    m_rotTrack = node->m_rotKeyframes;
    if (m_rotTrack.Keys().empty())
        m_rotTrack.AddKey(0, node->m_rotAxis.x, node->m_rotAxis.y, node->m_rotAxis.z, node->m_rotAngle);
    // Only the node's static scale: a scale track never holds more than one key.
    m_scaleTrack = CScaleTrack();
    m_scaleTrack.AddKey(0, node->m_scale.x, node->m_scale.y, node->m_scale.z, 1.0f, 0.0f, 0.0f, 0.0f);

    for (const C3dModelNode* childNode : node->m_children) {
        auto* child = new C3dNode;
        // The child is attached before it loads, so Clear can reach it from then on. Its instance
        // pointer must also be set before Load, which hands it on to the grandchildren.
        m_children.push_back(child);
        child->m_parent = this;
        child->m_instance = m_instance;
        child->Load(childNode);
    }
    m_groundColors.assign(faces * 9, 0);
}

void C3dNode::UpdateTransform(int frame) {
    matrix s, r, t;
    m_scaleTrack.GetMatrix(frame, &s);
    m_rotTrack.GetMatrix(frame, &r);
    m_posTrack.GetMatrix(frame, &t);
    // Scale acts first, then rotation, then translation. The parent's matrix is left out on
    // purpose: the tree walks for boxes, lighting and drawing multiply it in, and including it
    // here would apply it twice.
    m_matrix = Multiply(Multiply(s, r), t);
    for (C3dNode* child : m_children) child->UpdateTransform(frame);
}

C3dNode* C3dNode::FindNode(const char* name) {
    if (!name) return nullptr;
    if (m_name == name) return this;
    for (C3dNode* child : m_children)
        if (C3dNode* found = child->FindNode(name)) return found;
    return nullptr;
}

// Widens the caller's box by the transformed vertices of the whole subtree, so the box must be
// initialised before the first call.
void C3dNode::ExtendBox(vector3d& boxMin, vector3d& boxMax, const matrix& parent) const {
    const matrix combined = Multiply(m_matrix, parent);
    if (m_mesh)
        for (const vector3d& v : m_mesh->m_vert) Grow(boxMin, boxMax, combined.TransformPoint(v));
    for (const C3dNode* child : m_children) child->ExtendBox(boxMin, boxMax, combined);
}

void C3dNode::UpdateWorldBox(const matrix& parentLocal, const matrix& world) {
    const matrix local = Multiply(m_matrix, parentLocal);
    vector3d lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    if (m_mesh)
        for (const vector3d& v : m_mesh->m_vert) Grow(lo, hi, local.TransformPoint(v));
    m_worldMin = {kBig, kBig, kBig};
    m_worldMax = {-kBig, -kBig, -kBig};
    // The world box encloses the eight transformed corners of the model-space box, not the
    // vertices themselves, so for a rotated model it can be larger than the mesh needs.
    for (int i = 0; i < 8; ++i) Grow(m_worldMin, m_worldMax, world.TransformPoint(BoxCorner(lo, hi, i)));
    for (C3dNode* child : m_children) child->UpdateWorldBox(local, world);
}

// The mark lasts until the node's next Render, which clears it.
void C3dNode::SetSeeThrough() {
    m_seeThrough = 1;
    for (C3dNode* child : m_children) child->SetSeeThrough();
}

void C3dNode::Clear() {
    for (C3dNode* child : m_children) delete child;
    m_children.clear();
    m_textures.clear();
    m_faceRecords.clear();
    m_groundColors.clear();
    m_posTrack = CPositionTrack();
    m_rotTrack = CRotationTrack();
    m_scaleTrack = CScaleTrack();
}

CTexture* C3dNode::SlotTexture(int slot) const {
    // A node without textures draws untextured rather than divide by its count.
    if (m_textures.empty()) return nullptr;
    // Slots beyond the list wrap round: slot 5 with three textures uses entry 2.
    return m_textures[static_cast<size_t>(slot) % m_textures.size()];
}

// ---- Instances ------------------------------------------------------------------

C3dModelInstance::C3dModelInstance() = default;

C3dModelInstance::~C3dModelInstance() { Release(); }

void C3dModelInstance::Release() {
    m_root.reset();
    m_volumeBoxes.clear();
}

void C3dModelInstance::AssignModel(const C3dModelRes* model) {
    m_root = std::make_unique<C3dNode>();
    m_root->m_instance = this;
    if (model) {
        m_shadeType = model->m_shadeType;
        m_animLen = model->m_animLen;
    }
    m_root->Load(RootNodeOf(model));
    m_root->UpdateTransform(0);
    m_dirty = 1;
    UpdateBounds();
}

// Appends to the present boxes, so a second call without Release duplicates them. Only the source
// values are copied; matrices and corners are filled in by the next UpdateBounds.
void C3dModelInstance::CopyModelRecords(const C3dModelRes* model) {
    if (!model) return;
    for (const auto& src : model->m_volumeBoxList) {
        auto box = std::make_unique<VolumeBox>();
        box->size = src->m_size;
        box->pos = src->m_pos;
        box->rot = src->m_rot;
        box->topFlag = src->m_flag;
        m_volumeBoxes.push_back(std::move(box));
    }
}

matrix C3dModelInstance::RotationYXZ() const {
    matrix m = g_identityMatrix;
    m.RotateY(DegToRad(m_rot.y));
    m.RotateX(DegToRad(m_rot.x));
    m.RotateZ(DegToRad(m_rot.z));
    return m;
}

matrix C3dModelInstance::ComposeWorld() const {
    matrix m;
    m.MakeTranslation(m_centerOffset.x, m_centerOffset.y, m_centerOffset.z);
    m.Scale(m_scale.x, m_scale.y, m_scale.z);
    m = Multiply(m, RotationYXZ());
    m.Translate(m_pos);
    return m;
}

// Uses the centre offset left by the last UpdateBounds and doesn't touch the boxes, so they still
// describe the old placement after a move.
void C3dModelInstance::UpdateMatrix() {
    m_worldMatrix = ComposeWorld();
    MatrixInverse(&m_invWorldMatrix, &m_worldMatrix);
    m_dirty = 0;
}

void C3dModelInstance::UpdateBounds() {
    vector3d lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    if (m_root) m_root->ExtendBox(lo, hi, g_identityMatrix);
    // Moves the middle of the model's underside to the origin, with larger y being lower. A box
    // with x from 2 to 6 and y from -10 to 3 gives the offsets -4 and -3, so the model stands on
    // m_pos.
    m_centerOffset = {-(lo.x + hi.x) / 2.0f, -hi.y, -(lo.z + hi.z) / 2.0f};
    // The matrix has to be rebuilt with the new offset before any box is transformed with it. Its
    // inverse is not updated here, which is why the method ends by setting the dirty flag.
    m_worldMatrix = ComposeWorld();
    if (m_root) m_root->UpdateWorldBox(g_identityMatrix, m_worldMatrix);

    m_worldMin = {kBig, kBig, kBig};
    m_worldMax = {-kBig, -kBig, -kBig};
    for (int i = 0; i < 8; ++i) {
        m_corners[i] = m_worldMatrix.TransformPoint(BoxCorner(lo, hi, i));
        Grow(m_worldMin, m_worldMax, m_corners[i]);
    }
    m_obb.center = (m_worldMatrix.TransformPoint(lo) + m_worldMatrix.TransformPoint(hi)) * 0.5f;
    // The absolute value keeps the half lengths positive when a scale factor is negative.
    m_obb.extent[0] = std::fabs((hi.x - lo.x) * m_scale.x) / 2.0f;
    m_obb.extent[1] = std::fabs((hi.y - lo.y) * m_scale.y) / 2.0f;
    m_obb.extent[2] = std::fabs((hi.z - lo.z) * m_scale.z) / 2.0f;
    matrix axes;
    axes.MakeScale(m_scale.x, m_scale.y, m_scale.z);
    axes = Multiply(axes, RotationYXZ());
    for (int i = 0; i < 3; ++i) {
        // Row i is the image of model axis i under scale and rotation. Normalising removes the
        // length, which the extents already hold.
        m_obb.axis[i] = {axes.m[i][0], axes.m[i][1], axes.m[i][2]};
        m_obb.axis[i].Normalize();
    }
    UpdateVolumeBoxes();
    m_dirty = 1;
}

void C3dModelInstance::UpdateVolumeBoxes() {
    static constexpr int kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (auto& box : m_volumeBoxes) {
        // x first, unlike an instance's y-x-z order.
        matrix m;
        m.MakeRotationX(DegToRad(box->rot.x));
        m.RotateY(DegToRad(box->rot.y));
        m.RotateZ(DegToRad(box->rot.z));
        m.Translate(box->pos);
        box->boxMatrix = m;
        MatrixInverse(&box->invBoxMatrix, &box->boxMatrix);
        const matrix toWorld = Multiply(box->boxMatrix, m_worldMatrix);
        for (int i = 0; i < 8; ++i) {
            // Sizes are half extents, so 5 spans -5 to 5. Corners run round each face, unlike
            // BoxCorner's bit order: index 2 is (+,+,-) here but (-,+,-) there.
            const vector3d p{kSigns[i][0] * box->size.x, kSigns[i][1] * box->size.y, kSigns[i][2] * box->size.z};
            box->corners[i] = toWorld.TransformPoint(p);
        }
    }
}

// Poses the nodes without changing m_frame, so a running animation continues from its own frame at
// the next AdvanceAnimation.
void C3dModelInstance::SetFrame(int frame) {
    if (m_root) m_root->UpdateTransform(frame);
    m_dirty = 1;
}

void C3dModelInstance::AdvanceAnimation() {
    if (m_animType != ANIM_ONCE && m_animType != ANIM_LOOP) return;
    if (m_root) m_root->UpdateTransform(m_frame);
    m_dirty = 1;
    // The current frame is posed before stepping. The step is truncated to whole frames:
    // SetAnimSpeed(1) stores 1/3, so frame 0 goes to 33 and then to 66.
    const int next = static_cast<int>(static_cast<float>(m_frame) + m_animSpeed * 100.0f);
    if (m_animType == ANIM_ONCE) {
        // A one-shot animation stops at the last frame below its length and holds that pose.
        if (next < m_animLen) m_frame = next;
        return;
    }
    // A length of 0 would divide by zero in the modulo. With length 1000, a next frame of 1013
    // wraps to 13.
    if (m_animLen == 0) m_animLen = 1;
    m_frame = next >= m_animLen ? next % m_animLen : next;
}

void C3dModelInstance::SetPosition(const vector3d& v) {
    m_pos = v;
    m_dirty = 1;
}

void C3dModelInstance::SetRotation(const vector3d& degrees) {
    m_rot = degrees;
    m_dirty = 1;
}

void C3dModelInstance::SetScale(const vector3d& v) {
    m_scale = v;
    m_dirty = 1;
}

void C3dModelInstance::SetAnimSpeed(float value) { m_animSpeed = value / 3.0f; }

void C3dModelInstance::StepAlpha() {
    // Fades by 5 per call: from 255 it takes 33 calls to reach 90, where it stops. The way back is
    // computed as int and capped, so it can't wrap past 255.
    if (m_seeThroughRequest == 1) {
        if (m_alpha > 90) m_alpha = static_cast<uint8_t>(m_alpha - 5);
    } else if (m_alpha != 255) {
        m_alpha = static_cast<uint8_t>(std::min(255, m_alpha + 5));
    }
}

// Returns the position of the terminating zero, or null for null text, in which case the name
// stays as it was.
const char* C3dModelInstance::CopyName(const char* text) {
    if (!text) return text;
    m_name = text;
    return text + std::strlen(text);
}

bool C3dModelInstance::IsMirrored() const {
    // Each negative factor flips the triangle winding and two cancel out: (-1,1,1) is mirrored,
    // (-1,-1,1) is not. Render uses this to reverse its facing test.
    const int negatives = (m_scale.x < 0) + (m_scale.y < 0) + (m_scale.z < 0);
    return negatives % 2 == 1;
}
