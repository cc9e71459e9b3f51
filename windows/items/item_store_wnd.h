// The storage: the main window with its seven category tabs, the page window of each
// category and the search window. Items leave by a drag (source 6) and come in by a
// drop from the inventory or the cart; the lists change when the server answers.
#pragma once

#include <cstdint>
#include <string>

#include "ui/window_info.h"
#include "windows/common/item_base_wnd.h"

class UICheckBox;
class UIEditCtrl;
class UIStaticText;

// The shared list of the three storage windows.
class UIItemStoreListWnd : public UIItemBaseWnd {
public:
    enum : int { ID_STORE_SORT = 305, ID_STORE_FIND = 306, ID_STORE_BACK = 187 };

    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The storage items of the category (-1: all), sorted by name when asked.
    void Rebuild();
    void SortByName();
    // Keeps the entries whose shown name holds the text; false for an empty list.
    bool FilterByText(const std::string& text);
    void SetTitle(const char* title);
    // The entry under a window point (an empty record when none).
    virtual ITEM_INFO EntryAt(int x, int y) const;
    // After a resize to (w, h): the handle to the corner, the scroll bar down the right
    // edge from y 14, barLength long.
    void PlaceListChrome(int w, int h, int barLength);

    UIStaticText* m_titleText = nullptr;
    std::string m_countText;
    std::string m_searchText;
    int32_t m_category = 0;
    int32_t m_sorted = 0;
};

class UIItemStoreWnd : public UIItemStoreListWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // A page window closed by id: its check box goes off.
    void SetSubWndButton(int page, int on);
    // The size a bottom-handle resize asks for, snapped: 248, 280 or 312 wide, 330 +
    // 32k high up to 70% of the screen.
    static int SnapStoreWidth(int w);
    static int SnapStoreHeight(int h);
    void ResizeStore(int w, int h);

    UIEditCtrl* m_searchEdit = nullptr;
    UICheckBox* m_pageChecks[kItemStorePages] = {};
    UIWindow* m_pages[kItemStorePages] = {};
    UIWindow* m_findWnd = nullptr;
    ITEMSTOREWNDINFO* m_info = nullptr;
};

class UIItemStoreSubWnd : public UIItemStoreListWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The page of a category lists that category from the start.
    void SetPage(int page) {
        m_page = m_category = page;
        Rebuild();
    }
    ITEM_INFO EntryAt(int x, int y) const override;
    // The size a resize asks for, snapped: 140 .. 300 wide, 145 .. 305 high.
    static int SnapPageWidth(int w);
    static int SnapPageHeight(int h);

    int32_t m_page = 0;
    WndRect* m_info = nullptr;
    UIWindow* m_closeButton = nullptr;  // the search window's

protected:
    // The record's defaults when it fails its check.
    virtual void DefaultWhenInvalid(WndRect& info) const;
    void ResizePage(int w, int h);
};

class UIItemStoreFindWnd : public UIItemStoreSubWnd {
public:
    void OnCreate(int w, int h) override;

protected:
    void DefaultWhenInvalid(WndRect& info) const override;

public:
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
};

// The category of an item type (0..6), or -1 for a type no tab lists.
int StoreCategoryOf(int itemType);

UIWindow* NewItemStoreWindow(int id);
