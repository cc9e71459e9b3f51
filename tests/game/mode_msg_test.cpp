/*
 * Sends messages to a CGameMode and compares the packets that come out byte for byte. The usual
 * path is to arrange session globals, call SendMsg, and read the bytes from a RecordingOutbox,
 * whose Take also empties it for the next check. Table cases run as timed steps on a fake clock,
 * while single tests look at what the bytes cannot show, such as lists kept or cleared, chat lines
 * and opened windows. The packet builders are also called directly at their length limits.
 * Session, guild and window state is global, so a restore guard saves it before a test changes it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zone_packets.h"
#include "session/guild_info.h"
#include "session/skill_info.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "world/game_object.h"
#include "tests/app/file/game_folder.h"
#include "tests/game/game_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One message with up to three arguments; those left out are 0. Times are offsets from the start,
// not gaps between steps, so 2000 followed by 3999 is 1999 ms apart.
struct Step {
    uint32_t atMs;  // on the fake clock, from the case's start
    int msg;
    intptr_t a = 0, b = 0, c = 0;
};

// An empty sent means that the steps must send nothing at all. Bytes of all steps are joined, so a
// refused step shows up as a missing packet, while lastResult is compared with the answer of the
// last step only.
struct MsgCase {
    const char* label;
    std::vector<Step> steps;
    Bytes sent = {};                          // every byte sent, in order
    std::function<void()> arrange = nullptr;  // session state the case needs
    int lastResult = 0;
};
void PrintTo(const MsgCase& c, std::ostream* out) { *out << c.label; }

// Takes ints so that literals and shifted values need no cast at the call; each is cut to its low
// byte.
Bytes Hex(std::initializer_list<int> bytes) {
    Bytes out;
    for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
    return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The guild starts out reset for each case, so a case without an arrange function has neither a
// guild nor the master's right. That is what makes EmblemOnlyFromTheMaster a refusal. The expected
// texts carry no tag, hence the charset flag at 0.
class ModeMessageBytes : public tol::test::GameModeTest, public testing::WithParamInterface<MsgCase> {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_session.m_purchaseList, g_session.m_equipSlots, g_session.m_aid, g_guildInfo, g_useCharsetTag,
                       g_session.m_isShowEmblem);
        g_guildInfo.Reset();
        g_useCharsetTag = 0;
    }
};

TEST_P(ModeMessageBytes, SendsTheseBytes) {
    const MsgCase& c = GetParam();
    tol::test::RecordingOutbox wire;
    // Runs after the fixture's reset and before the mode exists, so the case's state is in place
    // for the constructor as well as for the messages.
    if (c.arrange) c.arrange();
    CGameMode mode;
    const uint32_t start = tol::os::timeGetTime();
    int result = 0;
    for (const Step& s : c.steps) {
        // The clock is set, not advanced, so a case's limits are exact. Equip requests at 2000,
        // 3999 and 4000 give two packets: 1999 ms is too soon and 2000 ms is enough. The refused
        // one at 3999 must not restart the wait, or the one at 4000 would be lost too.
        tol::os::SetFakeClock(start + s.atMs);
        result = mode.SendMsg(s.msg, s.a, s.b, s.c);
    }
    EXPECT_EQ(wire.Take(), c.sent);
    EXPECT_EQ(result, c.lastResult);
}

// The wear request for index 5 at location 2, both as two bytes with the low byte first.
const Bytes kEquip = Hex({0xa9, 0x00, 0x05, 0x00, 0x02, 0x00});

// The least an item needs here: an index and a count of one. Everything else keeps the defaults of
// ITEM_INFO.
ITEM_INFO Worn(int index) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.m_num = 1;
    return item;
}

// A text in a zero-padded field of the given width.
Bytes Field(const std::string& text, size_t width) {
    // The resize also cuts a text longer than the width, and then no zero is left at the end.
    // Where the mode keeps a closing zero, the expected text has to be given already shortened, as
    // with the 23 letters of RangerOfTheNorthernHill in a field of 24.
    Bytes out(text.begin(), text.end());
    out.resize(width, 0);
    return out;
}

// Low byte first: 0x11223344 becomes 44 33 22 11.
Bytes U32(uint32_t v) { return Hex({int(v & 0xff), int(v >> 8 & 0xff), int(v >> 16 & 0xff), int(v >> 24)}); }

// Message arguments are plain integers, so pointers travel as intptr_t. What they point at has to
// outlive the SendMsg call; the tables use literals and constants of this file for that.
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

// Must stay above kTalkieBox, which takes its c_str() while the file's constants are initialised
// in the order they are written.
const std::string kTalkieText(78, 'm');
const GroundSkillRequest kTalkieBox{125, 10, 12, 3, kTalkieText.c_str()};

// The packet has a 4-byte head, so 2044 bytes of emblem make 2048 in all, the 0x0800 in its length
// field. One byte more is refused whole rather than cut.
const Bytes kEmblemAtLimit(2044, 0x5a);
const Bytes kEmblemOneOver(2045, 0x5a);
// The expel message takes a pointer to three ids, which go into the packet in this order ahead of
// the reason.
const uint32_t kExpelled[3] = {0x0a0b0c0d, 0x0201, 0x0403};
constexpr uint32_t kGuild = 0x11223344;

// The name matters to the break request, which compares it with case: "blades" is refused and
// "Blades" is sent. The callers' fixture restores g_guildInfo afterwards.
void GuildMaster() {
    g_guildInfo.m_guildId = static_cast<int32_t>(kGuild);
    g_guildInfo.m_guildName = "Blades";
    g_guildInfo.m_isMaster = 1;
}

// Two edits of each kind, so that the tests see both the record layout and the order, lower key
// first. Calling GuildMaster makes the edits sendable; a test of the refusal has to clear the
// master flag after this call.
void PendingEdits() {
    GuildMaster();
    g_guildInfo.m_pendingMemberPositions[0x12] = {0x0101, 0x12, 3};
    g_guildInfo.m_pendingMemberPositions[0x13] = {0x0102, 0x13, 4};
    // A title longer than its field keeps 23 bytes.
    g_guildInfo.m_pendingPositionInfos[2] = {7, 2, "RangerOfTheNorthernHills", 1, 1, 10};
    // Together with the entry above this separates the two rights: 1 and 1 go out as 0x11, 0 and 1
    // as 0x10, so the first is the lowest bit and the second is bit 4.
    g_guildInfo.m_pendingPositionInfos[5] = {1, 5, "Cook", 0, 1, 0};
}

// Lengths in the edit packets count the 4-byte head. Two member records of 12 bytes give 28, and
// two position records of 40 bytes, four numbers and a 24-byte title, give 84. Sending a second
// time gives a packet of length 4 with no records, which shows that a successful send empties the
// pending edits. Expelling works with either m_mayExpel or the master flag; belonging to the guild
// is not enough.
INSTANTIATE_TEST_SUITE_P(
    Guild, ModeMessageBytes,
    testing::Values(
        MsgCase{"EmblemAtItsLimitAndOneByteOver",
                {{0, MM_REQ_UPLOAD_EMBLEM, Ptr(kEmblemAtLimit.data()), 2044},
                 {0, MM_REQ_UPLOAD_EMBLEM, Ptr(kEmblemOneOver.data()), 2045}},
                Cat({Hex({0x53, 0x01, 0x00, 0x08}), kEmblemAtLimit}),
                GuildMaster},
        MsgCase{"EmblemOnlyFromTheMaster", {{0, MM_REQ_UPLOAD_EMBLEM, Ptr(kEmblemAtLimit.data()), 16}}, {}},
        MsgCase{"MemberPositionsSentThenEmptied",
                {{0, MM_REQ_CHANGE_MEMBER_POSITIONS}, {0, MM_REQ_CHANGE_MEMBER_POSITIONS}},
                Cat({Hex({0x55, 0x01, 28, 0}), U32(0x0101), U32(0x12), U32(3), U32(0x0102), U32(0x13), U32(4),
                     Hex({0x55, 0x01, 4, 0})}),
                PendingEdits},
        MsgCase{"PositionInfosSentThenEmptied",
                {{0, MM_REQ_CHANGE_POSITION_INFO}, {0, MM_REQ_CHANGE_POSITION_INFO}},
                Cat({Hex({0x61, 0x01, 84, 0}), U32(2), U32(0x11), U32(7), U32(10), Field("RangerOfTheNorthernHill", 24),
                     U32(5), U32(0x10), U32(1), U32(0), Field("Cook", 24), Hex({0x61, 0x01, 4, 0})}),
                PendingEdits},
        MsgCase{"PendingEditsOnlyFromTheMaster",
                {{0, MM_REQ_CHANGE_MEMBER_POSITIONS}, {0, MM_REQ_CHANGE_POSITION_INFO}},
                {},
                [] {
                    PendingEdits();
                    // Has to follow PendingEdits, which sets the flag to 1.
                    g_guildInfo.m_isMaster = 0;
                }},
        MsgCase{"BreakOnlyWithTheGuildsOwnName",
                {{0, MM_REQ_BREAK_GUILD, Ptr("blades")}, {0, MM_REQ_BREAK_GUILD, Ptr("Blades")}},
                Cat({Hex({0x5d, 0x01}), Field("Blades", 40)}),
                GuildMaster},
        MsgCase{"LeaveWithTheOwnIds",
                {{0, MM_LEAVE_GUILD, Ptr("bye")}},
                Cat({Hex({0x59, 0x01}), U32(kGuild), U32(0x0506), U32(0x0708), Field("bye", 40)}),
                [] {
                    // Only the ids are filled in and the master flag stays 0, since an ordinary
                    // member may leave. They go out as guild, account field m_aid and then m_gid.
                    g_guildInfo.m_guildId = static_cast<int32_t>(kGuild);
                    g_session.m_aid = 0x0506;
                    g_session.m_gid = 0x0708;
                }},
        MsgCase{
            "ExpelWithTheExpelRight",
            {{0, MM_EXPEL_GUILD_MEMBER, Ptr(kExpelled), Ptr("cheating")}},
            Cat({Hex({0x5b, 0x01}), U32(kExpelled[0]), U32(kExpelled[1]), U32(kExpelled[2]), Field("cheating", 40)}),
            [] { g_guildInfo.m_mayExpel = 1; }},
        MsgCase{"ExpelByTheMaster",
                {{0, MM_EXPEL_GUILD_MEMBER, Ptr(kExpelled), Ptr("")}},
                Cat({Hex({0x5b, 0x01}), U32(kExpelled[0]), U32(kExpelled[1]), U32(kExpelled[2]), Field("", 40)}),
                GuildMaster},
        MsgCase{"EmblemAskedForWhileEmblemsShow",
                {{0, MM_REQ_GUILD_EMBLEM, 7}},
                Cat({Hex({0x51, 0x01}), U32(7)}),
                [] { g_session.m_isShowEmblem = 1; }},
        MsgCase{"NoEmblemAskedForWhileEmblemsAreOff",
                {{0, MM_REQ_GUILD_EMBLEM, 7}},
                {},
                [] { g_session.m_isShowEmblem = 0; }},
        MsgCase{"ALongLeaveReasonIsCutTo39",
                {{0, MM_LEAVE_GUILD, Ptr("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs")}},
                Cat({Hex({0x59, 0x01}), U32(kGuild), U32(0x0506), U32(0x0708),
                     Field("abcdefghijklmnopqrstuvwxyzabcdefghijklm", 40)}),
                [] {
                    // The reason has 45 letters: the alphabet and then a to s. The packet keeps
                    // 39, the alphabet and a to m, so the 40-byte field still ends in a zero.
                    g_guildInfo.m_guildId = static_cast<int32_t>(kGuild);
                    g_session.m_aid = 0x0506;
                    g_session.m_gid = 0x0708;
                }},
        MsgCase{"NoticeOf186Bytes",
                {{0, MM_REQ_GUILD_NOTICE, static_cast<intptr_t>(kGuild), Ptr("War"), Ptr("At eight")}},
                Cat({Hex({0x6e, 0x01}), U32(kGuild), Field("War", 60), Field("At eight", 120)})},
        MsgCase{"ExpelNeedsARight",
                {{0, MM_EXPEL_GUILD_MEMBER, Ptr(kExpelled), Ptr("cheating")}},
                {},
                [] { g_guildInfo.m_guildId = static_cast<int32_t>(kGuild); }}),
    [](const testing::TestParamInfo<MsgCase>& info) { return std::string(info.param.label); });

// The byte table shows that a wrong name sends nothing; this one checks that the player is told.
// The pending chat is emptied first, so its last line can only come from the refusal.
TEST_F(ModeMessageBytes, BreakingAnotherGuildSaysSoInTheGuildTab) {
    m_restore.Save(g_windowMgr.m_pendingChat);
    g_windowMgr.m_pendingChat.clear();
    GuildMaster();
    CGameMode mode;
    mode.SendMsg(MM_REQ_BREAK_GUILD, Ptr("Other"));
    ASSERT_FALSE(g_windowMgr.m_pendingChat.empty());
    EXPECT_EQ(g_windowMgr.m_pendingChat.back().text, MsgStr(366));
    EXPECT_EQ(g_windowMgr.m_pendingChat.back().colour, 0x0000FF);
}

TEST_F(ModeMessageBytes, EditsTooManyForOnePacketAreKeptAndThePlayerTold) {
    m_restore.Save(g_windowMgr.m_pendingChat);
    g_windowMgr.m_pendingChat.clear();
    GuildMaster();
    // At 12 bytes a record this would take 4 + 200 * 12 = 2404 bytes. The edits are not split over
    // several packets or partly sent: all 200 stay, and a single chat line reports it.
    for (int32_t gid = 0; gid < 200; ++gid) g_guildInfo.m_pendingMemberPositions[gid] = {gid, gid, 1};
    CGameMode mode;
    mode.SendMsg(MM_REQ_CHANGE_MEMBER_POSITIONS);
    EXPECT_EQ(g_guildInfo.m_pendingMemberPositions.size(), 200u);
    EXPECT_EQ(g_windowMgr.m_pendingChat.size(), 1u);
}

// A refused send must not empty the lists as a successful one does. The byte table cannot see
// that, because nothing is sent in either case.
TEST_F(ModeMessageBytes, PendingEditsOfAnotherMemberStayUntilTheMasterSends) {
    PendingEdits();
    g_guildInfo.m_isMaster = 0;
    CGameMode mode;
    mode.SendMsg(MM_REQ_CHANGE_MEMBER_POSITIONS);
    mode.SendMsg(MM_REQ_CHANGE_POSITION_INFO);
    EXPECT_EQ(g_guildInfo.m_pendingMemberPositions.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_pendingPositionInfos.size(), 2u);
}

// A move packs its cell into ten bits each and leaves the last four bits 0: 300 is 0100101100 and
// 200 is 0011001000, which together give 4b 0c 80. Ban minutes are held to 0 to 30000, so -5
// becomes 0 and 40000 becomes 30 75. An emotion needs both its done message and the time: the
// request at 5500 is refused and the one at 5501 passes, while without the done message even 6 s
// are not enough. A second chat room request passes after 1001 ms but not after 1000.
INSTANTIATE_TEST_SUITE_P(
    Packets, ModeMessageBytes,
    testing::Values(
        MsgCase{"CellMove", {{0, MM_REQ_MOVE, 300, 200}}, Hex({0x02, 0x08, 0x4b, 0x0c, 0x80})},
        MsgCase{"EquipRequestsTwoSecondsApart",
                {{2000, MM_REQ_WEAR_EQUIP, 5, 2}, {3999, MM_REQ_WEAR_EQUIP, 5, 2}, {4000, MM_REQ_WEAR_EQUIP, 5, 2}},
                Cat({kEquip, kEquip})},
        MsgCase{
            "EmotionRefusedAtItsBoundary",
            {{3000, MM_REQ_EMOTION, 4}, {3001, MM_EMOTION_DONE}, {5500, MM_REQ_EMOTION, 5}, {5501, MM_REQ_EMOTION, 6}},
            Hex({0xbf, 0x00, 0x04, 0xbf, 0x00, 0x06})},
        MsgCase{"EmotionWaitsForTheDoneMessage",
                {{3000, MM_REQ_EMOTION, 4}, {9000, MM_REQ_EMOTION, 5}},
                Hex({0xbf, 0x00, 0x04})},
        MsgCase{"ChatBanMinutesClamped",
                {{0, MM_REQ_CHATBAN, 7, 1, -5}, {0, MM_REQ_CHATBAN, 7, 0, 40000}},
                Hex({0x49, 0x01, 7, 0, 0, 0, 1, 0, 0, 0x49, 0x01, 7, 0, 0, 0, 0, 0x30, 0x75})},
        MsgCase{"ResetFlag", {{0, MM_REQ_RESET, 1}, {0, MM_REQ_RESET, -1}}, Hex({0x97, 0x01, 1, 0, 0x97, 0x01, 0, 0})},
        MsgCase{"EnterChatRoomOncePerSecond",
                {{0, MM_REQ_ENTER_CHATROOM, 9, 0},
                 {1000, MM_REQ_ENTER_CHATROOM, 9, 0},
                 {1001, MM_REQ_ENTER_CHATROOM, 9, 0}},
                Cat({Hex({0xd9, 0x00, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                     Hex({0xd9, 0x00, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})})},
        MsgCase{"EnterChatRoomWithItsPasswordZeroPadded",
                {{0, MM_REQ_ENTER_CHATROOM, 9, Ptr("sesame")}},
                Cat({Hex({0xd9, 0x00, 9, 0, 0, 0}), Field("sesame", 8)})},
        MsgCase{"GroundSkillMessageOfTheTalkieBox",
                {{0, MM_USESKILL_GROUND_TEXT, Ptr(&kTalkieBox)}},
                Cat({Hex({0x02, 0x02, 3, 0, 125, 0, 10, 0, 12, 0}), Field(std::string(78, 'm'), 80)})},
        MsgCase{"DealTypeBuyAndSell",
                {{0, MM_SELECT_BUY, 0x10}, {0, MM_SELECT_SELL, 0x10}},
                Hex({0xc5, 0, 0x10, 0, 0, 0, 1, 0xc5, 0, 0x10, 0, 0, 0, 0})},
        MsgCase{"EmptyChatLine", {{0, MM_CHAT_EMPTY}}, Hex({0xf3, 0x00, 0x02, 0x00})},
        MsgCase{"QuitRequest", {{0, MM_QUIT_REQUEST}}, Hex({0x8a, 0x01, 0, 0})},
        MsgCase{"SkillOnAnActor", {{0, MM_USESKILL, 28, 0x99, 3}}, Hex({0x38, 0x04, 3, 0, 28, 0, 0x99, 0, 0, 0})},
        MsgCase{"ProposalSkill", {{0, MM_USESKILL, 20000, 0x42, 1}}, Hex({0xe5, 0x01, 0x42, 0, 0, 0})},
        MsgCase{"GroundSkillWithText", {{0, MM_USESKILL_GROUND_TEXT, 0, 0, 0}}, {}},
        MsgCase{"PartyOption",
                {{0, MM_CHANGE_PARTY_OPTION, 0x0a0b0c0d, 1, 2}},
                Hex({0xd7, 0x07, 0x0d, 0x0c, 0x0b, 0x0a, 1, 2})},
        MsgCase{"NpcChoice", {{0, MM_NPC_CHOOSE, 2, 0x1234}}, Hex({0xb8, 0x00, 0x34, 0x12, 0, 0, 2})},
        MsgCase{"TakeOffAnsweredWithOne",
                {{2000, MM_REQ_TAKEOFF_EQUIP, 3, 0}},
                Hex({0xab, 0x00, 0x21, 0x00}),
                [] { g_session.m_equipSlots[3] = Worn(0x21); },
                1},
        MsgCase{"TakeOffOfAnEmptySlotSendsNothing",
                {{2000, MM_REQ_TAKEOFF_EQUIP, 4, 0}},
                {},
                [] { g_session.m_equipSlots[4] = ITEM_INFO(); },
                0}),
    [](const testing::TestParamInfo<MsgCase>& info) { return std::string(info.param.label); });

class ShopLists : public tol::test::GameModeTest {};

TEST_F(ShopLists, APurchaseListTooLongForItsPacketStays) {
    tol::test::RestoreGuard restore(g_session.m_purchaseList);
    tol::test::RecordingOutbox wire;
    // The longest list that fits: 511 entries of 4 bytes and the 4-byte head make 2048. Sending it
    // clears the list.
    g_session.m_purchaseList.assign(511, Worn(1));
    CGameMode mode;
    mode.SendMsg(MM_REQ_BUY);
    const Bytes sent = wire.Take();
    ASSERT_EQ(sent.size(), 4u + 4u * 511u);
    EXPECT_EQ(sent[2] | (sent[3] << 8), 2048);
    EXPECT_TRUE(g_session.m_purchaseList.empty());

    // One entry more would need 2052 bytes. Nothing is sent and the list stays whole, so the
    // purchase is not lost.
    g_session.m_purchaseList.assign(512, Worn(1));
    mode.SendMsg(MM_REQ_BUY);
    EXPECT_TRUE(wire.Take().empty());
    EXPECT_EQ(g_session.m_purchaseList.size(), 512u);
}

// The mixed sale with nothing to sell is dropped like the other shop lists: the kind-0
// packet belongs to the cancel message alone.
TEST_F(ShopLists, AnEmptyMixedSaleSendsNothingAndClearsTheShopLists) {
    tol::test::RestoreGuard restore(g_session.m_purchaseList, g_session.m_sellList);
    tol::test::RecordingOutbox wire;
    g_session.m_sellList.clear();
    // The purchase list is filled although the message is about selling, to show that the dropped
    // sale clears both shop lists.
    g_session.m_purchaseList.assign(2, Worn(1));
    CGameMode mode;
    mode.SendMsg(MM_REQ_SELL_MIX, 4242);
    EXPECT_TRUE(wire.Take().empty());
    EXPECT_TRUE(g_session.m_purchaseList.empty());

    mode.SendMsg(MM_REQ_SELL_MIX_CANCEL, 4242);
    // Twelve bytes, as the length field says: id, length, 4242 as 92 10 00 00, and four zero bytes
    // for the kind.
    EXPECT_EQ(wire.Take(), Hex({0x62, 0x03, 0x0c, 0x00, 0x92, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

// The random shout of the effect scripts goes out as public chat and takes the place of
// what was being typed.
TEST_F(ShopLists, ARandomShoutEmptiesTheChatInput) {
    tol::test::GameFolder game;
    std::string file = "never chosen";
    // Every line that can be picked has the same text, so the test does not depend on the random
    // number. The opening words stand before the first carriage return, where no pick reaches.
    for (int i = 0; i < 120; ++i) file += "\r\n\tshout";
    game.write("data/DC_scream.txt", file);
    tol::test::RestoreGuard restore(g_windowMgr.m_chatText);
    tol::test::RecordingOutbox wire;
    // The input has to hold something beforehand, or finding it empty at the end would prove
    // nothing.
    g_windowMgr.m_chatText = "half typed";
    CGameMode mode;
    mode.SendMsg(MM_SHOUT_RANDOM_LINE, 0);
    const Bytes sent = wire.Take();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0] | (sent[1] << 8), 0x00f3);
    EXPECT_TRUE(g_windowMgr.m_chatText.empty());
}

// The returned mail names its sender by the text it was read with: the field holds that
// text and zeros, never the bytes that happen to follow it.
TEST_F(ShopLists, AReturnedMailCarriesOnlyTheSenderName) {
    tol::test::RecordingOutbox wire;
    struct {
        char text[4] = "Ann";
        char after[28];
    } sender;
    // The name ends at its zero in text, and the Zs lie right behind it. Copying a fixed 24 bytes
    // from the pointer would carry them into the packet, which is 2 + 4 + 24 = 30 bytes long.
    std::memset(sender.after, 'Z', sizeof sender.after);
    CGameMode mode;
    mode.SendMsg(MM_REQ_RETURN_MAIL, 7, reinterpret_cast<intptr_t>(sender.text));
    Bytes expected = {0x73, 0x02, 0x07, 0x00, 0x00, 0x00, 'A', 'n', 'n'};
    expected.resize(30, 0);
    EXPECT_EQ(wire.Take(), expected);
}

// A window that keeps the messages it is sent.
struct AskWnd : UIWindow {
    // Belongs to the test and must be set before the window gets its first message, since SendMsg
    // writes through it unchecked.
    std::vector<std::array<intptr_t, 3>>* got = nullptr;
    int SendMsg(UIWindow*, int msg, intptr_t w, intptr_t l, intptr_t, intptr_t) override {
        got->push_back({msg, w, l});
        return 0;
    }
};

// An item that binds when worn asks first: its confirmation window gets the index and
// the location, and it is that window that sends the wear request.
TEST_F(ShopLists, AnItemThatBindsOnWearingAsksFirst) {
    tol::test::RestoreGuard restore(g_session.m_inventoryList, g_session.m_equipSlots);
    tol::test::RecordingOutbox wire;
    std::vector<int> made;
    std::vector<std::array<intptr_t, 3>> got;
    GetUIWindowSeam().newWindow = [&](int id) -> UIWindow* {
        made.push_back(id);
        auto* w = new AskWnd;
        w->got = &got;
        return w;
    };
    // Index 5 binds and index 6 does not, so the same message takes both ways through the handler.
    ITEM_INFO binding = Worn(5);
    binding.m_bindState = 1;
    g_session.m_inventoryList = {binding, Worn(6)};
    CGameMode mode;
    mode.SendMsg(MM_REQ_WEAR_EQUIP, 5, 2);
    EXPECT_TRUE(wire.Take().empty());
    EXPECT_EQ(made, std::vector<int>{WID_YOURITEMWND});
    ASSERT_FALSE(got.empty());
    // Only the last message is compared, since the window may be sent others before the request.
    EXPECT_EQ(got.back(), (std::array<intptr_t, 3>{UM_INITREQUEST, 5, 2}));
    // The time is stamped: a plain item right after waits its 2000 ms.
    mode.SendMsg(MM_REQ_WEAR_EQUIP, 6, 2);
    EXPECT_TRUE(wire.Take().empty());
    // Exactly 2000 ms after the question was asked is enough, the same limit as after a wear
    // request that was sent.
    tol::os::SetFakeClock(tol::os::timeGetTime() + 2000);
    mode.SendMsg(MM_REQ_WEAR_EQUIP, 6, 2);
    EXPECT_EQ(wire.Take(), Hex({0xa9, 0x00, 0x06, 0x00, 0x02, 0x00}));
    g_windowMgr.RemoveAllWindows();
}

// The actor menu's whisper labels the window of a guild member as one; a friend keeps
// the friend label, anyone else gets none.
TEST_F(ShopLists, TheMenuWhisperLabelsGuildMembers) {
    tol::test::RestoreGuard restore(g_guildInfo, g_session.m_friendList);
    g_guildInfo.Reset();
    GuildMemberInfo member;
    member.m_name = "Gil";
    g_guildInfo.m_memberList.push_back(member);
    std::vector<std::string> titles;
    GetUIWindowSeam().newWhisperWnd = [] { return new UIWindow; };
    GetUIWindowSeam().setWhisperPartner = [&](UIWindow*, const std::string&, const std::string& title) {
        titles.push_back(title);
    };
    CGameMode mode;
    // The menu command knows its target only by id, and the name is looked up here. Gil is in the
    // member list and gets the label; Tom is neither a member nor a friend and is titled by his
    // bare name.
    mode.m_actorNames = {{77, "Gil"}, {78, "Tom"}};
    for (uint32_t aid : {77u, 78u}) {
        mode.m_menuTargetAid = aid;
        mode.m_menuCommands = {20};
        mode.SendMsg(MM_MENUCOMMAND, 0);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Gil  (GuildMember)  *^_^*", "Tom"}));
    g_windowMgr.RemoveAllWindows();
}

// The length of the text to build with, whether a packet comes out, and its full size. The size is
// 0 and not looked at where the text is refused.
struct TextCase {
    const char* label;
    size_t textBytes;
    bool sent;
    size_t total;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }

class WhisperLimit : public testing::TestWithParam<TextCase> {};

// Around the text are 29 bytes: a 4-byte head, 24 for the name and a closing zero. So 221 letters
// give 250 bytes and one letter gives 30. An empty or too long text yields an empty packet, never
// a shortened one.
TEST_P(WhisperLimit, CarriesOneToTwoHundredTwentyOneBytes) {
    const TextCase& c = GetParam();
    const Bytes p = BuildWhisper("Friend", std::string(c.textBytes, 'w'));
    ASSERT_EQ(!p.empty(), c.sent);
    if (!c.sent) return;
    EXPECT_EQ(p.size(), c.total);
    EXPECT_EQ(p[2] | (p[3] << 8), static_cast<int>(c.total));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 4), "Friend");
    EXPECT_EQ(p.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, WhisperLimit,
                         testing::Values(TextCase{"AtTheLimit", 221, true, 250}, TextCase{"OneByteOver", 222, false, 0},
                                         TextCase{"Empty", 0, false, 0}, TextCase{"OneByte", 1, true, 30}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

class GuildChatLimit : public testing::TestWithParam<TextCase> {};

// The head and the closing zero add 5 bytes, so 1019 letters fill 1024 and 1020 are refused.
TEST_P(GuildChatLimit, CarriesTextsBelowOneThousandTwenty) {
    const TextCase& c = GetParam();
    const Bytes p = BuildGuildChat(std::string(c.textBytes, 'g'));
    ASSERT_EQ(!p.empty(), c.sent);
    if (c.sent) {
        EXPECT_EQ(p.size(), c.total);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, GuildChatLimit,
                         testing::Values(TextCase{"AtTheLimit", 1019, true, 1024},
                                         TextCase{"OneByteOver", 1020, false, 0}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

TEST(ZonePackets, GuildNoticeFieldsAreCutToTheirWidths) {
    tol::test::RestoreGuard restore(g_useCharsetTag);
    g_useCharsetTag = 0;
    // Both texts are longer than their fields of 60 and 120 bytes. Reading each back up to its
    // zero gives 59 and 119 letters, so the cut leaves room for the end and the title cannot run
    // into the text at offset 66. The whole is 6 + 60 + 120 = 186 bytes.
    const Bytes p = BuildGuildNotice(0x01020304, std::string(70, 's'), std::string(130, 't'));
    ASSERT_EQ(p.size(), 186u);
    EXPECT_EQ(p[2], 0x04);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 6).size(), 59u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 66).size(), 119u);
}

TEST(ZonePackets, AChatRoomCarriesItsTitleWithoutAnEnd) {
    ChatRoomInfo room;
    room.title = "Room";
    room.second = "secret";
    room.maxMembers = 20;
    room.roomType = 1;
    const Bytes p = BuildChatRoom(0x00d5, room);
    // The title is the last part and its end follows from the length: 2 + 2 + 2 + 1 + 8 + 4 = 19.
    // A reader must not look for a zero after it.
    EXPECT_EQ(p, Hex({0xd5, 0x00, 19, 0, 20, 0, 1, 's', 'e', 'c', 'r', 'e', 't', 0, 0, 'R', 'o', 'o', 'm'}));
}

}  // namespace

namespace {

TEST(ShoutLine, IsTheTextAfterTheNthCarriageReturn) {
    // The line feeds and the tab are dropped from the picked line, so "first\tline" comes back
    // joined. Three carriage returns make three lines, the last one empty but found; asking for a
    // fourth fails.
    const std::string text = "never\r\nfirst\tline\r\nsecond line\r";
    std::string line;
    ASSERT_TRUE(PickLineAfterCarriageReturn(text, 1, line));
    EXPECT_EQ(line, "firstline");
    ASSERT_TRUE(PickLineAfterCarriageReturn(text, 2, line));
    EXPECT_EQ(line, "second line");
    ASSERT_TRUE(PickLineAfterCarriageReturn(text, 3, line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(PickLineAfterCarriageReturn(text, 4, line));
}

}  // namespace

namespace {

class MenuCommands : public tol::test::GameModeTest {};

TEST_F(MenuCommands, RunTheCommandOfTheLineAndIgnoreALineOutsideThem) {
    tol::test::RecordingOutbox wire;
    CGameMode mode;
    mode.m_menuCommands = {42, 28};
    mode.m_menuTargetAid = 0x0506;
    mode.SendMsg(MM_MENUCOMMAND, 2);
    mode.SendMsg(MM_MENUCOMMAND, -1);
    EXPECT_TRUE(wire.Take().empty());
    mode.SendMsg(MM_MENUCOMMAND, 0);
    mode.SendMsg(MM_MENUCOMMAND, 1);
    EXPECT_EQ(wire.Take(), Cat({Hex({0xd6, 0x02, 0x06, 0x05, 0, 0}), Hex({0xcc, 0x00, 0x06, 0x05, 0, 0})}));
}

}  // namespace

namespace {

// Records what an object is told.
class HeardObject : public CGameObject {
public:
    int SendMsg(CGameObject*, int msg, intptr_t a, intptr_t, intptr_t) override {
        // Only message 7 carries a text. It is copied into a string, so it stays readable after
        // the sender's buffer is gone.
        if (msg == 7) said.push_back(reinterpret_cast<const char*>(a));
        return 0;
    }
    std::vector<std::string> said;
};

TEST(SkillShout, SaysTheSkillOrNothing) {
    CGameMode mode;
    HeardObject caster;
    const intptr_t who = reinterpret_cast<intptr_t>(&caster);
    // Each of these skills has to stay silent even with a valid caster and level. The two calls
    // below add a level of -1 and a missing caster, and a single check afterwards covers all
    // eight.
    for (int quiet : {389, 2290, 2342, 318, 326, 492}) mode.SendMsg(MM_SKILL_SHOUT, quiet, who, 1);
    mode.SendMsg(MM_SKILL_SHOUT, 28, who, -1);
    mode.SendMsg(MM_SKILL_SHOUT, 28, 0, 1);
    EXPECT_TRUE(caster.said.empty());
    mode.SendMsg(MM_SKILL_SHOUT, 28, who, 1);
    ASSERT_EQ(caster.said.size(), 1u);
    EXPECT_EQ(caster.said[0], GetSkillName(28) + " !!");
}

}  // namespace

namespace {

using EmblemRequests = tol::test::GameModeTest;

// Each guild waits for its emblem once however often its members ask, and the
// requests go out one every 5 s in the order the guilds were first asked for.
TEST_F(EmblemRequests, AGuildWaitsOnceAndGuildsAreAskedInTheOrderFirstAsked) {
    m_restore.Save(g_session.m_isShowEmblem);
    g_session.m_isShowEmblem = 1;
    tol::test::RecordingOutbox wire;
    CGameMode mode;
    // Guild 7 asks three times and 9 twice, in between each other, so a repeated request neither
    // adds an entry nor moves the guild back in the queue.
    for (uint32_t guild : {7u, 7u, 9u, 7u, 11u, 9u}) mode.SendMsg(MM_REQEMBLEM, guild);
    EXPECT_EQ(std::vector<uint32_t>(mode.m_emblemRequests.begin(), mode.m_emblemRequests.end()),
              (std::vector<uint32_t>{7, 9, 11}));
    uint32_t now = tol::os::timeGetTime();
    // Makes the first guild wait as well. In each later round the first check runs at the very
    // time of the last send, so one send also starts the next wait.
    mode.m_lastEmblemRequestTime = now;
    Bytes sent;
    for (uint32_t guild : {7u, 9u, 11u}) {
        mode.PeriodicChecks();  // not yet: the gap since the last request is not over
        EXPECT_TRUE(wire.Take().empty());
        now += 5001;
        tol::os::SetFakeClock(now);
        mode.PeriodicChecks();
        EXPECT_EQ(wire.Take(), Cat({Hex({0x51, 0x01}), U32(guild)})) << guild;
    }
    EXPECT_TRUE(mode.m_emblemRequests.empty());
}

}  // namespace

namespace {

// The worn index, the dragged index, and whether the drag counts as one of the worn ammunition.
struct ArrowDragCase {
    const char* label;
    int32_t arrowIndex;
    int32_t dragIndex;
    bool answer;
};
void PrintTo(const ArrowDragCase& c, std::ostream* out) { *out << c.label; }

class ArrowDragTest : public tol::test::GameModeTest, public testing::WithParamInterface<ArrowDragCase> {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_session.m_arrowIndex, g_session.m_inventoryList);
        // Texts become their numbers, so the box can be recognised as "text 657" without the real
        // message table.
        tol::test::UseNumberedMessages(m_restore);
        ITEM_INFO arrows;
        arrows.m_itemIndex = 5;
        arrows.m_num = 30;
        arrows.SetItemName(1750);
        g_session.m_inventoryList = {arrows};
    }
    CGameMode mode;
};

// The question also acts: a yes ends the drag by setting its source to 0 and shows one box, while
// a no must leave the drag as it was and show nothing.
TEST_P(ArrowDragTest, OnlyTheWornAmmunitionEndsTheDragWithABox) {
    const ArrowDragCase& c = GetParam();
    g_session.m_arrowIndex = c.arrowIndex;
    GameDragInfo& drag = mode.GetDragInfo();
    drag.source = 1;
    drag.index = c.dragIndex;
    drag.count = 3;
    EXPECT_EQ(mode.IsDragItemEquippedArrow(), c.answer);
    if (c.answer) {
        EXPECT_EQ(drag.source, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "text 657");
    } else {
        EXPECT_EQ(drag.source, 1);
        EXPECT_EQ(drag.index, c.dragIndex);
        EXPECT_TRUE(boxes.empty());
    }
}

// Equal indices alone are not enough. With 0 and 0 nothing is worn, and with 9 and 9 the
// inventory, which holds only index 5, has no such item; both answer false.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowDragTest,
                         testing::Values(ArrowDragCase{"WornAmmunition", 5, 5, true},
                                         ArrowDragCase{"AnotherItem", 5, 7, false},
                                         ArrowDragCase{"NoAmmunitionWorn", 0, 0, false},
                                         ArrowDragCase{"WornIndexNotInTheInventory", 9, 9, false}));

}  // namespace

namespace {

class BarePacket : public tol::test::GameModeTest {};

// A bare packet is its id alone; the ignoring handler sends and changes nothing.
TEST_F(BarePacket, IsTheIdAloneAndTheIgnoringHandlerDoesNothing) {
    tol::test::RecordingOutbox wire;
    CGameMode mode;
    mode.SendBarePacket(0x007d);  // the map-loaded notice, a packet of its id alone
    EXPECT_EQ(wire.Take(), (Bytes{0x7d, 0x00}));
    // A packet with content after its id, so that there is something to ignore.
    const Bytes any = {0x92, 0x01, 1, 0, 2, 0, 3, 0};
    mode.IgnorePacket(any.data(), any.size());
    EXPECT_TRUE(wire.Take().empty());
}

}  // namespace
