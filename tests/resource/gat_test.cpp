/*
 * Writes small attribute grids with WriteGat, loads them as C3dAttr and checks cell lookup, the
 * mapping from world points, height queries, ray hits and the refusal of damaged files. Grid
 * derives each cell's values from its index, so an expected number also says which cell was read.
 * Valid files go through the fixture's Load, which writes the file and fetches it from the
 * resource manager. Damaged ones go to ExpectRefusals, which also reads the bytes directly and
 * applies IsEmpty to a refused object.
 */
#include "resource/attr_res.h"

#include "format_fixture.h"
#include "tools/format_writer.h"

#include <string>
#include <vector>

namespace {

using tol::tools::GatFile;
using tol::tools::WriteGat;
using Bytes = std::vector<uint8_t>;

// Expected when the first four bytes are not exactly QXAT, which includes a file too short to hold
// them.
const std::string kOldFormatBox =
    "Error: Block Attr \xC0\xCC \xC1\xF6\xBF\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 \xBF\xBE\xB9\xF6\xC1\xAF\xC0\xC7 GAT "
    "\xC6\xC4\xC0\xCF\xC0\xD4\xB4\xCF\xB4\xD9. \xBB\xF5 \xB9\xF6\xC1\xAF\xC0\xC7 MAPWRIGHT \xBF\xA1\xBC\xAD "
    "\xB1\xB3\xC1\xA4\xC7\xCF\xBC\xBC\xBF\xE4";
// Expected when the magic matches but the version is not 1.0, 1.1 or 1.2, or is cut short.
const std::string kVersionBox = "Error: C3dAttr::Unsupported Version";

// Cell i has corner heights i, i + 1, i + 2, i + 3 and type 10 + i.
GatFile Grid(int width, int height) {
    GatFile file;
    file.width = width;
    file.height = height;
    for (int i = 0; i < width * height; ++i) {
        const float h = static_cast<float>(i);
        file.cells.push_back(CAttrCell{h, h + 1, h + 2, h + 3, 10 + i});
    }
    return file;
}

class GatTest : public tol::test::FormatTest<C3dAttr> {
protected:
    GatTest() : FormatTest("data/", "gat") {}
    C3dAttr* Load(const GatFile& file, const std::string& name = "x") { return LoadBytes(WriteGat(file), name); }
};

TEST_F(GatTest, ReadsTheGrid) {
    C3dAttr* gat = Load(Grid(3, 2));
    ASSERT_TRUE(gat);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(gat->GetName(), "x.gat") << "no folder prefix";
    EXPECT_EQ(gat->m_width, 3);
    EXPECT_EQ(gat->m_height, 2);
    EXPECT_EQ(gat->m_zoom, 5);
    ASSERT_TRUE(gat->GetCell(2, 1));
    // Cell (2, 1) is index 1 * 3 + 2 = 5, so its type is 10 + 5 and its last corner 5 + 3.
    EXPECT_EQ(gat->GetCell(2, 1)->flag, 15) << "row by row";
    EXPECT_EQ(gat->GetCell(2, 1)->h4, 8.0f);
    EXPECT_EQ(gat->GetCell(1, 0)->h1, 1.0f);
    // Each coordinate is checked by itself. By flat index alone (3, 0) would be 3, which is the
    // valid cell (0, 1).
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) EXPECT_EQ(gat->GetCell(x, y), nullptr);
}

// A cell's type word is set in place; a cell outside the grid changes nothing.
TEST_F(GatTest, SetCellTypeChangesOneCellInsideTheGrid) {
    C3dAttr* gat = Load(Grid(3, 2));
    ASSERT_TRUE(gat);
    gat->SetCellType(2, 1, 7);
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) gat->SetCellType(x, y, 99);
    const int expected[6] = {10, 11, 12, 13, 14, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(gat->GetCell(i % 3, i / 3)->flag, expected[i]) << i;
    EXPECT_EQ(gat->GetCell(2, 1)->h4, 8.0f) << "the heights stay";
}

bool IsEmpty(const C3dAttr& gat) { return gat.m_width == 0 && gat.m_height == 0 && gat.m_cells.empty(); }

TEST_F(GatTest, Versions) {
    const auto version = [](const std::string& magic, uint8_t major, uint8_t minor) {
        GatFile file = Grid(2, 2);
        file.magic = magic;
        file.major = major;
        file.minor = minor;
        return WriteGat(file);
    };
    ExpectRefusals(
        {
            {"1.0", version("QXAT", 1, 0), true},
            {"1.1", version("QXAT", 1, 1), true},
            {"1.2", version("QXAT", 1, 2), true},
            {"1.3", version("QXAT", 1, 3), false, kVersionBox},
            {"2.0", version("QXAT", 2, 0), false, kVersionBox},
            {"0.2", version("QXAT", 0, 2), false, kVersionBox},
            {"another magic", version("GRAT", 1, 2), false, kOldFormatBox},
            {"a magic in lower case", version("qxat", 1, 2), false, kOldFormatBox},
        },
        IsEmpty);
}

TEST_F(GatTest, DamagedFilesAreRefused) {
    GatFile fewerCells = Grid(3, 3);
    fewerCells.cells.pop_back();
    GatFile negative = Grid(0, 0);
    // -1 * -1 is 1, so the product alone does not show that the sizes are negative.
    negative.width = -1;
    negative.height = -1;
    GatFile huge = Grid(1, 1);
    // In 32 bits this product wraps to 1, the very number of cells in the file, so the size check
    // needs wider arithmetic.
    huge.width = 0x7FFFFFFF;
    huge.height = 0x7FFFFFFF;
    GatFile wraps = Grid(1, 1);  // 65536 * 65536 cells: 0 in 32 bits
    wraps.width = 0x10000;
    wraps.height = 0x10000;
    Bytes cutCell = WriteGat(Grid(2, 2));
    cutCell.pop_back();
    Bytes shortSize = WriteGat(Grid(2, 2));
    // Twelve bytes hold the magic, two version bytes, the width and only half of the height.
    shortSize.resize(12);
    ExpectRefusals(
        {
            {"an empty grid", WriteGat(Grid(0, 5)), true},
            {"a cell fewer", WriteGat(fewerCells), false},
            {"a cut cell", cutCell, false},
            {"negative sizes", WriteGat(negative), false},
            {"the largest sizes", WriteGat(huge), false},
            {"a product past 32 bits", WriteGat(wraps), false},
            {"a short size field", shortSize, false},
            {"a short version", Bytes{'Q', 'X', 'A', 'T', 1}, false, kVersionBox},
            {"a short magic", Bytes{'Q', 'X'}, false, kOldFormatBox},
            {"an empty file", {}, false, kOldFormatBox},
        },
        IsEmpty);
}

TEST_F(GatTest, WorldPointsToCells) {
    C3dAttr* gat = Load(Grid(2, 2));
    ASSERT_TRUE(gat);
    // With zoom 5 and half width 1 the column is x / 5 + 1, truncated towards zero: 4.99 gives
    // 1.998, column 1; 5 gives 2, outside; -5.5 gives -0.1, column 0; -10 gives -1, outside.
    struct Case {
        float x, z;
        int type;  // 1 and two boxes outside
    } cases[] = {
        {-5, -5, 10},       {4.99f, 4.99f, 13}, {0, -5, 11}, {-5, 0, 12},
        {-5.5f, -5.5f, 10},  // up to a cell below the lower edge truncates into the grid
        {5, 0, 1},          {0, 5, 1},          {-10, 0, 1}, {1e30f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        boxes.clear();
        EXPECT_EQ(gat->GetAttr(c.x, c.z), c.type);
        if (c.type == 1) {
            // Counted before GetHeight is called, so both boxes are GetAttr's: x first, then z.
            ASSERT_EQ(boxes.size(), 2u);
            // A point far off the map shows the end of the int range.
            const std::string x = c.x > 1e9f ? "2147483647" : std::to_string(static_cast<int>(c.x));
            EXPECT_EQ(boxes[0], "Error: " + x + "\n");
            EXPECT_EQ(boxes[1], "Error: " + std::to_string(static_cast<int>(c.z)) + "\n");
            EXPECT_EQ(gat->GetHeight(c.x, c.z), 0.0f);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST_F(GatTest, HeightIsBilinear) {
    GatFile file = Grid(2, 2);
    file.cells[0] = CAttrCell{0, 10, 20, 30, 0};
    C3dAttr* gat = Load(file);
    ASSERT_TRUE(gat);
    // Cell 0 spans -5 to 0 on both axes. The centre averages its corners, (0 + 10 + 20 + 30) / 4 =
    // 15. At 0 itself a point belongs to the next cell, so the far corners are approached from
    // -0.001 and compared with a tolerance.
    struct Case {
        float x, z, height;
    } cases[] = {
        {-2.5f, -2.5f, 15},  // the centre
        {-5, -5, 0},         // corner (x0, y0)
        {-0.001f, -5, 10},   // towards (x1, y0)
        {-5, -0.001f, 20},   // towards (x0, y1)
        {-2.5f, -5, 5},     {-5, -2.5f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_NEAR(gat->GetHeight(c.x, c.z), c.height, 0.01f);
    }
    EXPECT_EQ(gat->GetHeight(2.5f, 2.5f), 3.0f + 1.5f) << "cell 3: corners 3, 4, 5, 6";
}

TEST_F(GatTest, HeightRange) {
    C3dAttr* gat = Load(Grid(3, 3));
    ASSERT_TRUE(gat);
    // A rectangle is left, top, right, bottom with both ends included. The row's cells 6 to 8 give
    // 6 up to 8 + 3 = 11. Where no cell is covered, the low is kFar and the high -kFar, an
    // inverted range that callers can recognise.
    struct Case {
        const char* what;
        CellRect rect;
        float lo, hi;
    } cases[] = {
        {"one cell", {1, 1, 1, 1}, 4, 7},
        {"a row", {0, 2, 2, 2}, 6, 11},
        {"the whole grid and more", {-100, -100, 100, 100}, 0, 11},
        {"partly outside", {2, -1, 5, 0}, 2, 5},
        {"wholly outside", {3, 0, 9, 9}, C3dAttr::kFar, -C3dAttr::kFar},
        {"empty", {2, 2, 1, 1}, C3dAttr::kFar, -C3dAttr::kFar},
        {"the int range", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float lo = 0, hi = 0;
        gat->GetHeightRange(c.rect, &lo, &hi);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
    GatFile noColumns = Grid(0, 0);
    noColumns.height = INT32_MAX;
    gat = Load(noColumns, "tall");
    ASSERT_TRUE(gat) << "no cells to read";
    float lo = 0, hi = 0;
    gat->GetHeightRange({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, &lo, &hi);
    EXPECT_EQ(lo, C3dAttr::kFar);
    EXPECT_EQ(hi, -C3dAttr::kFar);
}

TEST_F(GatTest, RayAgainstACell) {
    GatFile file = Grid(3, 2);
    // A flat floor at -4 under a ray from height 6 makes each hit distance 6 + 4 = 10.
    for (CAttrCell& cell : file.cells) cell = CAttrCell{-4, -4, -4, -4, 0};
    C3dAttr* gat = Load(file);
    ASSERT_TRUE(gat);
    const auto down = [](float x, float z) { return ray3d{{x, 6, z}, {0, -1, 0}}; };
    // Width 3: cell 1's corners are at x 0 and 5 (integer half width) while the point
    // mapping puts cell 1 at x -2.5 to 2.5.
    EXPECT_FLOAT_EQ(gat->IntersectRayCell(down(1, -3), 1, 0), 10.0f) << "first triangle";
    // This point and (1, -3) lie on opposite sides of the diagonal from (5, -5) to (0, 0), so both
    // halves of the cell are hit.
    EXPECT_FLOAT_EQ(gat->IntersectRayCell(down(4, -1), 1, 0), 10.0f) << "second triangle";
    EXPECT_EQ(gat->IntersectRayCell(down(-1, -3), 1, 0), C3dAttr::kFar);
    EXPECT_EQ(gat->GetAttr(-1, -3), gat->GetCell(1, 0)->flag);
    EXPECT_EQ(gat->IntersectRayCell(ray3d{{1, 6, -3}, {1, 0, 0}}, 1, 0), C3dAttr::kFar) << "parallel";
    // A cell that does not exist returns 0, while a ray that misses an existing cell returns kFar.
    EXPECT_EQ(gat->IntersectRayCell(down(1, -3), 3, 0), 0.0f) << "outside the grid";
    EXPECT_EQ(gat->IntersectRayCell(down(1, -3), 0, -1), 0.0f);
    float x = 0, z = 0;
    // Integer half width and half height are both 1 here: (1.5 - 1) * 5 = 2.5 and (0.5 - 1) * 5 =
    // -2.5.
    gat->CellToWorld(1.5f, 0.5f, &x, &z);
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(z, -2.5f);
}

TEST_F(GatTest, ResetKeepsTheCellsOutOfReach) {
    C3dAttr* gat = Load(Grid(2, 2));
    ASSERT_TRUE(gat);
    gat->Reset();
    EXPECT_EQ(gat->m_width, 0);
    EXPECT_EQ(gat->GetCell(0, 0), nullptr);
    EXPECT_EQ(gat->GetHeight(-5, -5), 0.0f);
    // Reset clears the width and leaves the vector filled. Lookups are held off by the size, so a
    // non-empty m_cells does not mean that a grid is loaded.
    EXPECT_EQ(gat->m_cells.size(), 4u);
}

TEST_F(GatTest, MissingFileIsReportedOnce) {
    EXPECT_EQ(Get<C3dAttr>("x.gat"), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{ResourceError()});
}

}  // namespace
