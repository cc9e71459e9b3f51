// A slot that shows one item of the player's inventory: it takes an item dragged onto
// it when the item fits the slot's kind and equip locations, is emptied by a double
// click, names the item in a balloon and opens the item description on a right press.
//
// Takes the session's item and skill data through UISlotSession (CSession), which the
// session fills in; without it every lookup finds nothing.
#pragma once

#include <cstdint>
#include <string>

#include "ui/window.h"

// The fields of the session's item record that the slots read.
struct SlotItemInfo {
    std::string m_itemName;  // the item id as decimal text
    uint8_t m_isIdentified = 0;
    int m_itemType = 0;
    int m_location = 0;
    int m_itemIndex = 0;  // 0: not in the inventory
    int m_num = 0;

    int GetItemId() const;
    void SetItemName(int itemId);
    bool IsPresent() const { return GetItemId() > 0; }
    bool IsInInventory() const { return m_itemIndex != 0; }
};

// The fields of the session's skill record that the slots read; id, level or SP cost
// 0 marks an unknown skill.
struct SlotSkillInfo {
    int m_skillId = 0;
    int m_type = 0;
    int m_level = 0;
    int m_spCost = 0;
    std::string m_resName;
    std::string m_name;

    bool IsKnown() const { return m_skillId != 0 && m_level != 0 && m_spCost != 0; }
};

class UISlotSession {
public:
    virtual ~UISlotSession() = default;
    // Copies; an empty record when there is none.
    virtual SlotItemInfo GetInventoryItemById(int itemId) = 0;
    virtual SlotItemInfo GetInventoryItem(int inventoryIndex) = 0;
    // ITEM_INFO::GetFullName.
    virtual std::string GetFullName(const SlotItemInfo& item) = 0;
    // "유저인터페이스\item\%s.bmp" of the item's resource name.
    virtual std::string GetItemBmpName(const std::string& itemIdText, bool identified) = 0;
    virtual std::string MakeItemBmpPath(const std::string& resName) = 0;
    virtual SlotSkillInfo GetSkill(int skillId) = 0;
    // SkillInfo::GetLevelUseSpAmount: 0 when the script gives none.
    virtual int GetLevelUseSpAmount(int skillId, int level) = 0;
    virtual bool IsSpPercentSkill(int skillId) = 0;
};

void SetUISlotSession(UISlotSession* session);
UISlotSession* GetUISlotSession();

// The item type groups of the session.
bool IsUseItemType(int itemType);
bool IsEquipItemType(int itemType);
bool IsEtcItemType(int itemType);

enum : int {
    SLOT_KIND_USE = 20,
    SLOT_KIND_EQUIP = 21,
    SLOT_KIND_ETC = 22,
    SLOT_KIND_ANY = -1,
};

class CBitmapRes;

// Redraws a slot: its top-level window with all children, or itself without one.
void RedrawSlot(UIWindow* slot);
// A non-empty text in the current mode's balloon at the slot's screen position.
void ShowSlotBalloon(UIWindow* slot, const std::string& text);
CBitmapRes* GetSlotBitmap(const std::string& name);

class UIBasicItemCtrl : public UIWindow {
public:
    ~UIBasicItemCtrl() override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;

    void Create(uint8_t group);
    void SetItemById(int itemId, bool identified);
    void SetItemByIndex(int inventoryIndex, bool identified);
    // Whether the slot takes an item.
    bool Accepts(const SlotItemInfo& item) const;
    // The balloon text of the slot now.
    std::string GetBalloonText() const;

    int m_slotKind = SLOT_KIND_ANY;
    int m_locationMask = -1;
    uint8_t m_group = 0;
    std::string m_emptyText;
    SlotItemInfo m_item;
};
