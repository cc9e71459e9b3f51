/*
 * Reads an animated model into a list of nodes and computes a chosen frame's vertices and normals
 * for drawing. Read takes the header, caches the named textures, then lets ReadNode add one node
 * at a time; the nodes are linked into a tree after the last one. Build then walks down from a
 * node and overwrites the build arrays that each node carries, so a node holds one built frame at
 * a time. Nodes hold locks on their textures, which is why they are removed through Reset.
 */
#include "resource/anim_model_res.h"

#include "app/file/file.h"
#include "app/globals.h"
#include "render/tex_mgr.h"

namespace {

constexpr size_t kVertSize = 12;
constexpr size_t kTVertSize = 12;
constexpr size_t kFaceSize = 24;

bool ReadVector(tol::ByteReader& in, vector3d& v) { return in.f32(v.x) && in.f32(v.y) && in.f32(v.z); }

// sets x count records of size bytes fit in the bytes left (no product is formed, so
// nothing overflows).
bool Fits(const tol::ByteReader& in, int32_t sets, int32_t count, size_t size) {
    if (sets < 0 || count < 0) return false;
    // Also keeps the division below from dividing by zero sets.
    if (sets == 0 || count == 0) return true;
    // With 60000 bytes left, 100 frames of 12-byte vertices allow 60000 / 12 / 100 = 50 vertices,
    // and 51 are refused.
    return static_cast<uint64_t>(count) <= in.remaining() / size / static_cast<uint64_t>(sets);
}

// A read past the end counts as a wrong guard.
bool ReadGuard(tol::ByteReader& in) {
    uint32_t guard = 0;
    return in.u32(guard) && guard == C3dAnimModelRes::kGuard;
}

}  // namespace

const vector3d* C3dAnimNode::GetFrameVertices(int frame) const {
    if (frame < 0 || frame >= m_numFrame || m_numVert <= 0) return nullptr;
    // Frame 2 of a node with 50 vertices starts at element 100. The pointer lasts as long as
    // m_frameVert is left alone.
    return m_frameVert.data() + static_cast<size_t>(frame) * static_cast<size_t>(m_numVert);
}

const C3dTexVertex* C3dAnimNode::GetFrameTexVertices(int frame) const {
    if (frame < 0 || frame >= m_numFrame || m_numTVert <= 0) return nullptr;
    if (m_shared) return frame == 0 ? m_frameTVert.data() : nullptr;
    return m_frameTVert.data() + static_cast<size_t>(frame) * static_cast<size_t>(m_numTVert);
}

void C3dAnimNode::Build(int frame, const matrix& m) {
    // The starting node's model decides the shade type for the whole walk; a node without a model
    // gets none.
    const int shadeType = m_model ? m_model->m_shadeType : 0;
    // The linked tree has no cycle, but it may be as deep as the file is long.
    std::vector<C3dAnimNode*> pending{this};
    while (!pending.empty()) {
        C3dAnimNode* node = pending.back();
        pending.pop_back();
        node->BuildOne(frame, m, shadeType);
        // Pushed in reverse, so that the first child is popped first: a parent comes before its
        // children and siblings keep their list order.
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it) pending.push_back(*it);
    }
}

void C3dAnimNode::BuildOne(int frame, const matrix& m, int shadeType) {
    // Cleared before the frame is looked up, so a frame out of range leaves no vertices from an
    // earlier build.
    m_buildVert.clear();
    m_vertNormal.clear();
    const vector3d* source = GetFrameVertices(frame);
    if (!source) return;
    m_buildVert.resize(static_cast<size_t>(m_numVert));
    // Each node goes straight through the same m; no parent transform is combined with it.
    for (size_t i = 0; i < m_buildVert.size(); ++i) m_buildVert[i] = m.TransformPoint(source[i]);
    switch (shadeType) {
    case 0: break;
    case 1: ComputeFaceNormals(m_buildVert.data(), m_face, m_faceNormal); break;
    case 2:
        // The smooth normals take the face normals as input, so these come first. Both work on
        // vertices already put through m.
        ComputeFaceNormals(m_buildVert.data(), m_face, m_faceNormal);
        ComputeSmoothNormals(m_buildVert.size(), m_face, m_faceNormal, m_vertNormal, m_smoothGroup);
        break;
    default: ErrorMessageBox("Invalid Shade Type"); break;
    }
}

// Destroying the node pointers alone would not give the texture locks back.
C3dAnimModelRes::~C3dAnimModelRes() { Reset(); }

void C3dAnimModelRes::Reset() {
    DeleteNodes(m_nodeList);
    m_rootObjList.clear();
}

C3dAnimNode* C3dAnimModelRes::FindNode(const char* name) const { return FindNamedNode(m_nodeList, name); }

bool C3dAnimModelRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) return false;
    return Read(file.GetBuf(), file.GetLength());
}

// The node belongs to a local pointer until it is whole, then moves to the list. Failures before
// the first texture is locked simply return; later ones go through drop, since destroying the node
// does not release its textures.
bool C3dAnimModelRes::ReadNode(tol::ByteReader& in, const std::vector<std::string>& texNames) {
    if (!ReadGuard(in)) return false;
    auto owned = std::make_unique<C3dAnimNode>();
    C3dAnimNode& node = *owned;
    node.m_model = this;
    node.m_numFrame = m_numFrame;
    // Textures it locked go back if the node is cut off before it is whole.
    const auto drop = [&node] {
        ReleaseModelTextures(node.m_texture);
        return false;
    };
    int32_t numTexture = 0;
    if (!in.fixedString(kNameSize, node.m_name) || !in.fixedString(kNameSize, node.m_parentName) ||
        !in.i32(numTexture) || !Fits(in, 1, numTexture, 4))
        return false;
    for (int32_t i = 0; i < numTexture; ++i) {
        const int32_t index = in.i32();
        if (index < 0 || static_cast<size_t>(index) >= texNames.size()) return drop();
        node.m_texture.push_back(LockModelTexture(texNames[index]));
        // Updated at each step, so the count matches the list even if the next index is bad.
        node.m_numTexture = static_cast<int32_t>(node.m_texture.size());
    }

    if (!in.i32(node.m_numVert) || !Fits(in, m_numFrame, node.m_numVert, kVertSize)) return drop();
    node.m_frameVert.resize(static_cast<size_t>(m_numFrame) * static_cast<size_t>(node.m_numVert));
    // Fits has already shown that the bytes are there, so these reads go untested.
    for (vector3d& v : node.m_frameVert) ReadVector(in, v);

    if (!in.i32(node.m_numTVert) || !in.i32(node.m_shared)) return drop();
    // A shared set is stored once, whatever the number of frames.
    const int32_t sets = node.m_shared ? 1 : m_numFrame;
    if (!Fits(in, sets, node.m_numTVert, kTVertSize)) return drop();
    node.m_frameTVert.resize(static_cast<size_t>(sets) * static_cast<size_t>(node.m_numTVert));
    for (C3dTexVertex& t : node.m_frameTVert) {
        in.u32(t.color);
        in.f32(t.u);
        in.f32(t.v);
    }

    if (!in.i32(node.m_numFace) || !Fits(in, 1, node.m_numFace, kFaceSize)) return drop();
    node.m_face.resize(static_cast<size_t>(node.m_numFace));
    // Faces follow both vertex counts in the file, and those counts are passed along as limits for
    // the indices.
    for (C3dFace& face : node.m_face)
        if (!ReadModelFace(in, face, true, node.m_numVert, node.m_numTVert)) return drop();
    node.m_faceNormal.resize(node.m_face.size());
    m_nodeList.push_back(std::move(owned));
    // The closing guard is tested after the node joined the list, so a wrong one fails the load
    // while Reset can still release the node's textures.
    return ReadGuard(in);
}

bool C3dAnimModelRes::Read(const uint8_t* data, size_t size) {
    Reset();
    const auto corrupt = [] {
        ErrorMessageBox("data corrupt");
        return false;
    };
    tol::ByteReader in(data, size);
    uint8_t major = 0, minor = 0;
    if (!in.skip(4) || !in.u8(major) || !in.u8(minor)) return corrupt();
    // These fields sit in the middle of the header; taking them for the wrong version would shift
    // whatever follows.
    if (major == 1 && minor >= 2 && (!in.f32(m_headerFloat) || !ReadVector(in, m_headerVector))) return corrupt();
    if (major == 1 && minor == 3 && !in.i32(m_headerInt)) return corrupt();
    int32_t numTexture = 0;
    if (!in.i32(m_shadeType) || !in.i32(m_numFrame) || !in.i32(m_headerWord) || !in.skip(16) || !in.i32(numTexture) ||
        m_numFrame < 0 || !Fits(in, 1, numTexture, kNameSize))
        return corrupt();
    std::vector<std::string> texNames(static_cast<size_t>(numTexture));
    for (std::string& name : texNames) {
        in.fixedString(kNameSize, name);
        // Cached before the nodes ask for them.
        g_texMgr.GetTexture(name.c_str(), 0);
    }
    std::string mainNode;
    int32_t numNode = 0;
    // The node count needs no test against the bytes left: nothing is allocated from it, and a
    // count too large fails at the first node that is not there.
    if (!in.fixedString(kNameSize, mainNode) || !in.i32(numNode) || numNode < 0) return corrupt();
    for (int32_t i = 0; i < numNode; ++i)
        if (!ReadNode(in, texNames)) return corrupt();

    // Parent and child pointers are set here, so a read that failed earlier leaves its nodes
    // unlinked.
    LinkNodeTree(m_nodeList);
    m_rootObjList.push_back(mainNode);
    return true;
}
