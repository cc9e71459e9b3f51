// The chat, whisper and broadcast packets: broadcast prefixes and their lengths, the
// tag form, hidden and blocked speakers, whisper answers and the automatic reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "game/chat_broadcast.h"
#include "game/game_mode.h"
#include "game/zone_packets.h"
#include "platform/base/byte_io.h"
#include "session/guild_info.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "ui/controls/balloon_text.h"
#include "ui/ui_seams.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One broadcast as sent, with the text, colour, kind and sender it must parse to. The sender
// defaults to empty because only the micc form carries one.
struct BroadcastCase {
    const char* label;
    std::string text;
    std::string shown;
    uint32_t colour;
    int kind;
    std::string sender = "";
};
void PrintTo(const BroadcastCase& c, std::ostream* out) { *out << c.label; }

class BroadcastForms : public testing::TestWithParam<BroadcastCase> {};

TEST_P(BroadcastForms, GiveTheirTextColourAndKind) {
    const BroadcastCase& c = GetParam();
    const BroadcastLine line = ParseBroadcast(c.text);
    EXPECT_EQ(line.text, c.shown);
    EXPECT_EQ(line.colour, c.colour);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.sender, c.sender);
}

// Builds the form that names its speaker: "micc", a name padded with NULs to 24 bytes, six hex
// digits of colour, then the text, which begins at byte 34. The padding survives the joining
// because std::string keeps its length apart from its contents.
std::string Micc() {
    std::string name = "Speaker";
    name.resize(24, '\0');
    return "micc" + name + "0000FFhello";
}

// The hex digits run red, green, blue, while the colour holds red in its low byte: "FF0000" gives
// 0x0000FF. A prefix without room for its fixed fields is not taken as one, so "tool12" stays
// whole in the default colour 0x00FFFF. In "Shop#12: sale" the part from the hash up to the colon
// is cut, but a hash at the very start is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BroadcastForms,
    testing::Values(BroadcastCase{"capital tool prefix", "TOOL00FF00Hello", "Hello", 0x00FF00, 20},
                    BroadcastCase{"small tool prefix", "toolFF0000Hi", "Hi", 0x0000FF, 20},
                    BroadcastCase{"tool too short for its colour", "tool12", "tool12", 0x00FFFF, 20},
                    BroadcastCase{"blue prefix", "blueNews", "News", 0xFFFF00, 20},
                    BroadcastCase{"korean blue prefix", "\xBA\xED\xB7\xE7News", "News", 0xFFFF00, 20},
                    BroadcastCase{"micc prefix", Micc(), "hello", 0xFF0000, 0, "Speaker"},
                    BroadcastCase{"micc too short for its name", "miccShort", "miccShort", 0x00FFFF, 20},
                    BroadcastCase{"shop tag", "Shop#12: sale", "Shop: sale", 0x00FFFF, 20},
                    BroadcastCase{"leading hash stays", "#tag: text", "#tag: text", 0x00FFFF, 20},
                    BroadcastCase{"ssss notice", "ssssNotice", "Notice", 0x00FFFF, 13},
                    BroadcastCase{"plain text", "Server restarts soon", "Server restarts soon", 0x00FFFF, 20}),
    tol::test::NameFromLabel(&BroadcastCase::label));

TEST(BroadcastForms, ALongTextIsCutTo1023Bytes) {
    const BroadcastLine line = ParseBroadcast(std::string(1500, 'x'));
    EXPECT_EQ(line.text.size(), 1023u);
}

// Feeds hand-built packets to the mode's handlers and reads the outcome from the window manager's
// list of pending chat lines.
class ZcChatTest : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        // These globals outlive a test, so they are saved before any is changed. The player's name
        // is set through its own call and is emptied in TearDown instead.
        m_restore.Save(g_session.m_aid, g_session.m_hideChatLines, g_session.m_isAutoReplyOn, g_session.m_autoReplyText,
                       g_session.m_whisperEchoSkip, g_session.m_chatBlockedActorIds, g_session.m_whisperBlockList,
                       g_windowMgr.m_chatText, g_windowMgr.m_pendingChat);
        g_session.SetPlayerName("Me");
        g_session.m_aid = 1;
        g_windowMgr.m_pendingChat.clear();
    }
    void TearDown() override {
        g_session.SetPlayerName("");
        GameModeTest::TearDown();
    }

    // Wraps a body in the header of a variable-length packet. The length field counts the four
    // header bytes too: a 50-byte body is sent with 54.
    static Bytes Variable(uint16_t id, const Bytes& body) {
        tol::ByteWriter w;
        w.u16(id).u16(static_cast<uint16_t>(body.size() + 4)).bytes(body.data(), body.size());
        return w.data();
    }
    static Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end() + 0); }
    // An incoming whisper: the sender in a fixed field of 24 bytes, then the text.
    static Bytes Whisper(const std::string& from, const std::string& text) {
        tol::ByteWriter w;
        w.fixedString(from, 24).cString(text);
        return Variable(0x0097, w.data());
    }
    // Copies the pending lines without removing them, so a test clears the list itself between two
    // steps.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }

    CGameMode mode;
};

TEST_F(ZcChatTest, HiddenAndBlockedSpeakersShowNoLine) {
    tol::ByteWriter chat;
    // Speaker 5 is not the player, whose id is 1. The same packet is sent three times, and the
    // first showing proves that the later silence comes from the settings.
    chat.u32(5).cString("Bob : hi");
    const Bytes packet = Variable(0x008d, chat.data());
    mode.Zc_ActorChat(packet.data(), packet.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Bob : hi"}));
    g_windowMgr.m_pendingChat.clear();
    g_session.m_hideChatLines = 1;
    mode.Zc_ActorChat(packet.data(), packet.size());
    EXPECT_TRUE(Lines().empty());
    // Turned off again so that the block alone accounts for the missing line.
    g_session.m_hideChatLines = 0;
    g_session.AddChatBlockedActor(5);
    mode.Zc_ActorChat(packet.data(), packet.size());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ZcChatTest, AWhisperIsFramedByItsSender) {
    const Bytes packet = Whisper("Ann", "psst");
    mode.Zc_WhisperIn(packet.data(), packet.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"( From Ann ) : psst"}));
    g_windowMgr.m_pendingChat.clear();
    g_session.AddWhisperBlock("Ann");
    mode.Zc_WhisperIn(packet.data(), packet.size());
    EXPECT_TRUE(Lines().empty());
}

struct WhisperFrameCase {
    const char* label;
    std::string sender;
    int warning;  // the message shown before the line (0 none), twice: as a line and its second copy
    std::string line;
    std::string echo;  // the line of the player's own whisper to the sender
};
void PrintTo(const WhisperFrameCase& c, std::ostream* out) { *out << c.label; }

// Takes the parameter through WithParamInterface because ZcChatTest already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base.
class WhisperFrames : public ZcChatTest, public testing::WithParamInterface<WhisperFrameCase> {
protected:
    void SetUp() override {
        ZcChatTest::SetUp();
        m_restore.Save(g_guildInfo, g_session.m_friendList, GetUISessionSeam());
        tol::test::UseNumberedMessages(m_restore);  // the two warnings differ
        g_guildInfo.Reset();
        g_guildInfo.m_masterName = "Chief";
        GuildMemberInfo member;
        member.m_name = "Lilian";
        g_guildInfo.AddMember(member);
        PartyMemberInfo pal;
        pal.m_name = "Bartholomew";
        g_session.m_friendList = {pal};
        // Matches the exact name only, so a spelling that differs in one letter's case is no
        // friend.
        GetUISessionSeam().isFriend = [](const std::string& name) { return name == "Bartholomew"; };
    }
};

// Runs both directions for one name: first a whisper from the sender, then the echo of the
// player's own whisper to them.
TEST_P(WhisperFrames, NameTheSenderAndWarnOfALookalike) {
    const WhisperFrameCase& c = GetParam();
    const Bytes packet = Whisper(c.sender, "psst");
    mode.Zc_WhisperIn(packet.data(), packet.size());
    std::vector<std::string> lines;
    if (c.warning) lines = {MsgStr(c.warning), MsgStr(c.warning)};
    lines.push_back(c.line);
    EXPECT_EQ(Lines(), lines);

    g_windowMgr.m_pendingChat.clear();
    // The result packet holds only its id and a result byte, so the echo takes the name and text
    // from these two fields. The skip count is zeroed so that nothing holds the line back.
    mode.m_lastWhisperName = c.sender;
    mode.m_lastWhisperText = "hey";
    g_session.m_whisperEchoSkip = 0;
    const Bytes sent = {0x98, 0x00, 0x00};
    mode.Zc_WhisperOutResult(sent.data(), sent.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{c.echo}));
}

// "LiIian" has a capital i where the member's name has a small L, and "BartholomeW" differs from
// the friend only in its last letter's case. Both get a warning, 919 for the guild and 917 for the
// friend, and keep the round brackets of a stranger. Real friends and members get square ones, and
// the stranger unlike any known name gets no warning.
INSTANTIATE_TEST_SUITE_P(
    Senders, WhisperFrames,
    testing::Values(
        WhisperFrameCase{"AFriend", "Bartholomew", 0, "[ Friend Bartholomew ] : psst", "[ To Bartholomew ] : hey"},
        WhisperFrameCase{"AGuildMember", "Lilian", 0, "[ Member Lilian ] : psst", "[ To Lilian ] : hey"},
        WhisperFrameCase{"TheGuildMaster", "Chief", 0, "[ Member Chief ] : psst", "[ To Chief ] : hey"},
        WhisperFrameCase{"NamedLikeAGuildMember", "LiIian", 919, "( From LiIian ) : psst", "( To LiIian ) : hey"},
        WhisperFrameCase{"NamedLikeAFriend", "BartholomeW", 917, "( From BartholomeW ) : psst",
                         "( To BartholomeW ) : hey"},
        WhisperFrameCase{"AStranger", "Zzzzzzzzzz", 0, "( From Zzzzzzzzzz ) : psst", "( To Zzzzzzzzzz ) : hey"}),
    tol::test::NameFromLabel(&WhisperFrameCase::label));

TEST_F(ZcChatTest, TheAutomaticReplyAnswersOneSenderOnceAMinute) {
    tol::test::RecordingOutbox wire;
    g_session.m_isAutoReplyOn = 1;
    g_session.m_autoReplyText = "away";
    // The reply opens with message 941. A whisper carrying this same text gets no answer below,
    // which keeps two automatic repliers from answering each other without end.
    const std::string reply = std::string(MsgStr(941)) + "away";
    const Bytes first = Whisper("Ann", "hello");
    mode.Zc_WhisperIn(first.data(), first.size());
    EXPECT_EQ(wire.Take(), BuildWhisper("Ann", reply));
    // Half a minute after the first reply Ann is still held back, while Bob, who has had none, is
    // answered.
    tol::os::AdvanceFakeClock(30000);
    mode.Zc_WhisperIn(first.data(), first.size());
    EXPECT_TRUE(wire.Take().empty());
    // Another sender is answered at once; a reply that is itself automatic never is.
    const Bytes other = Whisper("Bob", "hi");
    mode.Zc_WhisperIn(other.data(), other.size());
    EXPECT_EQ(wire.Take(), BuildWhisper("Bob", reply));
    const Bytes automatic = Whisper("Cid", reply);
    mode.Zc_WhisperIn(automatic.data(), automatic.size());
    EXPECT_TRUE(wire.Take().empty());
    // This brings the clock to 30000 + 30001 = 60001 ms after Ann's reply. Her unanswered whisper
    // at 30000 did not restart the minute, or she would still be waiting.
    tol::os::AdvanceFakeClock(30001);
    mode.Zc_WhisperIn(first.data(), first.size());
    EXPECT_EQ(wire.Take(), BuildWhisper("Ann", reply));
}

TEST_F(ZcChatTest, AGreetingsRefusalIsKeptOutOfTheChat) {
    mode.m_lastWhisperName = "Ann";
    // Two results are due to be kept quiet; the refusal below uses up one, leaving 1.
    g_session.m_whisperEchoSkip = 2;
    const Bytes refused = {0x98, 0x00, 0x01};
    mode.Zc_WhisperOutResult(refused.data(), refused.size());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(g_session.m_whisperEchoSkip, 1);
    // The count is still 1, yet result 2 shows its line: a pending skip does not silence this one.
    const Bytes absent = {0x98, 0x00, 0x02};
    mode.Zc_WhisperOutResult(absent.data(), absent.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("(Ann)") + MsgStr(149)}));
}

TEST_F(ZcChatTest, TheRefusalListNamesEachEntry) {
    tol::ByteWriter names;
    // The body is 50 bytes, two names of 24 and two left over. The remainder is too short for an
    // entry and must not yield a third name.
    names.fixedString("One", 24).fixedString("Two", 24).bytes("xx", 2);
    const Bytes packet = Variable(0x00d4, names.data());
    mode.Zc_WhisperBlockedNames(packet.data(), packet.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(63), "One", "Two"}));
}

TEST_F(ZcChatTest, ABroadcastShowsItsLineTwiceAndTheBalloon) {
    // The closing NUL is part of the body but must not show up in the line.
    const Bytes packet = Variable(0x009a, Text(std::string("TOOL00FF00Hello") + '\0'));
    mode.Zc_Announcement(packet.data(), packet.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Hello", "Hello"}));
    ASSERT_NE(mode.m_noticeBalloon, nullptr);
    EXPECT_EQ(mode.m_noticeBalloon->m_fontColor, 0x00FF00u);
    // The balloon is taken from the window manager and the pointer cleared, so the mode holds no
    // removed window when it is destroyed.
    g_windowMgr.RemoveWindow(mode.m_noticeBalloon);
    mode.m_noticeBalloon = nullptr;
}

TEST_F(ZcChatTest, AColouredBroadcastKeepsItsFontHeightOnTheScreen) {
    // A height of 20 is kept, while 32000 is held to 96. Both rounds use the same mode, and the
    // balloon is removed only after the loop.
    for (const auto& [sent, shown] : std::vector<std::pair<int16_t, int>>{{20, 20}, {32000, 96}}) {
        tol::ByteWriter body;
        body.u32(0x00FF00).u16(0).i16(sent).u16(0).u16(0).bytes("Hi", 2);
        const Bytes packet = Variable(0x01c3, body.data());
        mode.Zc_AnnouncementColoured(packet.data(), packet.size());
        ASSERT_NE(mode.m_noticeBalloon, nullptr);
        EXPECT_EQ(mode.m_noticeBalloon->m_fontHeight, shown) << sent;
    }
    g_windowMgr.RemoveWindow(mode.m_noticeBalloon);
    mode.m_noticeBalloon = nullptr;
}

TEST_F(ZcChatTest, ChatRoomRefusalsAndTheOwnLeaving) {
    mode.m_isChatRoomRequestPending = 1;
    // Result 3 ends the pending request without a word; result 0 further down also gives message
    // 67.
    const Bytes silent = {0xda, 0x00, 0x03};
    mode.Zc_ChatRoomJoinRefused(silent.data(), silent.size());
    EXPECT_EQ(mode.m_isChatRoomRequestPending, 0);
    EXPECT_TRUE(Lines().empty());
    const Bytes full = {0xda, 0x00, 0x00};
    mode.Zc_ChatRoomJoinRefused(full.data(), full.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(67)}));
    g_windowMgr.m_pendingChat.clear();
    tol::ByteWriter w;
    // The name equals the player's own, set in SetUp, and so the departure adds no chat line.
    w.u16(0x00dd).u16(2).fixedString("Me", 24).u8(0);
    mode.Zc_ChatRoomMemberOut(w.data().data(), w.size());
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
