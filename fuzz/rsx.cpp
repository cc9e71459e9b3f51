// Animated model files. Whatever loads has frames that fit its counts and faces that
// name only what is there; building every root at every frame it has, and one past,
// stays inside the arrays whatever the shade type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model_fuzz.h"
#include "render/tex_mgr.h"
#include "resource/anim_model_res.h"

namespace {

void CheckNode(const C3dAnimModelRes& m, const C3dAnimNode& node) {
    if (node.m_model != &m || node.m_numFrame != m.m_numFrame) std::abort();
    if (node.m_numVert < 0 || node.m_numTVert < 0 || node.m_numFace < 0) std::abort();
    const size_t frames = static_cast<size_t>(node.m_numFrame);
    if (node.m_frameVert.size() != frames * static_cast<size_t>(node.m_numVert)) std::abort();
    const size_t sets = node.m_shared ? 1 : frames;
    if (node.m_frameTVert.size() != sets * static_cast<size_t>(node.m_numTVert)) std::abort();
    if (node.m_face.size() != static_cast<size_t>(node.m_numFace) || node.m_faceNormal.size() != node.m_face.size())
        std::abort();
    for (const C3dFace& face : node.m_face)
        for (int k = 0; k < 3; ++k)
            if (face.vertIdx[k] >= node.m_numVert || face.tvertIdx[k] >= node.m_numTVert) std::abort();
    if (node.m_texture.size() != static_cast<size_t>(node.m_numTexture)) std::abort();
    size_t depth = 0;
    for (const C3dAnimNode* up = node.m_parent; up; up = up->m_parent)
        if (++depth > m.m_nodeList.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModelFuzzing();
    {
        C3dAnimModelRes m;
        const bool ok = m.Read(data, size);
        if (!ok && !m.m_rootObjList.empty()) std::abort();
        for (const auto& node : m.m_nodeList) CheckNode(m, *node);
        if (ok) {
            matrix turn;
            turn.MakeRotationY(0.5f);
            for (const auto& node : m.m_nodeList) {
                if (node->m_parent) continue;
                // A few frames only: the count comes from the file.
                for (int frame : {-1, 0, m.m_numFrame - 1, m.m_numFrame}) {
                    node->Build(frame, turn);
                    const bool has = frame >= 0 && frame < m.m_numFrame && node->m_numVert > 0;
                    if (node->m_buildVert.size() != (has ? static_cast<size_t>(node->m_numVert) : 0u)) std::abort();
                }
            }
        }
    }
    // Names the header fetched stay cached unlocked; nothing else may be left.
    g_texMgr.DestroyAllTextures();
    return 0;
}
