// Ground attributes (.gat, no folder): for every cell of a map the heights of its four
// corners and a type word. The world, the path finder, actors, the camera and the game
// mode ask it for the ground height under a point, a cell's type, the height range of
// an area and where a picking ray meets a cell.
#pragma once

#include "render/math/math3d.h"
#include "resource/res.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A cell record, 20 bytes in the file. x0 and x1 are the cell's lower and upper edge
// along the world X axis, y0 and y1 along the world Z axis.
struct CAttrCell {
    float h1 = 0;      // corner (x0, y0)
    float h2 = 0;      // corner (x1, y0)
    float h3 = 0;      // corner (x0, y1)
    float h4 = 0;      // corner (x1, y1)
    int32_t flag = 0;  // the cell type; its meaning belongs to the callers
};

// Cell columns left..right and rows top..bottom, both ends included.
struct CellRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class C3dAttr : public CRes {
public:
    static constexpr size_t kHeaderSize = 14;
    static constexpr size_t kCellSize = 20;
    // What the height range and the ray test give when nothing counts.
    static constexpr float kFar = 999999.0f;

    C3dAttr() = default;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dAttr>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it. A wrong magic or version shows its box; a file
    // that ends before its cells is refused silently (the resource manager reports it).
    bool Read(const uint8_t* data, size_t size);
    // Width and height 0; the cells stay until the next load.
    void Reset() override;

    // Sets the type word of cell (x, y); a cell outside the grid is left alone.
    void SetCellType(int x, int y, int type);
    // Null outside the grid.
    CAttrCell* GetCell(int x, int y);
    const CAttrCell* GetCell(int x, int y) const;
    // The type of the cell under world point (x, z). Outside the grid: x and z each in
    // an error box, and 1.
    int GetAttr(float x, float z) const;
    // Bilinear over the corners of the cell under world point (x, z); 0 outside.
    float GetHeight(float x, float z) const;
    // Lowest and highest corner height over the cells of rect inside the grid; kFar and
    // -kFar when none is.
    void GetHeightRange(const CellRect& rect, float* minHeight, float* maxHeight) const;
    // Distance along the ray to the cell's two triangles; kFar when it meets neither,
    // 0 for a cell outside the grid.
    float IntersectRayCell(const ray3d& ray, int x, int y) const;
    // The world position of fractional cell coordinates (a, b).
    void CellToWorld(float a, float b, float* x, float* z) const;

    int m_width = 0;
    int m_height = 0;
    int m_zoom = 5;                  // world units per cell side; not in the file
    std::vector<CAttrCell> m_cells;  // row by row: x + y * width

private:
    // The cell under world point (x, z), false outside the grid; fx and fz get the
    // point's place inside the cell (0 to the cell size).
    bool WorldToCell(float x, float z, int* cx, int* cy, float* fx, float* fz) const;
};
