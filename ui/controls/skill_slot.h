// A slot that shows one skill: it takes a skill dragged onto it when the session
// knows the skill, is emptied by a double click, names the skill and its SP cost in a
// balloon and opens the skill description on a right press.
#pragma once

#include <string>

#include "ui/controls/item_slot.h"
#include "ui/window.h"

class UIBasicSkillCtrl : public UIWindow {
public:
    ~UIBasicSkillCtrl() override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;

    void Create();
    // The level shown: the slot's own when above 0, else the skill's.
    int GetShownLevel(const SlotSkillInfo& skill) const;
    std::string GetBalloonText() const;

    int m_skillId = -1;
    int m_level = 0;
};
