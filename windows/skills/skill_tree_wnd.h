// The player's skill window (window 37): the session's skill tree in up to three
// tabs, as a grid of 7 columns or as a simple one-column list. Points are spent on
// working copies and sent on apply (one request per level gained); the use level of
// level-use skills is chosen with arrows; a skill is dragged to a short-cut slot or
// used by a double click; the description window follows the pointer; a skill's
// prerequisites are highlighted.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <utility>

#include "session/skill_info.h"
#include "windows/login/char_slot_view.h"
#include "windows/skills/skill_wnd_base.h"

struct SKILLLISTWNDINFO;
class UIBitmapButton;
class UICheckBox;
class UITabControl;

class UINewSkillListWnd : public UISkillWndBase {
public:
    static constexpr int kColumns = 7;
    static constexpr int kGridRows = 6;
    static constexpr int kCells = 42;
    static constexpr int kRowButtons = 10;
    static constexpr int kGridWidth = 560;
    static constexpr int kGridHeight = 400;
    static constexpr int kTabWidth = 17;

    UINewSkillListWnd();
    ~UINewSkillListWnd() override = default;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void RefreshTabs();
    void UpdateScroll() override;
    void LayoutButtons() override;
    bool IsInSkillArea(int x, int y) const;
    int HitTestSkill(int x, int y) const;
    SkillInfo GetSkillEntry(int position, bool fromSession) const;
    SkillInfo FindSkillEntry(int skillId, bool fromSession) const;
    SkillInfo GetRowEntry(int n) const;
    bool AddSkillPoint(int skillId);
    void ApplyPending();
    void ResetPending();
    void BuildNeedList();
    // The rows the current tab needs: in the grid the largest position / 7 + 1, so a
    // skill on the first cell of a row is shown too.
    int TotalRows() const;
    bool IsSimple() const;
    // The window manager redraws the tree every frame to animate the portrait; the
    // simple list has none.
    bool IsPaused() const { return IsSimple(); }
    // The tab a skill id belongs to, for colouring the tabs.
    static int TabOfSkill(int skillId);

    UITabControl* m_tabCtrl = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIBitmapButton*, kRowButtons> m_levelUpButtons{};
    std::array<UIBitmapButton*, kCells> m_levelDownArrows{};
    std::array<UIBitmapButton*, kCells> m_levelUpArrows{};
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UICheckBox* m_descriptCheck = nullptr;
    int32_t m_hoverIndex = -1;
    int32_t m_curTab = 0;
    int32_t m_columns = 1;
    int32_t m_topMargin = 20;
    int32_t m_bottomMargin = 32;
    int32_t m_pointLeft = 0;
    bool m_redrawAll = true;
    bool m_hasPending = false;
    uint32_t m_portraitTime = 0;
    std::array<std::list<SkillInfo>, 3> m_workLists;
    std::list<std::pair<int32_t, int32_t>> m_needList;
    std::list<std::pair<int32_t, int32_t>> m_changedList;
    int32_t m_isPinned = 0;
    int32_t m_pinnedIndex = -1;

private:
    const std::list<SkillInfo>& TabList(int tab, bool fromSession) const;
    void SetEntryLevel(int skillId, int level);
    void NoteChanged(int skillId, int level);
    int NeededLevel(int skillId) const;  // -1: not in the need list
    void ResizeTo(int width, int height) override;
    void SwitchLayout();
    void DrawFrame();
    void DrawGrid();
    void DrawSimpleList();
    void DrawPortrait();
    void DrawPoints(int x);
    void ShowDescription(int index, int x, int y);

    CharSlotView m_portrait;
};
