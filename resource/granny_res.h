// Skinned models (.gr2, folder "model\3dmob\"): the first model of a model file,
// instantiated with every mesh bound to its skeleton, rigid meshes copied and
// deformable ones given a skinning deformer, and the file's textures made into
// textures. The 3D actors pose it each frame and take its meshes for drawing. The
// animations live in files of their own, kept by the one animation cache.
//
// Takes from the session (ResourceSessionSeam) the job names, which name the cache's
// action-0 files.
#pragma once

#include "platform/model/model.h"
#include "render/math/math3d.h"
#include "resource/res.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTexture;
class CGrannyAnimCache;

// Owners of the model runtime's handles.
template <auto Free>
struct ModelFree {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};
using ModelFilePtr = std::unique_ptr<tol::model::File, ModelFree<tol::model::FreeFile>>;
using ModelInstancePtr = std::unique_ptr<tol::model::ModelInstance, ModelFree<tol::model::FreeModelInstance>>;
using WorldPosePtr = std::unique_ptr<tol::model::WorldPose, ModelFree<tol::model::FreeWorldPose>>;
using LocalPosePtr = std::unique_ptr<tol::model::LocalPose, ModelFree<tol::model::FreeLocalPose>>;
using MeshBindingPtr = std::unique_ptr<tol::model::MeshBinding, ModelFree<tol::model::FreeMeshBinding>>;
using MeshDeformerPtr = std::unique_ptr<tol::model::MeshDeformer, ModelFree<tol::model::FreeMeshDeformer>>;

using GrannyVertex = tol::model::PNT332Vertex;

struct GrannyTextureRec {
    std::string fileName;         // the file's source name of the texture
    CTexture* texture = nullptr;  // null when it could not be made
};

struct GrannyMeshRec {
    const tol::model::Mesh* mesh = nullptr;
    MeshBindingPtr binding;
    MeshDeformerPtr deformer;  // null for a rigid mesh
    std::vector<uint16_t> indices;
    std::vector<GrannyVertex> rigidVertices;  // empty for a deformable mesh
    // Per material binding of the mesh: the texture record of its diffuse map, or null.
    std::vector<GrannyTextureRec*> materials;
};

struct GrannyInstanceRec {
    ModelInstancePtr instance;
    WorldPosePtr worldPose;
    std::vector<GrannyMeshRec> meshes;
};

// The pivot the player-character actor keeps for its hair: the second word receives
// the pivot mesh, the matrix that mesh's bone on each draw of it.
struct GrannyHairPivot {
    int32_t reserved = 0;
    int32_t meshIndex = -1;
    matrix pivot;
};

// What the model resource and the animation cache both hold of a loaded file.
struct GrannyFileState {
    ModelFilePtr file;
    const tol::model::FileInfo* info = nullptr;
    int textureCount = 0;
    int modelCount = 0;
    std::unique_ptr<GrannyInstanceRec> instance;
    int largestBoneCount = 0;
    LocalPosePtr localPose;
    int deformSize = 0;  // bytes: the largest deformable mesh's vertex count x 32
    int deformFlag = 0;  // 4 once there is something to deform
    std::string path;
    const tol::model::Model* model = nullptr;
    const tol::model::Skeleton* skeleton = nullptr;

    // Frees the instance, the local pose and the file; zeroes the counts.
    void Clear();
    // A newly read file (or null) in place of the old one and its instance.
    void SetFile(tol::model::File* newFile);
    // The file's first model with every mesh bound, copied or given a deformer; each
    // mesh's materials looked up in textures when given. Nothing for a file without a
    // model.
    void Instantiate(std::vector<GrannyTextureRec>* textures);
    // The local pose for the largest skeleton, the deform flag, and the sections whose
    // contents have been copied are freed.
    void Finish();
};

class C3dGrannyModelRes : public CRes {
public:
    static constexpr int kMaxTriangles = 10000;  // more only warns

    C3dGrannyModelRes() = default;
    ~C3dGrannyModelRes() override;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dGrannyModelRes>(); }
    bool Load(const char* path) override;
    // Load after the file is open: the model file image, and the path it came from.
    bool Read(const char* path, const uint8_t* data, size_t size);
    void Reset() override;

    // The number after the first '_' of path (at most four characters, up to the next
    // '.'); false for a path without '_'.
    static bool ParseAnimSetIndex(const char* path, int& index);

    // The world pose of instance at seconds, built into the resource's own pose and
    // returned; null without an instance record.
    tol::model::WorldPose* BuildWorldPose(float seconds, tol::model::ModelInstance* instance);
    // A mesh's vertices for drawing (rigid: its own vertices and its bone's matrix;
    // deformable: skinned into the deform buffer, identity matrix), with its texture,
    // indices and triangle count; null when the mesh has nothing to draw.
    const GrannyVertex* GetMeshRenderData(GrannyInstanceRec* rec, int mesh, CTexture** texture,
                                          const uint16_t** indices, int* triangleCount, matrix* out,
                                          tol::model::WorldPose* pose = nullptr);
    const GrannyVertex* GetMeshData(int mesh, CTexture** texture, const uint16_t** indices, int* triangleCount,
                                    matrix* out, tol::model::WorldPose* pose = nullptr);
    int GetTriangleCount(int mesh) const;
    // Null for a deformable mesh (and outside the meshes).
    const GrannyVertex* GetRigidVertices(int mesh) const;
    int GetMeshCount() const;
    bool FindHairPivot();
    // Binds this model's meshes to other's skeleton (a head or hair on a body).
    void BindMeshes(const C3dGrannyModelRes& other);
    tol::model::Control* PlayAnimation(int action, tol::model::ModelInstance* instance, tol::model::Control* control,
                                       int loopCount);
    void FreeControl(tol::model::Control* control);
    // out: left, top, right, bottom, 1 / z; true when the bounds are on screen.
    bool ProjectBounds(float out[5], const matrix& view, const matrix& model, const vector3d& camera) const;
    // A new instance of the model, owned by the caller (FreeModelInstance).
    tol::model::ModelInstance* Instantiate() const;

    // The work buffer deformable meshes are skinned into; owned by the caller.
    // GetMeshRenderData refuses a mesh with more vertices than it holds.
    void SetDeformBuffer(GrannyVertex* buffer, size_t vertexCount) {
        m_deformBuffer = buffer;
        m_deformBufferCount = vertexCount;
    }
    void SetHairPivot(GrannyHairPivot* pivot) { m_hairPivot = pivot; }
    void SetBoundRadii(float nearRadius, float farRadius) {
        m_nearRadius = nearRadius;
        m_farRadius = farRadius;
    }

    const tol::model::Model* GetModel() const { return m_state.model; }
    const tol::model::Skeleton* GetSkeleton() const { return m_state.skeleton; }
    GrannyInstanceRec* GetInstanceRec() const { return m_state.instance.get(); }
    const std::vector<GrannyTextureRec>& GetTextures() const { return m_textures; }
    int GetAnimSetIndex() const { return m_animSetIndex; }
    int GetDeformSize() const { return m_state.deformSize; }
    int GetDeformFlag() const { return m_state.deformFlag; }
    const std::string& GetPath() const { return m_state.path; }

    vector3d m_center;
    float m_nearRadius = 10.0f;
    float m_farRadius = 10.0f;

private:
    GrannyFileState m_state;
    std::vector<GrannyTextureRec> m_textures;
    GrannyVertex* m_deformBuffer = nullptr;
    size_t m_deformBufferCount = 0;
    CGrannyAnimCache* m_animCache = nullptr;
    int m_animSetIndex = 0;
    GrannyHairPivot* m_hairPivot = nullptr;
};

class CGrannyAnimCache {
public:
    static constexpr int kRows = 100;
    static constexpr int kColumns = 20;
    static constexpr int kSets = 10;    // rows in use
    static constexpr int kActions = 5;  // columns in use
    // The job whose name is the action-0 file of each set.
    static constexpr std::array<int, kSets> kJobIds = {1288, 722, 1324, 1000, 1000, 1000, 1000, 1286, 1285, 1287};
    static constexpr std::array<const char*, kActions> kActionNames = {"", "move", "attack", "dead", "damage"};

    CGrannyAnimCache() = default;
    ~CGrannyAnimCache() { Release(); }
    CGrannyAnimCache(const CGrannyAnimCache&) = delete;
    CGrannyAnimCache& operator=(const CGrannyAnimCache&) = delete;

    // The animation of an action of a set, loaded on first use; null when there is none.
    const tol::model::Animation* GetAnimation(int set, int action);
    // The file's animation into the slot (set, action); false when it does not load.
    bool LoadFile(const char* path, int set, int action);
    // Frees the instance, every slot, the local pose and the file. Controls still
    // playing an animation of a slot keep its file alive.
    void Release();

    // The path an action's file would have; "" when the set has no job name.
    static std::string AnimationPath(int set, int action);

    // No caller in the client.
    void SetNearRadius(float v) { m_nearRadius = 1.2f * v; }
    void SetFarRadius(float v) { m_farRadius = 1.2f * v; }
    int GetMeshCount() const { return m_state.instance ? static_cast<int>(m_state.instance->meshes.size()) : 0; }
    const tol::model::Skeleton* GetSkeleton() const { return m_state.skeleton; }
    // folder + name + ".gr2" read into the cache's file.
    bool ReadFile(const char* folder, const char* name);

    const GrannyFileState& State() const { return m_state; }

private:
    struct Slot {
        const tol::model::Animation* animation = nullptr;
        ModelFilePtr file;  // where the animation lives
    };

    GrannyFileState m_state;
    std::array<std::array<Slot, kColumns>, kRows> m_slots;
    float m_nearRadius = 0;
    float m_farRadius = 0;
};

extern CGrannyAnimCache g_grannyAnimCache;
