// A session of plain item and skill records for the slot tests.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "ui/controls/item_slot.h"

namespace tol::test {

// An inventory keyed by index, and a few skills.
class FakeSlotSession : public UISlotSession {
public:
    // Construction makes this the global session. The destructor sets null rather than an earlier
    // session, so two of these must not overlap.
    FakeSlotSession() { SetUISlotSession(this); }
    ~FakeSlotSession() override { SetUISlotSession(nullptr); }

    SlotItemInfo GetInventoryItemById(int itemId) override {
        // The map runs by rising index, so when two entries share an id the lower index wins. No
        // match gives a default item.
        for (auto& [index, item] : inventory)
            if (item.GetItemId() == itemId) return item;
        return {};
    }
    SlotItemInfo GetInventoryItem(int index) override {
        auto it = inventory.find(index);
        return it != inventory.end() ? it->second : SlotItemInfo{};
    }
    std::string GetFullName(const SlotItemInfo& item) override { return "Item" + item.m_itemName; }
    // Id text "501" gives "icon501i.bmp" when identified and "icon501u.bmp" when not.
    std::string GetItemBmpName(const std::string& idText, bool identified) override {
        return "icon" + idText + (identified ? "i" : "u") + ".bmp";
    }
    std::string MakeItemBmpPath(const std::string& resName) override { return resName + ".bmp"; }
    SlotSkillInfo GetSkill(int skillId) override {
        auto it = skills.find(skillId);
        return it != skills.end() ? it->second : SlotSkillInfo{};
    }
    int GetLevelUseSpAmount(int skillId, int level) override {
        auto it = levelSp.find({skillId, level});
        // 0 stands for no cost recorded at this level; looking it up adds no entry.
        return it != levelSp.end() ? it->second : 0;
    }
    // An entry holding false still counts as a percent skill.
    bool IsSpPercentSkill(int skillId) override { return percentSkills.count(skillId) != 0; }

    // An item already at this index is replaced.
    void Add(int index, int id, int type, int location, int num) {
        SlotItemInfo item;
        item.SetItemName(id);
        item.m_itemType = type;
        item.m_location = location;
        item.m_itemIndex = index;
        item.m_num = num;
        inventory[index] = item;
    }

    std::map<int, SlotItemInfo> inventory;
    std::map<int, SlotSkillInfo> skills;
    std::map<std::pair<int, int>, int> levelSp;
    std::map<int, bool> percentSkills;
};

}  // namespace tol::test
