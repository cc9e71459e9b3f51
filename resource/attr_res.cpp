/*
 * Keeps a map's ground as a grid of cells, each with four corner heights and a flag, and answers
 * questions about it in world or cell coordinates. Read replaces the grid once the file's header
 * and size have passed. Point lookups go through WorldToCell, which finds the cell and the
 * position inside it, while GetCell is the bounds check that the other methods rely on. The grid
 * is centred on the world origin, with m_zoom as the side of a cell.
 */
#include "resource/attr_res.h"

#include "app/file/file.h"
#include "app/globals.h"
#include "platform/base/byte_io.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// "Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. 새 버젼의 MAPWRIGHT 에서 교정하세요"
// (an old file without the block attributes: fix it in a newer map editor), code page 949.
constexpr const char kOldFormat[] =
    "Block Attr \xC0\xCC \xC1\xF6\xBF\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 \xBF\xBE\xB9\xF6\xC1\xAF\xC0\xC7 GAT "
    "\xC6\xC4\xC0\xCF\xC0\xD4\xB4\xCF\xB4\xD9. \xBB\xF5 \xB9\xF6\xC1\xAF\xC0\xC7 MAPWRIGHT \xBF\xA1\xBC\xAD "
    "\xB1\xB3\xC1\xA4\xC7\xCF\xBC\xBC\xBF\xE4";
constexpr uint8_t kMajorVersion = 1;
constexpr uint8_t kMaxMinorVersion = 2;

// Truncated toward zero, held inside the int range (a point far off the map must not
// overflow the conversion).
int TruncInt(float v) {
    if (std::isnan(v)) return 0;
    // As a float this constant rounds to 2147483648, the first value that no longer fits, so >= is
    // the right test.
    if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

bool C3dAttr::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) return false;
    return Read(file.GetBuf(), file.GetLength());
}

bool C3dAttr::Read(const uint8_t* data, size_t size) {
    tol::ByteReader in(data, size);
    uint8_t magic[4] = {};
    // A file too short for the four bytes gets the same message as one with other bytes.
    if (!in.bytes(magic, 4) || std::memcmp(magic, "QXAT", 4) != 0) {
        ErrorMessageBox(kOldFormat);
        return false;
    }
    uint8_t major = 0, minor = 0;
    if (!in.u8(major) || !in.u8(minor) || major != kMajorVersion || minor > kMaxMinorVersion) {
        ErrorMessageBox("C3dAttr::Unsupported Version");
        return false;
    }
    int32_t width = 0, height = 0;
    if (!in.i32(width) || !in.i32(height) || width < 0 || height < 0) return false;
    // Multiplied in 64 bits, since 50000 x 50000 is already beyond an int32. The limit is then
    // tested by division, before memory is taken.
    const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (count > in.remaining() / kCellSize) return false;
    // Reached after the last check, so a refused file leaves the previous grid in place.
    Reset();
    m_cells.assign(count, CAttrCell{});
    m_width = width;
    m_height = height;
    for (CAttrCell& cell : m_cells) {
        in.f32(cell.h1);
        in.f32(cell.h2);
        in.f32(cell.h3);
        in.f32(cell.h4);
        in.i32(cell.flag);
    }
    return true;
}

// The cells stay in memory, but with both sizes at 0 GetCell finds none of them.
void C3dAttr::Reset() {
    m_width = 0;
    m_height = 0;
}

// A position outside the grid is ignored.
void C3dAttr::SetCellType(int x, int y, int type) {
    if (CAttrCell* cell = GetCell(x, y)) cell->flag = type;
}

CAttrCell* C3dAttr::GetCell(int x, int y) {
    return const_cast<CAttrCell*>(static_cast<const C3dAttr*>(this)->GetCell(x, y));
}

const CAttrCell* C3dAttr::GetCell(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
    // Rows lie one after another: in a grid 100 wide, cell (3, 2) is element 203.
    return &m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
}

// Shifts the point by half the map so that the grid starts at 0. With 4 columns and a zoom of 5
// the shift is 10: x -7 becomes 3, which is column 0 with fx 3. The outputs are written only on
// success.
bool C3dAttr::WorldToCell(float x, float z, int* cx, int* cy, float* fx, float* fz) const {
    const float zoom = static_cast<float>(m_zoom);
    const float gx = x + static_cast<float>(m_width) * zoom / 2;
    const float gz = z + static_cast<float>(m_height) * zoom / 2;
    const int c = TruncInt(gx / zoom);
    const int r = TruncInt(gz / zoom);
    if (!GetCell(c, r)) return false;
    *cx = c;
    *cy = r;
    *fx = gx - zoom * static_cast<float>(c);
    *fz = gz - zoom * static_cast<float>(r);
    return true;
}

// A point off the map shows its two truncated coordinates and returns 1, which a caller cannot
// tell from a cell whose flag is 1.
int C3dAttr::GetAttr(float x, float z) const {
    int c = 0, r = 0;
    float fx = 0, fz = 0;
    if (!WorldToCell(x, z, &c, &r, &fx, &fz)) {
        ErrorMessageBoxNumber(TruncInt(x));
        ErrorMessageBoxNumber(TruncInt(z));
        return 1;
    }
    return GetCell(c, r)->flag;
}

// Blends along z on the cell's two sides, then along x between them. With a zoom of 5, heights 0,
// 10, 20, 30 and fx and fz both 2.5, a is 10, b is 20 and the result 15. Off the map the height is
// 0.
float C3dAttr::GetHeight(float x, float z) const {
    int c = 0, r = 0;
    float fx = 0, fz = 0;
    if (!WorldToCell(x, z, &c, &r, &fx, &fz)) return 0;
    const CAttrCell* cell = GetCell(c, r);
    const float zoom = static_cast<float>(m_zoom);
    const float a = cell->h1 + (cell->h3 - cell->h1) * fz / zoom;
    const float b = cell->h2 + (cell->h4 - cell->h2) * fz / zoom;
    return a + fx * (b - a) / zoom;
}

void C3dAttr::GetHeightRange(const CellRect& rect, float* minHeight, float* maxHeight) const {
    *minHeight = kFar;
    *maxHeight = -kFar;
    // Only the part of the rectangle inside the grid has cells to look at (a grid of no
    // columns may still claim many rows).
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    // The rectangle includes its right and bottom cells: columns -2 to 3 on a grid 3 wide become 0
    // to 2.
    const int right = std::min(rect.right, m_width - 1), bottom = std::min(rect.bottom, m_height - 1);
    // With no cell to look at, the outputs keep their starting values, kFar and -kFar.
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const CAttrCell* cell = GetCell(x, y);
            for (float h : {cell->h1, cell->h2, cell->h3, cell->h4}) {
                *minHeight = std::min(*minHeight, h);
                *maxHeight = std::max(*maxHeight, h);
            }
        }
}

// Tests the cell as two triangles that share the edge from p10 to p01, and returns the nearer hit.
// Off the grid it returns 0, and on a miss kFar, so the two cases differ. Inside a cell these flat
// triangles can differ from the blended surface of GetHeight; at the corners they agree.
float C3dAttr::IntersectRayCell(const ray3d& ray, int x, int y) const {
    const CAttrCell* cell = GetCell(x, y);
    if (!cell) return 0;
    // Integer halves here, unlike the point mapping: the two differ by half a cell for
    // an odd size.
    const float x0 = static_cast<float>((x - m_width / 2) * m_zoom);
    const float z0 = static_cast<float>((y - m_height / 2) * m_zoom);
    const float x1 = x0 + static_cast<float>(m_zoom), z1 = z0 + static_cast<float>(m_zoom);
    const vector3d p00(x0, cell->h1, z0), p10(x1, cell->h2, z0), p01(x0, cell->h3, z1), p11(x1, cell->h4, z1);
    float u = 0, v = 0, t = 0;
    float best = kFar;
    if (IntersectRayTriangle(&ray, &p00, &p10, &p01, &u, &v, &t)) best = std::min(t, kFar);
    if (IntersectRayTriangle(&ray, &p10, &p11, &p01, &u, &v, &t)) best = std::min(best, t);
    return best;
}

// Uses the same integer halves as the ray test: in a grid 5 wide, a 2 gives x 0. Fractions are
// allowed, so 2.5 is the middle of column 2, and nothing is checked against the grid.
void C3dAttr::CellToWorld(float a, float b, float* x, float* z) const {
    *x = (a - static_cast<float>(m_width / 2)) * static_cast<float>(m_zoom);
    *z = (b - static_cast<float>(m_height / 2)) * static_cast<float>(m_zoom);
}
