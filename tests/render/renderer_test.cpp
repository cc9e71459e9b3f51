// The renderer's records, lists and frame over the headless graphics backend: flag
// routing, the pass order with its render states, pools and borrowed vertices, fog,
// the texture-stage set-ups and the game mode's screen overlays.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "null_device.h"
#include "render/math/trig_table.h"
#include "render/render_seams.h"
#include "tests/support/restore_guard.h"

namespace gfx = tol::gfx;
namespace os = tol::os;
using tol::test::NullDeviceOptions;
using tol::test::NullDeviceTest;

namespace {

using Calls = std::vector<std::string>;

// Formats with fewer than four conversions leave the trailing arguments unused, which printf
// permits, so one helper serves every kind of line.
std::string Fmt(const char* f, uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// The device calls of the last scene, one line each.
Calls SceneCalls() {
    // Collecting starts at the first BeginScene in the log and stops at the first EndScene after
    // it. A test that reads a later scene must therefore clear the log before drawing it. Calls
    // other than the six kinds below, such as BeginScene itself, leave no line.
    Calls out;
    bool in = false;
    for (const auto& c : gfx::null::Calls()) {
        const std::string op = c.op;
        if (op == "Device::BeginScene") in = true;
        if (!in) continue;
        if (op == "Device::SetRenderState")
            out.push_back(Fmt("RS %u %u", c.a, c.b));
        else if (op == "Device::SetTextureStageState")
            out.push_back(Fmt("TSS %u %u %u", c.a, c.b, c.c));
        else if (op == "Device::SetTexture")
            out.push_back(Fmt("TEX %u %u", c.a, c.b));
        else if (op == "Device::DrawPrimitive")
            out.push_back(Fmt("DRAW %u %x %u", c.a, c.b, c.c));
        else if (op == "Device::DrawIndexedPrimitive")
            out.push_back(Fmt("IDRAW %u %x %u %u", c.a, c.b, c.c, c.d));
        else if (op == "Device::SetTransform")
            out.push_back(Fmt("XFORM %u", c.a));
        if (op == "Device::EndScene") break;
    }
    return out;
}

// These helpers build expected lines in the very text SceneCalls writes, so a difference between
// two sequences shows up as a readable string.
std::string RS(gfx::RenderStateType s, uint32_t v) { return Fmt("RS %u %u", s, v); }
// Float states travel through the device as the bits of the float in a 32-bit integer, so the
// expected value is converted the same way, not rounded.
std::string RSF(gfx::RenderStateType s, float v) { return RS(s, std::bit_cast<uint32_t>(v)); }
std::string TSS(uint32_t stage, gfx::TextureStageStateType t, uint32_t v) { return Fmt("TSS %u %u %u", stage, t, v); }
// A null texture, or one without a surface, reads as surface id 0, the line that an unbinding call
// leaves.
std::string TEX(uint32_t stage, const CTexture* t) {
    return Fmt("TEX %u %u", stage, t && t->m_surface ? t->m_surface->Id() : 0);
}
// Four vertices are one quad drawn as a strip. Tests that need to tell draws apart give their
// records other vertex counts.
std::string DRAW(uint32_t count = 4) { return Fmt("DRAW %u %x %u", PRIM_TRIANGLESTRIP, FVF_TLVERTEX, count); }
std::string LMDRAW() { return Fmt("DRAW %u %x %u", PRIM_TRIANGLESTRIP, FVF_LMTLVERTEX, 4); }

void Append(Calls& to, const Calls& more) { to.insert(to.end(), more.begin(), more.end()); }

class RendererTest : public NullDeviceTest {
protected:
    void SetUp() override {
        // Saved before anything is changed. The tests write these globals and the seams' hooks
        // freely, and later tests must not inherit the values.
        restore.Save(g_useLightmap, g_canMultiTexture, g_serviceType, g_screenWaveCount, g_screenWaveMode,
                     g_screenWavePhase, g_teamScoreA, g_teamScoreB, g_fogStart, g_fogEnd, g_fogColor, g_fogDensity,
                     g_fogMode, g_rangeFogEnable, GetRenderSessionSeam(), GetRenderResourceSeam());
        OpenDevice();
        r = g_renderer;
        // The common starting point is lightmaps off and multitexture available; tests of the
        // other paths set both themselves.
        g_useLightmap = 0;
        g_canMultiTexture = true;
    }
    void TearDown() override {
        // These textures hold surfaces of the device, so they must go before the base class
        // releases it.
        textures.clear();
        NullDeviceTest::TearDown();
    }

    CTexture* Tex() {
        // Each call makes a texture with a surface of its own, so surface ids tell the records
        // apart in the log. The vector owns them through pointers, so the addresses handed out
        // stay valid as it grows.
        textures.push_back(std::make_unique<CTexture>(4, 4, TF_ARGB1555));
        return textures.back().get();
    }
    // A quad record of this texture at depth 1 / rhw, opaque white (a record whose
    // vertex alphas are all 0 may be left out of the transparent lists).
    RPFace* Quad(CTexture* t, float rhw = 0.5f, uint32_t diffuse = 0xFFFFFFFFu) {
        RPQuadFace* rp = r->BorrowQuadRP();
        // Records come from a pool and are used again in later frames, so the vertex pointer is
        // set to the record's own four vertices on each borrow.
        rp->UseOwnVerts();
        rp->tex = t;
        for (auto& v : rp->quadVerts) {
            v.rhw = rhw;
            v.diffuse = diffuse;
        }
        return rp;
    }
    RPLmQuadFace* LmQuad(CTexture* t, CTexture* lm) {
        RPLmQuadFace* rp = r->BorrowLmQuadRP();
        // Pointer and count are set on each borrow, because tests change both on pooled records,
        // for example to a count of 0.
        rp->verts = rp->quadVerts;
        rp->numVerts = 4;
        rp->tex = t;
        rp->lightmap = lm;
        return rp;
    }

    CRenderer* r = nullptr;
    std::vector<std::unique_ptr<CTexture>> textures;
    tol::test::RestoreGuard restore;
};

// ---- Routing --------------------------------------------------------------------

TEST(RenderListRouting, FlagsPickTheList) {
    // Bit 0x1 makes a record transparent. Without it, 0x2, 0x4, 0x100 and 0x200 change nothing,
    // and 0x800 wins over 0x1000 for the ground lists. With it, 0x4 picks the blend list whatever
    // else is set, 0x2 picks additive over alpha, and 0x100 wins over 0x200: 0x301 goes to the
    // depth-writing alpha list, not to the overlay.
    const struct {
        uint32_t flags;
        RenderList list;
    } cases[] = {
        {0x0, RL_OPAQUE},         {0x100, RL_OPAQUE}, {0x200, RL_OPAQUE},       {0x2, RL_OPAQUE},
        {0x4, RL_OPAQUE},         {0x800, RL_GROUND}, {0x1000, RL_GROUND_LM},   {0x1800, RL_GROUND},
        {0x1, RL_ALPHA},          {0x801, RL_ALPHA},  {0x101, RL_ALPHA_ZWRITE}, {0x201, RL_ALPHA_OVERLAY},
        {0x301, RL_ALPHA_ZWRITE}, {0x3, RL_ADD},      {0x103, RL_ADD_ZWRITE},   {0x203, RL_ADD_OVERLAY},
        {0x303, RL_ADD_ZWRITE},   {0x5, RL_BLEND},    {0x7, RL_BLEND},          {0x305, RL_BLEND},
    };
    for (const auto& c : cases) EXPECT_EQ(RenderListOfFlags(c.flags), c.list) << std::hex << c.flags;
}

TEST_F(RendererTest, AddRPKeysTransparentRecords) {
    RPFace* rp = Quad(Tex());
    // Two different values show which vertices make up the key. The mean of 0.2 and 0.6 is 0.4,
    // while the plain alpha list takes 0.2 from the first vertex alone. The one record goes into
    // four lists, each with its own key.
    rp->verts[0].rhw = 0.2f;
    rp->verts[1].rhw = 0.6f;
    r->AddRP(rp, 0x101);
    r->AddRP(rp, 0x1);
    r->AddRP(rp, 0x201);
    r->AddRP(rp, 0x3);
    ASSERT_EQ(r->m_alphaZWriteList.size(), 1u);
    EXPECT_FLOAT_EQ(r->m_alphaZWriteList[0].first, 0.4f);  // between vertices 0 and 1
    ASSERT_EQ(r->m_alphaList.size(), 1u);
    EXPECT_FLOAT_EQ(r->m_alphaList[0].first, 0.2f);  // vertex 0 alone
    EXPECT_FLOAT_EQ(r->m_alphaOverlayList[0].first, 0.4f);
    EXPECT_FLOAT_EQ(r->m_addList[0].first, 0.4f);
    r->EndFrame();
}

TEST_F(RendererTest, ATransparentRecordNeedsTwoVertices) {
    RPFace* one = r->BorrowRP();
    tlvertex3d v[2];
    // One vertex is too few for a key averaged over two. The plain alpha list refuses the record
    // as well, although its key reads only the first vertex.
    one->verts = v;
    one->numVerts = 1;
    r->AddRP(one, 0x1);
    r->AddRP(one, 0x101);
    // A null vertex pointer is refused too, even with a count that would be enough.
    one->verts = nullptr;
    one->numVerts = 4;
    r->AddRP(one, 0x203);
    EXPECT_TRUE(r->m_alphaList.empty());
    EXPECT_TRUE(r->m_alphaZWriteList.empty());
    EXPECT_TRUE(r->m_addOverlayList.empty());
    // The blend list and the opaque lists read no vertex for a key.
    one->verts = v;
    one->numVerts = 1;
    r->AddRP(one, 0x5);
    r->AddRP(one, 0x0);
    EXPECT_EQ(r->m_blendList.size(), 1u);
    EXPECT_EQ(r->m_opaqueList.size(), 1u);
    // Two vertices are the smallest count that is accepted, though nothing could be drawn from
    // them.
    one->numVerts = 2;
    r->AddRP(one, 0x1);
    EXPECT_EQ(r->m_alphaList.size(), 1u);
    r->EndFrame();
}

TEST_F(RendererTest, TrianglesAndLightmapRecords) {
    CTexture* t = Tex();
    RPTriangle tri;
    tri.tex = t;
    tri.srcAlphaMode = gfx::BLEND_ONE;
    tri.destAlphaMode = gfx::BLEND_ZERO;
    RPFace* stale = r->BorrowRP();
    // A leftover value is planted in a record that goes back to the pool. AddTriangleRP borrows
    // that same record next and has to put the set-up back to 0, or the triangle would be drawn
    // with set-up 9.
    stale->mtPreset = 9;
    r->EndFrame();
    r->AddTriangleRP(&tri, 0x5);
    ASSERT_EQ(r->m_blendList.size(), 1u);
    const RPFace* rp = r->m_blendList[0];
    EXPECT_EQ(rp, stale);  // the pool's first record again
    // The record points at the triangle's own vertices and holds no copy, so the triangle has to
    // live until the frame is drawn or ended.
    EXPECT_EQ(rp->verts, tri.verts);
    EXPECT_EQ(rp->numVerts, 3);
    EXPECT_EQ(rp->primType, PRIM_TRIANGLELIST);
    EXPECT_EQ(rp->tex, t);
    EXPECT_EQ(rp->srcAlphaMode, gfx::BLEND_ONE);
    EXPECT_EQ(rp->mtPreset, 0);

    RPLmQuadFace* lm = LmQuad(t, t);
    r->AddLightmapRP(lm, 0);
    r->AddLightmapRP(lm, 1);
    // An index of 2 adds the record to neither of the two lists checked below and is otherwise
    // ignored.
    r->AddLightmapRP(lm, 2);
    EXPECT_EQ(r->m_lmList[0].size(), 1u);
    EXPECT_EQ(r->m_lmList[1].size(), 1u);
    r->EndFrame();
    EXPECT_TRUE(r->m_blendList.empty());
    EXPECT_TRUE(r->m_lmList[1].empty());
}

// ---- Pools and vertices ---------------------------------------------------------

TEST_F(RendererTest, PoolsGrowAndTheNextFrameReusesTheirRecords) {
    EXPECT_EQ(r->m_rpPool.Size(), 1024u);
    EXPECT_EQ(r->m_rpQuadPool.Size(), 512u);
    EXPECT_EQ(r->m_rpLmQuadPool.Size(), 4096u);
    std::vector<RPFace*> first;
    // One more than the pool starts with, so the last borrow has to grow it. Size then says 1025:
    // it counts the records made, not the room in the blocks.
    for (int i = 0; i < 1025; ++i) {
        RPFace* rp = r->BorrowRP();
        // Marks each record, so that the second round shows BorrowRP clearing the count. A
        // leftover count of 6 would make the next frame treat the record as indexed.
        rp->numIndices = 6;
        first.push_back(rp);
    }
    EXPECT_EQ(r->m_rpPool.Size(), 1025u);
    EXPECT_EQ(first[1024]->primType, PRIM_TRIANGLELIST);
    EXPECT_EQ(first[1024]->numVerts, 0);
    // DrawScene also ends the frame: the pool starts again at its first record and hands out the
    // same addresses in the same order.
    ASSERT_TRUE(r->DrawScene());
    for (int i = 0; i < 1025; ++i) {
        RPFace* rp = r->BorrowRP();
        ASSERT_EQ(rp, first[i]) << i;
        ASSERT_EQ(rp->numIndices, 0) << i;
    }
    EXPECT_EQ(r->m_rpPool.Size(), 1025u);

    RPQuadFace* q = r->BorrowQuadRP();
    EXPECT_EQ(q->verts, q->quadVerts);
    // Specular 0xFF000000 is the unfogged value, with the fog factor in the top byte at its
    // maximum.
    EXPECT_EQ(q->quadVerts[3].specular, 0xFF000000u);
    r->EndFrame();
    EXPECT_EQ(r->BorrowQuadRP(), q);
    r->EndFrame();
}

TEST_F(RendererTest, BorrowedVerticesNeverMoveWhileTheFrameIsBuilt) {
    // Records keep bare pointers into the vertex buffer, so growing it must not move vertices
    // already handed out. The writes at both ends of this range are checked again after two more
    // borrows have forced new blocks.
    tlvertex3d* a = r->BorrowVerts(10000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a[9999].specular, 0xFF000000u);
    RPFace* rp = r->BorrowRP();
    rp->verts = a;
    rp->numVerts = 10000;
    a[0].x = 12.5f;
    a[9999].x = 99.5f;
    tlvertex3d* b = r->BorrowVerts(500);    // past the first block
    tlvertex3d* c = r->BorrowVerts(50000);  // larger than a block
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(rp->verts, a);
    EXPECT_FLOAT_EQ(a[0].x, 12.5f);
    EXPECT_FLOAT_EQ(a[9999].x, 99.5f);
    EXPECT_TRUE(b >= a + 10000 || b + 500 <= a);
    c[49999].x = 1.0f;
    // Used counts the vertices asked for, 10000 + 500 + 50000, without any room left over at the
    // end of a block.
    EXPECT_EQ(r->m_vertBuffer.Used(), 60500u);
    EXPECT_EQ(r->BorrowVerts(0), nullptr);
    r->EndFrame();
    EXPECT_EQ(r->m_vertBuffer.Used(), 0u);
    // The next frame gets the same address again but with reset vertices: x was 12.5 and is now 0.
    tlvertex3d* again = r->BorrowVerts(10000);
    EXPECT_EQ(again, a);
    EXPECT_FLOAT_EQ(again[0].x, 0.0f);  // new vertices
    r->EndFrame();
}

// A busy map grows the pools; leaving it gives the growth back, but never a record
// or vertex a frame still being built holds.
TEST_F(RendererTest, ReleasingTheFramePoolsKeepsWhatAFrameHolds) {
    const auto growFrame = [&] {
        // The counts go past the starting sizes of 1024 and 4096 records, and 40000 vertices need
        // a second block, so each pool has growth to give back.
        for (int i = 0; i < 3000; ++i) r->AddRP(r->BorrowRP(), 0);
        for (int i = 0; i < 5000; ++i) r->BorrowLmQuadRP();
        return r->BorrowVerts(40000);
    };
    tlvertex3d* held = growFrame();
    held[0].x = 7.5f;
    // Called in the middle of a frame this must free nothing: the list holds 3000 record pointers
    // and the caller holds vertices.
    r->ReleaseFramePools();
    EXPECT_EQ(r->m_rpPool.Size(), 3000u);
    EXPECT_EQ(r->m_vertBuffer.BlockCount(), 2u);
    EXPECT_FLOAT_EQ(held[0].x, 7.5f);
    EXPECT_EQ(r->m_opaqueList.size(), 3000u);

    // Drawing ends the frame, so nothing is borrowed any more and the next release can go back to
    // the starting sizes. The lists give up their memory too, which the capacity of 0 shows.
    ASSERT_TRUE(r->DrawScene());
    r->ReleaseFramePools();
    EXPECT_EQ(r->m_rpPool.Size(), 1024u);
    EXPECT_EQ(r->m_rpLmQuadPool.Size(), 4096u);
    EXPECT_EQ(r->m_vertBuffer.BlockCount(), 1u);
    EXPECT_EQ(r->m_opaqueList.capacity(), 0u);
    // The pools grow again as before and their records are fresh.
    growFrame();
    EXPECT_EQ(r->m_rpPool.Size(), 3000u);
    // Record 2999 lies past the first 1024, so it was freed and made again, and must carry default
    // values.
    EXPECT_EQ(r->m_rpPool.At(2999).numIndices, 0);
    r->EndFrame();
}

TEST(RenderRecords, VertexArraysAndPositions) {
    TlVertexArray mesh;
    // Alloc takes a number of triangles: 5 gives 15 vertices, and index 14 is the last one.
    mesh.Alloc(5);
    ASSERT_EQ(mesh.numVerts, 15);
    EXPECT_EQ(mesh.verts[14].specular, 0xFF000000u);
    RPFace rp;
    rp.verts = mesh.verts.get();
    rp.numVerts = mesh.numVerts;
    // The arguments are the vertex index, then x, y, z and rhw.
    rp.SetVertexPos(2, 1, 2, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(mesh.verts[2].y, 2.0f);
    EXPECT_FLOAT_EQ(mesh.verts[2].rhw, 0.25f);
    mesh.Free();
    EXPECT_EQ(mesh.verts, nullptr);
    EXPECT_EQ(mesh.numVerts, 0);
    RPLmQuadFace lm;
    EXPECT_EQ(lm.verts, lm.quadVerts);
    EXPECT_EQ(lm.numVerts, 4);
    EXPECT_EQ(lm.primType, PRIM_TRIANGLESTRIP);
}

// A pool grows by whole blocks past its first records and gives back all but those:
// records stay put across block ends, a frame after a rewind gets the same ones in the
// same order, and records made after a shrink are fresh.
template <class T>
void GrowAndShrinkAcrossBlocks(size_t initial) {
    SCOPED_TRACE(initial);
    const size_t perBlock = RPPool<T>::kBlockRecords;
    // Each block is at least 64 KiB, whatever the size of the record type.
    ASSERT_GE(perBlock * sizeof(T), 64u * 1024);
    RPPool<T> pool(initial);
    EXPECT_EQ(pool.Size(), initial);
    EXPECT_EQ(pool.Used(), 0u);
    // Two whole blocks and three records past the initial ones, so borrowing crosses at least two
    // block ends and stops inside a block.
    const size_t wanted = initial + 2 * perBlock + 3;
    std::vector<T*> first;
    for (size_t i = 0; i < wanted; ++i) {
        T* rec = pool.Borrow();
        ASSERT_EQ(rec, &pool.At(i)) << i;
        // Each record is marked with its position modulo 1000, plus one. The marks prove later
        // that a rewind keeps the contents of the records and that a shrink does not.
        rec->numVerts = static_cast<int32_t>(i % 1000 + 1);
        first.push_back(rec);
    }
    EXPECT_EQ(pool.Used(), wanted);
    EXPECT_EQ(pool.Size(), wanted);
    // Rounded up to whole blocks. With no initial records and P per block, 2P + 3 records need
    // three blocks.
    EXPECT_EQ(pool.BlockCount(), (wanted + perBlock - 1) / perBlock);
    std::vector<T*> sorted = first;
    // Sorting the addresses brings equal ones next to each other, so finding no neighbouring pair
    // proves that no record was handed out twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    pool.Shrink();  // refused: records are borrowed
    EXPECT_EQ(pool.Size(), wanted);
    // A rewind only moves the borrowing position back to the start. It does not reset the records,
    // so addresses and marks must both come back as they were.
    pool.Rewind();
    for (size_t i = 0; i < wanted; ++i) {
        T* rec = pool.Borrow();
        ASSERT_EQ(rec, first[i]) << i;
        ASSERT_EQ(rec->numVerts, static_cast<int32_t>(i % 1000 + 1)) << i;
    }
    // The rewind has to come first, since Shrink refuses while records are borrowed.
    pool.Rewind();
    pool.Shrink();
    EXPECT_EQ(pool.Size(), initial);
    EXPECT_EQ(pool.BlockCount(), (initial + perBlock - 1) / perBlock);
    for (size_t i = 0; i < initial; ++i) ASSERT_EQ(pool.Borrow(), first[i]) << i;
    // Records past the initial ones were freed by the shrink. Those made in their place are
    // compared with a default-constructed record to show that no mark survived.
    for (size_t i = initial; i < wanted; ++i) {
        T* rec = pool.Borrow();
        ASSERT_EQ(rec, &pool.At(i)) << i;
        ASSERT_EQ(rec->numVerts, T().numVerts) << i;
    }
}

TEST(RenderRecords, PoolsGrowAndShrinkAcrossBlocks) {
    // The sizes cover an empty start, a single record, exactly one full block and a count given as
    // a plain number. The 512 and 4096 below are the sizes the renderer's own quad and lightmap
    // pools start with.
    for (size_t initial : {size_t{0}, size_t{1}, RPPool<RPFace>::kBlockRecords, size_t{1500}})
        GrowAndShrinkAcrossBlocks<RPFace>(initial);
    for (size_t initial : {size_t{0}, size_t{512}}) GrowAndShrinkAcrossBlocks<RPQuadFace>(initial);
    for (size_t initial : {size_t{0}, size_t{4096}}) GrowAndShrinkAcrossBlocks<RPLmQuadFace>(initial);
}

// ---- The pass order -------------------------------------------------------------

class PassOrderTest : public RendererTest {
protected:
    // One record in each list.
    void SubmitFrame() {
        // Each list gets a texture of its own, so a bind in the log names the list being drawn.
        // The lightmap records share one pair, to show that shared textures are bound once.
        opaque = Tex(), ground = Tex(), groundLm = Tex(), lmTex = Tex(), lmMap = Tex();
        alphaZ = Tex(), addZ = Tex(), alpha = Tex(), add = Tex(), blend = Tex(), overlay = Tex(), overlayAdd = Tex();
        r->AddRP(Quad(opaque), 0);
        r->AddRP(Quad(ground), 0x800);
        r->AddRP(Quad(groundLm), 0x1000);
        r->AddLightmapRP(LmQuad(lmTex, lmMap), 0);
        r->AddLightmapRP(LmQuad(lmTex, lmMap), 0);
        RPLmQuadFace* empty = LmQuad(lmTex, lmMap);
        empty->numVerts = 0;
        r->AddLightmapRP(empty, 0);
        // The expected sequences hold at most two lightmap draws, both from list 0, so this record
        // shows that list 1 is not drawn by DrawScene.
        r->AddLightmapRP(LmQuad(lmTex, lmMap), 1);
        r->AddRP(Quad(alphaZ), 0x101);
        r->AddRP(Quad(addZ), 0x103);
        r->AddRP(Quad(alpha), 0x1);
        r->AddRP(Quad(add), 0x3);
        RPFace* b = Quad(blend);
        b->mtPreset = 0;
        // These factors differ from the ones the neighbouring passes use, so the log shows that
        // the blend list takes them from the record, and that the overlays after it set their own
        // again.
        b->srcAlphaMode = gfx::BLEND_DESTCOLOR;
        b->destAlphaMode = gfx::BLEND_ZERO;
        r->AddRP(b, 0x5);
        r->AddRP(Quad(overlay), 0x201);
        r->AddRP(Quad(overlayAdd), 0x203);
    }

    Calls Expected(const Calls& groundPass) {
        using namespace tol::gfx;
        // Everything but the ground pass is the same with lightmaps on or off, so the caller
        // passes only that part. The opaque lists test alpha against 207 with blending off and
        // depth writes on.
        Calls e = {
            TSS(0, TSS_MIPFILTER, TFP_LINEAR),
            TSS(0, TSS_COLOROP, TOP_MODULATE),
            TSS(0, TSS_ALPHAOP, TOP_MODULATE),
            TSS(1, TSS_COLOROP, TOP_DISABLE),
            TSS(1, TSS_ALPHAOP, TOP_DISABLE),
            RS(RENDERSTATE_FOGENABLE, 0),
            RS(RENDERSTATE_ALPHAREF, 207),
            RS(RENDERSTATE_ALPHATESTENABLE, 1),
            RS(RENDERSTATE_ALPHABLENDENABLE, 0),
            RS(RENDERSTATE_ZENABLE, 1),
            RS(RENDERSTATE_ZWRITEENABLE, 1),
            TEX(0, opaque),
            DRAW(),
            RS(RENDERSTATE_AMBIENT, 0xFFFFFFFFu),
            RS(RENDERSTATE_CULLMODE, CULL_CW),
        };
        Append(e, groundPass);
        // The alpha reference drops to 1, so nearly transparent texels pass and only alpha 0 is
        // refused. The first two lists still write depth; the next ones only test against it, and
        // the overlays at the end do without depth altogether. The closing states return the
        // factors to plain alpha blending and switch mip filtering off.
        Append(e, {
                      RS(RENDERSTATE_AMBIENT, 0),
                      RS(RENDERSTATE_CULLMODE, CULL_NONE),
                      RS(RENDERSTATE_ALPHAREF, 1),
                      RS(RENDERSTATE_ALPHABLENDENABLE, 1),
                      RS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA),
                      RS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA),
                      TEX(0, alphaZ),
                      DRAW(),
                      RS(RENDERSTATE_SRCBLEND, BLEND_ONE),
                      RS(RENDERSTATE_DESTBLEND, BLEND_ONE),
                      TEX(0, addZ),
                      DRAW(),
                      RS(RENDERSTATE_ZWRITEENABLE, 0),
                      RS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA),
                      RS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA),
                      TEX(0, alpha),
                      DRAW(),
                      RS(RENDERSTATE_FOGENABLE, 0),
                      RS(RENDERSTATE_SRCBLEND, BLEND_ONE),
                      RS(RENDERSTATE_DESTBLEND, BLEND_ONE),
                      TEX(0, add),
                      DRAW(),
                      // The blend list: the record's texture, its set-up (type 0) and factors.
                      TEX(0, blend),
                      TSS(0, TSS_TEXCOORDINDEX, 0),
                      TSS(0, TSS_COLORARG1, TA_TEXTURE),
                      TSS(0, TSS_COLORARG2, TA_DIFFUSE),
                      TSS(0, TSS_COLOROP, TOP_MODULATE),
                      TSS(0, TSS_ALPHAARG1, TA_TEXTURE),
                      TSS(0, TSS_ALPHAARG2, TA_DIFFUSE),
                      TSS(0, TSS_ALPHAOP, TOP_MODULATE),
                      TSS(1, TSS_COLOROP, TOP_DISABLE),
                      TSS(1, TSS_ALPHAOP, TOP_DISABLE),
                      RS(RENDERSTATE_SRCBLEND, BLEND_DESTCOLOR),
                      RS(RENDERSTATE_DESTBLEND, BLEND_ZERO),
                      DRAW(),
                      RS(RENDERSTATE_ZENABLE, 0),
                      RS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA),
                      RS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA),
                      TEX(0, overlay),
                      DRAW(),
                      RS(RENDERSTATE_SRCBLEND, BLEND_ONE),
                      RS(RENDERSTATE_DESTBLEND, BLEND_ONE),
                      TEX(0, overlayAdd),
                      DRAW(),
                      RS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA),
                      RS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA),
                      TSS(0, TSS_MIPFILTER, TFP_NONE),
                  });
        return e;
    }

    CTexture *opaque{}, *ground{}, *groundLm{}, *lmTex{}, *lmMap{}, *alphaZ{}, *addZ{}, *alpha{}, *add{}, *blend{},
        *overlay{}, *overlayAdd{};
};

TEST_F(PassOrderTest, LightmapsOff) {
    // With lightmaps off only the plain ground list is drawn. The 0x1000 ground record and the
    // lightmap records are submitted all the same and must leave no trace in the log.
    g_useLightmap = 0;
    SubmitFrame();
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(SceneCalls(), Expected({TEX(0, ground), DRAW()}));
}

TEST_F(PassOrderTest, LightmapsInOnePassWithMultitexture) {
    using namespace tol::gfx;
    g_useLightmap = 1;
    g_canMultiTexture = true;
    SubmitFrame();
    ASSERT_TRUE(r->DrawScene());
    // The ground list is not drawn; records sharing their textures bind them once;
    // the record without vertices is skipped.
    EXPECT_EQ(SceneCalls(), Expected({TSS(1, TSS_COLOROP, TOP_MODULATEALPHA_ADDCOLOR), TEX(0, lmTex), TEX(1, lmMap),
                                      LMDRAW(), LMDRAW(), TSS(1, TSS_COLOROP, TOP_DISABLE)}));

    // The lightmap stays on stage 1 until the next frame's opaque pass is done.
    r->AddRP(Quad(opaque), 0);
    // The log is cleared so that SceneCalls reads this second frame.
    gfx::null::ClearCalls();
    ASSERT_TRUE(r->DrawScene());
    const Calls next = SceneCalls();
    const auto it = std::find(next.begin(), next.end(), TEX(0, opaque));
    ASSERT_NE(it, next.end());
    // Makes sure two more lines exist before they are read below.
    ASSERT_LT(it + 2, next.end());
    EXPECT_EQ(*(it + 1), DRAW());
    // A null texture reads as id 0, so this is the unbinding of stage 1. It comes after the opaque
    // draw, not before it.
    EXPECT_EQ(*(it + 2), TEX(1, nullptr));
}

TEST_F(PassOrderTest, LightmapsInTwoPassesWithoutMultitexture) {
    using namespace tol::gfx;
    g_useLightmap = 1;
    g_canMultiTexture = false;
    SubmitFrame();
    ASSERT_TRUE(r->DrawScene());
    // Without multitexture the plain ground is drawn first, and the 0x1000 list is laid over it
    // with factors one and source alpha: the result is the new colour plus the old one times the
    // new alpha. The stage operations, blending and reference 207 then go back, and the records
    // with lightmap vertices are not drawn at all.
    EXPECT_EQ(SceneCalls(), Expected({TEX(0, ground), DRAW(), TSS(0, TSS_COLOROP, TOP_SELECTARG1),
                                      TSS(0, TSS_ALPHAOP, TOP_SELECTARG1), RS(RENDERSTATE_ALPHABLENDENABLE, 1),
                                      RS(RENDERSTATE_ALPHAREF, 1), RS(RENDERSTATE_SRCBLEND, BLEND_ONE),
                                      RS(RENDERSTATE_DESTBLEND, BLEND_SRCALPHA), TEX(0, groundLm), DRAW(),
                                      TSS(0, TSS_COLOROP, TOP_MODULATE), TSS(0, TSS_ALPHAOP, TOP_MODULATE),
                                      RS(RENDERSTATE_ALPHABLENDENABLE, 0), RS(RENDERSTATE_ALPHAREF, 207)}));
}

// Blend records in a row: a record sends its stage set-up and each blend factor only
// where they differ from the record before; the device keeps what the last one sent.
TEST_F(RendererTest, BlendRecordsSendOnlyTheSetUpAndFactorsThatChange) {
    using namespace tol::gfx;
    // One row holds the parts of a blend record that decide which states are sent: the stage
    // set-up type and the two factors.
    struct Blend {
        int preset;
        int32_t src, dest;
    };
    const Blend blends[] = {
        {0, BLEND_DESTCOLOR, BLEND_ZERO}, {0, BLEND_DESTCOLOR, BLEND_ZERO},  // all as before: texture and draw only
        {0, BLEND_ONE, BLEND_ZERO},                                          // the source factor alone
        {1, BLEND_ONE, BLEND_ONE},                                           // the set-up and the destination factor
        {16, BLEND_ONE, BLEND_ONE},  // no set-up of that type: nothing sent for it
        {1, BLEND_ONE, BLEND_ONE},   // type 1 again after the unknown one
    };
    CTexture* textures[std::size(blends)];
    for (size_t i = 0; i < std::size(blends); ++i) {
        textures[i] = Tex();
        RPFace* b = Quad(textures[i]);
        b->mtPreset = blends[i].preset;
        b->srcAlphaMode = blends[i].src;
        b->destAlphaMode = blends[i].dest;
        r->AddRP(b, 0x5);
    }
    gfx::null::ClearCalls();
    ASSERT_TRUE(r->DrawScene());
    const Calls all = SceneCalls();
    // The first record's texture is used in the blend list alone, so its bind marks where that
    // list begins.
    const auto first = std::find(all.begin(), all.end(), TEX(0, textures[0]));
    ASSERT_NE(first, all.end());
    const Calls setUp0 = {
        TSS(0, TSS_TEXCOORDINDEX, 0),      TSS(0, TSS_COLORARG1, TA_TEXTURE), TSS(0, TSS_COLORARG2, TA_DIFFUSE),
        TSS(0, TSS_COLOROP, TOP_MODULATE), TSS(0, TSS_ALPHAARG1, TA_TEXTURE), TSS(0, TSS_ALPHAARG2, TA_DIFFUSE),
        TSS(0, TSS_ALPHAOP, TOP_MODULATE), TSS(1, TSS_COLOROP, TOP_DISABLE),  TSS(1, TSS_ALPHAOP, TOP_DISABLE)};
    const Calls setUp1 = {TSS(0, TSS_TEXCOORDINDEX, 0),      TSS(0, TSS_COLORARG1, TA_TEXTURE),
                          TSS(0, TSS_COLORARG2, TA_DIFFUSE), TSS(0, TSS_COLOROP, TOP_MODULATE),
                          TSS(0, TSS_ALPHAARG1, TA_TEXTURE), TSS(0, TSS_ALPHAOP, TOP_SELECTARG1),
                          TSS(1, TSS_COLOROP, TOP_DISABLE),  TSS(1, TSS_ALPHAOP, TOP_DISABLE)};
    // The first record has nothing before it to compare with and sends the whole set-up and both
    // factors. The second equals it and sends only its texture and draw; the third changes the
    // source factor alone.
    Calls expected = {TEX(0, textures[0])};
    Append(expected, setUp0);
    Append(expected, {RS(RENDERSTATE_SRCBLEND, BLEND_DESTCOLOR), RS(RENDERSTATE_DESTBLEND, BLEND_ZERO), DRAW(),
                      TEX(0, textures[1]), DRAW(), TEX(0, textures[2]), RS(RENDERSTATE_SRCBLEND, BLEND_ONE), DRAW(),
                      TEX(0, textures[3])});
    Append(expected, setUp1);
    // Type 16 sends no set-up but still counts as the type before. The last record therefore sends
    // set-up 1 again, although the device had kept those states since the fourth record.
    Append(expected, {RS(RENDERSTATE_DESTBLEND, BLEND_ONE), DRAW(), TEX(0, textures[4]), DRAW(), TEX(0, textures[5])});
    Append(expected, setUp1);
    // The depth switch that follows the blend list is included, so that extra states sent after
    // the last draw would be noticed.
    Append(expected, {DRAW(), RS(RENDERSTATE_ZENABLE, 0)});
    // Guards the range taken below against running past the end of a shorter log.
    ASSERT_GE(static_cast<size_t>(all.end() - first), expected.size());
    EXPECT_EQ(Calls(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

// ---- Records that cannot change a pixel ----------------------------------------

struct ZeroAlphaStatesRow {
    const char* what;
    // The first three fields are the alpha test: whether it is on, its compare function and its
    // reference. The operations and arguments of stage 0 and then of stage 1 follow.
    uint32_t alphaTest, func, ref;
    uint32_t colorOp0, alphaOp0, alphaArg10, alphaArg20;
    uint32_t colorOp1, alphaOp1, alphaArg11;
    bool texture1;  // a texture bound in stage 1
    bool discarded;
};

// Which device states make every fragment of a record with vertex alpha 0 fail the alpha
// test, whatever its texture's texels: the test must pass only alphas above 0, and each
// stage that runs must give alpha 0 from alpha 0 (take the diffuse or the result so far,
// or multiply by one of them).
TEST_F(RendererTest, ZeroAlphaIsDiscardedOnlyWhereEveryStageKeepsItAndTheTestRefusesIt) {
    using namespace tol::gfx;
    constexpr uint32_t T = TA_TEXTURE, D = TA_DIFFUSE, C = TA_CURRENT, F = TA_TFACTOR, S = TA_SPECULAR;
    constexpr uint32_t DC = TA_DIFFUSE | TA_COMPLEMENT, DR = TA_DIFFUSE | TA_ALPHAREPLICATE;
    constexpr uint32_t GE = CMP_GREATEREQUAL, OFF = TOP_DISABLE, MOD = TOP_MODULATE;
    constexpr uint32_t SEL1 = TOP_SELECTARG1, SEL2 = TOP_SELECTARG2;
    const ZeroAlphaStatesRow rows[] = {
        {"the transparent lists' states", 1, GE, 1, MOD, MOD, T, D, OFF, OFF, T, false, true},
        {"no alpha test", 0, GE, 1, MOD, MOD, T, D, OFF, OFF, T, false, false},
        {"a reference of 0 passes alpha 0", 1, GE, 0, MOD, MOD, T, D, OFF, OFF, T, false, false},
        {"only the reference's low byte counts", 1, GE, 0x100, MOD, MOD, T, D, OFF, OFF, T, false, false},
        {"the opaque lists' reference", 1, GE, 207, MOD, MOD, T, D, OFF, OFF, T, false, true},
        {"greater than 0", 1, CMP_GREATER, 0, MOD, MOD, T, D, OFF, OFF, T, false, true},
        {"less than the reference", 1, CMP_LESS, 1, MOD, MOD, T, D, OFF, OFF, T, false, false},
        {"always", 1, CMP_ALWAYS, 1, MOD, MOD, T, D, OFF, OFF, T, false, false},
        {"the texture's alpha alone", 1, GE, 1, MOD, SEL1, T, D, OFF, OFF, T, false, false},
        {"the diffuse alpha alone", 1, GE, 1, MOD, SEL2, T, D, OFF, OFF, T, false, true},
        {"the diffuse as the first argument", 1, GE, 1, MOD, SEL1, D, T, OFF, OFF, T, false, true},
        {"the result so far in stage 0 is the diffuse", 1, GE, 1, MOD, SEL1, C, T, OFF, OFF, T, false, true},
        {"a replicated diffuse alpha", 1, GE, 1, MOD, MOD, T, DR, OFF, OFF, T, false, true},
        {"the complement of the diffuse", 1, GE, 1, MOD, MOD, T, DC, OFF, OFF, T, false, false},
        {"the texture times the texture factor", 1, GE, 1, MOD, MOD, T, F, OFF, OFF, T, false, false},
        {"the texture times the specular", 1, GE, 1, MOD, MOD, T, S, OFF, OFF, T, false, false},
        {"twice the product", 1, GE, 1, MOD, TOP_MODULATE2X, T, D, OFF, OFF, T, false, true},
        {"texture plus diffuse", 1, GE, 1, MOD, TOP_ADD, T, D, OFF, OFF, T, false, false},
        {"stage 0 alpha off keeps the diffuse", 1, GE, 1, MOD, OFF, T, T, OFF, OFF, T, false, true},
        {"stage 0 off: the diffuse as it is", 1, GE, 1, OFF, SEL1, T, T, OFF, OFF, T, false, true},
        {"stage 1 takes its texture's alpha", 1, GE, 1, MOD, SEL2, T, D, MOD, SEL1, T, true, false},
        {"stage 1 without a texture does not run", 1, GE, 1, MOD, SEL2, T, D, MOD, SEL1, T, false, true},
        {"stage 1 takes the result so far", 1, GE, 1, MOD, SEL2, T, D, MOD, SEL1, C, true, true},
        {"stage 1's alpha off", 1, GE, 1, MOD, SEL2, T, D, MOD, OFF, T, true, true},
        {"stage 1's colour off ends the stages", 1, GE, 1, MOD, SEL2, T, D, OFF, SEL1, T, true, true},
    };
    Device& d = *r->m_device;
    CTexture* texture = Tex();
    ASSERT_TRUE(texture->m_surface);
    for (const ZeroAlphaStatesRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The states are set on the device itself and no scene is drawn, so the function is asked
        // about exactly these values. A reference of 0x100 counts as 0, and "0 or more" lets alpha
        // 0 through.
        d.SetRenderState(RENDERSTATE_ALPHATESTENABLE, row.alphaTest);
        d.SetRenderState(RENDERSTATE_ALPHAFUNC, row.func);
        d.SetRenderState(RENDERSTATE_ALPHAREF, row.ref);
        d.SetTextureStageState(0, TSS_COLOROP, row.colorOp0);
        d.SetTextureStageState(0, TSS_ALPHAOP, row.alphaOp0);
        d.SetTextureStageState(0, TSS_ALPHAARG1, row.alphaArg10);
        d.SetTextureStageState(0, TSS_ALPHAARG2, row.alphaArg20);
        d.SetTextureStageState(1, TSS_COLOROP, row.colorOp1);
        d.SetTextureStageState(1, TSS_ALPHAOP, row.alphaOp1);
        d.SetTextureStageState(1, TSS_ALPHAARG1, row.alphaArg11);
        // Stage 1's second alpha argument is the result so far in every row, since no row tests
        // another value there.
        d.SetTextureStageState(1, TSS_ALPHAARG2, C);
        // Two rows have the same states and differ only here. With a texture, stage 1 replaces the
        // alpha by the texture's, so alpha 0 can become visible; without one the stage does not
        // run and the diffuse alpha of 0 stands.
        d.SetTexture(1, row.texture1 ? texture->m_surface : nullptr);
        EXPECT_EQ(ZeroAlphaIsDiscarded(d), row.discarded);
    }
}

// The four diffuse colours belong to the quad's vertices in order, with alpha in the top byte. A
// single vertex with alpha 1 is enough to keep the record, since alpha is interpolated between the
// vertices.
struct SkipRow {
    const char* what;
    uint32_t flags;
    uint32_t diffuse[4];
    int preset;      // the blend list's set-up
    bool lightmap;   // a lightmapped ground record in the frame leaves its lightmap in stage 1
    bool noTexture;  // the record's texture has no surface (drawn untextured)
    uint32_t alphaFunc;
    bool drawn;
};

// A frame of one record (and a lightmapped ground record where the row asks): which
// records are drawn and which are left out as unable to change a pixel.
TEST_F(RendererTest, RecordsWhoseVertexAlphasAreAllZeroAreLeftOutWhereTheTestRefusesThem) {
    using namespace tol::gfx;
    constexpr uint32_t GE = CMP_GREATEREQUAL;
    // White and red with alpha 0, black with full alpha, and white with alpha 0x80 and 0x10. Black
    // at full alpha matters for the additive lists: it adds nothing, yet it passes the alpha test
    // and is drawn.
    constexpr uint32_t W0 = 0x00FFFFFF, R0 = 0x00FF0000, K = 0xFF000000, H = 0x80FFFFFF, L = 0x10FFFFFF;
    const SkipRow rows[] = {
        {"alpha: every vertex alpha 0", 0x1, {W0, W0, W0, W0}, 0, false, false, GE, false},
        {"alpha: one vertex alpha 1", 0x1, {W0, 0x01FFFFFF, W0, W0}, 0, false, false, GE, true},
        {"alpha: only the last vertex visible", 0x1, {0, 0, 0, 0x80000000}, 0, false, false, GE, true},
        {"alpha: untextured, alpha 0", 0x1, {R0, R0, R0, R0}, 0, false, true, GE, false},
        {"alpha, depth written: alpha 0 writes no depth", 0x101, {0, 0, 0, 0}, 0, false, false, GE, false},
        {"additive: alpha 0 fails the test too", 0x3, {W0, W0, W0, W0}, 0, false, false, GE, false},
        {"additive, depth written", 0x103, {0, 0, 0, 0}, 0, false, false, GE, false},
        {"additive: black but opaque is drawn", 0x3, {K, K, K, K}, 0, false, false, GE, true},
        {"alpha overlay", 0x201, {0, 0, 0, 0}, 0, false, false, GE, false},
        {"additive overlay", 0x203, {0, 0, 0, 0}, 0, false, false, GE, false},
        {"overlay: half alpha", 0x201, {H, H, H, H}, 0, false, false, GE, true},
        {"opaque lists are not looked at", 0x0, {0, 0, 0, 0}, 0, false, false, GE, true},
        {"alpha 0 where the device's test passes everything", 0x1, {0, 0, 0, 0}, 0, false, false, CMP_ALWAYS, true},
        {"blend, set-up 0 (texture times diffuse)", 0x5, {0, 0, 0, 0}, 0, false, false, GE, false},
        {"blend, set-up 1 (the texture's alpha)", 0x5, {0, 0, 0, 0}, 1, false, false, GE, true},
        {"blend, set-up 3 (the diffuse alpha)", 0x5, {0, 0, 0, 0}, 3, false, false, GE, false},
        {"blend, set-up 5 without a stage-1 texture", 0x5, {0, 0, 0, 0}, 5, false, false, GE, false},
        {"blend, set-up 5 over the lightmap's alpha", 0x5, {0, 0, 0, 0}, 5, true, false, GE, true},
        {"blend, set-up 0 visible", 0x5, {L, L, L, L}, 0, false, false, GE, true},
    };
    Device& d = *r->m_device;
    for (const SkipRow& row : rows) {
        SCOPED_TRACE(row.what);
        g_useLightmap = row.lightmap ? 1 : 0;
        // The scene sequences expected in these tests hold no change of the compare function, so a
        // value set here on the device stays in force through DrawScene.
        d.SetRenderState(RENDERSTATE_ALPHAFUNC, row.alphaFunc);
        // Drawing this record leaves its lightmap bound in stage 1 when the blend list is reached.
        // Set-up 5 takes the alpha of that stage's texture, so alpha 0 in the vertices no longer
        // settles the result.
        if (row.lightmap) r->AddLightmapRP(LmQuad(Tex(), Tex()), 0);
        CTexture* texture = row.noTexture ? &g_defaultTexture : Tex();
        RPFace* rp = Quad(texture);
        for (int i = 0; i < 4; ++i) rp->verts[i].diffuse = row.diffuse[i];
        rp->mtPreset = row.preset;
        rp->srcAlphaMode = BLEND_SRCALPHA;
        rp->destAlphaMode = BLEND_INVSRCALPHA;
        r->AddRP(rp, row.flags);
        gfx::null::ClearCalls();
        ASSERT_TRUE(r->DrawScene());
        const Calls calls = SceneCalls();
        // The lightmap record is drawn with another vertex format and does not match this line, so
        // the count is that of the tested record alone.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), DRAW()), row.drawn ? 1 : 0);
        // The row without a surface is left out here, because its texture would read as id 0,
        // which names no texture in particular.
        if (!row.drawn && !row.noTexture) {
            EXPECT_EQ(std::count(calls.begin(), calls.end(), TEX(0, texture)), 0) << "nor its texture bound";
        }
        // Put back for the next row.
        d.SetRenderState(RENDERSTATE_ALPHAFUNC, GE);
    }
}

TEST_F(RendererTest, AnEmptyFrameDrawsNothing) {
    ASSERT_TRUE(r->DrawScene());
    // The search also matches the lines of indexed draws, which contain the same word.
    for (const std::string& c : SceneCalls()) EXPECT_EQ(c.find("DRAW"), std::string::npos) << c;
    EXPECT_EQ(gfx::null::CountCalls("Device::EndScene"), 1u);
}

TEST_F(RendererTest, ListsAreSortedAsDocumented) {
    CTexture *far = Tex(), *near = Tex(), *a = Tex(), *b = Tex();
    // The near record is submitted first but must be drawn second. The key is rhw, one over the
    // depth, and a smaller value is farther away: 0.1 comes before 0.9.
    r->AddRP(Quad(near, 0.9f), 0x1);
    r->AddRP(Quad(far, 0.1f), 0x1);
    // Overlays keep their submission order: B is drawn over A.
    r->AddRP(Quad(b, 0.1f), 0x201);
    // With a depth order the farther B at 0.1 would also come first, so the two kinds of order
    // agree on this pair; the submission order is what the list keeps.
    r->AddRP(Quad(a, 0.9f), 0x201);
    // Opaque records sharing a texture come together; one submitted twice is drawn twice.
    RPFace* twice = Quad(a);
    r->AddRP(twice, 0);
    r->AddRP(Quad(b), 0);
    r->AddRP(twice, 0);
    ASSERT_TRUE(r->DrawScene());
    Calls binds;
    int opaqueDraws = 0;
    bool inOpaque = true;
    for (const std::string& c : SceneCalls()) {
        if (c.rfind("TEX 0", 0) == 0) binds.push_back(c);
        // The ambient state is the first line sent after the opaque list is drawn, so it marks the
        // list's end.
        if (c == RS(gfx::RENDERSTATE_AMBIENT, 0xFFFFFFFFu)) inOpaque = false;
        if (inOpaque && c.rfind("DRAW", 0) == 0) ++opaqueDraws;
    }
    EXPECT_EQ(opaqueDraws, 3);
    // Two opaque binds, two from the alpha list and two from the overlays. A third opaque bind
    // would mean that the two records of one texture were not brought together.
    ASSERT_EQ(binds.size(), 6u);
    // a and b in either order, but a's two records together.
    const Calls opaqueAB = {TEX(0, a), TEX(0, b)}, opaqueBA = {TEX(0, b), TEX(0, a)};
    const Calls opaqueBinds(binds.begin(), binds.begin() + 2);
    EXPECT_TRUE(opaqueBinds == opaqueAB || opaqueBinds == opaqueBA);
    EXPECT_EQ(binds[2], TEX(0, far));
    EXPECT_EQ(binds[3], TEX(0, near));
    EXPECT_EQ(binds[4], TEX(0, b));
    EXPECT_EQ(binds[5], TEX(0, a));
}

// A sorted list binds a record's texture only where the device holds another: the first
// record is compared with what the device held before the list (here a texture bound
// outside the renderer), a record without vertices binds nothing, and a bind made
// between two frames is seen by the next.
TEST_F(RendererTest, ASortedListBindsATextureOnlyWhereTheDeviceHoldsAnother) {
    CTexture *a = Tex(), *b = Tex();
    const auto submit = [&](std::initializer_list<std::pair<CTexture*, bool>> records) {
        // Each record gets a larger rhw than the one before, so sorting by depth leaves the
        // submission order as it is and the expected binds can be read straight from the list.
        float rhw = 0.1f;
        for (const auto& [t, withVerts] : records) {
            RPFace* rp = Quad(t, rhw);
            r->AddRP(rp, 0x1);
            // The pointer is cleared only after AddRP, which refuses a transparent record without
            // vertices. The record is therefore in the list, but there is nothing to draw.
            if (!withVerts) rp->verts = nullptr;  // keyed, then left without vertices
            rhw += 0.05f;
        }
    };
    const auto binds = [] {
        Calls out;
        for (const std::string& c : SceneCalls())
            if (c.rfind("TEX 0", 0) == 0 || c.rfind("DRAW", 0) == 0) out.push_back(c);
        return out;
    };
    // The bind goes straight to the device, past the renderer, so the renderer has to ask what the
    // device holds and cannot rely on its own last bind.
    ASSERT_EQ(g_3dDevice.m_device->SetTexture(0, a->m_surface), gfx::Result::Ok);
    gfx::null::ClearCalls();
    submit({{a, true}, {a, true}, {b, false}, {a, true}, {b, true}, {b, true}, {a, true}});
    ASSERT_TRUE(r->DrawScene());
    // A is already bound, so its first three draws need no bind, and the B record without vertices
    // between them does not disturb that. B is then bound once for two draws, and A again for the
    // last one.
    EXPECT_EQ(binds(), (Calls{DRAW(), DRAW(), DRAW(), TEX(0, b), DRAW(), DRAW(), TEX(0, a), DRAW()}));
    ASSERT_EQ(g_3dDevice.m_device->SetTexture(0, b->m_surface), gfx::Result::Ok);
    gfx::null::ClearCalls();
    submit({{a, true}, {a, true}});
    ASSERT_TRUE(r->DrawScene());
    // The frame before ended with A bound, but B was bound from outside since then. One bind of A
    // is needed, and it serves both draws.
    EXPECT_EQ(binds(), (Calls{TEX(0, a), DRAW(), DRAW()}));
}

TEST_F(RendererTest, RecordsOfOneKeyKeepTheirSubmissionOrder) {
    using namespace tol::gfx;
    // Records of one texture or one depth, submitted so that their addresses run
    // against their order; each draw is told apart by its vertex count.
    CTexture *a = Tex(), *b = Tex();
    const auto face = [&](CTexture* t, int verts, float rhw) {
        RPFace* rp = r->BorrowRP();
        // Vertices come from the frame's buffer because the counts differ per record. They are
        // made opaque so that no record is left out for having alpha 0 throughout.
        rp->verts = r->BorrowVerts(verts);
        for (int i = 0; i < verts; ++i) {
            rp->verts[i].rhw = rhw;
            rp->verts[i].diffuse = 0xFFFFFFFFu;
        }
        rp->numVerts = verts;
        rp->primType = PRIM_TRIANGLESTRIP;
        rp->tex = t;
        return rp;
    };
    std::vector<RPFace*> faces;
    // Odd records use texture A and even ones B, every third record is far away, and record i has
    // 3 + i vertices. A count in the log thus leads back to the record: 10 vertices is record 7,
    // with A and rhw 0.5.
    for (int i = 0; i < 40; ++i) faces.push_back(face(i % 2 ? a : b, 3 + i, i % 3 ? 0.5f : 0.25f));
    for (int i = 39; i >= 0; --i) r->AddRP(faces[i], 0);
    for (int i = 39; i >= 0; --i) r->AddRP(faces[i], 0x1);
    // Opaque records are grouped by texture address, which differs from run to run, so the test
    // works out which parity comes first. std::less gives a total order even for pointers into
    // separate allocations.
    const int firstParity = std::less<const CTexture*>()(a, b) ? 1 : 0;  // a's records are the odd ones
    ASSERT_TRUE(r->DrawScene());
    std::vector<uint32_t> opaque, alpha;
    bool inOpaque = true, inAlpha = false;
    for (const std::string& c : SceneCalls()) {
        // The passes are told apart by the states that open or close them: the ambient state ends
        // the opaque list, switching depth writes off opens the alpha list and the next fog switch
        // ends it.
        if (c == RS(RENDERSTATE_AMBIENT, 0xFFFFFFFFu)) inOpaque = false;
        if (c == RS(RENDERSTATE_FOGENABLE, 0)) inAlpha = false;
        if (c == RS(RENDERSTATE_ZWRITEENABLE, 0)) inAlpha = true;
        unsigned prim = 0, fvf = 0, count = 0;
        if (std::sscanf(c.c_str(), "DRAW %u %x %u", &prim, &fvf, &count) != 3) continue;
        if (inOpaque)
            opaque.push_back(count);
        else if (inAlpha)
            alpha.push_back(count);
    }
    // Opaque: the texture with the lower address first, each texture's records as submitted.
    std::vector<uint32_t> want;
    // Submission ran from 39 down to 0, so each group is expected in falling order: the odd
    // group's counts are 42, 40, 38 and so on.
    for (int parity : {firstParity, 1 - firstParity})
        for (int i = 39; i >= 0; --i)
            if (i % 2 == parity) want.push_back(3 + i);
    EXPECT_EQ(opaque, want);
    // Alpha: far (rhw 0.25) before near, each depth's records as submitted.
    want.clear();
    // Far records are those with i divisible by 3. Each depth group keeps its falling submission
    // order, which a sort that is not stable would mix up.
    for (bool far : {true, false})
        for (int i = 39; i >= 0; --i)
            if ((i % 3 == 0) == far) want.push_back(3 + i);
    EXPECT_EQ(alpha, want);
}

TEST_F(RendererTest, ManyDepthsDrawInTheOrderOfAStableSort) {
    using namespace tol::gfx;
    // Depths over many exponents, ties, both zeros, negatives and a NaN (drawn as 0):
    // every digit of the key takes part. Each draw is told apart by its vertex count.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> exponent(-20.0f, 4.0f);
    // Both zeros have to count as equal, although their bits differ, and so does the NaN, which
    // counts as 0. Records with these depths must keep their submission order among themselves.
    const float ties[] = {0.5f, 0.25f, 0.0f, -0.0f, -1.5f, std::nanf("")};
    constexpr int kRecords = 300;
    std::vector<float> depths;
    for (int i = 0; i < kRecords; ++i)
        depths.push_back(i % 3 == 0 ? ties[random() % std::size(ties)]
                                    : (i % 7 == 0 ? -1.0f : 1.0f) * std::exp2(exponent(random)));
    for (int i = 0; i < kRecords; ++i) {
        RPFace* rp = r->BorrowRP();
        // Record i has 3 + i vertices, up to 302, which makes its draw unique in the log.
        rp->verts = r->BorrowVerts(3 + i);
        for (int v = 0; v < 3 + i; ++v) {
            rp->verts[v].rhw = depths[i];
            rp->verts[v].diffuse = 0xFFFFFFFFu;
        }
        rp->numVerts = 3 + i;
        rp->primType = PRIM_TRIANGLESTRIP;
        rp->tex = Tex();
        r->AddRP(rp, 0x1);
    }
    ASSERT_TRUE(r->DrawScene());
    std::vector<uint32_t> drawn;
    bool inAlpha = false;
    for (const std::string& c : SceneCalls()) {
        if (c == RS(RENDERSTATE_FOGENABLE, 0)) inAlpha = false;
        if (c == RS(RENDERSTATE_ZWRITEENABLE, 0)) inAlpha = true;
        unsigned prim = 0, fvf = 0, count = 0;
        if (inAlpha && std::sscanf(c.c_str(), "DRAW %u %x %u", &prim, &fvf, &count) == 3) drawn.push_back(count);
    }
    std::vector<int> order(kRecords);
    std::iota(order.begin(), order.end(), 0);
    // The NaN becomes 0 here as well. Left as it is, it would break the ordering std::stable_sort
    // requires of its comparison.
    const auto key = [&](int i) { return std::isnan(depths[i]) ? 0.0f : depths[i]; };
    // The reference order: rising rhw, so far before near, with equal keys as submitted.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<uint32_t> want;
    for (int i : order) want.push_back(static_cast<uint32_t>(3 + i));
    EXPECT_EQ(drawn, want);
}

TEST_F(RendererTest, LightmapRecordsGoByTextureThenLightmapThenSubmission) {
    g_useLightmap = 1;
    g_canMultiTexture = true;
    CTexture* t[4] = {Tex(), Tex(), Tex(), Tex()};
    // The list sorts by address, so sorting the textures first makes a smaller index mean an
    // earlier place. The rows can then be written with plain indices.
    std::sort(std::begin(t), std::end(t));
    // (texture, lightmap, vertex count) as submitted.
    const int order[][3] = {{1, 3, 4}, {0, 2, 5}, {1, 2, 6}, {0, 3, 7}, {1, 2, 8}, {0, 2, 9}};
    // Room for the longest count, so the recording device copies only real vertices.
    static lmtlvertex3d verts[std::size(order)][9] = {};
    for (size_t i = 0; i < std::size(order); ++i) {
        const auto& o = order[i];
        RPLmQuadFace* rp = LmQuad(t[o[0]], t[o[1]]);
        // The record's own four vertices are replaced by a static array of nine, since the counts,
        // which identify the draws, go up to 9.
        rp->verts = verts[i];
        rp->numVerts = o[2];
        r->AddLightmapRP(rp, 0);
    }
    ASSERT_TRUE(r->DrawScene());
    std::vector<uint32_t> counts;
    for (const auto& c : gfx::null::CallsOf("Device::DrawPrimitive"))
        if (c.b == FVF_LMTLVERTEX) counts.push_back(c.c);
    // Texture 0 with lightmap 2 comes first, with counts 5 and 9 as submitted, then 0 with 3 (7),
    // then 1 with 2 (6 and 8) and last 1 with 3 (4).
    EXPECT_EQ(counts, (std::vector<uint32_t>{5, 9, 7, 6, 8, 4}));
}

TEST_F(RendererTest, IndexedRecordsAndAFailedSceneStart) {
    CTexture* t = Tex();
    // The four vertices are drawn as two triangles through six indices, which takes the indexed
    // draw call.
    RPFace* rp = Quad(t);
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    rp->indices = indices;
    rp->numIndices = 6;
    rp->primType = PRIM_TRIANGLELIST;
    r->AddRP(rp, 0);
    // Indices left from the last frame with a count of 0 draw the vertices as they are.
    RPFace* stale = Quad(t);
    stale->indices = indices;
    // The count decides, not the pointer: with 0 indices the record goes through the plain draw
    // call.
    stale->numIndices = 0;
    r->AddRP(stale, 0);
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(gfx::null::CountCalls("Device::DrawIndexedPrimitive"), 1u);
    EXPECT_EQ(gfx::null::CountCalls("Device::DrawPrimitive"), 1u);

    r->AddRP(Quad(t), 0x201);
    // The scene now fails to start. DrawScene must report it and still empty the lists, or their
    // records would stay queued after the pools have started to reuse them.
    gfx::null::GetConfig().failures["Device::BeginScene"] = gfx::Result::Failed;
    gfx::null::ClearCalls();
    EXPECT_FALSE(r->DrawScene());
    // Taken back at once, so that later scenes can start again.
    gfx::null::GetConfig().failures.clear();
    EXPECT_TRUE(r->m_alphaOverlayList.empty());
    EXPECT_EQ(gfx::null::CountCalls("Device::DrawPrimitive"), 0u);
    EXPECT_EQ(r->m_frameWidth, 64);
}

// ---- Texture-stage set-ups ------------------------------------------------------

TEST_F(RendererTest, TextureStageSetups) {
    using namespace tol::gfx;
    // An arbitrary mark written into the states before each set-up. Where the table still expects
    // it afterwards, the set-up must not have touched that state.
    constexpr uint32_t X = 0xEEEEu;  // left as it was
    constexpr uint32_t T = TA_TEXTURE, D = TA_DIFFUSE, C = TA_CURRENT;
    constexpr uint32_t TC = TA_TEXTURE | TA_COMPLEMENT, TR = TA_TEXTURE | TA_ALPHAREPLICATE;
    // stage 0: colour op, arg 1, arg 2, alpha op, arg 1, arg 2; stage 1: colour op, arg 1, arg 2,
    // alpha op, alpha arg 1, texcoord index.
    const uint32_t table[16][12] = {
        {TOP_MODULATE, T, D, TOP_MODULATE, T, D, TOP_DISABLE, X, X, TOP_DISABLE, X, X},
        {TOP_MODULATE, T, D, TOP_SELECTARG1, T, X, TOP_DISABLE, X, X, TOP_DISABLE, X, X},
        {TOP_MODULATE, T, D, TOP_SELECTARG1, T, X, TOP_DISABLE, X, X, TOP_DISABLE, X, X},
        {TOP_ADD, T, D, TOP_SELECTARG2, X, D, TOP_DISABLE, X, X, TOP_DISABLE, X, X},
        {TOP_BLENDTEXTUREALPHA, T, D, TOP_SELECTARG2, X, D, TOP_DISABLE, X, X, TOP_DISABLE, X, X},
        {TOP_MODULATE, T, D, TOP_SELECTARG2, X, D, TOP_MODULATE, T, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, TC, D, TOP_SELECTARG2, X, D, TOP_MODULATE, TC, C, TOP_SELECTARG1, T, 1},
        {TOP_SELECTARG1, T, X, TOP_SELECTARG1, T, X, TOP_MODULATE, TR, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, T, D, TOP_SELECTARG1, T, X, TOP_ADD, T, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, T, D, TOP_SELECTARG2, X, D, TOP_BLENDTEXTUREALPHA, T, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, T, D, TOP_SELECTARG2, X, D, TOP_BLENDDIFFUSEALPHA, T, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, T, D, TOP_SELECTARG2, X, D, TOP_ADD, T, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, T, D, TOP_SELECTARG2, X, D, TOP_ADD, TC, C, TOP_SELECTARG1, T, 1},
        {TOP_ADD, T, D, TOP_SELECTARG1, T, X, TOP_MODULATE, T, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, T, D, TOP_SELECTARG2, X, D, TOP_MODULATE2X, T, C, TOP_SELECTARG1, T, 1},
        {TOP_MODULATE, T, D, TOP_SELECTARG2, X, D, TOP_ADDSIGNED, T, C, TOP_SELECTARG1, T, 1},
    };
    Device& d = *g_3dDevice.m_device;
    // Both arrays follow the column order of the table, stage 0 in columns 0 to 5 and stage 1 in
    // columns 6 to 11, so one index serves table and state.
    const TextureStageStateType s0[6] = {TSS_COLOROP, TSS_COLORARG1, TSS_COLORARG2,
                                         TSS_ALPHAOP, TSS_ALPHAARG1, TSS_ALPHAARG2};
    const TextureStageStateType s1[6] = {TSS_COLOROP, TSS_COLORARG1, TSS_COLORARG2,
                                         TSS_ALPHAOP, TSS_ALPHAARG1, TSS_TEXCOORDINDEX};
    for (int type = 0; type < 16; ++type) {
        // The mark is written again for each type; otherwise values sent for the type before would
        // hide a state that this one leaves alone.
        for (auto s : s0) d.SetTextureStageState(0, s, X);
        for (auto s : s1) d.SetTextureStageState(1, s, X);
        d.SetTextureStageState(0, TSS_TEXCOORDINDEX, X);
        r->SetTextureStageSetup(type);
        uint32_t v = 0;
        for (int i = 0; i < 6; ++i) {
            d.GetTextureStageState(0, s0[i], v);
            EXPECT_EQ(v, table[type][i]) << "type " << type << " stage 0 state " << s0[i];
            d.GetTextureStageState(1, s1[i], v);
            EXPECT_EQ(v, table[type][6 + i]) << "type " << type << " stage 1 state " << s1[i];
        }
        // Stage 0 uses the first set of texture coordinates in all 16 types, so this state is
        // checked here and has no column in the table.
        d.GetTextureStageState(0, TSS_TEXCOORDINDEX, v);
        EXPECT_EQ(v, 0u) << type;
    }
    gfx::null::ClearCalls();
    // Types just outside 0 to 15 on either side are ignored and send nothing.
    r->SetTextureStageSetup(16);
    r->SetTextureStageSetup(-1);
    EXPECT_EQ(gfx::null::CountCalls("Device::SetTextureStageState"), 0u);
}

// ---- Fog ------------------------------------------------------------------------

TEST(FogSpecular, FactorsOverTheDepthRange) {
    // The depth is 1 / rhw, and t = (depth - 10) / 1490 runs from 0 at depth 10 to 1 at depth
    // 1500. The factor in the top byte is 255 where fog begins and 0 where it is full, and depths
    // outside the range are clamped.
    g_fogStart = 0.0f;
    g_fogEnd = 1.0f;
    EXPECT_EQ(GetFogSpecular(1.0f / 10.0f), 0xFF000000u);
    EXPECT_EQ(GetFogSpecular(1.0f / 1500.0f), 0u);
    EXPECT_EQ(GetFogSpecular(1.0f / 5000.0f), 0u);
    EXPECT_EQ(GetFogSpecular(1.0f), 0xFF000000u);  // nearer than 10 is clamped
    EXPECT_EQ(GetFogSpecular(0.0f), 0u);
    EXPECT_EQ(GetFogSpecular(std::nanf("")), 0xFF000000u);
    g_fogStart = 0.25f;
    g_fogEnd = 0.75f;
    // Depth 755 gives t = 745 / 1490 = 0.5, which is halfway from 0.25 to 0.75. Half of 255 is
    // 127.5, cut to 0x7F.
    EXPECT_EQ(GetFogSpecular(1.0f / 755.0f), 0x7F000000u);  // t = 0.5
    g_fogStart = g_fogEnd = 0.5f;
    // An empty range cannot be divided by, so t is taken directly: 0.25 leaves 0.75 of 255, which
    // is 191.25 and becomes 0xBF.
    EXPECT_EQ(GetFogSpecular(1.0f / (0.25f * 1490 + 10)), 0xBF000000u);  // t used unscaled
    // This test has no fixture that saves the fog range, so it leaves the range from 0 to 1
    // itself.
    g_fogStart = 0.0f;
    g_fogEnd = 1.0f;
}

TEST_F(RendererTest, VertexFogIsAppliedOnceAndWrittenIntoSubmittedVertices) {
    using namespace tol::gfx;
    g_fogStart = 0.1f;
    g_fogEnd = 0.5f;
    g_fogColor = 0xFF808080u;
    g_fogDensity = 0.25f;
    RPFace* before = Quad(Tex(), 1.0f / 1500);
    r->AddRP(before, 0);
    // At depth 1500 the factor would be 0, so the untouched value shows that AddRP writes no fog
    // before the first EnableFog.
    EXPECT_EQ(before->verts[0].specular, 0xFF000000u);  // not yet: no fog was ever enabled
    r->EnableFog(true);
    // EnableFog also chooses the mode: linear fog by range.
    EXPECT_EQ(g_fogMode, FOG_LINEAR);
    EXPECT_EQ(g_rangeFogEnable, 1);
    RPFace* rp = Quad(Tex(), 1.0f / 1500);
    r->AddRP(rp, 0x201);
    EXPECT_EQ(rp->verts[3].specular, 0u);
    RPLmQuadFace* lm = LmQuad(Tex(), Tex());
    // Depth 10 is nearer than the fog's start, so the factor stays at its maximum. The quad before
    // it lies at depth 1500, past the end, and gets 0.
    for (auto& v : lm->quadVerts) v.rhw = 0.1f;
    r->AddLightmapRP(lm, 0);
    EXPECT_EQ(lm->verts[0].specular, 0xFF000000u);

    gfx::null::ClearCalls();
    ASSERT_TRUE(r->DrawScene());
    const Calls calls = SceneCalls();
    // The first 14 lines hold the fog set-up together with the states around it, to show that it
    // goes out ahead of the first draw. Start and end are sent as depths: 0.1 becomes 159 and 0.5
    // becomes 755.
    const Calls head(calls.begin(), calls.begin() + 14);
    EXPECT_EQ(head, (Calls{TSS(0, TSS_MIPFILTER, TFP_LINEAR), "XFORM 1", "XFORM 2", "XFORM 3",
                           RS(RENDERSTATE_FOGCOLOR, 0xFF808080u), RSF(RENDERSTATE_FOGSTART, 0.1f * 1490 + 10),
                           RSF(RENDERSTATE_FOGEND, 0.5f * 1490 + 10), RSF(RENDERSTATE_FOGDENSITY, 0.25f),
                           RS(RENDERSTATE_FOGTABLEMODE, FOG_NONE), RS(RENDERSTATE_FOGVERTEXMODE, FOG_LINEAR),
                           RS(RENDERSTATE_RANGEFOGENABLE, 1), TSS(0, TSS_COLOROP, TOP_MODULATE),
                           TSS(0, TSS_ALPHAOP, TOP_MODULATE), TSS(1, TSS_COLOROP, TOP_DISABLE)}));
    EXPECT_NE(std::find(calls.begin(), calls.end(), RS(RENDERSTATE_FOGENABLE, 1)), calls.end());
    // The projection of the fog set-up: 15 degrees over the renderer's aspect.
    Matrix4 proj;
    g_3dDevice.m_device->GetTransform(TRANSFORMSTATE_PROJECTION, proj);
    // The field of view is 15 degrees, so the half angle is 7.5 degrees or 0.1309 radians, and its
    // cotangent scales y. For x that is multiplied by 48 / 64 = 0.75.
    EXPECT_NEAR(proj.m[1][1], std::cos(0.1309) / std::sin(0.1309), 1e-3);
    EXPECT_NEAR(proj.m[0][0], 0.75 * std::cos(0.1309) / std::sin(0.1309), 1e-3);

    gfx::null::ClearCalls();
    ASSERT_TRUE(r->DrawScene());
    // No transform in the second frame: the fog set-up is sent once after it is enabled and not
    // with each scene.
    EXPECT_EQ(gfx::null::CountCalls("Device::SetTransform"), 0u);

    // Fog switched off again: the specular still carries the factor.
    r->EnableFog(false);
    RPFace* off = Quad(Tex(), 1.0f / 1500);
    // Set to the unfogged value first, so that the 0 expected below can only come from AddRP.
    // Having once been enabled, fog keeps being written into the vertices even while it is
    // switched off.
    off->verts[0].specular = 0xFF000000u;
    r->AddRP(off, 0);
    EXPECT_EQ(off->verts[0].specular, 0u);
    gfx::null::ClearCalls();
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(gfx::null::CountCalls("Device::SetTransform"), 0u);
}

TEST_F(RendererTest, FogOnADeviceWithoutVertexFog) {
    using namespace tol::gfx;
    // Removes the vertex fog capability from the device description, to take the path for hardware
    // without it.
    g_3dDevice.m_deviceDesc.triRasterCaps &= ~PRASTERCAPS_FOGVERTEX;
    r->EnableFog(true);
    gfx::null::ClearCalls();
    ASSERT_TRUE(r->DrawScene());
    Calls calls = SceneCalls();
    // Without a fog set-up the fog switch is the sixth line, right after the five texture-stage
    // states.
    EXPECT_EQ(calls[5], RS(RENDERSTATE_FOGENABLE, 0));  // silently off
    EXPECT_EQ(std::find(calls.begin(), calls.end(), RS(RENDERSTATE_RANGEFOGENABLE, 1)), calls.end());
    EXPECT_TRUE(Boxes().empty());

    RPFace* rp = Quad(Tex(), 1.0f / 1500);
    r->AddRP(rp, 0);
    EXPECT_EQ(rp->verts[0].specular, 0xFF000000u);
    r->EndFrame();

    // EnableFog sets the mode to linear itself, so the exponential mode has to be written after
    // it. On this device linear fog is dropped without a word, while another mode shows the
    // message box once.
    r->EnableFog(true);
    g_fogMode = FOG_EXP;
    ASSERT_TRUE(r->DrawScene());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Error: Your graphic accelerator does not support fog effect.");
    g_fogMode = FOG_LINEAR;
}

// ---- Frame helpers --------------------------------------------------------------

TEST_F(RendererTest, ClearFlipAndLight) {
    r->m_bgColor = 0xFF123456u;
    // The three calls cover colour with depth, depth alone, and a clear to the background colour.
    // Clear(true) uses opaque black even though m_bgColor holds another colour.
    r->Clear(true);
    r->Clear(false);
    r->ClearBackground();
    auto clears = gfx::null::CallsOf("Device::Clear");
    ASSERT_EQ(clears.size(), 3u);
    EXPECT_EQ(clears[0].b, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER);
    EXPECT_EQ(clears[0].c, 0xFF000000u);
    EXPECT_EQ(clears[1].b, gfx::CLEAR_ZBUFFER);
    EXPECT_EQ(clears[2].c, 0xFF123456u);

    const uint32_t frames = r->m_frameCounter;
    gfx::null::ClearCalls();
    r->Flip(false);
    EXPECT_EQ(r->m_frameCounter, frames + 1);
    EXPECT_EQ(r->m_fpsFrameCount, 1u);
    EXPECT_EQ(r->m_lockedBitCount, 32u);
    EXPECT_EQ(r->m_lockedPitch, 64 * 4);
    // Flip locks the back buffer once, and the pitch and bit depth checked above are the ones it
    // recorded: 64 pixels of 4 bytes give 256.
    EXPECT_EQ(gfx::null::CountCalls("Surface::Lock"), 1u);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Blt"), 1u);  // the presentation

    r->SetLight(vector3d(0, -1, 0.5f), vector3d(0.5f, 0.25f, 1), vector3d(0.1f, 0.2f, 0.3f));
    auto lights = gfx::null::CallsOf("Device::SetLight");
    ASSERT_EQ(lights.size(), 1u);
    gfx::Light light;
    // The log keeps the raw bytes handed to the device, which are copied back into the structure
    // to read its fields.
    std::memcpy(&light, lights[0].data.data(), sizeof light);
    EXPECT_EQ(light.type, gfx::LIGHT_DIRECTIONAL);
    // The direction goes to the device with its sign turned: (0, -1, 0.5) becomes (0, 1, -0.5).
    EXPECT_FLOAT_EQ(light.direction[1], 1.0f);
    EXPECT_FLOAT_EQ(light.direction[2], -0.5f);
    EXPECT_FLOAT_EQ(light.diffuse[0], 0.5f);
    EXPECT_FLOAT_EQ(light.diffuse[3], 255.0f);
    EXPECT_FLOAT_EQ(light.ambient[2], 0.3f);
    auto enable = gfx::null::CallsOf("Device::LightEnable");
    ASSERT_EQ(enable.size(), 1u);
    EXPECT_EQ(enable[0].b, 1u);
}

TEST_F(RendererTest, FilledRectangles) {
    // A colour with alpha 0 adds no record at all.
    DrawFilledRect(0, 0, 10, 10, 0x00FFFFFFu);
    EXPECT_TRUE(r->m_alphaOverlayList.empty());
    DrawFilledRect(5, 6, 10, 20, 0x40000000u);
    ASSERT_EQ(r->m_alphaOverlayList.size(), 1u);
    const RPFace* rp = r->m_alphaOverlayList[0].second;
    EXPECT_EQ(rp->tex, &g_defaultTexture);
    // The third and fourth arguments are width and height, so the last vertex lies at 5 + 10 = 15
    // and 6 + 20 = 26.
    EXPECT_FLOAT_EQ(rp->verts[3].x, 15.0f);
    EXPECT_FLOAT_EQ(rp->verts[3].y, 26.0f);
    EXPECT_FLOAT_EQ(rp->verts[0].z, 0.000001f);
    EXPECT_FLOAT_EQ(rp->verts[0].rhw, 0.999999f);
    EXPECT_EQ(rp->verts[1].diffuse, 0x40000000u);
    EXPECT_FLOAT_EQ(rp->verts[2].u, 0.0f);
    r->EndFrame();
}

TEST_F(RendererTest, TextGoesStraightOntoTheBackBuffer) {
    // The buffer starts out all zero, so each pixel that differs afterwards belongs to the text.
    // No scene is drawn: the text is there as soon as DrawScreenText returns.
    FillBackBuffer(std::vector<uint32_t>(64 * 48, 0));
    DrawScreenText(2, 3, "Hello", 0xFFFFFF);
    const auto shown = ReadBackBuffer();
    int lit = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            if (!shown[y * 64 + x]) continue;
            ++lit;
            EXPECT_GE(x, 2);
            EXPECT_GE(y, 3);
            EXPECT_LT(y, 3 + 20);
        }
    EXPECT_GT(lit, 10);
    // The second argument is a number of characters, with 0 meaning the whole string, so 2
    // measures just the start of the word and gives a smaller width.
    const auto whole = MeasureText("Hello", 0, 0, 12, false), part = MeasureText("Hello", 2, 0, 12, false);
    EXPECT_GT(whole.first, part.first);
    EXPECT_GT(part.first, 0);
    EXPECT_GT(whole.second, 0);
    EXPECT_EQ(MeasureText("", 0, 0, 12, false), (std::pair<int, int>{0, 0}));
}

// ---- Screen overlays ------------------------------------------------------------

// The overlay quads drawn, each as "texture (left,top,right,bottom)
// rhw colour s0 t0 s1 t1", and the sprites drawn through the resources' seam. The
// quads are taken off the renderer's list.
struct Drawn {
    std::vector<std::string> textures;
    std::vector<std::string> sprites;

    void TakeQuads(CRenderer& r) {
        // Vertex 0 is the top left corner and vertex 3 the bottom right, which together describe
        // the rectangle. The overlay list keeps its submission order, so the strings come out in
        // the order the quads were added.
        for (const auto& [key, rp] : r.m_alphaOverlayList) {
            const tlvertex3d& tl = rp->verts[0];
            const tlvertex3d& br = rp->verts[3];
            char buf[400];
            std::snprintf(buf, sizeof buf, "%s (%g,%g,%g,%g) %g %08X %g %g %g %g", rp->tex ? rp->tex->GetName() : "-",
                          tl.x, tl.y, br.x, br.y, tl.rhw, tl.diffuse, tl.u, tl.v, br.u, br.v);
            textures.push_back(buf);
        }
        // Ending the frame empties the lists, so the next call sees only quads added since this
        // one.
        r.EndFrame();
    }
};

void Record(Drawn& d) {
    // The hook holds a reference to the recorder, so it may be called only while that object
    // lives. Assigning a fresh Drawn to the same variable keeps the reference valid and just
    // empties the record.
    GetRenderResourceSeam().drawSprite = [&d](float x, float y, const char* act, const char* spr, int action,
                                              int motion, float zoom, float angle, uint32_t colour) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%s %s %d %d at %g,%g %g %g %08X", act, spr, action, motion, x, y, zoom, angle,
                      colour);
        d.sprites.push_back(buf);
    };
}

const std::string kRankAct = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.act";
const std::string kRankSpr = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.spr";
std::string Digit(int d, int x, int y) {
    // A digit is drawn by using it as the sprite's action number, with motion 0, zoom 1, angle 0
    // and opaque white.
    return kRankAct + " " + kRankSpr + " " + std::to_string(d) + " 0 at " + std::to_string(x) + "," +
           std::to_string(y) + " 1 0 FFFFFFFF";
}

TEST_F(RendererTest, TeamScoreShowsTheLastTwoDigits) {
    // The overlay's positions depend on the size of the screen, so the numbers below hold for 640
    // x 480.
    r->SetSize(640, 480);
    Drawn d;
    Record(d);
    // One score above 99 and one with a single digit. From 123 only 3 and 2 are drawn, the last
    // digit first and the tens 32 pixels to its left; the 5 lines up with the 3.
    g_teamScoreA = 123;
    g_teamScoreB = 5;
    r->DrawTeamScore();
    d.TakeQuads(*r);
    ASSERT_EQ(d.textures.size(), 2u);
    EXPECT_EQ(d.textures[0], "effect\\\xBB\xE7\xC0\xDA(A).bmp (360,26,408,74) 0.0999 CDFFFFFF 0 0 1 1");
    EXPECT_EQ(d.textures[1], "effect\\\xB5\xB6\xBC\xF6\xB8\xAE(B).bmp (360,84,408,132) 0.0999 CDFFFFFF 0 0 1 1");
    // Two digits in either score move every digit 32 pixels right.
    EXPECT_EQ(d.sprites, (std::vector<std::string>{Digit(3, 465, 50), Digit(2, 433, 50), Digit(5, 465, 108)}));

    d = Drawn{};
    g_teamScoreA = 7;
    // A score of 0 is still shown as a digit, and with single digits on both sides they stand at
    // 433, not 465.
    g_teamScoreB = 0;
    r->DrawTeamScore();
    d.TakeQuads(*r);
    EXPECT_EQ(d.textures.size(), 2u);
    EXPECT_EQ(d.sprites, (std::vector<std::string>{Digit(7, 433, 50), Digit(0, 433, 108)}));

    d = Drawn{};
    // A negative score on one side hides the whole display, including the other side's 7.
    g_teamScoreB = -1;
    r->DrawTeamScore();
    d.TakeQuads(*r);
    EXPECT_TRUE(d.textures.empty());
    EXPECT_TRUE(d.sprites.empty());
}

TEST_F(RendererTest, GradeNoticeFadesInOnTheHourAndOutAfterTenSeconds) {
    r->SetSize(640, 480);
    Drawn d;
    auto draw = [&](const std::tm& t) {
        r->DrawGameGradeNotice(t);
        d.TakeQuads(*r);
    };
    std::tm t{};
    t.tm_hour = 14;
    t.tm_min = 5;
    // At five past the hour nothing starts, although the seconds are 0.
    draw(t);  // not on the hour
    EXPECT_TRUE(d.textures.empty());

    t.tm_min = 0;
    t.tm_sec = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // Forty frames share a second, so 300 frames stay within seconds 0 to 7, before the
        // fade-out begins.
        t.tm_sec = frame / 40;  // 0..7
        draw(t);
    }
    ASSERT_EQ(d.textures.size(), 300u);
    // The alpha rises by one per frame, from 1 in the first. Frame 219 reaches 220, which is 0xDC,
    // and it stays there up to frame 299.
    EXPECT_EQ(d.textures[0].substr(d.textures[0].find('(')), "(297,45,500,160) 0.0999 01FFFFFF 0 0 1 1");
    EXPECT_NE(d.textures[219].find(" DCFFFFFF "), std::string::npos);  // 220
    EXPECT_NE(d.textures[299].find(" DCFFFFFF "), std::string::npos);
    EXPECT_EQ(r->m_gradeNoticePhase, 1);

    d = Drawn{};
    t.tm_sec = 10;
    int frames = 0;
    // The limit ends the loop if the phase does not come back to 0, so a failure shows up as a
    // wrong count and not as a hang.
    while (r->m_gradeNoticePhase != 0 && frames < 1000) {
        draw(t);
        ++frames;
        // The clock moves on in the middle of the fade, which has to run to its end whatever the
        // second is.
        if (frames == 100) t.tm_sec = 30;
    }
    EXPECT_EQ(frames, 220);
    // The fade takes 220 frames from alpha 220 down to 0, and the last of them, at 0, draws
    // nothing. That leaves 219 quads, the last with alpha 1.
    EXPECT_EQ(d.textures.size(), 219u);
    EXPECT_NE(d.textures.back().find(" 01FFFFFF "), std::string::npos);

    // Later in the same minute nothing starts again.
    t.tm_sec = 40;
    // Minute 0 has not passed yet, and a notice already shown must not come back within it.
    draw(t);
    EXPECT_EQ(d.textures.size(), 219u);
}

TEST_F(RendererTest, ScreenEffectsFollowTheServiceTypeAndTheSession) {
    Drawn d;
    Record(d);
    int effectOn = 0, battle = 0;
    // Both hooks read local variables by reference, so the test switches effects and battle map by
    // changing the variables.
    GetRenderSessionSeam().isEffectOn = [&] { return effectOn != 0; };
    GetRenderSessionSeam().isBattleMap = [&] { return battle; };
    g_teamScoreA = g_teamScoreB = 1;
    g_serviceType = ServiceType::China;
    r->DrawScreenEffects();
    d.TakeQuads(*r);
    EXPECT_TRUE(d.textures.empty());
    battle = 1;
    r->DrawScreenEffects();
    d.TakeQuads(*r);
    // Two textures are the two sides of the team score, which now appears because the map counts
    // as a battle map.
    EXPECT_EQ(d.textures.size(), 2u);
    g_screenWaveCount = 1;
    g_screenWaveMode = 0;
    // Phase 16 is the last step of the tearing effect, so a single run takes the count from 1 to
    // 0. That makes the count show whether the wave ran.
    g_screenWavePhase = 16;
    r->DrawScreenEffects();
    EXPECT_EQ(g_screenWaveCount, 1);  // effects off: no wave
    effectOn = 1;
    r->DrawScreenEffects();
    EXPECT_EQ(g_screenWaveCount, 0);
    r->EndFrame();
}

class ScreenWaveTest : public RendererTest {
protected:
    // Left empty on purpose, since the inherited one opens a 64 x 48 device. Here each test opens
    // the size it needs.
    void SetUp() override {}
    void Open(uint32_t w, uint32_t h) {
        OpenDevice({.width = w, .height = h});
        r = g_renderer;
        // The sine wave reads its angles from the tables, so they must be filled before it is
        // drawn.
        InitTrigTables();
    }
    // Each pixel holds its row and column.
    std::vector<uint32_t> Pattern(uint32_t w, uint32_t h) {
        // The value is the row times 65536 plus the column, so a moved pixel tells exactly where
        // it came from. The rows here stay below 256, which leaves the top byte zero.
        std::vector<uint32_t> p(w * h);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) p[y * w + x] = y << 16 | x;
        return p;
    }
};

TEST_F(ScreenWaveTest, TearingRepeatsBandsAndRunsDown) {
    Open(4, 8);
    const auto pattern = Pattern(4, 8);
    FillBackBuffer(pattern);
    g_screenWaveCount = 2;
    g_screenWaveMode = 0;
    g_screenWavePhase = 0;  // taken as 2: bands of 2 rows
    r->DrawScreenWave();
    const auto out = ReadBackBuffer();
    // Each odd row shows the row below it: row 1 holds row 2 and row 5 holds row 6. Row 7 has none
    // below and keeps its own.
    const uint32_t rows[8] = {0, 2, 2, 4, 4, 6, 6, 7};
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 4; ++x) ASSERT_EQ(out[y * 4 + x], rows[y] << 16 | x) << x << "," << y;
    EXPECT_EQ(g_screenWavePhase, 4);
    EXPECT_EQ(g_screenWaveCount, 2);
    // The phase moves by 2 with each call. Starting from 4, six calls bring it to 16 with the
    // count untouched; the seventh draws phase 16, wraps to 2 and takes one off the count.
    for (int i = 0; i < 6; ++i) r->DrawScreenWave();  // phases 4 .. 14
    EXPECT_EQ(g_screenWavePhase, 16);
    EXPECT_EQ(g_screenWaveCount, 2);
    r->DrawScreenWave();
    EXPECT_EQ(g_screenWavePhase, 2);
    EXPECT_EQ(g_screenWaveCount, 1);
}

TEST_F(ScreenWaveTest, TheSineWaveShiftsRowsButNotALeftShiftedTopRow) {
    Open(200, 4);
    const auto pattern = Pattern(200, 4);
    FillBackBuffer(pattern);
    g_screenWaveCount = 5;
    g_screenWaveMode = 2;
    // The phase moves by 7 first, and the bottom row uses the new value of 270 degrees, where the
    // sine is at its lowest.
    g_screenWavePhase = 263;  // 270 for the bottom row: two pixels left
    r->DrawScreenWave();
    EXPECT_EQ(g_screenWavePhase, 270);
    EXPECT_EQ(g_screenWaveCount, 5);
    const auto out = ReadBackBuffer();
    const int shift[4] = {0, 1, 1, 2};  // rows 0..3: the top row stays
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 200; ++x) {
            // A row shifted left by n shows the pixel n columns further right. The last n columns
            // have no such pixel and keep their own: in row 3 these are columns 198 and 199.
            const int from = x + shift[y] < 200 ? x + shift[y] : x;
            ASSERT_EQ(out[y * 200 + x], static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(from)) << x << "," << y;
        }
    // 355 + 7 = 362 passes 359, and 353 is taken off, which leaves 9.
    g_screenWavePhase = 355;
    r->DrawScreenWave();
    EXPECT_EQ(g_screenWavePhase, 9);  // above 359 comes back by 353
}

}  // namespace
