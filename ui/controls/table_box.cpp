/*
 * Builds a grid by creating child cells and placing them side by side. Cells and grid send Enter
 * and Escape to their own parent, so a key reaching a cell climbs through the grid to the grid's
 * owner.
 */
#include "ui/controls/table_box.h"

namespace {

int PassEnterAndEscape(UIWindow* cell, int msg) {
    // The parent sees this window as the sender, and its answer is dropped.
    if ((msg == UM_ENTER || msg == UM_ESCAPE) && cell->GetParent()) cell->GetParent()->SendMsg(cell, msg, 0, 0, 0, 0);
    return 0;
}

}  // namespace

void TableBox::OnCreate(int, int) {}

void TableBox::OnDraw() {
    // The border pixel keeps the colour key it was cleared to.
    const int rect[4] = {1, 1, m_w - 1, m_h - 1};
    ClearDCRect(static_cast<uint32_t>(m_fill), rect);
}

int TableBox::SendMsg(UIWindow*, int msg, intptr_t, intptr_t, intptr_t, intptr_t) {
    return PassEnterAndEscape(this, msg);
}

UITableBox::~UITableBox() = default;

void UITableBox::OnCreate(int, int) {}

void UITableBox::OnDraw() { ClearDC(0); }

int UITableBox::SendMsg(UIWindow*, int msg, intptr_t, intptr_t, intptr_t, intptr_t) {
    return PassEnterAndEscape(this, msg);
}

void UITableBox::CreateCells(int columns, int rows) {
    // A grid without columns or rows has no cells to size.
    if (columns <= 0 || rows <= 0) return;
    // Whole-number division leaves a rest uncovered: 100 pixels in 3 columns give cells of 33 and
    // one free pixel.
    const int cellW = m_w / columns;
    const int cellH = m_h / rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto* cell = new TableBox;
            cell->Create(cellW, cellH);
            cell->Move(column * cellW, row * cellH);
            AddChild(cell);
        }
    Invalidate();
}
