// The NPC talk, NPC shop, trade, storage, cart, vending, buying store, cash shop and
// store search handlers, fed packets built here.
#include "tests/game/item_fixture.h"

#include "game/zc_npc.h"
#include "net/packet_key_seed.h"
#include "platform/base/byte_io.h"
#include "session/store_search.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"

namespace {

using tol::ByteWriter;
using tol::test::ProbeWindow;
using Bytes = std::vector<uint8_t>;
using Handler = void (CGameMode::*)(const uint8_t*, size_t);

// Writes the buffer's whole size, header included, into the two bytes at offset 2, so the caller
// must already have put the id and a two-byte placeholder there. For example, NpcText with "Yes"
// is 2 + 2 + 4 + 3 = 11 bytes and gets length 11. Tests that need a false length skip this call.
Bytes Var(ByteWriter& w) {
    w.patchU16(2, static_cast<uint16_t>(w.data().size()));
    return w.data();
}

// Builds an identified item of type 3 as the inventory or a shop list would hold it. The index is
// what packets refer to, while the item id is kept only through SetItemName.
ITEM_INFO Held(int index, int itemId, int count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemName(itemId);
    item.m_num = count;
    item.m_itemType = 3;
    item.m_isIdentified = 1;
    return item;
}

class EconomyPacketTest : public tol::test::ItemPacketTest {
protected:
    void SetUp() override {
        ItemPacketTest::SetUp();
        CSession& s = g_session;
        // Saved before the clears below, so that the guard holds the values from before the test
        // and not the emptied ones. A test that writes another session value must see that it is
        // saved too.
        m_restore.Save(s.m_shopItemList, s.m_purchaseList, s.m_sellList, s.m_vendorItemList, s.m_myShopItemList,
                       s.m_shopMakeList, s.m_otherDealItems, s.m_otherDealZeny, s.m_refuseRequests, s.m_vendingSlots,
                       s.m_buyingStoreSlots, s.m_cartCount, s.m_cartMaxCount, s.m_cartWeight, s.m_cartMaxWeight,
                       s.m_cashPoints, s.m_secondPoints, s.m_isPortalUser, g_storeSearch);
        s.m_shopItemList.clear();
        s.m_vendorItemList.clear();
        s.m_myShopItemList.clear();
        s.m_refuseRequests = 0;
        s.m_isPortalUser = 0;
        // The trade tests count from this amount: an offer of 200 must leave 800.
        s.m_zeny = 1000;
        s.m_dealZeny = 0;
        s.m_dealItems = {};
        g_storeSearch = {};
        // With an all-zero key the packet ids leave unchanged, which lets a test compare sent
        // bytes such as e6 00 04 literally.
        SeedPacketKey(0, 0, 0);
    }

    // Gives null when the manager has no such window, but also when the window is not a
    // ProbeWindow. A null result therefore proves a window closed only for ids that are made as
    // probes, so a new window under test belongs in the list below.
    ProbeWindow* Open(int id) const {
        auto* w = dynamic_cast<ProbeWindow*>(g_windowMgr.GetWindow(id));
        return w;
    }
    // Returns the message ids in the order the window got them. A missing window gives an empty
    // list, so comparing with a non-empty list also proves that the window is open, while calling
    // back() on the result needs a window that has received something.
    std::vector<int> MsgsOf(int id) const {
        std::vector<int> out;
        if (ProbeWindow* w = Open(id))
            for (const auto& m : w->msgs)
                if (m.msg != UM_SETINFO) out.push_back(m.msg);  // the manager's own, at making
        return out;
    }

    // As a member this is built with the fixture, before SetUp runs, so windows that a handler
    // makes for these ids during a test are probes that record their messages.
    tol::test::ProbeClasses economy{{WID_SAYDIALOGWND, WID_CHOOSEWND, WID_ITEMSHOPWND, WID_ITEMPURCHASEWND,
                                     WID_ITEMSELLWND, WID_CHOOSESELLBUYWND, WID_EXCHANGEWND, WID_EXCHANGEACCEPTWND,
                                     WID_MERCHANTITEMSHOPWND, WID_MERCHANTITEMPURCHASEWND, WID_MERCHANTITEMMYSHOPWND,
                                     WID_MERCHANTSHOPMAKEWND, WID_PCOINWND, WID_SEARCHSTOREINFOWND,
                                     WID_NPCEDITDIALOGWND, WID_NPCTEXTEDITDIALOGWND}};
};

// The text goes in without a closing zero, so only the length field tells the handler where it
// ends. Taking a std::string lets a case carry a zero inside the text.
Bytes NpcText(uint16_t id, uint32_t npc, const std::string& text) {
    ByteWriter w;
    w.u16(id).u16(0).u32(npc).bytes(text.data(), text.size());
    return Var(w);
}

// The form without a length field: always six bytes, the id and then the NPC.
Bytes NpcFixed(uint16_t id, uint32_t npc) {
    ByteWriter w;
    w.u16(id).u32(npc);
    return w.data();
}

// ---- The menu's pieces ----

struct ChoiceCase {
    const char* name;
    // A std::string rather than a char pointer, because one case has a zero in the middle of its
    // text.
    std::string text;
    std::vector<std::string> choices;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class NpcChoices : public EconomyPacketTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(NpcChoices, EachNonEmptyPieceIsOneChoice) {
    const ChoiceCase& c = GetParam();
    // A choice's text lives only while the packet is handled: it is read as it is sent.
    std::vector<std::string> added;
    // Must stand before the seam is replaced below, or the guard would keep the test's own
    // function, whose reference to the local list dangles once the test returns.
    tol::test::RestoreGuard keep{GetUIWindowSeam().newWindow};
    // The capture copies the current maker before the assignment takes effect, so the new function
    // calls the old one and not itself. Windows are still made as probes, and only the menu gets
    // the extra hook.
    GetUIWindowSeam().newWindow = [&added, made = GetUIWindowSeam().newWindow](int id) {
        UIWindow* w = made(id);
        // The hook is set before the window is handed back, so the choices sent right after it is
        // made are already caught.
        if (auto* probe = dynamic_cast<ProbeWindow*>(w); probe && id == WID_CHOOSEWND)
            probe->onMsg = [&added](ProbeWindow*, int msg, intptr_t text) {
                if (msg == UM_ADDCHOICE) added.emplace_back(reinterpret_cast<const char*>(text));
                return 0;
            };
        return w;
    };
    Feed(&CGameMode::Zc_NpcChoices, NpcText(0xb7, 77, c.text));
    ProbeWindow* menu = Open(WID_CHOOSEWND);
    ASSERT_NE(menu, nullptr);
    // Stays 0 if the menu is never told its NPC, which makes the comparison with 77 fail.
    uint32_t npc = 0;
    for (const auto& m : menu->msgs)
        if (m.msg == UM_SETNAID) npc = static_cast<uint32_t>(m.wparam);
    EXPECT_EQ(added, c.choices);
    EXPECT_EQ(npc, 77u);
    EXPECT_EQ(mode.m_npcDialogBusy, 1);
}

// "a::b:" splits into "a", an empty piece, "b" and another empty piece, and the empty ones are
// dropped. The explicit 7 in the last case counts the zero and the four... characters around it as
// well; without it the string would end at the zero and the case would only hold "x:y".
INSTANTIATE_TEST_SUITE_P(Menus, NpcChoices,
                         testing::Values(ChoiceCase{"DoubleAndTrailingColons", "a::b:", {"a", "b"}},
                                         ChoiceCase{"OnlyColons", ":::", {}}, ChoiceCase{"OneChoice", "Yes", {"Yes"}},
                                         // The packet ends the text: what follows a zero is not offered.
                                         ChoiceCase{"StopsAtTheFirstZero", std::string("x:y\0z:w", 7), {"x", "y"}}),
                         tol::test::NameFromLabel(&ChoiceCase::name));

TEST(NpcMenuText, SplitsOnlyTheGivenText) {
    // No text means no choices, not one empty choice.
    EXPECT_EQ(SplitNpcChoices(""), std::vector<std::string>{});
    EXPECT_EQ(SplitNpcChoices("a:"), std::vector<std::string>{"a"});
}

// ---- Say, next, close ----

TEST_F(EconomyPacketTest, CloseWithTheSayDialogOpenKeepsItBusy) {
    // The say dialog is made by this packet, and its being open is what decides how the end packet
    // is handled further down.
    Feed(&CGameMode::Zc_NpcText, NpcText(0xb4, 55, "Hello"));
    EXPECT_EQ(mode.m_npcId, 55u);
    Feed(&CGameMode::Zc_NpcTalkEnd, NpcFixed(0xb6, 55));
    // The server has ended the talk, but the dialog still waits for the player to press its close
    // button, so the mode remains busy.
    EXPECT_EQ(mode.m_npcDialogBusy, 1);
    EXPECT_EQ(MsgsOf(WID_SAYDIALOGWND), (std::vector<int>{UM_ADDNPCTEXT, UM_CLEARDLGBTN, UM_SHOWCLOSEBTN}));
}

TEST_F(EconomyPacketTest, CloseWithoutTheSayDialogEndsTheTalkAndClosesBoth) {
    // A menu alone, with no say dialog, is the state that lets the end packet finish the talk at
    // once.
    Feed(&CGameMode::Zc_NpcChoices, NpcText(0xb7, 55, "a:b"));
    ASSERT_NE(Open(WID_CHOOSEWND), nullptr);
    // The end comes from NPC 56 although the menu came from 55: the windows close all the same,
    // and m_npcId takes the id of the latest packet.
    Feed(&CGameMode::Zc_NpcTalkEnd, NpcFixed(0xb6, 56));
    EXPECT_EQ(mode.m_npcDialogBusy, 0);
    EXPECT_EQ(mode.m_npcId, 56u);
    EXPECT_EQ(Open(WID_CHOOSEWND), nullptr);
    EXPECT_EQ(Open(WID_SAYDIALOGWND), nullptr);
}

TEST_F(EconomyPacketTest, NextOpensTheDialogAndShowsItsButton) {
    // No text came first, so the handler has to make the dialog itself before it can show the
    // button.
    Feed(&CGameMode::Zc_NpcTalkPause, NpcFixed(0xb5, 9));
    EXPECT_EQ(MsgsOf(WID_SAYDIALOGWND), (std::vector<int>{UM_SHOWNEXTBTN}));
    EXPECT_EQ(mode.m_npcDialogBusy, 1);
}

TEST_F(EconomyPacketTest, ANumberIsAskedOnlyForAnNpcInSight) {
    // The unknown id goes first, while the window cannot be there yet, so the null check proves
    // that this packet opened nothing.
    Feed(&CGameMode::Zc_NpcAsksNumber, NpcFixed(0x142, 4242));
    EXPECT_EQ(Open(WID_NPCEDITDIALOGWND), nullptr);
    Feed(&CGameMode::Zc_NpcAsksNumber, NpcFixed(0x142, 300));
    EXPECT_EQ(MsgsOf(WID_NPCEDITDIALOGWND), (std::vector<int>{UM_SETNAID}));
    // A text may also be asked by no NPC at all (id 0).
    Feed(&CGameMode::Zc_NpcAsksText, NpcFixed(0x1d4, 0));
    EXPECT_EQ(MsgsOf(WID_NPCTEXTEDITDIALOGWND), (std::vector<int>{UM_SETNAID}));
}

// ---- The shop ----

Bytes SellList(std::initializer_list<std::array<uint32_t, 3>> entries) {
    // Each entry is ten bytes: the inventory index in two, then two prices of four bytes each. Two
    // entries make a packet of 4 + 20 = 24 bytes.
    ByteWriter w;
    w.u16(0xc7).u16(0);
    for (const auto& e : entries) w.u16(static_cast<uint16_t>(e[0])).u32(e[1]).u32(e[2]);
    return Var(w);
}

TEST_F(EconomyPacketTest, ASellListSkipsIndexesTheInventoryLacks) {
    // Only index 2 is in the inventory. The record for index 9 is well formed but has no item to
    // sell, so one entry remains, and its price is the first of the two sent.
    g_session.m_inventoryList.push_back(Held(2, 501, 7));
    Feed(&CGameMode::Zc_NpcShopSellList, SellList({{2, 10, 12}, {9, 50, 60}}));
    ASSERT_EQ(g_session.m_shopItemList.size(), 1u);
    EXPECT_EQ(g_session.m_shopItemList.front().m_itemIndex, 2);
    EXPECT_EQ(g_session.m_shopItemList.front().m_price, 10);
    EXPECT_NE(Open(WID_ITEMSELLWND), nullptr);
}

TEST_F(EconomyPacketTest, ABuyListFillsTheShopWithItsGoods) {
    ByteWriter w;
    // A good takes 11 bytes, so the 4-byte head, two goods and one stray byte give length 27. The
    // 23 bytes after the head hold two whole records, and the last byte must not become a third.
    w.u16(0xc6).u16(0).u32(100).u32(90).u8(0).u16(501).u32(300).u32(280).u8(0).u16(502).u8(1);  // a cut record
    Feed(&CGameMode::Zc_NpcShopBuyList, Var(w));
    ASSERT_EQ(g_session.m_shopItemList.size(), 2u);
    // The goods keep the packet's order, so the last one is item 502.
    EXPECT_EQ(g_session.m_shopItemList.back().m_itemName, "502");
    EXPECT_NE(Open(WID_ITEMPURCHASEWND), nullptr);
}

// The goods of an NPC shop and of the point shop share one record: each good is a
// known item, at index -1, with its two prices and its type.
struct GoodsCase {
    const char* name;
    // Kept in the case because the two shops have their own handlers and heads, while the checks
    // on the good are the same.
    Handler handler;
    Bytes packet;
};
void PrintTo(const GoodsCase& c, std::ostream* out) { *out << c.name; }

class ShopGoods : public EconomyPacketTest, public testing::WithParamInterface<GoodsCase> {};

TEST_P(ShopGoods, AreIdentifiedItemsWithTheirPricesAndType) {
    Feed(GetParam().handler, GetParam().packet);
    ASSERT_EQ(g_session.m_shopItemList.size(), 1u);
    const ITEM_INFO& good = g_session.m_shopItemList.front();
    EXPECT_EQ(good.m_isIdentified, 1);
    EXPECT_EQ(good.m_itemIndex, -1);
    EXPECT_EQ(good.m_price, 300);
    EXPECT_EQ(good.m_realPrice, 280);
    EXPECT_EQ(good.m_itemType, 4);
    EXPECT_EQ(good.m_itemName, "1201");
}

// One good: price 300, discount price 280, type 4, item 1201.
Bytes WithGood(Bytes head) {
    // Numbers stand low byte first: 0x012c is 300, 0x0118 is 280 and 0x04b1 is 1201. The record is
    // 11 bytes long.
    head.insert(head.end(), {0x2c, 0x01, 0, 0, 0x18, 0x01, 0, 0, 4, 0xb1, 0x04});
    return head;
}

// The lengths are written by hand and must follow any change to the good: 4 + 11 = 15 for the NPC
// shop, and 12 + 11 = 23 for the point shop, whose head also carries two four-byte point totals.
INSTANTIATE_TEST_SUITE_P(Shops, ShopGoods,
                         testing::Values(GoodsCase{"NpcShop", &CGameMode::Zc_NpcShopBuyList,
                                                   WithGood({0xc6, 0x00, 15, 0x00})},
                                         GoodsCase{"PointShop", &CGameMode::Zc_PointShopGoods,
                                                   WithGood({0x87, 0x02, 23, 0x00, 10, 0, 0, 0, 20, 0, 0, 0})}),
                         tol::test::NameFromLabel(&GoodsCase::name));

struct ResultCase {
    const char* name;
    int result;
    // An empty list means that the chat must stay silent.
    std::vector<std::string> lines;
};
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class BuyResults : public EconomyPacketTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(BuyResults, ShowTheirLineAndCloseBothWindows) {
    // Both windows are made first, so that finding them gone afterwards proves that the result
    // closed them. This holds for result 7 as well, which has no line of its own.
    g_windowMgr.MakeWindow(WID_ITEMSHOPWND);
    g_windowMgr.MakeWindow(WID_ITEMPURCHASEWND);
    Feed(&CGameMode::Zc_NpcShopBuyResult, Bytes{0xca, 0, static_cast<uint8_t>(GetParam().result)});
    EXPECT_EQ(ChatTexts(), GetParam().lines);
    EXPECT_EQ(Open(WID_ITEMSHOPWND), nullptr);
    EXPECT_EQ(Open(WID_ITEMPURCHASEWND), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Results, BuyResults,
                         testing::Values(ResultCase{"Done", 0, {"t54"}}, ResultCase{"NoMoney", 1, {"t55"}},
                                         ResultCase{"TooHeavy", 2, {"t56"}}, ResultCase{"TooMany", 3, {"t221"}},
                                         ResultCase{"Unknown", 7, {}}),
                         tol::test::NameFromLabel(&ResultCase::name));

// ---- Trade ----

Bytes TradeAsk(const std::string& name) {
    // The name fills a field of 24 bytes whatever its length, so the packet is always 26 bytes.
    ByteWriter w;
    w.u16(0xe5).fixedString(name, 24);
    return w.data();
}

TEST_F(EconomyPacketTest, ARequestWhileRequestsAreRefusedOpensNothingAndAnswersFour) {
    g_session.m_refuseRequests = 1;
    // Has to exist before the packet is fed, since it keeps only what is sent while it lives.
    tol::test::RecordingOutbox wire;
    Feed(&CGameMode::Zc_TradeAsked, TradeAsk("Bob"));
    EXPECT_EQ(Open(WID_EXCHANGEACCEPTWND), nullptr);
    // The whole answer is three bytes: the id 0x00e6, low byte first, and the code 4 for a refusal
    // made without asking the player.
    EXPECT_EQ(wire.Take(), (Bytes{0xe6, 0x00, 4}));
}

TEST_F(EconomyPacketTest, ARequestOpensTheAnswerWindowWithTheName) {
    Feed(&CGameMode::Zc_TradeAsked, TradeAsk("Bob"));
    ProbeWindow* w = Open(WID_EXCHANGEACCEPTWND);
    ASSERT_NE(w, nullptr);
    // Checked as the last message, so the partner's name is what the window was told after it was
    // made.
    EXPECT_EQ(w->msgs.back().msg, UM_SETEXCHANGEPARTNER);
    EXPECT_EQ(mode.m_dealPartnerName, "Bob");
}

TEST_F(EconomyPacketTest, MoneyOnTheTableAddsToWhatIsThere) {
    // The result packet names no amount, so the handler takes it from m_pendingDealAmount.
    // Starting from 50 shows that the 200 is added and does not replace what lies there.
    g_session.m_dealZeny = 50;
    mode.m_pendingDealAmount = 200;
    mode.m_isDealAddPending = 1;
    // The two bytes after the id are the item index, and 0 stands for money. The last byte is the
    // result, 0 for accepted: 1000 - 200 leaves 800, and 50 + 200 gives 250.
    Feed(&CGameMode::Zc_TradeOfferResult, Bytes{0xea, 0, 0, 0, 0});
    EXPECT_EQ(g_session.m_zeny, 800);
    EXPECT_EQ(g_session.m_dealZeny, 250);
    EXPECT_EQ(mode.m_isDealAddPending, 0);
}

TEST_F(EconomyPacketTest, AFailedTradeGivesTheItemsBackWithItsLine) {
    g_session.m_inventoryList.push_back(Held(2, 501, 5));
    // Three of the five pieces of item 501 are on offer, so the accepted offer must leave two in
    // the inventory.
    mode.m_pendingDealAmount = 3;
    Feed(&CGameMode::Zc_TradeOfferResult, Bytes{0xea, 0, 2, 0, 0});
    ASSERT_EQ(g_session.GetDealItemCount(), 1);
    EXPECT_EQ(g_session.GetInventoryItem(2).m_num, 2);
    // Put in after the offer so that the failed trade has both an item and money to clear from the
    // table.
    g_session.m_dealZeny = 40;
    mode.m_isDealing = 1;
    // Result 1 is the failure. It empties the deal and ends the dealing state, unlike result 0 in
    // the next test.
    Feed(&CGameMode::Zc_TradeDone, Bytes{0xf0, 0, 1});
    EXPECT_EQ(g_session.GetDealItemCount(), 0);
    EXPECT_EQ(g_session.m_dealZeny, 0);
    EXPECT_EQ(mode.m_isDealing, 0);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"t76"});
}

TEST_F(EconomyPacketTest, ACompletedTradeKeepsTheDealAndSaysSo) {
    mode.m_isDealing = 1;
    g_windowMgr.MakeWindow(WID_EXCHANGEWND);
    Feed(&CGameMode::Zc_TradeDone, Bytes{0xf0, 0, 0});
    EXPECT_EQ(Open(WID_EXCHANGEWND), nullptr);
    // Success closes the window but leaves the flag at 1, where a failure sets it to 0. Code that
    // follows a finished trade cannot take this flag as cleared by the result.
    EXPECT_EQ(mode.m_isDealing, 1);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"t75"});
}

TEST_F(EconomyPacketTest, ThePartnersOfferGoesOnTheirSide) {
    ByteWriter w;
    // One offer is 20 bytes: id, item, type, count, three single bytes of which the last is the
    // refining level, and four two-byte values.
    w.u16(0x80f).u16(501).u8(0).i32(4).u8(1).u8(0).u8(7).u16(0).u16(0).u16(0).u16(0);
    Feed(&CGameMode::OnDealItemAdded, w.data());
    ASSERT_EQ(g_session.GetOtherDealItemCount(), 1);
    EXPECT_EQ(g_session.GetOtherDealItem(0).m_refiningLevel, 7);
    ByteWriter money;
    // Item id 0 marks money, and the count field then holds the amount. The 11 zeros fill the
    // packet to the same 20 bytes as an item offer.
    money.u16(0x80f).u16(0).u8(0).i32(900).zeros(11);
    Feed(&CGameMode::OnDealItemAdded, money.data());
    EXPECT_EQ(g_session.m_otherDealZeny, 900);
}

// ---- Vending, buying stores, the cart ----

struct SlotCase {
    const char* name;
    int16_t slots;
    int stored;
};
void PrintTo(const SlotCase& c, std::ostream* out) { *out << c.name; }

class VendingSlots : public EconomyPacketTest, public testing::WithParamInterface<SlotCase> {};

// The slot count is held between 3 and 13, so 1 becomes 3 and 20 becomes 13. The field is signed:
// -4 must end at 3, whereas read as unsigned it would be 65532 and end at 13. The window opens
// even when the number was out of range.
TEST_P(VendingSlots, AreHeldToTheirRange) {
    ByteWriter w;
    w.u16(0x12d).i16(GetParam().slots);
    Feed(&CGameMode::Zc_VendingSetup, w.data());
    EXPECT_EQ(g_session.m_vendingSlots, GetParam().stored);
    EXPECT_NE(Open(WID_MERCHANTSHOPMAKEWND), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Slots, VendingSlots,
                         testing::Values(SlotCase{"One", 1, 3}, SlotCase{"Twenty", 20, 13}, SlotCase{"Five", 5, 5},
                                         SlotCase{"Negative", -4, 3}),
                         tol::test::NameFromLabel(&SlotCase::name));

TEST_F(EconomyPacketTest, AnEmptyVendorListStillOpensItsWindowsAndBlocksInput) {
    // An old entry is left in the list so that finding it empty shows that the packet replaced the
    // earlier vendor's goods.
    g_session.m_vendorItemList.push_back(Held(1, 501, 1));
    ByteWriter w;
    // Only the 12-byte head, with no record after it.
    w.u16(0x800).u16(0).u32(300).u32(8);
    Feed(&CGameMode::OnVendorItems, Var(w));
    EXPECT_TRUE(g_session.m_vendorItemList.empty());
    EXPECT_NE(Open(WID_MERCHANTITEMSHOPWND), nullptr);
    EXPECT_NE(Open(WID_MERCHANTITEMPURCHASEWND), nullptr);
    EXPECT_EQ(mode.m_npcDialogBusy, 1);
}

TEST_F(EconomyPacketTest, AnOldVendorListShorterThanItsHeaderIsDropped) {
    g_session.m_vendorItemList.push_back(Held(1, 501, 1));
    // Eight bytes, which its own length field confirms, but the head takes 12. The entry put in
    // above must survive, and no window may open.
    Feed(&CGameMode::OnVendorItems, Bytes{0x33, 0x01, 8, 0, 1, 0, 0, 0});
    EXPECT_EQ(g_session.m_vendorItemList.size(), 1u);
    EXPECT_EQ(Open(WID_MERCHANTITEMSHOPWND), nullptr);
    // A length field above 0x7fff is read unsigned and held to the framed bytes.
    ByteWriter w;
    // The length is written false on purpose, so Var is not used. The real packet is 12 + 22 = 34
    // bytes, room for one record. As a signed number 0xfff0 would be -16 and the list would look
    // too short.
    w.u16(0x133).u16(0xfff0).u32(1).u32(2).i32(10).u16(1).i16(4).u8(0).u16(501).zeros(11);
    Feed(&CGameMode::OnVendorItems, w.data());
    EXPECT_EQ(g_session.m_vendorItemList.size(), 1u);
    // The count is 1 before and after, so the index tells the new entry (4) from the old one (1).
    EXPECT_EQ(g_session.m_vendorItemList.front().m_itemIndex, 4);
}

TEST_F(EconomyPacketTest, BuyingStoreRecordsAreNumberedInPacketOrder) {
    ByteWriter w;
    w.u16(0x818).u16(0).u32(300).u32(9).u32(100000);
    // A record has no index of its own, only price, count, type and item, nine bytes in all. The
    // handler numbers the records from 1, and three records for the same item 909 stay three
    // entries.
    for (int i = 0; i < 3; ++i) w.i32(50 + i).u16(2).u8(3).u16(909);
    Feed(&CGameMode::OnBuyingStoreItems, Var(w));
    std::vector<int> indexes;
    for (const ITEM_INFO& item : g_session.m_vendorItemList) indexes.push_back(item.m_itemIndex);
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3}));
}

// ---- The cash shop ----

TEST_F(EconomyPacketTest, CashGoodsAreReadOnlyAsFarAsThePacketHolds) {
    // The cash window must be open before the goods arrive, because the handler ignores them
    // otherwise.
    g_windowMgr.MakeWindow(WID_PCOINWND);
    ByteWriter w;
    // The count claims 50 goods, but after the 6-byte head there are only 16 bytes, and a good
    // takes 8. The packet's size wins, so two are read.
    w.u16(0x847).u16(0).i16(50).u32(501).u32(100).u32(502).u32(200);
    Feed(&CGameMode::Zc_CashShopGoods, Var(w));
    EXPECT_EQ(g_session.m_shopItemList.size(), 2u);
    EXPECT_EQ(MsgsOf(WID_PCOINWND).back(), UM_SETCASHITEMLIST);
}

TEST_F(EconomyPacketTest, CashGoodsAreKnownItemsPricedTwiceWithoutAnIndex) {
    g_windowMgr.MakeWindow(WID_PCOINWND);
    // id 0x847, length 14, one entry: item 0x1f5 (501) at 0x0190 (400) points.
    Feed(&CGameMode::Zc_CashShopGoods, Bytes{0x47, 0x08, 14, 0, 1, 0, 0xf5, 0x01, 0, 0, 0x90, 0x01, 0, 0});
    ASSERT_EQ(g_session.m_shopItemList.size(), 1u);
    const ITEM_INFO& goods = g_session.m_shopItemList.front();
    // The record holds just an item id and one price. The handler fills in the rest: index -1,
    // since the good is not from the inventory, the same price in both price fields, type 4, and
    // the identified flag.
    EXPECT_EQ(goods.m_itemIndex, -1);
    EXPECT_EQ(goods.m_price, 400);
    EXPECT_EQ(goods.m_realPrice, 400);
    EXPECT_EQ(goods.m_itemType, 4);
    EXPECT_EQ(goods.m_isIdentified, 1);
    EXPECT_EQ(goods.m_itemName, "501");
}

TEST_F(EconomyPacketTest, CashGoodsWhileTheShopIsClosedChangeNothing) {
    g_session.m_shopItemList.push_back(Held(1, 501, 1));
    ByteWriter w;
    w.u16(0x847).u16(0).i16(1).u32(501).u32(100);
    Feed(&CGameMode::Zc_CashShopGoods, Var(w));
    EXPECT_EQ(g_session.m_shopItemList.size(), 1u);
}

TEST_F(EconomyPacketTest, OpeningAnOpenCashShopClosesItAndSendsNothing) {
    tol::test::RecordingOutbox wire;
    g_windowMgr.MakeWindow(WID_PCOINWND);
    // The packet works as a switch: with the window already there it closes it.
    Feed(&CGameMode::Zc_CashShopOpened, Bytes{0x45, 0x08, 1, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_EQ(Open(WID_PCOINWND), nullptr);
    EXPECT_TRUE(wire.Take().empty());
}

TEST_F(EconomyPacketTest, APortalPlayerIsToldThePointShopIsClosedToThem) {
    g_session.m_isPortalUser = 1;
    g_session.m_cashPoints = 5;
    // An earlier entry, so that the empty list below shows that the goods are cleared and not
    // merely left unread.
    g_session.m_shopItemList.push_back(Held(1, 501, 1));
    // id 0x287, length 23: 70 and 8 points, one entry (price 10, 10, type 0, item 501).
    Feed(&CGameMode::Zc_PointShopGoods,
         Bytes{0x87, 0x02, 23, 0, 70, 0, 0, 0, 8, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 0, 0xf5, 0x01});
    const std::vector<std::string> expected{
        "\xc0\xab\xba\xea\xb7\xbc \xc0\xaf\xc0\xfa\xb4\xc2 12\xbf\xf9 3\xc0\xcf\xba\xce\xb7\xce "
        "\xc0\xaf\xb7\xe1\xbe\xc6\xc0\xcc\xc5\xdb \xb1\xb8\xb8\xc5\xb0\xa1 "
        "\xba\xd2\xb0\xa1\xb4\xc9\xc7\xd5\xb4\xcf\xb4\xd9."};
    EXPECT_EQ(ChatTexts(), expected);
    EXPECT_TRUE(g_session.m_shopItemList.empty());
    // Stays 5 although the packet brings 70, so the point totals are not taken over for such a
    // player.
    EXPECT_EQ(g_session.m_cashPoints, 5);
    EXPECT_EQ(Open(WID_ITEMSHOPWND), nullptr);
}

TEST_F(EconomyPacketTest, APointShopResultAboveNineShowsNothing) {
    g_session.m_cashPoints = 5;
    ByteWriter w;
    // The result 12 has no line, and the new total of 77 must not be stored either.
    w.u16(0x289).i32(77).i32(1).u16(12);
    Feed(&CGameMode::Zc_PointShopBought, w.data());
    EXPECT_TRUE(ChatTexts().empty());
    EXPECT_EQ(g_session.m_cashPoints, 5);
}

// ---- Store search ----

Bytes Hits(bool first, int count) {
    ByteWriter w;
    // The seven-byte head has the first-page flag after the length, and its last byte is the
    // number of searches left. Each hit then takes 106 bytes, 80 of them the shop name, so a page
    // of two is 7 + 212 = 219 bytes.
    w.u16(0x836).u16(0).u8(first ? 1 : 0).u8(1).u8(4);
    for (int i = 0; i < count; ++i)
        w.u32(10 + i)
            .u32(300)
            .fixedString("Shop", 80)
            .u16(501)
            .u8(0)
            .u32(1000)
            .i16(2)
            .u8(3)
            .u16(0)
            .u16(0)
            .u16(0)
            .u16(0);
    return Var(w);
}

TEST_F(EconomyPacketTest, ALaterPageAppendsAndAFirstPageStartsOver) {
    Feed(&CGameMode::Zc_StoreSearchHits, Hits(true, 2));
    Feed(&CGameMode::Zc_StoreSearchHits, Hits(false, 1));
    // Two from the first page and one from the later page. The name comes back as "Shop", without
    // the padding of its field.
    ASSERT_EQ(g_storeSearch.hits.size(), 3u);
    EXPECT_EQ(g_storeSearch.hits[0].storeName, "Shop");
    EXPECT_EQ(g_storeSearch.hits[0].item.m_refiningLevel, 3);
    EXPECT_EQ(g_storeSearch.searchesLeft, 4);
    // A first page without hits still starts over, so the three old hits go and none replace them.
    Feed(&CGameMode::Zc_StoreSearchHits, Hits(true, 0));
    EXPECT_TRUE(g_storeSearch.hits.empty());
}

}  // namespace
