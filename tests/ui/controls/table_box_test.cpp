/*
 * Checks how a grid splits its area into child cells, and which messages grid and cells hand to
 * their parent.
 */
#include "ui/controls/table_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ui_test_support.h"

namespace {

using tol::test::ProbeWindow;

// Cell sizes are whole-number quotients: 100 / 3 = 33 and 50 / 2 = 25. The pixel left over on the
// right belongs to no cell, since the last column ends at 99.
TEST(TableBoxTest, CellsFillTheGridRowByRow) {
    UITableBox grid;
    grid.Create(100, 50);
    grid.CreateCells(3, 2);
    ASSERT_EQ(grid.GetChildren().size(), 6u);
    std::vector<std::vector<int>> got;
    for (UIWindow* cell : grid.GetChildren())
        got.push_back({cell->GetX(), cell->GetY(), cell->GetWidth(), cell->GetHeight()});
    const std::vector<std::vector<int>> want = {
        {0, 0, 33, 25}, {33, 0, 33, 25}, {66, 0, 33, 25}, {0, 25, 33, 25}, {33, 25, 33, 25}, {66, 25, 33, 25},
    };
    EXPECT_EQ(got, want);
    auto* cell = dynamic_cast<TableBox*>(grid.GetChildren().front());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_color, 0);
    EXPECT_EQ(cell->m_fill, 0xFFFFFF);
    EXPECT_TRUE(grid.IsDirty());
}

TEST(TableBoxTest, NoColumnsOrRowsMakesNoCells) {
    UITableBox grid;
    grid.Create(100, 50);
    grid.CreateCells(0, 2);
    grid.CreateCells(2, 0);
    EXPECT_TRUE(grid.GetChildren().empty());
}

// Both boxes sit directly under the probe, so one table covers them. Each puts itself in as sender
// in place of the null it was given, so the parent can tell which box was meant. Other messages
// stop at the box, and SendMsg returns 0 either way.
TEST(TableBoxTest, EnterAndEscapeGoToTheParentWithTheCellAsSender) {
    ProbeWindow parent;
    auto* cell = new TableBox;
    auto* grid = new UITableBox;
    parent.AddChild(cell);
    parent.AddChild(grid);
    struct Case {
        UIWindow* box;
        int msg;
        bool passed;
    } cases[] = {
        {cell, UM_ENTER, true}, {cell, UM_ESCAPE, true}, {cell, UM_COMMAND, false},     {cell, UM_SCROLL, false},
        {grid, UM_ENTER, true}, {grid, UM_ESCAPE, true}, {grid, UM_MENUCOMMAND, false},
    };
    for (const Case& c : cases) {
        parent.msgs.clear();
        EXPECT_EQ(c.box->SendMsg(nullptr, c.msg, 5, 6, 0, 0), 0);
        ASSERT_EQ(parent.msgs.size(), c.passed ? 1u : 0u) << c.msg;
        if (c.passed) {
            EXPECT_EQ(parent.msgs[0].sender, c.box);
            EXPECT_EQ(parent.msgs[0].msg, c.msg);
        }
    }
}

}  // namespace
