// The administrators' amount box: what it shows, what OK, Enter and Escape answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/controls/control_fixture.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "windows/common/cnt_wnd.h"
#include "ui/window_mgr.h"

namespace {

// Opens the amount box through OpenCountWnd and checks its place and texts, then sends it one
// message per case inside RunInMode and compares what reached the mode. An answered box is looked
// for by pointer in m_deleteQueue, since closing puts it there. The tests share g_windowMgr, so
// TearDown removes all windows before the next test starts.
class CountWndTest : public ::testing::Test {
protected:
    void TearDown() override { g_windowMgr.RemoveAllWindows(); }
    static bool Removed(UIWindow* w) {
        const auto& q = g_windowMgr.m_deleteQueue;
        return std::find(q.begin(), q.end(), w) != q.end();
    }
};

TEST_F(CountWndTest, OpensOnTopWithItsPromptAndNumber) {
    auto* w = dynamic_cast<UICntWnd*>(OpenCountWnd(152, "How long?", 1));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(g_windowMgr.m_windows.back(), w);
    EXPECT_EQ(w->GetWidth(), 182);
    EXPECT_EQ(w->GetHeight(), 46);
    // The box stands 200 pixels into a 640 wide area centred on the screen, while its y scales
    // with the height: on 800 by 600 that is x 280 and y 250.
    EXPECT_EQ(w->GetX(), (UIScreenWidth() - 640) / 2 + 200);
    EXPECT_EQ(w->GetY(), 200 * UIScreenHeight() / 480);
    EXPECT_EQ(w->m_modeMsg, 152);
    EXPECT_EQ(w->m_prompt->GetText(), "How long?");
    EXPECT_EQ(w->m_edit->GetText(), "1");
}

struct AnswerCase {
    const char* label;
    int msg;  // what reaches the box
    intptr_t wparam;
    const char* typed;
    bool posts;
    // Compared only when posts is true; the closing cases leave it 0.
    intptr_t number;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class CountWndAnswer : public CountWndTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(CountWndAnswer, AnswersAndCloses) {
    const AnswerCase& c = GetParam();
    UICntWnd* w = nullptr;
    const std::vector<tol::test::ModeMsg> posted = tol::test::RunInMode([&] {
        w = dynamic_cast<UICntWnd*>(OpenCountWnd(151, "", 1));
        ASSERT_NE(w, nullptr);
        w->m_edit->SetText(c.typed);
        w->SendMsg(nullptr, c.msg, c.wparam, 0, 0, 0);
    });
    // The ASSERT in the lambda leaves only the lambda, so a null pointer would still get here and
    // has to be stopped again.
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Removed(w));
    if (!c.posts) {
        EXPECT_TRUE(posted.empty());
        return;
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, 151);
    EXPECT_EQ(posted[0].a, c.number);
    EXPECT_EQ(posted[0].b, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, CountWndAnswer,
                         testing::Values(AnswerCase{"OkPostsTheNumber", UM_COMMAND, ID_OK, "37", true, 37},
                                         AnswerCase{"EnterIsOk", UM_ENTER, 0, "600", true, 600},
                                         AnswerCase{"TextThatIsNoNumberPostsZero", UM_ENTER, 0, "x", true, 0},
                                         AnswerCase{"EscapeClosesWithoutAnswer", UM_ESCAPE, 0, "37", false, 0},
                                         AnswerCase{"AnyOtherCommandClosesWithoutAnswer", UM_COMMAND, ID_CANCEL, "37",
                                                    false, 0}),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.label); });

}  // namespace
