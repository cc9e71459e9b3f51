/*
 * Checks when a server list opens, keeps or closes the description balloon, and where it goes. The
 * free functions that choose step and place are tried with plain numbers, then a fixture hovers
 * over a live list. The balloon stands among the window manager's windows, and a closed one waits
 * in the delete queue, where the tests look for it.
 */
#include "ui/controls/server_list.h"

#include <gtest/gtest.h>

#include "render/mouse.h"
#include "tests/ui/controls/list_test_support.h"
#include "ui/controls/balloon_text.h"

namespace {

TEST(ServerList, BalloonStepPerLine) {
    const std::vector<std::string> descriptions = {"^FFFFFFFast server", "", "Classic"};
    struct Case {
        int line;
        const std::vector<std::string>* descriptions;
        ServerBalloonStep step;
    } cases[] = {
        {0, &descriptions, ServerBalloonStep::Open},   {2, &descriptions, ServerBalloonStep::Open},
        {1, &descriptions, ServerBalloonStep::Close},   // an empty description
        {-1, &descriptions, ServerBalloonStep::Close},  // off the lines
        {3, &descriptions, ServerBalloonStep::Close},   // a line past the descriptions
    };
    for (const Case& c : cases) EXPECT_EQ(ServerBalloonFor(c.line, *c.descriptions), c.step) << c.line;
    EXPECT_EQ(ServerBalloonFor(0, {}), ServerBalloonStep::Keep);
    EXPECT_EQ(ServerBalloonFor(-1, {}), ServerBalloonStep::Keep);
}

TEST(ServerList, BalloonPlace) {
    EXPECT_EQ(ServerBalloonX(200), 280);
    EXPECT_EQ(ServerBalloonY(150), 144);
}

}  // namespace

// A server list of 200 x 160 (lines of 16) at (30, 40) of an owner at (100, 50).
class ServerListTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The mouse is global and the hover test overwrites its y, so TearDown needs the old
        // value.
        m_mouseY = g_mouse.m_y;
        owner.Create(300, 300);
        owner.Move(100, 50);
        list = new UIServerListBox;
        list->CreateAt(30, 40, 200, 160, 0);
        owner.AddChild(list);
        for (const char* name : {"Alpha", "Beta", "Gamma"}) list->AddItem(name);
    }
    void TearDown() override {
        // The removal comes before ProcessInput, so that the flush takes this balloon too.
        if (list->m_balloon) g_windowMgr.RemoveWindow(list->m_balloon);
        g_windowMgr.ProcessInput();  // the delete queue is flushed
        g_mouse.m_y = m_mouseY;
        ControlTest::TearDown();
    }
    tol::test::Recorder owner;
    UIServerListBox* list = nullptr;

private:
    int m_mouseY = 0;
};

TEST_F(ServerListTest, HoverOpensAndClosesTheDescriptionBalloon) {
    list->OnMouseHover(10, 5);
    EXPECT_EQ(list->m_balloon, nullptr) << "no descriptions at all";
    list->m_descriptions = {"^FF0000Fast^FFFFFF server", "", "Classic"};

    // The balloon's y follows this global, not the hover's y of 5: 97 - 6 = 91. Its x comes from
    // the list's place on the screen: 100 + 30 + 80 = 210.
    g_mouse.m_y = 97;
    list->OnMouseHover(10, 5);
    UIColorTransBalloonText* first = list->m_balloon;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g_windowMgr.m_windows.back(), first);
    EXPECT_EQ(first->GetX(), 100 + 30 + 80);
    EXPECT_EQ(first->GetY(), 97 - 6);
    EXPECT_EQ(first->GetLines(), std::vector<std::string>{"^FF0000Fast^FFFFFF server"});

    // Another described line: the old balloon goes, a new one comes.
    list->OnMouseHover(10, 35);
    ASSERT_NE(list->m_balloon, nullptr);
    // The old balloon is queued but not yet freed, so the new one cannot have taken over its
    // address.
    EXPECT_NE(list->m_balloon, first);
    EXPECT_EQ(g_windowMgr.m_deleteQueue.back(), first);
    EXPECT_EQ(list->m_balloon->GetLines(), std::vector<std::string>{"Classic"});

    // A line without a description closes it; so does a point off the lines.
    UIColorTransBalloonText* second = list->m_balloon;
    list->OnMouseHover(10, 20);
    EXPECT_EQ(list->m_balloon, nullptr);
    EXPECT_EQ(g_windowMgr.m_deleteQueue.back(), second);
    list->OnMouseHover(10, 5);
    ASSERT_NE(list->m_balloon, nullptr);
    // 100 / 16 = 6, past the three items.
    list->OnMouseHover(10, 100);
    EXPECT_EQ(list->m_balloon, nullptr);
}
