/*
 * Holds a skill number and a level, and asks the session for the rest whenever it draws or builds
 * the balloon text, so a change in the session's data shows without a new drop. A skill number of
 * -1 is the empty slot. Only a drop fills the slot, and a double click empties it.
 */
#include "ui/controls/skill_slot.h"

#include <cstdio>

#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

SlotSkillInfo GetSlotSkill(int skillId) {
    UISlotSession* session = GetUISlotSession();
    return session ? session->GetSkill(skillId) : SlotSkillInfo{};
}

}  // namespace

UIBasicSkillCtrl::~UIBasicSkillCtrl() = default;

void UIBasicSkillCtrl::Create() {
    UIWindow::Create(24, 24);  // with OnCreate and OnPostCreate
}

int UIBasicSkillCtrl::GetShownLevel(const SlotSkillInfo& skill) const { return m_level > 0 ? m_level : skill.m_level; }

void UIBasicSkillCtrl::DragAndDrop(int x, int y, const DragInfo* info) {
    // A drag of kind 0 or of a skill the session does not know leaves the slot as it was; the base
    // class is told of the drop in either case.
    if (info && info->kind != 0 && GetSlotSkill(info->slot).IsKnown()) {
        m_skillId = info->slot;
        m_level = info->skillLevel;
        RedrawSlot(this);
    }
    UIWindow::DragAndDrop(x, y, info);
}

void UIBasicSkillCtrl::OnDraw() {
    ClearDC(0xFFFF00FF);
    const SlotSkillInfo skill = m_skillId != -1 ? GetSlotSkill(m_skillId) : SlotSkillInfo{};
    if (!skill.IsKnown()) {
        // "유저인터페이스\" in code page 949, as the archive names it.
        DrawBitmap(
            0, 0,
            GetSlotBitmap("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\basic_interface\\no_skill.bmp"),
            false);
        return;
    }
    const int level = GetShownLevel(skill);
    DrawBitmap(0, 0, GetSlotBitmap(GetUISlotSession()->MakeItemBmpPath(skill.m_resName)), true);
    if (level == 0) return;
    const std::string text = std::to_string(level);
    const char* t = text.c_str();
    // Lines the number up with the right edge. Four white copies, one pixel to each side of (x -
    // 1, 15), form an outline, and the black copy must come last to stay readable on top.
    const int x = m_w - GetTextWidth(t, 0, 0, 11, 0);
    TextOut(x, 15, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x - 2, 15, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x - 1, 16, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x - 1, 14, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x - 1, 15, t, 0, 0, 11, 0);
}

void UIBasicSkillCtrl::OnLBtnDblClk(int, int) {
    // m_level keeps its old value; the next accepted drop writes both members.
    m_skillId = -1;
    RedrawSlot(this);
}

std::string UIBasicSkillCtrl::GetBalloonText() const {
    UISlotSession* session = GetUISlotSession();
    if (m_skillId == -1 || !session) return {};
    const SlotSkillInfo skill = session->GetSkill(m_skillId);
    const int level = GetShownLevel(skill);
    int sp = session->GetLevelUseSpAmount(m_skillId, level);
    // A level cost of 0 falls back to the skill's own cost. The text is cut to 511 characters if
    // the name is very long.
    if (sp == 0) sp = skill.m_spCost;
    char text[512];
    std::snprintf(text, sizeof text,
                  session->IsSpPercentSkill(m_skillId) ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)",
                  skill.m_name.c_str(), level, sp);
    return text;
}

void UIBasicSkillCtrl::OnMouseHover(int, int) { ShowSlotBalloon(this, GetBalloonText()); }

void UIBasicSkillCtrl::OnRBtnDown(int x, int y) {
    if (m_skillId == -1) return;
    UIWindow* wnd = g_windowMgr.MakeWindow(WID_SKILLDESCRIBEWND);
    if (!wnd) return;
    wnd->SendMsg(nullptr, UM_SHOWSKILLDESC, m_skillId, 0, 0, 0);
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    // Opens 24 pixels to the right of the pointer, level with it.
    wnd->Move(sx + x + 24, sy + y);
}
