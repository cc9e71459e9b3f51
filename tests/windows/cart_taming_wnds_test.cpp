// The cart look choice and the taming slot machine: how many looks a level shows,
// which answer each click posts, and when the machine stops and closes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/sprite_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/items/cart_taming_wnds.h"
#include "windows/shops/economy_windows.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// One row of the level table. Each row becomes a test of its own, so one wrong border does not
// hide the others.
struct LevelCase {
    int level;
    int looks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LevelCase. Without it a failing row would print as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class CartLooks : public ::testing::TestWithParam<LevelCase> {};

TEST_P(CartLooks, TheBaseLevelGivesTheNumberOfLooks) { EXPECT_EQ(CartLookCount(GetParam().level), GetParam().looks); }

// The rows come in pairs on both sides of each border: 40 gives one look and 41 two, 65 two and 66
// three, 80 three and 81 four, 90 four and 91 five. Level 255 checks that the count stays at five
// far past the last border.
INSTANTIATE_TEST_SUITE_P(Levels, CartLooks,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{40, 1}, LevelCase{41, 2}, LevelCase{65, 2},
                                           LevelCase{66, 3}, LevelCase{80, 3}, LevelCase{81, 4}, LevelCase{90, 4},
                                           LevelCase{91, 5}, LevelCase{255, 5}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // Test names may hold letters and digits and must differ within the
                             // suite. The level does both, as in "Level41", so a level may be
                             // listed once.
                             return "Level" + std::to_string(info.param.level);
                         });

class CartAndTaming : public tol::test::ItemWindowTest {
protected:
    // The base set-up runs first. The base level is saved because the look tests overwrite it in
    // the global session.
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_session.m_baseLevel);
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    // The cast gives null both when no window was made and when the window is of another class, so
    // each caller asserts the result before using it.
    template <typename W>
    W* Make(int id) {
        return dynamic_cast<W*>(g_windowMgr.MakeWindow(id));
    }

    // Time moves here by explicit Advance calls, which lets a test check the closing delay to the
    // millisecond.
    tol::test::FakeClock m_clock{50000};
};

TEST_F(CartAndTaming, EachLookIsAButtonInARowWithItsOwnId) {
    // Level 70 lies between 66 and 80 and so gives three looks: slots 0 to 2 hold buttons, while
    // slots 3 and 4 must stay null.
    g_session.m_baseLevel = 70;
    auto* w = Make<UISelectCartWnd>(WID_SELECTCARTWND);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, 372);
    EXPECT_EQ(w->m_h, 98);
    for (int k = 0; k < 5; ++k) {
        UISpriteButton* look = w->m_looks[static_cast<size_t>(k)];
        if (k >= 3) {
            EXPECT_EQ(look, nullptr) << k;
            continue;
        }
        ASSERT_NE(look, nullptr) << k;
        // Buttons stand 70 apart from x 11. Look 2 is at 11 + 140 = 151 and has the id 9002.
        EXPECT_EQ(look->m_x, 11 + 70 * k);
        EXPECT_EQ(look->m_y, 28);
        EXPECT_EQ(look->GetId(), 9000 + k);
    }
}

TEST_F(CartAndTaming, ALookPostsItsNumberAndOnlyALookOrCloseEndsTheChoice) {
    // Any level above 90 gives all five looks, so the button with id 9003 exists.
    g_session.m_baseLevel = 99;
    InGameMode([&](WindowGameMode& mode) {
        auto* w = Make<UISelectCartWnd>(WID_SELECTCARTWND);
        ASSERT_NE(w, nullptr);
        // Enter, Escape and OK must not pick a look by accident: the same window stays registered
        // and nothing is posted.
        for (int msg : {UM_ENTER, UM_ESCAPE}) w->SendMsg(nullptr, msg, 0, 0, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_SELECTCARTWND), w);
        EXPECT_TRUE(mode.Requests().empty());
        // Ids count from 9000 but the posted number counts from one, so 9003 posts 9003 - 9000 + 1
        // = 4.
        w->SendMsg(nullptr, UM_COMMAND, 9003, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_SELECT_CART);
        EXPECT_EQ(mode.Requests()[0].a, 4);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_SELECTCARTWND), nullptr);

        // The look closed the first window, so closing needs a fresh one. The count of one request
        // at the end is still the look's own: closing posts nothing.
        auto* again = Make<UISelectCartWnd>(WID_SELECTCARTWND);
        ASSERT_NE(again, nullptr);
        again->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_SELECTCARTWND), nullptr);
        EXPECT_EQ(mode.Requests().size(), 1u);
    });
}

TEST_F(CartAndTaming, OnlyTheFirstPressOnTheMachineSendsTheAttempt) {
    InGameMode([&](WindowGameMode& mode) {
        auto* w = Make<UIPetTamingDeceiveWnd>(WID_PETTAMINGDECEIVEWND);
        ASSERT_NE(w, nullptr);
        // With 0 as its first value, UM_INIT hands over the target, which comes back as the value
        // of the taming request. With 1 it brings the answer, as the later tests show.
        w->SendMsg(nullptr, UM_INIT, 0, 4321, 0, 0);
        for (int msg : {UM_ESCAPE, UM_ENTER}) w->SendMsg(nullptr, msg, 0, 0, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_PETTAMINGDECEIVEWND), w);
        w->OnLBtnDown(30, 200);
        // The second press must not add a request, or one attempt would be sent twice.
        w->OnLBtnDown(30, 200);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_REQ_TAMING);
        EXPECT_EQ(mode.Requests()[0].a, 4321);
        EXPECT_EQ(w->m_action, 1);
        // Seven is the picture to stop on for as long as no answer has replaced it.
        EXPECT_EQ(w->m_stopPicture, 7);
    });
}

// Runs the machine a frame at a time (a turn of 10 pictures) until it stops.
int RunUntilStopped(UIPetTamingDeceiveWnd& w, int most) {
    // The limit keeps a machine that does not stop from hanging the test. A result equal to the
    // limit does not by itself tell whether it stopped, so callers also check IsStopped.
    int frames = 0;
    while (!w.IsStopped() && frames < most) {
        w.Advance(10);
        ++frames;
    }
    return frames;
}

TEST_F(CartAndTaming, WithoutAnAnswerTheMachineStopsOnSevenAndClosesTwoSecondsLater) {
    auto* w = Make<UIPetTamingDeceiveWnd>(WID_PETTAMINGDECEIVEWND);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(RunUntilStopped(*w, 100), 100);  // waiting: it never stops
    w->OnLBtnDown(0, 0);
    RunUntilStopped(*w, 1000);
    ASSERT_TRUE(w->IsStopped());
    EXPECT_EQ(w->Picture(), 7);
    // The first OnProcess after the stop starts the two seconds, so the clock is moved only
    // afterwards. At 1999 ms the window is still there, and at 2000 ms the next OnProcess closes
    // it.
    w->OnProcess();
    m_clock.Advance(1999);
    w->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(WID_PETTAMINGDECEIVEWND), w);
    m_clock.Advance(1);
    w->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(WID_PETTAMINGDECEIVEWND), nullptr);
}

TEST_F(CartAndTaming, ALateAnswerRestartsTheMachineSlowerAndItStopsOnTheAnswer) {
    auto* w = Make<UIPetTamingDeceiveWnd>(WID_PETTAMINGDECEIVEWND);
    ASSERT_NE(w, nullptr);
    w->OnLBtnDown(0, 0);
    RunUntilStopped(*w, 1000);
    w->OnProcess();  // the first stop starts the two seconds
    // The two seconds have run out by now, but the window lives on because no OnProcess has come
    // in between. That leaves it open for the late answer.
    m_clock.Advance(2500);
    w->SendMsg(nullptr, UM_INIT, 1, 3, 0, 0);  // failed
    EXPECT_FALSE(w->IsStopped());
    const int frames = RunUntilStopped(*w, 1000);
    ASSERT_TRUE(w->IsStopped());
    EXPECT_EQ(w->Picture(), 3);
    // The picture is the step divided by this divisor: 7 / 7 = 1 and 21 / 7 = 3.
    EXPECT_EQ(w->m_speedDivisor, 7);
    // From picture 1 at step 7 to picture 3 at step 21, a step a frame.
    EXPECT_EQ(frames, 14);
    // One call is enough here. The delay still counts from the first stop, 2500 ms ago, and the
    // second stop does not start it again.
    w->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(WID_PETTAMINGDECEIVEWND), nullptr);
}

TEST_F(CartAndTaming, EachTurnAfterTheClickIsSlowerThanTheOneBefore) {
    auto* w = Make<UIPetTamingDeceiveWnd>(WID_PETTAMINGDECEIVEWND);
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UM_INIT, 1, 12, 0, 0);  // a picture past the turn: it never stops
    std::vector<int> speeds;
    // At a step a frame, a turn of 10 pictures takes 10 frames for each unit of the divisor. Turns
    // at 7, 8 and 9 take about 70 + 80 + 90 = 240 frames, so 400 leave room for the three changes
    // asked for below.
    for (int frame = 0; frame < 400; ++frame) {
        const int before = w->m_speedDivisor;
        w->Advance(10);
        if (w->m_speedDivisor != before) speeds.push_back(w->m_speedDivisor);
    }
    ASSERT_GE(speeds.size(), 3u);
    // Only changes are recorded, so the list starts with 8 and must rise by exactly one each turn.
    for (size_t i = 0; i < speeds.size(); ++i) EXPECT_EQ(speeds[i], 8 + static_cast<int>(i));
}

// Each layer of the machine's picture shows in its own colour: the white image red
// under a red layer, untouched under a white one, and whole over the window's key
// under a translucent one.
class TamingColours : public tol::test::SpriteWindowTest {
protected:
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
};

TEST_F(TamingColours, EachLayerIsDrawnInItsColour) {
    const auto layer = [](int x, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        tol::tools::ActClip c = Clip(0, x, 0);
        c.clip.r = r;
        c.clip.g = g;
        c.clip.b = b;
        c.clip.a = a;
        return c;
    };
    // One 10 by 10 image is used by all three layers, placed 30 apart so that they cannot overlap
    // and each colour can be searched for on its own.
    WriteSprite("SlotMachine", {Image(10, 10, 2)},
                {{{layer(-30, 255, 0, 0, 255), layer(0, 255, 255, 255, 255), layer(30, 0, 255, 0, 128)}}});
    auto* w = dynamic_cast<UIPetTamingDeceiveWnd*>(g_windowMgr.MakeWindow(WID_PETTAMINGDECEIVEWND));
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    const struct {
        const char* what;
        uint32_t rgb;
        int left;
    } layers[] = {{"red layer", tol::test::kSpriteRed, 63},
                  {"white layer", tol::test::kSpriteWhite, 93},
                  {"translucent green layer", 0x00F800, 123}};
    for (const auto& l : layers) {
        const tol::test::ColourBox box = tol::test::FindColour(*w, l.rgb);
        // All 10 * 10 pixels must have the exact colour, so a layer that is clipped or partly
        // blended fails here.
        EXPECT_EQ(box.count, 100) << l.what;
        EXPECT_EQ(box.left, l.left) << l.what;
        EXPECT_EQ(box.top, 123) << l.what;
    }
}

}  // namespace
