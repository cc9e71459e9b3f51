/*
 * Finds the class for an economy window id by asking one group factory after another and returning
 * the first window made.
 */
#include "windows/economy_windows.h"

#include "ui/window_factory.h"

#include "windows/book_wnd.h"
#include "windows/cart_taming_wnds.h"
#include "windows/exchange_wnd.h"
#include "windows/input_dialog_wnds.h"
#include "windows/item_convert_wnds.h"
#include "windows/item_identify_wnd.h"
#include "windows/item_store_wnd.h"
#include "windows/make_wnds.h"
#include "windows/merchant_wnds.h"
#include "windows/npc_dialog_wnds.h"
#include "windows/npc_input_wnds.h"
#include "windows/pcoin_wnd.h"
#include "windows/request_wnds.h"
#include "windows/shop_wnds.h"
#include "windows/store_search_wnd.h"

UIWindow* NewEconomyWindow(int id) {
    // Each factory has to return null for ids it does not know, or it would hide those after it.
    // If two knew the same id, the earlier one would win.
    if (UIWindow* request = NewRequestWindow(id)) return request;
    if (UIWindow* npc = NewNpcDialogWindow(id)) return npc;
    if (UIWindow* input = NewNpcInputWindow(id)) return input;
    if (UIWindow* line = NewInputDialogWindow(id)) return line;
    // The exchange window is the one class constructed directly here.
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
    // Null means that no group took the id, and nothing has been created.
    return nullptr;
}
