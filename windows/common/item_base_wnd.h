// The base of the windows that show a list of items as a grid of 32 x 32 cells (the
// inventory, the quest list, the shops, the cart, the storage): the window's own copy
// of the entries, rows and columns, scrolling, drawing, the entry under a point and
// the grid-snapped resize. What a click, a drag or a drop means is the subclass's.
//
// Takes: the session's lists (the subclasses copy them in), the game mode's drag
// record, the window manager (snap rectangles, the description and amount windows).
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "session/item_info.h"
#include "ui/frame_wnd.h"
#include "windows/common/item_text.h"

class UIBitmapButton;
class UIResizer;
class UIScrollBar;
class UITab;
class CGameMode;
struct GameDragInfo;

// Drag source codes.
enum : int {
    DRAG_INVENTORY = 1,
    DRAG_EQUIPMENT = 2,
    DRAG_SHOPGOODS = 3,
    DRAG_PURCHASE = 4,
    DRAG_SELL = 5,
    DRAG_STORAGE = 6,
    DRAG_SHORTCUT = 7,
    DRAG_SKILL = 8,
    DRAG_CART = 9,
    DRAG_SHOPMAKE = 10,
    DRAG_VENDMIRROR = 11,
    DRAG_VENDOR = 12,
    DRAG_VENDPURCHASE = 13,
    DRAG_MAKING = 14,
    DRAG_MAIL = 15,
    DRAG_QUICKSLOT = 16,
    DRAG_BUYMAKE = 17,
    DRAG_BUYMIRROR = 18,
    DRAG_BUYSELL = 19,
    DRAG_BUYSELLMIRROR = 20,
};

// The game mode while it runs, and its drag record (null without a game mode).
CGameMode* CurrentGameMode();
const GameDragInfo* CurrentDrag();
// Ends the current drag (MM_ENDDRAG to the current mode).
void EndDrag();
// " %s %s" or " %d -> %s %s": the price asked with separators, after the regular
// price when the two differ; word is the currency.
std::string FormatPriceText(int64_t price, int64_t realPrice, const char* word);

class UIItemBaseWnd : public UIFrameWnd {
public:
    static constexpr int kCell = 32;
    static constexpr int kTitleHeight = 17;
    static constexpr int kGridLeft = 40;

    UIItemBaseWnd() = default;
    ~UIItemBaseWnd() override = default;

    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override {}
    void OnCreate(int, int) override {}
    void OnDraw() override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void UpdateScrollBar();
    ITEM_INFO GetItemAt(int x, int y) const;
    int GetListPosAt(int x, int y) const;
    ITEM_INFO GetItemByListPos(int n) const;

    // A pet egg whose pet is out takes no cell.
    static bool IsHiddenEntry(const ITEM_INFO& item);
    // The width and height a grid-snapped resize gives.
    static int SnapGridWidth(int w);
    static int SnapGridHeight(int h);
    // The one-column lists of the bottom handle: 280 + 32k wide up to most, rows of 32
    // from 120 up to 312.
    static int SnapColumnWidth(int w, int most);
    static int SnapColumnHeight(int h);

    // The one-column lists: the background over the rows right of the icon column, and
    // the selected row's highlight (row counted from the first visible one).
    void DrawOneColumnBackground();
    void DrawRowHighlight(int row);
    // The item description window shows the item. Nothing for an empty record. (Its
    // second value is its card-beyond-the-slots flag, so the lists send 0.)
    void ShowItemInfo(const ITEM_INFO& item);
    // A one-column list's resize to (w, h) snapped (see SnapColumnWidth): its rows
    // take the height less spare, the handle and the scroll bar follow. Answers whether
    // the size changed.
    bool ResizeColumnList(int w, int h, int spare);
    // The selection of the one-column lists: the row under the point becomes the
    // selection (selected); a click right of the icon takes the selected entry and
    // describes it. Answers the entry found (an empty record when none).
    ITEM_INFO SelectRow(int32_t& selected, int x, int y);
    static bool IsEntry(const ITEM_INFO& item) { return item.m_itemIndex != 0 || !item.m_itemName.empty(); }
    // The current mode's balloon at the cell under the window point, in the item's
    // name colour.
    void BalloonAtCell(int x, int y, const std::string& text, const ITEM_INFO& item);

    int32_t m_showCount = 1;
    int32_t m_altButtonBar = 0;
    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIWindow* m_buttons[5] = {};
    int32_t m_scrollPos = 0;
    int32_t m_rows = 0;
    int32_t m_cols = 0;
    int32_t m_canScroll = 0;
    std::list<ITEM_INFO> m_itemList;

protected:
    // The shown entry in cell (col, row) of the visible grid, or null; the list
    // position goes to pos.
    const ITEM_INFO* ShownEntryAt(int col, int row, int* pos) const;
    // Steps 2 to 5 of the drawing: borders, background, button bar, empty cells.
    void DrawGridFrame(int leftFrom);
    void DrawEntries();
    // The frame of a one-column list: borderPieces border pieces down each side, the
    // background, the button bar (in barStyle; -1: by m_altButtonBar) and cellRows
    // empty cells in the icon column.
    void DrawColumnFrame(int borderPieces, int cellRows, int barStyle = -1);
    // The visible rows of a one-column list: the selected row's highlight, the icon
    // (with its count when m_showCount), the name, and the price text that price gives
    // (none when it answers an empty text) ending at x = width - 18.
    void DrawColumnRows(int selected, const std::function<std::string(const ITEM_INFO&)>& price);
    // UM_RESIZE with the bottom-right handle.
    void ResizeGrid(int width, int height);
    int Scroll(int delta);
    // The bottom-right resize handle at the window's corner.
    void AddGridResizer(int w, int h);
    // The chrome of the tabbed lists: the resize handle, a strip of picture tabs down
    // the left edge below the title bar (on tab 0), the scroll bar of barLength and the
    // title-bar buttons. Answers the tab strip.
    UITab* AddTabbedChrome(int w, int h, int tabStyle, int tabHeight, int barLength, const char* miniTip,
                           const char* closeTip, UIBitmapButton*& baseButton, UIBitmapButton*& miniButton,
                           UIBitmapButton*& closeButton);
    // Where a resize puts the title-bar buttons.
    static void PlaceTitleButtons(int w, UIBitmapButton* baseButton, UIBitmapButton* miniButton,
                                  UIBitmapButton* closeButton);
    // Folds the window to its title bar, or back to the unfolded height it keeps; the
    // windows snapped below follow the change.
    void ToggleFold(int32_t& orgHeight);
};
