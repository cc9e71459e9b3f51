// The presentation of used items and the skill list packets.
#include "tests/game/item_fixture.h"

#include "game/zone_packets.h"
#include "platform/base/byte_io.h"
#include "tools/item_packets.h"
#include "windows/items/item_identify_wnd.h"

namespace {

using tol::test::ItemPacketTest;

// Item 501 shows effect 204 on the actor the id names, here the player. The second use must leave
// a count of 1; stacking would make it 2.
TEST_F(ItemPacketTest, ARepeatedUseRestartsTheEffectInsteadOfStacking) {
    mode.ShowItemUseEffect(501, 2000001);
    mode.ShowItemUseEffect(501, 2000001);
    EXPECT_EQ(player->EffectCount(204), 1);
    mode.ShowItemUseEffect(554, 300);
    EXPECT_EQ(other->EffectCount(491), 1);
    // A sound only.
    mode.ShowItemUseEffect(522, 300);
    // The one entry is effect 491 from item 554 above, so item 522 has added nothing to the list.
    EXPECT_EQ(other->m_effectList.size(), 1u);
    // A run of items maps onto a run of effects.
    mode.ShowItemUseEffect(12030, 300);
    EXPECT_EQ(other->EffectCount(578), 1);
}

// Account 999 names no actor of the world. Both lists are checked so that a fallback to the
// player, or to the other actor, would be noticed.
TEST_F(ItemPacketTest, AnActorOutOfSightShowsNothing) {
    mode.ShowItemUseEffect(501, 999);
    EXPECT_TRUE(player->m_effectList.empty());
    EXPECT_TRUE(other->m_effectList.empty());
}

TEST_F(ItemPacketTest, OwnUseLinesDependOnTheJob) {
    // The job is read at the moment of use, so changing it between two uses of the same item
    // changes the line: 1796 for job 4060, then 1795 for job 1.
    g_session.m_job = 4060;
    mode.ShowItemUseEffect(12563, 2000001);
    g_session.m_job = 1;
    mode.ShowItemUseEffect(12563, 2000001);
    mode.ShowItemUseEffect(12563, 300);  // another's use writes no line
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"used 1796", "used 1795"}));
}

TEST_F(ItemPacketTest, LevelUpAndMannerReachThePlayer) {
    // A fixed job keeps the result from depending on what an earlier test left in the session.
    g_session.m_job = 0;
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 11, 2));
    EXPECT_EQ(player->EffectCount(371), 1);
    // A negative value sends the player message 21, and the 0 that follows sends 118. The chat
    // lines for the same two steps are checked with the packet tests.
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 4, -1));
    ASSERT_TRUE(player->Got(21));
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 4, 0));
    EXPECT_TRUE(player->Got(118));
}

TEST_F(ItemPacketTest, StatusChangesReachTheActorAndThePlayer) {
    Feed(&CGameMode::Zc_StatusIconTimed, tol::tools::StatusIconPacket(true, 12, 300, true, 100, 7));
    // The size is asserted before the first message is read, because an empty list would make the
    // index invalid. Message 110 carries the status id as its first value.
    ASSERT_EQ(other->msgs.size(), 1u);
    EXPECT_EQ(other->msgs[0].msg, 110);
    EXPECT_EQ(other->msgs[0].a, 12);
    // Status 358 is outside the known set at a plain start: the player is not told.
    Feed(&CGameMode::Zc_StatusIcon, tol::tools::StatusIconPacket(false, 358, 2000001, true));
    // This has to be checked before status 12 is fed, since that one does send message 110 to the
    // player.
    EXPECT_FALSE(player->Got(110));
    Feed(&CGameMode::Zc_StatusIcon, tol::tools::StatusIconPacket(false, 12, 2000001, true));
    EXPECT_TRUE(player->Got(110));
}

// A skill list packet: id, length, then 37-byte records (id, type, level, SP, range,
// name, upgradable).
std::vector<uint8_t> SkillList(uint16_t packetId, std::initializer_list<uint16_t> ids, size_t trailing = 0) {
    tol::ByteWriter w;
    // The length is written as 0 to hold its place and filled in at the end, when the records and
    // the trailing bytes are known.
    w.u16(packetId).u16(0);
    for (uint16_t id : ids) w.u16(id).u32(1).i16(3).i16(10).i16(9).fixedString("NAME_IN_PACKET", 24).u8(1);
    // Fewer than 37 zero bytes make a record that is cut short, which the reader has to leave out.
    w.zeros(trailing);
    w.patchU16(2, static_cast<uint16_t>(w.data().size()));
    return w.data();
}

TEST_F(ItemPacketTest, SkillListsTakeTheirOwnIdsAndSetTheAdoptionFlag) {
    tol::test::RestoreGuard restore(g_session.m_playerSkillList, g_session.m_homunSkillList, g_adoptionAllowed);
    // Four full records and 20 bytes of a fifth: 4 + 4 * 37 + 20 = 172 bytes. Ids 0 and 2600 are
    // dropped and the cut record is ignored, which leaves 336 and 8010.
    Feed(&CGameMode::Zc_SkillRecords, SkillList(0x10f, {336, 0, 2600, 8010}, 20));
    ASSERT_EQ(g_session.m_playerSkillList.size(), 2u);  // 8010 stays: the packet decides the list
    EXPECT_EQ(g_session.GetPlayerSkill(336).m_level, 3);
    EXPECT_EQ(g_adoptionAllowed, 1);
    // 336 is in this list as in the first one, but 410 beside it turns the flag off.
    Feed(&CGameMode::Zc_SkillRecords, SkillList(0x10f, {410, 336}));
    EXPECT_EQ(g_adoptionAllowed, 0);
    // 336 without 410 comes first, as in the first packet that gave 1. The 0 checked after the
    // next feed is then the work of the 0x235 list, whose skill goes to a list of its own.
    Feed(&CGameMode::Zc_SkillRecords, SkillList(0x10f, {336}));
    Feed(&CGameMode::Zc_SkillRecords, SkillList(0x235, {8001}));
    EXPECT_EQ(g_adoptionAllowed, 0);
    EXPECT_EQ(g_session.m_homunSkillList.size(), 1u);
}

TEST_F(ItemPacketTest, ALevelChangeOfAnUnknownSkillAddsItWithTypeZero) {
    tol::test::RestoreGuard restore(g_session.m_playerSkillList);
    // Emptied so that skill 28 is surely unknown. The packet has level, SP and range but no type,
    // which is why the added skill ends up with type 0.
    g_session.m_playerSkillList.clear();
    mode.m_skillUpSent = 1;
    tol::ByteWriter w;
    w.u16(0x10e).u16(28).i16(5).i16(12).i16(1).u8(1);
    Feed(&CGameMode::Zc_SkillLevelChanged, w.data());
    EXPECT_EQ(mode.m_skillUpSent, 0);
    const SkillInfo skill = g_session.GetPlayerSkill(28);
    EXPECT_EQ(skill.m_level, 5);
    EXPECT_EQ(skill.m_type, 0);
}

}  // namespace

namespace {

using tol::test::ItemPacketTest;

// Takes ints so that values such as 0xa8 can be written without casts; each is cut to its low 8
// bits. Wider numbers are spelled low byte first, so 0xf5, 1 is 501.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Type 0 is the stackable default. Tests pass 4 for a piece of equipment and 6 for a card.
ITEM_INFO Carried(int index, int id, int num, int type = 0) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemName(id);
    item.m_num = num;
    item.m_itemType = type;
    return item;
}

TEST_F(ItemPacketTest, UseAnswersLowerToTheCountLeftAndAlwaysClearThePendingUse) {
    g_session.AddInventoryItem(Carried(2, 501, 5));
    mode.m_waitUseItem = 1;
    // Index 2, count 3, result 0. The count is ignored on a refusal and the amount stays 5, but
    // the pending use is cleared, or the player would keep waiting for an answer that has come.
    Feed(&CGameMode::Zc_ItemUsed, Bytes({0xa8, 0, 2, 0, 3, 0, 0}));  // refused
    EXPECT_EQ(g_session.GetInventoryItem(2).m_num, 5);
    EXPECT_EQ(mode.m_waitUseItem, 0);
    Feed(&CGameMode::Zc_ItemUsed, Bytes({0xa8, 0, 2, 0, 3, 0, 1}));
    // The packet gives the count that is left, not the count used up: 5 becomes 3, where a
    // subtraction would give 2.
    EXPECT_EQ(g_session.GetInventoryItem(2).m_num, 3);
    EXPECT_TRUE(player->Got(20));  // an item 501..599 shows the use effect
}

TEST_F(ItemPacketTest, WearRefusalsOfBothCodesShowTheirLine) {
    Feed(&CGameMode::Zc_WearResult, Bytes({0xaa, 0, 2, 0, 2, 0, 0, 0, 0}));
    Feed(&CGameMode::Zc_WearResult, Bytes({0xaa, 0, 2, 0, 2, 0, 0, 0, 2}));
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"cannot wear", "cannot wear"}));
    // Worn at once: out of the inventory into the slot the location names.
    g_session.AddInventoryItem(Carried(2, 1101, 1, 4));
    // The last byte is the result: 1 wears the piece, while 0 and 2 above are refusals. Location 2
    // names slot 1, as in the lists, and the word 7 before the result travels along into
    // m_extraWord. The item must be in the inventory first, since it is moved from there.
    Feed(&CGameMode::Zc_WearResult, Bytes({0xaa, 0, 2, 0, 2, 0, 7, 0, 1}));
    EXPECT_FALSE(g_session.HasInventoryItem(2));
    EXPECT_EQ(g_session.GetEquipSlotItem(1).m_extraWord, 7);
}

TEST_F(ItemPacketTest, ACardGoesIntoTheFirstFreeSlotOnly) {
    ITEM_INFO full = Carried(3, 1101, 1, 4);
    // Every slot is taken, so the card has no place to go. The answer still lowers the cards from
    // 2 to 1, and the last slot keeps its 4001.
    for (int32_t& slot : full.m_slot) slot = 4001;
    g_session.AddInventoryItem(full);
    g_session.AddInventoryItem(Carried(9, 4002, 2, 6));
    Feed(&CGameMode::Zc_CardInserted, Bytes({0x7d, 1, 3, 0, 9, 0, 0}));
    EXPECT_EQ(g_session.GetInventoryItem(9).m_num, 1);
    EXPECT_EQ(g_session.GetInventoryItem(3).m_slot[3], 4001);

    g_session.AddInventoryItem(Carried(4, 1102, 1, 4));
    Feed(&CGameMode::Zc_CardInserted, Bytes({0x7d, 1, 4, 0, 9, 0, 0}));
    EXPECT_EQ(g_session.GetInventoryItem(4).m_slot[0], 4002);
    // The second insertion uses up the last card, and an entry that reaches 0 is removed rather
    // than kept with amount 0.
    EXPECT_FALSE(g_session.HasInventoryItem(9));
}

TEST_F(ItemPacketTest, RentalTimeInMinutesOrSeconds) {
    Feed(&CGameMode::Zc_TimedItemRemaining, Bytes({0x98, 2, 0xf5, 1, 59, 0, 0, 0}));
    Feed(&CGameMode::Zc_TimedItemRemaining, Bytes({0x98, 2, 0xf5, 1, 120, 0, 0, 0}));
    Feed(&CGameMode::Zc_TimedItemRemaining, Bytes({0x98, 2, 0xf5, 1, 60, 0, 0, 0}));
    // 59 stays in seconds and 120 becomes 2 minutes, one line each. Exactly 60 writes two, "1 min"
    // and "last minute". Those 4 lines are each stored twice, which makes 8 and is why the checks
    // step by two.
    const std::vector<std::string> chat = ChatTexts();
    // Each line goes to both chat lists.
    ASSERT_EQ(chat.size(), 8u);
    EXPECT_NE(chat[0].find(": 59 s"), std::string::npos);
    EXPECT_NE(chat[2].find(": 2 min"), std::string::npos);
    EXPECT_NE(chat[4].find(": 1 min"), std::string::npos);
    EXPECT_NE(chat[6].find(": last minute"), std::string::npos);
}

TEST_F(ItemPacketTest, ZenyWhileTradingGivesTheDealBack) {
    // An open deal with 500 offered. The new amount of variable 20 ends the deal and sets the
    // offer to 0, and the total sent, 1234, is taken as it is, without adding the 500.
    mode.m_isDealing = 1;
    g_session.m_dealZeny = 500;
    Feed(&CGameMode::Zc_PlayerAmount, tol::tools::StatusValuePacket(0xb1, 20, 1234));
    EXPECT_EQ(mode.m_isDealing, 0);
    EXPECT_EQ(g_session.m_dealZeny, 0);
    EXPECT_EQ(g_session.m_zeny, 1234);
    Feed(&CGameMode::Zc_PlayerAmount, tol::tools::StatusValuePacket(0xb1, 3, 99));  // not its variable
    EXPECT_EQ(g_session.m_zeny, 1234);
}

TEST_F(ItemPacketTest, AllStatsAtOnce) {
    // After the id come the points as a 16-bit 7, then six pairs of a stat and the cost of raising
    // it: 10 costs 2, 11 costs 3 and so on.
    std::vector<uint8_t> p = Bytes({0xbd, 0, 7, 0, 10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 15, 7});
    // Each word's value is its own number from 41 to 54, so a field read from the wrong place
    // shows up. 53 is the thirteenth of the fourteen words.
    for (int var = 41; var <= 54; ++var) {
        p.push_back(static_cast<uint8_t>(var));
        p.push_back(0);
    }
    Feed(&CGameMode::Zc_PlayerStatus, p);
    EXPECT_EQ(g_session.m_statusPoint, 7);
    EXPECT_EQ(g_session.m_stats, (std::array<int32_t, 6>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(g_session.m_statRaiseCosts, (std::array<int32_t, 6>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(g_session.m_aspd, 53);
}

}  // namespace

namespace {

using tol::test::ItemPacketTest;

TEST_F(ItemPacketTest, AGrantedSkillAimsAtItsTargetKind) {
    tol::test::RestoreGuard restore(g_session.m_tempSkillList, g_shiftTargetAimed);
    tol::ByteWriter w;
    // One skill record directly after the id, with no length field: id 26, type 1, level 3, SP 10,
    // range 9. The range is what ends up in m_pendingSkillAux.
    w.u16(0x147).u16(26).u32(1).i16(3).i16(10).i16(9).fixedString("", 24).u8(0);
    Feed(&CGameMode::Zc_ItemGrantedSkill, w.data());
    EXPECT_EQ(mode.m_pendingSkill, 2);  // type 1 aims at an actor
    EXPECT_EQ(mode.m_pendingSkillId, 26);
    EXPECT_EQ(mode.m_pendingSkillAux, 9);
    // The skill is looked up in the temporary list, which the guard above puts back together with
    // the aiming flag.
    EXPECT_EQ(g_session.GetTempSkill(26).m_level, 3);
}

}  // namespace

namespace {

using tol::test::ItemPacketTest;

TEST_F(ItemPacketTest, Status29FreezesThePlayersPoseUntilItEnds) {
    Feed(&CGameMode::Zc_StatusIcon, tol::tools::StatusIconPacket(false, 29, 2000001, true));
    EXPECT_EQ(player->m_holdLastMotion, 1);
    // The end has to undo both effects of the start: the pose is free again and no record stays
    // behind.
    Feed(&CGameMode::Zc_StatusIcon, tol::tools::StatusIconPacket(false, 29, 2000001, false));
    EXPECT_EQ(player->m_holdLastMotion, 0);
    EXPECT_TRUE(g_windowMgr.m_statusEffectList.empty());
}

}  // namespace

namespace {

// The making and arrow lists reach the real list window: each entry names its item,
// the kind decides the answer.
TEST_F(ItemPacketTest, MakingListsFillTheListWindowWithTheirItemsAndKind) {
    tol::test::RestoreGuard seam(GetUIWindowSeam().newWindow);
    // The capture is evaluated before the assignment, so it holds the function that was set until
    // now. Ids other than the arrow list's go on to it, and where none was set they get no window.
    GetUIWindowSeam().newWindow = [before = GetUIWindowSeam().newWindow](int id) -> UIWindow* {
        return id == WID_MAKINGARROWLISTWND ? new UIMakingArrowListWnd : before ? before(id) : nullptr;
    };
    const struct {
        const char* name;
        uint16_t id;
        std::vector<uint16_t> words;
        std::vector<std::string> items;
        int kind;
    } cases[] = {
        {"arrow list", 0x01ad, {1750, 1751}, {"1750", "1751"}, 2},
        {"making list: the first word is the kind", 0x025a, {5, 1750, 1751}, {"1750", "1751"}, 5},
        {"making list of its kind only", 0x025a, {3}, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tol::ByteWriter w;
        w.u16(c.id).u16(0);
        for (uint16_t word : c.words) w.u16(word);
        // The length covers the id and itself, 4 bytes, plus 2 for each word. The list with only
        // its kind is thus 6 bytes long and names no item.
        w.patchU16(2, static_cast<uint16_t>(w.data().size()));
        Feed(c.id == 0x01ad ? &CGameMode::Zc_ArrowRecipeList : &CGameMode::Zc_MakingRecipeList, w.data());
        auto* list = dynamic_cast<UIMakingArrowListWnd*>(g_windowMgr.GetWindow(WID_MAKINGARROWLISTWND));
        ASSERT_NE(list, nullptr);
        std::vector<std::string> items;
        for (const ITEM_INFO& e : list->m_entries) items.push_back(e.m_itemName);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(list->m_kind, c.kind);
        // The next case has to get a window of its own. A list left open could still show this
        // case's items and kind.
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace
