// The storage: the main window with its seven category tabs, the page window of each
// category and the search window. Items leave by a drag (source 6) and come in by a
// drop from the inventory or the cart; the lists change when the server answers.
#pragma once

#include <cstdint>
#include <string>

#include "ui/window_info.h"
#include "windows/item_base_wnd.h"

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

    void SetPage(int page) { m_page = m_category = page; }

    int32_t m_page = 0;
    WndRect* m_info = nullptr;
};

class UIItemStoreFindWnd : public UIItemStoreSubWnd {
public:
    void OnCreate(int w, int h) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
};

// The category of an item type (0..6), or -1 for a type no tab lists.
int StoreCategoryOf(int itemType);

UIWindow* NewItemStoreWindow(int id);
