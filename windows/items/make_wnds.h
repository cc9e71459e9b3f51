// The answers to the server's item requests: the item to make with its materials and
// the result of the making, the item to repair and the weapon to refine. Every choice,
// cancel included, goes back to the server so that it can release the request.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "session/item_info.h"
#include "ui/frame_wnd.h"

class UIListBox;

// One line of the repair list as the server sent it; what follows the index and the
// item id is handed back untouched.
struct RepairEntry {
    static constexpr size_t kSize = 13;
    std::array<uint8_t, kSize> bytes{};
    int Index() const { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }
    int ItemId() const { return bytes[2] | bytes[3] << 8; }
};

// The list windows: a list of item names with OK and Cancel.
class UIItemRequestListWnd : public UIFrameWnd {
public:
    explicit UIItemRequestListWnd(int titleMsg) : m_titleMsg(titleMsg) {}
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // A line with the name of the item id.
    void AddLine(int itemId);
    int LineCount() const { return static_cast<int>(m_itemIds.size()); }
    // OK with line chosen; the window closes after it.
    virtual void Act(int line) = 0;
    // The request's cancel form.
    virtual void Cancel() = 0;
    // OK on an empty list: the cancel form, or only the close.
    virtual bool CancelsWhenEmpty() const { return true; }
    virtual int WindowId() const = 0;

    UIListBox* m_list = nullptr;
    std::vector<int32_t> m_itemIds;
    int m_titleMsg = 0;
};

class UIMakeTargetListWnd : public UIItemRequestListWnd {
public:
    UIMakeTargetListWnd() : UIItemRequestListWnd(425) {}
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void Act(int line) override;
    void Cancel() override;
    bool CancelsWhenEmpty() const override { return false; }
    int WindowId() const override;
};

class UIItemRepairWnd : public UIItemRequestListWnd {
public:
    UIItemRepairWnd() : UIItemRequestListWnd(812) {}
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void Act(int line) override;
    void Cancel() override;
    int WindowId() const override;

    std::vector<int32_t> m_indexes;
    std::vector<RepairEntry> m_entries;
};

class UIWeaponRefineWnd : public UIItemRequestListWnd {
public:
    UIWeaponRefineWnd() : UIItemRequestListWnd(910) {}
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void Act(int line) override;
    void Cancel() override;
    int WindowId() const override;

    std::vector<int32_t> m_indexes;
};

// The item chosen to make and the up to three materials given to it.
class UIMakeTargetProcessWnd : public UIFrameWnd {
public:
    void DragAndDrop(int x, int y, const DragInfo* info) override { PutMaterial(x, y, info); }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void PutMaterial(int x, int y, const DragInfo* info);
    // The seven items made without materials have no slots.
    bool HasSlots() const { return m_itemId < 994 || m_itemId > 1000; }
    // The slot under a window point, or -1.
    int SlotAt(int x, int y) const;
    // Every filled slot back to the inventory.
    void ReturnMaterials();

    int32_t m_itemId = 0;
    ITEM_INFO m_slots[3];
};

class UIMakeTargetResultWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_itemId = 0;
    uint8_t m_success = 0;
};

UIWindow* NewMakeWindow(int id);
