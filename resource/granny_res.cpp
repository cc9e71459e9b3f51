/*
 * Turns model files into instances ready for drawing and keeps the animations that move them. The
 * model resource and the animation cache run the same steps on a GrannyFileState: SetFile, then
 * Instantiate, then Finish, which frees file sections and so must come last. For a frame,
 * BuildWorldPose samples the playing controls into the resource's pose and GetMeshRenderData
 * places or skins one mesh with it. PlayAnimation finds its animation in the global cache by the
 * set number Load took from the model's path.
 */
#include "resource/granny_res.h"

#include "app/file/file.h"
#include "app/globals.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "resource/resource_seams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace model = tol::model;

CGrannyAnimCache g_grannyAnimCache;

namespace {

// The deformable vertices are missing from this list on purpose: GetMeshRenderData skins them
// straight from the file on each call, while rigid vertices and the indices are drawn from copies.
constexpr int kFreedSections[] = {model::kSectionRigidVertices, model::kSectionRigidIndices,
                                  model::kSectionDeformableIndices, model::kSectionTextures};

// Load and LoadFile ask this before they open anything, so a mismatch leaves no half-loaded file
// behind.
bool VersionsMatch() {
    if (model::VersionsMatch(2, 1, 0, 5)) return true;
    ErrorMessageBox("doesn't match the .h file used during compilation");
    return false;
}

// The whole file through the file manager; null when it does not open.
ModelFilePtr ReadModelFile(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) return nullptr;
    return ModelFilePtr(model::ReadEntireFileFromMemory(file.GetLength(), file.GetBuf()));
}

// Four rows of three columns are taken over. The fourth column is dropped, which loses nothing for
// an affine transform that keeps its translation in the last row.
matrix ToMatrix(const model::Matrix4x4& m) {
    matrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) out.m[r][c] = m.m[r][c];
    return out;
}

// Truncation to an integer read as unsigned, as the screen test compares; a value
// no integer holds gives the x86 conversion's answer (0x80000000) rather than an
// undefined one.
uint32_t ScreenCoordinate(float v) {
    // Written as a negated range test so that NaN, which fails both comparisons, takes this branch
    // too.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0x80000000u;
    // Negative values wrap to huge ones: -5.0 becomes 4294967291, larger than any screen size, so
    // one comparison catches both sides. -0.5 truncates to 0 and counts as inside.
    return static_cast<uint32_t>(static_cast<int32_t>(v));
}

}  // namespace

// ---- What both holders of a file share ------------------------------------------------

void GrannyFileState::Clear() {
    SetFile(nullptr);
    localPose.reset();
    textureCount = modelCount = largestBoneCount = deformSize = deformFlag = 0;
}

// Takes ownership of newFile. The counts, the path and the local pose stay as they were, so a
// caller that starts over has to reset them itself or use Clear.
void GrannyFileState::SetFile(model::File* newFile) {
    // The instance's meshes point into the old file: it goes first.
    instance.reset();
    // Both point into the old file's data and would dangle once it is freed below.
    model = nullptr;
    skeleton = nullptr;
    file.reset(newFile);
    info = model::GetFileInfo(newFile);
}

// Uses the file's first model and ignores the others. largestBoneCount and deformSize only grow
// here, and Finish depends on both, so they must be zeroed before a new file is taken in.
void GrannyFileState::Instantiate(std::vector<GrannyTextureRec>* textures) {
    instance.reset();
    if (!info || info->models.empty()) return;
    const model::Model* first = &info->models[0];
    const int bones = static_cast<int>(first->skeleton->bones.size());
    if (bones > largestBoneCount) largestBoneCount = bones;
    // The record is built aside and moved into place at the end, so instance is either null or
    // complete.
    auto rec = std::make_unique<GrannyInstanceRec>();
    rec->instance.reset(model::InstantiateModel(first));
    rec->worldPose.reset(model::NewWorldPose(bones));
    rec->meshes.resize(first->meshBindings.size());
    for (size_t i = 0; i < rec->meshes.size(); ++i) {
        GrannyMeshRec& m = rec->meshes[i];
        const model::Mesh* mesh = first->meshBindings[i];
        m.mesh = mesh;
        const model::Skeleton* source = model::GetSourceSkeleton(rec->instance.get());
        // Source and target are the same skeleton, so the mesh follows its own model until
        // BindMeshes replaces the binding.
        m.binding.reset(model::NewMeshBinding(mesh, source, source));
        m.indices.resize(static_cast<size_t>(model::GetMeshIndexCount(mesh)));
        // The 2 is the bytes per index and has to match the uint16_t elements of indices.
        model::CopyMeshIndices(mesh, 2, m.indices.data());
        const int vertices = model::GetMeshVertexCount(mesh);
        if (model::MeshIsRigid(mesh)) {
            m.rigidVertices.resize(static_cast<size_t>(vertices));
            model::CopyMeshVertices(mesh, model::VertexType::PNT332, m.rigidVertices.data());
        } else {
            // A single work buffer serves one mesh at a time, so the largest counts, not the sum:
            // meshes of 1000 and 1500 vertices give 1500 x 32 = 48000 bytes.
            deformSize = std::max(deformSize, vertices * static_cast<int>(sizeof(GrannyVertex)));
            // A missing deformer is reported but does not fail the load; GetMeshRenderData then
            // returns null for this mesh alone.
            m.deformer.reset(model::NewMeshDeformer(model::GetMeshVertexType(mesh), model::VertexType::PNT332,
                                                    model::DeformationType::PositionNormal));
            if (!m.deformer)
                ErrorMessageBox("Granny didn't find a matching deformer for the vertex format used by mesh");
        }
        // One entry per material binding, null until a texture is found, so a triangle group's
        // material index can be used on this list directly.
        m.materials.assign(mesh->materialBindings.size(), nullptr);
        if (!textures) continue;
        for (size_t b = 0; b < mesh->materialBindings.size(); ++b) {
            const model::Texture* t =
                model::GetMaterialTextureByType(mesh->materialBindings[b], model::MaterialTextureType::DiffuseColor);
            if (!t) continue;
            for (GrannyTextureRec& rec2 : *textures)
                if (rec2.fileName == t->fromFileName) {
                    // The first record with the name wins. This points into the caller's vector,
                    // which must not grow or be cleared while the instance lives.
                    m.materials[b] = &rec2;
                    break;
                }
        }
    }
    instance = std::move(rec);
}

// Has to follow Instantiate, which works out the bone count and deform size used here and copies
// the data out of the sections freed below.
void GrannyFileState::Finish() {
    localPose.reset(model::NewLocalPose(largestBoneCount));
    deformFlag = deformSize != 0 ? 4 : 0;
    for (int s : kFreedSections) model::FreeFileSection(file.get(), s);
}

// ---- The model resource ---------------------------------------------------------------

C3dGrannyModelRes::~C3dGrannyModelRes() { Reset(); }

void C3dGrannyModelRes::Reset() {
    // The instance's meshes point into the file: it goes first.
    m_state.Clear();
    // The resource owns its textures, so a texture pointer handed out by GetMeshRenderData ends
    // here. The deform buffer and the hair pivot belong to others and stay set.
    for (GrannyTextureRec& t : m_textures) delete t.texture;
    m_textures.clear();
}

// The first '_' of the whole path counts, folders included. "a_12.gr2" gives 12, "a_90_7.gr2"
// collects "90_7" and gives 90, and "a_b.gr2" gives 0, since atoi finds no digits. index is left
// alone when the result is false.
bool C3dGrannyModelRes::ParseAnimSetIndex(const char* path, int& index) {
    const char* underscore = path ? std::strchr(path, '_') : nullptr;
    if (!underscore) return false;
    // Four characters at most go into five zeroed bytes, so the text is always terminated for
    // atoi.
    char digits[5] = {};
    for (int i = 0; i < 4 && underscore[1 + i] && underscore[1 + i] != '.'; ++i) digits[i] = underscore[1 + i];
    index = std::atoi(digits);
    return true;
}

bool C3dGrannyModelRes::Load(const char* path) {
    // The resource manager loads a second time (under the alias) into the same object.
    Reset();
    if (!VersionsMatch()) return false;
    m_animCache = &g_grannyAnimCache;
    // A path without a set number is refused before the file is opened, as no animation could be
    // looked up for it.
    if (!ParseAnimSetIndex(path, m_animSetIndex)) return false;
    CFile file;
    if (!file.Open(path, 0)) {
        FileErrorMessageBox(std::string("Cannot find File : ") + path);
        return false;
    }
    return Read(path, file.GetBuf(), file.GetLength());
}

// Can be called without Load, so it resets and sets the cache itself; the animation set index then
// keeps its earlier value. An image without a model still succeeds, with no instance and a mesh
// count of 0.
bool C3dGrannyModelRes::Read(const char* path, const uint8_t* data, size_t size) {
    Reset();
    m_animCache = &g_grannyAnimCache;
    m_state.SetFile(model::ReadEntireFileFromMemory(size, data));
    if (!m_state.file) {
        ErrorMessageBox("Unable to load file .gr2 (C3dGrannyModelRes :: Load)");
        return false;
    }
    m_state.path = path ? path : "";
    if (!m_state.info) {
        ErrorMessageBox("Unable to access file data .gr2");
        Reset();
        return false;
    }
    const model::FileInfo& info = *m_state.info;
    m_state.modelCount = static_cast<int>(info.models.size());

    m_state.textureCount = static_cast<int>(info.textures.size());
    // Sized once, before Instantiate stores pointers to its elements; growing it later would leave
    // those pointers dangling.
    m_textures.resize(info.textures.size());
    for (size_t i = 0; i < info.textures.size(); ++i) {
        const model::Texture& t = info.textures[i];
        // The name is kept even when the texture cannot be made. A material then still finds its
        // record, and the mesh is drawn with a null texture.
        m_textures[i].fileName = t.fromFileName;
        if (t.type != model::TextureType::ColorMap || t.images.size() != 1) {
            ErrorMessageBox("This sample only works with single-image : ColorMapTextureType textures");
            continue;
        }
        const bool alpha = model::TextureHasAlpha(&t);
        const int w = static_cast<int>(t.width), h = static_cast<int>(t.height);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (!model::CopyTextureImage(&t, 0, 0, model::PixelFormat::RGBA8888, w, h, w * 4, pixels.data())) continue;
        for (uint32_t& p : pixels) {
            // Bytes R, G, B, A read as a little-endian word; the textures take 0xAARRGGBB.
            const uint32_t r = p & 0xFF, b = (p >> 16) & 0xFF;
            // Swaps red and blue and leaves green in place: bytes 11 22 33 44 are read as
            // 0x44332211 and become 0x44112233, or 0xFF112233 for a texture without alpha.
            p = (p & 0x0000FF00u) | (r << 16) | b | (alpha ? (p & 0xFF000000u) : 0xFF000000u);
        }
        // With alpha, four bits per channel keep graded transparency; without it, one bit is
        // enough and the colours get five bits each.
        m_textures[i].texture =
            g_texMgr.CreateTextureFromBits(w, h, pixels.data(), alpha ? TF_ARGB4444 : TF_ARGB1555, 0);
    }

    // The textures are converted by now, as they must be: Instantiate matches materials against
    // their records, and Finish frees the texture section.
    m_state.Instantiate(&m_textures);
    if (!info.skeletons.empty()) m_state.skeleton = &info.skeletons[0];
    if (!info.models.empty()) m_state.model = &info.models[0];
    m_state.Finish();

    if (m_state.instance)
        for (const GrannyMeshRec& m : m_state.instance->meshes)
            if (model::GetMeshIndexCount(m.mesh) / 3 > kMaxTriangles) ErrorMessageBox("too many vertex granny model!");
    // Every successful read puts the bounds back to these defaults, so SetBoundRadii has to be
    // called after loading, not before.
    m_center = vector3d(0, 0, 0);
    m_nearRadius = 10.0f;
    m_farRadius = 10.0f;
    return true;
}

// The result is the one pose held by the resource, overwritten by the next call, so actors sharing
// a model must use it in turn. The instance should come from this model, since both pose buffers
// were sized for its bones.
model::WorldPose* C3dGrannyModelRes::BuildWorldPose(float seconds, model::ModelInstance* instance) {
    GrannyInstanceRec* rec = m_state.instance.get();
    if (!rec || !instance) return nullptr;
    const model::Skeleton* skeleton = model::GetSourceSkeleton(instance);
    const int bones = static_cast<int>(skeleton->bones.size());
    // The clock comes first because the sampling reads the animations at that time. The local pose
    // it fills is then combined down the skeleton into the world pose.
    model::SetModelClock(instance, seconds);
    model::SampleModelAnimations(instance, 0, bones, m_state.localPose.get());
    model::BuildWorldPose(skeleton, 0, bones, m_state.localPose.get(), nullptr, rec->worldPose.get());
    // Done after sampling, so that a control ending at this time is not freed before it has been
    // sampled.
    model::FreeCompletedModelControls(instance);
    return rec->worldPose.get();
}

// Skinned vertices go into the shared deform buffer, so the result must be drawn or copied before
// the next deformable mesh is asked for. Texture, indices and triangle count are written even if
// null is returned later on; the matrix is written only with a result. For a mesh index out of
// range nothing is written.
const GrannyVertex* C3dGrannyModelRes::GetMeshRenderData(GrannyInstanceRec* rec, int mesh, CTexture** texture,
                                                         const uint16_t** indices, int* triangleCount, matrix* out,
                                                         model::WorldPose* pose) {
    if (!rec || mesh < 0 || static_cast<size_t>(mesh) >= rec->meshes.size()) return nullptr;
    GrannyMeshRec& m = rec->meshes[mesh];
    if (!pose) pose = rec->worldPose.get();
    const std::span<const model::Matrix4x4> composites = model::GetWorldPoseComposite4x4Array(pose);
    // These map the mesh's bones to bones of the skeleton it is bound to, so pose must belong to
    // that skeleton: after BindMeshes, to the other model's.
    const std::span<const int32_t> bones = model::GetMeshBindingToBoneIndices(m.binding.get());
    const int vertexCount = model::GetMeshVertexCount(m.mesh);

    CTexture* found = nullptr;
    const std::span<const model::TriangleGroup> groups = model::GetMeshTriangleGroups(m.mesh);
    if (!groups.empty()) {
        // The first triangle group decides the texture for the whole mesh; the materials of
        // further groups are not looked at.
        const int32_t material = groups[0].materialIndex;
        if (material >= 0 && static_cast<size_t>(material) < m.materials.size() && m.materials[material])
            found = m.materials[material]->texture;
    }
    if (texture) *texture = found;
    if (indices) *indices = m.indices.data();
    if (triangleCount) *triangleCount = static_cast<int>(m.indices.size() / 3);

    if (model::MeshIsRigid(m.mesh)) {
        // A rigid mesh hangs on one bone, the first of its binding, whose matrix does all the
        // placing.
        const model::Matrix4x4* bone = bones.empty() ? nullptr : model::GetWorldPoseComposite4x4(pose, bones[0]);
        if (!bone || m.rigidVertices.empty()) return nullptr;
        const matrix placed = ToMatrix(*bone);
        if (out) *out = placed;
        // FindHairPivot stores the mesh's index; the matrix is refreshed here, so it is as recent
        // as the last time this mesh was fetched.
        if (m_hairPivot && m.mesh->name.find("hair_pivot") != std::string::npos) m_hairPivot->pivot = placed;
        return m.rigidVertices.data();
    }
    // The buffer comes from SetDeformBuffer, and until that is called no deformable mesh can be
    // drawn.
    if (!m.deformer || !m_deformBuffer || static_cast<size_t>(vertexCount) > m_deformBufferCount) return nullptr;
    if (!model::DeformVertices(m.deformer.get(), bones, composites, vertexCount, model::GetMeshVertices(m.mesh),
                               {m_deformBuffer, m_deformBufferCount}))
        return nullptr;
    // The bone matrices have already moved the skinned vertices into place, so a further transform
    // would move them twice.
    if (out) *out = g_identityMatrix;
    return m_deformBuffer;
}

const GrannyVertex* C3dGrannyModelRes::GetMeshData(int mesh, CTexture** texture, const uint16_t** indices,
                                                   int* triangleCount, matrix* out, model::WorldPose* pose) {
    return GetMeshRenderData(m_state.instance.get(), mesh, texture, indices, triangleCount, out, pose);
}

int C3dGrannyModelRes::GetTriangleCount(int mesh) const {
    const GrannyInstanceRec* rec = m_state.instance.get();
    if (!rec || mesh < 0 || static_cast<size_t>(mesh) >= rec->meshes.size()) return 0;
    return model::GetMeshIndexCount(rec->meshes[mesh].mesh) / 3;
}

const GrannyVertex* C3dGrannyModelRes::GetRigidVertices(int mesh) const {
    const GrannyInstanceRec* rec = m_state.instance.get();
    if (!rec || mesh < 0 || static_cast<size_t>(mesh) >= rec->meshes.size()) return nullptr;
    const std::vector<GrannyVertex>& v = rec->meshes[mesh].rigidVertices;
    // data() of an empty vector need not be null, so emptiness is tested to give callers a pointer
    // they can check.
    return v.empty() ? nullptr : v.data();
}

int C3dGrannyModelRes::GetMeshCount() const {
    return m_state.instance ? static_cast<int>(m_state.instance->meshes.size()) : 0;
}

// Needs SetHairPivot and a loaded model first. The first mesh whose name contains the text is
// taken; if there is none, meshIndex keeps what it held.
bool C3dGrannyModelRes::FindHairPivot() {
    if (!m_hairPivot || !m_state.instance) return false;
    const std::vector<GrannyMeshRec>& meshes = m_state.instance->meshes;
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].mesh->name.find("hair_pivot") != std::string::npos) {
            m_hairPivot->meshIndex = static_cast<int32_t>(i);
            return true;
        }
    return false;
}

// The vertices stay this model's, but the bones that move them are now the other's, so the other's
// pose has to be passed when drawing. Loading again restores the binding to the own skeleton, so
// this must then be repeated.
void C3dGrannyModelRes::BindMeshes(const C3dGrannyModelRes& other) {
    if (!m_state.instance) return;
    for (GrannyMeshRec& m : m_state.instance->meshes)
        m.binding.reset(model::NewMeshBinding(m.mesh, m_state.skeleton, other.m_state.skeleton));
}

// An existing control is just switched on again, and action and loopCount are ignored for it.
// Otherwise a new one is started at time 0 on the clock that BuildWorldPose sets. Null means that
// the cache has no such animation or the control could not be made.
model::Control* C3dGrannyModelRes::PlayAnimation(int action, model::ModelInstance* instance, model::Control* control,
                                                 int loopCount) {
    if (control) {
        model::SetControlActive(control, true);
        return control;
    }
    if (!m_animCache) return nullptr;
    const model::Animation* animation = m_animCache->GetAnimation(m_animSetIndex, action);
    if (!animation) return nullptr;
    model::Control* played = model::PlayControlledAnimation(0, animation, instance);
    if (!played) return nullptr;
    model::SetControlLoopCount(played, loopCount);
    return played;
}

void C3dGrannyModelRes::FreeControl(model::Control* control) {
    if (!control) return;
    model::SetControlActive(control, false);
    model::FreeControl(control);
}

bool C3dGrannyModelRes::ProjectBounds(float out[5], const matrix& view, const matrix& modelMatrix,
                                      const vector3d& camera) const {
    matrix turn;
    // Half a turn about z negates x and y: a centre of (1, 2, 3) becomes about (-1, -2, 3).
    turn.MakeRotationZ(3.141592f);
    const vector3d centre = turn.TransformPoint(m_center);
    matrix modelView;
    MatrixMultiply(&modelView, &modelMatrix, &view);

    vector3d d = camera - centre;
    d.Normalize();
    // The height part of the unit direction to the camera: 0 seen from the side, 1 from straight
    // above or below. The min keeps rounding from pushing it past 1.
    const float a = std::min(std::fabs(d.y), 1.0f);
    // Blends from the far radius at a = 0 to the near one at a = 1: radii of 10 and 20 with a =
    // 0.5 give 15.
    const float r = m_farRadius - (m_farRadius - m_nearRadius) * a;
    // Half the side of the square that fits inside the circle: a radius of 10 gives about 7.07.
    const float halfX = std::sqrt(m_nearRadius * m_nearRadius / 2);
    const float halfY = std::sqrt(r * r / 2);

    if (!g_renderer) return false;
    const vector3d p = modelView.TransformPoint(centre);
    // A centre at depth 0 makes the values below infinite or NaN, which ScreenCoordinate maps to
    // 0x80000000, beyond any screen edge.
    const float w = 1.0f / p.z;
    out[0] = w * ((p.x - halfX) * g_renderer->m_projectionX) + g_renderer->m_halfWidthF;
    out[1] = w * ((p.y - halfY) * g_renderer->m_projectionY) + g_renderer->m_halfHeightF;
    out[2] = w * ((p.x + halfX) * g_renderer->m_projectionX) + g_renderer->m_halfWidthF;
    out[3] = w * ((p.y + halfY) * g_renderer->m_projectionY) + g_renderer->m_halfHeightF;
    out[4] = w;

    const auto width = static_cast<uint32_t>(g_renderer->m_width), height = static_cast<uint32_t>(g_renderer->m_height);
    // The bounds count as off screen only when all four edges lie outside; a single edge within
    // range is enough for true.
    const bool off = ScreenCoordinate(out[0]) > width && ScreenCoordinate(out[2]) > width &&
                     ScreenCoordinate(out[1]) > height && ScreenCoordinate(out[3]) > height;
    return !off;
}

// Gives an actor a clock and controls of its own, while meshes, textures and the world pose stay
// shared with the resource.
model::ModelInstance* C3dGrannyModelRes::Instantiate() const { return model::InstantiateModel(m_state.model); }

// ---- The animation cache --------------------------------------------------------------

std::string CGrannyAnimCache::AnimationPath(int set, int action) {
    if (set < 0 || set >= kSets || action < 0 || action >= kActions) return "";
    if (action == 0) {
        const auto& getJobName = GetResourceSessionSeam().getJobName;
        const std::string name = getJobName ? getJobName(kJobIds[set]) : std::string();
        return name.empty() ? std::string() : "model\\3dmob\\" + name;
    }
    char path[256];
    // Set 2 with action 1 gives "model\3dmob_bone\2_move.gr2".
    std::snprintf(path, sizeof path, "model\\3dmob_bone\\%d_%s.gr2", set, kActionNames[action]);
    return path;
}

const model::Animation* CGrannyAnimCache::GetAnimation(int set, int action) {
    if (set < 0 || set >= kSets || action < 0 || action >= kActions) return nullptr;
    Slot& slot = m_slots[set][action];
    if (slot.animation) return slot.animation;
    const std::string path = AnimationPath(set, action);
    // A missing file is an ordinary case and gives null without a message. It is not remembered,
    // so the next request looks for the file again.
    if (path.empty() || !CFile::IsExist(path.c_str())) return nullptr;
    // Set 1 is only ever filled by start-up.
    if (set != 1) LoadFile(path.c_str(), set, action);
    return slot.animation;
}

// Accepts the full 100 x 20 table, while GetAnimation serves just the first 10 x 5 slots. The
// cache's file state is replaced by each load and describes the latest file; the slots keep what
// earlier loads put there.
bool CGrannyAnimCache::LoadFile(const char* path, int set, int action) {
    if (!path || set < 0 || set >= kRows || action < 0 || action >= kColumns) return false;
    if (!VersionsMatch()) return false;
    // Zeroed so that Finish sizes the local pose for this file and not for the largest one loaded
    // before.
    m_state.textureCount = m_state.modelCount = m_state.largestBoneCount = 0;
    m_state.deformSize = m_state.deformFlag = 0;
    CFile file;
    if (!file.Open(path, 0)) return false;
    m_state.SetFile(model::ReadEntireFileFromMemory(file.GetLength(), file.GetBuf()));
    file.Close();
    m_state.path = path;
    if (!m_state.info) {
        ErrorMessageBox("Unable to access file data .gr2");
        return false;
    }
    const model::FileInfo& info = *m_state.info;
    m_state.modelCount = static_cast<int>(info.models.size());
    m_state.textureCount = static_cast<int>(info.textures.size());
    m_state.Instantiate(nullptr);
    if (!info.skeletons.empty()) m_state.skeleton = &info.skeletons[0];
    if (!info.models.empty()) m_state.model = &info.models[0];

    // A file without animations still counts as loaded; its slot is left untouched.
    if (!info.animations.empty()) {
        std::string again = path;
        again = again.substr(0, again.find('.')) + ".gr2";
        // The file is read a second time so that the slot owns the copy its animation lives in;
        // m_state.file goes with the next load, and an animation inside it would go too.
        ModelFilePtr second = ReadModelFile(again.c_str());
        const model::FileInfo* secondInfo = model::GetFileInfo(second.get());
        // Exactly one animation is expected, in a file that also holds a model. When that fails,
        // the slot keeps its earlier animation.
        if (!m_state.instance || !secondInfo || secondInfo->animations.size() != 1) {
            ErrorMessageBox("This sample only supports single-animation files");
            return false;
        }
        Slot& slot = m_slots[set][action];
        slot.animation = &secondInfo->animations[0];
        // Moving the handle does not move the file's data, so the pointer set just above stays
        // good; a file the slot held before is freed here.
        slot.file = std::move(second);
        if (!slot.animation) return false;
    }
    m_state.Finish();
    return true;
}

// Leaves the cache usable: with the slots empty, GetAnimation loads again on the next request.
void CGrannyAnimCache::Release() {
    m_state.instance.reset();
    for (auto& row : m_slots)
        for (Slot& slot : row) {
            slot.animation = nullptr;
            slot.file.reset();
        }
    m_state.localPose.reset();
    m_state.SetFile(nullptr);
}

// Does no more than replace the cache's file: no instance is made and no slot is filled, and
// SetFile drops the instance of the earlier file. Null arguments count as empty text, and a path
// beyond 255 characters is cut.
bool CGrannyAnimCache::ReadFile(const char* folder, const char* name) {
    char path[256];
    std::snprintf(path, sizeof path, "%s%s.gr2", folder ? folder : "", name ? name : "");
    CFile file;
    if (!file.Open(path, 0)) {
        FileErrorMessageBox(std::string("Cannot find File : ") + path);
        return false;
    }
    m_state.SetFile(model::ReadEntireFileFromMemory(file.GetLength(), file.GetBuf()));
    return m_state.file != nullptr;
}
