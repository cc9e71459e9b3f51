/*
 * Shows a tree of nodes as rows of child buttons and lets the user select, expand, drag and rename
 * them. The buttons hold a pointer to their node and pass input up as TVM messages to
 * UITreeView::SendMsg, which changes the tree and invalidates the view. OnDraw then hides the
 * buttons, and LayoutChildren places and shows those of the rows in view. The selected, dragged,
 * drop target and edited nodes are plain pointers into the tree, so they must be cleared before a
 * node is destroyed. One edit control, parked outside the view when idle, serves renaming.
 */
#include "ui/controls/tree_view.h"

#include <algorithm>
#include <cstring>

#include "render/dc.h"
#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/window_mgr.h"

namespace {

// The rename edit is 100 pixels wide, so at x = -100 it ends just left of the view.
constexpr int kParked = -100;
constexpr int kWheelRows = 3;

// A node counts as part of its own subtree, and a null node is in none. Top-level nodes have a
// null parent, so the walk up from a node in the tree ends without reaching the root.
bool IsInSubtree(const TreeNode* node, const TreeNode& top) {
    for (; node; node = node->parent)
        if (node == &top) return true;
    return false;
}

}  // namespace

void TreeNode::SetName(const char* text) {
    const std::string whole = text ? text : "";
    // Leaves a byte for the terminator and cuts at a character boundary, so a long name does not
    // end in half of a multi-byte character.
    const size_t n = CharBoundaryAtOrBefore(whole, kTreeNodeNameMax - 1);
    std::memcpy(name, whole.data(), n);
    name[n] = '\0';
}

// ---- Caption buttons ----

void UITVTextButton::Tell(int msg, int x, int y) {
    // The view gets the node in wparam and the button-relative point in lparam and extra1.
    if (m_parent) m_parent->SendMsg(this, msg, reinterpret_cast<intptr_t>(m_node), x, y, 0);
}

void UITVTextButton::FitToText() {
    m_shownText = m_text;
    const int pad = m_framed ? 4 : 2;
    Resize(GetTextWidth(m_text.c_str(), 0, m_fontType, m_fontHeight, 0) + pad, m_fontHeight + pad);
}

// Fits the full caption first, so a name shortened earlier grows back when there is more room. A
// caption 80 pixels wide given w = 50 without a frame has its text cut to 48 and its button set to
// 50.
void UITVTextButton::FitToWidth(int w) {
    FitToText();
    if (w >= m_w) return;
    const int pad = m_framed ? 4 : 2;
    m_shownText = ShortenText(m_text.c_str(), w - pad, m_fontType, m_fontHeight, 0);
    Resize(w, m_h);
}

void UITVTextButton::OnDraw() {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
    const int frame = m_framed ? 1 : 0;
    if (m_highlight) {
        if (m_framed) DrawRoundBoxOutline(0, 0, m_w, m_h, m_frameColor);
        if (m_filled) FillBox(frame, frame, m_w - 2 * frame, m_h - 2 * frame, m_fillColor);
    }
    // The drop mark's colour takes precedence over the normal text colour.
    const uint32_t colour = m_mark ? m_markTextColor : m_textColor;
    if (m_outlined)
        TextOutWithOutline(1 + frame, 2, m_shownText.c_str(), 0, colour, m_outlineColor, m_fontType, m_fontHeight, 1);
    else
        TextOut(1 + frame, 2, m_shownText.c_str(), 0, m_fontType, m_fontHeight, colour);
}

void UITVTextButton::OnLBtnDown(int x, int y) {
    // Remembered until the release, where it separates a click from the drop of another node.
    m_pressed = 1;
    Tell(TVM_DRAG_START, x, y);
}

void UITVTextButton::OnLBtnDblClk(int x, int y) { Tell(TVM_CAPTION_DBLCLK, x, y); }

void UITVTextButton::OnMouseMove(int x, int y) {
    const bool inside = IsInside(x, y);
    // Acts on the change from outside to inside, so moving about within the caption sends nothing
    // more.
    if (inside && m_state == 0) {
        m_highlight = 1;
        SetState(1);
        // The caption where the press began stays silent, so a drag does not offer its own node as
        // the target.
        if (!m_pressed) Tell(TVM_DRAG_OVER, x, y);
    } else if (!inside && (m_state != 0 || m_highlight || m_mark)) {
        m_highlight = 0;
        m_mark = 0;
        SetState(0);
    }
}

void UITVTextButton::OnMouseShape(int, int) { SetModeCursor(0); }

void UITVTextButton::OnLBtnUp(int x, int y) {
    // A release after a press here is a click; any other release is a drop.
    if (m_pressed) {
        m_pressed = 0;
        Tell(TVM_CAPTION_CLICK, x, y);
    } else {
        Tell(TVM_DROP, x, y);
    }
}

// Press and release send the same message, so the view must expect it from either one.
void UITVTextButton::OnRBtnDown(int x, int y) { Tell(TVM_CAPTION_RBUTTON, x, y); }
void UITVTextButton::OnRBtnUp(int x, int y) { Tell(TVM_CAPTION_RBUTTON, x, y); }

// ---- Expand and collapse buttons ----

void UITVBitmapButton::Tell(int msg) {
    if (m_parent) m_parent->SendMsg(this, msg, reinterpret_cast<intptr_t>(m_node), 0, 0, 0);
}

// Counts as a click when the button holds the capture and the pointer is still inside; a release
// outside just resets the state. The message goes out last, after the capture is given up, so the
// receiver finds the button settled.
void UITVBitmapButton::ReleaseHeld(int x, int y, int msg) {
    if (m_isDisabled || g_windowMgr.GetCapture() != this) return;
    const bool inside = IsInside(x, y);
    m_state = inside ? 1 : 0;
    Invalidate();
    g_windowMgr.ReleaseCapture();
    if (inside) Tell(msg);
}

void UITVBitmapButton::OnLBtnUp(int x, int y) { ReleaseHeld(x, y, TVM_TOGGLE_CLICK); }

void UITVBitmapButton::OnRBtnDown(int, int) {
    if (m_isDisabled) return;
    Tell(TVM_TOGGLE_RCLICK);
    Invalidate();
}

void UITVBitmapButton::OnRBtnUp(int x, int y) { ReleaseHeld(x, y, TVM_TOGGLE_RCLICK); }

// ---- The view: nodes and their buttons ----

UITreeView::UITreeView() { MakeRoot(); }

// The window manager's focus pointer would otherwise outlive the edit it points to.
UITreeView::~UITreeView() {
    // The buttons are children of the view and go with it; the nodes only point at them.
    if (g_windowMgr.GetFocusEdit() == m_editCtrl && m_editCtrl) g_windowMgr.m_focusEdit = nullptr;
}

// The buttons have to go while the old nodes still exist, since ReleaseButtons finds them by
// walking those nodes. The first call, from the constructor, has no old root. The four node
// pointers are cleared because the nodes they refer to were just destroyed.
void UITreeView::MakeRoot() {
    if (m_root) ReleaseButtons(*m_root);
    m_root = std::make_unique<TreeNode>(0, 0, "Root");
    m_selected = m_dragged = m_dropTarget = m_editing = nullptr;
}

void UITreeView::Create(int w, int h) {
    UIWindow::Resize(w, h);
    Move(w, h);
    OnCreate(w, h);
    OnPostCreate(w, h);
    // Starts from an empty tree, so nodes must be inserted after Create.
    MakeRoot();
    UpdateScroll();
}

void UITreeView::OnCreate(int w, int h) {
    m_vertScrollBar = new UIScrollBar3;
    m_vertScrollBar->Create(w - 10, 0, 1, h);
    AddChild(m_vertScrollBar);
    m_editCtrl = new UIEditCtrl2;
    m_editCtrl->Create(100, 19);
    m_editCtrl->Move(kParked, kParked);
    AddChild(m_editCtrl);
}

void UITreeView::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_vertScrollBar) {
        // The bar keeps its thickness, takes the new height and stays 10 pixels from the right
        // edge.
        m_vertScrollBar->Resize(m_vertScrollBar->m_thickness, h);
        m_vertScrollBar->Move(w - 10, 0);
    }
    UpdateScroll();
}

void UITreeView::Reset() {
    HideButtons(*m_root);
    // Must precede MakeRoot, which clears m_editing but would leave the edit in place with the
    // focus.
    HideEdit();
    MakeRoot();
    Invalidate();
}

void UITreeView::AddToggleButtons(TreeNode& node) {
    auto make = [&](const char* picture) {
        auto* button = new UITVBitmapButton(&node);
        for (int state : {UIBitmapButton::BMP_NORMAL, UIBitmapButton::BMP_HOVER, UIBitmapButton::BMP_PRESSED})
            button->SetBitmapName(kUIBasicFolder + picture, state);
        // The size comes from the loaded pictures, so the names are set before Create.
        button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
        button->SetShow(0);
        button->SetId(node.id);
        AddChild(button);
        // The row height only grows: a 16-pixel picture raises it to at least 21.
        m_rowHeight = std::max(m_rowHeight, button->GetHeight() + 5);
        return button;
    };
    node.expandButton = make("battle_option_b.bmp");
    node.collapseButton = make("wnd_mini_b.bmp");
}

// Goes through the addresses of the two fields so that both end up null, which InsertNode later
// reads as a sign to make new buttons.
void UITreeView::DropToggleButtons(TreeNode& node) {
    for (UITVBitmapButton** button : {&node.expandButton, &node.collapseButton}) {
        if (!*button) continue;
        (*button)->SetShow(0);
        RemoveChild(*button);
        *button = nullptr;
    }
}

// Gives a node and its whole subtree their buttons, so a branch put back after a move is complete.
// The button pointers are overwritten without a release, so the node must come in without buttons,
// as Unlink leaves it. Below the top level a node without children gets a caption alone.
void UITreeView::AttachButtons(TreeNode& node, bool topLevel) {
    node.expandButton = node.collapseButton = nullptr;
    node.captionButton = nullptr;
    if (topLevel || !node.children.empty()) AddToggleButtons(node);
    auto* caption = new UITVTextButton(&node);
    // A placeholder size; FitToText sets the real one.
    caption->Create(1, 1);
    caption->m_text = node.name;
    caption->FitToText();
    caption->SetShow(0);
    AddChild(caption);
    node.captionButton = caption;
    for (auto& child : node.children) AttachButtons(*child, false);
}

void UITreeView::ReleaseButtons(TreeNode& node) {
    // Goes down first, so the descendants' buttons are removed too.
    for (auto& child : node.children) ReleaseButtons(*child);
    DropToggleButtons(node);
    if (node.captionButton) {
        RemoveChild(node.captionButton);
        node.captionButton = nullptr;
    }
}

void UITreeView::HideButtons(TreeNode& node) {
    for (UIWindow* button : {static_cast<UIWindow*>(node.expandButton), static_cast<UIWindow*>(node.collapseButton),
                             static_cast<UIWindow*>(node.captionButton)})
        if (button) button->SetShow(0);
    for (auto& child : node.children) HideButtons(*child);
}

// Looks at direct children, not deeper, and a null parent stands for the root. Both id and type
// must match.
TreeNode* UITreeView::FindNode(TreeNode* parent, int id, int type) {
    TreeNode& p = parent ? *parent : *m_root;
    for (auto& child : p.children)
        if (child->id == id && child->type == type) return child.get();
    return nullptr;
}

// The caller sets node->parent beforehand, as that is where the new parent is taken from. When a
// child with the same id and type exists, the result is null and the node passed in is destroyed
// with its subtree.
TreeNode* UITreeView::InsertNode(std::unique_ptr<TreeNode> node, bool atFront) {
    if (!node) return nullptr;
    TreeNode& parent = ParentOf(*node);
    if (FindNode(&parent, node->id, node->type)) return nullptr;
    const bool topLevel = &parent == m_root.get();
    // Top-level nodes are owned by the root but store a null parent, so code elsewhere must use
    // ParentOf to reach their list.
    node->parent = topLevel ? nullptr : &parent;
    // A top-level node has its own pair of buttons; below, the parent gets one.
    if (!topLevel && !parent.expandButton) AddToggleButtons(parent);
    AttachButtons(*node, topLevel);
    // Taken before the move, which empties the unique_ptr.
    TreeNode* inserted = node.get();
    if (atFront)
        parent.children.push_front(std::move(node));
    else
        parent.children.push_back(std::move(node));
    Invalidate();
    return inserted;
}

// Clears the pointers that lead to the node or anything below it, as they would dangle once the
// node is destroyed.
void UITreeView::ForgetSubtree(const TreeNode& node) {
    for (TreeNode** p : {&m_selected, &m_dragged, &m_dropTarget})
        if (IsInSubtree(*p, node)) *p = nullptr;
    if (IsInSubtree(m_editing, node)) HideEdit();
}

// Takes a node out of its parent's list. With keepChildren the caller receives the node and its
// subtree; without it both are destroyed on return and the result is null, the same as for a node
// not found.
std::unique_ptr<TreeNode> UITreeView::Unlink(TreeNode& parent, TreeNode& node, bool keepChildren) {
    auto it = std::find_if(parent.children.begin(), parent.children.end(),
                           [&node](const std::unique_ptr<TreeNode>& c) { return c.get() == &node; });
    if (it == parent.children.end()) return nullptr;
    // Ownership leaves the list before the erase, which would otherwise destroy the node.
    std::unique_ptr<TreeNode> out = std::move(*it);
    parent.children.erase(it);
    ForgetSubtree(*out);
    // A node out of the tree keeps no buttons; inserting it again makes new ones.
    HideButtons(*out);
    ReleaseButtons(*out);
    out->parent = nullptr;
    // A parent without children has nothing to expand; InsertNode makes the pair again with the
    // next child.
    if (parent.children.empty()) DropToggleButtons(parent);
    Invalidate();
    if (!keepChildren) return nullptr;
    return out;
}

// Compares the id alone, unlike FindNode, so the first child with that id is taken whatever its
// type.
std::unique_ptr<TreeNode> UITreeView::RemoveNode(TreeNode* parent, int id, bool keepChildren) {
    TreeNode& p = parent ? *parent : *m_root;
    for (auto& child : p.children)
        if (child->id == id) return Unlink(p, *child, keepChildren);
    return nullptr;
}

std::unique_ptr<TreeNode> UITreeView::DetachNode(TreeNode* node, bool keepChildren) {
    if (!node) return nullptr;
    return Unlink(ParentOf(*node), *node, keepChildren);
}

// ---- Layout and drawing ----

int UITreeView::LayoutChildren(TreeNode& parent, int x, int y) {
    // With m_indent 5 the gap is 3, so a 14-pixel collapse button puts the icon or caption, and
    // the children's rows, 17 pixels further right.
    const int gap = m_indent - 2;
    for (auto& child : parent.children) {
        TreeNode& node = *child;
        UITVTextButton* caption = node.captionButton;
        int cx = x + (node.collapseButton ? node.collapseButton->GetWidth() + gap : 0);
        const int rowTop = y;
        const int rows = m_h / std::max(m_rowHeight, 1);
        // m_rowCount is the index of the current row, counted across the recursion. With 10 rows
        // to a page and m_firstRow 5, rows 5 to 14 are placed; others are counted but take no
        // height.
        if (caption && m_rowCount >= m_firstRow && m_rowCount < m_firstRow + rows) {
            if (node.iconIndex != -1 && node.iconIndex < static_cast<int>(node.iconNames.size())) {
                if (CBitmapRes* icon = GetUIBitmap(node.iconNames[static_cast<size_t>(node.iconIndex)])) {
                    if (y + icon->GetHeight() <= m_h) DrawBitmap(cx, y, icon, true);
                    // Also moves on when the icon was too low to be drawn, so the caption keeps
                    // its column.
                    cx += icon->GetWidth() + gap;
                }
            }
            caption->m_mark = 0;
            // The target is marked during a drag only.
            if (m_dragged && m_dropTarget == &node) {
                caption->m_mark = 1;
                caption->m_markTextColor = m_dropMarkColor;
            }
            if (&node == m_editing && m_editCtrl) {
                // The edit takes the caption's place; the caption itself stays hidden, as OnDraw
                // left it.
                m_editCtrl->Move(cx, y + 2);
            } else {
                caption->Move(cx, y + 2);
                const int bar = m_isScrollable && m_vertScrollBar ? m_vertScrollBar->GetWidth() : 0;
                // What is left of the row after the indent, a 2-pixel margin and the scroll bar if
                // there is one.
                caption->FitToWidth(m_w - cx - 2 - bar);
                caption->SetShow(1);
            }
            // Uses the caption's height even while the edit covers it, so renaming does not shift
            // the rows below.
            const int advance = caption->GetHeight() + m_indent;
            y += advance;
            m_rowHeight = std::max(m_rowHeight, advance);
            if (UITVBitmapButton* toggle = node.expanded ? node.collapseButton : node.expandButton) {
                toggle->Move(x, rowTop + 4);
                toggle->SetShow(1);
            }
        }
        ++m_rowCount;
        if (node.expanded && !node.children.empty() && y < m_h)
            y = LayoutChildren(node, x + (node.collapseButton ? node.collapseButton->GetWidth() : 0) + gap, y);
    }
    return y;
}

void UITreeView::OnDraw() {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
    // Hiding comes before the layout, which shows just the buttons it places; otherwise rows
    // scrolled out or collapsed would leave theirs on screen. The count restarts at 0 for the
    // layout, and UpdateScroll needs the finished count.
    HideButtons(*m_root);
    m_rowCount = 0;
    LayoutChildren(*m_root, 0, 0);
    UpdateScroll();
}

// With 25 rows of 20 pixels in a height of 200, 10 are visible and the last scroll position is 15.
// The divisor is kept at 1 or more, as the row height may still be 0.
void UITreeView::UpdateScroll() {
    const int visible = m_h / std::max(m_rowHeight, 1);
    m_isScrollable = m_rowCount > visible ? 1 : 0;
    if (!m_isScrollable) {
        m_firstRow = 0;
        m_rowCount = 0;
    }
    if (!m_vertScrollBar) return;
    m_vertScrollBar->m_maxPos = m_isScrollable ? m_rowCount - visible : 0;
    m_vertScrollBar->m_totalCount = m_rowCount;
    m_vertScrollBar->m_visibleCount = visible;
    m_vertScrollBar->Invalidate();
    m_vertScrollBar->m_pos = std::min(m_vertScrollBar->m_pos, m_vertScrollBar->m_maxPos);
}

// Returns how far the view really moved. With 25 rows, 10 visible and row 14 on top, a request for
// 17 is held at 15 and returns 1.
int UITreeView::ScrollRows(int first) {
    const int old = m_firstRow;
    const int bottom = m_rowCount - m_h / std::max(m_rowHeight, 1);
    first = std::max(first, 0);
    if (bottom >= 0) first = std::min(first, bottom);
    m_firstRow = first;
    if (m_vertScrollBar) {
        m_vertScrollBar->SetPos(first);
        m_vertScrollBar->Invalidate();
    }
    Invalidate();
    return first - old;
}

// ---- Input and messages ----

void UITreeView::OnLBtnDown(int x, int y) {
    // Adds the view's position to turn its own coordinates into the parent's.
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UITreeView::OnMouseMove(int, int) { m_isMouseIn = 1; }

void UITreeView::OnLBtnUp(int x, int y) {
    // A release on the view itself, beside the captions, cancels the drag without moving anything.
    m_dragged = nullptr;
    m_dropTarget = nullptr;
    if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
}

void UITreeView::OnWheel(int delta) {
    if (!m_isScrollable || delta == 0) return;
    // A positive delta scrolls up three rows, by the same message that SendMsg handles for other
    // scrolling.
    SendMsg(m_vertScrollBar, UM_SCROLL, delta > 0 ? -kWheelRows : kWheelRows, 0, 0, 0);
}

void UITreeView::TellParent(int msg, UIWindow* sender, TreeNode* node, intptr_t x) {
    if (!m_parent) return;
    // The point in view coordinates, at the caption's vertical middle.
    const intptr_t viewX = sender ? sender->GetX() + x : x;
    const intptr_t middle = sender ? sender->GetY() + sender->GetHeight() / 2 : 0;
    m_parent->SendMsg(this, msg, reinterpret_cast<intptr_t>(node), viewX, middle, 0);
}

void UITreeView::Toggle(TreeNode& node) {
    // Top-level nodes have the buttons even when empty, so a click on one may have nothing to
    // open.
    if (node.children.empty()) return;
    UITVBitmapButton* shown = node.expanded ? node.collapseButton : node.expandButton;
    node.expanded = !node.expanded;
    UITVBitmapButton* other = node.expanded ? node.collapseButton : node.expandButton;
    if (shown && other) {
        // The hidden button may still be where an earlier layout left it, so it takes over the
        // visible one's position.
        other->Move(shown->GetX(), shown->GetY());
        shown->SetShow(0);
        other->SetShow(1);
    }
}

void UITreeView::Drop() {
    TreeNode* moved = m_dragged;
    // No target means the top level.
    TreeNode& target = m_dropTarget ? *m_dropTarget : *m_root;
    // Cleared before the checks, so the drag is over whichever way this method returns.
    m_dragged = nullptr;
    m_dropTarget = nullptr;
    if (!moved) return;
    TreeNode& oldParent = ParentOf(*moved);
    // Into its own parent is no move, into itself or below itself would make a cycle.
    if (&target == &oldParent || IsInSubtree(&target, *moved)) return;
    // The target would refuse it, and the node would be lost on the way.
    if (FindNode(&target, moved->id, moved->type)) return;
    // A move keeps the selection that a removal would forget.
    TreeNode* const selected = m_selected;
    std::unique_ptr<TreeNode> node = Unlink(oldParent, *moved, true);
    if (!node) return;
    // InsertNode reads the new parent from the node, so it is set first.
    node->parent = &target == m_root.get() ? nullptr : &target;
    TreeNode* placed = InsertNode(std::move(node), false);
    // The nodes keep their addresses through the move, so the saved pointer is still valid even if
    // it lies inside the moved branch.
    if (placed) m_selected = selected;
    SetModeCursor(2);
    // Sent after the tree has changed, with the new parent in lparam and the old one in extra1;
    // null means the top level for either.
    if (m_parent && placed)
        m_parent->SendMsg(this, TVM_DROP, reinterpret_cast<intptr_t>(placed),
                          reinterpret_cast<intptr_t>(placed->parent),
                          reinterpret_cast<intptr_t>(&oldParent == m_root.get() ? nullptr : &oldParent), 0);
}

void UITreeView::HideEdit() {
    m_editing = nullptr;
    if (!m_editCtrl) return;
    if (g_windowMgr.GetFocusEdit() == m_editCtrl) g_windowMgr.EndFocusEdit();
    m_editCtrl->SetText("");
    m_editCtrl->Move(kParked, kParked);
}

// extra1 picks the step: 0 starts editing the node in wparam with extra2 as the length limit, 1
// sends the typed text to the parent, and other values end the edit, keeping the text if extra2 is
// not 0.
void UITreeView::Rename(intptr_t wparam, intptr_t extra1, intptr_t extra2) {
    if (!m_editCtrl) return;
    if (extra1 == 0) {
        auto* node = reinterpret_cast<TreeNode*>(wparam);
        if (!node) return;
        m_editing = node;
        // Never more than the name buffer holds.
        const intptr_t limit = extra2 > 0 ? std::min<intptr_t>(extra2, kTreeNodeNameMax - 1) : kTreeNodeNameMax - 1;
        m_editCtrl->SetMaxLength(static_cast<int>(limit));
        m_editCtrl->SetText(node->name);
        g_windowMgr.SetFocusEdit(m_editCtrl);
        Invalidate();
        return;
    }
    if (extra1 == 1) {
        // The parent gets a pointer into this local copy, so it must copy the text if it needs it
        // after the call. The length sent includes the terminator.
        const std::string text = m_editCtrl->GetText();
        if (m_parent)
            m_parent->SendMsg(this, TVM_RENAME, reinterpret_cast<intptr_t>(text.c_str()),
                              static_cast<intptr_t>(text.size()) + 1, 0, 0);
        return;
    }
    // The node and the text are read first because HideEdit clears both.
    TreeNode* node = m_editing;
    const std::string text = m_editCtrl->GetText();
    HideEdit();
    if (extra2 && node) {
        node->SetName(text.c_str());
        if (node->captionButton) {
            // Copied from the node and not from the edit, since SetName may have cut the text.
            node->captionButton->m_text = node->name;
            node->captionButton->FitToText();
        }
    }
    Invalidate();
}

int UITreeView::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    // Holds a node for the TVM messages from the buttons only; UM_SCROLL carries a row count here,
    // so the pointer must not be used there.
    auto* node = reinterpret_cast<TreeNode*>(wparam);
    switch (msg) {
    case TVM_CAPTION_CLICK:
    case TVM_TOGGLE_CLICK:
        if (!node) return 0;
        m_selected = node;
        Toggle(*node);
        // A click on a caption selects, toggles and is reported; one on an expand or collapse
        // button stays within the view.
        if (msg == TVM_CAPTION_CLICK) TellParent(msg, sender, node, lparam);
        Invalidate();
        return 0;
    case TVM_CAPTION_DBLCLK:
    case TVM_CAPTION_RBUTTON:
        if (!node) return 0;
        m_selected = node;
        TellParent(msg, sender, node, lparam);
        Invalidate();
        return 0;
    case TVM_DRAG_START:
        if (node && node->draggable) m_dragged = node;
        return 0;
    case TVM_DRAG_OVER:
        if (!node || !m_dragged || node == m_dragged) return 0;
        SetModeCursor(0);
        // Over a node that is no container the drop goes beside it, into its parent. For a
        // top-level node that is null, which Drop takes as the root.
        m_dropTarget = node->container ? node : node->parent;
        // Opens the target so that its children can be reached during the drag.
        if (m_dropTarget) m_dropTarget->expanded = 1;
        Invalidate();
        return 0;
    case TVM_DROP:
        Drop();
        Invalidate();
        return 0;
    case TVM_RENAME: Rename(wparam, extra1, extra2); return 0;
    case UM_ENTER:
        // Enter in the rename edit asks the parent.
        if (sender && sender == m_editCtrl && m_editing) {
            Rename(0, 1, 0);
            return 0;
        }
        break;
    // wparam is a relative number of rows, negative for up, and the answer is the distance really
    // scrolled.
    case UM_SCROLL: return ScrollRows(m_firstRow + static_cast<int>(wparam));
    default: break;
    }
    return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
