/*
 * Checks a tree control whose rows are made of child windows: a caption button for a node, and a
 * pair of toggle buttons where it can open. The buttons report to the view by message, and the
 * view changes its selection, expansion, drag or rename state and passes some of the messages on
 * to its owner, here a recorder. Most tests send those messages by hand, and the last two drive
 * the buttons with mouse calls instead. Changes to the tree reach the screen positions at the next
 * OnDraw, which lays out the rows, so tests draw before they look at coordinates.
 */
#include "ui/controls/tree_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "tests/ui/controls/list_test_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::DrawsOn;
using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Stored;

// The parent set here tells InsertNode which node's children to join; null stands for the top
// level.
std::unique_ptr<TreeNode> Node(int id, const char* name, TreeNode* parent = nullptr, int type = 0) {
    auto node = std::make_unique<TreeNode>(id, type, name);
    node->parent = parent;
    return node;
}

// Nodes travel in message parameters as integers, so expected values are converted the same way.
intptr_t P(const void* p) { return reinterpret_cast<intptr_t>(p); }

// A view of 150 x 200 in an owner that records what it is told; the toggle pictures
// are 9 x 9.
class TreeTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        WriteUIBitmap("basic_interface\\battle_option_b.bmp", 9, 9, 0xFF00FF00);
        WriteUIBitmap("basic_interface\\wnd_mini_b.bmp", 9, 9, 0xFF0000FF);
        owner.Create(400, 400);
        view = new UITreeView;
        view->Create(150, 200);
        owner.AddChild(view);
    }

    // A (expanded: A1, A2) and B (collapsed: B1), all at the top but the children.
    void Build() {
        // The view takes the node over and hands back a plain pointer, which the tests keep.
        // Parents go in first because their children need that pointer.
        a = view->InsertNode(Node(1, "Alpha"), false);
        b = view->InsertNode(Node(2, "Beta"), false);
        a1 = view->InsertNode(Node(11, "A-one", a), false);
        a2 = view->InsertNode(Node(12, "A-two", a), false);
        b1 = view->InsertNode(Node(21, "B-one", b), false);
        // Set straight on the node, so the buttons and captions follow only at the next OnDraw.
        // Inserting a child does not open its parent, which leaves B collapsed.
        a->expanded = 1;
    }
    std::vector<Recorder::Msg> Told(int msg) const { return owner.Of(msg); }
    // Compares addresses only, so it can also be asked about a window that has already been
    // destroyed.
    bool IsChild(const UIWindow* w) const {
        const auto& c = view->GetChildren();
        return std::find(c.begin(), c.end(), w) != c.end();
    }

    Recorder owner;
    UITreeView* view = nullptr;
    TreeNode *a = nullptr, *b = nullptr, *a1 = nullptr, *a2 = nullptr, *b1 = nullptr;
};

TEST_F(TreeTest, CreateMakesTheRootTheBarAndTheParkedEdit) {
    EXPECT_EQ(view->GetWidth(), 150);
    EXPECT_EQ(view->GetHeight(), 200);
    EXPECT_EQ(view->GetX(), 150) << "moved to its own size, as the client does";
    EXPECT_EQ(view->GetY(), 200);
    ASSERT_NE(view->GetRoot(), nullptr);
    EXPECT_STREQ(view->GetRoot()->name, "Root");
    // The root takes no row of its own: the first top-level node is laid out at the very top.
    EXPECT_EQ(view->GetRoot()->expandButton, nullptr);
    ASSERT_NE(view->m_vertScrollBar, nullptr);
    EXPECT_EQ(view->m_vertScrollBar->GetX(), 140);
    ASSERT_NE(view->m_editCtrl, nullptr);
    // At x -100 with a width of 100 the edit ends at 0, just outside the left edge, until a rename
    // needs it.
    EXPECT_EQ(view->m_editCtrl->GetX(), -100);
    EXPECT_EQ(view->m_editCtrl->GetWidth(), 100);
}

TEST_F(TreeTest, InsertingGivesButtonsWhereChildrenAre) {
    Build();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent, nullptr) << "top-level nodes have no parent";
    EXPECT_NE(a->expandButton, nullptr);
    EXPECT_NE(a->collapseButton, nullptr);
    EXPECT_EQ(a->expandButton->GetId(), 1);
    EXPECT_EQ(a->expandButton->GetWidth(), 9);
    // Both toggle buttons exist from the insertion on, but a layout has to decide which of them to
    // show.
    EXPECT_EQ(a->expandButton->GetShow(), 0);
    EXPECT_EQ(a1->parent, a);
    EXPECT_EQ(a1->expandButton, nullptr) << "a leaf below the top has no toggle";
    ASSERT_NE(a1->captionButton, nullptr);
    EXPECT_EQ(a1->captionButton->m_text, "A-one");
    // Five characters of 6 pixels, plus 2.
    EXPECT_EQ(a1->captionButton->GetWidth(), 30 + 2);
    EXPECT_EQ(a1->captionButton->GetHeight(), 14);

    // Id and type together must be unique among the children of one parent, and a refused
    // insertion returns null. The same id with type 5 below is therefore accepted.
    EXPECT_EQ(view->InsertNode(Node(11, "again", a), false), nullptr) << "same id and type";
    TreeNode* other = view->InsertNode(Node(11, "other type", a, 5), true);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(a->children.front().get(), other) << "put first";
    EXPECT_EQ(view->FindNode(a, 11, 5), other);
    EXPECT_EQ(view->FindNode(a, 11, 0), a1);
    EXPECT_EQ(view->FindNode(nullptr, 2, 0), b);
    EXPECT_EQ(view->FindNode(nullptr, 11, 0), nullptr) << "direct children only";

    TreeNode* deep = view->InsertNode(Node(111, "deep", a1), false);
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(a1->expandButton, nullptr) << "a parent gets its toggle with its first child";
}

TEST_F(TreeTest, LayoutPlacesRowsAndHidesCollapsedChildren) {
    Build();
    view->OnDraw();
    // Rows are 19 pixels apart and a caption sits 2 below the top of its row, so rows at 0, 19, 38
    // and 57 give 2, 21, 40 and 59. Children are not indented. The hidden B-one takes up no row,
    // and its coordinates are not checked.
    struct Row {
        TreeNode** node;
        int x, y;
        bool shown;
    } rows[] = {
        {&a, 12, 2, true}, {&a1, 12, 21, true}, {&a2, 12, 40, true}, {&b, 12, 59, true}, {&b1, 0, 0, false},
    };
    for (const auto& r : rows) {
        UITVTextButton* caption = (*r.node)->captionButton;
        SCOPED_TRACE(caption->m_text);
        EXPECT_EQ(caption->GetShow(), r.shown ? 1 : 0);
        if (!r.shown) continue;
        EXPECT_EQ(caption->GetX(), r.x);
        EXPECT_EQ(caption->GetY(), r.y);
    }
    EXPECT_EQ(a->collapseButton->GetShow(), 1) << "expanded: the collapse button";
    EXPECT_EQ(a->expandButton->GetShow(), 0);
    EXPECT_EQ(a->collapseButton->GetY(), 4);
    EXPECT_EQ(b->expandButton->GetShow(), 1);
    EXPECT_EQ(b->expandButton->GetX(), 0);
    EXPECT_EQ(b->expandButton->GetY(), 57 + 4);
    EXPECT_EQ(view->m_isScrollable, 0);

    // An icon stands before the caption, which moves past it.
    a2->iconNames = {"icon.bmp", "other.bmp"};
    // Selects the second name, the one for which a picture is written next.
    a2->iconIndex = 1;
    WriteBitmap("other.bmp", 10, 12, 0xFF123456);
    view->OnDraw();
    EXPECT_EQ(a2->captionButton->GetX(), 12 + 10 + 3);
    EXPECT_EQ(PixelAt(*view, 15, 45), 0xFF123456);

    // A caption is cut to the width left beside it.
    TreeNode* wide = view->InsertNode(Node(3, "a very long caption text"), false);
    view->OnDraw();
    EXPECT_LE(wide->captionButton->GetWidth(), 150 - 12 - 2);
    EXPECT_EQ(wide->captionButton->m_shownText.substr(wide->captionButton->m_shownText.size() - 3), "...");
}

TEST_F(TreeTest, ClicksSelectToggleAndTellTheParent) {
    Build();
    view->OnDraw();
    // The expand button of B: its children show and the buttons swap places.
    view->SendMsg(b->expandButton, TVM_TOGGLE_CLICK, P(b), 0, 0, 0);
    EXPECT_EQ(view->m_selected, b);
    EXPECT_EQ(b->expanded, 1);
    EXPECT_EQ(b->collapseButton->GetShow(), 1);
    // Checked before another layout: the button that appears must already stand where the other
    // one was. The captions of the children wait for the draw below.
    EXPECT_EQ(b->collapseButton->GetY(), b->expandButton->GetY());
    EXPECT_EQ(b->expandButton->GetShow(), 0);
    EXPECT_TRUE(Told(TVM_TOGGLE_CLICK).empty()) << "toggles are not told";
    view->OnDraw();
    EXPECT_EQ(b1->captionButton->GetShow(), 1);

    // A caption click on A collapses it and tells the parent where.
    view->SendMsg(a->captionButton, TVM_CAPTION_CLICK, P(a), 4, 3, 0);
    EXPECT_EQ(a->expanded, 0);
    auto told = Told(TVM_CAPTION_CLICK);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].sender, view);
    EXPECT_EQ(told[0].wparam, P(a));
    EXPECT_EQ(told[0].lparam, 12 + 4) << "x in view coordinates";

    // A leaf only gets selected.
    view->SendMsg(a2->captionButton, TVM_CAPTION_CLICK, P(a2), 0, 0, 0);
    EXPECT_EQ(view->m_selected, a2);
    EXPECT_EQ(a2->expanded, 0);
    // These two select the node and are passed on once each, without opening or closing anything.
    for (int msg : {TVM_CAPTION_DBLCLK, TVM_CAPTION_RBUTTON}) {
        view->SendMsg(a1->captionButton, msg, P(a1), 1, 1, 0);
        EXPECT_EQ(view->m_selected, a1);
        EXPECT_EQ(Told(msg).size(), 1u) << msg;
    }
}

TEST_F(TreeTest, DragAndDropMovesSubtrees) {
    Build();
    a1->draggable = 1;
    b->container = 1;
    // The node to act on travels in wparam. Later calls pass a null sender, since the handling of
    // a drag does not depend on who reports it.
    view->SendMsg(a2->captionButton, TVM_DRAG_START, P(a2), 0, 0, 0);
    EXPECT_EQ(view->m_dragged, nullptr) << "not draggable";
    EXPECT_EQ(CursorAfter([&] { view->SendMsg(a1->captionButton, TVM_DRAG_START, P(a1), 0, 0, 0); }), kCursorUnset);
    ASSERT_EQ(view->m_dragged, a1);

    EXPECT_EQ(CursorAfter([&] { view->SendMsg(b->captionButton, TVM_DRAG_OVER, P(b), 0, 0, 0); }), 0);
    // B has the container flag, so it becomes the target itself instead of handing the drop to its
    // parent.
    EXPECT_EQ(view->m_dropTarget, b);
    EXPECT_EQ(b->expanded, 1) << "the target opens";
    view->OnDraw();
    EXPECT_EQ(b->captionButton->m_mark, 1) << "the target is marked";

    owner.msgs.clear();
    EXPECT_EQ(CursorAfter([&] { view->SendMsg(b->captionButton, TVM_DROP, P(b), 0, 0, 0); }), 2);
    EXPECT_EQ(a1->parent, b);
    EXPECT_EQ(b->children.back().get(), a1);
    EXPECT_EQ(a->children.size(), 1u);
    auto told = Told(TVM_DROP);
    ASSERT_EQ(told.size(), 1u);
    // The owner learns of the move once it is done, with the moved node first and its new parent
    // second.
    EXPECT_EQ(told[0].wparam, P(a1));
    EXPECT_EQ(told[0].lparam, P(b));
    EXPECT_EQ(view->m_dragged, nullptr);
    EXPECT_EQ(view->m_dropTarget, nullptr);
    EXPECT_NE(a1->captionButton, nullptr) << "it keeps a caption after the move";

    // Over a leaf the drop lands in the leaf's parent; with no parent, at the top.
    view->SendMsg(nullptr, TVM_DRAG_START, P(a1), 0, 0, 0);
    view->SendMsg(nullptr, TVM_DRAG_OVER, P(a2), 0, 0, 0);
    EXPECT_EQ(view->m_dropTarget, a);
    // The container flag decides what counts as a leaf, not the children: A still holds A-two, but
    // without the flag a drag over it aims at its parent.
    view->SendMsg(nullptr, TVM_DRAG_OVER, P(a), 0, 0, 0);
    EXPECT_EQ(view->m_dropTarget, nullptr) << "a top-level leaf's parent is the root";
    // The empty parameters do not matter, because the destination comes from m_dropTarget, where
    // null stands for the top level.
    view->SendMsg(nullptr, TVM_DROP, 0, 0, 0, 0);
    EXPECT_EQ(a1->parent, nullptr);
    EXPECT_EQ(view->GetRoot()->children.back().get(), a1);
    EXPECT_NE(a1->expandButton, nullptr) << "top-level nodes have their toggle";
    EXPECT_EQ(b->children.size(), 1u);
}

TEST_F(TreeTest, DropsThatWouldBreakTheTreeAreRefused) {
    Build();
    a->draggable = 1;
    a1->container = 1;
    a2->draggable = 1;
    // Moving A under A-one would tie the subtree into a loop cut off from the root. The other two
    // cases would move a node to where it already is.
    struct Case {
        TreeNode** dragged;
        TreeNode** over;  // null: the root
        const char* why;
    } cases[] = {
        {&a, &a1, "into its own child"},
        {&a2, &a, "into its own parent"},
        {&a, nullptr, "to the top, where it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The drag state is set directly, so the drop has to refuse these pairs by itself, without
        // a drag-over message choosing another target first.
        view->m_dragged = *c.dragged;
        view->m_dropTarget = c.over ? *c.over : nullptr;
        TreeNode* before = (*c.dragged)->parent;
        owner.msgs.clear();
        view->SendMsg(nullptr, TVM_DROP, 0, 0, 0, 0);
        EXPECT_EQ((*c.dragged)->parent, before);
        EXPECT_TRUE(Told(TVM_DROP).empty());
        // A refused drop must still end the drag, or the next release would act on the same node
        // again.
        EXPECT_EQ(view->m_dragged, nullptr);
    }
    // A target that has a node of the same id and type already keeps both apart.
    TreeNode* twin = view->InsertNode(Node(11, "twin", b), false);
    view->m_dragged = a1;
    view->m_dropTarget = b;
    view->SendMsg(nullptr, TVM_DROP, 0, 0, 0, 0);
    EXPECT_EQ(a1->parent, a);
    EXPECT_EQ(twin->parent, b);
    // A release on the view ends a drag too.
    view->m_dragged = a2;
    view->OnLBtnUp(1, 1);
    EXPECT_EQ(view->m_dragged, nullptr);
}

TEST_F(TreeTest, RemovingNodesDropsTheirButtons) {
    Build();
    view->m_selected = b1;
    // The addresses are saved for comparison only, since the node and its buttons are gone after
    // the removal.
    UIWindow* b1Caption = b1->captionButton;
    UIWindow* bToggle = b->expandButton;
    // Without the request to keep the node the answer is null, the same as for an id that is not
    // found, such as 99 below.
    EXPECT_EQ(view->RemoveNode(b, 21, false), nullptr);
    EXPECT_TRUE(b->children.empty());
    EXPECT_FALSE(IsChild(b1Caption));
    EXPECT_EQ(view->m_selected, nullptr) << "a removed node is no longer selected";
    // Top-level nodes get a toggle even without children, yet losing the last child takes it away
    // from B, which is one of them.
    EXPECT_EQ(b->expandButton, nullptr) << "a parent left with no children loses its toggle";
    EXPECT_FALSE(IsChild(bToggle));

    auto kept = view->RemoveNode(nullptr, 1, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->children.size(), 2u) << "kept with its subtree";
    // The buttons are child windows of the view, so a node that is taken out leaves without them.
    // Putting it back makes new ones for the whole subtree.
    EXPECT_EQ(kept->captionButton, nullptr);
    EXPECT_EQ(view->GetRoot()->children.size(), 1u);
    TreeNode* back = view->InsertNode(std::move(kept), true);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->captionButton, nullptr);
    EXPECT_NE(back->children.front()->captionButton, nullptr);

    // B is not kept, so its pointer must not be used from here on.
    EXPECT_EQ(view->DetachNode(b, false), nullptr);
    EXPECT_EQ(view->GetRoot()->children.size(), 1u);
    EXPECT_EQ(view->RemoveNode(nullptr, 99, false), nullptr);

    const size_t before = view->GetChildren().size();
    view->Reset();
    EXPECT_TRUE(view->GetRoot()->children.empty());
    EXPECT_LT(view->GetChildren().size(), before);
    EXPECT_EQ(view->GetChildren().size(), 2u) << "only the bar and the edit are left";
}

TEST_F(TreeTest, RenamingInPlace) {
    Build();
    // One message serves the whole rename. The fifth argument is the step, 0 to start and 2 to
    // end. The last one is the length limit at the start and, at the end, whether to keep the
    // text.
    view->SendMsg(nullptr, TVM_RENAME, P(a1), 0, 0, 20);
    UIEditCtrl2& edit = *view->m_editCtrl;
    EXPECT_EQ(edit.GetText(), "A-one");
    EXPECT_EQ(edit.m_maxchar, 20);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &edit);
    view->OnDraw();
    // A-one is the second row, so the edit lands at 12, 21 and the caption under it is hidden.
    EXPECT_EQ(edit.GetX(), 12) << "the edit takes the caption's place";
    EXPECT_EQ(edit.GetY(), 21);
    EXPECT_EQ(a1->captionButton->GetShow(), 0);

    edit.SetText("renamed");
    owner.msgs.clear();
    std::string asked;  // the text lives for the call only
    // Copies the text while the message is being handled; the pointer recorded with the message is
    // not read afterwards.
    owner.onMsg = [&](UIWindow*, int msg, intptr_t wparam, intptr_t) {
        if (msg == TVM_RENAME) asked = reinterpret_cast<const char*>(wparam);
        return 0;
    };
    // Enter does not rename the node. It only offers the text to the owner, and the name changes
    // with the ending step further down.
    view->SendMsg(&edit, UM_ENTER, 0, 0, 0, 0);
    // The handler refers to a local string, while the owner belongs to the fixture and outlives
    // it, so the handler is removed.
    owner.onMsg = nullptr;
    auto told = Told(TVM_RENAME);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(asked, "renamed");
    // Seven letters and the terminating zero.
    EXPECT_EQ(told[0].lparam, 8);
    EXPECT_STREQ(a1->name, "A-one") << "the parent decides";

    view->SendMsg(nullptr, TVM_RENAME, 0, 0, 2, 1);
    EXPECT_STREQ(a1->name, "renamed");
    EXPECT_EQ(a1->captionButton->m_text, "renamed");
    EXPECT_EQ(edit.GetX(), -100);
    EXPECT_EQ(view->m_editing, nullptr);

    view->SendMsg(nullptr, TVM_RENAME, P(a2), 0, 0, 500);
    EXPECT_EQ(edit.m_maxchar, kTreeNodeNameMax - 1) << "never more than the name holds";
    edit.SetText("dropped");
    view->SendMsg(nullptr, TVM_RENAME, 0, 0, 2, 0);
    EXPECT_STREQ(a2->name, "A-two") << "ended without keeping the text";

    // A name that is too long is cut when the node is built, with the last place left for the
    // terminating zero.
    TreeNode longName(1, 0, std::string(100, 'n').c_str());
    EXPECT_EQ(std::string(longName.name), std::string(kTreeNodeNameMax - 1, 'n'));
}

TEST_F(TreeTest, ScrollingByRows) {
    // The ids follow the insertion order, so a node's id is also its row number in the checks
    // below.
    for (int i = 0; i < 30; ++i) view->InsertNode(Node(i, ("n" + std::to_string(i)).c_str()), false);
    view->Resize(150, 100);  // 5 rows of 20
    view->OnDraw();
    EXPECT_EQ(view->m_isScrollable, 1);
    EXPECT_EQ(view->m_rowCount, 30);
    // 30 rows less the 5 that fit.
    EXPECT_EQ(view->m_vertScrollBar->m_maxPos, 25);
    EXPECT_EQ(view->SendMsg(nullptr, UM_SCROLL, 10, 0, 0, 0), 10);
    // The reply is the distance really moved: from 10 only 15 rows remain up to the limit of 25,
    // although 30 were asked for.
    EXPECT_EQ(view->SendMsg(nullptr, UM_SCROLL, 30, 0, 0, 0), 15);
    EXPECT_EQ(view->m_vertScrollBar->GetPos(), 25);
    view->OnDraw();
    TreeNode* first = view->FindNode(nullptr, 25, 0);
    EXPECT_EQ(first->captionButton->GetShow(), 1);
    EXPECT_EQ(first->captionButton->GetY(), 2);
    EXPECT_EQ(view->FindNode(nullptr, 24, 0)->captionButton->GetShow(), 0);
    view->OnWheel(120);
    // One wheel step of 120 goes back three rows, 25 - 3 = 22, which is then all that is left for
    // the scroll by -40.
    EXPECT_EQ(view->m_firstRow, 22);
    EXPECT_EQ(view->SendMsg(nullptr, UM_SCROLL, -40, 0, 0, 0), -22);
}

// ---- The node buttons ----

TEST_F(TreeTest, CaptionButtonsReportPressesReleasesAndEntering) {
    auto* caption = new UITVTextButton(nullptr);
    caption->Create(1, 1);
    owner.AddChild(caption);
    caption->m_text = "abcd";
    caption->FitToText();
    // Four characters of 6 pixels plus 2 make 26. The frame switched on below adds 2 to both the
    // width and the height.
    EXPECT_EQ(caption->GetWidth(), 26);
    EXPECT_EQ(caption->GetHeight(), 14);
    caption->m_framed = 1;
    caption->FitToText();
    EXPECT_EQ(caption->GetWidth(), 28);
    EXPECT_EQ(caption->GetHeight(), 16);
    caption->FitToWidth(40);
    EXPECT_EQ(caption->m_shownText, "abcd") << "a width that fits leaves it whole";

    // Returns the messages since the last call and empties the record, so each check sees only
    // what its own mouse calls caused.
    auto sent = [&] {
        std::vector<int> out;
        for (const auto& m : owner.msgs) out.push_back(m.msg);
        owner.msgs.clear();
        return out;
    };
    caption->OnMouseMove(3, 3);
    EXPECT_EQ(sent(), std::vector<int>{TVM_DRAG_OVER});
    EXPECT_EQ(caption->GetState(), 1);
    caption->OnMouseMove(4, 4);
    EXPECT_TRUE(sent().empty()) << "entering is reported once";
    // A plain press is already reported as the start of a drag. The caption does not know whether
    // its node may be moved; the view checks that.
    caption->OnLBtnDown(4, 4);
    caption->OnLBtnUp(4, 4);
    EXPECT_EQ(sent(), (std::vector<int>{TVM_DRAG_START, TVM_CAPTION_CLICK}));
    caption->OnLBtnUp(4, 4);
    EXPECT_EQ(sent(), std::vector<int>{TVM_DROP}) << "a release without a press is a drop";
    // The press and the release of the right button both send the same message, hence two of them
    // in the list.
    caption->OnRBtnDown(1, 1);
    caption->OnRBtnUp(1, 1);
    caption->OnLBtnDblClk(1, 1);
    EXPECT_EQ(sent(), (std::vector<int>{TVM_CAPTION_RBUTTON, TVM_CAPTION_RBUTTON, TVM_CAPTION_DBLCLK}));
    caption->OnMouseMove(-5, 3);
    EXPECT_EQ(caption->GetState(), 0);
    EXPECT_EQ(caption->m_highlight, 0);
    caption->OnLBtnDown(1, 1);
    caption->OnMouseMove(-5, 3);
    // Throws away what the press reported, so that the next check sees the return of the mouse
    // alone.
    sent();
    caption->OnMouseMove(3, 3);
    EXPECT_TRUE(sent().empty()) << "a pressed caption does not report entering";

    caption->m_filled = 1;
    caption->m_fillColor = 0x123456;
    caption->m_highlight = 1;
    // Highlight and mark are on together here, and the mark decides the text colour.
    caption->m_mark = 1;
    caption->m_markTextColor = 0xAA;
    metrics.draws.clear();
    caption->OnDraw();
    EXPECT_EQ(PixelAt(*caption, 10, 8), Stored(0x123456));
    const auto draws = DrawsOn(metrics, *caption);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].colour, 0xAAu) << "marked captions use the mark colour";
    EXPECT_EQ(draws[0].x, 2);
}

TEST_F(TreeTest, ToggleButtonsReportClicks) {
    TreeNode node(7, 0, "n");
    auto* button = new UITVBitmapButton(&node);
    button->Create(10, 10);
    owner.AddChild(button);
    button->OnLBtnDown(2, 2);
    // The capture brings a release outside the button back to it, so it can let go without
    // reporting a click. At a width of 10, x 20 is outside.
    EXPECT_EQ(g_windowMgr.GetCapture(), button);
    button->OnLBtnUp(20, 2);
    EXPECT_TRUE(owner.msgs.empty()) << "released outside";
    button->OnLBtnDown(2, 2);
    button->OnLBtnUp(2, 2);
    ASSERT_EQ(owner.msgs.size(), 1u);
    EXPECT_EQ(owner.msgs[0].msg, TVM_TOGGLE_CLICK);
    EXPECT_EQ(owner.msgs[0].wparam, P(&node));
    owner.msgs.clear();
    button->OnRBtnDown(2, 2);
    // The left press sends nothing itself, but it makes the right release that follows count as a
    // click. That release also gives the capture back.
    button->OnLBtnDown(2, 2);
    button->OnRBtnUp(2, 2);
    ASSERT_EQ(owner.msgs.size(), 2u) << "a right press, and a right release while held";
    EXPECT_EQ(owner.msgs[1].msg, TVM_TOGGLE_RCLICK);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

}  // namespace
