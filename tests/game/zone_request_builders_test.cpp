// The zone requests whose builders refuse what their packet cannot carry: each
// builder's bytes, sized to the length table, and the refused requests empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/zone_packets.h"
#include "session/item_info.h"
#include "tests/support/builder_case.h"
#include "tests/support/case_name.h"

namespace {

using tol::test::BuilderCase;
using tol::test::Bytes;

// Adds nothing of its own: a case carries a label, a call that builds the packet and the bytes
// wanted from it, and an empty byte list stands for a refused request.
class ZoneRequestBuilders : public testing::TestWithParam<BuilderCase> {};

// The builder runs here, inside the test, because the case holds it as a callable. Comparing whole
// vectors checks the length too, so one missing or extra trailing byte fails.
TEST_P(ZoneRequestBuilders, AreLaidOutByteForByte) { EXPECT_EQ(GetParam().build(), GetParam().want); }

// The fixed second argument comes out as the packet's last byte: 2 bytes of id, 24 of name and
// this 1 make 27.
Bytes Block(const std::string& name) { return BuildSetWhisperBlock(name, 1); }

// Fills a cart with equal entries, so only the count varies between cases. Item 501 is 0x01f5 and
// shows up as f5 01, the number 3 follows the item, and the 7 passed below stands ahead of the
// entries.
Bytes Purchase(int items) {
    std::vector<ITEM_INFO> cart;
    for (int i = 0; i < items; ++i) {
        ITEM_INFO item;
        item.SetItemName(501);
        item.m_num = 3;
        cart.push_back(item);
    }
    return BuildCashShopPurchase(cart, 7);
}

// Numbers are laid out low byte first, so 0x01020304 is wanted as 04 03 02 01. Text that is too
// long has two outcomes: a 25-character name to block is refused, while a nine-character room
// password is cut to eight and sent without a terminator. Cell (1023, 1023) packs to 1023 >> 2 =
// 0xff, then 0xc0 | 0x3f = 0xff, then 0xf0.
INSTANTIATE_TEST_SUITE_P(
    Builders, ZoneRequestBuilders,
    testing::Values(
        BuilderCase{"BlockAShortName",
                    [] { return Block("Bob"); },
                    {0xcf, 0x00, 'B', 'o', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        BuilderCase{"BlockAFullFieldWithoutTerminator",
                    [] { return Block("ABCDEFGHIJKLMNOPQRSTUVWX"); },
                    {0xcf, 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L',
                     'M',  'N',  'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 1}},
        BuilderCase{"BlockANameTooLongIsRefused", [] { return Block("ABCDEFGHIJKLMNOPQRSTUVWXY"); }, {}},
        BuilderCase{"PurchaseOfOne", [] { return Purchase(1); }, {0x48, 0x08, 20, 0, 1, 0, 7, 0, 0, 0,
                                                                  0xf5, 0x01, 0,  0, 3, 0, 0, 0, 0, 0}},
        BuilderCase{"PurchaseOfNothingIsRefused", [] { return Purchase(0); }, {}},
        BuilderCase{"PurchasePastTheLongestListIsRefused", [] { return Purchase(204); }, {}},
        BuilderCase{"MemorialCommandOfAnotherStateIsRefused", [] { return BuildMemorialDunCommand(2); }, {}},
        BuilderCase{"EnterChatRoomCutsThePassword",
                    [] { return BuildReqEnterChatRoom(0x01020304, "123456789"); },
                    {0xd9, 0x00, 0x04, 0x03, 0x02, 0x01, '1', '2', '3', '4', '5', '6', '7', '8'}},
        BuilderCase{"RepairOfNoItem",
                    [] { return BuildReqItemRepair(nullptr); },
                    {0xfd, 0x01, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Cell (42, 18): 42 >> 2 = 0x0a; (42 << 6 | 18 >> 4) & 0xff = 0x81; (18 << 4) & 0xff = 0x20.
        BuilderCase{"CompanionMovePacksTheCell",
                    [] { return BuildCompanionMove(0x01020304, 42, 18); },
                    {0x32, 0x02, 0x04, 0x03, 0x02, 0x01, 0x0a, 0x81, 0x20}},
        // Cell (1023, 1023): every bit of both coordinates, the direction nibble 0.
        BuilderCase{"CompanionMoveToTheLastCell",
                    [] { return BuildCompanionMove(77, 1023, 1023); },
                    {0x32, 0x02, 77, 0, 0, 0, 0xff, 0xff, 0xf0}},
        BuilderCase{"CompanionAttack",
                    [] { return BuildCompanionAttack(0x01020304, 0x0a0b0c0d); },
                    {0x33, 0x02, 0x04, 0x03, 0x02, 0x01, 0x0d, 0x0c, 0x0b, 0x0a, 0}},
        BuilderCase{
            "CompanionReturn", [] { return BuildCompanionReturn(0x01020304); }, {0x34, 0x02, 0x04, 0x03, 0x02, 0x01}},
        BuilderCase{"ProgressEndIsTheIdAlone", [] { return BuildProgressEnd(); }, {0xf1, 0x02}}),
    tol::test::NameFromLabel(&BuilderCase::name));

}  // namespace
