// The store search window: how it starts, the find request it builds from the names
// and prices typed, the server's answers, the pages and the store a double click asks
// to be shown.
#include <gtest/gtest.h>

#include <lauxlib.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/zone_packets.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "net/packet_trace.h"
#include "net/tol_connection.h"
#include "session/session.h"
#include "session/store_search.h"
#include "session/tables/item_tables.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/shops/store_search_wnd.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

using Bytes = std::vector<uint8_t>;

// Checks a store search window from the outside: each test sends it the messages a click or a
// server answer would bring, then reads its fields, the shared g_storeSearch hits and the packets
// caught on their way out. The request builders and the price reader are tested first, on their
// own, since they need no window. The fixture then fills small item and card tables, hooks message
// boxes and the packet trace, and only after that creates the window. Tests that expect packets
// run inside InGameMode.
TEST(StoreSearchRequests, FindHoldsThePricesThenTheItemIdsThenTheCardIds) {
    // The length field counts the whole packet: 15 fixed bytes plus 2 for each id, so three ids
    // give 15 + 6 = 21. Numbers are little endian, so 5000 (0x1388) goes out as 88 13 00 00, and
    // both counts stand before the first id.
    const Bytes find = BuildStoreSearchFind(1, 5000, 100, {501, 502}, {4001});
    const Bytes expected = {0xA9, 0x08, 21, 0, 1,    0x88, 0x13, 0,    0,    100, 0,
                            0,    0,    2,  1, 0xF5, 0x01, 0xF6, 0x01, 0xA1, 0x0F};
    EXPECT_EQ(find, expected);
    // This request has a fixed size of 12 bytes and so carries no length field. The owner comes
    // before the store, and the item id takes only two bytes.
    const Bytes show = BuildStoreSearchShow(0x01020304, 0x0A0B0C0D, 501);
    EXPECT_EQ(show, (Bytes{0xA3, 0x08, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 0xF5, 0x01}));
}

// A row for ReadPriceText; price is compared only when ok is true, so the 0 in the failing rows is
// a filler.
struct PriceCase {
    const char* text;
    bool ok;
    int32_t price;
};

// The quotes make an empty text or a leading space visible in a failure message.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PriceText : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceText, APriceMustReadBackAsItWasTyped) {
    // Starts at a value no row expects, so the empty text passes only if the reader really stores
    // 0.
    int32_t price = -7;
    EXPECT_EQ(ReadPriceText(GetParam().text, price), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(price, GetParam().price);
    }
}

// The failing rows are texts that a number would not print back as: "007" would come back as "7"
// and "+5" as "5". Empty text is the exception and reads as 0, and 2147483647 is the largest value
// an int32_t holds.
INSTANTIATE_TEST_SUITE_P(Texts, PriceText,
                         ::testing::Values(PriceCase{"", true, 0}, PriceCase{"150", true, 150},
                                           PriceCase{"2147483647", true, 2147483647}, PriceCase{"007", false, 0},
                                           PriceCase{"1e3", false, 0}, PriceCase{" 5", false, 0},
                                           PriceCase{"+5", false, 0}, PriceCase{"abc", false, 0}),
                         [](const ::testing::TestParamInfo<PriceCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index tells the rows apart instead of the text.
                             return "Case" + std::to_string(info.index) + (info.param.ok ? "Reads" : "Fails");
                         });

class StoreSearchWnd : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        tol::test::UseNumberedMessages(m_restore);
        // The globals are saved before they are cleared below, otherwise the emptied tables would
        // be what is kept.
        m_restore.Save(g_itemTable, g_cardTable, g_storeSearch, g_storeSearchWndOpen, g_session.m_storeSearchSelection);
        g_itemTable.clear();
        g_cardTable.clear();
        g_storeSearch = {};
        // Ids 600 to 620 share the word Potion, which gives 21 matches for one partial name.
        for (int i = 0; i < 21; ++i) g_itemTable[600 + i].m_identifiedName = kPotionNames[i];
        g_itemTable[4001].m_identifiedName = "Demo_Card";
        // Indexing alone creates the entry; the card needs a key in this table but no contents.
        g_cardTable[4001];
        // Records the text instead of opening a box, with a null text kept as an empty string.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            m_boxes.push_back(text ? text : "");
            return nullptr;
        };
        GetLuaBridge()->Open();
        // The window's size comes from this Lua function, so it has to be defined before
        // MakeWindow below; the width of 445 is what the Find button's position is later checked
        // against.
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function GetWindowInfo(id) return 445, 360, 0, 0 end"), 0);
        // Keeps a copy of each sent packet, in order, and ignores received ones. The sink that was
        // there before is held for TearDown.
        m_previousSink = SetPacketTraceSink([this](const TracedPacket& p) {
            if (p.direction == PacketDirection::Sent && p.bytes) m_sent.emplace_back(p.bytes, p.bytes + p.length);
        });
        m_window = dynamic_cast<UISerachStoreInfoWnd*>(g_windowMgr.MakeWindow(WID_SEARCHSTOREINFOWND));
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_window
        // without checking it.
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be taken out before the fixture is destroyed.
        SetPacketTraceSink(m_previousSink);
        GetTolConnection()->ResetQueues();
        ItemWindowTest::TearDown();
        GetLuaBridge()->Close();
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }

    // The card and price edits start disabled, so the edit is enabled before it is filled.
    void Type(UIEditCtrl* edit, const char* text) {
        edit->m_isDisabled = 0;
        edit->SetText(text);
    }
    // Sends the command straight to the window, so it arrives even while the Find button is
    // disabled.
    void Find() { m_window->SendMsg(nullptr, UM_COMMAND, UISerachStoreInfoWnd::ID_FIND, 0, 0, 0); }
    // Appends n hits with store ids from 100 and owner ids from 2000; the separate ranges make a
    // mix-up of the two show in a packet. A second call would add the same ids again.
    static void Hits(int n) {
        for (int i = 0; i < n; ++i) {
            StoreSearchHit hit;
            hit.storeId = 100 + i;
            hit.ownerAid = 2000 + i;
            hit.storeName = "Shop " + std::to_string(i);
            hit.item.SetItemName(600);
            g_storeSearch.hits.push_back(hit);
        }
    }

    static constexpr const char* kPotionNames[21] = {
        "Potion A", "Potion B", "Potion C", "Potion D", "Potion E", "Potion F", "Potion G",
        "Potion H", "Potion I", "Potion J", "Potion K", "Potion L", "Potion M", "Potion N",
        "Potion O", "Potion P", "Potion Q", "Potion R", "Potion S", "Potion T", "Potion U"};
    UISerachStoreInfoWnd* m_window = nullptr;
    std::vector<std::string> m_boxes;
    PacketTraceSink m_previousSink;
    std::vector<Bytes> m_sent;
};

TEST_F(StoreSearchWnd, ANewWindowSearchesSalesFromPageOneWithOnlyTheItemNameOpen) {
    EXPECT_EQ(m_window->m_page, 1);
    EXPECT_EQ(m_window->m_selIndex, -1);
    EXPECT_EQ(m_window->m_storeType, 0);
    EXPECT_EQ(m_window->m_saleRadio->GetState(), 1);
    EXPECT_EQ(m_window->m_buyRadio->GetState(), 0);
    EXPECT_EQ(m_window->m_itemEdit->m_isDisabled, 0);
    // Only the item name is needed for a search; the other three edits wait until they are
    // enabled.
    for (UIEditCtrl* e : {m_window->m_cardEdit, m_window->m_minPriceEdit, m_window->m_maxPriceEdit})
        EXPECT_EQ(e->m_isDisabled, 1);
    EXPECT_EQ(m_window->m_itemEdit->GetX(), 100);
    EXPECT_EQ(m_window->m_cardEdit->GetX(), 187);
    EXPECT_EQ(m_window->m_maxPriceEdit->GetX(), 364);
    // The button is placed from the right edge: 445 - 45 = 400.
    EXPECT_EQ(m_window->m_findButton->GetX(), 445 - 45);
    EXPECT_EQ(m_window->m_findButton->GetY(), 56);
    // With no hits there is no page to turn to, so both links are hidden.
    EXPECT_EQ(m_window->m_prevButton->GetShow(), 0);
    EXPECT_EQ(m_window->m_nextButton->GetShow(), 0);
}

TEST_F(StoreSearchWnd, TheBuyRadioChoosesBuyingStores) {
    m_window->SendMsg(m_window->m_buyRadio, UM_COMMAND, 156, 0, 0, 0);
    EXPECT_EQ(m_window->m_storeType, 1);
    EXPECT_EQ(m_window->m_saleRadio->GetState(), 0);
    EXPECT_EQ(m_window->m_buyRadio->GetState(), 1);
}

TEST_F(StoreSearchWnd, TwentyIdsAreSentAndTwentyOneAreTooMany) {
    InGameMode([&](WindowGameMode&) {
        // A partial search lets "Potion" match all 21 names, one more than a request may hold.
        m_window->m_isPartial = true;
        Type(m_window->m_itemEdit, "Potion");
        Find();
        // The refusal must leave the window idle, or the second Find below could not go out.
        EXPECT_TRUE(m_sent.empty());
        EXPECT_EQ(m_window->m_statusText, MsgStr(1784));
        EXPECT_FALSE(m_window->m_isSearching);

        g_itemTable.erase(620);
        Find();
        ASSERT_EQ(m_sent.size(), 1u);
        // Twenty ids make 15 + 40 = 55 bytes. The item count is at offset 13, after the header,
        // length, type and two four-byte prices (2 + 2 + 1 + 8).
        EXPECT_EQ(m_sent[0].size(), 15u + 2 * 20);
        EXPECT_EQ(m_sent[0][13], 20);
        EXPECT_TRUE(m_window->m_isSearching);
        EXPECT_TRUE(m_window->m_findButton->IsDisabled());
    });
}

struct FindCase {
    const char* name;
    const char* item;
    const char* card;
    const char* minPrice;
    const char* maxPrice;
    int statusMsg;  // 0: the request goes out
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// StoreSearchWnd already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StoreSearchFind : public StoreSearchWnd, public ::testing::WithParamInterface<FindCase> {};

TEST_P(StoreSearchFind, WhatIsTypedIsCheckedBeforeTheRequestGoesOut) {
    InGameMode([&](WindowGameMode&) {
        const FindCase& c = GetParam();
        Type(m_window->m_itemEdit, c.item);
        Type(m_window->m_cardEdit, c.card);
        Type(m_window->m_minPriceEdit, c.minPrice);
        Type(m_window->m_maxPriceEdit, c.maxPrice);
        Find();
        if (c.statusMsg == 0) {
            ASSERT_EQ(m_sent.size(), 1u);
            EXPECT_TRUE(m_window->m_isSearching);
            // Leaves only the lambda; the checks below are for refused input.
            return;
        }
        EXPECT_TRUE(m_sent.empty());
        EXPECT_EQ(m_window->m_statusText, MsgStr(c.statusMsg));
        EXPECT_FALSE(m_window->m_isSearching);
        EXPECT_FALSE(m_window->m_findButton->IsDisabled());
    });
}

// An empty maximum is not compared as 0: a minimum of 500 alone is sent, while 500 with a maximum
// of 100 is refused. Bad prices and a reversed range share message 1804.
INSTANTIATE_TEST_SUITE_P(Inputs, StoreSearchFind,
                         ::testing::Values(FindCase{"no item name", "", "", "", "", 1809},
                                           FindCase{"unknown item", "Sword", "", "", "", 1799},
                                           FindCase{"unknown card", "Potion A", "Nothing", "", "", 1812},
                                           FindCase{"card by name", "Potion A", "Demo_Card", "", "", 0},
                                           FindCase{"leading zero price", "Potion A", "", "007", "", 1804},
                                           FindCase{"maximum below minimum", "Potion A", "", "500", "100", 1804},
                                           FindCase{"minimum without maximum", "Potion A", "", "500", "", 0},
                                           FindCase{"a price range", "Potion A", "", "100", "500", 0}),
                         tol::test::NameFromLabel(&FindCase::name));

TEST_F(StoreSearchWnd, ServerAnswersSetTheStatusAndFreeTheFindButton) {
    Hits(3);
    // Set by hand, since no request was sent in this test.
    m_window->m_isSearching = true;
    // The first value tells success from failure and the second gives the result. An answer of no
    // stores also drops the hits of the earlier search.
    m_window->SendMsg(nullptr, UM_UPDATE, 1, UISerachStoreInfoWnd::kNoStores, 0, 0);
    EXPECT_TRUE(g_storeSearch.hits.empty());
    EXPECT_EQ(m_window->m_statusText, MsgStr(1803));
    EXPECT_FALSE(m_window->m_isSearching);
    m_window->SendMsg(nullptr, UM_UPDATE, 1, UISerachStoreInfoWnd::kNoMoreSearches, 0, 0);
    EXPECT_EQ(m_window->m_statusText, MsgStr(1798));
    m_window->SendMsg(nullptr, UM_UPDATE, 1, UISerachStoreInfoWnd::kNotYet, 0, 0);
    // This answer goes to a message box instead, and the status line is emptied.
    EXPECT_EQ(m_window->m_statusText, "");
    EXPECT_EQ(m_boxes, std::vector<std::string>{MsgStr(1800)});
    m_window->m_isSearching = true;
    // A first value of 0 means the search failed, which has its own status text.
    m_window->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    EXPECT_EQ(m_window->m_statusText, MsgStr(1102));
}

TEST_F(StoreSearchWnd, NextPastTheHitsHeldAsksTheServerOnlyWhileItHasMore) {
    InGameMode([&](WindowGameMode&) {
        // A page holds ten hits, so 15 fill page one and half of page two.
        Hits(15);
        m_window->SendMsg(nullptr, UM_UPDATE, 1, UISerachStoreInfoWnd::kFirstPage, 0, 0);
        EXPECT_EQ(m_window->m_nextButton->GetShow(), 1);
        m_window->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UISerachStoreInfoWnd::ID_NEXT, 0, 0, 0);
        EXPECT_EQ(m_window->m_page, 2);
        EXPECT_EQ(m_window->m_prevButton->GetShow(), 1);
        EXPECT_EQ(m_window->m_nextButton->GetShow(), 0);
        // The hidden link's message is sent anyway: with no hits left and none at the server, the
        // page must stay and nothing may be sent.
        m_window->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UISerachStoreInfoWnd::ID_NEXT, 0, 0, 0);
        EXPECT_EQ(m_window->m_page, 2);
        EXPECT_TRUE(m_sent.empty());
        g_storeSearch.moreResults = 1;
        m_window->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UISerachStoreInfoWnd::ID_NEXT, 0, 0, 0);
        // The page moves on as soon as the request is sent, before an answer arrives.
        EXPECT_EQ(m_window->m_page, 3);
        EXPECT_EQ(m_sent, std::vector<Bytes>{(Bytes{0x66, 0x03})});
        m_window->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UISerachStoreInfoWnd::ID_PREV, 0, 0, 0);
        EXPECT_EQ(m_window->m_page, 2);
    });
}

TEST_F(StoreSearchWnd, ADoubleClickOnAStoreNameAsksForThatStoreAndMarksItsOwner) {
    InGameMode([&](WindowGameMode&) {
        Hits(12);
        m_window->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UISerachStoreInfoWnd::ID_NEXT, 0, 0, 0);  // hits 10 and 11
        m_window->OnLBtnDblClk(200, 110);  // the item column: nothing asked
        EXPECT_TRUE(m_sent.empty());
        // Rows start at y 100 and are 25 high, so y 130 is row 1. On page two that is hit 10 + 1 =
        // 11, with owner 2011 and store 111.
        m_window->OnLBtnDblClk(80, 100 + 25 + 5);
        // The selection is the row on the page, not the index among all hits.
        EXPECT_EQ(m_window->m_selIndex, 1);
        ASSERT_EQ(m_sent.size(), 1u);
        EXPECT_EQ(m_sent[0], BuildStoreSearchShow(2011, 111, 600));
        EXPECT_EQ(g_session.m_storeSearchSelection[2], 2011);
        m_window->OnLBtnDblClk(80, 100 + 25 * 2 + 5);  // no hit there
        EXPECT_EQ(m_sent.size(), 1u);
    });
}

TEST_F(StoreSearchWnd, CloseTellsTheServerAndForgetsTheHits) {
    InGameMode([&](WindowGameMode&) {
        Hits(2);
        // Filled with other values first, so the reset to -1 can be seen.
        g_session.m_storeSearchSelection = {1, 2, 3};
        // Closing removes the window from the manager, so m_window must not be used after this
        // line.
        m_window->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
        EXPECT_EQ(m_sent, std::vector<Bytes>{(Bytes{0x3B, 0x08})});
        EXPECT_TRUE(g_storeSearch.hits.empty());
        EXPECT_EQ(g_session.m_storeSearchSelection, (std::array<int32_t, 3>{-1, -1, -1}));
        EXPECT_EQ(g_windowMgr.GetWindow(WID_SEARCHSTOREINFOWND), nullptr);
    });
}

}  // namespace
