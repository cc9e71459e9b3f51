// The fixture of the companion, quest, map flag and notice handler tests: a game mode
// on the recording connection's side, numbered message texts (with a few formats in
// place), a world with the player and one other actor that record their messages, probe
// windows for the windows the handlers open, and every value the handlers change put
// back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/game_mode.h"
#include "game/map_flags.h"
#include "game/zc_small.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "session/store_search.h"
#include "tests/game/game_fixture.h"
#include "tests/game/item_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/window_factory.h"
#include "world/world.h"

namespace tol::test {

// Formats for the texts that handlers fill in; numbers not listed here get a numbered text
// instead. The kinds and the order of the conversions must fit the arguments a handler passes,
// since printf formatting doesn't check them. A doubled percent sign prints one, so 1702 with 50
// gives "50%".
inline const std::map<int, std::string> kLateTexts = {
    {178, "%d players"},   {582, "%s rose to %d"},     {583, "%s fell to %d"},
    {1192, "skill %s"},    {1195, "raise %s"},         {1224, "%s in %d:%d"},
    {1225, "%s appeared"}, {1261, "%s in a minute"},   {1300, "%s is damaged"},
    {1374, "quest added"}, {1610, "%s: %s %d/%d"},     {1611, "%s removed"},
    {1613, "base %d"},     {1614, "job %d"},           {1615, " gained"},
    {1616, " lost"},       {1708, "%s and %s and %s"}, {1701, "%s%s%s%s"},
    {1702, "%d%%"},        {1703, "%d and %d"},        {1709, "plain"},
    {1705, "100%% %s"}};

class LatePacketTest : public GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        CSession& s = g_session;
        // All saving is done before the lines below change anything. When a handler starts to
        // change another session value or global, add it to one of these lists, or its value leaks
        // into the tests that run later.
        m_restore.Save(s.m_petActorId, s.m_petName, s.m_petJob, s.m_petAccessory, s.m_petFullness, s.m_petPrevFullness,
                       s.m_petIntimacy, s.m_petLevel, s.m_petNameChanged);
        m_restore.Save(s.m_homunId, s.m_homunName, s.m_homunLevel, s.m_homunHp, s.m_homunMaxHp, s.m_homunSp,
                       s.m_homunMaxSp, s.m_homunExp, s.m_homunNextExp, s.m_homunHunger, s.m_homunIntimacy,
                       s.m_homunAttackRange, s.m_homunSkillPoint, s.m_homunWarnedFullness, s.m_homunNameChanged,
                       s.m_homunAccessory, s.m_homunValues, s.m_hasHomun, s.m_homunJob);
        m_restore.Save(s.m_hasMerc, s.m_mercHp, s.m_mercMaxHp, s.m_mercSp, s.m_mercMaxSp, s.m_mercValue41,
                       s.m_mercValue190, s.m_questList, s.m_mapPropertyType, s.m_timerMode, s.m_timerValue,
                       s.m_isTimerShown, s.m_rankOneStartTime, s.m_notice100Value);
        m_restore.Save(s.m_hideChatLines, s.m_hideAllChatLines, s.m_isEffectOn, s.m_isBgmOn, s.m_charName,
                       g_windowMgr.m_pendingChat, g_mapFlag15, g_mapFlag16, g_mapFlag17, g_mapFlag18,
                       g_playerStateInitCount, g_elemental, g_storeSearch, s.m_memorialDunName, s.m_memorialDunState,
                       s.m_memorialDunRank, s.m_memorialDunEndTime, s.m_memorialDunDeadline, s.m_equipOpen,
                       s.m_elementalId, g_adminAidList);
        // The table is a plain array, so it is copied as bytes into a member of the same
        // dimensions and copied back in TearDown.
        std::memcpy(m_mapTable, s.m_mapInfoTable, sizeof m_mapTable);
        UseNumberedMessages(m_restore, kLateTexts);
        s.m_aid = 2000001;
        std::strcpy(s.m_charName, "Mira");
        s.m_questList.clear();
        g_windowMgr.m_pendingChat.clear();
        // Comes last, when the texts and the player's account id are in place. Until this call
        // player and other are null.
        EnterRecordingWorld(m_restore, mode, world, player, other);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: first the world, then the map table, and the base
        // class at the end.
        LeaveRecordingWorld(mode, world);
        std::memcpy(g_session.m_mapInfoTable, m_mapTable, sizeof m_mapTable);
        GameModeTest::TearDown();
    }

    using Handler = void (CGameMode::*)(const uint8_t*, size_t);
    // Calls the handler directly, past the dispatcher. The id in the packet therefore doesn't
    // choose the handler, and a test has to name the one that fits.
    void Feed(Handler handler, const std::vector<uint8_t>& packet) { (mode.*handler)(packet.data(), packet.size()); }

    // A variable packet: the id, the total length, the body.
    static std::vector<uint8_t> Variable(uint16_t id, const std::vector<uint8_t>& body) {
        // The length counts the 4 bytes of id and length as well, so a body of 6 gives 10. It has
        // 16 bits, which limits the body to 65531 bytes.
        ByteWriter w;
        w.u16(id).u16(static_cast<uint16_t>(body.size() + 4)).bytes(body.data(), body.size());
        return w.data();
    }

    std::vector<uint32_t> ChatColours() const {
        // Made unsigned so that colours with the top bit set compare equal to plain hex numbers.
        std::vector<uint32_t> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(static_cast<uint32_t>(l.colour));
        return out;
    }
    std::vector<std::string> ChatTexts() const {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }
    static int Count(const RecordingActor* actor, int msg) {
        int n = 0;
        // Each comparison adds 1 or 0. The messages are those since the actor began recording, not
        // since the last call.
        for (const auto& m : actor->msgs) n += m.msg == msg;
        return n;
    }

    ScreenSize screen{800, 600};
    // Declared before the mode, so the mode is destroyed first and the world is still there while
    // that happens.
    CWorld world;
    RecordingActor* player = nullptr;  // the world's
    RecordingActor* other = nullptr;   // account id 300, in sight
    CGameMode mode;
    int32_t m_mapTable[kMapPropertyTypes][kMapPropertyColumns] = {};  // the session's, put back
};

}  // namespace tol::test
