#include "ui/controls/time_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/text_metrics.h"

namespace {

// A field that keeps its text and the spec it was made with.
class FakeEdit : public UIWindow {
public:
    explicit FakeEdit(const TimeEditSpec& s) : spec(s), text(s.text) {}
    TimeEditSpec spec;
    std::string text;
};

class TimeCtrl : public ::testing::Test {
protected:
    void SetUp() override {
        auto& link = GetTimeEditLink();
        link.make = [this](const TimeEditSpec& spec) {
            auto* edit = new FakeEdit(spec);
            edit->Create(spec.width, spec.height);
            edit->Move(spec.x, spec.y);
            made.push_back(edit);
            return edit;
        };
        link.setText = [](UIWindow* e, const char* t) { static_cast<FakeEdit*>(e)->text = t; };
        link.getText = [](UIWindow* e) { return static_cast<FakeEdit*>(e)->text; };
        SetUITextMetrics(&metrics);
        ctrl.Create();
    }
    void TearDown() override {
        GetTimeEditLink() = TimeEditLink{};
        SetUITextMetrics(nullptr);
    }
    FakeEdit* Minutes() { return static_cast<FakeEdit*>(ctrl.m_minutesEdit); }
    FakeEdit* Seconds() { return static_cast<FakeEdit*>(ctrl.m_secondsEdit); }

    FixedTextMetrics metrics{6};
    std::vector<FakeEdit*> made;
    UIShowAndEditTimeCtrl ctrl;
};

TEST_F(TimeCtrl, TwoFramedTwoCharacterFields) {
    EXPECT_EQ(ctrl.GetWidth(), 70);
    EXPECT_EQ(ctrl.GetHeight(), 18);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(ctrl.GetChildren().size(), 2u);
    for (FakeEdit* e : made) {
        EXPECT_EQ(e->GetParent(), &ctrl);
        EXPECT_EQ(e->GetWidth(), 20);
        EXPECT_EQ(e->GetHeight(), 18);
        EXPECT_EQ(e->spec.maxLength, 2);
        EXPECT_EQ(e->spec.controlId, ID_OK);
        EXPECT_EQ(e->spec.filled, 0);
        EXPECT_EQ(e->spec.bgRed + e->spec.bgGreen + e->spec.bgBlue, 3 * 232);
        EXPECT_EQ(e->spec.frameRed + e->spec.frameGreen + e->spec.frameBlue, 3 * 192);
        EXPECT_EQ(e->text, "0");
    }
    EXPECT_EQ(Minutes()->GetX(), 0);
    EXPECT_EQ(Seconds()->GetX(), 38);
}

TEST_F(TimeCtrl, ConfirmedFieldsTable) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"0", "0"},   {"59", "59"}, {"60", "60"}, {"61", "60"}, {"75", "60"}, {"3599", "60"},
        {"3600", "60"}, {"-5", "-5"}, {"-61", "-61"}, {"ab", "0"}, {"", "0"}, {"7x", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfirmTimeField(c.typed), c.shown) << c.typed;
        for (FakeEdit* e : {Minutes(), Seconds()}) {
            e->text = c.typed;
            EXPECT_EQ(ctrl.SendMsg(e, UM_COMMAND, ID_OK, 0, 0, 0), 0);
            EXPECT_EQ(e->text, c.shown) << c.typed;
        }
    }
    EXPECT_EQ(ctrl.m_minutes, 0);
    EXPECT_EQ(ctrl.m_seconds, 0);
}

TEST_F(TimeCtrl, OtherMessagesAndSendersChangeNothing) {
    FakeEdit stranger{TimeEditSpec{}};
    Seconds()->text = "75";
    stranger.text = "75";
    ctrl.SendMsg(Seconds(), UM_COMMAND, ID_CANCEL, 0, 0, 0);
    ctrl.SendMsg(Seconds(), UM_ENTER, ID_OK, 0, 0, 0);
    ctrl.SendMsg(&stranger, UM_COMMAND, ID_OK, 0, 0, 0);
    ctrl.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    EXPECT_EQ(Seconds()->text, "75");
    EXPECT_EQ(stranger.text, "75");
}

TEST_F(TimeCtrl, SettersStoreAndShowTheNumber) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"}, {59, "59"}, {60, "60"}, {3599, "3599"}, {3600, "3600"}, {-1, "-1"}};
    for (const Case& c : cases) {
        ctrl.SetMinutes(c.n);
        ctrl.SetSeconds(c.n + 1);
        EXPECT_EQ(ctrl.m_minutes, c.n);
        EXPECT_EQ(ctrl.m_seconds, c.n + 1);
        EXPECT_EQ(Minutes()->text, c.text);
        EXPECT_EQ(Seconds()->text, std::to_string(c.n + 1));
    }
}

TEST_F(TimeCtrl, DrawsTheTwoLabels) {
    ctrl.OnDraw();
    ASSERT_EQ(metrics.draws.size(), 2u);
    EXPECT_EQ(metrics.draws[0].text, "m");
    EXPECT_EQ(metrics.draws[0].x, 22);
    EXPECT_EQ(metrics.draws[1].text, "s");
    EXPECT_EQ(metrics.draws[1].x, 60);
    for (const auto& d : metrics.draws) {
        EXPECT_EQ(d.y, 3);
        EXPECT_EQ(d.colour, 0u);
        EXPECT_EQ(d.height, 12);
    }
}

TEST(TimeCtrlUnlinked, WithoutTheEditClassThereAreNoFields) {
    UIShowAndEditTimeCtrl ctrl;
    ctrl.Create();
    ctrl.SetSeconds(5);
    EXPECT_EQ(ctrl.m_secondsEdit, nullptr);
    EXPECT_EQ(ctrl.m_seconds, 5);
}

}  // namespace
