/*
 * Drives UIWindowMgr with probe windows that log and count what is done to them, covering window
 * lifetime, stacking order, drawing, snapping, messages and small text helpers. Most tests use the
 * fixture's own manager; a few use g_windowMgr, because the code under test reaches for the global
 * one. Removal has two steps: RemoveWindow or DeleteWindow puts a window on m_deleteQueue, and a
 * later ProcessInput frees it and clears the pointers that led to it. In m_windows the front is
 * the bottom of the stack and the back is the top.
 */
#include "ui/window_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_msg.h"
#include "platform/os/clock.h"
#include "render/dc.h"
#include "render/texture.h"
#include "tests/support/app_seams_guard.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"

namespace {

using tol::test::FakeSession;
using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::ScreenSize;

// Compares pointers without reading through w, so a test can also ask about a window that the
// manager has already deleted.
bool Listed(const UIWindowMgr& mgr, const UIWindow* w) {
    return std::find(mgr.m_windows.begin(), mgr.m_windows.end(), w) != mgr.m_windows.end();
}

// The manager owns the window once it is added. Tests keep the returned pointer to inspect it and
// must not delete it themselves.
ProbeWindow* Add(UIWindowMgr& mgr, std::vector<std::string>* log, const std::string& name, int w = 10, int h = 10) {
    auto* window = new ProbeWindow(log, name);
    window->Create(w, h);
    mgr.AddWindow(window);
    return window;
}

// Members are destroyed in reverse order, so mgr goes first, while the log that its windows write
// to, the screen and the replaced seams still exist. Keep mgr last and restore first when adding
// members.
class WindowMgr : public ::testing::Test {
protected:
    tol::test::RestoreGuard restore{GetUIWindowSeam(), GetUINetSeam()};
    ScreenSize screen{1024, 768};
    std::vector<std::string> log;
    UIWindowMgr mgr;
};

TEST_F(WindowMgr, WindowClosedInItsHandlerLivesUntilTheNextProcessInput) {
    ProbeClasses classes({WID_ITEMCOLLECTIONWND}, &log);
    UIWindow* made = mgr.MakeWindow(WID_ITEMCOLLECTIONWND);
    ASSERT_NE(made, nullptr);
    auto* window = classes.made[WID_ITEMCOLLECTIONWND][0];
    auto* child = new ProbeWindow(&log, "edit");
    window->AddChild(child);
    // Capture and edit focus point at the child rather than at the closed window, so the later
    // checks prove that the clearing reaches children too.
    mgr.SetCapture(child);
    mgr.m_focusEdit = child;
    window->onMsg = [this](ProbeWindow*, int msg, intptr_t) {
        // The window closes itself while its own message handler is still on the call stack.
        // Freeing it here would pull the object away under the running handler, hence the queue.
        if (msg == UM_COMMAND) mgr.DeleteWindow(WID_ITEMCOLLECTIONWND);
        return 0;
    };
    window->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
    // Lookup by id fails at once, although the window stays in the list until it is really
    // deleted.
    EXPECT_EQ(mgr.GetWindow(WID_ITEMCOLLECTIONWND), nullptr);
    ASSERT_TRUE(Listed(mgr, window));

    // Still drawn this frame.
    mgr.Render();
    EXPECT_EQ(window->draws, 1);
    EXPECT_EQ(window->colours, 1);
    auto* picture = dynamic_cast<CDCBitmap*>(window->GetDC());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->GetTiles().empty()) << "its picture went to the screen";
    EXPECT_FALSE(picture->IsDirty());

    // Not while a modal box runs.
    ProbeWindow box;
    // With a modal box set, ProcessInput returns 1 and leaves the queue alone. The box is a local
    // object, so the pointer is reset before the test goes on.
    mgr.m_modalBox = &box;
    EXPECT_EQ(mgr.ProcessInput(), 1);
    EXPECT_TRUE(Listed(mgr, window));
    EXPECT_EQ(std::count(log.begin(), log.end(), "12 deleted"), 0);
    mgr.m_modalBox = nullptr;

    log.clear();
    EXPECT_EQ(mgr.ProcessInput(), 0);
    EXPECT_FALSE(Listed(mgr, window));
    // Order matters: the window stores its state while it is still whole, then it is destroyed,
    // and its child follows.
    EXPECT_EQ(log, (std::vector<std::string>{"12 store", "12 deleted", "edit deleted"}));
    EXPECT_EQ(mgr.GetCapture(), nullptr);
    EXPECT_EQ(mgr.m_focusEdit, nullptr);
    EXPECT_EQ(mgr.GetWindow(WID_ITEMCOLLECTIONWND), nullptr);
    EXPECT_TRUE(mgr.m_deleteQueue.empty());
}

TEST_F(WindowMgr, DeletingAQueuedWindowForgetsEveryWayBackToIt) {
    ProbeClasses classes({WID_LOGINWND, WID_SUBCHATWNDST}, &log);
    UIWindow* login = mgr.MakeWindow(WID_LOGINWND);
    ASSERT_NE(login, nullptr);
    // The next lines plant the same pointer in three maps and two plain members. Any of them left
    // behind would dangle after the deletion.
    mgr.m_idMap[77] = login;
    mgr.m_subChatMap[0] = login;
    mgr.m_whisperMap["friend"] = login;
    mgr.m_hotKeyWnd = login;
    mgr.m_lastHitWnd = login;
    // The login window closes itself: no DeleteWindow clears its member.
    mgr.RemoveWindow(login);
    mgr.RemoveWindow(login);  // twice in one frame: deleted once
    mgr.ProcessInput();
    EXPECT_EQ(std::count(log.begin(), log.end(), "3 deleted"), 1);
    EXPECT_EQ(mgr.GetWindow(WID_LOGINWND), nullptr);
    EXPECT_EQ(mgr.GetWindow(77), nullptr);
    EXPECT_TRUE(mgr.m_idMap.empty());
    EXPECT_TRUE(mgr.m_subChatMap.empty());
    EXPECT_TRUE(mgr.m_whisperMap.empty());
    EXPECT_EQ(mgr.m_hotKeyWnd, nullptr);
    EXPECT_EQ(mgr.m_lastHitWnd, nullptr);

    // A window not in the list is left alone.
    ProbeWindow stranger(&log, "stranger");
    mgr.RemoveWindow(&stranger);
    mgr.ProcessInput();
    EXPECT_EQ(std::count(log.begin(), log.end(), "stranger deleted"), 0);
}

TEST_F(WindowMgr, RemovingTheCharacterSelectWindowsClearsTheirMembers) {
    ProbeClasses classes({WID_SELECTCHARWND, WID_CHANGENAMEWND});
    UIWindow* select = mgr.MakeWindow(WID_SELECTCHARWND);
    UIWindow* rename = mgr.MakeWindow(WID_CHANGENAMEWND);
    mgr.RemoveWindow(select);
    mgr.RemoveWindow(rename);
    // For these two ids RemoveWindow clears the reference immediately, with no ProcessInput in
    // between; the windows themselves still wait in the queue.
    EXPECT_EQ(mgr.m_windowRefs[WID_SELECTCHARWND], nullptr);
    EXPECT_EQ(mgr.m_windowRefs[WID_CHANGENAMEWND], nullptr);
    EXPECT_EQ(mgr.m_deleteQueue.size(), 2u);
}

TEST_F(WindowMgr, MapChangeKeepsTheChatWindows) {
    ProbeClasses classes(
        {WID_NEWCHATWND, WID_SUBCHATWNDST, WID_SUBCHATWNDBT, WID_SUBCHATMINIWND, WID_ITEMWND, WID_MEMORIALDUNWND},
        &log);
    FakeSession session;
    session.memorialDunName = "dungeon";
    UIWindow* chat = mgr.MakeWindow(WID_NEWCHATWND);
    UIWindow* st = mgr.MakeWindow(WID_SUBCHATWNDST);
    UIWindow* bt = mgr.MakeWindow(WID_SUBCHATWNDBT);
    UIWindow* mini = mgr.MakeWindow(WID_SUBCHATMINIWND);
    UIWindow* tab = mgr.MakeSubChatWnd(0, -1, -1, 0, 0);
    UIWindow* item = mgr.MakeWindow(WID_ITEMWND);
    UIWindow* memorial = mgr.MakeWindow(WID_MEMORIALDUNWND);
    ASSERT_TRUE(chat && st && bt && mini && tab && item && memorial);
    memorial->Move(33, 44);
    // One window that will go and one that will stay are both queued, to see how the map change
    // treats pending deletions of each kind.
    mgr.RemoveWindow(item);
    mgr.RemoveWindow(chat);
    mgr.UpdateSnapRect(chat);
    mgr.UpdateSnapRect(item);
    mgr.UpdateSnapRect(st);

    log.clear();
    mgr.RemoveAllWindowsExceptChat();
    // The item and memorial windows are deleted inside the call itself, without waiting for
    // ProcessInput, and each stores its state first.
    EXPECT_EQ(log, (std::vector<std::string>{"8 store", "8 deleted", "137 store", "137 deleted"}));
    for (UIWindow* kept : {chat, st, bt, mini, tab}) EXPECT_TRUE(Listed(mgr, kept));
    EXPECT_EQ(mgr.m_windows.size(), 5u);
    // The place given by Move(33, 44) is kept in the manager, since the window that held it is
    // gone.
    EXPECT_EQ(mgr.m_memorialDunX, 33);
    EXPECT_EQ(mgr.m_memorialDunY, 44);
    EXPECT_EQ(mgr.GetWindow(WID_NEWCHATWND), chat);
    EXPECT_EQ(mgr.GetWindow(WID_SUBCHATWNDST), st);
    EXPECT_EQ(mgr.GetWindow(WID_SUBCHATWNDBT), bt);
    EXPECT_EQ(mgr.GetWindow(WID_SUBCHATMINIWND), mini);
    EXPECT_EQ(mgr.GetWindow(WID_ITEMWND), nullptr);
    EXPECT_EQ(mgr.m_subChatMap.at(0), tab);
    // The item window's entry has left the queue with the window, while the chat window's earlier
    // request is still pending.
    EXPECT_EQ(mgr.m_deleteQueue, std::list<UIWindow*>{chat});
    EXPECT_EQ(mgr.m_snapRects.size(), 1u);
    // Of the three rectangles recorded above, the chat window's alone is left; that of the st
    // window goes even though the window itself stays.
    EXPECT_EQ(mgr.m_snapRects.count(chat), 1u);

    // Without a chat window every window goes.
    mgr.m_deleteQueue.clear();
    mgr.DeleteWindow(WID_NEWCHATWND);
    mgr.ProcessInput();
    mgr.RemoveAllWindowsExceptChat();
    EXPECT_TRUE(mgr.m_windows.empty());
    EXPECT_TRUE(mgr.m_subChatMap.empty());
}

TEST_F(WindowMgr, ZOrderAndTheWorldMap) {
    ProbeWindow* a = Add(mgr, &log, "a");
    ProbeWindow* b = Add(mgr, &log, "b");
    auto* bottom = new ProbeWindow(&log, "bottom");
    mgr.AddWindowBottom(bottom);
    EXPECT_EQ(mgr.m_windows, (std::list<UIWindow*>{bottom, a, b}));
    mgr.MoveToTop(a);
    EXPECT_EQ(mgr.m_windows, (std::list<UIWindow*>{bottom, b, a}));
    ProbeWindow stranger;
    // Neither a window outside the list nor a null pointer may be inserted, so the size stays at
    // 3.
    mgr.MoveToTop(&stranger);
    mgr.MoveToTop(nullptr);
    EXPECT_EQ(mgr.m_windows.size(), 3u);

    ProbeClasses classes({WID_TLMAPWND});
    UIWindow* map = mgr.MakeWindow(WID_TLMAPWND);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWidth(), 1024);
    EXPECT_EQ(map->GetHeight(), 768);
    // With the world map open, raising another window has no effect: bottom stays at the front and
    // the map at the back.
    mgr.MoveToTop(bottom);
    EXPECT_EQ(mgr.m_windows.front(), bottom);
    EXPECT_EQ(mgr.m_windows.back(), map);
}

TEST_F(WindowMgr, MoveToTopRaisesFromEveryPlaceAndKeepsTheRestInOrder) {
    struct Row {
        size_t raised;
        // Indices into w, from the bottom of the stack to the top, after the raise. The last row
        // raises the window that is already on top and expects no change.
        std::vector<size_t> order;
    };
    const Row rows[] = {
        {0, {1, 2, 3, 0}},
        {1, {0, 2, 3, 1}},
        {2, {0, 1, 3, 2}},
        {3, {0, 1, 2, 3}},
    };
    for (const Row& r : rows) {
        // Clears the previous row's windows, so each row starts from w0 to w3 in creation order.
        mgr.RemoveAllWindows();
        std::vector<UIWindow*> w;
        for (const char* name : {"w0", "w1", "w2", "w3"}) w.push_back(Add(mgr, &log, name));
        mgr.MoveToTop(w[r.raised]);
        std::list<UIWindow*> expected;
        for (size_t i : r.order) expected.push_back(w[i]);
        EXPECT_EQ(mgr.m_windows, expected) << "raised " << r.raised;
    }
}

TEST_F(WindowMgr, GetWindowAtAndDrop) {
    ProbeWindow* low = Add(mgr, &log, "low", 50, 50);
    ProbeWindow* high = Add(mgr, &log, "high", 20, 20);
    high->Move(10, 10);
    // The point (15, 15) lies inside both windows and the upper one wins, while (40, 40) is
    // outside the 20 x 20 window at (10, 10) and falls to the lower one.
    EXPECT_EQ(mgr.GetWindowAt(15, 15), high);
    EXPECT_EQ(mgr.GetWindowAt(40, 40), low);
    EXPECT_EQ(mgr.GetWindowAt(60, 60), nullptr);
    high->SetShow(0);
    // A hidden window is passed over in the search, so the one below it is found at the same
    // point.
    EXPECT_EQ(mgr.GetWindowAt(15, 15), low);

    DragInfo info;
    // No window covers (60, 60), so there is nothing to take the drop; at (5, 5) the low window
    // receives it.
    EXPECT_FALSE(mgr.DragAndDrop(60, 60, info));
    EXPECT_TRUE(mgr.DragAndDrop(5, 5, info));
}

TEST_F(WindowMgr, RenderDrawsShownWindowsWithTheirBoxes) {
    std::vector<std::string> drawn;
    GetUIWindowSeam().basicButtonsDrawToScreen = [&](UIWindow*) { drawn.push_back("buttons"); };

    class BoxWindow : public ProbeWindow {
    public:
        using ProbeWindow::ProbeWindow;
        bool GetTransBoxInfo(TransBoxInfo* box) override {
            box->x = 1;
            box->y = 2;
            box->width = 3;
            box->height = 4;
            box->color = 0x66000000;
            return true;
        }
    };
    auto* boxed = new BoxWindow(&log, "boxed");
    boxed->Create(8, 8);
    mgr.AddWindow(boxed);
    ProbeWindow* hidden = Add(mgr, &log, "hidden");
    hidden->SetShow(0);
    ProbeWindow* sign = Add(mgr, &log, "sign");
    sign->SetId(WID_MERCHANTSHOPTITLE);
    ProbeWindow* buttons = Add(mgr, &log, "buttons");
    // Render finds the buttons window through this entry and hands it to the seam. That is why its
    // colours count stays 0 below.
    mgr.m_idMap[WID_BUTTONSOFBASICWND] = buttons;

    mgr.Render();
    mgr.Render();
    EXPECT_EQ(drawn, (std::vector<std::string>{"buttons", "buttons"}));
    // The box is a filled rectangle of the renderer's interface list (untextured, in
    // its colour), once a frame; the windows' pictures are quads of that list too.
    std::vector<const RPFace*> boxes;
    for (const auto& [key, rp] : g_renderer->m_alphaOverlayList)
        if (rp->tex == &g_defaultTexture) boxes.push_back(rp);
    // Two Render calls leave two boxes, because the renderer's list is not emptied between them.
    ASSERT_EQ(boxes.size(), 2u);
    for (const RPFace* rp : boxes) {
        ASSERT_EQ(rp->numVerts, 4);
        EXPECT_EQ(rp->verts[0].x, 1.0f);
        EXPECT_EQ(rp->verts[0].y, 2.0f);
        // The last vertex is the opposite corner: x 1 + width 3 = 4 and y 2 + height 4 = 6.
        EXPECT_EQ(rp->verts[3].x, 4.0f);
        EXPECT_EQ(rp->verts[3].y, 6.0f);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rp->verts[i].diffuse, 0x66000000u);
    }
    // A picture is redrawn when it is dirty, so two frames cost one draw, although colours shows
    // that the window was handled in both.
    EXPECT_EQ(boxed->draws, 1);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(sign->draws, 2);  // invalidated every frame
    EXPECT_EQ(buttons->colours, 0);
    EXPECT_EQ(boxed->colours, 2);
}

TEST_F(WindowMgr, PlayerDataWindowsRedrawOncePerFrame) {
    ProbeWindow* data = Add(mgr, &log, "data");
    ProbeWindow* other = Add(mgr, &log, "other");
    data->playerData = true;
    mgr.InvalidatePlayerDataWnds();
    // The first call sets m_playerDataInvalidated, and this one returns without effect until the
    // flag is cleared.
    mgr.InvalidatePlayerDataWnds();
    EXPECT_EQ(data->invalidateAlls, 1);
    EXPECT_EQ(other->invalidateAlls, 0);
    mgr.m_playerDataInvalidated = 0;  // the wallpaper step of the next frame
    mgr.InvalidatePlayerDataWnds();
    EXPECT_EQ(data->invalidateAlls, 2);
    mgr.InvalidateAll();
    EXPECT_EQ(other->invalidateAlls, 1);
}

TEST_F(WindowMgr, OnProcessBottomFirstAndRedrawLater) {
    ProbeWindow* a = Add(mgr, &log, "a");
    ProbeWindow* b = Add(mgr, &log, "b");
    std::vector<std::string> order;
    a->onProcess = [&](ProbeWindow*) {
        order.push_back("a");
        // Raising itself during the pass changes the list being walked; a must still not run a
        // second time, nor b be missed.
        mgr.MoveToTop(a);
    };
    b->onProcess = [&](ProbeWindow*) { order.push_back("b"); };
    mgr.OnProcess();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));

    // Drawing first clears the dirty state, so the later IsDirty check can be met by
    // RedrawPendingWindows alone.
    a->DrawTree(false);
    mgr.AddRedrawLater(a);
    mgr.AddRedrawLater(a);
    EXPECT_EQ(mgr.m_redrawLater.size(), 1u);
    mgr.RedrawPendingWindows();
    EXPECT_TRUE(a->IsDirty());
    EXPECT_TRUE(mgr.m_redrawLater.empty());
    // A window that goes away leaves the list.
    auto* temp = new ProbeWindow;
    // The global manager is needed here: it is the one whose list a window leaves when it is
    // destroyed.
    g_windowMgr.AddRedrawLater(temp);
    delete temp;
    EXPECT_TRUE(g_windowMgr.m_redrawLater.empty());
}

// What an earlier window's hook does to the list decides which later windows run this
// frame: one taken off is skipped, one raised still runs, one added waits a frame.
TEST_F(WindowMgr, OnProcessSkipsOnlyTheWindowsAHookTookOff) {
    struct Case {
        const char* name;
        std::function<void(UIWindowMgr&, ProbeWindow* b, ProbeWindow* c)> hook;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"nothing", [](UIWindowMgr&, ProbeWindow*, ProbeWindow*) {}, {"a", "b", "c"}},
        {"the next deleted", [](UIWindowMgr& m, ProbeWindow* b, ProbeWindow*) { m.DeleteQueuedWindow(b); }, {"a", "c"}},
        {"the last raised then deleted",
         [](UIWindowMgr& m, ProbeWindow* b, ProbeWindow* c) {
             // The list goes from a, b, c to a, c, b and then to a, b, so b has changed place
             // twice relative to its neighbours and must still run exactly once.
             m.MoveToTop(b);
             m.DeleteQueuedWindow(c);
         },
         {"a", "b"}},
        {"all taken off", [](UIWindowMgr& m, ProbeWindow*, ProbeWindow*) { m.RemoveAllWindows(); }, {"a"}},
        {"one added", [this](UIWindowMgr& m, ProbeWindow*, ProbeWindow*) { Add(m, &log, "d"); }, {"a", "b", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        UIWindowMgr m;
        std::vector<std::string> ran;
        ProbeWindow* a = Add(m, &log, "a");
        ProbeWindow* b = Add(m, &log, "b");
        ProbeWindow* c = Add(m, &log, "c");
        // Spelling out the first pair fixes the element type for the other two. The hook set here
        // for a is replaced just below.
        for (auto [w, name] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}})
            w->onProcess = [&ran, name](ProbeWindow*) { ran.push_back(name); };
        a->onProcess = [&](ProbeWindow*) {
            // Recorded before the case's hook runs, because one of the rows takes a itself off the
            // list.
            ran.push_back("a");
            k.hook(m, b, c);
        };
        m.OnProcess();
        EXPECT_EQ(ran, k.ran);
        m.RemoveAllWindows();
    }
}

TEST_F(WindowMgr, SnapOffsetTakesTheScreenFirstThenOtherWindows) {
    // Edges within 10 pixels snap.
    mgr.SetUISize(1024, 768);
    ProbeWindow* w = Add(mgr, &log, "w", 50, 50);
    // Starting at -1 shows that the call writes a 0 when nothing snaps, instead of leaving the
    // variable alone.
    int dx = -1, dy = -1;
    w->Move(10, 300);
    mgr.GetSnapOffset(w, dx, dy, false);
    // The left edge is 10 pixels from the screen's, the greatest distance that still snaps, so the
    // offset is -10. At 11 there is no snap.
    EXPECT_EQ(dx, -10);
    EXPECT_EQ(dy, 0);
    w->Move(11, 300);
    mgr.GetSnapOffset(w, dx, dy, false);
    EXPECT_EQ(dx, 0);

    ProbeWindow* other = Add(mgr, &log, "other", 100, 100);
    other->Move(200, 300);
    // Windows are compared through their recorded rectangles, so a move has to be followed by this
    // call before others can snap to the new place.
    mgr.UpdateSnapRect(other);
    mgr.UpdateSnapRect(w);
    w->Move(305, 300);
    mgr.GetSnapOffset(w, dx, dy, false);
    // The other window spans x 200 to 300, and 305 is 5 pixels past its right edge.
    EXPECT_EQ(dx, -5);

    // In a group move, windows linked to the root are left out.
    ProbeWindow* root = Add(mgr, &log, "root", 100, 100);
    root->Move(100, 300);  // touching the other window's left side
    // The root is set before the other window is added, since the link is found by their touching
    // edges at x 200.
    g_snapMgr.SetRootWindow(root);
    g_snapMgr.AddWindow(other);
    ASSERT_TRUE(g_snapMgr.IsLinkedToRoot(other));
    mgr.GetSnapOffset(w, dx, dy, true);
    EXPECT_EQ(dx, 0);
    mgr.GetSnapOffset(w, dx, dy, false);
    EXPECT_EQ(dx, -5);

    // Without the flag no rectangles are kept.
    g_snapWindows = 0;
    // RemoveSnapRect does nothing while g_snapWindows is 0: the entry is still there and goes
    // after the flag is set back to 1.
    mgr.RemoveSnapRect(other);
    EXPECT_EQ(mgr.m_snapRects.count(other), 1u);
    g_snapWindows = 1;
    mgr.RemoveSnapRect(other);
    EXPECT_EQ(mgr.m_snapRects.count(other), 0u);
    mgr.RemoveAllWindows();  // and with them their snap objects
    EXPECT_TRUE(g_snapMgr.GetObjects().empty());
}

TEST_F(WindowMgr, Broadcasts) {
    ProbeClasses classes({WID_ITEMWND, WID_SHORTCUTWND, WID_GUILDINFOMANAGEWND, WID_GUILDNOTICEWND, WID_NEWCHATWND});
    auto* item = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_ITEMWND));
    auto* bar = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_SHORTCUTWND));
    auto* quick = Add(mgr, &log, "quick");
    // This window is registered by id in the map instead of being made, so the refresh has to look
    // there as well.
    mgr.m_idMap[WID_QUICKSLOTWND] = quick;
    mgr.RefreshItemWnds();
    for (ProbeWindow* w : {item, bar, quick}) {
        ASSERT_FALSE(w->msgs.empty());
        EXPECT_EQ(w->msgs.back().msg, UM_REFRESHITEM);
    }

    EXPECT_EQ(mgr.UpdateGuildWnds(), 0);
    auto* info = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_GUILDINFOMANAGEWND));
    auto* notice = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_GUILDNOTICEWND));
    info->onMsg = [](ProbeWindow*, int msg, intptr_t) { return msg == UM_UPDATE ? 5 : 0; };
    notice->onMsg = [](ProbeWindow*, int msg, intptr_t) { return msg == UM_UPDATE ? 9 : 0; };
    // The answers 5 and 9 come back as 9, not 14: one window's answer is returned, not a sum.
    EXPECT_EQ(mgr.UpdateGuildWnds(), 9);

    UIWindow* chat = mgr.MakeWindow(WID_NEWCHATWND);
    mgr.HideChatWnd();
    EXPECT_EQ(chat->GetShow(), 0);

    FakeSession session;
    session.friends["Mira"] = true;
    EXPECT_TRUE(mgr.IsFriend("Mira"));
    EXPECT_FALSE(mgr.IsFriend("mira"));
}

// The request is the game mode's to build: the manager hands it the name.
TEST_F(WindowMgr, AddFriendAsksTheModeWithTheName) {
    const char* name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    const std::vector<tol::test::ModeMsg> posted = tol::test::RunInMode([&] { mgr.ReqAddFriend(name); });
    // The comparison is on the address, so the 30-character name must be passed on as the same
    // pointer, neither copied nor shortened.
    EXPECT_EQ(posted, (std::vector<tol::test::ModeMsg>{{MM_REQ_ADD_FRIEND, reinterpret_cast<intptr_t>(name), 0, 0}}));
}

TEST_F(WindowMgr, UISizePutsTheChatAtTheBottom) {
    // A nonzero start, so that the 0 expected below must come from SetUISize.
    mgr.m_chatWndX = 40;
    mgr.SetUISize(800, 600);
    EXPECT_EQ(mgr.m_uiWidth, 800);
    EXPECT_EQ(mgr.m_uiHeight, 600);
    EXPECT_EQ(mgr.m_chatWndX, 0);
    // 600 - 98 = 502.
    EXPECT_EQ(mgr.m_chatWndY, 502);
}

TEST_F(WindowMgr, ModalQueryAndMainWindowHooks) {
    tol::test::WiredAppSeams wired;  // the shell's questions as the program wires them
    ProbeWindow box;
    g_windowMgr.m_modalBox = &box;
    EXPECT_TRUE(IsModalBoxOpen());
    g_windowMgr.m_modalBox = nullptr;
    EXPECT_FALSE(IsModalBoxOpen());

    const AppUISeam& hooks = GetAppUISeam();
    // Without a focused edit the hook returns an empty optional, which differs from an answer of
    // 0.
    EXPECT_FALSE(hooks.focusEditKeyDown(13, 0).has_value());
    ProbeWindow edit;
    // Replies with the key plus one, so the 14 below proves that the hook returns the window's
    // answer and not the key it was given.
    edit.onMsg = [](ProbeWindow*, int msg, intptr_t key) { return msg == UM_KEYDOWN ? static_cast<int>(key) + 1 : 0; };
    g_windowMgr.m_focusEdit = &edit;
    EXPECT_EQ(hooks.focusEditKeyDown(13, 0), 14);
    // The edit is a local object, so the global manager must forget it before the test ends.
    g_windowMgr.m_focusEdit = nullptr;
}

TEST_F(WindowMgr, EffectShowLaunchesEveryIdWithLengtheningPauses) {
    // The fixture's guard covers the window and net seams; the actor seam replaced here needs its
    // own.
    tol::test::RestoreGuard actors{GetUIActorSeam()};
    // The pauses move this clock forward, so almost a minute of waiting is measured exactly.
    tol::test::FakeClock clock(1000);
    struct Launch {
        int effect;
        uint32_t at;
    };
    std::vector<Launch> launched;
    GetUIActorSeam().playerLaunchEffect = [&](int effect) { launched.push_back({effect, tol::os::timeGetTime()}); };
    mgr.TestLaunchEffects(0);

    // Ids 0 to 159 make 160, less the 6 skipped ones listed below gives 154, after the two fixed
    // launches.
    ASSERT_EQ(launched.size(), 2u + 154u);
    EXPECT_EQ(launched[0].effect, 159);
    EXPECT_EQ(launched[1].effect, 166);
    EXPECT_EQ(launched[1].at, 1000u);  // no pause after the first two
    // The search starts after the two fixed launches, which are not part of the id sequence.
    for (int skipped : {19, 61, 113, 145, 156, 157})
        EXPECT_TRUE(std::none_of(launched.begin() + 2, launched.end(), [skipped](const Launch& l) {
            return l.effect == skipped;
        })) << skipped;
    EXPECT_EQ(launched[2].effect, 0);
    EXPECT_EQ(launched.back().effect, 159);
    // 200 ms, then 5 ms more after each launch, 1 ms less of growth for each earlier
    // launched id that leaves 1 divided by 20 (1 is launched before 2).
    const uint32_t gaps[] = {200, 205, 210, 214, 218};
    for (size_t i = 0; i < std::size(gaps); ++i)
        EXPECT_EQ(launched[3 + i].at - launched[2 + i].at, gaps[i]) << "after effect " << launched[2 + i].effect;
    // The sum of all 154 pauses, including the one after the last launch. Growth reaches 0 after
    // id 102 and turns negative after id 122, so the pause peaks at 444 ms and ends at 396 ms.
    EXPECT_EQ(tol::os::timeGetTime() - 1000u, 58291u);
}

TEST(NumberText, PaddedAndGrouped) {
    // Too many digits are cut from the left, so the low ones remain. A width of 0 leaves the
    // number as it is, and a width of 12 yields no more than 10 digits.
    EXPECT_EQ(IntToPaddedString(12345, 4), "2345");
    EXPECT_EQ(IntToPaddedString(7, 3), "007");
    EXPECT_EQ(IntToPaddedString(7, 0), "7");
    EXPECT_EQ(IntToPaddedString(7, 12), "0000000007");
    struct Case {
        int value;
        // The plus sign needs both flags and a value above zero: 5 becomes "+5", but 0 gets no
        // sign, and neither does 1234 without separators.
        bool separators, plus;
        const char* text;
    } cases[] = {
        {-1234567, true, false, "-1,234,567"},
        {5, true, true, "+5"},
        {0, true, true, "0"},
        {123, true, false, "123"},
        {1000, true, false, "1,000"},
        {123456, true, false, "123,456"},
        {-1234567, false, true, "-1234567"},
        {1234, false, true, "1234"},
        {-2147483647 - 1, true, false, "-2,147,483,648"},
    };
    // The last row is the smallest int, whose positive counterpart does not fit in an int, so the
    // digits cannot be obtained by simply negating the value.
    for (const Case& c : cases) EXPECT_EQ(FormatNumberText(c.value, c.separators, c.plus), c.text) << c.value;
    // The flag here asks for the plus sign; the thousands are grouped in both calls, whichever way
    // it is set.
    EXPECT_EQ(FormatNumberText64(1234567890123LL, true), "+1,234,567,890,123");
    EXPECT_EQ(FormatNumberText64(-1000LL, false), "-1,000");
}

}  // namespace
