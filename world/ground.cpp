/*
 * Turns a ground file into a grid of lit, textured cells and answers height, colour and position
 * queries on it. Build resets the grid, packs the lightmaps, fills surfaces and cell geometry
 * together, and lights the vertices last, because lighting reads neighbouring cells. Cells point
 * into the surface array, and surfaces point into the lightmap atlas, so neither array may be
 * resized or cleared while the pointers to it are in use. ComputeAttrCellColors is a separate step
 * that needs a finished build and the attribute grid in m_attr.
 */
#include "world/ground.h"

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "resource/attr_res.h"
#include "resource/gnd_res.h"
#include "world/geometry.h"

namespace {

// Starting value of the height searches; a range that meets no vertex stays inverted, with lo at
// 999999 and hi at -999999.
constexpr float kFarHeight = 999999.0f;

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Per-cell normals kept while the surfaces are built.
enum { kN1, kN2, kFront, kRight, kNormalsPerCell };

vector3d Normalised(vector3d v) {
    v.Normalize();
    return v;
}

}  // namespace

// ---- Lightmap atlas --------------------------------------------------------------

LightmapAtlas::~LightmapAtlas() { Clear(); }

void LightmapAtlas::Clear() {
    // Slots and surfaces hold plain pointers to these textures, which are dead once this has run.
    for (auto it = m_textures.rbegin(); it != m_textures.rend(); ++it) delete *it;
    m_textures.clear();
    m_slots.clear();
    m_count = 0;
    m_textureCount = 0;
}

void LightmapAtlas::Build(const CGndRes& gnd) {
    Clear();
    m_count = std::max(gnd.m_numLightmap, 0);
    m_slots.assign(static_cast<size_t>(m_count), LightmapSlot{});
    // Rounds up, so 1024 lightmaps take one texture and 1025 take two.
    m_textureCount = (m_count + kPerTexture - 1) / kPerTexture;
    std::vector<uint32_t> pixels(static_cast<size_t>(kTextureSize) * kTextureSize);
    uint8_t rec[CGndRes::kLightmapSize];
    for (int t = 0; t < m_textureCount; ++t) {
        // The buffer is reused for each texture; without the fill, the free places of a partly
        // used last one would show lightmaps of the texture before.
        std::fill(pixels.begin(), pixels.end(), 0u);
        const int end = std::min(m_count, (t + 1) * kPerTexture);
        for (int i = t * kPerTexture; i < end; ++i) {
            gnd.GetLightmap(i, rec);
            // Places run 32 to a row. Lightmap 1061 is place 37 of the second texture, column 5
            // and row 1, so its first texel is at (40, 8).
            const int place = i % kPerTexture, col = place % 32, row = place / 32;
            const auto texel = [&](int j, int k) {
                // A record holds 64 intensity bytes followed by 64 colour triples; j is the row
                // and k the column. Intensity becomes the alpha.
                const int n = 8 * j + k;
                return Argb(rec[n], rec[64 + 3 * n], rec[64 + 3 * n + 1], rec[64 + 3 * n + 2]);
            };
            for (int j = 0; j < 8; ++j)
                for (int k = 0; k < 8; ++k)
                    pixels[static_cast<size_t>(8 * row + j) * kTextureSize + static_cast<size_t>(8 * col + k)] =
                        texel(j, k);
            LightmapSlot& slot = m_slots[static_cast<size_t>(i)];
            const auto coord = [](int texels) { return std::clamp(static_cast<float>(texels) / 256.0f, 0.0f, 1.0f); };
            // The coordinates stop one texel inside the 8 x 8 block, so bilinear filtering does
            // not blend in the neighbouring lightmap. Column 5 spans 41/256 to 47/256 rather than
            // 40/256 to 48/256.
            const float ua = coord(8 * col + 1), ub = coord(8 * col + 7);
            const float va = coord(8 * row + 1), vb = coord(8 * row + 7);
            const float uv[4][2] = {{ua, va}, {ub, va}, {ua, vb}, {ub, vb}};
            std::copy(&uv[0][0], &uv[0][0] + 8, &slot.uv[0][0]);
            const int centre = 8 * 4 + 4;
            slot.centre[0] = rec[64 + 3 * centre];
            slot.centre[1] = rec[64 + 3 * centre + 1];
            slot.centre[2] = rec[64 + 3 * centre + 2];
            slot.centre[3] = 0;
            slot.quarter[0] = texel(1, 1);
            slot.quarter[1] = texel(1, 5);
            slot.quarter[2] = texel(5, 1);
            slot.quarter[3] = texel(5, 5);
        }
        m_textures.push_back(g_texMgr.CreateTextureFromBits(kTextureSize, kTextureSize, pixels.data(), 1, 0));
    }
    // Lightmap i lives in texture i / 1024, the same split the packing loop used.
    for (int i = 0; i < m_count; ++i)
        m_slots[static_cast<size_t>(i)].texture = m_textures[static_cast<size_t>(i / kPerTexture)];
}

// ---- Ground base ------------------------------------------------------------------

C3dGround::C3dGround() = default;

C3dGround::~C3dGround() = default;

// Writes only the four y values and leaves x and z as the caller had them. When there is no
// attribute grid or no such cell, nothing is written at all.
bool C3dGround::GetAttrCorners(float out[12], int a, int b) const {
    const CAttrCell* cell = m_attr ? m_attr->GetCell(a, b) : nullptr;
    if (!cell) return false;
    out[1] = cell->h1;
    out[4] = cell->h2;
    out[7] = cell->h3;
    out[10] = cell->h4;
    return true;
}

// ---- C3dGround15 ----------------------------------------------------------------

C3dGround15::C3dGround15() = default;

C3dGround15::~C3dGround15() = default;

void C3dGround15::Clear() {
    // The cells' surface pointers are invalid from here until the cells are cleared too. The size
    // and the lightmap atlas stay as they are.
    m_surfaces.clear();
    m_attrCellColors.clear();
    m_cells.clear();
}

// Negative sizes count as 0. Attribute cell colours start white and stay so unless
// ComputeAttrCellColors or SetAttrCellColor changes them.
void C3dGround15::SetSize(int width, int height) {
    Clear();
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), GroundCell{});
    m_attrCellColors.assign(static_cast<size_t>(m_width) * 2 * static_cast<size_t>(m_height) * 2,
                            vector3d{1.0f, 1.0f, 1.0f});
    m_waterAnimCounter = 0;
    m_wavePhase = 0;
}

GroundCell* C3dGround15::GetCell(int x, int y) {
    // The test for an empty array is needed because Clear drops the cells but leaves m_width and
    // m_height.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_cells.empty()) return nullptr;
    return &m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
}

const GroundCell* C3dGround15::GetCell(int x, int y) const { return const_cast<C3dGround15*>(this)->GetCell(x, y); }

// File surface s fills entry s, so cells naming the same index share one surface and the last one
// built sets its corners. Null means the index names no surface, and the cell then goes without
// that quad. Positions and vertex colours are left to the caller and to LightVertices.
GroundSurface* C3dGround15::FillSurface(const CGndRes& gnd, int32_t s, bool lightmapped) {
    GndSurface f;
    if (s < 0 || static_cast<size_t>(s) >= m_surfaces.size() || !gnd.GetSurface(s, f)) return nullptr;
    GroundSurface& out = m_surfaces[static_cast<size_t>(s)];
    out.fileColor = f.color & 0x00FFFFFFu;
    // An index outside the name table gives no texture rather than a read past it.
    out.texture = f.textureIndex >= 0 && f.textureIndex < gnd.m_numTexture
                      ? g_texMgr.GetTexture(gnd.GetTextureName(f.textureIndex), 0)
                      : nullptr;
    // File coordinates run over the used part of the image. When 96 of 128 texels are used, a file
    // u of 1 becomes 0.75.
    const float su = TexUScale(out.texture), sv = TexVScale(out.texture);
    for (int k = 0; k < 4; ++k) {
        out.v[k].u = f.u[k] * su;
        out.v[k].v = f.v[k] * sv;
    }
    out.lightmap = nullptr;
    out.slot = nullptr;
    // A lightmap index beyond the atlas leaves both pointers null, which the colour queries answer
    // with 255s.
    if (lightmapped && f.lightmapIndex < m_lightmaps.m_slots.size()) {
        out.slot = &m_lightmaps.m_slots[f.lightmapIndex];
        out.lightmap = out.slot->texture;
        for (int k = 0; k < 4; ++k) {
            out.v[k].lu = out.slot->uv[k][0];
            out.v[k].lv = out.slot->uv[k][1];
        }
    }
    return &out;
}

bool C3dGround15::Build(const CGndRes& gnd, const vector3d& lightDir, const vector3d& diffuse,
                        const vector3d& ambient) {
    m_loaded = gnd.m_loaded;
    // The old surfaces go before the atlas is rebuilt, so none of them is left pointing at deleted
    // lightmap textures.
    SetSize(gnd.m_width, gnd.m_height);
    m_zoom = gnd.m_zoom;
    const bool lightmapped = g_useLightmap != 0;
    if (lightmapped) {
        m_lightmaps.Build(gnd);
    } else {
        m_lightmaps.Clear();
    }
    // Sized once here, before the cells take pointers into it; growing it later would leave those
    // pointers dangling.
    m_surfaces.assign(static_cast<size_t>(std::max(gnd.m_numSurface, 0)), GroundSurface{});
    std::vector<vector3d> normals(m_cells.size() * kNormalsPerCell);

    const int w = m_width, h = m_height;
    GndCell g, next;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!gnd.GetCell(x, y, g)) {
                // The grid is not in the file whole: nothing of it is drawn.
                SetSize(0, 0);
                m_surfaces.clear();
                return false;
            }
            GroundCell& c = *GetCell(x, y);
            vector3d* n = &normals[(static_cast<size_t>(x) + static_cast<size_t>(y) * w) * kNormalsPerCell];
            // The grid is centred on the origin using whole-number halves. With 100 columns and a
            // zoom of 10, column 0 spans -500 to -490; with 5 columns it starts at -20, since 5 /
            // 2 is 2.
            const float x0 = static_cast<float>(x - w / 2) * m_zoom, x1 = x0 + m_zoom;
            const float z0 = static_cast<float>(y - h / 2) * m_zoom, z1 = z0 + m_zoom;
            std::copy(g.height, g.height + 4, c.h);
            c.water[0] = {x0, 0.0f, z0};
            c.water[1] = {x1, 0.0f, z0};
            c.water[2] = {x0, 0.0f, z1};
            c.water[3] = {x1, 0.0f, z1};

            if (GroundSurface* s = FillSurface(gnd, g.topSurface, lightmapped)) {
                s->v[0].x = x0, s->v[0].y = c.h[0], s->v[0].z = z0;
                s->v[1].x = x1, s->v[1].y = c.h[1], s->v[1].z = z0;
                s->v[2].x = x0, s->v[2].y = c.h[2], s->v[2].z = z1;
                s->v[3].x = x1, s->v[3].y = c.h[3], s->v[3].z = z1;
                if (s->slot)
                    for (int i = 0; i < 3; ++i)
                        c.color[i] = static_cast<uint8_t>(std::min(2 * s->slot->centre[i], 255));
                // The quad is treated as two triangles, corners 0, 1, 2 and corners 1, 2, 3, with
                // a normal each. Heights 0, -10, 0 at corners 0 to 2 and a zoom of 10 give (10,
                // 10, 0) before normalising. Since y grows downward, these normals point into the
                // ground.
                n[kN1] = Normalised({c.h[0] - c.h[1], m_zoom, c.h[0] - c.h[2]});
                n[kN2] = Normalised({c.h[2] - c.h[3], m_zoom, c.h[1] - c.h[3]});
                c.top = s;
            }
            // A wall needs the next cell's heights for its other edge, so the last row gets no
            // front wall and the last column no right wall.
            if (y < h - 1 && gnd.GetCell(x, y + 1, next)) {
                if (GroundSurface* s = FillSurface(gnd, g.frontSurface, lightmapped)) {
                    s->v[0].x = x0, s->v[0].y = c.h[2], s->v[0].z = z1;
                    s->v[1].x = x1, s->v[1].y = c.h[3], s->v[1].z = z1;
                    s->v[2].x = x0, s->v[2].y = next.height[0], s->v[2].z = z1;
                    s->v[3].x = x1, s->v[3].y = next.height[1], s->v[3].z = z1;
                    // A smaller height is higher up. When the next row stands higher the normal is
                    // +z, into that ground, in keeping with the top normals. Only the corners at
                    // x0 are compared.
                    n[kFront] = next.height[0] <= c.h[2] ? vector3d{0, 0, 1} : vector3d{0, 0, -1};
                    c.front = s;
                }
            }
            if (x < w - 1 && gnd.GetCell(x + 1, y, next)) {
                if (GroundSurface* s = FillSurface(gnd, g.rightSurface, lightmapped)) {
                    c.drawStamp = -1;
                    // Vertices 0 and 2 are on the z1 edge and 1 and 3 on the z0 edge;
                    // LightVertices relies on this order when it picks their colours.
                    s->v[0].x = x1, s->v[0].y = c.h[3], s->v[0].z = z1;
                    s->v[1].x = x1, s->v[1].y = c.h[1], s->v[1].z = z0;
                    s->v[2].x = x1, s->v[2].y = next.height[2], s->v[2].z = z1;
                    s->v[3].x = x1, s->v[3].y = next.height[0], s->v[3].z = z0;
                    n[kRight] = next.height[0] <= c.h[1] ? vector3d{1, 0, 0} : vector3d{-1, 0, 0};
                    c.right = s;
                }
            }
        }
    // Has to wait until the whole grid is filled, because a corner's light draws on cells to the
    // right and below.
    LightVertices(gnd, normals, lightDir, diffuse, ambient);
    return true;
}

// Gives each top corner a smooth normal summed from the triangles that meet there, and each wall
// one flat normal, then multiplies file colours by the light.
void C3dGround15::LightVertices(const CGndRes&, const std::vector<vector3d>& normals, const vector3d& lightDir,
                                const vector3d& diffuse, const vector3d& ambient) {
    const int w = m_width, h = m_height;
    // Does no bounds check; the lighting loop asks for a neighbour's normal only after finding
    // that the neighbour exists.
    const auto normal = [&](int x, int y, int which) -> const vector3d& {
        return normals[(static_cast<size_t>(x) + static_cast<size_t>(y) * w) * kNormalsPerCell + which];
    };
    // Off the grid, or for a cell without a top, the answer is 0, so corners that borrow their
    // colour from there come out black.
    const auto topColour = [&](int x, int y) -> uint32_t {
        const GroundCell* c = GetCell(x, y);
        return c && c->top ? c->top->fileColor : 0u;
    };
    const auto lit = [&](vector3d n, uint32_t base) {
        n.Normalize();
        float d = Dot(n, lightDir);
        // Written as a negated test so that a NaN from a degenerate normal also ends up as 0,
        // leaving ambient light alone.
        if (!(d > 0.0f)) d = 0.0f;
        // The cap at 1 means light can dim the file colour but not brighten it. Diffuse 0.5,
        // ambient 0.25 and d = 1 give 0.75, which turns a channel of 200 into 150.
        const float f[3] = {std::min(1.0f, diffuse.x * d + ambient.x), std::min(1.0f, diffuse.y * d + ambient.y),
                            std::min(1.0f, diffuse.z * d + ambient.z)};
        const auto ch = [&](int shift, float k) {
            return static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(base >> shift & 0xFF) * k)) & 0xFF;
        };
        return Argb(255, ch(16, f[0]), ch(8, f[1]), ch(0, f[2]));
    };

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            GroundCell& c = *GetCell(x, y);
            const float* hh = c.h;
            const auto cellAt = [&](int dx, int dy) { return GetCell(x + dx, y + dy); };
            const GroundCell *up = cellAt(0, -1), *down = cellAt(0, 1), *left = cellAt(-1, 0), *right = cellAt(1, 0);
            const GroundCell *ul = cellAt(-1, -1), *ur = cellAt(1, -1), *dl = cellAt(-1, 1), *dr = cellAt(1, 1);
            const auto N = [&](int dx, int dy, int which) { return normal(x + dx, y + dy, which); };

            vector3d s[4];
            // Corner 0 touches only the first triangle of its own cell, but both triangles of the
            // cells above and to the left, and the second of the diagonal one. The other corners
            // follow the same geometry. A neighbour joins in only if its height at the shared
            // point is exactly equal, so a step in the ground keeps a hard edge. The sums need no
            // division because lit normalises them.
            s[0] = N(0, 0, kN1);
            if (up && up->h[2] == hh[0]) s[0] = s[0] + N(0, -1, kN1) + N(0, -1, kN2);
            if (left && left->h[1] == hh[0]) s[0] = s[0] + N(-1, 0, kN1) + N(-1, 0, kN2);
            if (ul && ul->h[3] == hh[0]) s[0] = s[0] + N(-1, -1, kN2);
            s[1] = N(0, 0, kN1) + N(0, 0, kN2);
            if (right && right->h[0] == hh[1]) s[1] = s[1] + N(1, 0, kN1);
            if (up && up->h[3] == hh[1]) s[1] = s[1] + N(0, -1, kN2);
            if (ur && ur->h[2] == hh[1]) s[1] = s[1] + N(1, -1, kN1) + N(1, -1, kN2);
            s[2] = N(0, 0, kN1) + N(0, 0, kN2);
            if (left && left->h[3] == hh[2]) s[2] = s[2] + N(-1, 0, kN2);
            if (down && down->h[0] == hh[2]) s[2] = s[2] + N(0, 1, kN1);
            if (dl && dl->h[1] == hh[2]) s[2] = s[2] + N(-1, 1, kN1) + N(-1, 1, kN2);
            s[3] = N(0, 0, kN2);
            if (right && right->h[2] == hh[3]) s[3] = s[3] + N(1, 0, kN1) + N(1, 0, kN2);
            if (down && down->h[1] == hh[3]) s[3] = s[3] + N(0, 1, kN1) + N(0, 1, kN2);
            if (dr && dr->h[0] == hh[3]) s[3] = s[3] + N(1, 1, kN1);

            // The base colour of a vertex is the top colour of the cell whose corner 0 it is.
            const uint32_t self = topColour(x, y), baseR = topColour(x + 1, y), baseD = topColour(x, y + 1),
                           baseDR = topColour(x + 1, y + 1);
            if (c.top) {
                const uint32_t base[4] = {self, baseR, baseD, baseDR};
                for (int k = 0; k < 4; ++k) c.top->v[k].color = lit(s[k], base[k]);
            }
            if (c.front) {
                const vector3d& n = N(0, 0, kFront);
                // Vertices 0 and 2 share the x0 edge, where the next row's cell has its corner 0;
                // vertices 1 and 3 share the x1 edge and take the diagonal cell's colour.
                c.front->v[0].color = c.front->v[2].color = lit(n, baseD);
                c.front->v[1].color = c.front->v[3].color = lit(n, baseDR);
            }
            if (c.right) {
                const vector3d& n = N(0, 0, kRight);
                c.right->v[0].color = c.right->v[2].color = lit(n, baseDR);
                c.right->v[1].color = c.right->v[3].color = lit(n, baseR);
            }
        }
}

// Off the grid both ends are 0. A cell without a top gives the inverted starting range instead, so
// callers must not assume lo <= hi.
void C3dGround15::GetCellHeightRange(int x, int y, float& lo, float& hi) const {
    const GroundCell* c = GetCell(x, y);
    if (!c) {
        lo = hi = 0.0f;
        return;
    }
    lo = kFarHeight;
    hi = -kFarHeight;
    if (!c->top) return;
    for (const GroundVertex& v : c->top->v) {
        lo = std::min(lo, v.y);
        hi = std::max(hi, v.y);
    }
}

void C3dGround15::GetRectHeightRange(const CellRange& r, float& lo, float& hi) const {
    // The rectangle must span at least two cells each way: x0 = x1 = 4 yields 0 and 0. With both
    // corners on the grid, the cells between them exist too, and the loop can use them without a
    // null test.
    if (!GetCell(r.x0, r.y0) || !GetCell(r.x1, r.y1) || r.x0 >= r.x1 || r.y0 >= r.y1) {
        lo = hi = 0.0f;
        return;
    }
    lo = kFarHeight;
    hi = -kFarHeight;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            const GroundCell* c = GetCell(x, y);
            if (!c->top) continue;
            for (const GroundVertex& v : c->top->v) {
                lo = std::min(lo, v.y);
                hi = std::max(hi, v.y);
            }
        }
}

int C3dGround15::GetAttrCellColor(int a, int b, float& r, float& g, float& bl) const {
    // The signs are tested separately because -1 / 2 is 0 and would pass for the first cell.
    if (!m_attrCellColors.empty() && a >= 0 && a / 2 < m_width && b >= 0 && b / 2 < m_height) {
        const vector3d& c = m_attrCellColors[static_cast<size_t>(a) + static_cast<size_t>(b) * 2 * m_width];
        r = c.x, g = c.y, bl = c.z;
    } else {
        r = g = bl = 1.0f;
    }
    // The result is 1 even off the grid, where the colour is white; the base class returns 0.
    return 1;
}

void C3dGround15::SetAttrCellColor(int a, int b, float r, float g, float bl) {
    // Bounds held, unlike the call it stands for: nothing calls it.
    if (m_attrCellColors.empty() || a < 0 || b < 0 || a / 2 >= m_width || b / 2 >= m_height) return;
    m_attrCellColors[static_cast<size_t>(a) + static_cast<size_t>(b) * 2 * m_width] = {r, g, bl};
}

void C3dGround15::WorldToCell(float x, float z, int& cx, int& cy) const {
    // Rounding down matters left of the origin: at a zoom of 10, x = -5 must give -1, while
    // truncation would give 0 and merge two cells.
    const float fx = std::floor(x / m_zoom);
    const float fz = std::floor(z / m_zoom);
    // A broken file's cell size (0, NaN) or a point far outside names no cell.
    if (!std::isfinite(fx) || !std::isfinite(fz) || std::fabs(fx) > 1e9f || std::fabs(fz) > 1e9f) {
        cx = cy = -1;
        return;
    }
    // Undoes the centring done in Build: with 100 columns and a zoom of 10, x = -495 gives -50 +
    // 50, column 0. The result may still lie off the grid, so it is passed through GetCell before
    // use.
    cx = static_cast<int>(fx) + m_width / 2;
    cy = static_cast<int>(fz) + m_height / 2;
}

bool C3dGround15::IsOnGrid(float x, float z) const {
    int cx = 0, cy = 0;
    WorldToCell(x, z, cx, cy);
    // The -1, -1 of an unusable position fails here like any other cell outside.
    return GetCell(cx, cy) != nullptr;
}

void C3dGround15::GetCellColor(float x, float z, int out[3]) const {
    int cx = 0, cy = 0;
    WorldToCell(x, z, cx, cy);
    const GroundCell* c = GetCell(cx, cy);
    for (int i = 0; i < 3; ++i) out[i] = c ? c->color[i] : 255;
}

void C3dGround15::GetLightmapQuarterColor(int a, int b, int out[4]) const {
    const GroundCell* c = a >= 0 && b >= 0 ? GetCell(a / 2, b / 2) : nullptr;
    if (!c || !c->top || !c->top->slot) {
        out[0] = out[1] = out[2] = out[3] = 255;
        return;
    }
    // The low bits select the quarter: attribute cell (7, 4) is in ground cell (3, 2), odd in x
    // and even in y, so it reads quarter 1.
    const uint32_t q = c->top->slot->quarter[(a & 1) + 2 * (b & 1)];
    out[0] = static_cast<int>(q >> 24 & 0xFF);
    out[1] = static_cast<int>(q >> 16 & 0xFF);
    out[2] = static_cast<int>(q >> 8 & 0xFF);
    out[3] = static_cast<int>(q & 0xFF);
}

// Run after Build and once m_attr is set; without attributes the average height below counts as 0.
// With lightmaps off, the colours are left untouched.
void C3dGround15::ComputeAttrCellColors() {
    if (!g_useLightmap || !IsLightmapped()) return;
    for (int b = 0; b < 2 * m_height; ++b)
        for (int a = 0; a < 2 * m_width; ++a) {
            const CAttrCell* ac = m_attr ? m_attr->GetCell(a, b) : nullptr;
            const float avg = ac ? (ac->h1 + ac->h2 + ac->h3 + ac->h4) / 4.0f : 0.0f;
            float lo = 0.0f, hi = 0.0f;
            GetCellHeightRange(a / 2, b / 2, lo, hi);
            vector3d colour{1.0f, 1.0f, 1.0f};
            // lo is the highest point of the ground, as y grows downward. An attribute cell more
            // than 2.5 above it stays white: with lo = 10, an average of 8 takes the lightmap
            // colour and 5 does not. A cell without a top has lo at 999999 and so normally stays
            // white as well.
            if (lo - 2.5f <= avg) {
                int sum[4] = {0, 0, 0, 0};
                // Averaging the quarter with its four side neighbours softens the change between
                // cells. A neighbour off the grid or without a lightmap adds 255 to each sum.
                const int around[5][2] = {{a, b}, {a, b - 1}, {a, b + 1}, {a + 1, b}, {a - 1, b}};
                for (const auto& p : around) {
                    int q[4];
                    GetLightmapQuarterColor(p[0], p[1], q);
                    for (int i = 0; i < 4; ++i) sum[i] += q[i];
                }
                // Intensity is scaled by 255 but colour by 128, so a channel of 128 already counts
                // as full. An average intensity of 51 and a red of 64 give 0.2 + 0.5 = 0.7.
                const float intensity = (static_cast<float>(sum[0]) / 5.0f) / 255.0f;
                colour = {intensity + (static_cast<float>(sum[1]) / 5.0f) / 128.0f,
                          intensity + (static_cast<float>(sum[2]) / 5.0f) / 128.0f,
                          intensity + (static_cast<float>(sum[3]) / 5.0f) / 128.0f};
                const float top = std::max({colour.x, colour.y, colour.z});
                // Dividing by the largest channel keeps the hue where clamping would shift it:
                // (1.5, 0.75, 0.75) becomes (1, 0.5, 0.5).
                if (top > 1.0f) colour = {colour.x / top, colour.y / top, colour.z / top};
            }
            m_attrCellColors[static_cast<size_t>(a) + static_cast<size_t>(b) * 2 * m_width] = colour;
        }
}

// The x and z values span the whole ground cell, not the quarter that (a, b) covers. Without a top
// surface the answer is false and out is untouched.
bool C3dGround15::GetCellCorners(float out[12], int a, int b) const {
    const GroundCell* c = a >= 0 && b >= 0 ? GetCell(a / 2, b / 2) : nullptr;
    if (!c || !c->top) return false;
    for (int k = 0; k < 4; ++k) {
        out[3 * k] = c->top->v[k].x;
        out[3 * k + 1] = c->top->v[k].y;
        out[3 * k + 2] = c->top->v[k].z;
    }
    // Replaces the heights with the attribute cell's own. The result is ignored on purpose: if
    // there is no attribute cell, the ground heights written above remain.
    GetAttrCorners(out, a, b);
    return true;
}
