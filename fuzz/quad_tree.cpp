// The prebuilt quadtree section of a world file.
#include <cstddef>
#include <cstdint>

#include "world/quad_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The tree is built once over -100 to 99 on both axes, then each input is read into that same
    // root.
    static CQuadTreeNode* root = [] {
        auto* n = new CQuadTreeNode;
        n->m_minX = n->m_minZ = -100.0f;
        n->m_maxX = n->m_maxZ = 99.0f;
        n->Build(0);
        return n;
    }();
    tol::ByteReader in(data, size);
    root->Read(in, 0);
    return 0;
}
