// A strip of tabs drawn by code: a row along the top or bottom of a panel, or a
// column along its left or right side. It sizes itself to its tabs, reports every
// press to its owner with UM_TABSELECTED, lets the user rename the selected tab in
// place (double click, type, Enter) and reports drags of the strip. The chat window,
// the equipment, hot-key and skill-list windows use it.
//
// Takes: the window manager (capture, keyboard focus, the modal message box), the
// message strings and the edit control of the controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/window.h"

class UIEditCtrl2;

class UITabControl : public UIWindow {
public:
    enum : int {
        STYLE_LEFT = 0,    // a column on the left of a panel, open to the right
        STYLE_TOP = 1,     // a row on top, open downwards
        STYLE_RIGHT = 2,   // a column on the right, open to the left
        STYLE_BOTTOM = 3,  // a row at the bottom, open upwards
    };
    // Fills and frames of 0 take these.
    static constexpr uint32_t kDefaultFill = 0xFFFFFF;
    static constexpr uint32_t kDefaultFrame = 0xC3C3C3;

    UITabControl() = default;
    ~UITabControl() override = default;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void Init(int style, int tabWidth, int tabHeight, bool noFill, bool renamable, uint32_t selectedFill, uint32_t fill,
              uint32_t frameColor, uint32_t innerFrameColor, uint32_t selectedTextColor, uint32_t textColor);
    void AddTab(const std::string& caption);
    void RemoveTab(int index);
    void ClearTabs();

    bool IsRow() const { return m_style == STYLE_TOP || m_style == STYLE_BOTTOM; }
    // The rename edit is shown (not parked out of sight).
    bool IsRenaming() const;

    int32_t m_selected = -1;
    int32_t m_count = 0;
    int32_t m_tabHeight = 0;
    int32_t m_tabWidth = 0;
    int32_t m_style = STYLE_TOP;
    uint32_t m_selectedFill = kDefaultFill;
    uint32_t m_fill = kDefaultFill;
    uint32_t m_frameColor = kDefaultFrame;
    uint32_t m_innerFrameColor = kDefaultFrame;
    uint32_t m_selectedTextColor = 0;
    uint32_t m_textColor = 0;
    std::vector<std::string> m_captions;
    uint8_t m_renamable = 0;
    uint8_t m_noFill = 0;
    int32_t m_dragX = 0, m_dragY = 0;
    UIEditCtrl2* m_renameEdit = nullptr;
    std::vector<int32_t> m_tabColors;  // -1: the fill

private:
    // Caption width in the rows, stacked height in the columns.
    int Measure(const std::string& caption);
    // Sized to count tabs of the given length along the strip.
    void ResizeToTabs(int length);
    // Empty and parked at (-100, -100); the edit is ended when it has the focus.
    void HideRenameEdit();
    void Rename(intptr_t wparam);
    void FillTab(int index, int x, int y, int w, int h, uint32_t fallback);
    void OutlineTab(int x, int y, int w, int h, uint32_t colour);
};
