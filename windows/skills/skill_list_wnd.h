// The skill list of the homunculus (window 114, kind 1) and of the mercenary (window
// 126, kind 2): a resizable one-column list of the companion's skills with levels, SP
// costs, level-up buttons (sent at once) and use-level arrows; a right click opens a
// menu with the description.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "session/skill_info.h"
#include "windows/skills/skill_wnd_base.h"

struct SKILLLISTWNDINFO;
class UIBitmapButton;

// Shared by both lists: the count of shown skills changed less than a second ago,
// and the skill of the last level-up click.
extern bool g_skillListChanged;
extern int g_skillListCount;
extern uint32_t g_skillListTime;
extern int g_lastRaisedSkill;

class UISkillListWnd : public UISkillWndBase {
public:
    static constexpr int kRows = 7;
    static constexpr uint32_t kChangeMarkMs = 1000;

    UISkillListWnd() = default;
    ~UISkillListWnd() override = default;

    bool IsPlayerDataWnd() override { return true; }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // 1 homunculus, 2 mercenary. The window manager sets it after creating the
    // window, so the list is filled again then.
    void SetKind(int kind);
    void Refresh();
    void UpdateScroll() override;
    void LayoutButtons() override;
    int HitTestRow(int x, int y) const;
    SkillInfo GetEntryAt(int x, int y) const;
    SkillInfo GetRowEntry(int n) const;
    SkillInfo GetEntry(int index) const;
    static int SnapWidth(int w);
    static int SnapHeight(int h);

    UIBitmapButton* m_useButton = nullptr;
    UIBitmapButton* m_closeBtn = nullptr;
    std::array<UIBitmapButton*, kRows> m_levelUpButtons{};
    std::array<UIBitmapButton*, kRows> m_levelDownArrows{};
    std::array<UIBitmapButton*, kRows> m_levelUpArrows{};
    int32_t m_selIndex = -1;
    int32_t m_columns = 1;
    std::list<SkillInfo> m_skills;
    struct MenuItemInfo {
        std::string text;
        int command = 0;
    };
    std::vector<MenuItemInfo> m_menuItems;
    int32_t m_kind = 0;  // 0 until the kind is set: no list

private:
    const std::list<SkillInfo>& KindList() const;
    int KindPoints() const;
    int UseLevel(int skillId) const;
    void SetUseLevel(int skillId, int level);
    void ClearExpiredMark();
    void ResizeTo(int width, int height) override;
    void BuildMenu();
};
