/*
 * Checks a slot control that shows one inventory item: which items it accepts, how it is filled by
 * drag, id or index, and what it draws and says about its content. The fake session supplies the
 * inventory, and the slot copies a record from it, so a later change there needs the item to be
 * set again. Kind and location mask decide on drops, while the setters fill the slot by
 * themselves.
 */
#include "ui/controls/item_slot.h"

#include <gtest/gtest.h>

#include "app/msg_str.h"
#include "tests/ui/controls/slot_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/text_metrics.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::FakeSlotSession;
using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::ScreenSize;

// An index other than 0 marks the item as being in the inventory. The default of 5 lets most cases
// vary just type and location.
SlotItemInfo Item(int type, int location, int index = 5) {
    SlotItemInfo item;
    item.SetItemName(501);
    item.m_itemType = type;
    item.m_location = location;
    item.m_itemIndex = index;
    return item;
}

TEST(ItemTypes, GroupsOfTheSession) {
    // The range goes past both ends on purpose: every type from 0 to 19 is in exactly one group,
    // while -1, 20 and 21 are in none.
    for (int t = -1; t <= 21; ++t) {
        const bool use = t == 0 || t == 1 || t == 2 || t == 18;
        const bool equip = t == 4 || t == 5 || t == 8 || t == 9 || (t >= 11 && t <= 15);
        const bool etc = t == 3 || t == 6 || t == 7 || t == 10 || t == 16 || t == 17 || t == 19;
        EXPECT_EQ(IsUseItemType(t), use) << t;
        EXPECT_EQ(IsEquipItemType(t), equip) << t;
        EXPECT_EQ(IsEtcItemType(t), etc) << t;
    }
}

TEST(ItemSlot, KindAndLocationMaskTable) {
    // Kind -1 takes every type, 20 to 22 stand for the use, equip and etc groups, and other kinds
    // match one type exactly. Mask -1 means no restriction and is not a plain bit test, since
    // items with location 0 pass it. Otherwise the bits must meet: 0x2 and 0x22 share one, 0x4 and
    // 0x22 do not.
    struct Case {
        int kind, mask;
        SlotItemInfo item;
        bool accepted;
    } cases[] = {
        {-1, -1, Item(7, 0), true},
        {20, -1, Item(0, 0), true},
        {20, -1, Item(18, 0), true},
        {20, -1, Item(4, 0), false},
        {21, -1, Item(4, 0), true},
        {21, -1, Item(13, 0), true},
        {21, -1, Item(3, 0), false},
        {22, -1, Item(19, 0), true},
        {22, -1, Item(2, 0), false},
        // Any other kind is one item type.
        {5, -1, Item(5, 0), true},
        {5, -1, Item(4, 0), false},
        // The mask must share a bit with the item's locations.
        {21, 0x2, Item(4, 0x22), true},
        {21, 0x4, Item(4, 0x22), false},
        {-1, 0, Item(4, 0xFF), false},
        // Only what is in the inventory.
        {-1, -1, Item(4, 0xFF, 0), false},
    };
    UIBasicItemCtrl slot;
    for (const Case& c : cases) {
        slot.m_slotKind = c.kind;
        slot.m_locationMask = c.mask;
        EXPECT_EQ(slot.Accepts(c.item), c.accepted) << c.kind << " " << c.mask << " type " << c.item.m_itemType;
    }
}

class ItemSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUITextMetrics(&metrics);
        // The inventory used below: index 3 holds seven of item 501, a usable type, and index 4
        // holds one of item 1201, an equipment type with location 0x2.
        session.Add(3, 501, 0, 0, 7);
        session.Add(4, 1201, 4, 0x2, 1);
        parent.Create(100, 100);
        slot.Create(1);
        parent.AddChild(&slot);
    }
    void TearDown() override {
        SetUITextMetrics(nullptr);
        g_windowMgr.RemoveAllWindows();
    }
    // Both flags are reset, so that a dirty parent afterwards comes from the call under test.
    void Clean() {
        parent.m_isDirty = 0;
        slot.m_isDirty = 0;
    }

    ScreenSize screen{800, 600};
    FixedTextMetrics metrics{6};
    FakeSlotSession session;
    UIWindow parent;
    UIBasicItemCtrl& slot = *new UIBasicItemCtrl;  // the parent's child
};

TEST_F(ItemSlotTest, CreateSizeAndGroup) {
    EXPECT_EQ(slot.GetWidth(), 36);
    EXPECT_EQ(slot.GetHeight(), 32);
    EXPECT_EQ(slot.m_group, 1);
    EXPECT_FALSE(slot.m_item.IsPresent());
}

TEST_F(ItemSlotTest, DropsTakeOnlyAcceptedItemsOfTheGroup) {
    slot.m_slotKind = SLOT_KIND_EQUIP;
    // Each refused drag differs from the accepted one, {0, 4, 1, 0}, in a single field, so each
    // refusal has one cause: the item's type, the group, or the kind of thing dragged.
    DragInfo usable{0, 3, 1, 0};
    DragInfo otherGroup{0, 4, 2, 0};
    DragInfo skill{1, 4, 1, 0};
    DragInfo equip{0, 4, 1, 0};
    for (const DragInfo* refused : {&usable, &otherGroup, &skill}) {
        Clean();
        slot.DragAndDrop(0, 0, refused);
        EXPECT_FALSE(slot.m_item.IsPresent()) << refused->slot;
        EXPECT_FALSE(parent.IsDirty());
    }
    slot.DragAndDrop(0, 0, &equip);
    EXPECT_EQ(slot.m_item.GetItemId(), 1201);
    EXPECT_EQ(slot.m_item.m_itemIndex, 4);
    EXPECT_TRUE(parent.IsDirty());  // the top-level window and all children
}

TEST_F(ItemSlotTest, SetItemByIdAndIndex) {
    // The id is looked up in the inventory, so index 3 and count 7 come from the carried stack.
    // The second argument becomes the identified flag.
    slot.SetItemById(501, true);
    EXPECT_EQ(slot.m_item.m_itemIndex, 3);
    EXPECT_EQ(slot.m_item.m_num, 7);
    EXPECT_EQ(slot.m_item.m_isIdentified, 1);
    // Not carried: still shown by its id.
    slot.SetItemById(909, false);
    EXPECT_EQ(slot.m_item.m_itemName, "909");
    EXPECT_FALSE(slot.m_item.IsInInventory());
    EXPECT_TRUE(slot.m_item.IsPresent());
    slot.SetItemByIndex(4, false);
    EXPECT_EQ(slot.m_item.GetItemId(), 1201);
    // An index with no item empties the slot, yet the identified flag is still taken over.
    slot.SetItemByIndex(99, true);
    EXPECT_FALSE(slot.m_item.IsPresent());
    EXPECT_EQ(slot.m_item.m_isIdentified, 1);
}

TEST_F(ItemSlotTest, BalloonTexts) {
    slot.m_emptyText = "Drop here";
    EXPECT_EQ(slot.GetBalloonText(), "Drop here");
    slot.SetItemById(909, false);
    EXPECT_EQ(slot.GetBalloonText(), "Item909");
    slot.SetItemByIndex(3, true);
    char expected[64];
    // A carried stack is described by a message format filled with name and count, whereas an item
    // that is not carried shows just its name.
    std::snprintf(expected, sizeof expected, MsgStr(183), "Item501", 7);
    EXPECT_EQ(slot.GetBalloonText(), expected);
}

TEST_F(ItemSlotTest, DoubleClickEmpties) {
    slot.SetItemByIndex(3, true);
    Clean();
    slot.OnLBtnDblClk(1, 1);
    EXPECT_FALSE(slot.m_item.IsPresent());
    EXPECT_EQ(slot.m_item.m_itemIndex, 0);
    EXPECT_TRUE(parent.IsDirty());
}

TEST_F(ItemSlotTest, CountIsOutlinedAndShiftsAtAThousand) {
    struct Case {
        int num;
        int x;
    } cases[] = {{7, 18}, {999, 18}, {1000, 8}};
    for (const Case& c : cases) {
        // The count is changed in the session and the item set again, so that the slot picks up
        // the new number.
        session.inventory[3].m_num = c.num;
        slot.SetItemByIndex(3, true);
        metrics.draws.clear();
        slot.OnDraw();
        ASSERT_EQ(metrics.draws.size(), 5u) << c.num;
        // The number is drawn five times: in white one pixel right, left, below and above, then in
        // black at the place itself. The black one has to come last to stay on top of the outline.
        // From 1000 on the text starts 10 pixels further left, at 8 and not 18.
        const int xs[] = {c.x + 1, c.x - 1, c.x, c.x, c.x};
        const int ys[] = {15, 15, 16, 14, 15};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(metrics.draws[i].x, xs[i]) << c.num;
            EXPECT_EQ(metrics.draws[i].y, ys[i]) << c.num;
            EXPECT_EQ(metrics.draws[i].colour, i < 4 ? 0xFFFFFFu : 0u);
            EXPECT_EQ(metrics.draws[i].height, 11);
            EXPECT_EQ(metrics.draws[i].text, std::to_string(c.num));
        }
    }
    // No count for an empty stack or an item that is not carried.
    session.inventory[3].m_num = 0;
    slot.SetItemByIndex(3, true);
    metrics.draws.clear();
    slot.OnDraw();
    slot.SetItemById(909, true);
    slot.OnDraw();
    EXPECT_TRUE(metrics.draws.empty());
}

TEST_F(ItemSlotTest, RightPressOpensTheItemDescriptionWithTheRecord) {
    ProbeClasses classes{{WID_ITEMCOLLECTIONWND}};
    // An empty slot has nothing to describe, so the first press must not open the window.
    slot.OnRBtnDown(1, 1);
    EXPECT_TRUE(classes.made[WID_ITEMCOLLECTIONWND].empty());
    slot.SetItemByIndex(3, true);
    slot.OnRBtnDown(1, 1);
    ASSERT_EQ(classes.made[WID_ITEMCOLLECTIONWND].size(), 1u);
    ProbeWindow* wnd = classes.made[WID_ITEMCOLLECTIONWND][0];
    ASSERT_FALSE(wnd->msgs.empty());
    EXPECT_EQ(wnd->msgs.back().msg, UM_SHOWITEM);
    // The message carries a pointer to the item record in wparam, not an id, so the receiver reads
    // the fields from the record itself.
    auto* record = reinterpret_cast<const SlotItemInfo*>(wnd->msgs.back().wparam);
    EXPECT_EQ(record->GetItemId(), 501);
}

}  // namespace
