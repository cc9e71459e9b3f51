// The make character, rename and merged servers' choice windows: stat pairs, hair,
// name checks and the packets they send, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/msg_str.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "session/manner_filter.h"
#include "session/session.h"
#include "tests/peer/test_peer.h"
#include "tests/windows/login_window_support.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "windows/login/change_name_wnd.h"
#include "windows/common/login_wnd_common.h"
#include "windows/login/make_char_wnd.h"
#include "windows/login/sel_char_userver_wnd.h"
#include "ui/window_factory.h"

namespace {

using tol::test::LoginTestMode;
using tol::test::LoginWindowTest;
using tol::test::MakeRecord;
using namespace tol::peer;

// Adds a known word filter to the login window fixture. Tests set the mode's makeInfo or the
// session first, then make the window, because it takes its starting values from them.
class MakeChar : public LoginWindowTest {
protected:
    void SetUp() override {
        LoginWindowTest::SetUp();
        m_restore.Save(g_session.m_sex);
        g_mannerFilter.Clear();
        // The blanks and the capital are deliberate: the name " a cursed one" must still be
        // refused, so the filter has to trim the word, ignore case and match inside longer words.
        g_mannerFilter.AddWord("  Curse ");
    }
    void TearDown() override {
        // The filter isn't among the values saved in SetUp, so it is emptied by hand.
        g_mannerFilter.Clear();
        LoginWindowTest::TearDown();
    }
};

TEST_F(MakeChar, StatsMoveInPairsThatKeepTheirSum) {
    InMode([&](LoginTestMode& mode) {
        // Slot 7 holds the hair style the window starts with.
        mode.makeInfo[7] = 23;
        auto* w = Make<UIMakeCharWnd>(WID_MAKECHARWND);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_w, 576);
        EXPECT_EQ(w->m_h, 342);
        for (int s = 0; s < 6; ++s) EXPECT_EQ(w->GetStat(s), 5);
        EXPECT_EQ(w->GetHairStyle(), 23);
        EXPECT_EQ(w->GetHairColor(), 0);
        // The fifth click has no effect. Four clicks move STR from 5 to 9 and INT from 5 to 1, and
        // there the pair stops.
        for (int i = 0; i < 5; ++i) w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_STR, 0, 0, 0);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::STR), 9);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::INT), 1);
        // The partner's button moves the same pair the other way: STR 9 to 8, INT 1 to 2.
        w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_INT, 0, 0, 0);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::STR), 8);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::INT), 2);
        // AGI is paired with LUK, and DEX with VIT, so raising one lowers the other and each pair
        // keeps its sum of 10.
        w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_AGI, 0, 0, 0);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::AGI), 6);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::LUK), 4);
        w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_DEX, 0, 0, 0);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::DEX), 6);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::VIT), 4);
        EXPECT_EQ(w->m_statTexts[UIMakeCharWnd::STR]->GetText(), "8");

        // A pair that lost its sum is put back to 5 and 5.
        w->m_char.bytes[102 + UIMakeCharWnd::VIT] = 7;
        // The stats lie in the record from byte 102 on. With VIT forced to 7 and DEX at 6 the sum
        // is 13, so this click only resets the pair and does not raise VIT as well.
        w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_VIT, 0, 0, 0);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::VIT), 5);
        EXPECT_EQ(w->GetStat(UIMakeCharWnd::DEX), 5);

        // Hair styles run from 1 to 23 and wrap both ways; there is no style 0.
        w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_NEXTHAIR, 0, 0, 0);
        EXPECT_EQ(w->GetHairStyle(), 1);
        w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_PREVHAIR, 0, 0, 0);
        EXPECT_EQ(w->GetHairStyle(), 23);
        // Colours run from 0 to 8, so the ninth click comes back to 0. Colour 0 uses no palette,
        // which is why its name is empty.
        for (int i = 0; i < 8; ++i) w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_HAIRCOLOR, 0, 0, 0);
        EXPECT_EQ(w->GetHairColor(), 8);
        EXPECT_EQ(w->GetPreview().headPalette, 8);
        EXPECT_FALSE(w->GetPreview().headPaletteName.empty());
        w->SendMsg(nullptr, UM_COMMAND, UIMakeCharWnd::ID_HAIRCOLOR, 0, 0, 0);
        EXPECT_EQ(w->GetHairColor(), 0);
        EXPECT_TRUE(w->GetPreview().headPaletteName.empty());

        // The preview turns one direction every 34 frames, through eight.
        std::vector<int> actions;
        // Nine spans of 34 frames are one more than the eight directions, so the wrap from 7 to 0
        // and the return to 1 are both seen. Repeats in a row are recorded once.
        for (int frame = 0; frame < 34 * 9; ++frame) {
            w->OnProcess();
            if (actions.empty() || actions.back() != w->GetPreview().action) actions.push_back(w->GetPreview().action);
        }
        EXPECT_EQ(actions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));

        w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_TRUE(mode.HasPosted(MM_COMMAND, MM_BACKTO_SELECTCHAR));
    });
}

TEST_F(MakeChar, MaleAccountsTakeHeadFourteenForThirteen) {
    // Set before the window is made, since the starting style is corrected at that point: 13 from
    // makeInfo becomes 14.
    g_session.m_sex = 1;
    InMode([&](LoginTestMode& mode) {
        mode.makeInfo[7] = 13;
        auto* w = Make<UIMakeCharWnd>(WID_MAKECHARWND);
        EXPECT_EQ(w->GetHairStyle(), 14);
    });
}

// One name with its expected outcome. A case never has both made and keptValues true. When both
// are false the name is turned down without being handed to the mode, in some cases without a box
// either.
struct NameCase {
    const char* label;
    std::string name;
    int serviceType;
    std::vector<int> boxes;  // MsgStr ids
    bool made;               // MM_REQ_MAKECHAR posted
    bool keptValues;         // MM_SETCHARNAME and MM_SETMAKECHARINFO posted
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

// Deriving from MakeChar brings in the banned word that the BannedAndBlank case relies on.
class MakeCharNames : public MakeChar, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MakeCharNames, CheckTheNameBeforeMaking) {
    const NameCase& c = GetParam();
    g_serviceType = static_cast<ServiceType>(c.serviceType);
    InMode([&](LoginTestMode& mode) {
        auto* w = Make<UIMakeCharWnd>(WID_MAKECHARWND);
        w->m_nameEdit->SetText(c.name.c_str());
        // Enter in the window starts the same check that leads to making the character.
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        std::vector<std::string> expected;
        for (int id : c.boxes) expected.push_back(MsgStr(id));
        // Compares order as well as content: a name with two faults must bring up its boxes in the
        // listed order.
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(mode.HasPosted(MM_REQ_MAKECHAR, 0), c.made);
        EXPECT_EQ(mode.texts.size() == 1, c.keptValues);
        if (c.keptValues) {
            EXPECT_EQ(mode.texts[0], c.name);
            // The style goes back in slot 7, the same slot the window reads it from.
            EXPECT_EQ(mode.madeInfo[7], w->GetHairStyle());
        }
        if (c.made) {
            EXPECT_EQ(g_newCharInfo.Name(), c.name);
            // Byte 102 is the first stat, still at its starting 5.
            EXPECT_EQ(g_newCharInfo.bytes[102], 5);
        }
        // Only the too-long refusal, message 531, empties the edit. After any other outcome the
        // typed name stays. The empty check comes first because boxes[0] must not be read from an
        // empty vector.
        const bool tooLong = !c.boxes.empty() && c.boxes[0] == 531;
        EXPECT_EQ(w->m_nameEdit->GetText().empty(), tooLong);
    });
}

// Lengths from 4 to 23 pass; 3 brings box 21 and 24 brings box 531. A bracket followed by "gm", in
// either case, is refused silently when it starts at index 0 or 2 but accepted at index 3. The
// non-ASCII bytes are refused on service type 1 and accepted on 0. The labels become test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, MakeCharNames,
                         ::testing::Values(NameCase{"TooShort", "abc", 0, {21}, false, true},
                                           NameCase{"FourLetters", "abcd", 0, {}, true, false},
                                           NameCase{"TwentyThree", std::string(23, 'n'), 0, {}, true, false},
                                           NameCase{"TwentyFour", std::string(24, 'n'), 0, {531}, false, false},
                                           NameCase{"BannedAndBlank", " a cursed one", 0, {20, 199}, false, true},
                                           NameCase{"TrailingBlank", "name ", 0, {199}, false, true},
                                           NameCase{"LatinOnlyService", "abc\xB0\xA1", 1, {190}, false, true},
                                           NameCase{"LatinElsewhere", "abc\xB0\xA1", 0, {}, true, false},
                                           NameCase{"GameMaster", "[GM]Someone", 0, {}, false, false},
                                           NameCase{"GameMasterLater", "ab[gmx", 0, {}, false, false},
                                           NameCase{"BracketThirdTooLate", "abc[gm", 0, {}, true, false},
                                           NameCase{"GameName", "the brenVik", 0, {}, false, false}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// The rename window asks the login mode for its character-name buffer as it is made,
// and its name edit holds the keyboard focus from the start, so typing reaches it.
TEST_F(MakeChar, RenameAsksTheModeNameAndFocusesItsEdit) {
    InMode([&](LoginTestMode& mode) {
        auto* w = Make<UIChangeNameWnd>(WID_CHANGENAMEWND);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_modeCharName, mode.charName);
        ASSERT_NE(w->m_nameEdit, nullptr);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), w->m_nameEdit);
        EXPECT_EQ(w->m_nameEdit->m_x, 60);
        EXPECT_EQ(w->m_nameEdit->m_y, 44);
        EXPECT_EQ(w->m_defPushId, ID_OK);
    });
}

// ---- The packets ----

class LoginPackets : public LoginWindowTest {
protected:
    // The account id has four different bytes, so a wrong byte order would show in the packet
    // comparisons. If the ASSERT fails, GoogleTest skips the test body but still runs TearDown.
    void SetUp() override {
        LoginWindowTest::SetUp();
        m_restore.Save(g_session.m_aid);
        ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        SeedPacketKey(0, 0, 0);
        g_session.m_aid = 0x0A0B0C0D;
    }
    void TearDown() override {
        // The connection is closed and its queues emptied before the packet manager goes away, so
        // no packet is left for the next test.
        GetTolConnection()->Disconnect();
        GetTolConnection()->ResetQueues();
        CReassemblyPacketMgr::DestroyInstance();
        LoginWindowTest::TearDown();
    }
    // Polls the connection until the peer read count packets.
    size_t Pump(TestPeer& peer, size_t count) {
        // Packets leave only while this thread polls, so it polls and sleeps 1 ms for at most 500
        // rounds, roughly half a second or a little more. It can return with fewer packets than
        // asked for, so callers assert on the result.
        for (int i = 0; i < 500 && peer.Received().size() < count; ++i) {
            GetTolConnection()->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return peer.Received().size();
    }
    static std::vector<uint8_t> Bytes(const tol::ByteWriter& w) { return w.data(); }
};

TEST_F(LoginPackets, RenameSendsTheNewNameForTheRecord) {
    TestPeer chars(PeerRole::Character);
    // The script names the packet the peer must get and then the close, in that order.
    chars.Start(PeerScript().Expect(0x028D).ExpectClose());
    ASSERT_TRUE(GetTolConnection()->Connect(chars.Address()));
    records = {MakeRecord(0x01020304, 0, "OldName")};
    InMode([&](LoginTestMode&) {
        auto* w = Make<UIChangeNameWnd>(WID_CHANGENAMEWND);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_w, 184);
        EXPECT_EQ(w->m_x, 80 + 260);
        // Passes a pointer to the list's record. The window works on its own copy, m_recordCopy,
        // and fills the edit from it.
        w->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&records[0]), 0, 0, 0);
        EXPECT_EQ(w->m_nameEdit->GetText(), "OldName");
        w->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
        // Escape doesn't close this window.
        EXPECT_EQ(g_windowMgr.GetWindow(WID_CHANGENAMEWND), w);
        w->m_nameEdit->SetText("abc");
        // A name of three letters brings the same box 21 as when making a character, and the typed
        // text is kept for correction.
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_EQ(boxes, std::vector<std::string>{MsgStr(21)});
        EXPECT_EQ(w->m_nameEdit->GetText(), "abc");
        w->m_nameEdit->SetText("NewName");
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_TRUE(Queued(w));
        EXPECT_EQ(w->m_recordCopy.Name(), "NewName");
        EXPECT_EQ(w->m_recordCopy.Gid(), 0x01020304u);
    });
    // The id and the new name are also kept in globals, where they can be read after the window is
    // done.
    EXPECT_EQ(g_renameCharId, 0x01020304u);
    EXPECT_STREQ(g_renameNewName, "NewName");
    // The window's copy of the record carries the new name; the list's record keeps its own.
    EXPECT_EQ(records[0].Name(), "OldName");
    ASSERT_EQ(Pump(chars, 1), 1u);
    // The script ends with ExpectClose, so our side has to disconnect before Finish can succeed.
    GetTolConnection()->Disconnect();
    ASSERT_TRUE(chars.Finish()) << chars.Failure();
    tol::ByteWriter want;
    // The layout is packet id, account, character and a name field of fixed size: 2 + 4 + 4 + 24 =
    // 34 bytes, however short the name is.
    want.u16(0x028D).u32(0x0A0B0C0D).u32(0x01020304).fixedString("NewName", 24);
    EXPECT_EQ(chars.Received()[0].bytes, Bytes(want));
}

TEST_F(LoginPackets, MergedServersChoiceKeepsTheTickedCharacters) {
    TestPeer chars(PeerRole::Character);
    chars.Start(PeerScript().Expect(0x028C).ExpectClose());
    ASSERT_TRUE(GetTolConnection()->Connect(chars.Address()));
    for (int i = 0; i < 10; ++i) records.push_back(MakeRecord(0x500 + i, i, "M" + std::to_string(i)));
    SetCharListCount(nullptr, 10);
    InMode([&](LoginTestMode&) {
        auto* w = Make<UISelCharForUServerWnd>(WID_SELCHARFORUSERVERWND);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_columns, 6);
        ASSERT_EQ(w->m_checkBoxes.size(), 10u);
        // With six columns, index 7 falls in row 1, column 1: one step of 81 to the right and one
        // of 149 down.
        EXPECT_EQ(w->m_checkBoxes[7]->m_x, 63 + 81 * 1);
        EXPECT_EQ(w->m_checkBoxes[7]->m_y, 77 + 149);
        // The first slot starts at x 27, so 26 misses it. One step of 81 further on is record 1, y
        // 220 falls in the gap between the rows, and y 250 reaches row 1, where column 0 is record
        // 6.
        EXPECT_EQ(w->GetSlotAt(26, 100), nullptr);
        EXPECT_EQ(w->GetSlotAt(27 + 81, 100), &records[1]);
        EXPECT_EQ(w->GetSlotAt(27 + 81, 220), nullptr);
        EXPECT_EQ(w->GetSlotAt(27, 250), &records[6]);

        // OK with nothing ticked: answered no, nothing; answered yes, the warning.
        answers = {ID_NO};
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_EQ(boxes, std::vector<std::string>{MsgStr(1211)});
        EXPECT_EQ(boxTypes, std::vector<int>{2});
        EXPECT_EQ(boxCaptions, std::vector<std::string>{"\xB8\xDE\xBD\xC3\xC1\xF6"});  // "메시지"
        answers = {ID_YES};
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(boxes.back(), MsgStr(1217));
        // Saying yes with nothing ticked only adds the warning, and the window stays open for
        // another try.
        EXPECT_FALSE(Queued(w));
        boxes.clear();

        // Ticks all ten in order. Nine is the limit, so the tenth brings up box 1212 and is
        // unticked again, leaving the count at 9.
        for (auto* box : w->m_checkBoxes) box->SetCheck(1);
        EXPECT_EQ(boxes, std::vector<std::string>{MsgStr(1212)});
        EXPECT_EQ(w->m_tickedCount, 9);
        EXPECT_EQ(w->m_checkBoxes[9]->m_state, 0);
        // Unticks seven of the nine, which leaves characters 2 and 5. Box 9 is already off.
        for (int i : {0, 1, 3, 4, 6, 7, 8}) w->m_checkBoxes[static_cast<size_t>(i)]->SetCheck(0);
        EXPECT_EQ(w->m_tickedCount, 2);
        answers = {ID_YES};
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_TRUE(Queued(w));
    });
    ASSERT_EQ(Pump(chars, 1), 1u);
    GetTolConnection()->Disconnect();
    ASSERT_TRUE(chars.Finish()) << chars.Failure();
    tol::ByteWriter want;
    want.u16(0x028C).u32(0x0A0B0C0D).u32(2).u32(0x502).u32(0x505);
    // The packet has nine id places whatever the count says. Two are used, so seven zeros follow,
    // for 2 + 4 + 4 + 36 = 46 bytes in all.
    for (int i = 0; i < 7; ++i) want.u32(0);
    EXPECT_EQ(chars.Received()[0].bytes, Bytes(want));
}

TEST_F(LoginPackets, CharSelectReservesAndCancelsADeletion) {
    TestPeer chars(PeerRole::Character);
    // The two packets must arrive in this order. The peer sends no answer in between, so the
    // cancel doesn't depend on a reply to the reservation.
    chars.Start(PeerScript().Expect(0x0827).Expect(0x082B).ExpectClose());
    ASSERT_TRUE(GetTolConnection()->Connect(chars.Address()));
    records = {MakeRecord(0x11223344, 0, "Going")};
    SetCharListCount(nullptr, 1);
    InMode([&](LoginTestMode&) {
        auto* w = Make<UISelectCharWnd>(WID_SELECTCHARWND);
        // No slot is chosen first, so both commands act on the only record there is.
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_RESERVEDELETE, 0, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_CANCELRESERVE, 0, 0, 0);
    });
    ASSERT_EQ(Pump(chars, 2), 2u);
    GetTolConnection()->Disconnect();
    ASSERT_TRUE(chars.Finish()) << chars.Failure();
    tol::ByteWriter reserve, cancel;
    // Both packets are just the id and the character, 6 bytes each, without the account.
    reserve.u16(0x0827).u32(0x11223344);
    cancel.u16(0x082B).u32(0x11223344);
    EXPECT_EQ(chars.Received()[0].bytes, Bytes(reserve));
    EXPECT_EQ(chars.Received()[1].bytes, Bytes(cancel));
}

}  // namespace
