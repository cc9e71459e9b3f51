// A scrolling tree of named nodes. Each node is a row with an expand or collapse
// button (nodes with children, and every top-level node), an optional icon and a
// caption button; nodes are expanded and collapsed, selected, dragged onto other
// nodes and renamed in place. The buttons are children of the view and talk to it
// with the messages below; the view tells its parent of clicks, drops and renames.
// No window of the client creates a tree view.
//
// Takes: the window manager (focus, capture), the buttons and the edit control of the
// controls, the interface pictures, the current mode's pointer.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/button.h"
#include "ui/window.h"

class UIEditCtrl2;
class UIScrollBar3;
class UITVBitmapButton;
class UITVTextButton;

// Messages of the node buttons to the view (wparam the node, lparam and extra1 the
// button-local point), and of the view to its parent.
enum : int {
    TVM_CAPTION_DBLCLK = 97,
    TVM_CAPTION_CLICK = 98,
    TVM_CAPTION_RBUTTON = 99,
    TVM_TOGGLE_CLICK = 100,
    TVM_TOGGLE_RCLICK = 101,
    TVM_DRAG_START = 107,
    TVM_DRAG_OVER = 108,
    TVM_DROP = 109,
    TVM_RENAME = 110,
};

// Bytes of a node name, the terminator included.
inline constexpr int kTreeNodeNameMax = 64;

struct TreeNode {
    TreeNode() = default;
    TreeNode(int nodeId, int nodeType, const char* nodeName) : id(nodeId), type(nodeType) { SetName(nodeName); }
    // Cut at a character boundary to what the buffer holds.
    void SetName(const char* text);

    int32_t id = 0;
    int32_t expanded = 0;
    int32_t iconIndex = -1;
    char name[kTreeNodeNameMax] = {};
    uint8_t draggable = 0;
    uint8_t container = 0;
    int32_t type = 0;
    TreeNode* parent = nullptr;  // null for top-level nodes
    UITVBitmapButton* expandButton = nullptr;
    UITVBitmapButton* collapseButton = nullptr;
    UITVTextButton* captionButton = nullptr;
    std::list<std::unique_ptr<TreeNode>> children;
    std::vector<std::string> iconNames;
};

class UITVTextButton : public UIButton {
public:
    explicit UITVTextButton(TreeNode* node) : m_node(node) {}

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    // (text width + 4) x (font height + 4), 2 less each way without a frame.
    void FitToText();
    // Fitted, then shortened with "..." to at most w.
    void FitToWidth(int w);

    uint8_t m_highlight = 0;
    uint8_t m_mark = 0;
    uint8_t m_pressed = 0;
    uint8_t m_framed = 0;
    uint8_t m_filled = 0;
    uint32_t m_frameColor = 0;
    uint32_t m_fillColor = 0xFFFFFF;
    uint32_t m_textColor = 0;
    uint32_t m_outlineColor = 0xFFFFFF;
    uint32_t m_markTextColor = 0;
    uint8_t m_outlined = 0;
    int32_t m_fontHeight = 12;
    int32_t m_fontType = 0;
    std::string m_shownText;
    TreeNode* m_node;

private:
    void Tell(int msg, int x, int y);
};

// Reports left clicks (100) and right presses and clicks (101) with its node.
class UITVBitmapButton : public UIBitmapButton {
public:
    explicit UITVBitmapButton(TreeNode* node) : m_node(node) {}

    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    TreeNode* m_node;

private:
    void Tell(int msg);
    // The release of a press this button holds: inside reports msg.
    void ReleaseHeld(int x, int y, int msg);
};

class UITreeView : public UIWindow {
public:
    UITreeView();
    ~UITreeView() override;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    virtual void UpdateScroll();

    // Sized w x h and, as the client does, moved to (w, h): owners move it after. Makes
    // a new root, as Reset does.
    void Create(int w, int h);
    void Reset();
    // Under node->parent, or the root when it is null; refused (null) when that parent
    // has a child of the same id and type.
    TreeNode* InsertNode(std::unique_ptr<TreeNode> node, bool atFront);
    TreeNode* FindNode(TreeNode* parent, int id, int type);
    // With keepChildren the node comes back whole, out of the tree; otherwise it is
    // deleted with its subtree and the answer is null.
    std::unique_ptr<TreeNode> RemoveNode(TreeNode* parent, int id, bool keepChildren);
    std::unique_ptr<TreeNode> DetachNode(TreeNode* node, bool keepChildren);

    TreeNode* GetRoot() const { return m_root.get(); }

    UIScrollBar3* m_vertScrollBar = nullptr;
    int32_t m_isScrollable = 0;
    std::unique_ptr<TreeNode> m_root;
    TreeNode* m_selected = nullptr;
    TreeNode* m_dragged = nullptr;
    TreeNode* m_dropTarget = nullptr;
    TreeNode* m_editing = nullptr;
    UIEditCtrl2* m_editCtrl = nullptr;
    int32_t m_indent = 5;
    int32_t m_rowHeight = 20;
    int32_t m_rowCount = 0;
    int32_t m_firstRow = 0;
    uint8_t m_isMouseIn = 0;
    uint32_t m_dropMarkColor = 0;

private:
    void MakeRoot();
    void AddToggleButtons(TreeNode& node);
    void DropToggleButtons(TreeNode& node);
    // Caption buttons for a subtree, and toggle buttons where it has children.
    void AttachButtons(TreeNode& node, bool topLevel);
    // Removes every button of a subtree from the view.
    void ReleaseButtons(TreeNode& node);
    void HideButtons(TreeNode& node);
    // Forgets selection, drag, drop target and rename inside a subtree going away.
    void ForgetSubtree(const TreeNode& node);
    std::unique_ptr<TreeNode> Unlink(TreeNode& parent, TreeNode& node, bool keepChildren);
    TreeNode& ParentOf(TreeNode& node) { return node.parent ? *node.parent : *m_root; }
    // Lays out the children of parent from (x, y); answers the y after them.
    int LayoutChildren(TreeNode& parent, int x, int y);
    void Toggle(TreeNode& node);
    void Drop();
    void Rename(intptr_t wparam, intptr_t extra1, intptr_t extra2);
    void HideEdit();
    int ScrollRows(int first);
    void TellParent(int msg, UIWindow* sender, TreeNode* node, intptr_t x);
};
