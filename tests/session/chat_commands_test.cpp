// The chat-input recogniser and its slash-command table: the rules in their order,
// the text-carrying commands' offsets, the argument rows and the sorted table.
#include "tests/session/session_fixture.h"

#include "platform/text/code_page.h"
#include "tests/support/case_name.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using tol::test::SessionTest;

// A UTF-8 text in code page 949, as the client's tables hold it.
std::string Cp949(const char* utf8) { return tol::text::FromUtf8(utf8, 949); }

// One line of input and what ParseChatInput must make of it. For a command that carries text,
// result is the byte offset where the text starts; otherwise it is 0 or -1. Arguments not listed
// are expected to be empty strings.
struct ParseCase {
    const char* label;
    std::string line;
    int code;
    int result;
    std::array<std::string, 3> args;
};
// Found by googletest through argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Failures then show the label instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.label; }

// Each case runs on a fixture object of its own, so a command that changes the session cannot
// disturb the next case.
class ParseChatInputTest : public SessionTest, public testing::WithParamInterface<ParseCase> {};

TEST_P(ParseChatInputTest, GivesTheCodeTheOffsetAndTheArguments) {
    const ParseCase& c = GetParam();
    // The home service's message texts stand for the emotion commands.
    g_serviceType = ServiceType::Korea;
    // Must come before the table is built, because some entries take their text from the loaded
    // messages, such as the Korean one for the heart emotion.
    LoadMsgStrings();
    session->InitChatCommandTable();
    // Starts at a value that no case expects, so a path that forgets to set the code is caught.
    int code = -99;
    std::array<std::string, 3> args;
    EXPECT_EQ(session->ParseChatInput(c.line.c_str(), code, args), c.result);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(args, c.args);
}

// Offsets count bytes in code page 949: "/ㅠ  hi" has one byte for the slash, two for the letter
// and two blanks, so its text starts at 5. Word counts include the command itself. "/mm prontera
// 10" has three words, too few for coordinates, so the 10 is dropped and both become "0". "/item
// red potion" keeps its two words together, but a fourth word leaves only "red". "/red" puts a
// blank after each word it joins, hence the one at the end of "a b ".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseChatInputTest,
    testing::Values(
        ParseCase{"plain chat", "hello there", CHATCMD_NONE, 0, {}},
        ParseCase{"a blank before the slash is plain chat", " /who", CHATCMD_NONE, 0, {}},
        ParseCase{"empty line", "", CHATCMD_UNKNOWN, -1, {}}, ParseCase{"blanks only", "    ", CHATCMD_UNKNOWN, -1, {}},
        ParseCase{"double slash only", "//", CHATCMD_UNKNOWN, -1, {}},
        ParseCase{"capital B with text", "/B hello", CHATCMD_B, 3, {}},
        ParseCase{"b alone ends at the line end", "/b", CHATCMD_B, 2, {}},
        ParseCase{"korean b with text", Cp949("/ㅠ  hi"), CHATCMD_B, 5, {}},
        ParseCase{"local blue in korean", Cp949("/지역파란말 x"), CHATCMD_MB, 12, {}},
        ParseCase{"kill carries text", "/kill Someone", CHATCMD_KILL, 6, {}},
        ParseCase{"ex alone is the list", "/ex", CHATCMD_EX_LIST, -1, {}},
        ParseCase{"ex with a name of blanks", "/ex Big Bad Wolf", CHATCMD_EX, -1, {"Big Bad Wolf", "", ""}},
        ParseCase{"korean block", Cp949("/차단 Who"), CHATCMD_EX, -1, {"Who", "", ""}},
        ParseCase{"in with a name", "/in Bob", CHATCMD_IN, -1, {"Bob", "", ""}},
        ParseCase{"guild chat from byte 11", "/guildchat hi all", CHATCMD_GUILDCHAT, -1, {"hi all", "", ""}},
        ParseCase{"deal alone is unknown", "/deal", CHATCMD_UNKNOWN, -1, {}},
        ParseCase{"guild alone is unknown", "/guild", CHATCMD_UNKNOWN, -1, {}},
        ParseCase{"deal with a name", "/deal Bob", CHATCMD_DEAL, -1, {"Bob", "", ""}},
        ParseCase{"mapmove with one word", "/mm prontera", CHATCMD_MAPMOVE, -1, {"prontera", "0", "0"}},
        ParseCase{"mapmove with two words", "/mm prontera 10", CHATCMD_MAPMOVE, -1, {"prontera", "0", "0"}},
        ParseCase{"mapmove with three words", "/mm prontera 10 20", CHATCMD_MAPMOVE, -1, {"prontera", "10", "20"}},
        ParseCase{"shift takes three of five", "/shift a b c d e", CHATCMD_SHIFT, -1, {"a", "b", "c"}},
        ParseCase{"item of three words", "/item red potion", CHATCMD_ITEM_MONSTER, -1, {"red potion", "", ""}},
        ParseCase{"item of four words", "/item red potion x", CHATCMD_ITEM_MONSTER, -1, {"red", "", ""}},
        ParseCase{"red joins the later words", "/red a b", CHATCMD_RED, -1, {"a b ", "", ""}},
        ParseCase{"v with a value", "/v 200", CHATCMD_V, -1, {"200", "", ""}},
        ParseCase{"cmt needs four words", "/cmt 1 2", CHATCMD_UNKNOWN, -1, {}},
        ParseCase{"cmt of four words", "/cmt 1 2 3", CHATCMD_CHANGEMAPTYPE, -1, {"1", "2", "3"}},
        ParseCase{"showname answers zero", "/showname", CHATCMD_SHOWNAME, 0, {}},
        ParseCase{"recruit takes no words", "/recruit x", CHATCMD_UNKNOWN, -1, {}},
        ParseCase{"help is the first entry added", "/help", CHATCMD_HELP, -1, {}},
        ParseCase{"korean j is the first entry added", Cp949("/ㅈ"), CHATCMD_WHO, -1, {}},
        ParseCase{"emotion in capitals", "/HEART", CHATCMD_E_HEART, -1, {}},
        ParseCase{"message text entry", Cp949("/하트"), CHATCMD_E_HEART, -1, {}},
        ParseCase{"unknown command", "/nosuchthing", CHATCMD_UNKNOWN, -1, {}},
        ParseCase{"mixed case alias is not reached", "/rlQma", CHATCMD_UNKNOWN, -1, {}}),
    tol::test::NameFromLabel(&ParseCase::label));

TEST_F(SessionTest, TheCommandTableHolds289EntriesSortedByTheirBytes) {
    session->InitChatCommandTable();
    const auto& table = session->m_chatCommandTable;
    // The count is fixed on purpose of the check: adding or removing a command means changing this
    // number and the test's name.
    ASSERT_EQ(table.size(), 289u);
    // Compares as unsigned bytes, because where char is signed, Korean bytes from 0x80 up would
    // sort before ASCII. Equal texts also pass as sorted; for those, the parse cases above expect
    // the entry added first.
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const ChatCommandEntry& a, const ChatCommandEntry& b) {
        return std::lexicographical_compare(
            a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
            [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
    }));
    EXPECT_EQ(session->m_helpCommandList.size(), 20u);
    EXPECT_EQ(session->m_helpCommandList.front().text, "/taekwon");
    EXPECT_EQ(session->m_helpCommandList.back().code, CHATCMD_EXALL);
    // An ASSERT, since the lines below index into the list.
    ASSERT_EQ(session->m_windowNameList.size(), 17u);
    EXPECT_EQ(session->m_windowNameList[0].text, "Chat");
    EXPECT_EQ(session->m_windowNameList[0].code, 'C');
    EXPECT_EQ(session->m_shortcutLabelList.back(), "Alt + J");
}

TEST_F(SessionTest, ThePortugueseServiceNamesItsWindowsInPortuguese) {
    g_serviceType = ServiceType::Brazil;
    // The service is set before this call because the window names are chosen while the table is
    // built.
    session->InitChatCommandTable();
    EXPECT_EQ(session->m_windowNameList[3].text, "Configura\xE7\xE3o");
    EXPECT_EQ(session->m_windowNameList[9].text, "Cl?");
}

TEST_F(SessionTest, MinimalEffectsFlipBothFlagsAndSayWhich) {
    g_serviceType = ServiceType::Korea;
    LoadMsgStrings();
    int code = 0;
    std::array<std::string, 3> args;
    // The command does its work inside ParseChatInput and comes back as CHATCMD_RED with result 0,
    // not with a code of its own.
    EXPECT_EQ(session->ParseChatInput("/mineffect", code, args), 0);
    EXPECT_EQ(code, CHATCMD_RED);
    EXPECT_EQ(session->m_isMinEffect, 1);
    EXPECT_EQ(session->m_userMinEffect, 1);
    // The Korean name flips the same two flags, so the second call undoes the first.
    EXPECT_EQ(session->ParseChatInput(Cp949("/최소화").c_str(), code, args), 0);
    EXPECT_EQ(session->m_isMinEffect, 0);
    EXPECT_EQ(session->m_userMinEffect, 0);
}

TEST_F(SessionTest, AStatRaiseStoresItsCountCutToAByte) {
    int stat = -1, count = -1;
    // Both locals start at -1, so the checks below also prove that this hook was called.
    GetSessionGameSeam().setPendingStatRaise = [&](int s, uint8_t c) { stat = s, count = c; };
    int code = 0;
    std::array<std::string, 3> args;
    EXPECT_EQ(session->ParseChatInput("/luk+ 300", code, args), 0);
    EXPECT_EQ(code, CHATCMD_STAT_RAISE);
    EXPECT_EQ(stat, 2);
    // The count passes through a uint8_t: 300 - 256 = 44. Numbers above 255 wrap around rather
    // than stop at the top.
    EXPECT_EQ(count, 44);
}

TEST_F(SessionTest, HiSetsTheGreetingText) {
    int code = 0;
    std::array<std::string, 3> args;
    EXPECT_EQ(session->ParseChatInput("/hi good morning", code, args), -1);
    EXPECT_EQ(code, CHATCMD_HI);
    // The argument holds only the first word, while the greeting text takes all the words, each
    // followed by a blank.
    EXPECT_EQ(args[0], "good");
    EXPECT_EQ(g_windowMgr.m_chatText, "good morning ");
}

}  // namespace
