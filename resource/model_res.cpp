/*
 * Reads .rsm model images into nodes with meshes, textures and key tracks, and computes the
 * meshes' normals. Load passes the file to Read, which takes the header and texture names, calls
 * ReadNode per node, links the tree by parent name and ends with the volume boxes. The minor
 * version decides which fields are present, so the order of reads is the file layout itself.
 * Textures are locked as nodes are read and given back through Reset, which also cleans up after a
 * refusal. The normal functions work on plain arrays and need face indices that ReadModelFace has
 * checked.
 */
#include "resource/model_res.h"

#include "app/file/file.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "platform/base/byte_io.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

#include <algorithm>
#include <cstring>

namespace {

// "잘못된 포맷의 모델파일임." and "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다"
// in the message-box code page.
constexpr const char kBadFormat[] =
    "\xC0\xDF\xB8\xF8\xB5\xC8 \xC6\xF7\xB8\xCB\xC0\xC7 \xB8\xF0\xB5\xA8\xC6\xC4\xC0\xCF\xC0\xD3.";
constexpr const char kBadVersion[] =
    "\xC1\xF6\xBF\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 \xB9\xF6\xC1\xAF\xC0\xD4\xB4\xCF\xB4\xD9. "
    "\xB3\xBB\xBF\xEB\xB9\xB0\xC0\xCC \xB1\xFA\xC1\xAE\xC0\xD6\xC0\xBB \xBC\xF6 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9";

// These record sizes let a count be refused before memory is taken for it.
constexpr size_t kVertSize = 12;
constexpr size_t kTVertSize = 12;
constexpr size_t kOldTVertSize = 8;  // 1.1: no colour
constexpr size_t kFaceSize = 24;
constexpr size_t kOldFaceSize = 20;  // 1.1: no smoothing group
constexpr size_t kOldBoxSize = 36;   // 1.2: no flag
constexpr size_t kBoxSize = 40;

// The minor number is enough for these tests, since Read accepts major version 1 alone.
bool HasAlpha(uint8_t minor) { return minor >= 4; }
bool HasNodePosTrack(uint8_t minor) { return minor >= 5; }
bool IsOneOne(uint8_t minor) { return minor == 1; }

bool ReadVector(tol::ByteReader& in, vector3d& v) { return in.f32(v.x) && in.f32(v.y) && in.f32(v.z); }

// A count from the file, refused when negative or when its records cannot fit in the
// bytes that are left.
bool ReadCount(tol::ByteReader& in, size_t recordSize, int32_t& count) {
    if (!in.i32(count) || count < 0) return false;
    // Dividing the bytes left avoids a product that could overflow. With 100 bytes left and
    // 24-byte faces, 4 is accepted and 5 refused.
    return static_cast<uint64_t>(count) <= in.remaining() / recordSize;
}

}  // namespace

void ComputeFaceNormals(const vector3d* vertices, const std::vector<C3dFace>& faces,
                        std::vector<vector3d>& faceNormals) {
    faceNormals.resize(faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
        const vector3d& a = vertices[faces[f].vertIdx[0]];
        const vector3d& b = vertices[faces[f].vertIdx[1]];
        const vector3d& c = vertices[faces[f].vertIdx[2]];
        // The operand order fixes the side the normal faces. Corners (0,0,0), (1,0,0) and (0,1,0)
        // give (0,0,-1) with the usual cross product; swapping the operands would flip it.
        vector3d n = Cross(c - b, c - a);
        n.Normalize();
        faceNormals[f] = n;
    }
}

void ComputeSmoothNormals(size_t numVert, const std::vector<C3dFace>& faces, const std::vector<vector3d>& faceNormals,
                          std::vector<vector3d>& vertNormals, std::array<std::vector<int>, kNumSmoothGroups>& groups) {
    vertNormals.resize(faces.size() * 3);
    // The lists outlive the call, so without this a second call would add the faces again.
    for (std::vector<int>& group : groups) group.clear();
    for (size_t f = 0; f < faces.size(); ++f) {
        const int32_t g = faces[f].smoothGroup;
        if (g >= 0 && g < kNumSmoothGroups) {
            groups[g].push_back(static_cast<int>(f));
        } else {
            for (int k = 0; k < 3; ++k) vertNormals[f * 3 + k] = faceNormals[f];
        }
    }
    // Sums per vertex for the group at hand; stamp tells which group last touched it.
    std::vector<vector3d> sum(numVert);
    // -1 equals no group, so a vertex's first use in a group restarts its sum. If vertex 7 is in
    // groups 0 and 3, its stamp is still 0 when group 3 begins, and the normals of group 0 do not
    // leak in.
    std::vector<int> stamp(numVert, -1);
    std::vector<uint16_t> touched;
    for (int g = 0; g < kNumSmoothGroups; ++g) {
        if (groups[g].empty()) continue;
        touched.clear();
        for (int f : groups[g]) {
            const C3dFace& face = faces[f];
            for (int k = 0; k < 3; ++k) {
                const uint16_t v = face.vertIdx[k];
                if (stamp[v] != g) {
                    stamp[v] = g;
                    sum[v] = vector3d{};
                    touched.push_back(v);
                }
                // The sum takes the face normals as given, with no weight for face area.
                sum[v] = sum[v] + faceNormals[f];
            }
        }
        // Through touched, each vertex is normalized once, however many faces share it.
        for (uint16_t v : touched) sum[v].Normalize();
        // The corners are filled before the next group starts, because that group may reuse the
        // same sums.
        for (int f : groups[g])
            for (int k = 0; k < 3; ++k) vertNormals[f * 3 + k] = sum[faces[f].vertIdx[k]];
    }
}

namespace {

// The resource manager is made while the resource types register, before the texture
// manager is, so it is destroyed after it: a model still cached then would hand its
// textures back to a texture manager that is gone. This is made when a model first
// takes a texture, after both, so it goes first and empties the cache while the
// textures are still there.
struct CacheEmptiedBeforeTextures {
    ~CacheEmptiedBeforeTextures() { GetResMgr()->UnloadAll(); }
};

}  // namespace

CTexture* LockModelTexture(const std::string& name) {
    static CacheEmptiedBeforeTextures emptiedFirst;
    CTexture* texture = g_texMgr.GetTexture(name.c_str(), 0);
    texture->Lock();
    return texture;
}

// Undoes LockModelTexture once per entry, so a texture the node lists twice is unlocked and
// released twice. The emptied list makes a repeated call harmless.
void ReleaseModelTextures(std::vector<CTexture*>& textures) {
    for (CTexture* texture : textures) {
        texture->Unlock();
        g_texMgr.ReleaseTexture(texture);
    }
    textures.clear();
}

C3dMesh::~C3dMesh() { m_vertexBuffer.Release(); }

void C3dMesh::ComputeNormals() {
    ComputeFaceNormals(m_vert.data(), m_face, m_faceNormal);
    // Reads the face normals computed just above, so the two calls cannot be swapped.
    ComputeSmoothNormals(m_vert.size(), m_face, m_faceNormal, m_vertNormal, m_smoothGroup);
}

// The vertex buffer is not touched here; the destructor releases it.
void C3dMesh::FreeArrays() {
    m_vert.clear();
    m_faceNormal.clear();
    m_vertNormal.clear();
    m_tvert.clear();
    m_face.clear();
    for (std::vector<int>& group : m_smoothGroup) group.clear();
    m_numVert = m_numFace = m_numTVert = 0;
}

C3dModelRes::~C3dModelRes() { Reset(); }

void C3dModelRes::Reset() {
    DeleteNodes(m_objectList);
    // m_meshList holds plain pointers into the meshes that go with the nodes, so it has to be
    // emptied in the same call.
    m_rootObjList.clear();
    m_meshList.clear();
    m_volumeBoxList.clear();
}

C3dModelNode* C3dModelRes::FindNode(const char* name) const { return FindNamedNode(m_objectList, name); }

bool ReadModelFace(tol::ByteReader& in, C3dFace& face, bool withGroup, int32_t numVert, int32_t numTVert) {
    for (uint16_t& v : face.vertIdx) in.u16(v);
    for (uint16_t& t : face.tvertIdx) in.u16(t);
    in.u16(face.texIdx);
    in.u16(face.padding);
    in.i32(face.twoSide);
    // Faces without a stored group all join group 0, so a 1.1 mesh is smoothed as one surface.
    face.smoothGroup = 0;
    if (withGroup) in.i32(face.smoothGroup);
    for (int k = 0; k < 3; ++k)
        if (face.vertIdx[k] >= numVert || face.tvertIdx[k] >= numTVert) return false;
    // The reads above are unchecked; a failure in them is reported here.
    return in.ok();
}

bool C3dModelRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) return false;
    return Read(file.GetBuf(), file.GetLength(), path);
}

// A false return leaves the half-read node in the list, and Read then resets the whole model.
bool C3dModelRes::ReadNode(tol::ByteReader& in, uint8_t minor, const std::vector<std::string>& texNames) {
    // In the list before anything is locked, so a refusal releases what the node took.
    m_objectList.push_back(std::make_unique<C3dModelNode>());
    C3dModelNode& node = *m_objectList.back();
    node.m_model = this;
    // Read has taken the model's alpha from the header before the first node, so the copy is
    // final.
    node.m_alpha = m_alpha;
    if (!in.fixedString(kNameSize, node.m_name) || !in.fixedString(kNameSize, node.m_parentName)) return false;

    int32_t numTexture = 0;
    if (!ReadCount(in, 4, numTexture)) return false;
    node.m_texture.reserve(static_cast<size_t>(numTexture));
    for (int32_t i = 0; i < numTexture; ++i) {
        const int32_t index = in.i32();
        // The index picks from the file's texture names, while a face's texIdx is a slot in this
        // node's own list.
        if (index < 0 || static_cast<size_t>(index) >= texNames.size()) return false;
        node.m_texture.push_back(LockModelTexture(texNames[index]));
        // Updated per texture, so the count matches the list even if a later index is refused.
        node.m_numTexture = static_cast<int32_t>(node.m_texture.size());
    }

    matrix offset;
    for (auto& row : offset.m)
        for (float& value : row) in.f32(value);
    if (!ReadVector(in, node.m_pos) || !in.f32(node.m_rotAngle) || !ReadVector(in, node.m_rotAxis) ||
        !ReadVector(in, node.m_scale))
        return false;

    node.m_mesh = std::make_unique<C3dMesh>();
    C3dMesh& mesh = *node.m_mesh;
    if (!ReadCount(in, kVertSize, mesh.m_numVert)) return false;
    mesh.m_vert.resize(static_cast<size_t>(mesh.m_numVert));
    for (vector3d& v : mesh.m_vert) {
        vector3d p;
        ReadVector(in, p);
        // The offset is baked into the vertices, so the normals computed below include it.
        // Position, rotation and scale stay on the node.
        v = offset.TransformPoint(p);
    }

    const bool oldLayout = IsOneOne(minor);
    if (!ReadCount(in, oldLayout ? kOldTVertSize : kTVertSize, mesh.m_numTVert)) return false;
    mesh.m_tvert.resize(static_cast<size_t>(mesh.m_numTVert));
    for (C3dTexVertex& t : mesh.m_tvert) {
        // In the 1.1 layout the colour keeps its default, opaque white.
        if (!oldLayout) in.u32(t.color);
        in.f32(t.u);
        in.f32(t.v);
    }

    if (!ReadCount(in, oldLayout ? kOldFaceSize : kFaceSize, mesh.m_numFace)) return false;
    mesh.m_face.resize(static_cast<size_t>(mesh.m_numFace));
    for (C3dFace& face : mesh.m_face)
        if (!ReadModelFace(in, face, !oldLayout, mesh.m_numVert, mesh.m_numTVert)) return false;
    // Brings faces of one texture slot together and keeps file order within it: slots 1, 0, 1, 0
    // become faces 1, 3, 0, 2. It must come before ComputeNormals, whose normals and group lists
    // refer to faces by position.
    std::stable_sort(mesh.m_face.begin(), mesh.m_face.end(),
                     [](const C3dFace& a, const C3dFace& b) { return a.texIdx < b.texIdx; });
    mesh.ComputeNormals();

    if (HasNodePosTrack(minor) && !node.m_posKeyframes.Load(in)) return false;
    if (!node.m_rotKeyframes.Load(in)) return false;
    // The node owns the mesh on the heap, so the pointer stays valid while m_objectList grows. For
    // a repeated name the last mesh is kept here, whereas FindNode returns the first node.
    m_meshList[node.m_name] = &mesh;
    return true;
}

bool C3dModelRes::Read(const uint8_t* data, size_t size, const char* path) {
    // Until the first node is read there is nothing to undo after this, so the early refusals
    // return false directly. Later ones go through refuse.
    Reset();
    const auto refuse = [this] {
        Reset();
        return false;
    };
    tol::ByteReader in(data, size);
    char magic[4] = {};
    if (!in.bytes(magic, 4)) return false;
    if (std::memcmp(magic, "QXSM", 4) != 0) {
        ErrorMessageBox(kBadFormat);
        return false;
    }
    uint8_t major = 0, minor = 0;
    if (!in.u8(major) || !in.u8(minor)) return false;
    if (major != 1 || minor > kMaxMinorVersion) {
        ErrorMessageBox(kBadVersion);
        return false;
    }

    if (!in.i32(m_animLen) || !in.i32(m_shadeType)) return false;
    // Set again on each Read, as a file below 1.4 has no alpha and an earlier file may have left
    // its own.
    m_alpha = 255;
    if (HasAlpha(minor) && !in.u8(m_alpha)) return false;
    int32_t numTexture = 0;
    if (!in.skip(16) || !ReadCount(in, kNameSize, numTexture)) return false;
    std::vector<std::string> texNames(static_cast<size_t>(numTexture));
    for (std::string& name : texNames) in.fixedString(kNameSize, name);
    std::string mainNode;
    int32_t numNode = 0;
    // The node count is not measured against the bytes left; one that is too large ends in
    // ReadNode when the bytes run out.
    if (!in.fixedString(kNameSize, mainNode) || !in.i32(numNode) || numNode < 0) return false;
    for (int32_t i = 0; i < numNode; ++i)
        if (!ReadNode(in, minor, texNames)) return refuse();

    if (!HasNodePosTrack(minor)) {
        // The track is in the file whether or not a node of that name exists.
        CPositionTrack unused;
        // Below 1.5 the file has a single position track, for the main node. Loading it into
        // unused still moves the reader on to the box count.
        C3dModelNode* target = FindNode(mainNode.c_str());
        if (!(target ? target->m_posKeyframes : unused).Load(in)) return refuse();
    }

    // Linking waits for the full list, since a child may come before its parent in the file.
    LinkNodeTree(m_objectList);
    m_rootObjList.push_back(mainNode);

    int32_t numBox = 0;
    // The count is read in every version, but box records follow it from 1.2 on.
    if (!in.i32(numBox)) return refuse();
    if (minor >= 2) {
        const bool flagged = minor >= 3;
        // With 72 bytes left, two boxes of 36 bytes fit in a 1.2 file, but just one of 40 bytes in
        // a later one.
        if (numBox < 0 || static_cast<uint64_t>(numBox) > in.remaining() / (flagged ? kBoxSize : kOldBoxSize))
            return refuse();
        for (int32_t i = 0; i < numBox; ++i) {
            auto box = std::make_unique<C3dVolumeBox>();
            ReadVector(in, box->m_size);
            ReadVector(in, box->m_pos);
            ReadVector(in, box->m_rot);
            if (flagged) {
                in.i32(box->m_flag);
                // A stored flag of 0 widens the box in x and z: size (10, 5, 10) becomes (13, 5,
                // 13). Boxes of 1.2 files also hold flag 0, but by default, and keep their size.
                if (box->m_flag == 0) {
                    box->m_size.x += 3.0f;
                    box->m_size.z += 3.0f;
                }
            }
            m_volumeBoxList.push_back(std::move(box));
        }
    }
    // Catches a failed read among the boxes, whose results are not tested one by one.
    if (!in.ok()) return refuse();
    m_path.assign(path ? path : "");
    // Cuts the path to 79 characters.
    if (m_path.size() > kPathSize - 1) m_path.resize(kPathSize - 1);
    return true;
}

model_tree_detail::Roots::Roots(size_t n) : up(n) {
    // Each node starts as the root of its own tree.
    for (size_t i = 0; i < n; ++i) up[i] = i;
}

// Ends because LinkNodeTree hangs a root only under the root of a different tree, so the chain has
// no cycle.
size_t model_tree_detail::Roots::Find(size_t i) {
    size_t root = i;
    while (up[root] != root) root = up[root];
    // Points every step of the walked path straight at the root, which shortens later searches.
    // With up = {0, 0, 1, 2}, Find(3) returns 0 and leaves {0, 0, 0, 0}; next saves the old link
    // before it is overwritten.
    while (up[i] != root) {
        const size_t next = up[i];
        up[i] = root;
        i = next;
    }
    return root;
}
