// The comparison bar (window 50): the player's attack and defence from worn equipment
// beside the totals after wearing a chosen item in place of the worn item of the same
// location. It opens with the NPC purchase window and follows the item looked at.
//
// Takes: the session's worn slots and the item table's locations and parameter pairs.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

struct WndRect;

// An item table entry's (attack, defence), when its parameter list is exactly a pair.
struct ItemParamPair {
    bool has = false;
    int attack = 0, defence = 0;
};
ItemParamPair GetItemParamPair(int itemId);

class UIItemParamChangeDisplayWnd : public UIFrameWnd {
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 34;

    UIItemParamChangeDisplayWnd() = default;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The totals of the worn items of slots 0..7, each item counted once.
    void SumWornParams();
    // The first worn item of slots 0..7 whose location shares a bit with mask; its item
    // id, or 0 (none, or a mask of -1).
    int FindWornItem(int mask) const;
    // Steps 1, 3 and 4 (compareNew adds step 2: the compared item's own pair).
    void Recompute(bool compareNew);

    WndRect* m_info = nullptr;
    std::string m_itemId = "512";
    int32_t m_identified = 0;
    int32_t m_curAttack = 0, m_curDefence = 0;
    int32_t m_itemAttack = 0, m_itemDefence = 0;
    int32_t m_replacedAttack = 0, m_replacedDefence = 0;
    int32_t m_newAttack = 0, m_newDefence = 0;

private:
    void DrawSign(int x0, int before, int after);
};
