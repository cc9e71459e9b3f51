/*
 * Turns a window id into a new window by asking one factory after another, each of which answers
 * null for ids it does not know. The first window returned wins, so an id known to two factories
 * would go to the earlier one.
 */
#include "windows/shops/economy_windows.h"

#include "ui/window_factory.h"

#include "windows/items/book_wnd.h"
#include "windows/items/cart_taming_wnds.h"
#include "windows/shops/exchange_wnd.h"
#include "windows/npc/input_dialog_wnds.h"
#include "windows/items/item_convert_wnds.h"
#include "windows/items/item_identify_wnd.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/make_wnds.h"
#include "windows/shops/merchant_wnds.h"
#include "windows/npc/npc_dialog_wnds.h"
#include "windows/npc/npc_input_wnds.h"
#include "windows/shops/pcoin_wnd.h"
#include "windows/npc/request_wnds.h"
#include "windows/shops/shop_wnds.h"
#include "windows/shops/store_search_wnd.h"

UIWindow* NewEconomyWindow(int id) {
    if (UIWindow* request = NewRequestWindow(id)) return request;
    if (UIWindow* npc = NewNpcDialogWindow(id)) return npc;
    if (UIWindow* input = NewNpcInputWindow(id)) return input;
    if (UIWindow* line = NewInputDialogWindow(id)) return line;
    // Built in place in the middle of the chain, since the trade window is a single class with a
    // single id and needs no factory function of its own.
    if (id == WID_EXCHANGEWND) return new UIExchangeWnd;
    if (UIWindow* shop = NewShopWindow(id)) return shop;
    if (UIWindow* store = NewItemStoreWindow(id)) return store;
    if (UIWindow* cash = NewCashShopWindow(id)) return cash;
    if (UIWindow* pick = NewItemSelectionWindow(id)) return pick;
    if (UIWindow* merchant = NewMerchantWindow(id)) return merchant;
    if (UIWindow* make = NewMakeWindow(id)) return make;
    if (UIWindow* convert = NewItemConvertWindow(id)) return convert;
    if (UIWindow* tool = NewCartTamingWindow(id)) return tool;
    if (UIWindow* book = NewBookWindow(id)) return book;
    if (UIWindow* search = NewStoreSearchWindow(id)) return search;
    // Null tells the caller that none of these groups makes the id.
    return nullptr;
}
