#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/game_mode.h"
#include "game/mode_msg_table.h"
#include "tests/game/game_fixture.h"

namespace {

// Each id has one line, and the lookup finds each line by its id: a second line for an
// id would never be reached, and a listed id the lookup missed would fall to the base.
TEST(ModeMsgTable, EveryIdOnceAndFoundByItsId) {
    std::set<int> seen;
    for (const ModeMsgEntry& entry : ModeMsgTable()) {
        SCOPED_TRACE(testing::Message() << "id " << entry.id << " " << (entry.name ? entry.name : "(no name)"));
        EXPECT_TRUE(seen.insert(entry.id).second);
        ASSERT_NE(entry.name, nullptr);
        EXPECT_NE(entry.handler, nullptr);
        EXPECT_EQ(FindModeMsgEntry(entry.id), &entry);
    }
}

// The base's own ids and the idle ids are not the table's; nor is anything outside the
// id range, whatever a caller passes.
TEST(ModeMsgTable, LookupMissesIdsItDoesNotList) {
    std::vector<int> unlisted = {MM_QUIT, MM_SETTEXT, 0, -1, 270, 100000, INT32_MIN, INT32_MAX};
    unlisted.insert(unlisted.end(), std::begin(kIdleModeMessages), std::end(kIdleModeMessages));
    for (int id : unlisted) EXPECT_EQ(FindModeMsgEntry(id), nullptr) << "id " << id;
}

TEST(ModeMsgTable, SharedBodiesNameOneHandler) {
    const struct {
        int id, sibling;
    } kShared[] = {{MM_REQ_BUY, MM_REQ_SELL_MIX},         {MM_CART_TO_INVENTORY_PUT, MM_CART_TO_STORAGE},
                   {MM_REMOVE_OPTION, MM_REMOVE_OPTION3}, {MM_REQ_OPEN_VENDOR, MM_REQ_OPEN_BUYINGSTORE_OF},
                   {MM_CHATBAN_CANCEL, MM_CHATBAN_SET},   {MM_REQ_CHECK_NAME, MM_REQ_RC_NAME}};
    for (const auto& s : kShared) {
        const ModeMsgEntry* a = FindModeMsgEntry(s.id);
        const ModeMsgEntry* b = FindModeMsgEntry(s.sibling);
        ASSERT_TRUE(a && b) << s.id << " " << s.sibling;
        EXPECT_STREQ(a->name, b->name);
        EXPECT_EQ(a->handler, b->handler);
    }
}

using GameModeTable = tol::test::GameModeTest;

// An id outside the table reaches the mode base, arguments and all.
TEST_F(GameModeTable, UnlistedIdReachesTheBase) {
    CGameMode mode;
    EXPECT_EQ(mode.SendMsg(MM_SETTEXT, reinterpret_cast<intptr_t>("shot")), 0);
    EXPECT_EQ(mode.GetScreenShotRequest(), 1);
    EXPECT_EQ(mode.GetText(), "shot");
}

// What the handler answers is what SendMsg answers: a void handler 0, a pointer's
// outcome 1 or 0, a number as it is.
TEST_F(GameModeTable, HandlersAnswerThroughSendMsg) {
    m_restore.Save(g_shiftTargetAimed);
    CGameMode mode;
    const char* world = nullptr;
    EXPECT_EQ(mode.SendMsg(MM_GETWORLDNAME, reinterpret_cast<intptr_t>(&world)), 1);
    EXPECT_EQ(world, mode.m_rswName);
    EXPECT_EQ(mode.SendMsg(MM_GETWORLDNAME, 0), 0);
    for (int kind : {3, 5, 0}) {
        EXPECT_EQ(mode.SendMsg(MM_SET_SKILLTARGET, kind, 0, 0), 0);
        EXPECT_EQ(mode.SendMsg(MM_GET_PENDINGSKILL), kind);
    }
}

}  // namespace

namespace {

// Dragging an item by a name the item table does not know drags it with no resource
// name, rather than building a string from a null pointer.
TEST_F(GameModeTable, DraggingAnUnknownNamedItemKeepsAnEmptyResourceName) {
    CGameMode mode;
    mode.SendMsg(MM_BEGINDRAG_NAMEDITEM, reinterpret_cast<intptr_t>("no such item"));
    EXPECT_EQ(mode.GetDragInfo().source, 14);
    EXPECT_EQ(mode.GetDragInfo().displayName, "no such item");
    EXPECT_TRUE(mode.GetDragInfo().resName.empty());
}

}  // namespace
