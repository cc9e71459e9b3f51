// A plain cell (TableBox) and a grid that fills itself with cells (UITableBox). Enter
// and Escape go on to the parent; everything else is answered 0.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/window.h"

class TableBox : public UIWindow {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int m_color = 0;
    int m_fill = 0xFFFFFF;
};

class UITableBox : public UIWindow {
public:
    ~UITableBox() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void CreateCells(int columns, int rows);

    int m_value = 0;
    std::vector<int> m_values;
};
