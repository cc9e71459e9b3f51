/*
 * Checks a small control made of two edit fields, for minutes and seconds, with a label after
 * each. Values reach it in two ways: the setters store a number and show it, while a confirmation
 * message from a field only rewrites that field's text within its limit.
 */
#include "ui/controls/time_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/edit_ctrl.h"
#include "ui/text_metrics.h"

namespace {

class TimeCtrl : public ::testing::Test {
protected:
    void SetUp() override {
        SetUITextMetrics(&metrics);
        ctrl.Create();
    }
    // The metrics object belongs to the fixture, so the global pointer to it is cleared before the
    // object goes away.
    void TearDown() override { SetUITextMetrics(nullptr); }
    std::string Text(UIEditCtrlVarId* e) { return e->GetText(); }

    FixedTextMetrics metrics{6};
    UIShowAndEditTimeCtrl ctrl;
};

TEST_F(TimeCtrl, TwoFramedTwoCharacterFields) {
    EXPECT_EQ(ctrl.GetWidth(), 70);
    EXPECT_EQ(ctrl.GetHeight(), 18);
    ASSERT_NE(ctrl.m_minutesEdit, nullptr);
    ASSERT_NE(ctrl.m_secondsEdit, nullptr);
    EXPECT_EQ(ctrl.GetChildren().size(), 2u);
    for (UIEditCtrlVarId* e : {ctrl.m_minutesEdit, ctrl.m_secondsEdit}) {
        EXPECT_EQ(e->GetParent(), &ctrl);
        EXPECT_EQ(e->GetWidth(), 20);
        EXPECT_EQ(e->GetHeight(), 18);
        EXPECT_EQ(e->m_maxchar, 2);
        // Both fields carry the same id, so the id cannot tell which one was confirmed; the sender
        // can.
        EXPECT_EQ(e->GetId(), ID_OK);
        EXPECT_EQ(e->m_isSingleColorFrame, 0);
        EXPECT_EQ(e->m_r + e->m_g + e->m_b, 3 * 232);
        EXPECT_EQ(e->m_frameR + e->m_frameG + e->m_frameB, 3 * 192);
        EXPECT_EQ(Text(e), "0");
    }
    EXPECT_EQ(ctrl.m_minutesEdit->GetX(), 0);
    EXPECT_EQ(ctrl.m_secondsEdit->GetX(), 38);
}

// The leading number is kept, and anything above 60 becomes 60, with 60 itself allowed. Negative
// numbers pass unchanged, and text without a leading number gives 0.
TEST_F(TimeCtrl, ConfirmedFieldsTable) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"0", "0"},     {"59", "59"}, {"60", "60"},   {"61", "60"}, {"75", "60"}, {"3599", "60"},
        {"3600", "60"}, {"-5", "-5"}, {"-61", "-61"}, {"ab", "0"},  {"", "0"},    {"7x", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfirmTimeField(c.typed), c.shown) << c.typed;
        for (UIEditCtrlVarId* e : {ctrl.m_minutesEdit, ctrl.m_secondsEdit}) {
            // The cut to two characters comes before the check: 3599 confirmed as a whole gives
            // 60, but the field keeps 35, which stays 35.
            e->SetText(c.typed);
            EXPECT_EQ(ctrl.SendMsg(e, UM_COMMAND, ID_OK, 0, 0, 0), 0);
            // The field holds two characters at most.
            EXPECT_EQ(Text(e), ConfirmTimeField(std::string(c.typed).substr(0, 2))) << c.typed;
        }
    }
    // Confirming changes the text alone, so the stored numbers are still 0 after all these rounds.
    EXPECT_EQ(ctrl.m_minutes, 0);
    EXPECT_EQ(ctrl.m_seconds, 0);
}

TEST_F(TimeCtrl, OtherMessagesAndSendersChangeNothing) {
    UIEditCtrlVarId stranger;
    // A confirmation would turn 75 into 60, so unchanged text shows that the message was ignored.
    ctrl.m_secondsEdit->SetText("75");
    stranger.SetText("75");
    ctrl.SendMsg(ctrl.m_secondsEdit, UM_COMMAND, ID_CANCEL, 0, 0, 0);
    ctrl.SendMsg(ctrl.m_secondsEdit, UM_ENTER, ID_OK, 0, 0, 0);
    ctrl.SendMsg(&stranger, UM_COMMAND, ID_OK, 0, 0, 0);
    ctrl.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    EXPECT_EQ(Text(ctrl.m_secondsEdit), "75");
    EXPECT_EQ(stranger.GetText(), "75");
}

TEST_F(TimeCtrl, SettersStoreAndShowTheNumber) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"}, {59, "59"}, {60, "60"}, {3599, "3599"}, {3600, "3600"}, {-1, "-1"}};
    for (const Case& c : cases) {
        ctrl.SetMinutes(c.n);
        // One more than the minutes, so that swapped fields would show. The setters have no limit
        // of 60: 3599 is stored whole although the field shows 35.
        ctrl.SetSeconds(c.n + 1);
        EXPECT_EQ(ctrl.m_minutes, c.n);
        EXPECT_EQ(ctrl.m_seconds, c.n + 1);
        EXPECT_EQ(Text(ctrl.m_minutesEdit), std::string(c.text).substr(0, 2));
        EXPECT_EQ(Text(ctrl.m_secondsEdit), std::to_string(c.n + 1).substr(0, 2));
    }
}

TEST_F(TimeCtrl, DrawsTheTwoLabels) {
    ctrl.OnDraw();
    ASSERT_EQ(metrics.draws.size(), 2u);
    EXPECT_EQ(metrics.draws[0].text, "m");
    // Each label starts 2 pixels past the end of its field: 0 + 20 + 2 here and 38 + 20 + 2 for
    // the other.
    EXPECT_EQ(metrics.draws[0].x, 22);
    EXPECT_EQ(metrics.draws[1].text, "s");
    EXPECT_EQ(metrics.draws[1].x, 60);
    for (const auto& d : metrics.draws) {
        EXPECT_EQ(d.y, 3);
        EXPECT_EQ(d.colour, 0u);
        EXPECT_EQ(d.height, 12);
    }
}

}  // namespace
