// The actor packets from synthesized bytes, through the dispatch table: entries create
// or update actors in the world's lists, a move entry walks, movement and look packets
// reach the actor, vanish removes or kills, and the player's own death closes windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actor/npc.h"
#include "actor/pc.h"
#include "actor/projectiles.h"
#include "app/msg_str.h"
#include "app/client_info.h"
#include "game/game_mode.h"
#include "game/zc_actor.h"
#include "game/zone_dispatch.h"
#include "resource/attr_res.h"
#include "session/session_seams.h"
#include "tests/actor/actor_fixture.h"
#include "tests/game/map_mode_fixture.h"
#include "tests/support/case_name.h"
#include "tools/map_writer.h"
#include "tools/zone_packet_writer.h"
#include "ui/controls/actor_signs.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/path_finder.h"

using tol::tools::ZonePacket;

namespace {

// Packets go in through the zone dispatch table, either built with ZonePacket and sent by Dispatch
// or as raw bytes through Feed, and the cases then read m_world, m_mode, g_session and the window
// manager. The mode, the world and Dispatch come from MapModeTest; this class adds the globals the
// actor packets touch and a stub window factory.
class ActorEntryTest : public tol::test::MapModeTest {
protected:
    void SetUp() override {
        MapModeTest::SetUp();
        // Saved before the lines below overwrite them. The window seam is in the list because
        // cases install lambdas of their own in it, some of which refer to locals of the test
        // body.
        m_more.Save(g_session.m_petActorId, g_session.m_serverTimeBase, g_skillDelayList, g_isHomunOnMap, g_isMercOnMap,
                    GetUIWindowSeam());
        g_skillDelayList.clear();
        // The hand-written 0x7f7 packet near the end carries 0x1388, which is 5000, as its move
        // start. The two numbers belong together: change this one alone and that walk would begin
        // in the past or the future.
        g_session.SetServerTime(5000);
        // Each id yields a bare UIWindow, so a case can ask whether a window exists but not what
        // it shows.
        GetUIWindowSeam().newWindow = [](int) { return new UIWindow; };
    }
    void TearDown() override {
        // Windows go first, while the mode and world of the base fixture still stand.
        g_windowMgr.RemoveAllWindows();
        MapModeTest::TearDown();
    }
    // Builds the 55-byte standing entry: id at 3, speed 150 at 7, job at 15, sex at 46, and the
    // packed cell and direction at 47. It is returned by value so that a case can overwrite
    // further fields before sending, such as the type at 2, the option word at 13 or the effect
    // state at 43.
    static ZonePacket Stand(uint32_t aid, int job, int x, int y, int dir, int sex = 1) {
        ZonePacket p(0x0078, 55);
        p.U32(3, aid)
            .U16(7, 150)
            .U16(15, static_cast<uint32_t>(job))
            .U8(46, static_cast<uint32_t>(sex))
            .PosDir(47, x, y, dir);
        return p;
    }
    // A packet written out byte for byte, through the dispatch table.
    void Feed(const std::vector<uint8_t>& bytes) {
        // The packet id is little-endian: bytes 0xdd, 0x02 give 0xdd | 0x200 = 0x2dd. At least two
        // bytes must be present.
        const ZoneDispatchEntry* entry = FindZoneDispatchEntry(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
        // A fatal assertion leaves this helper only; the calling case runs on and fails at its own
        // checks.
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->handler, nullptr) << entry->name;
        (m_mode.*(entry->handler))(bytes.data(), bytes.size());
    }
    // Compares addresses, so 1 means that this very object is listed exactly once, and 2 would
    // reveal a double insertion.
    size_t CountInObjects(const CGameObject* o) const {
        return static_cast<size_t>(std::count(m_world.m_gameObjectList.begin(), m_world.m_gameObjectList.end(), o));
    }

    // Being a member, the guard outlives the test body and TearDown. Cases may call Save on it
    // again for further globals they are about to change.
    tol::test::RestoreGuard m_more;
};

TEST_F(ActorEntryTest, AnUnknownIdWithAMonsterJobBecomesAnNpcAtTheDecodedCell) {
    Dispatch(Stand(2001, 1002, 12, 7, 3));
    // The cast checks the class the handler chose: an actor of another class gives null here even
    // though the id was found.
    auto* npc = dynamic_cast<CNpc*>(m_world.GetActorByAid(2001));
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->m_job, 1002);
    EXPECT_EQ(npc->m_sex, 0) << "made as an NPC, the packet's sex is dropped";
    EXPECT_EQ(npc->m_cellX, 12);
    EXPECT_EQ(npc->m_cellY, 7);
    float x = 0, z = 0;
    // The expected position comes from the world's own conversion, so the check does not depend on
    // the size of the fixture's map.
    m_world.CellToWorld(12, 7, x, z);
    EXPECT_FLOAT_EQ(npc->m_pos.x, x);
    EXPECT_FLOAT_EQ(npc->m_pos.z, z);
    // A direction counts steps of 45 degrees from a half turn, so direction 3 gives 135 + 180 =
    // 315.
    EXPECT_FLOAT_EQ(npc->m_roty, 3 * 45 + 180);
    EXPECT_EQ(CountInObjects(npc), 1u);
    // A new actor has to be in both the object list and the actor list, once in each.
    EXPECT_EQ(std::count(m_world.m_actorList.begin(), m_world.m_actorList.end(), npc), 1);

    // A second entry for the same id updates it in place.
    Dispatch(Stand(2001, 1002, 20, 21, 1));
    // One listed actor and an unchanged pointer together show that the entry was applied to the
    // existing object; a remove-and-recreate could pass the size check alone.
    EXPECT_EQ(m_world.m_actorList.size(), 1u);
    EXPECT_EQ(m_world.GetActorByAid(2001), npc);
    EXPECT_EQ(npc->m_cellX, 20);
    EXPECT_EQ(npc->m_cellY, 21);
}

// The same 0x78 packet leads to different classes: job 0 gives a CPc, which keeps the packet's
// sex, while type 9 in byte 2 gives a CNpc.
TEST_F(ActorEntryTest, JobZeroMakesAPlayerCharacterAndTypeNineAnNpc) {
    Dispatch(Stand(3001, 0, 5, 5, 0));
    auto* pc = dynamic_cast<CPc*>(m_world.GetActorByAid(3001));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->m_isPc, 1);
    EXPECT_EQ(pc->m_sex, 1);

    ZonePacket p = Stand(3002, 30, 6, 6, 0);
    // Written over the finished packet, since Stand has no parameter for the type. The value comes
    // out again as m_objectType.
    p.U8(2, 9);
    Dispatch(p);
    auto* npc = dynamic_cast<CNpc*>(m_world.GetActorByAid(3002));
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->m_objectType, 9);
}

TEST_F(ActorEntryTest, AMoveEntryPutsTheActorWalkingTowardItsDestination) {
    ZonePacket p(0x007b, 60);
    // This layout has no type byte, so the id sits at 2 instead of 3. The start time is the
    // current server time, so the walk has only just begun when it is handled.
    p.U32(2, 4001).U16(6, 150).U16(14, 1002).U32(22, g_session.GetServerTime()).MoveData(50, 10, 10, 14, 10, 8, 8);
    Dispatch(p);
    CGameActor* a = m_world.GetActorByAid(4001);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_stateId, ACTOR_WALK);
    // The cell is already the destination (14, 10), not the origin (10, 10). The way still to be
    // walked is held in m_path.
    EXPECT_EQ(a->m_cellX, 14);
    EXPECT_EQ(a->m_cellY, 10);
    EXPECT_FALSE(a->m_path.m_cells.empty());
}

TEST_F(ActorEntryTest, TheNewestWalkingEntryReadsItsLongLayout) {
    // The last argument marks a packet of variable length, which carries its size in bytes 2 and
    // 3. That moves the type to 4 and the id to 5.
    ZonePacket p(0x07f7, 69, true);
    p.U8(4, 0)
        .U32(5, 4002)
        .U16(9, 150)
        .U16(19, 0)
        .U32(29, g_session.GetServerTime())
        .MoveData(57, 3, 3, 6, 3, 8, 8)
        .U16(65, 50);
    // The name follows the 69 fixed bytes and has no fixed width: "Walker" brings the packet to 75
    // bytes, the 0x4b in the hand-written one below.
    p.Bytes(69, "Walker");
    Dispatch(p);
    auto* pc = dynamic_cast<CPc*>(m_world.GetActorByAid(4002));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->m_stateId, ACTOR_WALK);
    EXPECT_EQ(pc->m_level, 50);
}

TEST_F(ActorEntryTest, MovementFacingAndPlacementReachTheActor) {
    Dispatch(Stand(5001, 1002, 10, 10, 0));
    CGameActor* a = m_world.GetActorByAid(5001);
    ASSERT_NE(a, nullptr);

    ZonePacket facing(0x009c, 9);
    facing.U32(2, 5001).U16(6, 0).U8(8, 0);
    Dispatch(facing);
    // Direction 0 is the half turn itself.
    EXPECT_FLOAT_EQ(a->m_roty, 180);
    facing.U8(8, 4);
    Dispatch(facing);
    // 4 * 45 + 180 = 360; the angle is stored as computed and not wrapped to 0.
    EXPECT_FLOAT_EQ(a->m_roty, 360);

    ZonePacket place(0x01ff, 10);
    // The target cell (30, 31) is far from the standing cell (10, 10), so the position check can't
    // pass unless the packet moved the actor.
    place.U32(2, 5001).U16(6, 30).U16(8, 31);
    Dispatch(place);
    float x = 0, z = 0;
    m_world.CellToWorld(30, 31, x, z);
    EXPECT_FLOAT_EQ(a->m_pos.x, x);
    EXPECT_FLOAT_EQ(a->m_pos.z, z);

    ZonePacket walk(0x0086, 16);
    // The walk starts from the cell the actor was just placed on and runs three cells in x.
    walk.U32(2, 5001).MoveData(6, 30, 31, 33, 31, 8, 8).U32(12, g_session.GetServerTime());
    Dispatch(walk);
    EXPECT_EQ(a->m_stateId, ACTOR_WALK);

    // An id neither the player's nor in the world changes nothing.
    ZonePacket stop(0x0088, 10);
    stop.U32(2, 999999).U16(6, 1).U16(8, 1);
    Dispatch(stop);
    // Still the one actor: a stop for an unknown id must not create an entry for it.
    EXPECT_EQ(m_world.m_actorList.size(), 1u);
}

TEST_F(ActorEntryTest, AnActorOfTheOtherSideGetsTheMarkerOverItsHead) {
    m_more.Save(g_session.m_side);
    // Markers depend on the comparison with the player's side, so it is fixed before the side
    // packets arrive.
    g_session.m_side = 1;
    Dispatch(Stand(0x1f41, 1002, 10, 10, 0));
    Dispatch(Stand(0x1f42, 1002, 11, 10, 0));
    CGameActor* enemy = m_world.GetActorByAid(0x1f41);
    CGameActor* friendly = m_world.GetActorByAid(0x1f42);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(friendly, nullptr);
    // id 0x2dd, actor 0x1f41, 24 bytes not read, side 2 at offset 30, one byte more.
    std::vector<uint8_t> side{0xdd, 0x02, 0x41, 0x1f, 0, 0};
    // Pads the six bytes of id and actor with 24 zeros, so the next byte inserted lands at offset
    // 30. The whole packet is 32 bytes.
    side.resize(30, 0);
    side.insert(side.end(), {2, 0});
    Feed(side);
    EXPECT_EQ(enemy->m_side, 2);
    // The stub factory makes plain UIWindow objects, so a UIWordDisplayWnd here can't have come
    // from it.
    EXPECT_NE(dynamic_cast<UIWordDisplayWnd*>(enemy->m_wordWnd), nullptr);
    UIWindow* marker = enemy->m_wordWnd;
    Feed(side);
    EXPECT_EQ(enemy->m_wordWnd, marker) << "one marker per actor";

    // Only the low byte of the actor id changes; 0x1f stays in byte 3.
    side[2] = 0x42;  // actor 0x1f42, on the player's side
    side[30] = 1;
    Feed(side);
    EXPECT_EQ(friendly->m_side, 1);
    EXPECT_EQ(friendly->m_wordWnd, nullptr);
    // TearDown removes the windows before the base fixture clears up, and the actor would
    // otherwise still point at a window that is gone.
    enemy->m_wordWnd = nullptr;  // the window manager's, removed with the others
}

TEST_F(ActorEntryTest, VanishKindsRemoveOrKill) {
    Dispatch(Stand(6001, 1002, 10, 10, 0));
    Dispatch(Stand(6002, 1002, 11, 10, 0));
    Dispatch(Stand(6003, 1002, 12, 10, 0));
    // One packet serves three vanishes: the setters overwrite the id at 2 and the kind at 6 before
    // each is sent.
    ZonePacket vanish(0x0080, 7);

    // Died: the actor stays in the world, dead.
    CGameActor* dying = m_world.GetActorByAid(6001);
    ASSERT_NE(dying, nullptr);
    vanish.U32(2, 6001).U8(6, 1);
    Dispatch(vanish);
    EXPECT_EQ(CountInObjects(dying), 1u);
    // Both checks are needed: the state shows the death, and the object count shows that dying
    // alone does not take the actor out of the world.
    EXPECT_EQ(dying->m_stateId, ACTOR_DEAD);

    // Out of sight: it fades out and can no longer be found by its id.
    vanish.U32(2, 6002).U8(6, 0);
    Dispatch(vanish);
    // Only the lookup by id is checked, as the fading object may still be in the object list.
    EXPECT_EQ(m_world.GetActorByAid(6002), nullptr);

    // An unknown kind removes it at once.
    vanish.U32(2, 6003).U8(6, 7);
    Dispatch(vanish);
    EXPECT_EQ(m_world.GetActorByAid(6003), nullptr);
}

TEST_F(ActorEntryTest, ThePlayersOwnDeathClosesTheDialogAndShopWindows) {
    m_more.Save(g_serviceType);
    // The service is pinned because a player's death is handled differently on Taiwan, where a
    // later case expects window 155 to stay closed.
    g_serviceType = ServiceType::Korea;
    const int ids[] = {48, 16, 17, 25, 22, 23, 24};
    for (int id : ids) g_windowMgr.MakeWindow(id);
    // Confirms that the windows really were open; without this the null checks after the death
    // would prove nothing.
    for (int id : ids) ASSERT_NE(g_windowMgr.GetWindow(id), nullptr) << id;
    ZonePacket vanish(0x0080, 7);
    // The id of the session's own account is what turns an ordinary death into the player's.
    vanish.U32(2, static_cast<uint32_t>(g_session.m_aid)).U8(6, 1);
    Dispatch(vanish);
    for (int id : ids) EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;
    EXPECT_EQ(m_mode.m_isPlayerDead, 1);
    EXPECT_EQ(m_mode.m_npcDialogBusy, 1);
    // Window 155 is not among the ids made above, so the death itself must have opened it.
    EXPECT_NE(g_windowMgr.GetWindow(155), nullptr) << "the option window opens when it was closed";
}

// Collects the effect launchers in list order. The pointers remain the world's, so use them before
// anything removes objects.
std::vector<CDummyEffectLauncher*> Launchers(const CWorld& world) {
    std::vector<CDummyEffectLauncher*> out;
    for (CGameObject* o : world.m_gameObjectList)
        if (auto* l = dynamic_cast<CDummyEffectLauncher*>(o)) out.push_back(l);
    return out;
}

TEST_F(ActorEntryTest, ALoggedOutMerchantLeavesAPuffAndClosesTheirShopBeingBrowsed) {
    m_more.Save(g_session.m_vendorItemList);
    Dispatch(Stand(0x1771, 0, 10, 10, 0));
    // Copied before the logout packet, because the actor can't be asked for its position
    // afterwards.
    const vector3d at = m_world.GetActorByAid(0x1771)->m_pos;
    // One blank item is enough to tell an emptied list from one left alone.
    g_session.m_vendorItemList.assign(1, ITEM_INFO{});
    g_windowMgr.MakeWindow(WID_MERCHANTITEMSHOPWND);
    g_windowMgr.MakeWindow(WID_MERCHANTITEMPURCHASEWND);
    // Answers 0x1771 for whichever window is asked. It stays installed for the second half, where
    // it makes the shop belong to someone other than the merchant leaving.
    GetUIWindowSeam().vendorShopAid = [](UIWindow*) { return 0x1771; };
    Feed({0x80, 0x00, 0x71, 0x17, 0, 0, 2});  // actor 0x1771 logged out
    EXPECT_EQ(m_world.GetActorByAid(0x1771), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_MERCHANTITEMSHOPWND), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_MERCHANTITEMPURCHASEWND), nullptr);
    EXPECT_TRUE(g_session.m_vendorItemList.empty());
    const auto launchers = Launchers(m_world);
    ASSERT_EQ(launchers.size(), 1u);
    // The launcher stands where the merchant stood and carries one effect, 314.
    EXPECT_EQ(EffectIds(*launchers[0]), std::vector<int>{314});
    EXPECT_EQ(launchers[0]->m_duration, 600);
    EXPECT_FLOAT_EQ(launchers[0]->m_pos.x, at.x);
    EXPECT_FLOAT_EQ(launchers[0]->m_pos.z, at.z);

    // Another merchant's shop stays open.
    Dispatch(Stand(0x1772, 0, 10, 10, 0));
    g_session.m_vendorItemList.assign(1, ITEM_INFO{});
    g_windowMgr.MakeWindow(WID_MERCHANTITEMSHOPWND);
    // Actor 0x1772 logs out while the shop still reports 0x1771, so neither the window nor the
    // item list may be touched.
    Feed({0x80, 0x00, 0x72, 0x17, 0, 0, 2});
    EXPECT_NE(g_windowMgr.GetWindow(WID_MERCHANTITEMSHOPWND), nullptr);
    EXPECT_EQ(g_session.m_vendorItemList.size(), 1u);
}

TEST_F(ActorEntryTest, ATeleportLeavesItsEffectUnlessTheActorWasConcealed) {
    Dispatch(Stand(0x1773, 1002, 10, 10, 0));
    ZonePacket hidden = Stand(0x1774, 1002, 12, 10, 0);
    // Bit 0x40 of the option word at offset 13 is what conceals this actor.
    hidden.U16(13, 0x40);
    Dispatch(hidden);
    // The concealed actor leaves first, while no launcher exists yet. In the other order the
    // visible actor's launcher would already be in the list and the check for none would fail.
    Feed({0x80, 0x00, 0x74, 0x17, 0, 0, 3});
    EXPECT_EQ(m_world.GetActorByAid(0x1774), nullptr);
    EXPECT_TRUE(Launchers(m_world).empty());
    Feed({0x80, 0x00, 0x73, 0x17, 0, 0, 3});
    EXPECT_EQ(m_world.GetActorByAid(0x1773), nullptr);
    const auto launchers = Launchers(m_world);
    ASSERT_EQ(launchers.size(), 1u);
    // Kind 3 has its own effect and duration, 304 for 300, against 314 for 600 on a logout.
    EXPECT_EQ(EffectIds(*launchers[0]), std::vector<int>{304});
    EXPECT_EQ(launchers[0]->m_duration, 300);
}

TEST_F(ActorEntryTest, OnServiceFourThePlayersDeathBoxCarriesTheMessageCaption) {
    m_more.Save(g_serviceType);
    g_serviceType = ServiceType::Taiwan;
    std::vector<std::string> texts, captions;
    // Records the text and caption instead of opening a box. A null caption is stored as an empty
    // string, since building a std::string from null is undefined.
    GetUIWindowSeam().newMessageBox = [&](const char* text, int, int, int, const char* caption) -> UIWindow* {
        texts.push_back(text);
        captions.push_back(caption ? caption : "");
        return nullptr;
    };
    const auto aid = static_cast<uint32_t>(g_session.m_aid);
    // The account id is split from low byte to high byte, as in the hand-written packets, and the
    // last byte is kind 1, a death.
    Feed({0x80, 0x00, static_cast<uint8_t>(aid), static_cast<uint8_t>(aid >> 8), static_cast<uint8_t>(aid >> 16),
          static_cast<uint8_t>(aid >> 24), 1});
    EXPECT_EQ(texts, std::vector<std::string>{MsgStr(695)});
    // The caption is compared byte for byte, and the escapes keep it independent of the encoding
    // of this source file. The vector also requires exactly one box.
    EXPECT_EQ(captions, std::vector<std::string>{"\xB8\xDE\xBD\xC3\xC1\xF6"});  // "메시지"
    EXPECT_EQ(g_windowMgr.GetWindow(155), nullptr) << "the option window is left alone";
}

TEST_F(ActorEntryTest, AStandingMonsterTurningOnANewTargetSaysItsAttackLine) {
    m_more.Save(g_session.m_jobNames, GetSessionGameSeam(), g_serviceType);
    g_serviceType = ServiceType::America;  // a service whose tables are written plainly
    // The list is indexed by job, so it must reach past 1002 before the name is set.
    g_session.m_jobNames.assign(1100, "");
    // The name is in capitals while the table's tag is lower case, so the case also covers
    // matching the two.
    g_session.m_jobNames[1002] = "PORING";
    // Supplies the name shown in front of the chat line, which is separate from the job name used
    // to find the table entry.
    GetSessionGameSeam().getActorName = [](int32_t) { return std::string("Poring"); };
    const std::string table =
        "<enemy_monster_talk_table><poring><attack>Boing</attack></poring>"
        "</enemy_monster_talk_table>";
    ASSERT_TRUE(g_session.m_monsterTalkXml.Parse(table.data(), table.data() + table.size()));
    // Clears the table from a destructor, so that a fatal assertion further down, which returns
    // from the body, still leaves it empty for other tests.
    struct ClearTable {
        ~ClearTable() { g_session.m_monsterTalkXml.Clear(); }
    } clearTable;
    Dispatch(Stand(0x1775, 1002, 10, 10, 0));
    Dispatch(Stand(0x1776, 1002, 12, 10, 0));
    // Drops whatever is already waiting, so the checks below count only lines caused by the
    // attacks.
    g_windowMgr.m_pendingChat.clear();
    // 0x8a: source, target 0x64, time 0, motion times 800 and 800, damage 10, count 1,
    // hit type, second damage 0.
    std::vector<uint8_t> attack{0x8a, 0x00, 0x75, 0x17, 0, 0, 0x64, 0,  0, 0, 0, 0, 0, 0, 0x20,
                                0x03, 0,    0,    0x20, 3, 0, 0,    10, 0, 1, 0, 0, 0, 0};
    attack[26] = 2;  // a hit of kind 2 says nothing
    Feed(attack);
    EXPECT_TRUE(g_windowMgr.m_pendingChat.empty());
    // The second attack comes from the other monster, for which target 0x64 is new whatever the
    // first hit did to actor 0x1775.
    attack[2] = 0x76;
    attack[26] = 0;
    Feed(attack);
    ASSERT_EQ(g_windowMgr.m_pendingChat.size(), 1u);
    EXPECT_EQ(g_windowMgr.m_pendingChat.front().text, "Poring : Boing");
}

TEST_F(ActorEntryTest, GroundItemsAreMadeOnceAndSkillDelaysAppend) {
    ZonePacket drop(0x009e, 17);
    drop.U32(2, 77).U16(6, 501).U16(9, 10).U16(11, 10).U16(15, 2);
    Dispatch(drop);
    // The same ground id, 77, again: the repeat must not add a second item.
    Dispatch(drop);
    EXPECT_EQ(m_world.m_itemList.size(), 1u);

    ZonePacket list(0x043e, 16, true);
    // Records of six bytes follow the four-byte header, a skill id and a 32-bit delay: 4 + 2 * 6 =
    // 16 bytes for two.
    list.U16(4, 28).U32(6, 1000).U16(10, 29).U32(12, 2000);
    Dispatch(list);
    ASSERT_EQ(g_skillDelayList.size(), 2u);
    EXPECT_EQ(g_skillDelayList.front().skillId, 28);
    // A header without records adds nothing, and it does not clear the two entries already held.
    ZonePacket empty(0x043e, 4, true);
    Dispatch(empty);
    EXPECT_EQ(g_skillDelayList.size(), 2u);
}

TEST_F(ActorEntryTest, TheEffectStateBitsOfAMonsterTurnOnAndOff) {
    ZonePacket p = Stand(7001, 1002, 10, 10, 0);
    // Effect-state bit 0x2, at offset 43, is the one that turns on effect 420.
    p.U16(43, 0x2);
    Dispatch(p);
    CGameActor* a = m_world.GetActorByAid(7001);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->HasEffect(420));
    p.U16(43, 0);
    // The same entry goes to the same id, so the actor is updated in place and the pointer taken
    // earlier is still good.
    Dispatch(p);
    EXPECT_FALSE(a->HasEffect(420));
    EXPECT_TRUE(a->HasEffect(540)) << "each 420 becomes a 540";
}

TEST_F(ActorEntryTest, ASprungTrapLaidUnseenIsShownAndOtherUnitsAreNot) {
    // A stranger's unit announced a second time is laid unseen.
    const auto unit = [](uint32_t id, int type) {
        ZonePacket p(0x011f, 16);
        p.U32(2, id).U32(6, 4242).U16(10, 12).U16(12, 12).U8(14, static_cast<uint32_t>(type));
        return p;
    };
    // Both units are announced in each round, and the second round is what makes them unseen.
    for (int i = 0; i < 2; ++i) {
        Dispatch(unit(500, 143));
        Dispatch(unit(501, 126));
    }
    // Fetched after the second round, so the checks hold whether a repeat updates the unit or
    // replaces it.
    CSkill* trap = m_world.GetSkillByAid(500);
    CSkill* area = m_world.GetSkillByAid(501);
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(area, nullptr);
    // Both units must start unseen, or the visibility found after the two 0x1ac packets would not
    // show what those packets did.
    ASSERT_EQ(trap->m_isBodyVisible, 0);
    ASSERT_EQ(area->m_isBodyVisible, 0);
    ZonePacket sprung(0x01ac, 6);
    Dispatch(sprung.U32(2, 500));
    Dispatch(ZonePacket(0x01ac, 6).U32(2, 501));
    EXPECT_EQ(trap->m_isBodyVisible, 1);
    // Both units got the same packet, so the difference comes from their types: 143 is revealed,
    // 126 is not.
    EXPECT_EQ(area->m_isBodyVisible, 0);
}

// Packets written out byte for byte, through the dispatch table.
void DispatchBytes(CGameMode& mode, const std::vector<uint8_t>& p) {
    // Does the work of ActorEntryTest::Feed with the mode passed in. A table entry may exist
    // without a handler, so both are checked before the call.
    const ZoneDispatchEntry* entry = FindZoneDispatchEntry(static_cast<uint16_t>(p[0] | p[1] << 8));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->handler, nullptr) << entry->name;
    (mode.*(entry->handler))(p.data(), p.size());
}

TEST_F(ActorEntryTest, OptionWordsGiveLastingEffectsToOtherActorsButNotThePlayer) {
    tol::test::RestoreGuard aid;
    aid.Save(g_session.m_aid);
    // In the first packet below this id is 41 42 0f 00, since 1000001 is 0x0f4241. Actor 8001 is
    // 0x1f41, or 41 1f 00 00.
    g_session.m_aid = 1000001;
    auto* self = new CPlayer;
    self->m_aid = 1000001;
    m_world.m_gameObjectList.push_back(self);
    // The player must be both in the object list and set as m_player, so that the first packet has
    // a real target and its missing effect is a decision, not a failed lookup.
    m_world.m_player = self;
    Dispatch(Stand(8001, 0, 10, 10, 0));
    CGameActor* other = m_world.GetActorByAid(8001);
    ASSERT_NE(other, nullptr);

    // 0x28a: actor id, option word 0, level 99, effect-state flag 0x8.
    DispatchBytes(m_mode, {0x8a, 0x02, 0x41, 0x42, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x63, 0x00, 0x00, 0x00, 0x08,
                           0x00, 0x00, 0x00});
    DispatchBytes(m_mode, {0x8a, 0x02, 0x41, 0x1f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x63, 0x00, 0x00, 0x00, 0x08,
                           0x00, 0x00, 0x00});
    EXPECT_FALSE(self->HasEffect(203)) << "the player's own effects follow its status list";
    EXPECT_TRUE(other->HasEffect(203));
}

struct CachedNameCase {
    const char* label;
    std::vector<uint8_t> nameReply;  // 0x95 for actor 4003, sent before the walking entry
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the label for a failing parameter
// instead of the raw bytes of the struct.
void PrintTo(const CachedNameCase& c, std::ostream* out) { *out << c.label; }

class NewestWalkingName : public ActorEntryTest, public testing::WithParamInterface<CachedNameCase> {};

TEST_P(NewestWalkingName, FillsOnlyAnEmptyCachedName) {
    const CachedNameCase& c = GetParam();
    // The reply comes before actor 4003 exists, so the name has to be cached by id rather than on
    // the actor.
    DispatchBytes(m_mode, c.nameReply);
    // 0x7f7 of 75 bytes: player character 4003, speed 150, move start 5000, walking from
    // (3, 3) to (6, 3), level 50, the name "Walker".
    const std::vector<uint8_t> walking = {
        0xf7, 0x07, 0x4b, 0x00, 0x00, 0xa3, 0x0f, 0x00, 0x00, 0x96, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 0-15
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0x13, 0x00,  // 16-31
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 32-47
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xc0, 0x30, 0x18, 0x03, 0x88, 0x00,  // 48-63
        0x00, 0x32, 0x00, 0x00, 0x00, 'W',  'a',  'l',  'k',  'e',  'r'};
    // Bytes 57 to 62 pack the walk as four 10-bit cells and two 4-bit values: 3, 3, 6, 3, 8, 8
    // become 00 c0 30 18 03 88. Level 50 is the 0x32 at offset 65, and the name starts at 69.
    DispatchBytes(m_mode, walking);
    ASSERT_NE(m_world.GetActorByAid(4003), nullptr);
    EXPECT_STREQ(m_mode.GetActorName(4003).c_str(), c.expected);
}

// A reply is 30 bytes: the id, the actor and 24 bytes of name. The first case names actor 0xfa2,
// which is 4002, so nothing is cached for 4003; the second caches an empty name for it, and the
// third "Old", which must survive the entry.
INSTANTIATE_TEST_SUITE_P(Cases, NewestWalkingName,
                         testing::Values(CachedNameCase{"NothingCached",
                                                        {0x95, 0x00, 0xa2, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                                        "Walker"},
                                         CachedNameCase{"AnEmptyNameCached",
                                                        {0x95, 0x00, 0xa3, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                                        "Walker"},
                                         CachedNameCase{"ANameCached",
                                                        {0x95, 0x00, 0xa3, 0x0f, 0x00, 0x00, 'O',  'l',  'd',  0x00,
                                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                                        "Old"}),
                         tol::test::NameFromLabel(&CachedNameCase::label));

}  // namespace
