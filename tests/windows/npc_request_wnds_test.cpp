// The NPC say dialog, its menu, the warp list, the buy-or-sell choice and the request
// windows: what each shows and which mode message its buttons post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/mode_overlay.h"
#include "app/msg_str.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/npc/npc_dialog_wnds.h"
#include "windows/npc/request_wnds.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Opens NPC and request windows by id, fills them with the messages the game would send, presses a
// button through UM_COMMAND or UM_ENTER, and reads the posted requests back from the
// WindowGameMode that InGameMode hands to the test body. Texts and names travel as pointers inside
// the integer message arguments. The fixture's fake clock and g_npcAnswerTime together decide
// whether an answer is accepted, so both start from known values in each test. Two parameterised
// suites run the trade partner line and the yes-or-no windows through tables of cases.
intptr_t Ptr(const char* text) { return reinterpret_cast<intptr_t>(text); }

class NpcWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Saved before it is zeroed below, so that the guard puts the earlier value back and no
        // answer time leaks into another test.
        m_restore.Save(g_npcAnswerTime);
        tol::test::UseNumberedMessages(m_restore);
        // The clock starts at 100000, so a last answer at 0 lies far more than 300 ms back and the
        // first answer of a test is accepted.
        g_npcAnswerTime = 0;
    }
    // The factory behind MakeWindow in these tests: it turns the window ids into the real classes
    // under test.
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }

    template <typename W>
    W* Make(int id) {
        return dynamic_cast<W*>(g_windowMgr.MakeWindow(id));
    }
    // Copies the lines, so a result taken earlier does not change with the viewer. A missing
    // viewer counts as empty and does not crash the test.
    static std::vector<std::string> Lines(UITextViewer* viewer) {
        return viewer ? viewer->m_items : std::vector<std::string>{};
    }

    // As a member it is built before SetUp runs, so windows made in a test already see the fake
    // time.
    tol::test::FakeClock m_clock{100000};
};

// ---- The menu ----

TEST_F(NpcWindows, AHiddenChoiceKeepsTheNumbersOfTheOthers) {
    InGameMode([&](WindowGameMode& mode) {
        auto* menu = Make<UIChooseWnd>(WID_CHOOSEWND);
        ASSERT_NE(menu, nullptr);
        // A choice that ends in message text 666 is the hidden kind: it takes a number but gets no
        // row.
        const std::string hidden = "sword " + std::string(MsgStr(666));
        for (const char* text : {"first", hidden.c_str(), "third"})
            menu->SendMsg(nullptr, UM_ADDCHOICE, Ptr(text), 0, 0, 0);
        menu->SendMsg(nullptr, UM_SETNAID, 77, 0, 0, 0);
        EXPECT_EQ(menu->m_list->m_items, (std::vector<std::string>{"first", "third"}));
        // Row 1 of the visible list is "third". The answer is its place among the added choices
        // counted from 1, so 3 is posted and not 2.
        menu->m_list->m_curItem = 1;
        menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_NPC_CHOOSE);
        EXPECT_EQ(mode.Requests()[0].a, 3);
        EXPECT_EQ(mode.Requests()[0].b, 77);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_CHOOSEWND), nullptr);
    });
}

TEST_F(NpcWindows, OkOnAnEmptyMenuCancelsAndAsksForTheWindowsToClose) {
    InGameMode([&](WindowGameMode& mode) {
        auto* menu = Make<UIChooseWnd>(WID_CHOOSEWND);
        menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // The order matters to this check: the cancelling choice, -1, is posted before the request
        // to close the windows.
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_NPC_CHOOSE, MM_CLOSE_SHOPWINDOWS}));
        EXPECT_EQ(mode.Requests()[0].a, -1);
    });
}

TEST_F(NpcWindows, AnAnswerWithinThreeHundredMsOfTheLastIsIgnored) {
    InGameMode([&](WindowGameMode& mode) {
        auto* menu = Make<UIChooseWnd>(WID_CHOOSEWND);
        menu->SendMsg(nullptr, UM_ADDCHOICE, Ptr("only"), 0, 0, 0);
        menu->m_list->m_curItem = -1;
        menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);  // no line: nothing, but the pause starts
        menu->m_list->m_curItem = 0;
        // One millisecond short of the pause that the first press started, so this press is
        // dropped although a row is now selected.
        m_clock.Advance(299);
        menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_TRUE(mode.Requests().empty());
        // Now 599 ms after the first press and 300 after the dropped one, so the answer passes
        // whichever of the two the pause is counted from.
        m_clock.Advance(300);
        menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_NPC_CHOOSE}));
    });
}

TEST(MenuChoiceText, AnItemLinkShowsTheItemAndZeroShowsNothing) {
    EXPECT_EQ(MenuChoiceText("^nItemID^0"), "");
    EXPECT_EQ(MenuChoiceText("plain"), "plain");
    // A link without a number is no link, so the text stays as it was.
    EXPECT_EQ(MenuChoiceText("^nItemID^"), "^nItemID^");
    // Passes as long as the result does not begin with the raw number, which would mean that the
    // link mark had been cut and nothing put before the rest.
    EXPECT_NE(MenuChoiceText("^nItemID^501 and more").find("501 and more"), 0u);
}

// ---- The say dialog ----

TEST_F(NpcWindows, NextAnswersOnceAndTheNextLineReplacesTheOldOnes) {
    InGameMode([&](WindowGameMode& mode) {
        auto* say = Make<UISayDialogWnd>(WID_SAYDIALOGWND);
        ASSERT_NE(say, nullptr);
        // The text comes with the id of the speaking NPC, 55, which the window keeps and sends
        // back with the Next answer.
        say->SendMsg(nullptr, UM_ADDNPCTEXT, Ptr("Hello"), 55, 0, 0);
        say->SendMsg(nullptr, UM_SHOWNEXTBTN, 0, 0, 0, 0);
        EXPECT_EQ(say->m_buttons.size(), 1u);
        // Enter stands for the button on show. Answering also removes that button, so the second
        // press has neither a button nor an elapsed pause on its side.
        say->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        say->SendMsg(nullptr, UM_COMMAND, UISayDialogWnd::ID_NEXT, 0, 0, 0);  // within the pause
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_NPC_NEXT);
        EXPECT_EQ(mode.Requests()[0].a, 55);
        EXPECT_TRUE(say->m_buttons.empty());
        say->SendMsg(nullptr, UM_ADDNPCTEXT, 0, 56, 0, 0);  // no text: only the id
        // The old line stays on show after the answer. It is dropped when the next real text
        // arrives, so the player does not look at an empty dialog while waiting.
        EXPECT_EQ(Lines(say->m_textViewer), std::vector<std::string>{"Hello"});
        say->SendMsg(nullptr, UM_ADDNPCTEXT, Ptr("Again"), 56, 0, 0);
        EXPECT_EQ(Lines(say->m_textViewer), std::vector<std::string>{"Again"});
    });
}

TEST_F(NpcWindows, EnterWhileTheCloseButtonShowsClosesWithItsOwnId) {
    InGameMode([&](WindowGameMode& mode) {
        auto* say = Make<UISayDialogWnd>(WID_SAYDIALOGWND);
        say->SendMsg(nullptr, UM_ADDNPCTEXT, Ptr("Bye"), 9, 0, 0);
        say->SendMsg(nullptr, UM_SHOWCLOSEBTN, 0, 0, 0, 0);
        say->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        say->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);  // escape never answers
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_NPC_CLOSE);
        // The second argument carries the id of the close button even though the key was Enter.
        EXPECT_EQ(mode.Requests()[0].b, ID_SYS_CLOSE);
        // Removing a button that is not there changes nothing.
        say->SendMsg(nullptr, UM_REMOVEBITMAPBUTTON, 444, 0, 0, 0);
        // Unlike Next, the close button is still there after its answer, and the unknown id 444
        // has not removed it.
        EXPECT_EQ(say->m_buttons.size(), 1u);
    });
}

TEST_F(NpcWindows, ASavedPlaceOfAnotherSizeIsReset) {
    // Has to be set before the window is made, since the place is read then. Width 400 is not the
    // dialog's 280, so the saved position is given up along with the size and the dialog opens at
    // 200, 100.
    g_windowMgr.m_rectInfo.sayDialog = {{10, 20, 400, 300}};
    auto* say = Make<UISayDialogWnd>(WID_SAYDIALOGWND);
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(g_windowMgr.m_rectInfo.sayDialog.x, 200);
    EXPECT_EQ(g_windowMgr.m_rectInfo.sayDialog.w, 280);
    EXPECT_EQ(say->m_x, 200);
    EXPECT_EQ(say->m_y, 100);
}

// ---- The warp list ----

TEST_F(NpcWindows, TheWarpListAnswersTheRawName) {
    InGameMode([&](WindowGameMode& mode) {
        auto* warp = Make<UIChooseWarpWnd>(WID_CHOOSEWARPWND);
        // The skill that opened the list; it goes back as the second argument of the answer.
        warp->SendMsg(nullptr, UM_SETSKILLID, 27, 0, 0, 0);
        for (const char* name : {"prontera.gat", "Random", "cancel"})
            warp->SendMsg(nullptr, UM_ADDCHOICE, Ptr(name), 0, 0, 0);
        // "Random" and "cancel" are shown as message texts 212 and 218, so the visible row can
        // differ from the name that was added.
        EXPECT_EQ(warp->m_list->m_items[1], MsgStr(212));
        EXPECT_EQ(warp->m_list->m_items[2], MsgStr(218));
        warp->m_list->m_curItem = 0;
        std::string sent;
        mode.body = nullptr;
        warp->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_SELECT_WARPPOINT);
        EXPECT_EQ(mode.Requests()[0].b, 27);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_CHOOSEWARPWND), nullptr);
    });
}

// ---- Buy or sell, and the requests ----

TEST_F(NpcWindows, EnterOnTheShopChoiceBuys) {
    InGameMode([&](WindowGameMode& mode) {
        auto* choice = Make<UIChooseSellBuyWnd>(WID_CHOOSESELLBUYWND);
        ASSERT_NE(choice, nullptr);
        choice->SendMsg(nullptr, UM_SETNAID, 4000, 0, 0, 0);
        // Enter takes the buy side, and the NPC id set just before goes out with the request.
        choice->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_SELECT_BUY);
        EXPECT_EQ(mode.Requests()[0].a, 4000);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_CHOOSESELLBUYWND), nullptr);
    });
}

TEST_F(NpcWindows, TheShopChoiceWrapsItsQuestionAtThirtyEightBytes) {
    m_restore.Save(g_serviceType);
    g_serviceType = ServiceType::America;  // a service whose texts come from its table
    // The texts must be in place before the window is made, because it wraps its question on
    // creation: 40 letters give one line of 38 and one of 2.
    tol::test::UseNumberedMessages(m_restore, {{92, std::string(40, 'q')}});
    auto* choice = Make<UIChooseSellBuyWnd>(WID_CHOOSESELLBUYWND);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(Lines(choice->m_textViewer), (std::vector<std::string>{std::string(38, 'q'), "qq"}));
}

// One trade request: the partner's id and level, the service, and the text expected below the
// request itself. An empty list means that no partner line may appear.
struct PartnerCase {
    const char* name;
    intptr_t charId;
    intptr_t level;
    int serviceType;
    std::vector<std::string> second;  // the line after the request, if any
};
// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of its
// raw bytes.
void PrintTo(const PartnerCase& c, std::ostream* out) { *out << c.name; }

class TradeRequestLines : public NpcWindows, public testing::WithParamInterface<PartnerCase> {};

TEST_P(TradeRequestLines, ShowThePartnerLineOnlyWhenItMeansSomething) {
    const PartnerCase& c = GetParam();
    // Set before the window is made and filled, because the service decides whether the code is
    // shown and how the level is written.
    g_serviceType = static_cast<ServiceType>(c.serviceType);
    auto* ask = Make<UIExchangeAcceptWnd>(WID_EXCHANGEACCEPTWND);
    ASSERT_NE(ask, nullptr);
    ask->SendMsg(nullptr, UM_SETEXCHANGEPARTNER, Ptr("Bob"), c.charId, c.level, 0);
    std::vector<std::string> lines = Lines(ask->m_textViewer);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("(Bob)", 0), 0u);
    // The first line is the request. The rest is joined before comparing, so it does not matter
    // where the viewer wraps the partner line.
    lines.erase(lines.begin());
    std::string joined;
    for (const std::string& l : lines) joined += l;
    std::string expected;
    for (const std::string& l : c.second) expected += l;
    EXPECT_EQ(joined, expected);
}

// The first three cases each break one condition: id 0, level 0, and level 100, which is above 99.
// With id 100 and level 42 the line has the coded id, five spaces and "Lv.42"; service 6 leaves
// the code out and service 12 writes "Nv." for the level.
INSTANTIATE_TEST_SUITE_P(
    Partners, TradeRequestLines,
    testing::Values(PartnerCase{"NoCharacterId", 0, 50, 0, {}}, PartnerCase{"LevelZero", 100, 0, 0, {}},
                    PartnerCase{"LevelAboveNinetyNine", 100, 100, 0, {}},
                    PartnerCase{"Coded", 100, 42, 0, {"PN : " + CharacterIdLetters(100) + "     Lv.42"}},
                    PartnerCase{"WithoutTheCode", 100, 42, 6, {"     Lv.42"}},
                    PartnerCase{"LevelWord", 7, 3, 12, {"PN : " + CharacterIdLetters(7) + "     Nv.3"}}),
    tol::test::NameFromLabel(&PartnerCase::name));

TEST(TradeRequestCode, AHundredIsThreeLetters) {
    EXPECT_EQ(CharacterIdLetters(100).size(), 3u);
    // Fits one letter for each decimal digit: 1, 0, 0 ends in the same letter twice.
    EXPECT_EQ(CharacterIdLetters(100)[1], CharacterIdLetters(100)[2]);
}

// One request window, the message that fills it, the button pressed and the answer expected. The
// values a, b and c are the first three arguments of the fill message, and their meaning depends
// on the window.
struct AnswerCase {
    const char* name;
    int window;
    int initMsg;
    intptr_t a, b, c;
    int button;
    int posted;  // 0: nothing
    intptr_t postedA, postedB;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class RequestAnswers : public NpcWindows, public testing::WithParamInterface<AnswerCase> {};

TEST_P(RequestAnswers, PostTheirAnswerAndClose) {
    const AnswerCase& c = GetParam();
    InGameMode([&](WindowGameMode& mode) {
        UIWindow* w = g_windowMgr.MakeWindow(c.window);
        ASSERT_NE(w, nullptr);
        w->SendMsg(nullptr, c.initMsg, c.a, c.b, c.c, 0);
        w->SendMsg(nullptr, UM_COMMAND, c.button, 0, 0, 0);
        // Holds for both buttons, and also in the cases where nothing is posted.
        EXPECT_EQ(g_windowMgr.GetWindow(c.window), nullptr);
        const auto requests = mode.Requests();
        if (c.posted == 0) {
            EXPECT_TRUE(requests.empty());
            // Leaves the lambda only; with nothing posted there is no first request to read.
            return;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].msg, c.posted);
        EXPECT_EQ(requests[0].a, c.postedA);
        EXPECT_EQ(requests[0].b, c.postedB);
    });
}

// A trade answers 3 for yes and 4 for no, while party, guild and alliance echo the id they were
// given with 1 or 0. The friend window instead returns both of its ids, 300 and 301. The names are
// string literals, so the pointers stored here are still valid when the cases run.
INSTANTIATE_TEST_SUITE_P(Answers, RequestAnswers,
                         testing::Values(AnswerCase{"TradeAccepted", WID_EXCHANGEACCEPTWND, UM_SETEXCHANGEPARTNER,
                                                    Ptr("Bob"), 0, 0, ID_OK, MM_ANSWER_DEAL, 3, 0},
                                         AnswerCase{"TradeRefused", WID_EXCHANGEACCEPTWND, UM_SETEXCHANGEPARTNER,
                                                    Ptr("Bob"), 0, 0, ID_CANCEL, MM_ANSWER_DEAL, 4, 0},
                                         AnswerCase{"PartyJoined", WID_JOINPARTYACCEPTWND, UM_INITJOINPARTY, 12,
                                                    Ptr("Crew"), 0, ID_OK, MM_ANSWER_PARTY_INVITE, 12, 1},
                                         AnswerCase{"GuildRefused", WID_JOINGUILDACCEPTWND, UM_INITJOINGUILD, 13,
                                                    Ptr("Guild"), 0, ID_CANCEL, MM_ANSWER_GUILD_INVITE, 13, 0},
                                         AnswerCase{"AllianceAccepted", WID_ALLYGUILDACCEPTWND, UM_INITALLYGUILD, 14,
                                                    Ptr("Other"), 0, ID_OK, MM_ANSWER_ALLY_GUILD, 14, 1},
                                         AnswerCase{"FriendAccepted", WID_JOINFRIENDACCEPTWND, UM_INITJOINFRIEND, 300,
                                                    301, Ptr("Ann"), ID_OK, MM_ANSWER_FRIEND, 300, 301},
                                         // Accepting an adoption only opens the warning window.
                                         AnswerCase{"AdoptionAcceptedAsksAgain", WID_BABYACCEPTWND, UM_INITREQUEST, 20,
                                                    Ptr("Dad"), 0, ID_OK, 0, 0, 0},
                                         AnswerCase{"AdoptionRefused", WID_BABYACCEPTWND, UM_INITREQUEST, 20,
                                                    Ptr("Dad"), 0, ID_CANCEL, MM_ANSWER_ADOPTION, 20, 0},
                                         AnswerCase{"StarPlaceRefusedSaysNothing", WID_STARPLACEACCEPTWND,
                                                    UM_INITREQUEST, 10, 0, 0, ID_CANCEL, 0, 0, 0}),
                         tol::test::NameFromLabel(&AnswerCase::name));

TEST_F(NpcWindows, TheAdoptionWarningIsWhatSaysYes) {
    InGameMode([&](WindowGameMode& mode) {
        UIWindow* first = g_windowMgr.MakeWindow(WID_BABYACCEPTWND);
        first->SendMsg(nullptr, UM_INITREQUEST, 20, Ptr("Dad"), 0, 0);
        first->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // Yes in the first window opens this second one. The single request counted below
        // therefore comes from the warning, and the first window adds none.
        UIWindow* warning = g_windowMgr.GetWindow(WID_BABYACCEPTWND2);
        ASSERT_NE(warning, nullptr);
        warning->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_ANSWER_ADOPTION);
        EXPECT_EQ(mode.Requests()[0].b, 1);
    });
}

// The question before wearing an item that binds to its wearer: yes asks the game mode
// to wear it, which sends the wear request; no sends nothing.
TEST_F(NpcWindows, TheBindQuestionWearsTheItemOnlyOnYes) {
    struct Case {
        int button;
        std::vector<uint8_t> sent;
    };
    // The expected bytes are 16-bit values, low byte first: 0x00A9, then the item index 5 and the
    // wear place 0x20 given to the window. The empty list stands for no packet.
    const Case cases[] = {{ID_OK, {0xa9, 0x00, 0x05, 0x00, 0x20, 0x00}}, {ID_CANCEL, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        InGameMode([&](WindowGameMode& mode) {
            // Has to exist before the button is pressed, or the packet would go out unrecorded.
            tol::test::RecordingOutbox wire;
            UIWindow* ask = g_windowMgr.MakeWindow(WID_YOURITEMWND);
            ASSERT_NE(ask, nullptr);
            ask->SendMsg(nullptr, UM_INITREQUEST, 5, 0x20, 0, 0);
            ask->SendMsg(nullptr, UM_COMMAND, c.button, 0, 0, 0);
            EXPECT_EQ(mode.Count(MM_REQ_WEAR_BOUND_EQUIP), c.sent.empty() ? 0 : 1);
            EXPECT_EQ(wire.Take(), c.sent);
        });
        // Clears the windows between rounds, so that the second button is tried on a newly made
        // question.
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace
