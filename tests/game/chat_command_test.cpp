// The slash-command executor: plain lines routed by their prefix and the chat target,
// the whisper-block commands, the volume bounds, the option switches and the codes
// some services refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "world/world.h"
#include "actor/player.h"
#include "game/cmd_on_off.h"
#include "game/game_mode.h"
#include "game/zone_packets.h"
#include "session/guild_info.h"
#include "ui/controls/balloon_text.h"
#include "ui/ui_seams.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "tests/game/game_fixture.h"
#include "tests/support/restore_guard.h"
#include "world/weather.h"
#include "app/globals.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::array<std::string, 3>;

class ChatCommandTest : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_session.m_partyMemberList, g_guildInfo.m_guildId, g_session.m_isBattleChatOn,
                       g_session.m_isNoTrade, g_session.m_whisperBlockList, g_windowMgr.m_chatText,
                       g_windowMgr.m_pendingChat, g_windowMgr.m_chatMode, GetUISessionSeam().chatTarget);
        m_volume = g_soundMgr.GetEffectVolume();
        g_session.SetPlayerName("Me");
        g_windowMgr.m_pendingChat.clear();
        g_windowMgr.m_chatMode = 0;
        GetUISessionSeam().chatTarget = [this] { return m_target; };
    }
    void TearDown() override {
        g_soundMgr.SetEffectVolume(m_volume);
        g_session.SetPlayerName("");
        GameModeTest::TearDown();
    }

    Bytes Run(int code, const std::string& line = "", Words words = {}) {
        g_windowMgr.m_chatText = line;
        mode.SendMsg(MM_CHATCOMMAND, code, reinterpret_cast<intptr_t>(&words));
        return wire.Take();
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }
    void AddPartyMember() {
        PartyMemberInfo m;
        m.m_name = "Pal";
        g_session.AddPartyMember(m);
    }

    tol::test::RecordingOutbox wire;
    CGameMode mode;
    int m_volume = 0;
    int m_target = 0;  // the chat tab's target: 1 party, 2 guild
};

TEST_F(ChatCommandTest, APrefixedLineGoesToThePartyOnlyWithAParty) {
    EXPECT_TRUE(Run(CHATCMD_NONE, "%").empty());
    EXPECT_EQ(Run(CHATCMD_NONE, "%hello"), BuildChat("Me : hello"));
    AddPartyMember();
    EXPECT_EQ(Run(CHATCMD_NONE, "%again"), BuildChatText(0x0108, "Me : again"));
    EXPECT_EQ(Run(CHATCMD_NONE, "plain"), BuildChat("Me : plain"));
    // An open input line is no party target: the typed line stays public.
    g_windowMgr.m_chatMode = 1;
    EXPECT_EQ(Run(CHATCMD_NONE, "typed"), BuildChat("Me : typed"));
    // With the party as the target a plain line goes to the party, a "%" line to everyone.
    m_target = 1;
    EXPECT_EQ(Run(CHATCMD_NONE, "team"), BuildChatText(0x0108, "Me : team"));
    EXPECT_EQ(Run(CHATCMD_NONE, "%all"), BuildChat("Me : all"));
    // "/say" is always public; battle chat takes every plain line.
    EXPECT_EQ(Run(CHATCMD_SAY, "said"), BuildChat("Me : said"));
    g_session.m_isBattleChatOn = 1;
    EXPECT_EQ(Run(CHATCMD_NONE, "fight"), BuildChatText(0x02db, "Me : fight"));
}

TEST_F(ChatCommandTest, AGuildLineNeedsAGuild) {
    m_target = 2;
    EXPECT_EQ(Run(CHATCMD_NONE, "hi"), BuildChat("Me : hi"));
    g_guildInfo.m_guildId = 3;
    EXPECT_EQ(Run(CHATCMD_NONE, "guild"), BuildGuildChat("Me : guild"));
    EXPECT_EQ(Run(CHATCMD_NONE, "$public"), BuildChat("Me : public"));
}

TEST_F(ChatCommandTest, WhisperBlockCommandsMarkTheListRequested) {
    const std::string tooLong(25, 'n');
    EXPECT_TRUE(Run(CHATCMD_EX, "", {tooLong, "", ""}).empty());
    EXPECT_EQ(mode.m_blockListRequested, 1);
    const std::string full(24, 'f');
    Bytes expected(27, 'f');
    expected[0] = 0xcf, expected[1] = 0x00, expected[26] = 1;
    EXPECT_EQ(Run(CHATCMD_IN, "", {full, "", ""}), expected);
    EXPECT_EQ(mode.m_blockName, full);
    g_session.AddWhisperBlock("x");
    EXPECT_EQ(Run(CHATCMD_INALL), (Bytes{0xd0, 0x00, 0x01}));
    EXPECT_FALSE(g_session.IsWhisperBlocked("x"));
    EXPECT_EQ(Run(CHATCMD_EX_LIST), (Bytes{0xd3, 0x00}));
}

TEST_F(ChatCommandTest, TheEffectVolumeIsHeldTo0Through127) {
    Run(CHATCMD_V, "", {"200", "", ""});
    EXPECT_EQ(g_soundMgr.GetEffectVolume(), 127);
    Run(CHATCMD_V, "", {"-3", "", ""});
    EXPECT_EQ(g_soundMgr.GetEffectVolume(), 0);
    EXPECT_EQ(Lines().back(), std::string(MsgStr(25)) + " 0");
}

TEST_F(ChatCommandTest, SomeCodesAnswerUnknown) {
    Run(CHATCMD_AUTOSAVECHAT);
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(95)}));
    g_windowMgr.m_pendingChat.clear();
    g_serviceType = ServiceType::Taiwan;
    EXPECT_TRUE(Run(CHATCMD_WHO).empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(95)}));
    g_serviceType = ServiceType::America;
    EXPECT_EQ(Run(CHATCMD_WHO), (Bytes{0xc1, 0x00}));
}

TEST_F(ChatCommandTest, ASwitchFlipsAndSaysItsNewState) {
    g_session.m_isNoTrade = 0;
    Run(CHATCMD_NOTRADE);
    EXPECT_EQ(g_session.m_isNoTrade, 1);
    Run(CHATCMD_NOTRADE);
    EXPECT_EQ(g_session.m_isNoTrade, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(805), MsgStr(806)}));
    // Emotions by their codes.
    EXPECT_EQ(Run(CHATCMD_E_NOD), (Bytes{0xbf, 0x00, 33}));
}

// "/sound" flips the sound effects' switch, the one the wave player and the option
// window read (not the device's switch of music and map sounds); turned on, it also
// ends the ting-only mode.
TEST_F(ChatCommandTest, TheSoundCommandFlipsTheSoundEffects) {
    tol::test::RestoreGuard guard{g_isSoundOn, g_soundOn, g_session.m_isTingOnly};
    g_isSoundOn = 1;
    g_soundOn = 1;
    g_session.m_isTingOnly = 1;
    Run(CHATCMD_SOUND);
    EXPECT_EQ(g_isSoundOn, 0);
    EXPECT_EQ(g_soundOn, 1u);
    EXPECT_EQ(g_session.m_isTingOnly, 1);
    Run(CHATCMD_SOUND);
    EXPECT_EQ(g_isSoundOn, 1);
    EXPECT_EQ(g_soundOn, 1u);
    EXPECT_EQ(g_session.m_isTingOnly, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(28), MsgStr(27)}));
}

// "/lightmap" flips the ground's lightmaps and, with them, whether models take the
// ground's colours; no chat line says so.
TEST_F(ChatCommandTest, TheLightmapCommandFlipsBothLightSwitches) {
    tol::test::RestoreGuard guard{g_useLightmap, g_weather.m_lightFlag};
    g_useLightmap = 1;
    g_weather.m_lightFlag = 1;
    Run(CHATCMD_LIGHTMAP);
    EXPECT_EQ(g_useLightmap, 0);
    EXPECT_EQ(g_weather.m_lightFlag, 0);
    Run(CHATCMD_LIGHTMAP);
    EXPECT_EQ(g_useLightmap, 1);
    EXPECT_EQ(g_weather.m_lightFlag, 1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatCommandTest, ADealGoesToTheFirstActorOfThatName) {
    mode.m_actorNames = {{9, "Bob"}, {4, "Bob"}, {2, "Ann"}};
    EXPECT_EQ(mode.FindAidByName("Bob"), 4u);
    EXPECT_EQ(mode.FindAidByName("bob"), 0u);
    EXPECT_TRUE(Run(CHATCMD_DEAL, "", {"Nobody", "", ""}).empty());
    // The name balloon styles cycle, and "/font" flips between 0 and 1.
    mode.m_nameBalloonStyle = 3;
    Run(CHATCMD_FONTCYCLE);
    EXPECT_EQ(mode.m_nameBalloonStyle, 0);
    Run(CHATCMD_FONT);
    EXPECT_EQ(mode.m_nameBalloonStyle, 1);
    Run(CHATCMD_FONT);
    EXPECT_EQ(mode.m_nameBalloonStyle, 0);
}

// "/stateinfo" off hides the status-icon tooltip that is showing: the hover stops
// being run, so nothing else would take it down.
TEST_F(ChatCommandTest, StateInfoOffHidesTheShownStatusTooltip) {
    tol::test::RestoreGuard guard{g_session.m_isStateInfoOn};
    g_session.m_isStateInfoOn = 1;
    auto* tooltip = new UITransBalloonText;
    tooltip->Create(50, 50);
    g_windowMgr.AddWindow(tooltip);
    tooltip->SetShow(1);
    mode.m_stateTooltip = tooltip;
    Run(CHATCMD_STATEINFO);
    EXPECT_EQ(g_session.m_isStateInfoOn, 0);
    EXPECT_EQ(tooltip->GetShow(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(1703)}));
    g_windowMgr.RemoveWindow(tooltip);
    mode.m_stateTooltip = nullptr;
}

// "/check" and "/rc" carry the typed word in a 24-byte field: the word's own bytes and
// zeros after it, never what lies past the typed text.
TEST_F(ChatCommandTest, NameChecksCarryOnlyTheTypedName) {
    Bytes check = {0x13, 0x02, 'B', 'o', 'b'};
    check.resize(26, 0);
    EXPECT_EQ(Run(CHATCMD_CHECK, "", {"Bob", "second", "third"}), check);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[ Bob ]"}));
    Bytes rc = {0x12, 0x02};
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWX")) rc.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(Run(CHATCMD_RC, "", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", ""}), rc);
}

TEST_F(ChatCommandTest, ALoginNoticeWaitsForItsName) {
    mode.QueueLoginNotice(77, 0);
    mode.FlushLoginNotice(76, "Other");
    EXPECT_EQ(mode.m_pendingGuildNotices.size(), 1u);
    mode.FlushLoginNotice(77, "Ann");
    EXPECT_TRUE(mode.m_pendingGuildNotices.empty());
}

// The player's head and body turns: each goes out as the direction request the mode
// would send for the same direction.
class TurnCommandTest : public ChatCommandTest {
protected:
    void SetUp() override {
        ChatCommandTest::SetUp();
        m_restore.Save(g_session.m_aid);
        g_session.m_aid = 100;
        mode.m_world = new CWorld();  // the mode deletes it
        me = new CPlayer();
        me->m_roty = 180.0f;  // direction 0
        mode.m_world->m_player = me;
        mode.m_world->m_gameObjectList.push_back(me);
    }
    Bytes TurnRequest(int direction, int head) {
        mode.SendMsg(MM_REQ_CHANGE_DIR, direction, head);
        return wire.Take();
    }
    CPlayer* me = nullptr;
};

TEST_F(TurnCommandTest, TheHeadShakesBetweenItsTwoTurns) {
    EXPECT_EQ(Run(CHATCMD_DORIDORI), TurnRequest(0, 1));
    EXPECT_EQ(me->m_headDir, 1);
    EXPECT_EQ(Run(CHATCMD_DORIDORI), TurnRequest(0, 2));
    EXPECT_EQ(Run(CHATCMD_DORIDORI), TurnRequest(0, 1));
    EXPECT_EQ(me->m_curMotion, 1);
}

TEST_F(TurnCommandTest, SixShakesWhileSittingWithinTheSpanAreTheTrick) {
    struct Case {
        const char* label;
        int state;
        uint32_t step;
        bool trick;
    } cases[] = {
        {"sitting, 2 s in all", 6, 400, true},
        {"sitting, too quick", 6, 200, false},
        {"sitting, too slow", 6, 700, false},
        {"standing", 0, 400, false},
    };
    const Bytes trick = [&] {
        mode.SendMsg(MM_REQ_DORIDORI);
        return wire.Take();
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        mode.m_doriTimes.fill(0);
        me->m_stateId = c.state;
        Bytes all;
        for (int i = 0; i < 6; ++i) {
            tol::os::AdvanceFakeClock(c.step);
            const Bytes sent = Run(CHATCMD_DORIDORI);
            all.insert(all.end(), sent.begin(), sent.end());
        }
        const bool found = std::search(all.begin(), all.end(), trick.begin(), trick.end()) != all.end();
        EXPECT_EQ(found, c.trick);
        if (c.trick) {
            EXPECT_EQ(mode.m_doriTimes.back(), 0u);
        }
    }
}

TEST_F(TurnCommandTest, TheBodyTurnsByAnEighthEitherWay) {
    EXPECT_EQ(Run(CHATCMD_BINGBING), TurnRequest(1, 0));
    EXPECT_FLOAT_EQ(me->m_roty, 225.0f);
    EXPECT_EQ(Run(CHATCMD_BANGBANG), TurnRequest(0, 0));
    EXPECT_EQ(Run(CHATCMD_BANGBANG), TurnRequest(7, 0));
    // Kept within a turn.
    me->m_roty = 340.0f;
    Run(CHATCMD_BINGBING);
    EXPECT_FLOAT_EQ(me->m_roty, 25.0f);
    me->m_roty = 10.0f;
    Run(CHATCMD_BANGBANG);
    EXPECT_FLOAT_EQ(me->m_roty, 325.0f);
    // Without a player nothing is sent.
    mode.m_world->m_player = nullptr;
    EXPECT_TRUE(Run(CHATCMD_BINGBING).empty());
    EXPECT_TRUE(Run(CHATCMD_DORIDORI).empty());
    mode.m_world->m_player = me;
}

}  // namespace
