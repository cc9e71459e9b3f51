#include "render/renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>

#include "app/globals.h"
#include "platform/os/clock.h"
#include "render/3d_device.h"
#include "render/dc.h"
#include "render/surface_link.h"
#include "render/text_writer.h"
#include "render/texture.h"

namespace gfx = tol::gfx;

CRenderer* g_renderer = nullptr;
float g_screenHeightFactor = 0.0f;
float g_spriteScaleX = 0.0f;
float g_spriteScaleY = 0.0f;
float g_spriteBaseScale = 0.16f;

float g_fogStart = 0.0f;
float g_fogEnd = 1.0f;
uint32_t g_fogColor = 0;
float g_fogDensity = 0.0f;
uint32_t g_fogMode = gfx::FOG_NONE;
int32_t g_rangeFogEnable = 0;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr size_t kListReserve = 1000;

// A key that is not a number would break the ordering the sort relies on.
float SortKey(float k) { return std::isnan(k) ? 0.0f : k; }

// Sort keys: a texture by its address, a depth by an integer that orders as the
// float does (0 and -0 alike).
uint64_t TextureKey(const CTexture* t) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t)); }
uint64_t DepthKey(float k) {
    const uint32_t bits = std::bit_cast<uint32_t>(k == 0.0f ? 0.0f : k);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// One texture-stage set-up; kUnset marks an argument the set-up leaves alone.
constexpr uint32_t kUnset = 0xFFFFFFFFu;
struct StageSetup {
    uint32_t colorOp, colorArg1, colorArg2;
    uint32_t alphaOp, alphaArg1, alphaArg2;
    uint32_t stage1ColorOp, stage1ColorArg1;  // types 5..15 only
};

constexpr uint32_t T = gfx::TA_TEXTURE, D = gfx::TA_DIFFUSE;
constexpr uint32_t TC = gfx::TA_TEXTURE | gfx::TA_COMPLEMENT, TR = gfx::TA_TEXTURE | gfx::TA_ALPHAREPLICATE;
constexpr uint32_t MOD = gfx::TOP_MODULATE, SEL1 = gfx::TOP_SELECTARG1, SEL2 = gfx::TOP_SELECTARG2;

constexpr StageSetup kStageSetups[16] = {
    {MOD, T, D, MOD, T, D, kUnset, kUnset},
    {MOD, T, D, SEL1, T, kUnset, kUnset, kUnset},
    {MOD, T, D, SEL1, T, kUnset, kUnset, kUnset},
    {gfx::TOP_ADD, T, D, SEL2, kUnset, D, kUnset, kUnset},
    {gfx::TOP_BLENDTEXTUREALPHA, T, D, SEL2, kUnset, D, kUnset, kUnset},
    {MOD, T, D, SEL2, kUnset, D, MOD, T},
    {MOD, TC, D, SEL2, kUnset, D, MOD, TC},
    {SEL1, T, kUnset, SEL1, T, kUnset, MOD, TR},
    {MOD, T, D, SEL1, T, kUnset, gfx::TOP_ADD, T},
    {MOD, T, D, SEL2, kUnset, D, gfx::TOP_BLENDTEXTUREALPHA, T},
    {MOD, T, D, SEL2, kUnset, D, gfx::TOP_BLENDDIFFUSEALPHA, T},
    {MOD, T, D, SEL2, kUnset, D, gfx::TOP_ADD, T},
    {MOD, T, D, SEL2, kUnset, D, gfx::TOP_ADD, TC},
    {gfx::TOP_ADD, T, D, SEL1, T, kUnset, MOD, T},
    {MOD, T, D, SEL2, kUnset, D, gfx::TOP_MODULATE2X, T},
    {MOD, T, D, SEL2, kUnset, D, gfx::TOP_ADDSIGNED, T},
};

// The alpha a texture argument gives is 0 for every fragment of a record whose vertices
// all have diffuse alpha 0: the diffuse itself or, in any stage, the result so far
// (which is the diffuse in stage 0), not complemented. A replicated alpha stays the alpha.
bool ArgAlphaIsZero(uint32_t arg) {
    const uint32_t source = arg & gfx::TA_SELECTMASK;
    return (source == gfx::TA_DIFFUSE || source == gfx::TA_CURRENT) && !(arg & gfx::TA_COMPLEMENT);
}

uint32_t StageState(const gfx::Device& device, uint32_t stage, gfx::TextureStageStateType type) {
    uint32_t value = 0;
    if (device.GetTextureStageState(stage, type, value) != gfx::Result::Ok) return kUnset;
    return value;
}

}  // namespace

bool ZeroAlphaIsDiscarded(const gfx::Device& device) {
    using namespace tol::gfx;
    uint32_t test = 0, func = 0, ref = 0;
    if (device.GetRenderState(RENDERSTATE_ALPHATESTENABLE, test) != Result::Ok || !test) return false;
    if (device.GetRenderState(RENDERSTATE_ALPHAFUNC, func) != Result::Ok) return false;
    if (device.GetRenderState(RENDERSTATE_ALPHAREF, ref) != Result::Ok) return false;
    // The test compares the alpha in 0..255 with the reference's low byte.
    if (!(func == CMP_GREATER || (func == CMP_GREATEREQUAL && (ref & 0xFF) >= 1))) return false;
    // Stages run in order up to the first whose colour operation is off; above stage 0 a
    // stage without a texture is off. Each running stage must keep the alpha at 0.
    for (uint32_t stage = 0; stage < gfx::kMaxTextureStages; ++stage) {
        if (StageState(device, stage, TSS_COLOROP) == TOP_DISABLE) break;
        if (stage > 0 && !device.PeekTexture(stage)) break;
        const uint32_t op = StageState(device, stage, TSS_ALPHAOP);
        const bool arg1 = ArgAlphaIsZero(StageState(device, stage, TSS_ALPHAARG1));
        const bool arg2 = ArgAlphaIsZero(StageState(device, stage, TSS_ALPHAARG2));
        bool zero = false;
        switch (op) {
        case TOP_DISABLE: zero = true; break;  // the alpha so far goes on
        case TOP_SELECTARG1: zero = arg1; break;
        case TOP_SELECTARG2: zero = arg2; break;
        case TOP_MODULATE:
        case TOP_MODULATE2X:
        case TOP_MODULATE4X: zero = arg1 || arg2; break;  // 0 times any value in 0..1
        default: break;
        }
        if (!zero) return false;
    }
    return true;
}

bool AllVertexAlphaZero(const RPFace& rp) {
    if (!rp.verts) return false;
    uint32_t alpha = 0;
    for (int i = 0; i < rp.numVerts; ++i) alpha |= rp.verts[i].diffuse;
    return (alpha >> 24) == 0;
}

uint32_t GetFogSpecular(float rhw) {
    float t = (1.0f / rhw - 10.0f) / 1490.0f;
    if (g_fogEnd != g_fogStart) t = (t - g_fogStart) / (g_fogEnd - g_fogStart);
    // A rhw of 0 or one that is not a number lands at an end instead of in a cast
    // of a value out of range.
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return static_cast<uint32_t>(static_cast<int>((1.0f - t) * 255.0f)) << 24;
}

CRenderer::CRenderer() : m_rpPool(1024), m_rpQuadPool(512), m_rpLmQuadPool(4096) {
    m_fpsStartTime = tol::os::timeGetTime();
    for (auto* list : {&m_opaqueList, &m_groundList, &m_groundLmList, &m_blendList}) list->reserve(kListReserve);
    for (auto* list :
         {&m_alphaZWriteList, &m_alphaList, &m_alphaOverlayList, &m_addZWriteList, &m_addList, &m_addOverlayList})
        list->reserve(kListReserve);
    m_lmList[0].reserve(kListReserve);
    m_lmList[1].reserve(kListReserve);
    CreateTexturePool();
}

CRenderer::~CRenderer() {
    ReleaseSpriteTextures();
    DestroyTexturePool();
}

void CRenderer::SetSize(int width, int height) {
    // A zero size would turn every factor into infinities.
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float tanNarrow = static_cast<float>(std::tan(7.5 * kDegree));
    const float tanWide = static_cast<float>(std::tan(82.5 * kDegree));
    m_projectionX = (h / w) * (static_cast<float>(width / 2) / tanNarrow);
    m_projectionY = static_cast<float>(height / 2) / tanNarrow;
    m_wideAngleX = (h / w) * tanWide;
    m_wideAngleY = tanWide;
    m_aspect = h / w;
    m_xFactor = w / 640.0f;
    m_yFactor = h / 480.0f;
    m_halfWidthF = w / 2.0f;
    m_halfHeightF = h / 2.0f;
    m_halfWidth = width / 2;
    m_halfHeight = height / 2;
    m_width = width;
    m_height = height;
    g_screenHeightFactor = h * 1.34f / 768.0f;
    g_spriteScaleX = g_spriteScaleY = g_spriteBaseScale / (h / 480.0f);
}

void CRenderer::ProjectVertex(const vector3d& point, const matrix& view, tlvertex3d* out) const {
    const vector3d p = view.TransformPoint(point);
    const float r = 1.0f / p.z;
    out->rhw = r;
    out->x = r * p.x * m_projectionX + m_halfWidthF;
    out->y = r * p.y * m_projectionY + m_halfHeightF;
    out->z = r * (p.z - 10.0f) * 1500.0f / 1490.0f;
}

void CRenderer::GetPickRay(float x, float y, const vector3d& eye, const matrix& camera, ray3d* out) const {
    const float u = (x - m_halfWidthF) / m_projectionX;
    const float v = (y - m_halfHeightF) / m_projectionY;
    const auto& m = camera.m;
    out->origin = eye;
    out->dir = vector3d(u * m[0][0] + v * m[1][0] + m[2][0], u * m[0][1] + v * m[1][1] + m[2][1],
                        u * m[0][2] + v * m[1][2] + m[2][2]);
    out->dir.Normalize();
}

// ---- Records ---------------------------------------------------------------------

RPFace* CRenderer::BorrowRP() {
    RPFace* rp = m_rpPool.Borrow();
    rp->numIndices = 0;
    return rp;
}

RPLmQuadFace* CRenderer::BorrowLmQuadRP() { return m_rpLmQuadPool.Borrow(); }

tlvertex3d* CRenderer::BorrowVerts(int n) { return m_vertBuffer.Borrow(n); }

void CRenderer::AddRP(RPFace* rp, uint32_t flags) {
    if (!rp) return;
    if (m_vertexFogCapable) rp->ComputeFog();
    const RenderList list = RenderListOfFlags(flags);
    switch (list) {
    case RL_OPAQUE: m_opaqueList.push_back(rp); return;
    case RL_GROUND: m_groundList.push_back(rp); return;
    case RL_GROUND_LM: m_groundLmList.push_back(rp); return;
    case RL_BLEND: m_blendList.push_back(rp); return;
    default: break;
    }
    // The sort key reads the first two vertices; a record without them is not drawn.
    if (!rp->verts || rp->numVerts < 2) return;
    const float r0 = rp->verts[0].rhw, r1 = rp->verts[1].rhw;
    const float mid = SortKey(r1 + (r0 - r1) * 0.5f);
    switch (list) {
    case RL_ADD_ZWRITE: m_addZWriteList.emplace_back(mid, rp); break;
    case RL_ADD_OVERLAY: m_addOverlayList.emplace_back(mid, rp); break;
    case RL_ADD: m_addList.emplace_back(mid, rp); break;
    case RL_ALPHA_ZWRITE: m_alphaZWriteList.emplace_back(mid, rp); break;
    case RL_ALPHA_OVERLAY: m_alphaOverlayList.emplace_back(mid, rp); break;
    default: m_alphaList.emplace_back(SortKey(r0), rp); break;
    }
}

void CRenderer::AddTriangleRP(RPTriangle* triangle, uint32_t flags) {
    if (!triangle) return;
    RPFace* rp = BorrowRP();
    rp->verts = triangle->verts;
    rp->numVerts = 3;
    rp->primType = PRIM_TRIANGLELIST;
    rp->tex = triangle->tex;
    rp->srcAlphaMode = triangle->srcAlphaMode;
    rp->destAlphaMode = triangle->destAlphaMode;
    rp->mtPreset = 0;
    AddRP(rp, flags);
}

void CRenderer::AddLightmapRP(RPLmQuadFace* rp, int pass) {
    if (!rp || (pass != 0 && pass != 1)) return;
    if (m_vertexFogCapable) rp->ComputeFog();
    m_lmList[pass].push_back(rp);
}

void CRenderer::EndFrame() {
    m_opaqueList.clear();
    m_groundList.clear();
    m_groundLmList.clear();
    m_alphaZWriteList.clear();
    m_alphaList.clear();
    m_alphaOverlayList.clear();
    m_addZWriteList.clear();
    m_addList.clear();
    m_addOverlayList.clear();
    m_blendList.clear();
    m_lmList[0].clear();
    m_lmList[1].clear();
    m_vertBuffer.Reset();
    m_rpPool.Rewind();
    m_rpQuadPool.Rewind();
    m_rpLmQuadPool.Rewind();
}

void CRenderer::ReleaseFramePools() {
    // A record still borrowed belongs to a frame not drawn yet.
    if (m_rpPool.Used() || m_rpQuadPool.Used() || m_rpLmQuadPool.Used() || m_vertBuffer.Used()) return;
    m_rpPool.Shrink();
    m_rpQuadPool.Shrink();
    m_rpLmQuadPool.Shrink();
    m_vertBuffer.Shrink();
    for (auto* list : {&m_opaqueList, &m_groundList, &m_groundLmList, &m_blendList}) list->shrink_to_fit();
    for (KeyedList* list :
         {&m_alphaZWriteList, &m_alphaList, &m_alphaOverlayList, &m_addZWriteList, &m_addList, &m_addOverlayList})
        list->shrink_to_fit();
    for (auto& list : m_lmList) list.shrink_to_fit();
    m_sortItems.shrink_to_fit();
    m_sortScratch.shrink_to_fit();
}

// ---- The frame ------------------------------------------------------------------

void CRenderer::SetRS(gfx::RenderStateType state, uint32_t value) {
    if (m_device) m_device->SetRenderState(state, value);
}

void CRenderer::SetTSS(uint32_t stage, gfx::TextureStageStateType type, uint32_t value) {
    if (m_device) m_device->SetTextureStageState(stage, type, value);
}

void CRenderer::BindTexture(uint32_t stage, const CTexture* texture) {
    if (!m_device) return;
    static const gfx::SurfacePtr kNone;
    const gfx::SurfacePtr& surface = texture ? texture->m_surface : kNone;
    // Compared with what the device holds, so a texture whose surface was made anew
    // is bound again.
    if (m_device->PeekTexture(stage) != surface.get()) m_device->SetTexture(stage, surface);
}

namespace {

// Indexed when the record has indices: a count of 0 left with an old index pointer
// draws the vertices as they are.
template <class Record>
void DrawVertices(gfx::Device& device, const Record* rp, uint32_t fvf) {
    const auto prim = static_cast<gfx::PrimitiveType>(rp->primType);
    const auto count = static_cast<uint32_t>(rp->numVerts);
    if (rp->indices && rp->numIndices > 0)
        device.DrawIndexedPrimitive(prim, fvf, rp->verts, count, rp->indices, static_cast<uint32_t>(rp->numIndices), 0);
    else
        device.DrawPrimitive(prim, fvf, rp->verts, count, 0);
}

}  // namespace

void CRenderer::DrawRP(const RPFace* rp) {
    if (!rp->verts || rp->numVerts <= 0) return;
    BindTexture(0, rp->tex);
    DrawVertices(*m_device, rp, FVF_TLVERTEX);
}

void CRenderer::DrawLmRP(const RPLmQuadFace* rp) {
    if (!rp->verts || rp->numVerts <= 0) return;
    BindTexture(0, rp->tex);
    BindTexture(1, rp->lightmap);
    DrawVertices(*m_device, rp, FVF_LMTLVERTEX);
}

// Stable, so records of one key keep their submission order: an LSD radix sort on
// the key digits that differ at all, insertion for a handful. A depth key has 32 bits,
// sorted in three passes of 11, 11 and 10 bits; one read of the keys counts the digits
// of every pass (a pass at a time, each count waited on the one before whenever
// neighbours share a digit, as sorted neighbours mostly do). A wider key goes by bytes.
void CRenderer::SortItems() {
    std::vector<SortItem>& items = m_sortItems;
    const size_t n = items.size();
    if (n < 2) return;
    if (n <= 32) {
        for (size_t i = 1; i < n; ++i) {
            const SortItem item = items[i];
            size_t j = i;
            for (; j > 0 && items[j - 1].key > item.key; --j) items[j] = items[j - 1];
            items[j] = item;
        }
        return;
    }
    uint64_t differ = 0;
    for (const SortItem& item : items) differ |= item.key ^ items[0].key;
    m_sortScratch.resize(n);
    // One stable pass: `first` holds each digit's count and leaves with its first place.
    const auto place = [&items, this](uint32_t* first, int digits, auto digit) {
        uint32_t at = 0;
        for (int d = 0; d < digits; ++d) {
            const uint32_t count = first[d];
            first[d] = at;
            at += count;
        }
        for (const SortItem& item : items) m_sortScratch[first[digit(item)]++] = item;
        items.swap(m_sortScratch);
    };
    if (differ >> 32 == 0) {
        constexpr int kShift[3] = {0, 11, 22};
        constexpr int kDigits[3] = {2048, 2048, 1024};
        static_assert(kShift[2] + 10 == 32);
        uint32_t counts[3][2048] = {};
        for (const SortItem& item : items) {
            const auto key = static_cast<uint32_t>(item.key);
            ++counts[0][key & 2047];
            ++counts[1][(key >> 11) & 2047];
            ++counts[2][key >> 22];
        }
        for (int p = 0; p < 3; ++p) {
            if (((differ >> kShift[p]) & static_cast<uint64_t>(kDigits[p] - 1)) == 0) continue;
            const int shift = kShift[p], mask = kDigits[p] - 1;
            place(counts[p], kDigits[p], [shift, mask](const SortItem& item) { return (item.key >> shift) & mask; });
        }
        return;
    }
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differ >> shift) & 0xFF) == 0) continue;
        uint32_t counts[256] = {};
        for (const SortItem& item : items) ++counts[(item.key >> shift) & 0xFF];
        place(counts, 256, [shift](const SortItem& item) { return (item.key >> shift) & 0xFF; });
    }
}

void CRenderer::DrawFaceList(const std::vector<RPFace*>& list, bool sortByTexture) {
    if (!sortByTexture) {
        for (const RPFace* rp : list) DrawRP(rp);
        return;
    }
    m_sortItems.clear();
    for (const RPFace* rp : list) m_sortItems.push_back({TextureKey(rp->tex), rp});
    SortItems();
    DrawSortedItems();
}

void CRenderer::DrawKeyedList(const KeyedList& list, bool sorted) {
    // The states of a list hold for all its records: a record that cannot change a pixel
    // under them is left out (with its texture bind), the others keep their order.
    const bool skipZeroAlpha = !list.empty() && ZeroAlphaIsDiscarded(*m_device);
    if (!sorted) {
        for (const auto& [key, rp] : list)
            if (!skipZeroAlpha || !AllVertexAlphaZero(*rp)) DrawRP(rp);
        return;
    }
    m_sortItems.clear();
    for (const auto& [key, rp] : list)
        if (!skipZeroAlpha || !AllVertexAlphaZero(*rp)) m_sortItems.push_back({DepthKey(key), rp});
    SortItems();
    DrawSortedItems();
}

void CRenderer::DrawSortedItems() {
    // Sorted, the records are read out of memory order: each is fetched ahead.
    constexpr size_t kAhead = 8;
    const size_t n = m_sortItems.size();
    // Nothing but these draws reaches the device in the loop, so after a record's texture
    // is bound the device holds it until another is: a record of the same texture as the
    // one drawn before needs no comparison with the device's.
    const CTexture* bound = nullptr;
    bool bindDone = false;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(m_sortItems[i + kAhead].record);
        const auto* rp = static_cast<const RPFace*>(m_sortItems[i].record);
        if (!rp->verts || rp->numVerts <= 0) continue;
        if (!bindDone || rp->tex != bound) {
            BindTexture(0, rp->tex);
            bound = rp->tex;
            bindDone = true;
        }
        DrawVertices(*m_device, rp, FVF_TLVERTEX);
    }
}

void CRenderer::DrawLightmapList(const std::vector<RPLmQuadFace*>& list) {
    // By texture, then lightmap: sorted by the lightmap first, the sort being stable.
    m_sortItems.clear();
    for (const RPLmQuadFace* rp : list) m_sortItems.push_back({TextureKey(rp->lightmap), rp});
    SortItems();
    for (SortItem& item : m_sortItems) item.key = TextureKey(static_cast<const RPLmQuadFace*>(item.record)->tex);
    SortItems();
    for (const SortItem& item : m_sortItems) DrawLmRP(static_cast<const RPLmQuadFace*>(item.record));
}

void CRenderer::Clear(bool withColour) {
    if (withColour)
        g_3dDevice.ClearTarget(0xFF000000u);
    else
        g_3dDevice.ClearZBuffer();
}

void CRenderer::ClearBackground() { g_3dDevice.ClearTarget(m_bgColor); }

bool CRenderer::DrawScene() {
    m_frameWidth = g_3dDevice.m_width;
    m_frameHeight = g_3dDevice.m_height;
    if (!m_device || m_device->BeginScene() != gfx::Result::Ok) {
        // The lists are emptied all the same, so nothing leaks into the next frame.
        EndFrame();
        return false;
    }
    RenderLists();
    EndFrame();
    m_device->EndScene();
    return true;
}

void CRenderer::RenderLists() {
    using namespace tol::gfx;
    if (!m_device) return;
    SetTSS(0, TSS_MIPFILTER, TFP_LINEAR);
    ApplyFog();
    SetTSS(0, TSS_COLOROP, TOP_MODULATE);
    SetTSS(0, TSS_ALPHAOP, TOP_MODULATE);
    SetTSS(1, TSS_COLOROP, TOP_DISABLE);
    SetTSS(1, TSS_ALPHAOP, TOP_DISABLE);
    SetRS(RENDERSTATE_FOGENABLE, m_fogOn ? 1 : 0);
    SetRS(RENDERSTATE_ALPHAREF, 207);
    SetRS(RENDERSTATE_ALPHATESTENABLE, 1);
    SetRS(RENDERSTATE_ALPHABLENDENABLE, 0);
    SetRS(RENDERSTATE_ZENABLE, ZB_TRUE);
    SetRS(RENDERSTATE_ZWRITEENABLE, 1);

    DrawFaceList(m_opaqueList, true);
    if (m_device->PeekTexture(1)) m_device->SetTexture(1, nullptr);

    SetRS(RENDERSTATE_AMBIENT, 0xFFFFFFFFu);
    SetRS(RENDERSTATE_CULLMODE, CULL_CW);

    if (!g_useLightmap) {
        DrawFaceList(m_groundList, true);
    } else if (g_canMultiTexture) {
        SetTSS(1, TSS_COLOROP, TOP_MODULATEALPHA_ADDCOLOR);
        DrawLightmapList(m_lmList[0]);
        SetTSS(1, TSS_COLOROP, TOP_DISABLE);
    } else {
        DrawFaceList(m_groundList, true);
        SetTSS(0, TSS_COLOROP, TOP_SELECTARG1);
        SetTSS(0, TSS_ALPHAOP, TOP_SELECTARG1);
        SetRS(RENDERSTATE_ALPHABLENDENABLE, 1);
        SetRS(RENDERSTATE_ALPHAREF, 1);
        SetRS(RENDERSTATE_SRCBLEND, BLEND_ONE);
        SetRS(RENDERSTATE_DESTBLEND, BLEND_SRCALPHA);
        DrawFaceList(m_groundLmList, true);
        SetTSS(0, TSS_COLOROP, TOP_MODULATE);
        SetTSS(0, TSS_ALPHAOP, TOP_MODULATE);
        SetRS(RENDERSTATE_ALPHABLENDENABLE, 0);
        SetRS(RENDERSTATE_ALPHAREF, 207);
    }

    SetRS(RENDERSTATE_AMBIENT, 0);
    SetRS(RENDERSTATE_CULLMODE, CULL_NONE);
    SetRS(RENDERSTATE_ALPHAREF, 1);
    SetRS(RENDERSTATE_ALPHABLENDENABLE, 1);
    SetRS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA);
    SetRS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA);
    DrawKeyedList(m_alphaZWriteList, true);

    SetRS(RENDERSTATE_SRCBLEND, BLEND_ONE);
    SetRS(RENDERSTATE_DESTBLEND, BLEND_ONE);
    DrawKeyedList(m_addZWriteList, true);

    SetRS(RENDERSTATE_ZWRITEENABLE, 0);
    SetRS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA);
    SetRS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA);
    DrawKeyedList(m_alphaList, true);

    SetRS(RENDERSTATE_FOGENABLE, 0);
    SetRS(RENDERSTATE_SRCBLEND, BLEND_ONE);
    SetRS(RENDERSTATE_DESTBLEND, BLEND_ONE);
    DrawKeyedList(m_addList, true);

    // A record's stage set-up and blend factors are sent only where they differ from the
    // record's before: drawing a record changes neither, so the device holds them still.
    // A record whose vertex alphas are all 0 still sends its states (the next record is
    // compared with it), but is not drawn where its set-up makes every fragment fail the
    // alpha test.
    const RPFace* before = nullptr;
    for (const RPFace* rp : m_blendList) {
        const bool zeroAlpha = AllVertexAlphaZero(*rp);
        if (!zeroAlpha) BindTexture(0, rp->tex);
        if (!before || rp->mtPreset != before->mtPreset) SetTextureStageSetup(rp->mtPreset);
        if (!before || rp->srcAlphaMode != before->srcAlphaMode)
            SetRS(RENDERSTATE_SRCBLEND, static_cast<uint32_t>(rp->srcAlphaMode));
        if (!before || rp->destAlphaMode != before->destAlphaMode)
            SetRS(RENDERSTATE_DESTBLEND, static_cast<uint32_t>(rp->destAlphaMode));
        if (!zeroAlpha || !ZeroAlphaIsDiscarded(*m_device)) DrawRP(rp);
        before = rp;
    }

    SetRS(RENDERSTATE_ZENABLE, ZB_FALSE);
    SetRS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA);
    SetRS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA);
    DrawKeyedList(m_alphaOverlayList, false);

    SetRS(RENDERSTATE_SRCBLEND, BLEND_ONE);
    SetRS(RENDERSTATE_DESTBLEND, BLEND_ONE);
    DrawKeyedList(m_addOverlayList, true);

    SetRS(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA);
    SetRS(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA);
    SetTSS(0, TSS_MIPFILTER, TFP_NONE);
}

void CRenderer::SetTextureStageSetup(int type) {
    using namespace tol::gfx;
    if (type < 0 || type > 15) return;
    const StageSetup& s = kStageSetups[type];
    SetTSS(0, TSS_TEXCOORDINDEX, 0);
    SetTSS(0, TSS_COLORARG1, s.colorArg1);
    if (s.colorArg2 != kUnset) SetTSS(0, TSS_COLORARG2, s.colorArg2);
    SetTSS(0, TSS_COLOROP, s.colorOp);
    if (s.alphaArg1 != kUnset) SetTSS(0, TSS_ALPHAARG1, s.alphaArg1);
    if (s.alphaArg2 != kUnset) SetTSS(0, TSS_ALPHAARG2, s.alphaArg2);
    SetTSS(0, TSS_ALPHAOP, s.alphaOp);
    if (type <= 4) {
        SetTSS(1, TSS_COLOROP, TOP_DISABLE);
        SetTSS(1, TSS_ALPHAOP, TOP_DISABLE);
        return;
    }
    SetTSS(1, TSS_TEXCOORDINDEX, 1);
    SetTSS(1, TSS_COLORARG1, s.stage1ColorArg1);
    SetTSS(1, TSS_COLORARG2, TA_CURRENT);
    SetTSS(1, TSS_COLOROP, s.stage1ColorOp);
    SetTSS(1, TSS_ALPHAARG1, TA_TEXTURE);
    SetTSS(1, TSS_ALPHAOP, TOP_SELECTARG1);
}

void CRenderer::Flip(bool wait) {
    ++m_frameCounter;
    ++m_fpsFrameCount;
    // No pixel is wanted here, so the picture is not read back every frame.
    static const gfx::Rect kNoPixels{};
    if (LockRenderTarget(&kNoPixels)) UnlockRenderTarget();
    g_3dDevice.ShowFrame(wait);
}

bool CRenderer::LockRenderTarget(const gfx::Rect* rect) {
    const gfx::SurfacePtr& target = g_3dDevice.m_renderTarget;
    if (!target) return false;
    gfx::LockedRect lr;
    if (target->Lock(rect, gfx::LOCK_WAIT, lr) != gfx::Result::Ok) return false;
    m_lockedBits = static_cast<uint8_t*>(lr.bits);
    m_lockedPitch = lr.pitch;
    m_lockedBitCount = target->Format().bitCount;
    return true;
}

void CRenderer::UnlockRenderTarget() {
    if (g_3dDevice.m_renderTarget) g_3dDevice.m_renderTarget->Unlock();
}

void CRenderer::SaveBackBuffer() { g_3dDevice.SaveRenderTarget(); }

void CRenderer::RestoreBackBuffer() { g_3dDevice.RestoreRenderTarget(); }

void CRenderer::SetCamera(const vector3d& /*eye*/, const vector3d& /*target*/, const vector3d& /*up*/) {}

void CRenderer::SetLight(const vector3d& direction, const vector3d& diffuse, const vector3d& ambient) {
    if (!m_device) return;
    gfx::Light light;
    light.type = gfx::LIGHT_DIRECTIONAL;
    const float d[4] = {diffuse.x, diffuse.y, diffuse.z, 255.0f};
    const float a[4] = {ambient.x, ambient.y, ambient.z, 255.0f};
    std::copy(std::begin(d), std::end(d), light.diffuse);
    std::copy(std::begin(a), std::end(a), light.ambient);
    light.direction[0] = -direction.x;
    light.direction[1] = -direction.y;
    light.direction[2] = -direction.z;
    m_device->SetLight(0, light);
    m_device->LightEnable(0, true);
}

void CRenderer::EnableFog(bool on) {
    m_vertexFogCapable = (g_3dDevice.m_deviceDesc.triRasterCaps & gfx::PRASTERCAPS_FOGVERTEX) != 0;
    m_fogOn = on;
    SetRS(gfx::RENDERSTATE_FOGENABLE, on ? 1 : 0);
    m_fogChanged = true;
    g_rangeFogEnable = 1;
    g_fogMode = gfx::FOG_LINEAR;
}

void CRenderer::ApplyFog() {
    using namespace tol::gfx;
    if (!m_fogChanged || !m_fogOn || !m_device) return;
    const float start = g_fogStart * 1490.0f + 10.0f, end = g_fogEnd * 1490.0f + 10.0f;
    Matrix4 identity;
    for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
    m_device->SetTransform(TRANSFORMSTATE_WORLD, identity);
    m_device->SetTransform(TRANSFORMSTATE_VIEW, identity);
    Matrix4 projection;
    BuildProjectionMatrix(projection, 0.2618f, m_aspect, 10.0f, 1500.0f);
    m_device->SetTransform(TRANSFORMSTATE_PROJECTION, projection);
    SetRS(RENDERSTATE_FOGCOLOR, g_fogColor);
    if (g_fogMode == FOG_LINEAR) {
        if (!m_vertexFogCapable) {
            SetRS(RENDERSTATE_FOGENABLE, 0);
        } else {
            m_device->SetRenderStateF(RENDERSTATE_FOGSTART, start);
            m_device->SetRenderStateF(RENDERSTATE_FOGEND, end);
            m_device->SetRenderStateF(RENDERSTATE_FOGDENSITY, g_fogDensity);
            SetRS(RENDERSTATE_FOGTABLEMODE, FOG_NONE);
            SetRS(RENDERSTATE_FOGVERTEXMODE, FOG_LINEAR);
        }
    } else {
        if (!m_vertexFogCapable) {
            ErrorMessageBox("Your graphic accelerator does not support fog effect.");
        } else {
            SetRS(RENDERSTATE_FOGTABLEMODE, FOG_NONE);
            SetRS(RENDERSTATE_FOGVERTEXMODE, g_fogMode);
        }
        m_device->SetRenderStateF(RENDERSTATE_FOGDENSITY, g_fogDensity);
    }
    if (m_vertexFogCapable && g_rangeFogEnable) SetRS(RENDERSTATE_RANGEFOGENABLE, 1);
    m_fogChanged = false;
}

// ---- 2D helpers -----------------------------------------------------------------

void DrawFilledRect(int x, int y, int width, int height, uint32_t colour) {
    if (!(colour >> 24) || !g_renderer) return;
    RPQuadFace* rp = g_renderer->BorrowQuadRP();
    rp->UseOwnVerts();
    rp->tex = &g_defaultTexture;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    const float xs[4] = {fx, fx + fw, fx, fx + fw}, ys[4] = {fy, fy, fy + fh, fy + fh};
    for (int i = 0; i < 4; ++i) {
        tlvertex3d& v = rp->quadVerts[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = 0.000001f;
        v.rhw = 0.999999f;
        v.diffuse = colour;
        v.u = 0.0f;
        v.v = 0.0f;
    }
    g_renderer->AddRP(rp, RP_TRANSPARENT | RP_NODEPTH);
}

void DrawScreenText(int x, int y, const char* text, uint32_t colour) {
    if (!text) return;
    std::unique_ptr<CSurfaceLink> target = LinkRenderTarget();
    if (!target) return;
    CDCSurface dc(std::move(target));
    CDCTextWriter writer(&dc);
    writer.SetFont(0, 12, false);
    writer.SetTextColor(colour);
    writer.TextOut(x, y, text, -1);
}

std::pair<int, int> MeasureText(const char* text, int length, int fontType, int height, bool bold) {
    if (!text || !*text) return {0, 0};
    std::unique_ptr<CSurfaceLink> target = LinkRenderTarget();
    if (!target) return {0, 0};
    CDCSurface dc(std::move(target));
    CDCTextWriter writer(&dc);
    writer.SetFont(fontType, height, bold);
    DCSize size;
    writer.GetTextExtent(text, length ? length : -1, &size);
    return {size.cx, size.cy};
}
