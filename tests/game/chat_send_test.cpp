// The chat senders on a fake clock: the repeat guard, the near-repeat history and the
// self chat-ban, the banned-word refusal, and what each kind of line puts on the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/msg_str.h"
#include "actor/player.h"
#include "game/game_mode.h"
#include "session/guild_info.h"
#include "session/manner_filter.h"
#include "tests/game/game_fixture.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ChatSendTest : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_session.m_aid, g_guildInfo.m_guildId, g_session.m_isAutoReplyOn, g_session.m_whisperEchoSkip,
                       g_windowMgr.m_chatText, g_windowMgr.m_pendingChat, g_mannerFilter);
        g_session.SetPlayerName("Me");
        g_session.m_aid = 2000001;
        g_windowMgr.m_pendingChat.clear();
    }
    void TearDown() override {
        g_session.SetPlayerName("");
        GameModeTest::TearDown();
    }

    // Types a line and sends it with a chat message.
    Bytes Type(const std::string& text, int msg = MM_CHAT, intptr_t a = 0) {
        g_windowMgr.m_chatText = text;
        mode.SendMsg(msg, a);
        return wire.Take();
    }
    // A packet that ends in a text: its head (id and whole length, both little-endian),
    // the text and the text's terminating zero.
    static Bytes Packet(Bytes head, std::string_view text) {
        head.insert(head.end(), text.begin(), text.end());
        head.push_back(0);
        return head;
    }
    // The self chat-ban: account 2000001 (0x001E8481), type 2, ten minutes.
    static Bytes BanRequest() { return {0x49, 0x01, 0x81, 0x84, 0x1e, 0x00, 0x02, 0x0a, 0x00}; }
    // Without a chat window the lines wait in the manager, cut to its line length.
    static bool Shown(const std::string& text) {
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat)
            if (!l.text.empty() && text.compare(0, l.text.size(), l.text) == 0) return true;
        return false;
    }

    tol::test::RecordingOutbox wire;
    CGameMode mode;
};

TEST_F(ChatSendTest, TheSameLineAThirdTimeIsRefused) {
    const Bytes hello = Packet({0xf3, 0x00, 0x0f, 0x00}, "Me : hello");
    EXPECT_EQ(Type("hello"), hello);
    EXPECT_EQ(Type("hello"), hello);
    EXPECT_TRUE(Type("hello").empty());
    EXPECT_TRUE(Shown(MsgStr(49)));
    EXPECT_TRUE(g_windowMgr.m_chatText.empty());
    // A different line resets the count.
    EXPECT_EQ(Type("other"), Packet({0xf3, 0x00, 0x0f, 0x00}, "Me : other"));
    EXPECT_EQ(Type("hello"), hello);
}

TEST_F(ChatSendTest, TenLongLinesWithin29SecondsAskForTheBanAndStillSend) {
    const uint32_t start = tol::os::timeGetTime();
    Bytes last;
    for (int i = 0; i < 10; ++i) {
        tol::os::SetFakeClock(start + static_cast<uint32_t>(i) * 3200);
        last = Type("a long line number " + std::string(1, static_cast<char>('a' + i)) + std::to_string(i * 7919));
    }
    EXPECT_TRUE(Shown("TOO FAST CHATTING!"));
    const Bytes line = Packet({0xf3, 0x00, 0x23, 0x00}, "Me : a long line number j71271");
    Bytes expected = BanRequest();
    expected.insert(expected.end(), line.begin(), line.end());
    EXPECT_EQ(last, expected);
}

TEST_F(ChatSendTest, OneShortLineAmongTenLongOnesChangesNothing) {
    const uint32_t start = tol::os::timeGetTime();
    Bytes last;
    for (int i = 0; i < 10; ++i) {
        tol::os::SetFakeClock(start + static_cast<uint32_t>(i) * 3200);
        const std::string text =
            i == 4 ? std::string("short line of 19 b") + std::to_string(i)
                   : "a long line number " + std::string(1, static_cast<char>('a' + i)) + std::to_string(i);
        last = Type(text);
    }
    EXPECT_FALSE(Shown("TOO FAST CHATTING!"));
    EXPECT_EQ(last, Packet({0xf3, 0x00, 0x1f, 0x00}, "Me : a long line number j9"));
}

TEST_F(ChatSendTest, TenLinesWithinTenSecondsAskForTheBanWithoutAWord) {
    const uint32_t start = tol::os::timeGetTime();
    Bytes last;
    for (int i = 0; i < 10; ++i) {
        tol::os::SetFakeClock(start + static_cast<uint32_t>(i) * 1100);
        last = Type("l" + std::to_string(i));
    }
    EXPECT_FALSE(Shown("TOO FAST CHATTING!"));
    Bytes expected = BanRequest();
    const Bytes line = Packet({0xf3, 0x00, 0x0c, 0x00}, "Me : l9");
    expected.insert(expected.end(), line.begin(), line.end());
    EXPECT_EQ(last, expected);
}

TEST_F(ChatSendTest, NearRepeatsCountAgainstTheLineTheyResemble) {
    // Three near repeats in the history give one penalty time; the third such time
    // within 90 s asks for the ban.
    const uint32_t start = tol::os::timeGetTime();
    const std::string base = "buying potions";
    const std::string forms[] = {base, base + "s", base.substr(0, base.size() - 1), base + "ns", base + "!"};
    Bytes all;
    for (int i = 0; i < 9; ++i) {
        tol::os::SetFakeClock(start + 10000 + static_cast<uint32_t>(i) * 4000);
        const Bytes sent = Type(forms[i % 5] + (i >= 5 ? std::string(1, static_cast<char>('x' + i - 5)) : ""));
        all.insert(all.end(), sent.begin(), sent.end());
    }
    const Bytes ban = BanRequest();
    EXPECT_NE(std::search(all.begin(), all.end(), ban.begin(), ban.end()), all.end());
    // Short lines never count as near repeats.
    mode.m_chatHistoryCount = 0;
    mode.m_floodPenaltyCount = 0;
    Bytes shortAll;
    for (int i = 0; i < 9; ++i) {
        tol::os::SetFakeClock(start + 200000 + static_cast<uint32_t>(i) * 4000);
        const Bytes sent = Type(i % 2 ? "hiya!" : "hiya");
        shortAll.insert(shortAll.end(), sent.begin(), sent.end());
    }
    EXPECT_EQ(std::search(shortAll.begin(), shortAll.end(), ban.begin(), ban.end()), shortAll.end());
}

TEST_F(ChatSendTest, ABannedWordIsRefusedForEveryKind) {
    g_mannerFilter.AddWord("badword");
    EXPECT_TRUE(Type("a BadWord here").empty());
    EXPECT_TRUE(Shown(MsgStr(50)));
    EXPECT_TRUE(Type("badword", MM_PARTY_CHAT).empty());
    EXPECT_TRUE(Type("badword", MM_WHISPER, reinterpret_cast<intptr_t>("Bob")).empty());
}

TEST_F(ChatSendTest, EachKindGoesOutInItsPacket) {
    EXPECT_EQ(Type("hi", MM_PARTY_CHAT), Packet({0x08, 0x01, 0x0c, 0x00}, "Me : hi"));
    EXPECT_EQ(Type("yo", MM_BATTLE_CHAT), Packet({0xdb, 0x02, 0x0c, 0x00}, "Me : yo"));
    // Guild chat without a guild sends nothing and leaves the line.
    EXPECT_TRUE(Type("guild", MM_GUILD_CHAT).empty());
    EXPECT_EQ(g_windowMgr.m_chatText, "guild");
    g_guildInfo.m_guildId = 7;
    EXPECT_EQ(Type("guild", MM_GUILD_CHAT), Packet({0x7e, 0x01, 0x0f, 0x00}, "Me : guild"));
    EXPECT_EQ(Type("x", MM_BROADCAST, 0), Packet({0x99, 0x00, 0x0a, 0x00}, "Me: x"));
    EXPECT_EQ(Type("x", MM_BROADCAST, 5), Packet({0x9c, 0x01, 0x0a, 0x00}, "bluex"));
    EXPECT_EQ(Type("x", MM_BROADCAST, 3), Packet({0x9c, 0x01, 0x06, 0x00}, "x"));
    // The whisper's name fills a 24-byte field.
    EXPECT_EQ(Type("psst", MM_WHISPER, reinterpret_cast<intptr_t>("Bob")),
              Packet({0x96, 0x00, 0x21, 0x00}, std::string("Bob") + std::string(21, '\0') + "psst"));
    EXPECT_EQ(mode.m_lastWhisperName, "Bob");
    // A whisper to oneself sends nothing and empties the line.
    EXPECT_TRUE(Type("me?", MM_WHISPER, reinterpret_cast<intptr_t>("Me")).empty());
    EXPECT_TRUE(g_windowMgr.m_chatText.empty());
    // A long public line is cut to 246 bytes.
    const Bytes longLine = Type(std::string(400, 'z'));
    EXPECT_EQ(longLine, Packet({0xf3, 0x00, 0xfb, 0x00}, "Me : " + std::string(241, 'z')));
}

// The chanting jobs' three lines, said as the last of ten public lines, report the
// chant done; any other job, a changed line or a dead player report nothing.
TEST_F(ChatSendTest, TheChantSaidInFullIsReported) {
    m_restore.Save(g_session.m_job, g_session.m_option);
    g_session.m_option = 0;
    mode.m_world = new CWorld();  // the mode deletes it
    auto* me = new CPlayer();
    mode.m_world->m_player = me;
    mode.m_world->m_gameObjectList.push_back(me);
    const std::string chant[3] = {GetMsgStrRaw(790), std::string(GetMsgStrRaw(791)) + " Me" + GetMsgStrRaw(792),
                                  GetMsgStrRaw(793)};
    const Bytes done = {0xed, 0x01};
    struct Case {
        const char* label;
        int job, state;
        bool changed, reported;
    } cases[] = {
        {"a chanter", 23, 0, false, true},       {"the other chanter", 4045, 0, false, true},
        {"another job", 7, 0, false, false},     {"a changed line", 23, 0, true, false},
        {"a dead chanter", 23, 3, false, false},
    };
    uint32_t now = tol::os::timeGetTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        g_session.m_job = c.job;
        me->m_stateId = c.state;
        Bytes all;
        for (int i = 0; i < 10; ++i) {
            // Slow lines, far apart from the last case's.
            now += 40000;
            tol::os::SetFakeClock(now);
            const std::string line =
                i < 7 ? "line " + std::to_string(i) : chant[i - 7] + (c.changed && i == 8 ? "!" : "");
            const Bytes sent = Type(line);
            all.insert(all.end(), sent.begin(), sent.end());
        }
        const bool found = std::search(all.begin(), all.end(), done.begin(), done.end()) != all.end();
        EXPECT_EQ(found, c.reported);
    }
}

}  // namespace
