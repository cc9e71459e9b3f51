// Skinned models: the runtime the .gr2 resource and the 3D actors stand on. It reads
// model files in the layout below, hands out their skeletons, meshes, materials,
// textures and animations as plain structures, and does the work on them: model
// instances with controlled animations (clocks, loop counts, activity), local and
// world poses, mesh bindings to a skeleton, rigid copies and skinning deformers.
//
// Conventions: row vectors, as the renderer: a point p maps to p * M, so in A * B the
// transform A applies first; a 4x4 matrix has its translation in row 3 and the column
// (0, 0, 0, 1). Quaternions are x, y, z, w (w the scalar). Times are seconds.
//
// Handles (File, ModelInstance, Control, poses, bindings, deformers) are made by New/
// Read/Instantiate/Play calls and freed by the matching Free call; every Free takes
// null. An instance or a control keeps the file it was made from alive, so freeing a
// file under them is safe; freeing an instance leaves its controls valid but idle
// until they are freed.
//
// File layout (all little-endian; ours, written by tools/granny_writer):
//
//   header   char[4] "TMOD"; u32 version (1 is the highest read); u32 section count
//            (always 6); then per section u32 offset, u32 size (from the file start;
//            each must lie inside the file). The file is copied section by section.
//   sections 0 main (every record below), 1 rigid vertices, 2 rigid indices,
//            3 deformable vertices, 4 deformable indices, 5 texture pixels.
//            After loading, a reader that copied what it needs frees 1, 2, 4 and 5;
//            the main section and the deformable vertices stay referenced.
//   text     u16 length (at most kMaxName), then the bytes (no terminator, no NUL).
//   transform f32 position[3], f32 orientation[4] (x, y, z, w), f32 scale[3].
//
//   main section, in this order (each count at most its kMax*):
//     u32 textures; per texture: text source file name; u32 TextureType;
//         u32 TextureEncoding; u32 width; u32 height (1..kMaxTextureSize);
//         u32 images; per image: u32 levels; per level: u32 offset into section 5
//         (level l is max(1, width >> l) x max(1, height >> l), rows top first,
//         3 bytes R G B or 4 bytes R G B A a pixel).
//     u32 materials; per material: text name; u32 maps; per map: u32
//         MaterialTextureType; i32 texture index (-1 none).
//     u32 skeletons; per skeleton: text name; u32 bones (1..kMaxBones); per bone:
//         text name; i32 parent (-1, or an earlier bone of the same skeleton);
//         transform (the rest pose, relative to the parent).
//     u32 meshes; per mesh: text name; u32 VertexType; u32 vertex count;
//         u32 vertex offset (section 1 for a rigid type, 3 otherwise); u32 bone
//         bindings; per binding: text bone name; u32 index count (a multiple of
//         3); u32 index offset (section 2 rigid, 4 otherwise; u32 indices, each
//         below the vertex count); u32 triangle groups; per group: i32 material
//         (-1, or a material binding of the mesh), u32 first triangle, u32
//         triangle count (inside the mesh); u32 material bindings; per binding:
//         i32 material index of the file.
//         Weighted vertices name bones by their place in the mesh's bone bindings;
//         every one of the four must be one of them. A rigid mesh follows its first
//         bone binding, so it needs one.
//     u32 models; per model: text name; i32 skeleton index; u32 mesh bindings;
//         per binding: i32 mesh index.
//     u32 animations; per animation: text name; f32 duration (0 or more); u32
//         tracks; per track: text bone name; u32 position keys, each f32 time,
//         f32 value[3]; u32 orientation keys, each f32 time, f32 value[4]; u32
//         scale keys, each f32 time, f32 value[3]. Key times do not decrease.
//
// Every value is checked on reading: a count, offset or index outside its bounds, a
// parent that does not come before its child, a weight naming a bone the mesh does
// not bind, a non-finite number or a rest pose that cannot be inverted refuses the
// whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tol::model {

// The runtime's version; a client built against another refuses to run it.
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionCustomization = 0;
inline constexpr int kVersionBuild = 5;
bool VersionsMatch(int major, int minor, int customization, int build);

// ---- Limits and codes of the file layout ------------------------------------------

inline constexpr char kMagic[4] = {'T', 'M', 'O', 'D'};
inline constexpr uint32_t kFileVersion = 1;

enum Section : int {
    kSectionMain = 0,
    kSectionRigidVertices = 1,
    kSectionRigidIndices = 2,
    kSectionDeformableVertices = 3,
    kSectionDeformableIndices = 4,
    kSectionTextures = 5,
    kSectionCount = 6,
};

inline constexpr uint32_t kMaxName = 255;
inline constexpr uint32_t kMaxTextures = 256;
inline constexpr uint32_t kMaxTextureSize = 4096;
inline constexpr uint32_t kMaxTextureImages = 6;
inline constexpr uint32_t kMaxTextureLevels = 13;
inline constexpr uint32_t kMaxMaterials = 1024;
inline constexpr uint32_t kMaxMaterialMaps = 16;
inline constexpr uint32_t kMaxSkeletons = 256;
inline constexpr uint32_t kMaxBones = 1024;
inline constexpr uint32_t kMaxMeshes = 1024;
inline constexpr uint32_t kMaxVertices = 65536;  // so every index fits 16 bits
inline constexpr uint32_t kMaxIndices = 3u << 20;
inline constexpr uint32_t kMaxMeshBones = 256;  // vertices name them in one byte
inline constexpr uint32_t kMaxTriangleGroups = 256;
inline constexpr uint32_t kMaxMaterialBindings = 256;
inline constexpr uint32_t kMaxModels = 256;
inline constexpr uint32_t kMaxModelMeshes = 256;
inline constexpr uint32_t kMaxAnimations = 256;
inline constexpr uint32_t kMaxTracks = 1024;
inline constexpr uint32_t kMaxKeys = 65536;

enum class VertexType : uint32_t {
    PNT332 = 0,    // position, normal, texture coordinate: rigid, 32 bytes
    PWNT3432 = 1,  // position, 4 weights and 4 bone indices (bytes), normal, texture coordinate: 40 bytes
    PWN343 = 2,    // the same without texture coordinates: 32 bytes
};
inline constexpr uint32_t kVertexTypeCount = 3;
uint32_t VertexStride(VertexType type);
bool VertexHasWeights(VertexType type);
bool VertexHasUV(VertexType type);

// The vertices in memory, as in the file.
struct PNT332Vertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    float uv[2] = {0, 0};
};
struct PWNT3432Vertex {
    float position[3] = {0, 0, 0};
    uint8_t boneWeights[4] = {0, 0, 0, 0};  // out of their sum, normally 255
    uint8_t boneIndices[4] = {0, 0, 0, 0};  // into the mesh's bone bindings
    float normal[3] = {0, 0, 0};
    float uv[2] = {0, 0};
};
struct PWN343Vertex {
    float position[3] = {0, 0, 0};
    uint8_t boneWeights[4] = {0, 0, 0, 0};
    uint8_t boneIndices[4] = {0, 0, 0, 0};
    float normal[3] = {0, 0, 0};
};
static_assert(sizeof(PNT332Vertex) == 32 && sizeof(PWNT3432Vertex) == 40 && sizeof(PWN343Vertex) == 32);

enum class TextureType : uint32_t { ColorMap = 0, CubeMap = 1 };
enum class TextureEncoding : uint32_t { RGB888 = 0, RGBA8888 = 1 };
inline constexpr uint32_t kTextureTypeCount = 2;
inline constexpr uint32_t kTextureEncodingCount = 2;
// What CopyTextureImage writes: bytes R, G, B, A.
enum class PixelFormat { RGBA8888 };

enum class MaterialTextureType : uint32_t {
    Unknown = 0,
    AmbientColor = 1,
    DiffuseColor = 2,
    SpecularColor = 3,
    Opacity = 4,
    Bump = 5,
};

// What a deformer writes beside the copied texture coordinates.
enum class DeformationType : uint32_t { Position = 1, PositionNormal = 2 };

// ---- File contents ----------------------------------------------------------------

struct FileData;  // the loaded sections, shared by the file and what is made from it

struct Payload {
    uint32_t section = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
};

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct Transform {
    float position[3] = {0, 0, 0};
    float orientation[4] = {0, 0, 0, 1};
    float scale[3] = {1, 1, 1};
};

struct Bone {
    std::string name;
    int32_t parentIndex = -1;
    Transform localTransform;
    Matrix4x4 inverseWorld;  // of the rest pose
};

struct Skeleton {
    std::string name;
    std::vector<Bone> bones;
};

struct TextureLevel {
    uint32_t width = 0;
    uint32_t height = 0;
    Payload pixels;
};
struct TextureImage {
    std::vector<TextureLevel> levels;
};
struct Texture {
    std::string fromFileName;
    TextureType type = TextureType::ColorMap;
    TextureEncoding encoding = TextureEncoding::RGB888;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<TextureImage> images;
    const FileData* owner = nullptr;
};

struct MaterialMap {
    MaterialTextureType usage = MaterialTextureType::Unknown;
    const Texture* texture = nullptr;
};
struct Material {
    std::string name;
    std::vector<MaterialMap> maps;
};

struct TriangleGroup {
    int32_t materialIndex = -1;  // into the mesh's material bindings
    uint32_t triFirst = 0;
    uint32_t triCount = 0;
};

struct Mesh {
    std::string name;
    VertexType vertexType = VertexType::PNT332;
    uint32_t vertexCount = 0;
    Payload vertices;
    std::vector<std::string> boneBindings;
    uint32_t indexCount = 0;
    Payload indices;
    std::vector<TriangleGroup> triangleGroups;
    std::vector<const Material*> materialBindings;
    const FileData* owner = nullptr;
};

struct Model {
    std::string name;
    const Skeleton* skeleton = nullptr;
    std::vector<const Mesh*> meshBindings;
    const FileData* owner = nullptr;
};

struct VectorKey {
    float time = 0;
    float value[3] = {0, 0, 0};
};
struct QuaternionKey {
    float time = 0;
    float value[4] = {0, 0, 0, 1};
};
// A bone's curves; an empty curve leaves that part of the bone at its rest value.
struct TransformTrack {
    std::string boneName;
    std::vector<VectorKey> position;
    std::vector<QuaternionKey> orientation;
    std::vector<VectorKey> scale;
};
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<TransformTrack> tracks;
    const FileData* owner = nullptr;
};

struct FileInfo {
    std::vector<Texture> textures;
    std::vector<Material> materials;
    std::vector<Skeleton> skeletons;
    std::vector<Mesh> meshes;
    std::vector<Model> models;
    std::vector<Animation> animations;
};

// ---- Files ------------------------------------------------------------------------

struct File;

// Copies what it needs; the bytes may go afterwards. Null for a file that is not in
// the layout above (any check failing).
File* ReadEntireFileFromMemory(size_t size, const void* data);
void FreeFile(File* file);
const FileInfo* GetFileInfo(const File* file);
// Drops a section's bytes; what lies in it reads as missing from then on.
void FreeFileSection(File* file, int section);

// ---- Textures ---------------------------------------------------------------------

bool TextureHasAlpha(const Texture* texture);
// One level of one image in the format, into rows of stride bytes. width and height
// must be the level's; false when they are not, or its pixels are gone.
bool CopyTextureImage(const Texture* texture, int image, int level, PixelFormat format, int width, int height,
                      int stride, void* pixels);

// ---- Meshes and materials ---------------------------------------------------------

int GetMeshIndexCount(const Mesh* mesh);
// bytesPerIndex 2 or 4; dest holds index count of them. false when its indices are gone.
bool CopyMeshIndices(const Mesh* mesh, int bytesPerIndex, void* dest);
int GetMeshVertexCount(const Mesh* mesh);
// True when the mesh has no weights: it follows its first bone binding whole.
bool MeshIsRigid(const Mesh* mesh);
VertexType GetMeshVertexType(const Mesh* mesh);
// The vertices converted to type (members the source lacks read as zero); dest holds
// vertex count of them. false when its vertices are gone.
bool CopyMeshVertices(const Mesh* mesh, VertexType type, void* dest);
// The vertices in the mesh's own type; empty once their section is freed.
std::span<const uint8_t> GetMeshVertices(const Mesh* mesh);
std::span<const TriangleGroup> GetMeshTriangleGroups(const Mesh* mesh);
// The texture of the material's first map of that use; null when there is none.
const Texture* GetMaterialTextureByType(const Material* material, MaterialTextureType type);

// ---- Skeleton bindings and deformers ----------------------------------------------

struct MeshBinding;
// The mesh's bones, named as in fromSkeleton, found by name (ASCII case ignored) in
// toSkeleton; a name it lacks binds its root. Null when toSkeleton has no bones.
MeshBinding* NewMeshBinding(const Mesh* mesh, const Skeleton* fromSkeleton, const Skeleton* toSkeleton);
void FreeMeshBinding(MeshBinding* binding);
// Per bone binding of the mesh, a bone of the skeleton bound to.
std::span<const int32_t> GetMeshBindingToBoneIndices(const MeshBinding* binding);

struct MeshDeformer;
// Null when there is no deformer between the types: the source needs weights, the
// target is PNT332 and needs texture coordinates from the source.
MeshDeformer* NewMeshDeformer(VertexType from, VertexType to, DeformationType type);
void FreeMeshDeformer(MeshDeformer* deformer);
// Skins vertexCount source vertices into dest: each vertex through the weighted mean
// of its bones' composite matrices (boneIndices maps the vertex's bone numbers to
// composites). A bone number outside boneIndices, or one naming a matrix outside
// composites, adds nothing. false, with nothing written, when source or dest is too
// small.
bool DeformVertices(const MeshDeformer* deformer, std::span<const int32_t> boneIndices,
                    std::span<const Matrix4x4> composites, int vertexCount, std::span<const uint8_t> source,
                    std::span<PNT332Vertex> dest);

// ---- Poses ------------------------------------------------------------------------

struct LocalPose;
struct WorldPose;
LocalPose* NewLocalPose(int boneCount);
void FreeLocalPose(LocalPose* pose);
int GetLocalPoseBoneCount(const LocalPose* pose);
// Null outside the pose.
const Transform* GetLocalPoseTransform(const LocalPose* pose, int bone);

WorldPose* NewWorldPose(int boneCount);
void FreeWorldPose(WorldPose* pose);
int GetWorldPoseBoneCount(const WorldPose* pose);
// Bones firstBone .. firstBone + boneCount - 1 (cut to what the skeleton and both
// poses hold): world = local * parent's world (or * offset for a root; offset null is
// the identity), composite = rest inverse * world.
void BuildWorldPose(const Skeleton* skeleton, int firstBone, int boneCount, const LocalPose* localPose,
                    const Matrix4x4* offset, WorldPose* worldPose);
std::span<const Matrix4x4> GetWorldPoseComposite4x4Array(const WorldPose* pose);
// Null outside the pose.
const Matrix4x4* GetWorldPoseComposite4x4(const WorldPose* pose, int bone);
const Matrix4x4* GetWorldPose4x4(const WorldPose* pose, int bone);

// ---- Model instances and controlled animations -----------------------------------

struct ModelInstance;
struct Control;

// Null for a model without a skeleton.
ModelInstance* InstantiateModel(const Model* model);
// Its controls stay valid (and idle) until they are freed.
void FreeModelInstance(ModelInstance* instance);
const Model* GetSourceModel(const ModelInstance* instance);
const Skeleton* GetSourceSkeleton(const ModelInstance* instance);
// Moves the clock of the instance and of every control on it.
void SetModelClock(ModelInstance* instance, float seconds);
// The local pose of bones firstBone .. firstBone + boneCount - 1 (cut to the
// skeleton and the pose) at the controls' clocks: the mean of the active controls
// that drive a bone, each weighing the same; a bone none of them drives keeps its
// rest transform.
void SampleModelAnimations(ModelInstance* instance, int firstBone, int boneCount, LocalPose* pose);
// Frees the controls whose completion time (CompleteControlAt) has passed. Running
// out of loops does not complete a control: callers keep its handle and ask for the
// duration left.
void FreeCompletedModelControls(ModelInstance* instance);

// Starts the animation on the instance with its clock at startTime: loop count 1,
// active. Its tracks drive the bones of the same name (ASCII case ignored). Null
// without an animation or an instance.
Control* PlayControlledAnimation(float startTime, const Animation* animation, ModelInstance* instance);
// 0 loops for ever; n plays the animation n times and then holds its last pose.
// A negative count counts as 0.
void SetControlLoopCount(Control* control, int loopCount);
void SetControlActive(Control* control, bool active);
void FreeControl(Control* control);
// Seconds until the last loop ends (0 once it has); infinite for a control that loops
// for ever.
float GetControlDurationLeft(const Control* control);
void CompleteControlAt(Control* control, float seconds);

// ---- The system clock -------------------------------------------------------------

// A reading of the client's millisecond clock (the tests' fake clock when set).
struct SystemClock {
    uint32_t milliseconds = 0;
};
void GetSystemSeconds(SystemClock* clock);
// Seconds from one reading to a later one; survives the millisecond counter's wrap.
float GetSecondsElapsed(const SystemClock& from, const SystemClock& to);

}  // namespace tol::model
