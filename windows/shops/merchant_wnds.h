// The player's cart and the player-run shops: the cart, the vending shop and buying
// store set-up with the mirror of what may go into them, another player's shop with
// the list picked from it, and the player's own open shop. One class serves the
// vending (mode 0) and the buying-store (mode 1) form of a window.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "windows/common/item_base_wnd.h"

class UIEditCtrl;
class UIScrollBar;
class UIStaticText;
struct WndRect;

// Prices of the set-up are held to this, and shown as their cap.
inline constexpr int kMaxShopPrice = 99990000;
// The same item is listed to this many at once.
inline constexpr int kMaxShopAmount = 30000;

// The cart (window 40).
class UIMerchantItemWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // "Num: %d/%d Weight: %d/%d" from the session's cart values.
    static std::string CountText();

    WndRect* m_info = nullptr;
    UIWindow* m_closeButton = nullptr;
    UIStaticText* m_countText = nullptr;
    std::string m_shownCount;
};

// What may go into the shop being set up (42 vending, 175 buying store) or be sold to
// another player's buying store (179).
class UIMerchantMirrorItemWnd : public UIItemBaseWnd {
public:
    explicit UIMerchantMirrorItemWnd(int mode) : m_mirrorMode(mode) {}
    void OnCreate(int w, int h) override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    WndRect* m_info = nullptr;
    int32_t m_mirrorMode = 0;
};

// Another player's vending shop (43) or buying store (177).
class UIMerchantItemShopWnd : public UIItemBaseWnd {
public:
    explicit UIMerchantItemShopWnd(int mode) : m_storeMode(mode) {}
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // "%s - %s" with the merchant's name once it is known, else the label alone.
    std::string Caption() const;

    WndRect* m_info = nullptr;
    int32_t m_selected = -1;
    int32_t m_vendorId = 0;
    UIStaticText* m_limitText = nullptr;
    int32_t m_zenyLimit = 0;
    int32_t m_storeMode = 0;
};

// The items picked to buy from a vending shop (44) or to sell to a buying store (178).
class UIMerchantItemPurchaseWnd : public UIItemBaseWnd {
public:
    explicit UIMerchantItemPurchaseWnd(int mode);
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The dragged entry, count of it, onto the list (or the line saying why not).
    void TakeDrop(ITEM_INFO entry);
    // Sum of count x price asked of the window's entries, in 64 bits.
    int64_t Total() const;

    UIStaticText* m_totalText = nullptr;
    int32_t m_vendorId = 0;
    WndRect* m_info = nullptr;
    int32_t m_selected = -1;
    int32_t m_storeId = 0;
    int32_t m_storeMode = 0;
    std::string m_shownTotal;
};

// The player's own open vending shop (45) or buying store (176).
class UIMerchantItemMyShopWnd : public UIItemBaseWnd {
public:
    explicit UIMerchantItemMyShopWnd(int mode) : m_storeMode(mode) {}
    void OnCreate(int w, int h) override;
    void StoreInfo() override;
    // Only the title bar drags the window: the goods on show stay where they are.
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIStaticText* m_titleText = nullptr;
    WndRect* m_info = nullptr;
    UIStaticText* m_limitText = nullptr;
    int32_t m_storeMode = 0;
    std::string m_shownTitle;
};

// Setting up a vending shop (41) or a buying store (174): the name, the items with
// their prices (and amounts and the zeny limit of a buying store).
class UIMerchantShopMakeWnd : public UIFrameWnd {
public:
    static constexpr int kVendingSlots = 13;
    static constexpr int kBuyingSlots = 5;

    explicit UIMerchantShopMakeWnd(int mode) : m_storeMode(mode) {}
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The setup entry under a window point (only the icon column), or null.
    const ITEM_INFO* EntryAt(int x, int y) const;
    void UpdateScrollBar();
    // OK: the checks, then the opening request; false when a check refused.
    bool Open();
    // The sale list the chat gets when the vending shop opens.
    static void PrintSaleList();
    // The buy list the chat gets when the player's buying store has opened.
    static void PrintBuyList();

    std::string m_title;
    UIEditCtrl* m_titleEdit = nullptr;
    UIEditCtrl* m_priceEdits[kVendingSlots] = {};
    int32_t m_slotCount = 0;
    UIEditCtrl* m_amountEdits[kBuyingSlots] = {};
    UIEditCtrl* m_limitEdit = nullptr;
    int32_t m_storeMode = 0;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_scrollPos = 0;
    int32_t m_cols = 1;
    int32_t m_rows = 4;
    int32_t m_canScroll = 0;
    std::list<ITEM_INFO> m_itemList;
    WndRect* m_info = nullptr;
};

// Where a row of another player's shop draws its texts, from their widths: "Z" at zX,
// the price before it at priceX, a buying store's wanted amount at wantedX, and the
// room the name has from x = 76.
struct ShopRowPlaces {
    int zX = 0;
    int priceX = 0;
    int wantedX = 0;
    int nameWidth = 0;
};
ShopRowPlaces PlaceShopRow(int w, bool buying, int zWidth, int priceWidth, int wantedWidth, int columnWidth);

// The name a sale or buy list line gives an entry: refine level, cards or maker,
// the identified name and the slot count.
std::string ShopListItemName(const ITEM_INFO& item);
// A set-up price as the lists show it: separators, the cap for a price past it.
std::string ShopListPrice(int price);

UIWindow* NewMerchantWindow(int id);
