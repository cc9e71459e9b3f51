// The ground of a map: a grid of square cells built once from the ground file (.gnd),
// each with four corner heights and up to three textured quads (its top, the wall
// toward the next row and the wall toward the next column), their vertices lit with
// the world's light, their 8 x 8 lightmaps packed 1024 to a 256 x 256 texture. The
// ground also keeps a colour per ground cell and per attribute cell (two by two per
// ground cell), the water state, and draws its cells, water and cell markers.
//
// Coordinates: y grows downward; cell (x, y) covers world x from (x - w / 2) * zoom and
// world z from (y - h / 2) * zoom, one zoom wide each way.
//
// ground.cpp builds and answers queries, ground_render.cpp draws, water.cpp animates
// the water and draws textures on single attribute cells.
#pragma once

#include <cstdint>
#include <vector>

#include "render/math/math3d.h"

class C3dAttr;
class CGndRes;
class CTexture;

struct LightmapSlot {
    uint8_t centre[4] = {};  // red, green, blue of texel (4, 4); the fourth stays 0
    CTexture* texture = nullptr;
    float uv[4][2] = {};  // vertices 0..3: (ua, va), (ub, va), (ua, vb), (ub, vb)
    // ARGB (alpha = intensity) of texels (1, 1), (1, 5), (5, 1), (5, 5): the quarters
    // (even x, even y), (odd x, even y), (even x, odd y), (odd x, odd y).
    uint32_t quarter[4] = {};
};

class LightmapAtlas {
public:
    static constexpr int kPerTexture = 1024;
    static constexpr int kTextureSize = 256;

    LightmapAtlas() = default;
    ~LightmapAtlas();
    LightmapAtlas(const LightmapAtlas&) = delete;
    LightmapAtlas& operator=(const LightmapAtlas&) = delete;

    void Build(const CGndRes& gnd);
    // Deletes the atlas textures, last first, and empties both arrays.
    void Clear();

    std::vector<LightmapSlot> m_slots;
    std::vector<CTexture*> m_textures;  // owned
    int32_t m_count = 0;
    int32_t m_textureCount = 0;
};

struct GroundVertex {
    float x = 0, y = 0, z = 0;
    uint32_t color = 0;  // ARGB, from the vertex lighting
    float u = 0, v = 0;
    float lu = 0, lv = 0;
};

struct GroundSurface {
    GroundVertex v[4];
    CTexture* texture = nullptr;   // the texture manager's; null for a bad index
    CTexture* lightmap = nullptr;  // the atlas's; null when lightmaps are off or the index is bad
    const LightmapSlot* slot = nullptr;
    uint32_t fileColor = 0;  // red in bits 16-23, green 8-15, blue 0-7
    int32_t seeThrough = 0;
};

struct GroundCell {
    float h[4] = {};  // h0 (X0, Z0), h1 (X1, Z0), h2 (X0, Z1), h3 (X1, Z1)
    vector3d water[4];
    GroundSurface* top = nullptr;
    GroundSurface* right = nullptr;
    GroundSurface* front = nullptr;
    // The renderer's frame counter when last drawn; -1 once the right wall is built.
    int32_t drawStamp = 0;
    uint8_t color[4] = {255, 255, 255, 0};
};

// Inclusive rectangle of cells.
struct CellRange {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class C3dGround {
public:
    C3dGround();
    virtual ~C3dGround();
    C3dGround(const C3dGround&) = delete;
    C3dGround& operator=(const C3dGround&) = delete;

    virtual void SetSize(int /*width*/, int /*height*/) {}
    virtual bool Build(const CGndRes& /*gnd*/, const vector3d& /*lightDir*/, const vector3d& /*diffuse*/,
                       const vector3d& /*ambient*/) {
        return false;
    }
    virtual void Clear() {}
    virtual void EndFrame(const matrix& /*view*/) {}
    virtual void RenderCellsTranslucent(const matrix& /*view*/, const CellRange& /*cells*/, int /*clip*/) {}
    virtual void RenderCells(const matrix& /*view*/, const CellRange& /*cells*/, int /*clip*/) {}
    virtual void GetCellHeightRange(int /*x*/, int /*y*/, float& /*lo*/, float& /*hi*/) const {}
    virtual void GetRectHeightRange(const CellRange& /*cells*/, float& /*lo*/, float& /*hi*/) const {}
    virtual void MarkSeeThrough(const ray3d& /*ray*/, int /*x*/, int /*y*/, float /*limit*/) {}
    virtual bool IsLightmapped() const { return false; }
    virtual void ComputeAttrCellColors() {}
    virtual int GetAttrCellColor(int /*a*/, int /*b*/, float& /*r*/, float& /*g*/, float& /*bl*/) const { return 0; }
    virtual void DrawCellMarker(const matrix& /*view*/, int /*a*/, int /*b*/, uint32_t /*colour*/) {}
    // Twelve floats: the four top corners of the ground cell holding attribute cell (a, b).
    virtual bool GetCellCorners(float out[12], int a, int b) const { return GetAttrCorners(out, a, b); }
    // The four corner heights of attribute cell (a, b) into the y of points 0..3.
    bool GetAttrCorners(float out[12], int a, int b) const;

    const C3dAttr* m_attr = nullptr;  // set by the world after the build
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_zoom = 10.0f;
    LightmapAtlas m_lightmaps;

    // Water state.
    float m_waterLevel = 0.0f;
    int32_t m_waterTexPeriod = 3;
    int32_t m_wavePitch = 50;
    int32_t m_waveSpeed = 2;
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;
    CTexture* m_waterTexture = nullptr;  // the texture manager's
    int32_t m_waterWord = 0;
    int32_t m_waterAnimCounter = 0;
    int32_t m_wavePhase = 0;

    int32_t m_loaded = 0;
};

class C3dGround15 : public C3dGround {
public:
    static constexpr int kWaterTextures = 32;

    C3dGround15();
    ~C3dGround15() override;

    void SetSize(int width, int height) override;
    // Builds from the file's sections; false (and an empty ground) when the file's grid
    // is not there whole.
    bool Build(const CGndRes& gnd, const vector3d& lightDir, const vector3d& diffuse, const vector3d& ambient) override;
    void Clear() override;
    void RenderCellsTranslucent(const matrix& view, const CellRange& cells, int clip) override;
    void RenderCells(const matrix& view, const CellRange& cells, int clip) override;
    void GetCellHeightRange(int x, int y, float& lo, float& hi) const override;
    void GetRectHeightRange(const CellRange& cells, float& lo, float& hi) const override;
    void MarkSeeThrough(const ray3d& ray, int x, int y, float limit) override;
    bool IsLightmapped() const override { return true; }
    void ComputeAttrCellColors() override;
    int GetAttrCellColor(int a, int b, float& r, float& g, float& bl) const override;
    void DrawCellMarker(const matrix& view, int a, int b, uint32_t colour) override;
    bool GetCellCorners(float out[12], int a, int b) const override;

    // Nothing calls it.
    void SetAttrCellColor(int a, int b, float r, float g, float bl);
    // The colour bytes of the ground cell under (x, z); 255, 255, 255 off the grid.
    void GetCellColor(float x, float z, int out[3]) const;
    bool IsOnGrid(float x, float z) const;
    // intensity, red, green, blue of the attribute cell's lightmap quarter; 255s when
    // there is none.
    void GetLightmapQuarterColor(int a, int b, int out[4]) const;
    void WorldToCell(float x, float z, int& cx, int& cy) const;
    GroundCell* GetCell(int x, int y);
    const GroundCell* GetCell(int x, int y) const;

    // water.cpp
    // A period of 0 or less stands for the default of 3 ticks.
    void SetWaterParams(float level, int type, int texPeriod, int wavePitch, int waveSpeed, float waveHeight);
    void ProcessWater();
    void DrawCellTexture(const matrix& view, int a, int b, uint32_t colour, CTexture* texture,
                         const float uv[4][2]) const;

    // ground_render.cpp
    void DrawSurfaceQuad(const matrix& view, const GroundSurface& s, int clip) const;
    void DrawSurfaceQuadTranslucent(const matrix& view, const GroundSurface& s, int clip) const;

    std::vector<GroundSurface> m_surfaces;
    std::vector<vector3d> m_attrCellColors;  // 2w x 2h, row after row
    std::vector<GroundCell> m_cells;         // w x h, row after row

private:
    // The file's surface index s into surface s, when it is one.
    GroundSurface* FillSurface(const CGndRes& gnd, int32_t s, bool lightmapped);
    void LightVertices(const CGndRes& gnd, const std::vector<vector3d>& normals, const vector3d& lightDir,
                       const vector3d& diffuse, const vector3d& ambient);
    // The visible cells of a rectangle, clamped to the grid; false when none is.
    bool ClampRange(const CellRange& in, CellRange& out) const;
};
