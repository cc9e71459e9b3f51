// Model files placed in the world: whatever loads binds into a node tree that mirrors
// the model's, lights every face, keeps its boxes and answers the volume queries, and
// animates through any frame without leaving its tracks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model_fuzz.h"
#include "render/tex_mgr.h"
#include "resource/model_res.h"
#include "world/model.h"

namespace {

void Check(const C3dNode& node) {
    const size_t faces = node.m_mesh ? node.m_mesh->m_face.size() : 0;
    if (node.m_faceRecords.size() != faces || node.m_groundColors.size() != 9 * faces) std::abort();
    for (int32_t c : node.m_groundColors)
        if (c < 0 || c > 255) std::abort();
    for (const C3dNode* child : node.m_children) {
        if (child->m_parent != &node || child->m_instance != node.m_instance) std::abort();
        Check(*child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModelFuzzing();
    {
        C3dModelRes model;
        if (!model.Read(data, size, "model\\fuzz.rsm")) return 0;
        C3dModelInstance inst;
        inst.CopyModelRecords(&model);
        inst.SetScale({size % 2 ? -1.0f : 1.0f, 1.0f, 1.0f});
        inst.SetRotation({10.0f, 20.0f, 30.0f});
        inst.AssignModel(&model);
        inst.UpdateLighting({0, 1, 0}, {1, 1, 1}, {0.3f, 0.3f, 0.3f}, nullptr);
        if (!inst.m_root) std::abort();
        Check(*inst.m_root);
        if (inst.m_volumeBoxes.size() != model.m_volumeBoxList.size()) std::abort();
        for (int32_t type : {1, 2}) {
            inst.m_animType = type;
            inst.SetAnimSpeed(static_cast<float>(size % 7));
            for (int i = 0; i < 4; ++i) inst.AdvanceAnimation();
            if (inst.m_frame < 0 && inst.m_animLen > 0 && type == 2) std::abort();
        }
        inst.SetFrame(model.m_animLen);
        vector3d p = inst.m_obb.center;
        float h = 1e9f;
        (void)inst.IsInsideVolume(p);
        inst.GetVolumeHeight(p, h);
        inst.PushOutOfVolume(p);
    }
    g_texMgr.DestroyAllTextures();
    return 0;
}
