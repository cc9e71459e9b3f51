/*
 * Computes vertex fog for records and manages storage for their vertices. FrameVertexBuffer only
 * moves forward through its blocks during a frame; Reset returns to the first and keeps the
 * memory, so later borrows overwrite earlier runs.
 */
#include "render/render_record.h"

#include "render/renderer.h"

void RPFace::ComputeFog() {
    if (!verts) return;
    for (int32_t i = 0; i < numVerts; ++i) verts[i].specular = GetFogSpecular(verts[i].rhw);
}

RPQuadFace::RPQuadFace() { UseOwnVerts(); }

RPLmQuadFace::RPLmQuadFace() : verts(quadVerts) {}

void RPLmQuadFace::ComputeFog() {
    if (!verts) return;
    for (int32_t i = 0; i < numVerts; ++i) verts[i].specular = GetFogSpecular(verts[i].rhw);
}

void TlVertexArray::Alloc(int triangleCount) {
    Free();
    if (triangleCount <= 0) return;
    numVerts = triangleCount * 3;
    verts = std::make_unique<tlvertex3d[]>(static_cast<size_t>(numVerts));
}

void TlVertexArray::Free() {
    verts.reset();
    numVerts = 0;
}

FrameVertexBuffer::FrameVertexBuffer() {
    m_blocks.push_back(Block{std::make_unique<tlvertex3d[]>(kBlockVerts), kBlockVerts});
}

tlvertex3d* FrameVertexBuffer::Borrow(int n) {
    if (n <= 0) return nullptr;
    const size_t want = static_cast<size_t>(n);
    // With 10000 of 10240 used, a run of 300 starts at the next block.
    if (m_used + want > m_blocks[m_block].size) {
        // The rest of this block stays unused for the frame; the next block that is
        // large enough takes the run (a larger one is put in its place when needed).
        ++m_block;
        m_used = 0;
        if (m_block == m_blocks.size()) {
            m_blocks.push_back(Block{});
        }
        Block& b = m_blocks[m_block];
        // A block added just above has size 0 and gets its vertices here too. Replacing an older
        // one drops nothing borrowed this frame, as the cursor has only now reached it.
        if (b.size < want) {
            const size_t size = want > kBlockVerts ? want : kBlockVerts;
            b.verts = std::make_unique<tlvertex3d[]>(size);
            b.size = size;
        }
    }
    tlvertex3d* out = m_blocks[m_block].verts.get() + m_used;
    for (size_t i = 0; i < want; ++i) out[i] = tlvertex3d{};
    m_used += want;
    m_total += want;
    return out;
}

void FrameVertexBuffer::Reset() {
    m_block = 0;
    m_used = 0;
    m_total = 0;
}

void FrameVertexBuffer::Shrink() {
    // A total of 0 also means the cursor is in the first block, the one kept.
    if (m_total != 0) return;
    m_blocks.resize(1);
    m_blocks.shrink_to_fit();
}
