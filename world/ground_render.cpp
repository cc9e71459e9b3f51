// Drawing the ground cells, their water and the cell markers.
#include <algorithm>

#include "app/globals.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "world/game_object.h"
#include "world/ground.h"
#include "world/weather.h"

namespace {

// Each channel is multiplied and truncated, so 200 at 0.5 gives 100, while the alpha byte passes
// through unchanged. The final mask wraps instead of clamping, so the light factors have to stay
// within 0 to 1.
uint32_t Lit(uint32_t colour, const vector3d& light) {
    const auto ch = [&](int shift, float k) {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(colour >> shift & 0xFF) * k)) & 0xFF;
    };
    return (colour & 0xFF000000u) | ch(16, light.x) << 16 | ch(8, light.y) << 8 | ch(0, light.z);
}

// Leaves out a quad that lies wholly off one side of the screen.
bool OffScreen(const tlvertex3d* p, const CRenderer& r) {
    // The test compares the quad's bounding box with the screen, so a slanted quad near a screen
    // corner can be kept although none of it shows. A box starting exactly at the width counts as
    // off, one ending exactly at 0 as on.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    return minX >= static_cast<float>(r.m_width) || maxX < 0.0f || minY >= static_cast<float>(r.m_height) ||
           maxY < 0.0f;
}

// Sets the three mode fields to 0 on each borrowed quad, so a caller only has to fill the four
// vertices and submit it with AddRP.
RPQuadFace* BorrowQuad(CRenderer& r, CTexture* texture) {
    RPQuadFace* rp = r.BorrowQuadRP();
    rp->UseOwnVerts();
    rp->tex = texture;
    rp->srcAlphaMode = rp->destAlphaMode = rp->mtPreset = 0;
    return rp;
}

}  // namespace

// Returns false when nothing remains to draw. On a grid 100 cells wide, x from 98 to 103 becomes
// 98 to 99, while 100 to 103 becomes 100 to 99 and is refused. Callers dereference GetCell without
// a null check, so they must not use the range after false.
bool C3dGround15::ClampRange(const CellRange& in, CellRange& out) const {
    // Leaves may reach past the grid's last row or column; only cells of the grid are drawn.
    out.x0 = std::max(in.x0, 0);
    out.y0 = std::max(in.y0, 0);
    out.x1 = std::min(in.x1, m_width - 1);
    out.y1 = std::min(in.y1, m_height - 1);
    return out.x0 <= out.x1 && out.y0 <= out.y1 && !m_cells.empty();
}

void C3dGround15::RenderCells(const matrix& view, const CellRange& cells, int clip) {
    CRenderer* r = g_renderer;
    CellRange range;
    if (!r || !ClampRange(cells, range)) return;
    // The frame number marks a cell as drawn, so a cell covered by two ranges is submitted once
    // per frame. RenderCellsTranslucent uses the same stamp, so whichever of the two methods
    // reaches a cell first in a frame draws it.
    const auto stamp = static_cast<int32_t>(r->m_frameCounter);
    const auto wave = [this](int j) {
        if (m_waveHeight == 0.0f) return m_waterLevel;
        return m_waterLevel + SinTable(j * m_wavePitch + m_wavePhase) * m_waveHeight;
    };
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x) {
            GroundCell& c = *GetCell(x, y);
            if (c.drawStamp == stamp) continue;
            c.drawStamp = stamp;
            if (c.top) {
                // Wave height depends only on the diagonal x + y, which makes neighbouring cells
                // agree at shared corners. Cell (2,3) takes its corners from diagonals 4, 5, 5 and
                // 6; cell (3,3) starts at 5, the height of the corner they share. Changing one
                // offset alone would open cracks in the water.
                const int k = x + y;
                const float hm = wave(k), ha = wave(k - 1), hb = wave(k + 1);
                const GroundVertex* tv = c.top->v;
                // Smaller y is higher, so water is needed as soon as one ground corner lies below
                // the wave's middle height.
                if (hm < tv[0].y || hm < tv[1].y || hm < tv[2].y || hm < tv[3].y) {
                    c.water[0].y = ha;
                    c.water[1].y = c.water[2].y = hm;
                    c.water[3].y = hb;
                    tlvertex3d p[4];
                    for (int i = 0; i < 4; ++i) r->ProjectVertex(c.water[i], view, &p[i]);
                    // Compares the winding of the first three projected corners, so water seen
                    // from its back is dropped. With corners (0,0), (10,0) and (0,-10) the test is
                    // -100 < 0 and the quad is drawn.
                    if ((p[2].y - p[0].y) * (p[1].x - p[0].x) < (p[1].y - p[0].y) * (p[2].x - p[0].x)) {
                        if (!m_waterTexture) ProcessWater();
                        RPQuadFace* rp = BorrowQuad(*r, m_waterTexture);
                        // Water is normally white with alpha 0x90. Type 4 outside the dark state
                        // is instead opaque and tinted by the weather's base colour, though it is
                        // still submitted as transparent.
                        uint32_t colour = 0x90FFFFFFu;
                        if (!g_isPlayerInDark && m_waterType == 4) {
                            const vector3d& b = g_weather.m_base;
                            const auto ch = [](float f) {
                                return static_cast<uint32_t>(static_cast<int32_t>(f * 255.0f)) & 0xFF;
                            };
                            colour = 0xFF000000u | ch(b.x) << 16 | ch(b.y) << 8 | ch(b.z);
                        }
                        // One water texture stretches over four by four cells: x = 6 gives 6 % 4 =
                        // 2, so u runs from 0.5 to 0.75.
                        const float u = static_cast<float>(x % 4) / 4.0f, v = static_cast<float>(y % 4) / 4.0f;
                        const float us[4] = {u, u + 0.25f, u, u + 0.25f}, vs[4] = {v, v, v + 0.25f, v + 0.25f};
                        for (int i = 0; i < 4; ++i) {
                            tlvertex3d& q = rp->quadVerts[i];
                            q = p[i];
                            q.diffuse = colour;
                            q.specular = 0xFF000000u;
                            q.u = us[i];
                            q.v = vs[i];
                        }
                        r->AddRP(rp, RP_TRANSPARENT);
                    }
                }
                DrawSurfaceQuad(view, *c.top, clip);
            }
            if (c.front) DrawSurfaceQuad(view, *c.front, clip);
            if (c.right) DrawSurfaceQuad(view, *c.right, clip);
        }
}

// Projects and colours the corners once, then submits either one quad carrying both texture
// coordinate sets or up to two quads built from the same corners.
void C3dGround15::DrawSurfaceQuad(const matrix& view, const GroundSurface& s, int clip) const {
    CRenderer* r = g_renderer;
    if (!r) return;
    tlvertex3d p[4];
    for (int i = 0; i < 4; ++i) {
        r->ProjectVertex(vector3d{s.v[i].x, s.v[i].y, s.v[i].z}, view, &p[i]);
        p[i].specular = 0xFF000000u;
        // A see-through surface gets alpha 0x80 and skips the weather light. In the dark state the
        // flag is ignored and the surface is lit like the others, keeping its own alpha.
        p[i].diffuse = !g_isPlayerInDark && s.seeThrough ? (s.v[i].color & 0x00FFFFFFu) | 0x80000000u
                                                         : Lit(s.v[i].color, g_weather.m_light);
    }
    if (clip && OffScreen(p, *r)) return;

    // A surface whose lightmap index was bad has no lightmap: it draws as without lightmaps.
    const bool lightmapped = g_useLightmap && s.lightmap;
    if (lightmapped && g_canMultiTexture) {
        RPLmQuadFace* rp = r->BorrowLmQuadRP();
        // Four vertices drawn as a strip form the triangles 0-1-2 and 1-3-2, the same split that
        // MarkSeeThrough tests, so picking matches what is drawn.
        rp->verts = rp->quadVerts;
        rp->numVerts = 4;
        rp->indices = nullptr;
        rp->numIndices = 0;
        rp->primType = PRIM_TRIANGLESTRIP;
        rp->tex = s.texture;
        rp->lightmap = s.lightmap;
        for (int i = 0; i < 4; ++i) {
            lmtlvertex3d& q = rp->quadVerts[i];
            q.x = p[i].x, q.y = p[i].y, q.z = p[i].z, q.rhw = p[i].rhw;
            q.diffuse = p[i].diffuse;
            q.specular = p[i].specular;
            q.u = s.v[i].u, q.v = s.v[i].v;
            q.lu = s.v[i].lu, q.lv = s.v[i].lv;
        }
        r->AddLightmapRP(rp, 0);
        return;
    }
    // Without multitexturing, the lightmap and the surface texture each need a quad of their own.
    // Position and colour are identical in both; only the texture coordinates and the flags
    // differ.
    const auto submit = [&](CTexture* texture, bool lightmapUv, uint32_t flags) {
        RPQuadFace* rp = BorrowQuad(*r, texture);
        for (int i = 0; i < 4; ++i) {
            rp->quadVerts[i] = p[i];
            rp->quadVerts[i].u = lightmapUv ? s.v[i].lu : s.v[i].u;
            rp->quadVerts[i].v = lightmapUv ? s.v[i].lv : s.v[i].v;
        }
        r->AddRP(rp, flags);
    };
    if (lightmapped) submit(s.lightmap, true, RP_GROUND_LM);
    submit(s.texture, false, RP_GROUND);
}

// Draws the same three surfaces per cell as RenderCells but leaves out water, lightmaps and
// weather light.
void C3dGround15::RenderCellsTranslucent(const matrix& view, const CellRange& cells, int clip) {
    CRenderer* r = g_renderer;
    CellRange range;
    if (!r || !ClampRange(cells, range)) return;
    const auto stamp = static_cast<int32_t>(r->m_frameCounter);
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x) {
            GroundCell& c = *GetCell(x, y);
            if (c.drawStamp == stamp) continue;
            c.drawStamp = stamp;
            for (const GroundSurface* s : {c.top, c.front, c.right})
                if (s) DrawSurfaceQuadTranslucent(view, *s, clip);
        }
}

void C3dGround15::DrawSurfaceQuadTranslucent(const matrix& view, const GroundSurface& s, int clip) const {
    CRenderer* r = g_renderer;
    if (!r) return;
    RPQuadFace* rp = nullptr;
    tlvertex3d p[4];
    for (int i = 0; i < 4; ++i) {
        r->ProjectVertex(vector3d{s.v[i].x, s.v[i].y, s.v[i].z}, view, &p[i]);
        p[i].specular = 0xFF000000u;
        // Here the half alpha applies to every surface, whatever its seeThrough flag says.
        p[i].diffuse = (s.v[i].color & 0x00FFFFFFu) | 0x80000000u;
        p[i].u = s.v[i].u;
        p[i].v = s.v[i].v;
    }
    // The rejection comes before borrowing, so a quad is never taken from the renderer without
    // being submitted.
    if (clip && OffScreen(p, *r)) return;
    rp = BorrowQuad(*r, s.texture);
    std::copy(p, p + 4, rp->quadVerts);
    r->AddRP(rp, RP_GROUND);
}

void C3dGround15::DrawCellMarker(const matrix& view, int a, int b, uint32_t colour) {
    // The marker coordinates count half cells, so a = 5 belongs to cell 2. The sign has to be
    // checked before dividing, because -1 / 2 truncates to 0 and would select the first cell.
    const GroundCell* c = a >= 0 && b >= 0 ? GetCell(a / 2, b / 2) : nullptr;
    if (!c || !c->top) return;
    static const float kCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    DrawCellTexture(view, a, b, colour, g_texMgr.GetTexture("grid.tga", 0), kCorners);
}

// Flags the surfaces of one cell that the ray meets before the distance limit; a hit at or beyond
// the limit changes nothing. Flags are only set here, so an earlier mark survives a miss.
void C3dGround15::MarkSeeThrough(const ray3d& ray, int x, int y, float limit) {
    GroundCell* c = GetCell(x, y);
    if (!c) return;
    for (GroundSurface* s : {c->top, c->front, c->right}) {
        if (!s) continue;
        vector3d v[4];
        for (int i = 0; i < 4; ++i) v[i] = {s->v[i].x, s->v[i].y, s->v[i].z};
        float u = 0, w = 0, t = 0;
        if (IntersectRayTriangle(&ray, &v[0], &v[1], &v[2], &u, &w, &t) && t < limit) {
            s->seeThrough = 1;
            continue;
        }
        // The second half is listed as 1-3-2 to keep the same winding as 0-1-2.
        if (IntersectRayTriangle(&ray, &v[1], &v[3], &v[2], &u, &w, &t) && t < limit) s->seeThrough = 1;
    }
}
