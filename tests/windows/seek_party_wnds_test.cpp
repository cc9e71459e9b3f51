// The booking windows around the list: the editor's checks and its registration, the
// running advertisement's sign and clock, its wanted-job editor, and the registration
// answer that turns the editor into the running advertisement.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/social/seek_party_wnds.h"
#include "windows/social/social_windows.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

using Bytes = std::vector<uint8_t>;

// Runs the real social windows over the game mode fixture, with message texts that show their
// number, so a refusal can be told by its text.
class BookingWindows : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_wantedJobs, g_windowMgr.m_rectInfo, g_windowMgr.m_snapRects);
        tol::test::UseNumberedMessages(m_restore);
        g_windowMgr.m_snapRects.clear();
        g_wantedJobs.clear();
        // MakeWindow has to build the real booking windows here, since the tests cast to their
        // classes and read their controls.
        GetUIWindowSeam().newWindow = NewSocialWindow;
    }
    void TearDown() override {
        // The windows are removed before the base class undoes its own setup, which they may still
        // rely on while being destroyed.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        GameModeTest::TearDown();
    }
    template <typename W>
    static W* Make(int id) {
        // Null both when the manager makes no window and when the window has another class, so
        // callers assert on the result before using it.
        return dynamic_cast<W*>(g_windowMgr.MakeWindow(id));
    }
    // Sets the box state directly, without a click. The boxes are looked up by job code and at()
    // throws for a code the type lacks, so a wrong pair fails at once instead of adding an empty
    // entry.
    static void Check(UISeekPartyMBWnd& editor, int type, int code) { editor.m_boxes[type].at(code)->m_state = 1; }
};

TEST_F(BookingWindows, TheClockWrapsItsHoursAtSixty) {
    EXPECT_EQ(UISeekPartyWnd::ClockText(0), "00:00:00");
    // 60 hours are 216,000,000 ms, which still fits in 32 bits, so the zero comes from wrapping
    // the hours and not from overflow. In the next case 61 hours show as 01 and the spare 999 ms
    // are dropped.
    EXPECT_EQ(UISeekPartyWnd::ClockText(60u * 3600 * 1000), "00:00:00");
    EXPECT_EQ(UISeekPartyWnd::ClockText((61u * 3600 + 2 * 60 + 3) * 1000 + 999), "01:02:03");
}

TEST_F(BookingWindows, TheSignOfTypeTwoStepsThroughEighteenFrames) {
    UISeekPartyWnd sign;
    sign.m_type = 2;
    sign.m_frame = 0;
    sign.m_elapsed = 0;
    std::vector<int> frames;
    uint32_t now = 5000;
    // Gives the sign a known starting time, so that the first call below is exactly 1000 ms later.
    sign.m_lastStep = now;
    sign.Step(now + 1000);  // not more than the step time: no step
    EXPECT_EQ(sign.m_frame, 0);
    for (int i = 0; i < 18; ++i) {
        // One millisecond over the step time, the least that moves the sign on. Eighteen such
        // steps run through the frames 1 to 17 and back to 0.
        now += 1001;
        sign.Step(now);
        frames.push_back(sign.m_frame);
    }
    EXPECT_EQ(frames.front(), 1);
    EXPECT_EQ(frames[16], 17);
    EXPECT_EQ(frames.back(), 0);
    // 18018 ms have gone by, yet the elapsed time reads 18000: a step counts as 1000 ms, however
    // late it comes.
    EXPECT_EQ(sign.m_elapsed, 18000u);
    sign.m_frame = 3;
    // The type is padded to two digits in both the folder and the file name, while the frame
    // isn't.
    EXPECT_EQ(sign.SignName(), kUIBasicFolder + "seekparty\\type_02\\seekparty_shield_02_3.bmp");
}

struct FormCase {
    const char* label;
    std::string level;
    std::vector<std::pair<int, int>> checked;  // (type, code)
    int box;                                   // the refusal's MsgStr, 0 when accepted
    // What ReadForm should give when it accepts: six slots, the unused ones -1. It isn't looked at
    // in the refused cases.
    PartyBookingJobs jobs;
};
// googletest finds this through the argument's type and prints the label in a failure, instead of
// the raw bytes of the case.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.label; }

class BookingForm : public BookingWindows, public testing::WithParamInterface<FormCase> {};

TEST_P(BookingForm, TheEditorChecksJobsAndLevel) {
    const FormCase& c = GetParam();
    auto* editor = Make<UISeekPartyMBWnd>(WID_SEEKPARTYMBWND);
    ASSERT_NE(editor, nullptr);
    editor->m_levelEdit->SetText(c.level.c_str());
    for (const auto& [type, code] : c.checked) Check(*editor, type, code);
    editor->m_regionIndex = 1;
    editor->m_mapIndex = 4;
    PartyBookingJobs jobs{};
    int16_t level = 0, map = 0;
    // ReadForm is to succeed exactly when the case names no refusal message.
    EXPECT_EQ(editor->ReadForm(jobs, level, map), c.box == 0);
    if (c.box) {
        // The too-many message names the count.
        char want[256];
        // A message without a number in its text ignores the extra argument, so one call serves
        // the four refusals.
        std::snprintf(want, sizeof want, MsgStr(c.box), static_cast<int>(c.checked.size()));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], want);
        return;
    }
    EXPECT_TRUE(boxes.empty());
    // Job codes are compared by slot, so their order matters as well as their presence.
    EXPECT_EQ(jobs, c.jobs);
    EXPECT_EQ(level, std::atoi(c.level.c_str()));
    EXPECT_EQ(map, 0x0204);  // the second offered region is script region 3
}

// A party has six job slots, so seven checked boxes are refused. An empty level gets the same
// answer as 0, while a letter gets its own. The accepted case checks types 7, 0 and 2 in that
// order, yet its jobs come out by type as 2, 12, 58, with -1 in the three slots left.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookingForm,
    testing::Values(FormCase{"NoJob", "50", {}, 1768, {}},
                    FormCase{"SevenJobs", "50", {{1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {2, 11}}, 1769, {}},
                    FormCase{"LetterInLevel", "5a", {{1, 5}}, 1770, {}}, FormCase{"LevelZero", "0", {{1, 5}}, 1771, {}},
                    FormCase{"EmptyLevel", "", {{1, 5}}, 1771, {}}, FormCase{"AboveTheTop", "151", {{1, 5}}, 1771, {}},
                    FormCase{"JobsInTypeOrder", "75", {{7, 58}, {0, 2}, {2, 12}}, 0, {2, 12, 58, -1, -1, -1}}),
    tol::test::NameFromLabel(&FormCase::label));

TEST_F(BookingWindows, ChoosingATypeShowsOnlyItsJobs) {
    auto* editor = Make<UISeekPartyMBWnd>(WID_SEEKPARTYMBWND);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_boxes[2].size(), 13u);
    // The editor opens on type 0, so a box of that type is visible before the choice and hidden
    // after it.
    EXPECT_FALSE(editor->m_boxes[0].at(1)->m_isHidden);
    editor->SendMsg(editor->m_typeCombo, UM_COMBOBOX_SELECTED, 2, 0, 0, 0);
    EXPECT_TRUE(editor->m_boxes[0].at(1)->m_isHidden);
    EXPECT_FALSE(editor->m_boxes[2].at(23)->m_isHidden);
    // The ninth job of a type starts the second column.
    EXPECT_EQ(editor->m_boxes[2].at(19)->GetX(), 180);
    EXPECT_EQ(editor->m_boxes[2].at(19)->GetY(), 99);
}

TEST_F(BookingWindows, TheEditorRegistersAndTheAnswerOpensTheAdvertisement) {
    InGameMode([&](WindowGameMode&) {
        // Take() hands over what was sent since the last call, so the two checks in this test see
        // one packet each.
        tol::test::RecordingOutbox wire;
        auto* editor = Make<UISeekPartyMBWnd>(WID_SEEKPARTYMBWND);
        ASSERT_NE(editor, nullptr);
        editor->m_levelEdit->SetText("50");
        Check(*editor, 1, 5);
        Check(*editor, 2, 11);
        editor->m_regionIndex = 2;
        editor->m_mapIndex = 3;
        editor->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // Low byte first: the opcode 0x0893, level 50, the map index 3 with the region index plus
        // one (3) above it, then six job slots of two bytes. Jobs 5 and 11 fill two and the other
        // four hold -1, which is FF FF.
        EXPECT_EQ(wire.Take(),
                  (Bytes{0x93, 0x08, 50, 0, 0x03, 0x03, 5, 0, 11, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        CGameMode mode;
        // The registration answer: opcode 0x0803 and a result of 0, which here means accepted.
        const Bytes registered{0x03, 0x08, 0, 0};
        mode.DispatchZonePacket(registered.data(), registered.size());
        EXPECT_NE(g_windowMgr.GetWindow(WID_SEEKPARTYWND), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_SEEKPARTYMBWND), nullptr);
        // The jobs of the form become the wanted jobs, each marked 1 for still wanted.
        EXPECT_EQ(g_wantedJobs, (std::map<int16_t, uint8_t>{{5, 1}, {11, 1}}));
        // While the advertisement runs the editor is not offered.
        EXPECT_EQ(g_windowMgr.MakeWindow(WID_SEEKPARTYMBWND), nullptr);
        // Cancelling the advertisement asks the server.
        g_windowMgr.GetWindow(WID_SEEKPARTYWND)->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
        // The close command sends the bare opcode 0x0806, with nothing after it.
        EXPECT_EQ(wire.Take(), (Bytes{0x06, 0x08}));
    });
}

TEST_F(BookingWindows, TheJobListSendsTheJobsStillWanted) {
    InGameMode([&](WindowGameMode&) {
        tol::test::RecordingOutbox wire;
        // Jobs 12 and 13 stand behind the -1 and must not be taken, even though their codes are
        // valid.
        UISeekPartyWnd::SetWantedJobs({30, 5, 44, -1, 12, 13});
        EXPECT_EQ(g_wantedJobs.size(), 3u);  // the list ends at the first empty slot
        auto* sign = Make<UISeekPartyWnd>(WID_SEEKPARTYWND);
        ASSERT_NE(sign, nullptr);
        sign->SendMsg(nullptr, UM_COMMAND, UISeekPartyWnd::kRewrite, 0, 0, 0);
        auto* jobs = dynamic_cast<UIJobListWnd*>(g_windowMgr.GetWindow(WID_JOBLISTWND));
        ASSERT_NE(jobs, nullptr);
        ASSERT_NE(jobs->m_boxes[2], nullptr);
        EXPECT_EQ(jobs->m_boxes[3], nullptr);
        // The list follows the order of the map, which sorts by code, so job 5 comes first
        // although 30 was given first. The rows are 5, 30 and 44.
        EXPECT_EQ(jobs->m_codes[0], 5);
        EXPECT_EQ(jobs->m_boxes[1]->GetY(), 50);
        // The three boxes are cleared so that the first OK finds no job wanted. It is refused with
        // a message, the window stays open and nothing is sent.
        for (UICheckBox* box : {jobs->m_boxes[0], jobs->m_boxes[1], jobs->m_boxes[2]}) box->m_state = 0;
        jobs->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "text 1767");
        EXPECT_NE(g_windowMgr.GetWindow(WID_JOBLISTWND), nullptr);
        EXPECT_TRUE(wire.Take().empty());
        jobs->m_boxes[2]->m_state = 1;  // job 44
        jobs->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // The wanted jobs are packed to the front: 44 takes the first of the six slots after the
        // opcode 0x0808, though its box is the third, and the other five hold -1.
        EXPECT_EQ(wire.Take(), (Bytes{0x08, 0x08, 44, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        // Jobs no longer wanted stay in the map with 0 and aren't erased.
        EXPECT_EQ(g_wantedJobs, (std::map<int16_t, uint8_t>{{5, 0}, {30, 0}, {44, 1}}));
        EXPECT_EQ(g_windowMgr.GetWindow(WID_JOBLISTWND), nullptr);
    });
}

TEST_F(BookingWindows, TheHelpWindowClosesItself) {
    ASSERT_NE(g_windowMgr.MakeWindow(WID_PARTYBOOKINGHELPWND), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(WID_PARTYBOOKINGHELPWND), nullptr);  // open already
    // The second request above gave null but left the first window open, so there is still one to
    // close here.
    g_windowMgr.GetWindow(WID_PARTYBOOKINGHELPWND)->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_PARTYBOOKINGHELPWND), nullptr);
}

TEST_F(BookingWindows, TheHelpTextLetsTheBodyShowThrough) {
    auto* help = Make<UIPartyBookingHelpWnd>(WID_PARTYBOOKINGHELPWND);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->m_viewer, nullptr);
    EXPECT_EQ(help->m_viewer->m_isTransParent, 1);
    // The text leaves 10 free at the left, right and bottom and 25 at the top of a 320 by 199
    // body: 320 - 20 = 300 wide and 199 - 35 = 164 high.
    EXPECT_EQ(help->m_viewer->GetX(), 10);
    EXPECT_EQ(help->m_viewer->GetY(), 25);
    EXPECT_EQ(help->m_viewer->GetWidth(), 320 - 20);
    EXPECT_EQ(help->m_viewer->GetHeight(), 199 - 35);
}

}  // namespace
