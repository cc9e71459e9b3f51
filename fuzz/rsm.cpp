// Model files. Whatever loads has meshes whose counts match their arrays and whose
// faces name only vertices and texture vertices that are there, and a node tree that
// every walk leaves; a refused file leaves nothing and has given back its textures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model_fuzz.h"
#include "render/tex_mgr.h"
#include "resource/model_res.h"

namespace {

// Aborts on the first broken rule. The array sizes are settled first because the face loops below
// index and compare against them.
void CheckMesh(const C3dMesh& mesh) {
    if (mesh.m_numVert < 0 || mesh.m_vert.size() != static_cast<size_t>(mesh.m_numVert)) std::abort();
    if (mesh.m_tvert.size() != static_cast<size_t>(mesh.m_numTVert)) std::abort();
    if (mesh.m_face.size() != static_cast<size_t>(mesh.m_numFace)) std::abort();
    // Face normals go one per face, vertex normals one per face corner: 4 faces need 4 and 12.
    if (mesh.m_faceNormal.size() != mesh.m_face.size() || mesh.m_vertNormal.size() != 3 * mesh.m_face.size())
        std::abort();
    for (size_t f = 0; f < mesh.m_face.size(); ++f) {
        const C3dFace& face = mesh.m_face[f];
        // Faces must be ordered by texture index, repeats allowed: 0, 0, 2 passes, while 0, 2, 1
        // aborts at the third face.
        if (f > 0 && mesh.m_face[f - 1].texIdx > face.texIdx) std::abort();
        for (int k = 0; k < 3; ++k)
            if (face.vertIdx[k] >= mesh.m_vert.size() || face.tvertIdx[k] >= mesh.m_tvert.size()) std::abort();
    }
    // The range test comes before the lookup, so a bad face number aborts instead of indexing
    // outside m_face.
    for (int g = 0; g < kNumSmoothGroups; ++g)
        for (int f : mesh.m_smoothGroup[g])
            if (f < 0 || static_cast<size_t>(f) >= mesh.m_face.size() || mesh.m_face[f].smoothGroup != g) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModelFuzzing();
    {
        // The block destroys the model before the last texture count, which would otherwise still
        // include textures it holds.
        C3dModelRes m;
        if (!m.Read(data, size, "model\\fuzz.rsm")) {
            if (!m.m_objectList.empty() || !m.m_meshList.empty() || !m.m_volumeBoxList.empty()) std::abort();
            // The refused model is still alive here, so Read itself must have released the
            // textures, not the destructor.
            if (g_texMgr.Count() != 0) std::abort();
            return 0;
        }
        if (m.m_rootObjList.size() != 1) std::abort();
        for (const auto& node : m.m_objectList) {
            if (!node->m_mesh || node->m_model != &m) std::abort();
            CheckMesh(*node->m_mesh);
            if (node->m_texture.size() != static_cast<size_t>(node->m_numTexture)) std::abort();
            for (CTexture* t : node->m_texture)
                if (!t) std::abort();
            // A parent chain without a loop has fewer steps than there are nodes. With 3 nodes, a
            // loop aborts at the fourth step.
            size_t depth = 0;
            for (const C3dModelNode* up = node->m_parent; up; up = up->m_parent)
                if (++depth > m.m_objectList.size()) std::abort();
            for (const C3dModelNode* child : node->m_children)
                if (child->m_parent != node.get()) std::abort();
            matrix out;
            // Samples before the first key time, at the start and at the animation's full length.
            for (int frame : {-1, 0, m.m_animLen}) {
                node->m_posKeyframes.GetMatrix(frame, &out);
                node->m_rotKeyframes.GetMatrix(frame, &out);
            }
        }
        for (const auto& [name, mesh] : m.m_meshList) {
            const C3dModelNode* node = m.FindNode(name.c_str());
            if (!node || !mesh) std::abort();
        }
    }
    if (g_texMgr.Count() != 0) std::abort();  // every texture the model took went back
    return 0;
}
