/*
 * Runs the cash shop window and the small button window that asks for it to be opened. Goods come
 * from the session's shop list, are copied to m_goods on UM_UPDATE and are drawn in two columns of
 * four. Buying goes by drag: a press on goods starts it, a drop on the cart side asks for the
 * amount, and UM_DROPITEM adds the entry to the session's purchase list, rebuilds m_cart from it
 * and raises m_total. The buy command checks both balances and sends the cart, which stays filled
 * until UM_CASHBUYRESULT empties it. The chosen category is kept in the registry for the next
 * opening.
 */
#include "windows/shops/pcoin_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "game/zone_packets.h"
#include "platform/os/registry.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/login_wnd_common.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr int kCashDrop = 19;
constexpr int kFirstCategoryButton = 9;
// OnDraw and GoodsAt both place their rows with these two, so the pictures and the cells that
// react to the mouse move together.
constexpr int kRowHeight = 106, kTop = 24;
// The cart column shows four rows, so a scroll position of 0 to 4 brings entries 0 to 7 into view.
constexpr int kCartScrollMax = 4;
constexpr const char* kCategoryKey = "\\Pellacoin";
// 신규, 인기, 한정, 임대장비, 영구장비, 버프, 회복, 기타
constexpr const char* kCategoryPictures[] = {"\275\305\261\324",
                                             "\300\316\261\342",
                                             "\307\321\301\244",
                                             "\300\323\264\353\300\345\272\361",
                                             "\277\265\261\270\300\345\272\361",
                                             "\271\366\307\301",
                                             "\310\270\272\271",
                                             "\261\342\305\270"};

// Takes the category counted from 0, not the button index counted from kFirstCategoryButton that
// SelectCategory and the registry use.
void SendCategory(int category) { SendModeMsg(MM_REQ_CASH_SHOP_CATEGORY, static_cast<uint16_t>(category)); }

void RedLine(const std::string& text) {
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), kRed);
}

// Gives the button index stored by WriteCategory, or the first category when the key or the value
// is missing.
uint32_t ReadCategory() {
    uint32_t value = kFirstCategoryButton;
    tol::os::RegKey key;
    if (!key.Open(tol::os::Hive::LocalMachine, g_regPath + kCategoryKey) || !key.QueryDword("CASH_CATEGORY", value))
        return kFirstCategoryButton;
    // SelectCategory indexes m_categoryButtons with this value less 9 and does not check it, so a
    // stored 20 must become 9 here.
    return value >= 9 && value <= 16 ? value : kFirstCategoryButton;
}

// The leading decimal digits of the amount edit; a sign or any other character ends
// the number, so "-5" asks for none.
int64_t FreeCashToUse(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Capping after each digit keeps the next multiplication by ten well inside 64 bits
        // however long the text is: "99999999999" ends as INT32_MAX, "12a3" as 12 and an empty
        // edit as 0.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return value;
}

void WriteCategory(uint32_t value) {
    tol::os::RegKey key;
    if (key.Create(tol::os::Hive::LocalMachine, g_regPath + kCategoryKey)) key.SetDword("CASH_CATEGORY", value);
}

}  // namespace

// ---- UIpCoinWnd ----

void UIpCoinWnd::OnCreate(int w, int h) {
    // Both lists belong to the session and not to the window, so entries left from before would
    // otherwise show up in the new shop.
    g_session.ClearPurchaseList();
    m_cart.clear();
    g_session.ClearShopItemList();
    // Page 1 of 1 holds even for an empty shop; the page number must not fall below 1, since the
    // index of the first goods shown is computed from m_page - 1.
    m_pageCount = m_page = 1;
    AddCloseButton("Alt+X", w);
    AddLoginButton(this, "", "btn_buy", ID_BUY, w - 150, h - 40, MsgStr(1842));
    AddLoginButton(this, "", "btn_cancel", ID_EMPTY_CART, w - 100, h - 40, MsgStr(1843));
    AddPictureButton(this, "basic_interface\\PL_FirstPage.bmp", ID_FIRST_PAGE, 216, h - 55, MsgStr(1844));
    AddPictureButton(this, "basic_interface\\PL_PrevPage.bmp", ID_PREV_PAGE, 230, h - 55, "<=");
    AddPictureButton(this, "basic_interface\\PL_NextPage.bmp", ID_NEXT_PAGE, 276, h - 55, "=>");
    AddPictureButton(this, "basic_interface\\PL_LastPage.bmp", ID_LAST_PAGE, 290, h - 55, MsgStr(1845));
    for (int c = 0; c < kCategories; ++c) {
        const std::string stem = kUIBasicFolder + kCategoryPictures[c];
        m_categoryButtons[c] = MakeBitmapButton(this, stem + "b.bmp", stem + "a.bmp", stem + "a.bmp", ID_CATEGORY0 + c,
                                                4, 42 + 45 * c, MsgStr(1846 + c));
    }
    AddLoginButton(this, "", "btn_close", ID_SYS_CLOSE, w - 50, h - 40);
    // Every button shows its hover picture while disabled: a chosen category stays lit.
    for (UIWindow* child : m_children)
        if (auto* button = dynamic_cast<UIBitmapButton*>(child))
            if (button->GetBitmapName(UIBitmapButton::BMP_DISABLED).empty())
                button->SetBitmapName(button->GetBitmapName(UIBitmapButton::BMP_HOVER), UIBitmapButton::BMP_DISABLED);
    auto* edit = new UIEditCtrl2;
    edit->Create(64, 14);
    edit->Move(358, h - 38);
    edit->SetMaxLength(64);
    edit->SetBackColor(215, 215, 215);
    edit->SetText("0");
    AddChild(edit);
    m_freeCashEdit = edit;
    m_cartScrollBar = new UIScrollBar;
    m_cartScrollBar->Create(w - 15, 17, 1, 431);
    m_cartScrollBar->SetRange(kCartScrollMax, 4, 8);
    m_cartScrollBar->SetPos(0);
    AddChild(m_cartScrollBar);
    SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

namespace {

// The name of a goods or cart entry centred on cx: measured first outside the surface.
void DrawCentredName(UIWindow& wnd, int cx, int y, const ITEM_INFO& item) {
    const int f = DrawItemName(wnd, cx, -30, item, 0x0000FF, 0);
    // One pixel more than the measure, so that a name that fits keeps to one row.
    DrawItemNameInWidth(wnd, cx - f / 2, y, f + 1, item, 12);
}

void DrawPicture(UIWindow& wnd, int x, int y, const ITEM_INFO& item) {
    const char* res = item.GetResName();
    // An entry without a resource name, or whose picture cannot be loaded, is drawn with its texts
    // only.
    if (!res || !*res) return;
    if (CBitmapRes* picture = GetUIBitmap(kUIFolder + "collection\\" + res + ".bmp"))
        wnd.DrawBitmap(x, y, picture, false);
}

}  // namespace

void UIpCoinWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "PL_BackGround2.bmp"), false);
    const std::string pages = std::to_string(m_page) + " / " + std::to_string(m_pageCount);
    TextOutRight(270, m_h - 55, pages.c_str(), 0, 0, 12, 0);
    const std::string free = FormatTextArg(MsgStr(1857), FormatNumberWithCommas(m_freeCash));
    const std::string owned = FormatTextArg(MsgStr(1858), FormatNumberWithCommas(m_ownedCash));
    TextOutWithShadow(74, m_h - 36, free.c_str(), 0, 0, 0xFFFFFF, 0, 12);
    TextOutWithShadow(74, m_h - 17, owned.c_str(), 0, 0, 0xFFFFFF, 0, 12);
    TextOut(260, m_h - 36, MsgStr(1306), 0, 0, 12, 0);
    TextOut(427, m_h - 36, "C", 0, 0, 12, 0);
    FillBox(357, m_h - 39, 66, 16, 0x8E8E8E);
    // Only the shown figure is held to the int range; the buy command compares the unclamped
    // m_total.
    const int shownTotal = static_cast<int>(std::clamp<int64_t>(m_total, 0, INT32_MAX));
    const std::string total = "Total              :      " + FormatNumberWithCommas(shownTotal);
    TextOutWithShadow(260, m_h - 17, total.c_str(), 0, 0, 0xFFFFFF, 0, 12);
    TextOut(427, m_h - 17, "C", 0, 0, 12, 0);
    for (int j = 0; j < kPerPage; ++j) {
        // Goods fill the left column first, then the right. With eight to a page, j = 5 on page 2
        // is entry 13, drawn in the right column's second row at x = 257, y = 24 + 106 = 130.
        const size_t n = static_cast<size_t>((m_page - 1) * kPerPage + j);
        if (n >= m_goods.size()) break;
        const ITEM_INFO& goods = m_goods[n];
        const int d = j < 4 ? 71 : 257, e = kTop + kRowHeight * (j % 4);
        DrawPicture(*this, d, e, goods);
        DrawCentredName(*this, d + 90, e + 4, goods);
        TextOut(d + 112, e + 64, MsgStr(1854), 0, 0, 12, 0);
        TextOutRight(d + 152, e + 84, FormatPriceText(goods.m_price, goods.m_price, "C").c_str(), 0, 0, 12, 0);
    }
    for (int k = 0; k < 4; ++k) {
        const size_t n = static_cast<size_t>(m_cartScroll + k);
        if (n >= m_cart.size()) break;
        const ITEM_INFO& entry = m_cart[n];
        const int y = kTop + kRowHeight * k;
        DrawPicture(*this, 453, y, entry);
        DrawCentredName(*this, 535, y + 4, entry);
        TextOut(565, y + 24, MsgStr(1854), 0, 0, 12, 0);
        TextOut(550, y + 42, FormatPriceText(entry.m_price, entry.m_price, "C").c_str(), 0, 0, 12, 0);
        TextOut(565, y + 66, MsgStr(1855), 0, 0, 12, 0);
        const std::string amount = " " + std::to_string(entry.m_num) + " " + MsgStr(1856);
        TextOutRight(590, y + 84, amount.c_str(), 0, 0, 12, 0);
    }
}

// Turns a window point into an index into m_goods, or -1 outside the two columns or past the last
// entry. It has to follow the order OnDraw uses: on page 1 the point (300, 140) is column 1, row
// 116 / 106 = 1, so entry 5.
int UIpCoinWnd::GoodsAt(int x, int y) const {
    int column = -1;
    if (x >= 64 && x <= 251) column = 0;
    if (x >= 252 && x <= 443) column = 1;
    if (column < 0 || y < kTop || y > kTop + 4 * kRowHeight) return -1;
    // A point on the line between two rows belongs to the lower row.
    const int row = std::min((y - kTop) / kRowHeight, 3);
    const int n = (m_page - 1) * kPerPage + column * 4 + row;
    return n < static_cast<int>(m_goods.size()) ? n : -1;
}

void UIpCoinWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const int n = GoodsAt(x, y);
    if (n < 0) return;
    if (CGameMode* mode = CurrentGameMode()) mode->SetDragItem(DRAG_STORAGE, m_goods[static_cast<size_t>(n)], 1, -1);
}

void UIpCoinWnd::OnRBtnDown(int x, int y) {
    const int n = GoodsAt(x, y);
    if (n < 0) return;
    // The message carries the address of this local copy, so it is valid only until SendMsg
    // returns.
    ITEM_INFO shown = m_goods[static_cast<size_t>(n)];
    if (UIWindow* description = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        description->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&shown), 0, 0, 0);
}

// The page messages move the cart here, not the goods pages, which change through their own
// buttons.
void UIpCoinWnd::OnWheel(int delta) { SendMsg(this, delta < 0 ? UM_PAGEDOWN : UM_PAGEUP, 0, 0, 0, 0); }

// A drop is taken only from x = 445 on, right of the goods columns. The drag is then left running
// on purpose, because UM_DROPITEM reads the item and its count from it; a refused drop ends it at
// once.
void UIpCoinWnd::DragAndDrop(int x, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || drag->source != DRAG_STORAGE || x < 445) return EndDrag();
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
    if (UIWindow* amount = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND))
        amount->SendMsg(this, UM_SETDROPCNTTYPE, kCashDrop, 0, 0, 0);
}

// The session's list, its copy m_cart and the running total have to be cleared together, since
// m_total is never summed anew from the entries. Repainting is left to the caller.
void UIpCoinWnd::EmptyCart() {
    m_total = 0;
    g_session.ClearPurchaseList();
    m_cart.clear();
}

// Moves the cart by step within 0 to kCartScrollMax. A step of 0 just brings the bar and the
// picture in line with m_cartScroll.
void UIpCoinWnd::ScrollCart(int step) {
    m_cartScroll = std::clamp(m_cartScroll + step, 0, kCartScrollMax);
    if (m_cartScrollBar) {
        m_cartScrollBar->SetPos(m_cartScroll);
        m_cartScrollBar->Invalidate();
    }
    Invalidate();
}

// The chosen category's button is the disabled one, so the former must be enabled again first. The
// old index is checked because m_selectedButton may not name a category yet; the new one is not,
// so callers must pass a valid button index.
void UIpCoinWnd::SelectCategory(int buttonIndex) {
    const int old = m_selectedButton - kFirstCategoryButton;
    if (old >= 0 && old < kCategories)
        if (auto* b = dynamic_cast<UIButton*>(m_categoryButtons[old])) b->SetDisabled(0);
    m_selectedButton = buttonIndex;
    m_category = buttonIndex - kFirstCategoryButton;
    if (auto* b = dynamic_cast<UIButton*>(m_categoryButtons[m_category])) b->SetDisabled(1);
}

int UIpCoinWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_SETCASHPOINT:
        // Has to come before the request, because it sets the m_category that is sent.
        SelectCategory(static_cast<int>(ReadCategory()));
        SendCategory(m_category);
        m_ownedCash = static_cast<int32_t>(wparam);
        m_freeCash = static_cast<int32_t>(lparam);
        Invalidate();
        return 0;
    case UM_SETCASHITEMLIST:
        // Rounds up to whole pages: 17 entries give 24 / 8 = 3, and none still gives 1.
        m_pageCount = static_cast<int16_t>(std::max<int>(1, (g_session.GetShopItemCount() + 7) / 8));
        m_page = 1;
        return SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
    case UM_UPDATE:
        m_goods.clear();
        for (int n = 0; n < g_session.GetShopItemCount(); ++n) {
            const ITEM_INFO item = g_session.GetShopItemByPos(n);
            if (item.m_itemIndex != 0) m_goods.push_back(item);
        }
        Invalidate();
        return 0;
    case UM_DROPITEM: {
        const GameDragInfo* drag = CurrentDrag();
        // The entry count is asked before merging, so a full cart takes no more of anything.
        if (drag && drag->source == DRAG_STORAGE && g_session.GetPurchaseItemCount() < kCartLimit) {
            ITEM_INFO item;
            item.SetFromDragInfo(*drag);
            item.m_num = drag->count;
            // The entry carries the selected category along in m_bindState, so it stays with the
            // item when another category is chosen later.
            item.m_bindState = m_category;
            g_session.AddPurchaseItem(item);
            // Widened before the multiplication, so a large amount at a high price does not
            // overflow an int.
            m_total += static_cast<int64_t>(item.m_num) * item.m_realPrice;
            // Rebuilt from the session instead of appended to, because adding an item can merge it
            // into an entry already listed.
            m_cart.clear();
            for (int n = 0; n < g_session.GetPurchaseItemCount(); ++n) {
                const ITEM_INFO listed = g_session.GetPurchaseItemByPos(n);
                if (listed.m_itemIndex != 0) m_cart.push_back(listed);
            }
        }
        EndDrag();
        return 0;
    }
    case UM_CASHBUYRESULT:
        m_ownedCash = static_cast<int32_t>(wparam);
        m_freeCash = static_cast<int32_t>(lparam);
        if (m_freeCashEdit) m_freeCashEdit->SetText("0");
        EmptyCart();
        // Set directly so that ScrollCart(0) shows the emptied cart from its top and repaints the
        // window.
        m_cartScroll = 0;
        ScrollCart(0);
        return 0;
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: {
        int step = msg == UM_PAGEUP ? -1 : 1;
        // Only the sign of wparam counts, so each scroll message moves the cart by one row at
        // most.
        if (msg == UM_SCROLL) step = wparam > 0 ? 1 : (wparam < 0 ? -1 : 0);
        ScrollCart(step);
        return 0;
    }
    case UM_COMMAND: {
        const int id = static_cast<int>(wparam);
        if (id == ID_SYS_CLOSE) {
            SendModeMsg(MM_REQ_CASH_SHOP_CLOSE);
            g_windowMgr.DeleteWindow(WID_PCOINWND);
            // Returns here so that the shared Invalidate below is not reached on a window being
            // deleted.
            return 0;
        }
        if (id == ID_BUY) {
            if (m_total < 1) return 0;
            const int64_t use = m_freeCashEdit ? FreeCashToUse(m_freeCashEdit->GetText()) : 0;
            // The free cash entered must be owned, and the other balance must cover the rest. For
            // a total of 500 with 300 free and 250 owned, using 300 passes as 550 covers it, while
            // using 200 is refused at 450.
            if (use > m_freeCash || use + m_ownedCash < m_total) return RedLine(MsgStr(1254)), 0;
            // Reached only when the balances suffice: more free cash than the cart costs is
            // refused, not cut down to the total.
            if (use > m_total) return RedLine(MsgStr(1860)), 0;
            // The request is a local that points at m_cart, so the receiver has to read both
            // before SendModeMsg returns.
            const CashShopPurchaseRequest request{&m_cart, static_cast<uint32_t>(use)};
            SendModeMsg(MM_REQ_CASH_SHOP_PURCHASE, reinterpret_cast<intptr_t>(&request));
            return 0;
        }
        // Page commands stop at the first and last page and send no request, as m_goods already
        // holds the whole category; the Invalidate below shows the new page.
        if (id == ID_PREV_PAGE) m_page = static_cast<int16_t>(std::max(1, m_page - 1));
        if (id == ID_NEXT_PAGE) m_page = static_cast<int16_t>(std::min<int>(m_pageCount, m_page + 1));
        if (id == ID_FIRST_PAGE) m_page = 1;
        if (id == ID_LAST_PAGE) m_page = m_pageCount;
        if (id == ID_EMPTY_CART) EmptyCart();
        if (id >= ID_CATEGORY0 && id < ID_CATEGORY0 + kCategories) {
            SendCategory(id - ID_CATEGORY0);
            SelectCategory(id - 321);
            WriteCategory(static_cast<uint32_t>(id - 321));
        }
        Invalidate();
        return 0;
    }
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIpCoin_CallWnd ----

void UIpCoin_CallWnd::OnCreate(int, int) {
    // One picture serves all three button states, so the button looks the same under the mouse and
    // when pressed.
    const std::string picture = kUIBasicFolder + "PL_CashShop.bmp";
    MakeBitmapButton(this, picture, picture, picture, ID_CALL, 0, 0, nullptr);
}

int UIpCoin_CallWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    if (msg != UM_COMMAND) return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    // Only a request: the server's answer opens the shop.
    if (wparam == ID_CALL && !g_windowMgr.GetWindow(WID_PCOINWND)) {
        SendModeMsg(MM_REQ_CASH_SHOP_OPEN);
    }
    return 0;
}

// Null means that the id belongs to neither of the two cash shop windows.
UIWindow* NewCashShopWindow(int id) {
    if (id == WID_PCOINWND) return new UIpCoinWnd;
    if (id == WID_PCOIN_CALLWND) return new UIpCoin_CallWnd;
    return nullptr;
}
