/*
 * Checks how UIWindowMgr makes, places, reuses and closes windows by their ids. The fixture puts
 * its own newWindow into the window seam, so the manager receives probe windows that report to one
 * shared log, or whatever a test has entered in classes. The tests drive the manager and then
 * compare its window list, id maps, delete queue and saved layout records with what the probes
 * saw. A derived fixture adds an open Lua bridge with a small script for the windows whose place
 * comes from Lua.
 */
#include "ui/window_factory.h"

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::FakeSession;
using tol::test::ProbeWindow;
using tol::test::ScreenSize;

// Every window id makes a probe window of its own, unless a test gives it another
// class (or none).
class WindowFactory : public ::testing::Test {
protected:
    // The whole seam is saved, not just newWindow, so a test may replace other entries with
    // lambdas over its own locals and they are gone once the fixture is destroyed.
    void SetUp() override {
        restore.Save(GetUIWindowSeam());
        GetUIWindowSeam().newWindow = [this](int id) -> UIWindow* {
            // An id missing from classes gets a probe, while an id entered with an empty function
            // gets no window at all.
            if (auto it = classes.find(id); it != classes.end()) return it->second ? it->second(id) : nullptr;
            auto* w = new ProbeWindow(&log, std::to_string(id));
            // Windows made through classes do not pass here and are not listed in made.
            made[id].push_back(w);
            return w;
        };
    }
    void TearDown() override {
        // The factory put some of the windows into the snap groups.
        mgr.RemoveAllWindows();
        // The snap manager is a global, so groups left in it would carry over into the next test.
        g_snapMgr.Clear();
    }
    // Compares whole lines, name included, so "2 show 1" does not match "12 show 1".
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }

    // The order of these members matters. They are destroyed from the last to the first, so mgr
    // goes while the log its windows write to still exists, and the seam is put back last.
    tol::test::RestoreGuard restore;
    // The expected places in the tests below are worked out for this size unless a test puts a
    // smaller screen over it.
    ScreenSize screen{1024, 768};
    std::vector<std::string> log;
    std::map<int, std::vector<ProbeWindow*>> made;
    std::map<int, std::function<UIWindow*(int id)>> classes;
    UIWindowMgr mgr;
};

TEST_F(WindowFactory, SingleInstanceIdsKeepOneWindow) {
    UIWindow* first = mgr.MakeWindow(WID_ITEMWND);
    ASSERT_NE(first, nullptr);
    ProbeWindow* other = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_EQUIPWND));
    // Taken with the equipment window made last, so raising the item window would change the order
    // and show up in the comparison below.
    const std::list<UIWindow*> order = mgr.m_windows;
    log.clear();
    EXPECT_EQ(mgr.MakeWindow(WID_ITEMWND), first);
    EXPECT_EQ(log, std::vector<std::string>{"8 show 1"});  // shown again, not raised
    EXPECT_EQ(mgr.m_windows, order);
    EXPECT_EQ(made[WID_ITEMWND].size(), 1u);
    EXPECT_EQ(first->GetId(), WID_ITEMWND);
    EXPECT_EQ(other->GetId(), WID_EQUIPWND);
    EXPECT_EQ(mgr.GetWindow(WID_ITEMWND), first);
}

TEST_F(WindowFactory, MultiInstanceIdsMakeANewWindowEachTime) {
    UIWindow* a = mgr.MakeWindow(WID_SELECTSERVERWND);
    UIWindow* b = mgr.MakeWindow(WID_SELECTSERVERWND);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(mgr.m_windows.size(), 2u);
    // Both windows stay in the list, but the id leads to the newer one.
    EXPECT_EQ(mgr.GetWindow(WID_SELECTSERVERWND), b);
    EXPECT_EQ(Count("2 show 1"), 0u);  // new windows rely on starting shown

    UIWindow* login1 = mgr.MakeWindow(WID_LOGINWND);
    UIWindow* login2 = mgr.MakeWindow(WID_LOGINWND);
    EXPECT_NE(login1, login2);
    EXPECT_EQ(mgr.GetWindow(WID_LOGINWND), login2);  // the member is overwritten
}

// In the expected figures X adds 192 and CY adds 144, half of what 1024 by 768 has over 640 by
// 480, so X(185) is 377 and CY(65) is 209. Y scales by 768 / 480 instead, so Y(300) is 480.
TEST_F(WindowFactory, DefaultPlacesOnALargerScreen) {
    struct Case {
        int id;
        int x, y, w, h;
    } cases[] = {
        {WID_LOGINWND, 377, 480, 280, 120},         // (X(185), Y(300))
        {WID_SELECTSERVERWND, 377, 400, 280, 200},  // Y(300) - 80
        {WID_MAKECHARWND, 225, 209, 576, 342},      // (X(33), CY(65))
        {WID_LOADINGWND, 412, 544, 240, 15},        // (W/2 - 100, H/2 + 160)
        {WID_ITEMWND, 0, 120, 280, 120},            // fixed
        {WID_MINIMAPZOOMWND, 995, 17, 12, 24},      // (W - 29, 17)
        {WID_NOTIFYLEVELUPWND, 981, 725, 43, 43},   // (W - 43, H - 43)
        {WID_NOTIFYJOBLEVELUPWND, 0, 725, 43, 43},  // (0, H - 43)
        {WID_CARDITEMILLUSTWND, 192, 0, 300, 417},  // (X(0), 0)
        {WID_PETTAMINGDECEIVEWND, 414, 256, 196, 256},
        {WID_SELCHARFORUSERVERWND, 242, 184, 540, 400},
        {WID_TLMAPWND, 0, 0, 1024, 768},
        {WID_PCOIN_CALLWND, 837, 16, 43, 43},
        {WID_NOTIFYITEMOBTAINWND, 412, 51, 180, 32},
        {WID_PARTYSETTINGWND, 392, 192, 130, 180},
    };
    for (const Case& c : cases) {
        UIWindow* w = mgr.MakeWindow(c.id);
        ASSERT_NE(w, nullptr) << c.id;
        EXPECT_EQ(w->GetX(), c.x) << c.id;
        EXPECT_EQ(w->GetY(), c.y) << c.id;
        EXPECT_EQ(w->GetWidth(), c.w) << c.id;
        EXPECT_EQ(w->GetHeight(), c.h) << c.id;
    }
}

TEST_F(WindowFactory, SizesFromTheSession) {
    FakeSession session;
    session.partyMembers = 2;
    session.otherServerChars = 13;
    // Two party members raise the height from the 180 of the table above to 245.
    EXPECT_EQ(mgr.MakeWindow(WID_PARTYSETTINGWND)->GetHeight(), 245);
    UIWindow* other = mgr.MakeWindow(WID_SELCHARFORUSERVERWND);
    EXPECT_EQ(other->GetWidth(), 783);
    // Centred with integer division: 241 / 2 gives 120.
    EXPECT_EQ(other->GetX(), (1024 - 783) / 2);
    // The chat window takes its height from the manager's saved value, not from the session.
    mgr.m_chatWndHeight = 120;
    EXPECT_EQ(mgr.MakeWindow(WID_NEWCHATWND)->GetHeight(), 120);
}

TEST_F(WindowFactory, TheLayoutRecordIsHandedBeforeTheIdIsSet) {
    std::vector<int> idsAtInfo;
    classes[WID_EQUIPWND] = [&](int) {
        auto* w = new ProbeWindow(&log, "equip");
        // Notes the id the window has at the moment the record arrives, which cannot be told
        // afterwards. Returning 0 keeps the message from the base class.
        w->onMsg = [&idsAtInfo](ProbeWindow* self, int msg, intptr_t) {
            if (msg == UM_SETINFO) idsAtInfo.push_back(self->GetId());
            return 0;
        };
        return w;
    };
    UIWindow* equip = mgr.MakeWindow(WID_EQUIPWND);
    auto* probe = static_cast<ProbeWindow*>(equip);
    ASSERT_EQ(probe->msgs.size(), 1u);
    // The window is given the address of the manager's own record, not of a copy, so the record
    // must stay in place while the window is open.
    EXPECT_EQ(probe->msgs[0].wparam, reinterpret_cast<intptr_t>(&mgr.m_rectInfo.equip));
    EXPECT_EQ(idsAtInfo, std::vector<int>{ID_NONE});
    EXPECT_EQ(equip->GetId(), WID_EQUIPWND);
    EXPECT_TRUE(g_snapMgr.HasWindow(equip));  // a member of the snap groups
    // The saved flag follows the window: 1 once it is open, 0 after it is closed.
    EXPECT_EQ(mgr.m_rectInfo.equip.show, 1);
    EXPECT_EQ(mgr.DeleteWindow(WID_EQUIPWND), true);
    EXPECT_EQ(mgr.m_rectInfo.equip.show, 0);

    // The sub-chat windows carry their id already, and stay hidden.
    UIWindow* st = mgr.MakeWindow(WID_SUBCHATWNDST);
    EXPECT_EQ(st->GetShow(), 0);
    // Shown by hand first, so that the 0 below can only come from the second MakeWindow, which
    // hides this window where the item window would be shown.
    st->SetShow(1);
    mgr.MakeWindow(WID_SUBCHATWNDST);
    EXPECT_EQ(st->GetShow(), 0);

    // The illustration window goes to the bottom; an open one is told to reset.
    UIWindow* illust = mgr.MakeWindow(WID_ILLUSTWND);
    // The front of the list is the bottom of the screen's stack and the back is the top.
    EXPECT_EQ(mgr.m_windows.front(), illust);
    mgr.MakeWindow(WID_ILLUSTWND);
    // The request to reset is a message with -1 where the record's address would otherwise be.
    EXPECT_EQ(static_cast<ProbeWindow*>(illust)->msgs.back().wparam, -1);
}

TEST_F(WindowFactory, IdsWithoutAClassOrEntryMakeNothing) {
    // The factory knows this id but the seam yields no window for it, which is a different path
    // from the ids in the loop below.
    classes[WID_OPTIONWND] = nullptr;
    EXPECT_EQ(mgr.MakeWindow(WID_OPTIONWND), nullptr);
    EXPECT_EQ(mgr.GetRecentWindowId(), WID_OPTIONWND);  // the recent list moves anyway
    // The seam would hand out a probe for each of these ids, so the null has to come from the
    // factory.
    for (int id : {54,  67,  71,  83,  89,  92,  96,  97,  98,  102, 108, 115, 123, 124, 136, 141,
                   142, 144, 145, 154, 162, 171, 172, 180, 185, 186, 187, 188, 189, 192, 500, -1})
        EXPECT_EQ(mgr.MakeWindow(id), nullptr) << id;
    EXPECT_TRUE(mgr.m_windows.empty());
}

TEST_F(WindowFactory, RecentlyUsedIds) {
    mgr.MakeWindow(WID_EQUIPWND);
    mgr.MakeWindow(WID_OPTIONWND);
    mgr.MakeWindow(WID_ITEMWND);
    mgr.MakeWindow(WID_LOGINWND);  // exempt
    // The latest id stands first: 10, 13 and 8 were opened in that order.
    EXPECT_EQ(mgr.m_recentIds, (std::list<int>{8, 13, 10}));
    mgr.MakeWindow(WID_EQUIPWND);
    // Opening 10 again moves its entry to the front and adds no second one.
    EXPECT_EQ(mgr.m_recentIds, (std::list<int>{10, 8, 13}));
    EXPECT_TRUE(mgr.DeleteWindow(WID_EQUIPWND));
    EXPECT_EQ(mgr.m_recentIds, (std::list<int>{8, 13}));

    // Closed, but false, and the id stays at the front.
    mgr.MakeWindow(WID_KEYSTROKEWND);
    EXPECT_EQ(mgr.GetRecentWindowId(), WID_KEYSTROKEWND);
    EXPECT_FALSE(mgr.DeleteWindow(WID_KEYSTROKEWND));
    EXPECT_EQ(mgr.GetRecentWindowId(), WID_KEYSTROKEWND);
    EXPECT_EQ(mgr.m_windowRefs[WID_KEYSTROKEWND], nullptr);
    // The equipment and the keystroke window. Closing puts a window in this queue and does not
    // delete it on the spot.
    EXPECT_EQ(mgr.m_deleteQueue.size(), 2u);

    for (int id : {0, 11, 130, 190, 156}) EXPECT_TRUE(mgr.IsOrderExempt(id)) << id;
    for (int id : {8, 10, 12, 13, 37, 155, 191}) EXPECT_FALSE(mgr.IsOrderExempt(id)) << id;
    // Id 141 is exempt unless a shown window is mapped to it, so the checks go through no window,
    // a shown one and a hidden one.
    EXPECT_TRUE(mgr.IsOrderExempt(141));
    auto* shown = new ProbeWindow;
    mgr.AddWindow(shown);
    // Entered by hand because MakeWindow makes nothing for 141. AddWindow has already put the
    // window in the manager's list.
    mgr.m_idMap[141] = shown;
    EXPECT_FALSE(mgr.IsOrderExempt(141));
    shown->SetShow(0);
    EXPECT_TRUE(mgr.IsOrderExempt(141));
    mgr.RemoveWindowOrder(8);
    // An id that is not in the list is ignored. Before these two calls the list was 85, 8, 13.
    mgr.RemoveWindowOrder(1000);
    EXPECT_EQ(mgr.m_recentIds, (std::list<int>{85, 13}));
}

TEST_F(WindowFactory, ClosingWhileAModalBoxRunsDoesNothing) {
    UIWindow* equip = mgr.MakeWindow(WID_EQUIPWND);
    // Lives on the stack and is never added to the manager, which just gets its address as the
    // running modal box.
    ProbeWindow box;
    mgr.m_modalBox = &box;
    EXPECT_FALSE(mgr.DeleteWindow(WID_EQUIPWND));
    EXPECT_EQ(mgr.GetWindow(WID_EQUIPWND), equip);
    EXPECT_TRUE(mgr.m_deleteQueue.empty());
    ASSERT_NE(mgr.GetLastRect(WID_EQUIPWND), nullptr);  // the last place is kept even so
    EXPECT_EQ(mgr.GetLastRect(WID_EQUIPWND)->x, equip->GetX());
    EXPECT_EQ(mgr.GetLastRect(WID_EQUIPWND)->width, 280);
    // Cleared before box goes out of scope, since TearDown still works with the manager
    // afterwards.
    mgr.m_modalBox = nullptr;
    // A window that nobody tried to close has no last place.
    EXPECT_EQ(mgr.GetLastRect(WID_ITEMWND), nullptr);
}

TEST_F(WindowFactory, ClosingActions) {
    mgr.MakeWindow(WID_EQUIPWND);
    mgr.MakeWindow(WID_STATUSWND);
    EXPECT_TRUE(mgr.DeleteWindow(WID_EQUIPWND));
    EXPECT_EQ(mgr.GetWindow(WID_STATUSWND), nullptr);  // closes with the equipment

    mgr.MakeWindow(WID_NEWSKILLLISTWND);
    mgr.MakeWindow(WID_SKILLDESCRIBEWND);
    // Set by hand so that the return to 0 below can be seen.
    mgr.m_skillDescribeShow = 1;
    EXPECT_TRUE(mgr.DeleteWindow(WID_NEWSKILLLISTWND));
    EXPECT_EQ(mgr.GetWindow(WID_SKILLDESCRIBEWND), nullptr);
    EXPECT_EQ(mgr.m_skillDescribeShow, 0);

    // Windows that close themselves: only the id map entry goes.
    UIWindow* basic = mgr.MakeWindow(WID_BASICINFOWND);
    EXPECT_FALSE(mgr.DeleteWindow(WID_BASICINFOWND));
    EXPECT_EQ(mgr.m_windowRefs[WID_BASICINFOWND], basic);
    EXPECT_EQ(mgr.m_idMap.count(WID_BASICINFOWND), 0u);

    // The storage page turns its button off.
    std::vector<std::pair<int, int>> buttons;
    // Records each call as page and state. One entry at the end means that opening the page did
    // not go through this function.
    GetUIWindowSeam().setStoreSubWndButton = [&](UIWindow*, int page, int on) { buttons.emplace_back(page, on); };
    mgr.MakeWindow(WID_ITEMSTOREWND);
    // The page ids follow one another, so base + 2 is page 2, the number the button call reports.
    mgr.MakeWindow(WID_ITEMSTORESUBWND0 + 2);
    EXPECT_TRUE(mgr.DeleteWindow(WID_ITEMSTORESUBWND0 + 2));
    EXPECT_EQ(buttons, (std::vector<std::pair<int, int>>{{2, 0}}));

    // The guild window is whichever page is open.
    mgr.m_rectInfo.guild.SetDefault();
    mgr.m_rectInfo.guild.tab = 3;
    UIWindow* page = mgr.MakeWindow(WID_GUILDWND);
    ASSERT_NE(page, nullptr);
    // The page sits in the slot of its own id yet carries WID_GUILDWND, so it is found under both,
    // and closing it by the guild id clears the page's lookup too.
    EXPECT_EQ(page, mgr.m_windowRefs[WID_GUILDSKILLWND]);
    EXPECT_EQ(mgr.GetWindow(WID_GUILDWND), page);
    EXPECT_EQ(page->GetId(), WID_GUILDWND);
    EXPECT_TRUE(mgr.DeleteWindow(WID_GUILDWND));
    EXPECT_EQ(mgr.GetWindow(WID_GUILDSKILLWND), nullptr);
    // No page belongs to tab 9, so nothing is made.
    mgr.m_rectInfo.guild.tab = 9;
    EXPECT_EQ(mgr.MakeWindow(WID_GUILDWND), nullptr);
    // A guild record of another size is put back to its defaults first.
    mgr.m_rectInfo.guild.w = 10;
    mgr.MakeWindow(WID_GUILDWND);
    EXPECT_EQ(mgr.m_rectInfo.guild.w, 400);
    EXPECT_EQ(mgr.m_rectInfo.guild.tab, 0);
}

TEST_F(WindowFactory, RebuiltTogglesAndRefusals) {
    UIWindow* spells = mgr.MakeWindow(WID_SPELLLISTWND);
    UIWindow* again = mgr.MakeWindow(WID_SPELLLISTWND);
    EXPECT_NE(spells, again);
    // The old window waits in the delete queue while the new one takes its id.
    EXPECT_EQ(mgr.m_deleteQueue, std::list<UIWindow*>{spells});

    mgr.MakeWindow(WID_SEEKPARTYWND);
    EXPECT_EQ(g_partyBookingWndOpen, 1);
    EXPECT_EQ(mgr.MakeWindow(WID_SEEKPARTYMBWND), nullptr);
    // The refusal comes before the seam is asked, so no window was made and thrown away.
    EXPECT_TRUE(made[WID_SEEKPARTYMBWND].empty());
    mgr.DeleteWindow(WID_SEEKPARTYWND);
    EXPECT_EQ(g_partyBookingWndOpen, 0);
    // With the booking window closed and its flag back at 0, the same call succeeds.
    EXPECT_NE(mgr.MakeWindow(WID_SEEKPARTYMBWND), nullptr);
    EXPECT_EQ(mgr.MakeWindow(WID_SEEKPARTYMBWND), nullptr);  // toggled closed
    EXPECT_EQ(mgr.m_windowRefs[WID_SEEKPARTYMBWND], nullptr);

    UIWindow* jobs = mgr.MakeWindow(WID_JOBLISTWND);
    EXPECT_NE(jobs, nullptr);
    EXPECT_EQ(mgr.MakeWindow(WID_JOBLISTWND), nullptr);

    // Missing companions and services refuse.
    FakeSession session;
    EXPECT_EQ(mgr.MakeWindow(WID_PETINFOWND), nullptr);
    EXPECT_EQ(mgr.MakeWindow(WID_MEMORIALDUNWND), nullptr);
    session.pet = true;
    EXPECT_NE(mgr.MakeWindow(WID_PETINFOWND), nullptr);
    {
        // Kept in its own block so that the service type is back before the cart and mail checks.
        tol::test::RestoreGuard service(g_serviceType);
        g_serviceType = ServiceType::Vietnam;
        EXPECT_EQ(mgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAYWND), nullptr);
    }

    // The cart and the mail windows refuse each other with a chat line; the chat is
    // opened for it (here without a chat window class, so the line waits for one).
    classes[WID_NEWCHATWND] = nullptr;
    mgr.m_chatWndShow = 0;
    // The mail list has to be open first, because it is what makes the cart window refuse.
    mgr.MakeWindow(WID_MAILLISTWND);
    EXPECT_EQ(mgr.MakeWindow(WID_MERCHANTITEMWND), nullptr);
    EXPECT_EQ(mgr.m_chatWndShow, 1);
    ASSERT_EQ(mgr.m_pendingChat.size(), 1u);
    EXPECT_EQ(mgr.m_pendingChat.front().text, MsgStr(1174));
    EXPECT_EQ(mgr.m_pendingChat.front().colour, 0x0000FF);
}

TEST_F(WindowFactory, MessengerIsAlwaysRebuilt) {
    UIWindow* first = mgr.MakeWindow(WID_MESSENGERGROUPWND);
    log.clear();
    UIWindow* second = mgr.MakeWindow(WID_MESSENGERGROUPWND);
    EXPECT_NE(first, second);
    // Both windows log under 34, so the line does not tell which of them stored its layout.
    EXPECT_GE(Count("34 store"), 1u);
    EXPECT_EQ(mgr.m_deleteQueue, std::list<UIWindow*>{first});

    mgr.m_rectInfo.messengerGroup.radio = 1;
    // The tab id makes no window of its own and returns null. With radio at 1, the group window is
    // sent a command carrying 156 and 2.
    EXPECT_EQ(mgr.MakeWindow(WID_MESSENGERGROUPTAB), nullptr);
    auto* third = static_cast<ProbeWindow*>(mgr.GetWindow(WID_MESSENGERGROUPWND));
    ASSERT_NE(third, nullptr);
    ASSERT_FALSE(third->msgs.empty());
    EXPECT_EQ(third->msgs.back().msg, UM_COMMAND);
    EXPECT_EQ(third->msgs.back().wparam, 156);
    EXPECT_EQ(third->msgs.back().lparam, 2);
}

TEST_F(WindowFactory, BasicInfoOpensTheSavedWindows) {
    mgr.m_rectInfo.item.show = 1;
    mgr.m_rectInfo.skillList.show = 1;
    // A saved 0 has two outcomes: the shortcut window is made but hidden, while a window such as
    // the equipment is not made at all.
    mgr.m_rectInfo.shortcut.show = 0;
    mgr.m_chatWndShow = 1;
    UIWindow* basic = mgr.MakeWindow(WID_BASICINFOWND);
    ASSERT_NE(basic, nullptr);
    EXPECT_TRUE(g_snapMgr.IsRootWindow(basic));
    EXPECT_NE(mgr.GetWindow(WID_ITEMWND), nullptr);
    EXPECT_NE(mgr.GetWindow(WID_NEWSKILLLISTWND), nullptr);
    EXPECT_EQ(mgr.GetWindow(WID_EQUIPWND), nullptr);
    ASSERT_NE(mgr.GetWindow(WID_NEWCHATWND), nullptr);
    EXPECT_EQ(mgr.GetWindow(WID_NEWCHATWND)->GetShow(), 1);
    ASSERT_NE(mgr.GetWindow(WID_SHORTCUTWND), nullptr);
    EXPECT_EQ(mgr.GetWindow(WID_SHORTCUTWND)->GetShow(), 0);
    ASSERT_NE(mgr.GetWindow(WID_ITEMDROPCNTWND), nullptr);
    EXPECT_EQ(mgr.GetWindow(WID_ITEMDROPCNTWND)->GetShow(), 0);  // made, kept hidden
    EXPECT_EQ(mgr.GetWindow(WID_MINIMAPZOOMWND), nullptr);
}

TEST_F(WindowFactory, OptionShownWindows) {
    // Hiding a chat window that does not exist yet makes it first, so that its hidden state can be
    // stored.
    EXPECT_TRUE(mgr.SetWindowShow(WID_NEWCHATWND, false));
    UIWindow* chat = mgr.GetWindow(WID_NEWCHATWND);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->GetShow(), 0);
    EXPECT_EQ(mgr.m_chatWndShow, 0);
    EXPECT_EQ(static_cast<ProbeWindow*>(chat)->stores, 1);
    // Placed above the chat so that showing the chat again has to raise it.
    UIWindow* top = mgr.MakeWindow(WID_ITEMWND);
    EXPECT_TRUE(mgr.SetWindowShow(WID_NEWCHATWND, true));
    EXPECT_EQ(mgr.m_windows.back(), chat);
    EXPECT_NE(mgr.m_windows.back(), top);

    EXPECT_TRUE(mgr.SetWindowShow(WID_SHORTCUTWND, true));
    EXPECT_EQ(mgr.m_rectInfo.shortcut.show, 1);
    EXPECT_EQ(mgr.GetWindow(WID_SHORTCUTWND)->GetShow(), 1);

    // True means that the id is handled here, even though no window results. The two ids below
    // give false.
    EXPECT_TRUE(mgr.SetWindowShow(WID_SKILLDESCRIBEWND, false));
    EXPECT_EQ(mgr.GetWindow(WID_SKILLDESCRIBEWND), nullptr);  // not made to be hidden
    EXPECT_FALSE(mgr.SetWindowShow(WID_ITEMDROPCNTWND, true));
    EXPECT_FALSE(mgr.SetWindowShow(WID_ITEMWND, true));
}

TEST_F(WindowFactory, SubChatWindows) {
    std::vector<int> indexes;
    GetUIWindowSeam().setSubChatIndex = [&](UIWindow*, int index) { indexes.push_back(index); };
    // A place of -1 and sizes of 0 and 5000 are replaced by defaults, here 300 by 95 at 120, 140.
    UIWindow* a = mgr.MakeSubChatWnd(2, -1, -1, 0, 5000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetX(), 120);
    EXPECT_EQ(a->GetY(), 140);
    EXPECT_EQ(a->GetWidth(), 300);
    EXPECT_EQ(a->GetHeight(), 95);
    UIWindow* b = mgr.MakeSubChatWnd(3, 2000, 2000, 200, 80);
    // x is pulled back to 824 so that the right edge meets the screen's, but y becomes 100, not
    // the 688 that would do the same at the bottom.
    EXPECT_EQ(b->GetX(), 1024 - 200);
    EXPECT_EQ(b->GetY(), 100);
    EXPECT_EQ(indexes, (std::vector<int>{2, 3}));
    a->SetShow(0);
    // The index is already in use, so its window is shown again and no second one is made.
    EXPECT_EQ(mgr.MakeSubChatWnd(2, 0, 0, 0, 0), a);
    EXPECT_EQ(a->GetShow(), 1);
    mgr.DeleteSubChatWnd(2);
    EXPECT_EQ(mgr.m_subChatMap.count(2), 0u);
    EXPECT_EQ(mgr.m_deleteQueue, std::list<UIWindow*>{a});
}

class LuaWindows : public WindowFactory {
protected:
    void SetUp() override {
        WindowFactory::SetUp();
        GetLuaBridge()->Open();
        // Gives width, height, x and y for every id but 158, which gets nil. The assertion stops
        // the test if the script does not load.
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(),
                                "function GetWindowInfo(id) if id == 158 then return nil end "
                                "return 100, 50, 512, 384 end"),
                  0);
    }
    // Undoes SetUp in reverse, with the bridge closed before the base fixture removes the windows.
    void TearDown() override {
        GetLuaBridge()->Close();
        WindowFactory::TearDown();
    }
};

TEST_F(LuaWindows, PlacedInA1024By768Frame) {
    // The script's place is scaled to the screen: 512 * 800 / 1024 is 400 and 384 * 600 / 768 is
    // 300. The size of 100 by 50 is not scaled.
    ScreenSize small(800, 600);
    UIWindow* keys = mgr.MakeWindow(WID_HOTKEYWND);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->GetX(), 400);
    EXPECT_EQ(keys->GetY(), 300);
    EXPECT_EQ(keys->GetWidth(), 100);
    EXPECT_EQ(keys->GetHeight(), 50);
    EXPECT_EQ(mgr.m_hotKeyWnd, keys);
    EXPECT_EQ(mgr.MakeWindow(WID_HOTKEYWND), keys);
    EXPECT_EQ(mgr.MakeLuaWindow(157), nullptr);  // described, but makes nothing
    EXPECT_EQ(mgr.MakeLuaWindow(158), nullptr);

    auto* quick = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_QUICKSLOTWND));
    ASSERT_NE(quick, nullptr);
    ASSERT_FALSE(quick->msgs.empty());
    // The first message hands over the layout record, as for the equipment window.
    EXPECT_EQ(quick->msgs[0].wparam, reinterpret_cast<intptr_t>(&mgr.m_rectInfo.quickSlot));

    FakeSession session;
    mgr.MakeWindow(WID_SEARCHSTOREINFOWND);
    EXPECT_EQ(g_storeSearchWndOpen, 1);
    EXPECT_TRUE(mgr.DeleteWindow(WID_SEARCHSTOREINFOWND));
    // Closing the store search also clears the session's results, once.
    EXPECT_EQ(session.storeSearchClears, 1);
    EXPECT_TRUE(mgr.DeleteWindow(WID_HOTKEYWND));
    EXPECT_EQ(mgr.m_hotKeyWnd, nullptr);
    // Opening the search window set this global and no guard here covers it, so it is put back by
    // hand for later tests.
    g_storeSearchWndOpen = 0;
}

TEST_F(LuaWindows, NothingWithoutTheScript) {
    // TearDown closes the bridge again, so Close has to accept a bridge that is already closed.
    GetLuaBridge()->Close();
    EXPECT_EQ(mgr.MakeWindow(WID_HOTKEYWND), nullptr);
}

}  // namespace
