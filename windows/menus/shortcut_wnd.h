// The short-cut bar (window 36: up to four rows of nine slots) and the quick-slot bar
// (window 159: two slots, placed by the script's GetWindowInfo). Each keeps a copy of
// the session's slots that holds only what the player can still use, draws it with
// the skills' delays greyed, uses a slot on a double click or a hot key, and takes
// skills and items dropped on it.
#pragma once

#include <array>
#include <cstdint>

#include "session/session.h"
#include "ui/frame_wnd.h"

class UIResizer;
struct SHORTCUTWNDINFO;
struct QUICKSLOTWNDINFO;

// The use of a slot: the mode messages it posts.
void UseShortcutSlot(const ShortcutSlot& slot);
// The slot copy of a session slot: empty unless the skill or the item is still there.
ShortcutSlot FilterShortcutSlot(const ShortcutSlot& slot);
// True while a delay of the skill (or of skill 577, which holds every skill) lasts; a
// first entry whose time has passed is dropped.
bool IsSkillInDelay(int skillId);

class UIShortCutWnd : public UIFrameWnd {
public:
    static constexpr int kRowHeight = 33;
    static constexpr int kColumnWidth = 29;
    static constexpr int kColumns = 9;
    static constexpr int kMaxRows = 4;
    static constexpr int kResizeDrag = 7;
    static constexpr int kResizeStep = 3;

    bool IsPlayerDataWnd() override { return true; }
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void SetShow(int shown) override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // Column 0 .. 8 or -1; sets the hovered row and the session's short-cut row.
    int HitTestSlot(int x, int y);
    void Refresh();
    // rows clamped to 1 .. 4; the window and its handle follow.
    void SetRows(int rows);

    SHORTCUTWNDINFO* m_info = nullptr;
    std::array<ShortcutSlot, kShortcutSlots> m_slots{};
    int32_t m_slotCount = kShortcutSlots;
    int32_t m_hoverColumn = -1;
    int32_t m_hoverRow = -1;
    UIResizer* m_resizer = nullptr;
    int32_t m_maxRows = kMaxRows;
    int32_t m_shownRows = 1;

private:
    // The slot under a point: 9 x row + column, or -1.
    int SlotAt(int x, int y);
};

class UIQuikSlotWnd : public UIFrameWnd {
public:
    static constexpr int kSlots = 2;

    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int HitTestSlot(int x, int y) const;
    void Refresh();

    int32_t m_hoverSlot = -1;
    QUICKSLOTWNDINFO* m_info = nullptr;
    std::array<ShortcutSlot, kSlots> m_slots{};
};
