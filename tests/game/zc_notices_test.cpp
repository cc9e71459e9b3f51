// Rankings, server notices, the play-time plan and the server's formatted messages.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_mgr.h"
#include "game/zc_small.h"
#include "platform/text/code_page.h"
#include "session/tables/item_tables.h"
#include "tests/game/late_packets_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/case_name.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tol::ByteWriter;

// Feeds ranking, notice, billing and message packets to the game mode and compares the chat lines,
// colours, message boxes and session values they leave. Some tests call the text functions
// directly instead, such as AngelNoticeText, BillingLine and CountStringConversions. Pending chat
// gathers within a test, so a test that feeds several packets either clears it between them or
// expects the sum. The derived fixtures add nothing but a case table.
class ZcNotices : public tol::test::LatePacketTest {};

// Ten names of 24 bytes come first and then ten amounts, 100 down to 91, so a row's name and
// amount lie far apart. Only 0x0282 ends with a job.
Bytes Ranking(uint16_t id, uint16_t job = 0) {
    ByteWriter w;
    w.u16(id);
    for (int i = 0; i < 10; ++i) w.fixedString("P" + std::to_string(i + 1), 24);
    for (int i = 0; i < 10; ++i) w.i32(100 - i);
    if (id == 0x0282) w.u16(job);
    return w.data();
}

TEST_F(ZcNotices, RowTenOfARankingHasOneBlankLessThanTheOthers) {
    Feed(&CGameMode::Zc_SmithRanking, Ranking(0x0219));
    const auto lines = ChatTexts();
    // A header, ten rows and a closing line.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "========== BLACKSMITH RANK ============");
    EXPECT_EQ(lines[1], " [ 1 ]               P1  :   100 POINT");
    // The second digit takes the place of the leading blank, so the names and points of all ten
    // rows end in the same column.
    EXPECT_EQ(lines[10], "[ 10 ]              P10  :    91 POINT");
    EXPECT_EQ(lines[11], "===========================================");
}

// The name in the header is three characters of two bytes each, so the comparison is by bytes and
// not by characters.
TEST_F(ZcNotices, TheSlayerRankingsHeaderIsInCodePage949) {
    Feed(&CGameMode::Zc_SlayerRanking, Ranking(0x0238));
    const auto lines = ChatTexts();
    ASSERT_EQ(lines.size(), 12u);
    // "=========== 학살자 RANK ==============", as the Korean service draws it.
    EXPECT_EQ(lines[0], "=========== \xC7\xD0\xBB\xEC\xC0\xDA RANK ==============");
    EXPECT_EQ(lines[11], "======================================");
}

TEST_F(ZcNotices, ARankingByJobAddsItsAmountToEachColourByte) {
    Feed(&CGameMode::Zc_RankingText, Ranking(0x0282, 4051));
    ASSERT_EQ(ChatTexts().size(), 12u);
    EXPECT_EQ(ChatTexts()[0], "========== DEATHKNIGHT RANK ===========");
    EXPECT_EQ(ChatColours()[0], 0x050505u);
    EXPECT_EQ(ChatColours()[1], 0x9B9B9Bu);
    // Without this the lines of the first ranking would hide that job 4000 writes nothing, not
    // even a header.
    g_windowMgr.m_pendingChat.clear();
    Feed(&CGameMode::Zc_RankingText, Ranking(0x0282, 4000));
    EXPECT_TRUE(ChatTexts().empty());
}

struct AngelCase {
    const char* label;
    int kind, value;
    std::string text;
};
void PrintTo(const AngelCase& c, std::ostream* out) { *out << c.label; }

class AngelNotices : public ZcNotices, public testing::WithParamInterface<AngelCase> {};

TEST_P(AngelNotices, NameTheirText) { EXPECT_EQ(AngelNoticeText(GetParam().kind, GetParam().value), GetParam().text); }

// Kind 4 reads the value as a stat, and the numbers are not consecutive: 4 is DEX but 9 is LUK.
// Kind 5 adds the value to a message number, so 3 giving 1199 means that it counts from 1196.
INSTANTIATE_TEST_SUITE_P(Cases, AngelNotices,
                         testing::Values(AngelCase{"stat 0 is STR", 4, 0, "raise STR"},
                                         AngelCase{"stat 4 is DEX", 4, 4, "raise DEX"},
                                         AngelCase{"stat 9 is LUK", 4, 9, "raise LUK"},
                                         AngelCase{"kind 5 adds the value", 5, 3, "text 1199"},
                                         AngelCase{"kind 15", 15, 0, "text 1208"},
                                         AngelCase{"unknown kind", 7, 0, "???"}),
                         tol::test::NameFromLabel(&AngelCase::label));

TEST_F(ZcNotices, BalloonKind100OnlyKeepsItsValue) {
    ByteWriter w;
    w.u16(0x0285).u16(100).u16(77);
    Feed(&CGameMode::Zc_AngelText, w.data());
    EXPECT_EQ(g_session.m_notice100Value, 77);
    // The value goes to the session and no balloon window is made for it.
    EXPECT_EQ(mode.m_noticeBalloon, nullptr);
}

// The fields before the name take 2 + 1 + 4 + 4 + 2 + 2 + 4 = 19 bytes. Padding to 70 leaves a
// name field of 51 bytes.
Bytes Boss(uint8_t kind, int x, int y, uint16_t hours, uint16_t minutes, const std::string& name) {
    ByteWriter w;
    w.u16(0x0293).u8(kind).i32(x).i32(y).u16(hours).u16(minutes).u32(0);
    Bytes out = w.data();
    out.insert(out.end(), name.begin(), name.end());
    out.resize(70, 0);
    return out;
}

TEST_F(ZcNotices, BossNewsSetsTheMarkAndKindsAbove3ChangeNothing) {
    mode.m_bossMarkX = 5;
    mode.m_bossMarkY = 6;
    // Kind 7 brings a position of its own, so the old mark surviving shows that the kind is
    // checked before anything is stored.
    Feed(&CGameMode::Zc_BossMonsterNews, Boss(7, 1, 2, 0, 0, "Orc"));
    EXPECT_EQ(mode.m_bossMarkX, 5);
    EXPECT_TRUE(ChatTexts().empty());
    Feed(&CGameMode::Zc_BossMonsterNews, Boss(2, 40, 50, 0, 0, "Orc"));
    EXPECT_EQ(mode.m_bossMarkX, 40);
    EXPECT_EQ(mode.m_bossMarkY, 50);
    Feed(&CGameMode::Zc_BossMonsterNews, Boss(3, 1, 2, 0, 1, "Orc"));
    // Kind 3 takes the mark away with -1, although its packet holds a position too.
    EXPECT_EQ(mode.m_bossMarkX, -1);
    // Each accepted piece of news is told twice, so two packets make four lines.
    EXPECT_EQ(ChatTexts(),
              (std::vector<std::string>{"Orc appeared", "Orc appeared", "Orc in a minute", "Orc in a minute"}));
}

TEST_F(ZcNotices, ABossNameWithoutItsZeroIsCutAt51Bytes) {
    Bytes packet = Boss(2, 1, 1, 0, 0, "");
    // Fills the name field to the packet's last byte, so the length of the field is the one thing
    // that can end the name.
    std::fill(packet.begin() + 19, packet.end(), 'x');
    Feed(&CGameMode::Zc_BossMonsterNews, packet);
    ASSERT_FALSE(ChatTexts().empty());
    EXPECT_EQ(ChatTexts()[0], std::string(51, 'x') + " appeared");
}

TEST_F(ZcNotices, TheOnlineCountOfALoadServerTellsOnlyAdministratorsTheNumber) {
    g_serverType = 0;
    ByteWriter w;
    w.u16(0x00c2).u32(42);
    Feed(&CGameMode::Zc_OnlineCount, w.data());
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"42 players"}));
}

// The line is compared at its start and its end; what lies between, such as the end date, is left
// unchecked.
struct BillingCase {
    const char* label;
    uint32_t flags;
    int32_t endOffset;  // from now
    int32_t left;
    std::string start;  // the line starts so
    std::string end;    // and ends so
};
void PrintTo(const BillingCase& c, std::ostream* out) { *out << c.label; }

class BillingLines : public ZcNotices, public testing::WithParamInterface<BillingCase> {};

TEST_P(BillingLines, FollowThePlan) {
    const BillingCase& c = GetParam();
    g_serviceType = ServiceType::Korea;
    // A fixed present keeps the cases independent of the clock, and a day added to it still fits
    // the 32-bit end time.
    const int64_t now = 1700000000;
    const std::string line = BillingLine(c.flags, static_cast<int32_t>(now + c.endOffset), c.left, now);
    // The line is drawn through code page 949: the cases are written in UTF-8.
    const std::string start = tol::text::FromUtf8(c.start, 949), end = tol::text::FromUtf8(c.end, 949);
    EXPECT_EQ(line.substr(0, start.size()), start) << tol::text::ToUtf8(line, 949);
    // Guards the subtraction below: with a shorter line the unsigned difference would wrap and
    // substr would throw.
    ASSERT_GE(line.size(), end.size());
    EXPECT_EQ(line.substr(line.size() - end.size()), end) << tol::text::ToUtf8(line, 949);
}

// 3661 seconds are 1 hour, 1 minute and 1 second. With 0x8000 set, bit 0x1 brings the plan's name,
// 0x20 the cafe grade and 0x10 the package, so 0x8020 gives the grade alone. In 0x800F the bits
// 0x2, 0x4 and 0x8 add the three extras, and with the end 10 seconds past the line ends in the
// remaining time. 100 and 7 lack 0x8000: the first is a plan of its own and the second gets the
// failure line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BillingLines,
    testing::Values(
        BillingCase{"silver premium with time left", 0x8021, 86400, 3661,
                    "(PC방-실버) 프리미엄 정액 요금제 (종료일시 : ", "남은시간 : 1 시간 1 분 1 초)"},
        BillingCase{"advanced package has no time part", 0x8011, 86400, 3661, "프리미엄 정액 요금제",
                    "프리미엄 정액 요금제 + Advanced Package"},
        BillingCase{"cafe grade alone", 0x8020, 86400, 3661, "(PC방-실버) ", "(PC방-실버) "},
        BillingCase{"extras in their order", 0x800F, -10, 61, "프리미엄 정액 요금제 + Exp UP + Item UP + Death Down",
                    " (남은시간 : 0 시간 1 분 1 초)"},
        BillingCase{"free personal plan", 100, -10, 0, "귀하는 무료요금제 사용자 입니다.",
                    "귀하는 무료요금제 사용자 입니다."},
        BillingCase{"unknown flags", 7, 0, 0, "과금정보 요청에 실패 했습니다.", "과금정보 요청에 실패 했습니다."}),
    tol::test::NameFromLabel(&BillingCase::label));

struct FormatCase {
    const char* label;
    int msgId;
    std::vector<std::string> args;
    std::vector<std::string> shown;
};
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.label; }

class FormattedMessages : public ZcNotices, public testing::WithParamInterface<FormatCase> {};

TEST_P(FormattedMessages, TakeOnlyTextArgumentsFromThePacket) {
    const FormatCase& c = GetParam();
    ByteWriter body;
    body.u16(static_cast<uint16_t>(c.msgId));
    // The arguments follow one another as strings, with no count before them, so a packet may
    // bring fewer than the message wants.
    for (const std::string& a : c.args) body.cString(a);
    Feed(&CGameMode::OnFormatMessage, Variable(0x02c2, body.data()));
    EXPECT_EQ(ChatTexts(), c.shown);
}

// Message 1708 takes three texts, and the ones not sent become empty. A message with four text
// conversions is dropped whole. In 1702 the integer conversion stays as written while the doubled
// percent after it shrinks to one, giving "%d%".
INSTANTIATE_TEST_SUITE_P(Cases, FormattedMessages,
                         testing::Values(FormatCase{"three arguments", 1708, {"a", "b", "c"}, {"a and b and c"}},
                                         FormatCase{"four conversions show nothing", 1701, {"a", "b", "c", "d"}, {}},
                                         FormatCase{"missing arguments stay empty", 1708, {"a"}, {"a and  and "}},
                                         FormatCase{"percent signs of other kinds stay", 1702, {}, {"%d%"}},
                                         FormatCase{"a doubled percent is one", 1705, {"x"}, {"100% x"}}),
                         tol::test::NameFromLabel(&FormatCase::label));

TEST_F(ZcNotices, AConversionInsideATwoByteCharacterIsNotCounted) {
    const int saved = g_codePage;
    g_codePage = 949;
    EXPECT_EQ(CountStringConversions("\xB0%s"), 0);
    // In code page 949 the byte 0xB0 starts a two-byte character and takes the percent sign as its
    // second byte. The conversions before and after it count and the middle one does not, which
    // makes two.
    EXPECT_EQ(CountStringConversions("%s\xB0%s%s"), 2);
    g_codePage = saved;
}

struct ValueCase {
    const char* label;
    int msgId;
    std::string shown;
};
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.label; }

class MessagesWithAValue : public ZcNotices, public testing::WithParamInterface<ValueCase> {};

// The packet holds a single integer. A message with two conversions would read an argument that
// was never passed, and a text conversion would take 25 for a pointer, so both are shown
// unformatted.
TEST_P(MessagesWithAValue, FormatOnlyOneIntegerConversion) {
    ByteWriter w;
    w.u16(0x07e2).i16(static_cast<int16_t>(GetParam().msgId)).i32(25);
    Feed(&CGameMode::OnMsgValue, w.data());
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{GetParam().shown}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MessagesWithAValue,
                         testing::Values(ValueCase{"one integer", 1702, "25%"},
                                         ValueCase{"two integers show the raw text", 1703, "%d and %d"},
                                         ValueCase{"a text conversion shows the raw text", 1300, "%s is damaged"},
                                         ValueCase{"no conversion shows the text", 1709, "plain"}),
                         tol::test::NameFromLabel(&ValueCase::label));

struct ForcedExitCase {
    const char* label;
    int16_t code;
    std::vector<std::string> boxes;
};
void PrintTo(const ForcedExitCase& c, std::ostream* out) { *out << c.label; }

class ForcedExits : public ZcNotices, public testing::WithParamInterface<ForcedExitCase> {};

// The server's forced exit, fed through the dispatcher: the box of its code, then the
// connection closed and the program's loop ended.
TEST_P(ForcedExits, CloseTheConnectionAndEndTheProgram) {
    // The connection is opened and the mode manager set running first; otherwise the two false
    // results at the end would prove nothing.
    tol::test::OpenZoneConnection connection;
    ASSERT_TRUE(connection.Open());
    tol::test::BoxRecorder systemBoxes;
    g_modeMgr.SetRunning();
    const Bytes packet = ByteWriter().u16(0x0449).i16(GetParam().code).data();
    CGameMode mode;
    // Goes through the dispatcher and not straight to a handler, so the routing of 0x0449 is
    // covered as well.
    EXPECT_TRUE(mode.DispatchZonePacket(packet.data(), packet.size()));
    EXPECT_EQ(systemBoxes.boxes, GetParam().boxes);
    EXPECT_FALSE(GetTolConnection()->IsOpen());
    EXPECT_FALSE(g_modeMgr.IsRunning());
}

// Codes 0 and 4 lie just outside the three that have a box. They still close the connection and
// end the loop, but silently.
INSTANTIATE_TEST_SUITE_P(Codes, ForcedExits,
                         testing::Values(ForcedExitCase{"code 1", 1, {"Error: text 1472"}},
                                         ForcedExitCase{"code 2", 2, {"Error: text 1473"}},
                                         ForcedExitCase{"code 3", 3, {"Error: text 1408"}},
                                         ForcedExitCase{"code 0 has no box", 0, {}},
                                         ForcedExitCase{"code 4 has no box", 4, {}}),
                         tol::test::NameFromLabel(&ForcedExitCase::label));

// A skill that lacks an item names that item as a record of its id names it, not
// identified: the unidentified name, here "Knife".
TEST_F(ZcNotices, ASkillLackingAnItemNamesItUnidentified) {
    m_restore.Save(g_itemTable);
    // Both names are set and differ, so taking the wrong one shows in the line.
    g_itemTable[1201].m_identifiedName = "Dagger";
    g_itemTable[1201].m_unidentifiedName = "Knife";
    tol::test::UseNumberedMessages(m_restore, {{1536, "need %s x%d"}});
    // The item and the amount share one number: 1201 in the upper 16 bits and 3 in the lower. The
    // shift binds tighter than the or, so no brackets are needed.
    const Bytes packet = ByteWriter().u16(0x0110).u16(0).i32(1201 << 16 | 3).u8(0).u8(71).data();
    Feed(&CGameMode::OnSkillFailed, packet);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"need Knife x3"}));
}

struct StoreClosedCase {
    const char* label;
    int16_t result;
    std::string line;
    int chatShown;
};
void PrintTo(const StoreClosedCase& c, std::ostream* out) { *out << c.label; }

class BuyingStoreClosed : public ZcNotices, public testing::WithParamInterface<StoreClosedCase> {};

// Only the closing of result 3 opens the chat for its line.
TEST_P(BuyingStoreClosed, OpensTheChatOnlyForItsFirstReason) {
    m_restore.Save(g_windowMgr.m_chatWndShow);
    // Starts hidden, so a 1 afterwards can come only from the handler.
    g_windowMgr.m_chatWndShow = 0;
    Feed(&CGameMode::OnBuyingStoreClosed, ByteWriter().u16(0x081a).i16(GetParam().result).data());
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{GetParam().line}));
    EXPECT_EQ(g_windowMgr.m_chatWndShow, GetParam().chatShown);
}

// Both results write a line; they differ in whether the chat is opened for it.
INSTANTIATE_TEST_SUITE_P(Results, BuyingStoreClosed,
                         testing::Values(StoreClosedCase{"result 3", 3, "text 1743", 1},
                                         StoreClosedCase{"result 4", 4, "text 1744", 0}),
                         tol::test::NameFromLabel(&StoreClosedCase::label));

}  // namespace
