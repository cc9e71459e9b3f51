// Placed models: a C3dModelInstance stands for one placement of a shared model
// resource (.rsm) in the world and owns a tree of C3dNode objects that mirrors the
// model's node tree. The instance keeps where the model stands, its animation frame
// and the boxes that culling, picking, the quadtree and the height queries use; the
// nodes keep their key tracks, their lighting results and their world boxes.
//
// Lighting (once per placement) and drawing (every frame) are in model_render.cpp, the
// volume-box queries in volume_box.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/math/key_track.h"
#include "render/math/math3d.h"

class C3dGround15;
class C3dMesh;
class C3dModelInstance;
class C3dModelNode;
class C3dModelRes;
class CQuadTreeRayQuery;
class CTexture;

// What lighting leaves for each face: a colour and a texture pair per corner.
struct ModelFaceRecord {
    uint32_t color[3] = {};  // ARGB
    float u[3] = {};
    float v[3] = {};
};

// A solid part of a model: an oriented box in the model's own space, with its
// world-space data for the instance it belongs to.
struct VolumeBox {
    vector3d size;  // half extents
    vector3d pos;
    vector3d rot;  // degrees
    // (-,-,-), (+,-,-), (+,+,-), (-,+,-), (-,-,+), (+,-,+), (+,+,+), (-,+,+)
    vector3d corners[8];
    matrix boxMatrix = g_identityMatrix;
    matrix invBoxMatrix = g_identityMatrix;
    int32_t topFlag = 0;  // a pushed-out point goes onto the top
};

class C3dNode {
public:
    C3dNode();
    virtual ~C3dNode();
    C3dNode(const C3dNode&) = delete;
    C3dNode& operator=(const C3dNode&) = delete;

    // Copies the model node's data and tracks and builds the children below it.
    virtual void Load(const C3dModelNode* node);
    // Face records and ground colours of this node and its descendants. ground may be
    // null (no ground under the model: the ground colours are the face colours).
    virtual void UpdateLighting(const matrix& parent, const vector3d& lightDir, const vector3d& diffuse,
                                const vector3d& ambient, int shadeType, const C3dGround15* ground);
    virtual void Render(const matrix& parent, int mirrored, int clip);

    void UpdateTransform(int frame);
    // Exact, case-sensitive name; depth first in child order. Nothing calls it.
    C3dNode* FindNode(const char* name);
    void ExtendBox(vector3d& boxMin, vector3d& boxMax, const matrix& parent) const;
    void UpdateWorldBox(const matrix& parentLocal, const matrix& world);
    void ApplyGroundColors(const matrix& combined, const C3dGround15* ground);
    void SetSeeThrough();
    void TestRay(const CQuadTreeRayQuery& query);
    void Clear();

    // The texture of a face's slot; null for a node without textures.
    CTexture* SlotTexture(int slot) const;

    C3dModelInstance* m_instance = nullptr;
    const C3dMesh* m_mesh = nullptr;
    std::string m_name;
    int32_t m_numTexture = 0;
    std::vector<CTexture*> m_textures;  // the model's, not owned
    float m_alpha = 1.0f;
    C3dNode* m_parent = nullptr;
    std::vector<C3dNode*> m_children;    // owned
    matrix m_matrix = g_identityMatrix;  // local, at the current frame
    CPositionTrack m_posTrack;
    CRotationTrack m_rotTrack;
    CScaleTrack m_scaleTrack;
    std::vector<ModelFaceRecord> m_faceRecords;
    std::vector<int32_t> m_groundColors;  // nine per face: r, g, b of each corner
    int32_t m_seeThrough = 0;
    vector3d m_worldMin;
    vector3d m_worldMax;
};

class C3dModelInstance {
public:
    // Animation types.
    enum : int32_t { ANIM_ONCE = 1, ANIM_LOOP = 2 };

    C3dModelInstance();
    ~C3dModelInstance();
    C3dModelInstance(const C3dModelInstance&) = delete;
    C3dModelInstance& operator=(const C3dModelInstance&) = delete;

    void AssignModel(const C3dModelRes* model);
    void CopyModelRecords(const C3dModelRes* model);
    void UpdateMatrix();
    void UpdateBounds();
    void SetFrame(int frame);
    void AdvanceAnimation();
    void Release();

    void SetPosition(const vector3d& v);
    void SetRotation(const vector3d& degrees);
    void SetScale(const vector3d& v);
    // The speed is value / 3.
    void SetAnimSpeed(float value);

    // model_render.cpp
    void UpdateLighting(const vector3d& lightDir, const vector3d& diffuse, const vector3d& ambient,
                        const C3dGround15* ground);
    void Render(const matrix& view, int clip);
    void TestRay(const ray3d& ray);
    // Nothing calls it.
    void TestRayNodes(const CQuadTreeRayQuery& query);

    // volume_box.cpp
    bool IsInsideVolume(const vector3d& p);
    void PushOutOfVolume(vector3d& p);
    void GetVolumeHeight(const vector3d& p, float& height);

    // Nothing calls these.
    const vector3d& GetPosition() const { return m_pos; }
    uint8_t GetAlpha() const { return m_alpha; }
    void ClearSeeThroughRequest() { m_seeThroughRequest = 0; }
    void StepAlpha();
    const char* CopyName(const char* text);
    void SetSeeThroughEnabled(int32_t on) { m_seeThroughEnabled = on; }
    void SetVolumeSwitch(int32_t value) { m_volumeSwitch = value; }

    // True when an odd number of the scale factors is negative.
    bool IsMirrored() const;

    std::unique_ptr<C3dNode> m_root;
    std::string m_name;
    vector3d m_pos;
    vector3d m_rot;  // degrees about x, y, z
    vector3d m_scale{1.0f, 1.0f, 1.0f};
    int32_t m_shadeType = 0;
    int32_t m_frame = 0;
    int32_t m_animType = ANIM_LOOP;
    int32_t m_animLen = 0;
    float m_animSpeed = 0.0f;
    matrix m_worldMatrix = g_identityMatrix;
    matrix m_invWorldMatrix = g_identityMatrix;
    vector3d m_centerOffset;
    int32_t m_dirty = 1;
    box3d m_obb;
    vector3d m_corners[8];  // bit 0 max x, bit 1 max y, bit 2 max z
    vector3d m_worldMin;
    vector3d m_worldMax;
    uint32_t m_lastDrawnFrame = 0;
    int32_t m_seeThroughEnabled = 0;
    uint8_t m_seeThroughRequest = 0;
    uint8_t m_alpha = 255;
    std::vector<std::unique_ptr<VolumeBox>> m_volumeBoxes;
    int32_t m_volumeSwitch = 0;

private:
    // T(centre offset) S Ry Rx Rz T(position).
    matrix ComposeWorld() const;
    // The rotation of an instance: y, then x, then z.
    matrix RotationYXZ() const;
    void UpdateVolumeBoxes();
};
