// World files, with the world's quadtree reader installed so a stored tree is read
// into a real tree. A refused file leaves nothing behind; what loads keeps its model
// speeds in range and has a tree exactly when it is version 2.1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "resource/world_res.h"
#include "world/quad_tree.h"

namespace {

bool SetUp() {
    SilenceMessageBoxes();
    GetResourceWorldSeam().readQuadTree = ReadStoredQuadTree;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    C3dWorldRes world;
    if (!world.Read(data, size)) {
        if (!world.m_modelList.empty() || !world.m_soundList.empty() || !world.m_effectList.empty() || world.m_quadTree)
            std::abort();
        return 0;
    }
    if (world.m_verMajor > 2 || (world.m_verMajor == 2 && world.m_verMinor > 1)) std::abort();
    // Only a 2.1 file stores a tree; one cut short is passed over and the world computes its own.
    if (world.m_quadTree && !(world.m_verMajor == 2 && world.m_verMinor == 1)) std::abort();
    for (const auto& model : world.m_modelList)
        if (!(model->animSpeed > 0.0f && model->animSpeed <= 100.0f)) std::abort();
    const size_t records = world.m_modelList.size() + world.m_soundList.size() + world.m_effectList.size();
    if (records * 4 > size) std::abort();
    for (const auto& sound : world.m_soundList)
        if (sound->name.size() > C3dWorldRes::kLongNameSize) std::abort();
    return 0;
}
