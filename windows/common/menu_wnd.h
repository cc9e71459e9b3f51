// The two windows that float over the others for one choice: the pop-up menu
// (UIMenuWnd, window 18), which reports the number of the chosen entry to its owner
// window or to the game mode, and the drop-down list (UIComboBoxWnd, window 26), which
// a combo control or a window fills and which reports the chosen line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIComboBox;

class UIMenuWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void Move(int x, int y) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The half-line slot under a window-local point; -1 outside the window.
    int SlotAt(int x, int y) const;
    int CountSeparatorsBefore(int slot) const;
    bool IsSeparator(int slot) const;
    // The first slot of the entry that holds slot.
    int EntryTop(int slot) const;

    int32_t m_ownerWndId = 193;  // the game mode
    int32_t m_hovered = -1;
    int32_t m_lineHeight = 14;
    std::vector<std::string> m_slots;

private:
    void Hover(int x, int y);
};

class UIComboBoxWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void Resize(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // A null owner keeps the one there is.
    void SetOwner(UIWindow* owner);

    UIComboBox* m_list = nullptr;
    UIWindow* m_owner = nullptr;
};
