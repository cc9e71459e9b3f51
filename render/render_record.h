// Render records: what every drawing caller fills and hands to the renderer. A record
// is borrowed from one of the renderer's per-frame pools, points at pre-transformed
// vertices (its own, borrowed ones or the caller's) and is submitted with flags that
// pick its render list. Pools and borrowed vertices stay put until the frame ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

class CTexture;

// A pre-transformed, lit vertex (position, rhw, diffuse, specular, one texture
// pair): 32 bytes, the layout the device draws as FVF 0x1C4.
struct tlvertex3d {
    float x = 0, y = 0;
    float z = 0;    // depth-buffer value: view depth 10 -> 0, 1500 -> 1
    float rhw = 0;  // 1 / view depth; the sort key of transparent records
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000u;  // alpha: the vertex fog factor (255 = no fog)
    float u = 0, v = 0;
};
static_assert(sizeof(tlvertex3d) == 32);

// The same with a second texture pair that addresses the lightmap (FVF 0x2C4).
struct lmtlvertex3d {
    float x = 0, y = 0, z = 0, rhw = 0;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000u;
    float u = 0, v = 0;
    float lu = 0, lv = 0;
};
static_assert(sizeof(lmtlvertex3d) == 40);

inline constexpr uint32_t FVF_TLVERTEX = 0x1C4;
inline constexpr uint32_t FVF_LMTLVERTEX = 0x2C4;

inline constexpr int32_t PRIM_TRIANGLELIST = 4;
inline constexpr int32_t PRIM_TRIANGLESTRIP = 5;

// Submission flags of CRenderer::AddRP.
inline constexpr uint32_t RP_TRANSPARENT = 0x1;
inline constexpr uint32_t RP_ADDITIVE = 0x2;
inline constexpr uint32_t RP_BLEND = 0x4;
inline constexpr uint32_t RP_ZWRITE = 0x100;
inline constexpr uint32_t RP_NODEPTH = 0x200;  // overlay: drawn without a depth test
inline constexpr uint32_t RP_GROUND = 0x800;
inline constexpr uint32_t RP_GROUND_LM = 0x1000;

struct RPFace {
    tlvertex3d* verts = nullptr;
    int32_t numVerts = 0;
    CTexture* tex = nullptr;  // stage 0; a texture without surface draws untextured
    const uint16_t* indices = nullptr;
    int32_t numIndices = 0;
    int32_t srcAlphaMode = 0;  // blend list only (flag 0x4)
    int32_t destAlphaMode = 0;
    int32_t mtPreset = 0;  // texture-stage set-up 0..15, blend list only
    int32_t primType = PRIM_TRIANGLELIST;

    void SetVertexPos(int index, float x, float y, float z, float rhw) {
        tlvertex3d& v = verts[index];
        v.x = x;
        v.y = y;
        v.z = z;
        v.rhw = rhw;
    }
    // Every vertex's specular becomes the fog factor of its rhw.
    void ComputeFog();
};

// A record with four vertices of its own, laid out for a screen rectangle as a
// strip: top-left, top-right, bottom-left, bottom-right. The vertex pointer aims at
// the record itself, so records are never copied.
struct RPQuadFace : RPFace {
    RPQuadFace();
    RPQuadFace(const RPQuadFace&) = delete;
    RPQuadFace& operator=(const RPQuadFace&) = delete;
    // Points the header back at the own vertices (count 4, a strip, no indices).
    void UseOwnVerts() {
        verts = quadVerts;
        numVerts = 4;
        indices = nullptr;
        numIndices = 0;
        primType = PRIM_TRIANGLESTRIP;
    }

    tlvertex3d quadVerts[4];
};

// The lightmapped ground: stage 0 the ground texture, stage 1 the lightmap.
struct RPLmQuadFace {
    RPLmQuadFace();
    RPLmQuadFace(const RPLmQuadFace&) = delete;
    RPLmQuadFace& operator=(const RPLmQuadFace&) = delete;
    void ComputeFog();

    lmtlvertex3d* verts = nullptr;
    int32_t numVerts = 4;
    const uint16_t* indices = nullptr;
    int32_t numIndices = 0;
    CTexture* tex = nullptr;
    CTexture* lightmap = nullptr;
    int32_t primType = PRIM_TRIANGLESTRIP;
    lmtlvertex3d quadVerts[4];
};

// The triangle of the effect primitives: submitted through CRenderer::AddTriangleRP,
// which points a borrowed record at these vertices (they must last the frame).
struct RPTriangle {
    tlvertex3d verts[3];
    CTexture* tex = nullptr;
    int32_t srcAlphaMode = 0;
    int32_t destAlphaMode = 0;
};

// A heap array of three vertices per triangle (skinned model meshes).
struct TlVertexArray {
    void Alloc(int triangleCount);
    void Free();

    std::unique_ptr<tlvertex3d[]> verts;
    int32_t numVerts = 0;
};

// A per-frame pool: records are borrowed in order and handed out again after Rewind.
// Records sit in blocks of at least 64 KB that never move, so list entries stay valid;
// blocks that size are mapped apart from the heap, so a busy frame's growth goes back
// whole at Shrink instead of leaving holes between the heap's lasting blocks. A record
// is made when first borrowed, so a block's untouched pages cost nothing.
template <class T>
class RPPool {
public:
    static constexpr size_t kBlockRecords = (64 * 1024 + sizeof(T) - 1) / sizeof(T);

    explicit RPPool(size_t initial) : m_initial(initial) {
        m_blocks.reserve(kBlockSlots);
        while (m_made < initial) MakeRecord();
        Rewind();
    }
    RPPool(const RPPool&) = delete;
    RPPool& operator=(const RPPool&) = delete;
    ~RPPool() { Drop(0); }

    T* Borrow() {
        if (m_next == m_end) [[unlikely]]
            Advance();
        return m_next++;
    }
    void Rewind() { SetCursor(0); }
    // Gives back what a busy frame grew beyond the first size; only while nothing is
    // borrowed, so no record a list holds can go.
    void Shrink() {
        if (Used() != 0 || m_made <= m_initial) return;
        Drop(m_initial);
        Rewind();
    }
    size_t Size() const { return m_made; }
    size_t Used() const { return m_block * kBlockRecords + static_cast<size_t>(m_next - m_blockStart); }
    T& At(size_t i) { return m_blocks[i / kBlockRecords][i % kBlockRecords]; }
    size_t BlockCount() const { return m_blocks.size(); }

private:
    // Room for a busy frame's blocks, so the list of them does not grow in small steps.
    static constexpr size_t kBlockSlots = 64;

    void MakeRecord() {
        if (m_made == m_blocks.size() * kBlockRecords) m_blocks.push_back(std::allocator<T>().allocate(kBlockRecords));
        new (&At(m_made)) T();
        ++m_made;
    }
    // Keeps the first keep records and the blocks they need.
    void Drop(size_t keep) {
        for (size_t i = keep; i < m_made; ++i) std::destroy_at(&At(i));
        m_made = keep;
        const size_t blocks = (keep + kBlockRecords - 1) / kBlockRecords;
        for (size_t b = blocks; b < m_blocks.size(); ++b) std::allocator<T>().deallocate(m_blocks[b], kBlockRecords);
        m_blocks.resize(blocks);
    }
    // The next borrow hands out record i (made already, or the next to make).
    void SetCursor(size_t i) {
        m_block = i / kBlockRecords;
        if (m_block == m_blocks.size()) {
            m_blockStart = m_next = m_end = nullptr;
            m_block = 0;
            return;
        }
        m_blockStart = m_blocks[m_block];
        m_next = m_blockStart + i % kBlockRecords;
        m_end = m_blockStart + std::min(kBlockRecords, m_made - m_block * kBlockRecords);
    }
    // Out of line, so a borrow from the records made already stays a few instructions.
    [[gnu::noinline]] void Advance() {
        const size_t i = Used();
        if (i == m_made) MakeRecord();
        SetCursor(i);
    }

    std::vector<T*> m_blocks;
    size_t m_initial;
    size_t m_made = 0;
    size_t m_block = 0;  // block of the next borrow
    T* m_blockStart = nullptr;
    T* m_next = nullptr;
    T* m_end = nullptr;
};

// The frame's borrowed vertices, in fixed-size blocks: growing adds a block instead of
// moving the vertices already handed out.
class FrameVertexBuffer {
public:
    static constexpr size_t kBlockVerts = 10240;

    FrameVertexBuffer();
    // n contiguous default vertices; null for n <= 0.
    tlvertex3d* Borrow(int n);
    void Reset();
    // Keeps the first block only; nothing borrowed.
    void Shrink();
    size_t Used() const { return m_total; }
    size_t BlockCount() const { return m_blocks.size(); }

private:
    struct Block {
        std::unique_ptr<tlvertex3d[]> verts;
        size_t size = 0;
    };
    std::vector<Block> m_blocks;
    size_t m_block = 0;  // block being filled
    size_t m_used = 0;   // vertices used in it
    size_t m_total = 0;
};
