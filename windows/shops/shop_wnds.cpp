/*
 * These are the windows of trading with an NPC: the goods on offer, the list to buy and the list
 * to sell, with the currency words they print. The lists themselves live in g_session; each
 * window's m_itemList is a copy that UM_REFRESHITEM rebuilds, so a change goes to the session
 * first and a refresh follows. OnLBtnDown starts a drag, the receiving window's DragAndDrop sends
 * itself UM_DROPITEM or opens the amount box, and UM_DROPITEM moves the goods and ends the drag.
 * UM_SETSHOPMODE chooses between zeny and cash. On OK the request must go out before the session's
 * lists are cleared.
 */
#include "windows/shops/shop_wnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/globals.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "platform/text/cp949_literal.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/static_text.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/login_wnd_common.h"
#include "windows/common/player_windows.h"
#include "windows/shops/shop_steps.h"

using namespace tol::text::literals;

// Non-zero lets whole stacks move between the shop list and the sell list without the amount box,
// and makes their double click work. It is a global because both windows read it and it has to
// outlast them.
int32_t g_noAskItemCount = 0;

namespace {

constexpr uint32_t kRefusalColour = 255;
constexpr int kEditGrey = 232;
constexpr int kNoAskCheckId = 154;
// The purchase window's default push id. UM_COMMAND with this id tidies the free-cash edit and
// does not buy anything.
constexpr int kFreeCashEnter = 212;
// Amount dialog purposes.
constexpr int kAskPurchase = 1, kAskSell = 2, kAskBackFromPurchase = 3, kAskBackFromSell = 4;
// Counts entries, not pieces, and applies to cash purchases only: the tenth entry is still taken,
// and with ten listed a further addition is refused.
constexpr size_t kMaxCashEntries = 10;
// The grey box behind the free-cash edit.
constexpr uint32_t kFreeCashBox = 0x008E8E8E;

void Refuse(const std::string& text) {
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), kRefusalColour);
}

using shop::Ask;
using shop::DraggedEntry;
using shop::RefreshWindow;

// listWnd may be the very window whose SendMsg is running, so callers return right after this
// without touching a member. Any request that needs the session's lists has to be sent before, as
// the last step empties them.
void CloseShop(int listWnd) {
    g_windowMgr.DeleteWindow(WID_ITEMSHOPWND);
    g_windowMgr.DeleteWindow(listWnd);
    SendModeMsg(MM_CLOSE_SHOPWINDOWS);
    g_session.ClearShopLists();
}

// The caption at the top left of the shop windows, over a white copy of itself one pixel
// right and down.
UIStaticText* AddTitle(UIWindow* parent, int w, const std::string& text) {
    auto* title = new UIStaticText;
    title->Create(w, 15);
    title->Move(16, 2);
    title->SetText(text, 0);
    title->m_drawShadow = 1;
    parent->AddChild(title);
    return title;
}

UIScrollBar* AddScrollBar(UIWindow* parent, int length) {
    auto* bar = new UIScrollBar;
    bar->Create(parent->m_w - 15, 14, 1, length);
    parent->AddChild(bar);
    return bar;
}

// The portal edition's word for the home service's cash.
bool IsPortalCash() { return g_serviceType == ServiceType::Korea && g_loginSite == LoginSite::PartnerPortal; }

// The count travels apart from item.m_num, so a drag can carry one piece of a larger entry.
// Outside the game mode nothing is started.
void StartDrag(int source, const ITEM_INFO& item, int count) {
    if (CGameMode* mode = CurrentGameMode()) mode->SetDragItem(source, item, count, -1);
}

// The saved record: defaults when it fails its check, the resize by the window's
// handle to its size, then its place.
template <typename Info>
WndRect* TakeShopRecord(UIWindow& wnd, intptr_t wparam, int handle) {
    // wparam carries a pointer to the record. The window keeps that pointer as m_info and
    // StoreInfo uses it later, so the record must outlive the window; a null pointer leaves m_info
    // null.
    auto* info = reinterpret_cast<Info*>(wparam);
    if (!info) return nullptr;
    if (!info->IsValid()) info->SetDefault();
    // The handle must be the one the window's UM_RESIZE accepts, BOTTOM_RIGHT for the shop list
    // and BOTTOM for the other two, or the saved size is ignored.
    wnd.SendMsg(&wnd, UM_RESIZE, handle, info->w, info->h, 0);
    wnd.Move(info->x, info->y);
    return info;
}

// The balloon texts of the pattern: goods without a count, entries with one.
std::string PlainHover(const ITEM_INFO& item, const char* word) {
    // The listed price appears only when it differs from the asked one: a price of 100 asked at 80
    // reads "100 -> 80", an unchanged one just "100". A name too long for the buffer is cut by
    // snprintf.
    const std::string asked = FormatNumberText64(item.m_realPrice, false);
    char text[512];
    if (item.m_price == item.m_realPrice)
        std::snprintf(text, sizeof text, "%s %s %s", item.GetFullName().c_str(), asked.c_str(), word);
    else
        std::snprintf(text, sizeof text, "%s %d -> %s %s", item.GetFullName().c_str(), item.m_price, asked.c_str(),
                      word);
    return text;
}

// As PlainHover, with the entry's amount after the name; the price stays that of one piece and is
// not multiplied.
std::string CountedHover(const ITEM_INFO& item, const char* word) {
    const std::string asked = FormatNumberText64(item.m_realPrice, false);
    char text[512];
    if (item.m_price == item.m_realPrice)
        std::snprintf(text, sizeof text, "%s %d %s %s %s", item.GetFullName().c_str(), item.m_num, MsgStr(588),
                      asked.c_str(), word);
    else
        std::snprintf(text, sizeof text, "%s %d %s %d -> %s %s", item.GetFullName().c_str(), item.m_num, MsgStr(588),
                      item.m_price, asked.c_str(), word);
    return text;
}

// The double click of a paired list: with the option not to ask on and the partner
// open, the entry is picked up and dropped on the partner at once.
void MoveToPartner(UIWindow& wnd, int partnerId, int x, int y) {
    // OnLBtnDown does the picking up, so the partner finds the goods in CurrentDrag just as after
    // a real drag. A point without an entry starts no drag, and the partner's DragAndDrop then
    // merely ends it.
    UIWindow* partner = g_windowMgr.GetWindow(partnerId);
    if (!g_noAskItemCount || !partner) return;
    wnd.OnLBtnDown(x, y);
    DragInfo info;
    if (const GameDragInfo* drag = CurrentDrag()) info.group = drag->source;
    partner->DragAndDrop(x, y, &info);
}

// The free-cash edit's number, held to [0, most].
int64_t ReadFreeCash(UIEditCtrl& edit, int64_t most) {
    // Empty or non-numeric text reads as 0. A negative limit is raised to 0 first, since
    // std::clamp needs its lower bound not to exceed the upper. With most at 300, a typed 500
    // becomes 300.
    return std::clamp<int64_t>(std::atoll(edit.GetText().c_str()), 0, std::max<int64_t>(most, 0));
}

}  // namespace

// Indonesia has to be tested before the general "not Korea" case, which would otherwise catch it
// and answer "Point".
const char* ShopCurrencyWord(bool cash) {
    if (!cash) return "Zeny";
    if (g_serviceType == ServiceType::Indonesia) return "Koin";
    if (g_serviceType != ServiceType::Korea) return "Point";
    if (IsPortalCash()) return "윔코인"_cp949;
    return "캐시"_cp949;
}

const char* ShopCurrencyLetter(bool cash) {
    // Follows the same order of tests as ShopCurrencyWord, so a new service needs its case in
    // both.
    if (!cash) return "Z";
    if (g_serviceType == ServiceType::Indonesia) return "K";
    if (g_serviceType != ServiceType::Korea) return "P";
    return IsPortalCash() ? "H" : "C";
}

std::string ShopTotalText(int64_t total, bool cash) {
    // Held to the int range before the cast, so a total of 3,000,000,000 shows as 2,147,483,647
    // and does not turn negative.
    const int shown = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
    return std::string("Total : ") + FormatNumberWithCommas(shown) + " " + ShopCurrencyWord(cash);
}

// ---- UIItemShopWnd (22) ----

void UIItemShopWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    m_cols = 1;
    m_titleText = AddTitle(this, 70, MsgStr(167));
    AddGridResizer(w, h);
    auto* box = new UICheckBox;
    box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(295));
    box->Create(200, 12);
    box->Move(12, h - 20);
    box->SetId(kNoAskCheckId);
    // Taken from the global, so a reopened shop shows the choice made last time.
    box->m_state = g_noAskItemCount;
    AddChild(box);
    m_noAskCheck = box;
    m_scrollBar = AddScrollBar(this, RowsHeight());
    m_rows = RowsHeight() / kCell;
    // Comes last, because the refresh also updates the scroll bar, which must exist by then along
    // with the row count.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

std::string UIItemShopWnd::CashLine() {
    const std::string name = ShortenText(g_session.GetPlayerName(), 100, 0, 12, 0);
    // The letters give the kinds of the arguments that follow, s for a string and d for an int,
    // hence the cast. They must be kept in step with the arguments.
    return FormatMsgText(MsgStr(IsPortalCash() ? 1290 : 1210), "sd", name.c_str(),
                         static_cast<int>(g_session.m_cashPoints));
}

std::string UIItemShopWnd::FreeCashLine() const {
    return FormatMsgText(MsgStr(1305), "sd", g_session.GetPlayerName(), static_cast<int>(g_session.m_secondPoints));
}

void UIItemShopWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    // At title height the window is folded to its bar, and the sizes computed below would come out
    // negative.
    if (m_h == kTitleHeight) return;
    const int rows = RowsHeight() / kCell;
    // Adding 7 before dividing by 8 rounds up, so a body of 100 pixels gets 13 steps of eight and
    // its last 4 pixels are still covered.
    DrawColumnFrame((m_h - m_bottomHeight - 17 + 7) / 8, rows);
    if (m_cashMode) FillBox(kGridLeft, kCell * rows - 15, kCell, kCell, SkinChipColor(2, 2));
    const bool cash = m_cashMode != 0;
    DrawColumnRows(m_selected, [&](const ITEM_INFO& item) {
        return m_showPrices ? FormatPriceText(item.m_price, item.m_realPrice, ShopCurrencyLetter(cash)) : std::string();
    });
    if (!m_cashMode) return;
    TextOut(12, m_h - 21, CashLine().c_str(), 0, 0, 12, 0);
    TextOut(12, m_h - m_bottomHeight - 21, FreeCashLine().c_str(), 0, 0, 12, 0);
}

void UIItemShopWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

void UIItemShopWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = SelectRow(m_selected, x, y);
    if (!IsEntry(item)) return;
    // Goods whose index is found in the inventory are dragged with their whole amount, others as a
    // single piece. An entry of 30 held items thus drags 30, while goods not held drag 1.
    const ITEM_INFO held = g_session.GetInventoryItem(item.m_itemIndex);
    StartDrag(DRAG_SHOPGOODS, item, held.m_itemIndex != 0 ? item.m_num : 1);
}

void UIItemShopWnd::OnLBtnDblClk(int x, int y) {
    // Only selling has this short cut; in buy mode a double click does nothing.
    if (m_sellMode) MoveToPartner(*this, m_partnerId, x, y);
}

void UIItemShopWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAt(x, y)); }

std::string UIItemShopWnd::HoverText(const ITEM_INFO& item) const {
    // Korea outside the portal takes its cash word from the message table here, not from
    // ShopCurrencyWord. The purchase window's hover makes the same choice, so change both
    // together.
    const char* word = "Zeny";
    if (m_cashMode)
        word = g_serviceType == ServiceType::Korea && !IsPortalCash() ? MsgStr(1307) : ShopCurrencyWord(true);
    return m_sellMode ? CountedHover(item, word) : PlainHover(item, word);
}

void UIItemShopWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (IsEntry(item)) BalloonAtCell(x, y, HoverText(item), item);
}

void UIItemShopWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    // No goods move while the exchange window is open; the drag is dropped.
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND)) return EndDrag();
    // Goods taken back from the purchase list. The option not to ask is not consulted here, so
    // more than one piece brings up the amount box.
    if (!m_sellMode && drag->source == DRAG_PURCHASE) {
        if (drag->count == 1) return static_cast<void>(SendMsg(this, UM_DROPITEM, 0, 0, 0, 0));
        return Ask(kAskBackFromPurchase);
    }
    if (m_sellMode && drag->source == DRAG_SELL) {
        // The 1 in wparam tells UM_DROPITEM that the goods come from the sell list; the purchase
        // list uses 0.
        if (drag->count == 1 || g_noAskItemCount) return static_cast<void>(SendMsg(this, UM_DROPITEM, 1, 0, 0, 0));
        return Ask(kAskBackFromSell);
    }
    EndDrag();
}

int UIItemShopWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_SETSHOPMODE:
        // Here wparam is the sell flag and lparam the cash flag, whereas the purchase window takes
        // the cash flag in wparam.
        m_sellMode = m_showCount = wparam != 0;
        if (m_titleText) m_titleText->SetTextAndFit(MsgStr(m_sellMode ? 185 : 186));
        // Amounts are asked only of what the player sells.
        if (m_noAskCheck) m_noAskCheck->m_isDisabled = m_sellMode ? 0 : 1;
        m_cashMode = static_cast<int32_t>(lparam);
        // The strip at the bottom costs the rows 20 pixels, so the scroll bar and the row count
        // are worked out again after it changes.
        m_cashStrip = m_cashMode ? 20 : 0;
        if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, RowsHeight());
        m_rows = RowsHeight() / kCell;
        Invalidate();
        return 0;
    case UM_COMMAND:
        if (wparam == kNoAskCheckId) {
            g_noAskItemCount = static_cast<int32_t>(lparam);
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (int n = 0; n < g_session.GetShopItemCount(); ++n) {
            const ITEM_INFO item = g_session.GetShopItemByPos(n);
            // Entries with index 0 are empty and are skipped, so a row number here need not equal
            // the position in the session's list.
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        }
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_SETINFO: m_info = TakeShopRecord<ITEMSHOPWNDINFO>(*this, wparam, UIResizer::BOTTOM_RIGHT); return 0;
    case UM_RESIZE: {
        if (wparam != UIResizer::BOTTOM_RIGHT) return 0;
        if (ResizeColumnList(static_cast<int>(lparam), static_cast<int>(extra1), m_cashStrip + m_bottomHeight + 17) &&
            m_noAskCheck)
            m_noAskCheck->Move(12, m_h - 20);
        g_windowMgr.UpdateSnapRect(this);
        return 0;
    }
    case UM_DROPITEM: {
        const GameDragInfo* drag = CurrentDrag();
        if (drag) {
            // A typed amount in extra1 wins over the amount the drag carries; 0 means none was
            // typed.
            const ITEM_INFO entry = DraggedEntry(*drag, extra1);
            if (wparam == 0) {
                // Only the purchase list shrinks. Putting goods into it took nothing off the
                // shop's list, so nothing is given back.
                g_session.DecPurchaseItem(entry);
                RefreshWindow(WID_ITEMPURCHASEWND);
            } else {
                // The same amount goes back to the shop list and comes off the sell list, the
                // reverse of what the sell window's UM_DROPITEM does.
                g_session.AddShopItem(entry);
                g_session.DecSellItem(entry);
                RefreshWindow(WID_ITEMSELLWND);
            }
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        }
        // The drag record is read above, so it may be ended only now; this also covers a message
        // that arrives without a drag.
        EndDrag();
        return 0;
    }
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIItemPurchaseWnd (23) ----

void UIItemPurchaseWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    m_cols = 1;
    auto* edit = new UIEditCtrl;
    edit->Create(64, 16);
    // Parked outside the window until UM_SETSHOPMODE turns cash on, because a zeny purchase has no
    // use for it.
    edit->Move(-100, -100);
    // Nine digits give at most 999,999,999, which fits an int.
    edit->SetMaxLength(9);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    edit->SetText("0");
    AddChild(edit);
    m_freeCashEdit = edit;
    g_windowMgr.SetFocusEdit(edit);
    m_defPushId = kFreeCashEnter;
    auto* total = new UIStaticText;
    total->Create(160, 15);
    total->Move(12, h - 21);
    AddChild(total);
    m_totalText = total;
    AddTitle(this, 160, MsgStr(166));
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM, w, h);
    m_scrollBar = AddScrollBar(this, h - 38);
    m_buttons[0] = AddLoginButton(this, "", "btn_buy", ID_OK, w - 106, h - 24);
    m_buttons[1] = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_rows = (h - 38) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIItemPurchaseWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h == kTitleHeight) return;
    DrawColumnFrame((m_h - 38 + 7) / 8, (m_h - 58) / kCell);
    const bool cash = m_cashMode != 0;
    DrawColumnRows(m_selected, [&](const ITEM_INFO& item) {
        return FormatPriceText(item.m_price, item.m_realPrice, ShopCurrencyLetter(cash));
    });
    if (!m_cashMode) return;
    TextOut(12, m_h - 48, MsgStr(1306), 0, 0, 12, 0);
    TextOut(179, m_h - 48, MsgStr(1307), 0, 0, 12, 0);
    // One pixel larger than the edit on every side: the edit is 64 by 16 at (110, m_h - 50), so
    // the box is 66 by 18 at (109, m_h - 51). Move the two together.
    FillBox(109, m_h - 51, 66, 18, kFreeCashBox);
}

void UIItemPurchaseWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

void UIItemPurchaseWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = SelectRow(m_selected, x, y);
    if (!IsEntry(item)) return;
    // Purchase entries are looked up by name, unlike sell entries, which go by inventory index.
    // The drag takes the session's entry with its full amount, not the window's copy.
    const ITEM_INFO listed = g_session.GetPurchaseItemByName(item.m_itemName);
    StartDrag(DRAG_PURCHASE, listed, listed.m_num);
}

void UIItemPurchaseWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAt(x, y)); }

void UIItemPurchaseWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (!IsEntry(item)) return;
    const char* word = "Zeny";
    if (m_cashMode)
        word = g_serviceType == ServiceType::Korea && !IsPortalCash() ? MsgStr(1307) : ShopCurrencyWord(true);
    BalloonAtCell(x, y, CountedHover(item, word), item);
}

void UIItemPurchaseWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND) || drag->source != DRAG_SHOPGOODS) return EndDrag();
    // Equipment is bought one piece at a time, so it skips the amount box.
    if (CSession::IsEquipItemType(drag->firstWord)) {
        ITEM_INFO one = DraggedEntry(*drag);
        one.m_num = 1;
        AddGoods(one);
        return;
    }
    // Asked even with the option not to ask on, since the drag does not say how many the player
    // wants.
    Ask(kAskPurchase);
}

// Taken by value, as the amount may be cut below. Every way out ends the drag, so callers must not
// expect it to be there afterwards.
void UIItemPurchaseWnd::AddGoods(ITEM_INFO goods) {
    // A second piece of equipment with the same name is refused outright, not added to the first.
    if (CSession::IsEquipItemType(goods.m_itemType) && g_session.GetPurchaseItemAmountByName(goods.m_itemName) != 0) {
        EndDrag();
        Refuse(MsgStr(119));
        return;
    }
    int64_t money = g_session.m_zeny;
    if (m_cashMode) {
        if (m_itemList.size() >= kMaxCashEntries) {
            Refuse("한 번에 10개 이상 구매 할 수 없습니다."_cp949);
            EndDrag();
            return;
        }
        // Both kinds of cash count towards what the player can afford; how they are split is
        // settled only in BuyWithCash.
        money = static_cast<int64_t>(g_session.m_cashPoints) + g_session.m_secondPoints;
    }
    // Asked before the cap, in 64 bits, so a large order is never read as a small one.
    const bool affordable = money >= static_cast<int64_t>(g_session.GetPurchaseTotal()) +
                                         static_cast<int64_t>(goods.m_num) * goods.m_realPrice;
    // The amount of these goods already listed, matched by name, or 0 when they are new.
    int already = 0;
    for (const ITEM_INFO& listed : m_itemList)
        if (listed.m_itemName == goods.m_itemName) already = listed.m_num;
    if (static_cast<int64_t>(already) + goods.m_num > kMaxSameItemPurchase) {
        // Cut to what still fits: with 20 pieces of room, an order of 50 becomes 20. With no room
        // left it becomes 0, and only the notice appears.
        goods.m_num = kMaxSameItemPurchase - already;
        Refuse(FormatIntArg(MsgStr(1704), kMaxSameItemPurchase));
    }
    if (goods.m_num > 0) {
        // This was decided on the uncut amount, so an order too dear as a whole is refused even if
        // the cut one could be paid.
        if (affordable) {
            g_session.AddPurchaseItem(goods);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        } else {
            Refuse(MsgStr(m_cashMode ? 1254 : 55));
        }
    }
    EndDrag();
}

// Writes the number back as it will be counted, so a typed excess is visibly corrected, and gives
// up the keyboard focus. The limit here is just the free cash owned; BuyWithCash also limits it to
// the total.
void UIItemPurchaseWnd::TakeFreeCash() {
    if (!m_freeCashEdit) return;
    const int64_t free = ReadFreeCash(*m_freeCashEdit, g_session.m_secondPoints);
    m_freeCashEdit->SetText(std::to_string(free).c_str());
    if (g_windowMgr.GetFocusEdit() == m_freeCashEdit) g_windowMgr.SetFocusEdit(nullptr);
}

void UIItemPurchaseWnd::BuyWithCash() {
    if (g_session.GetPurchaseItemCount() == 0 || !m_freeCashEdit) return;
    const int64_t total = g_session.GetPurchaseTotal();
    // Never more than the total, so total - free cannot go below 0. For a total of 500 with 300
    // free cash owned, a typed 400 becomes 300 and the remaining 200 is asked in ordinary cash.
    const int64_t free = ReadFreeCash(*m_freeCashEdit, std::min<int64_t>(g_session.m_secondPoints, total));
    m_freeCashEdit->SetText(std::to_string(free).c_str());
    // Checked on both kinds together first; the cases below then deal with how they are split.
    if (static_cast<int64_t>(g_session.m_cashPoints) + g_session.m_secondPoints < total) {
        Refuse(MsgStr(1254));
        return;
    }
    std::string question;
    // With free cash in use, the question names both parts of the payment.
    if (free > 0) {
        question = FormatMsgText(MsgStr(1312), "sdd", "", static_cast<int>(total - free), static_cast<int>(free));
    } else if (g_session.m_cashPoints < total) {
        // Both kinds together would do, but the ordinary cash alone does not and no free cash was
        // entered. With a total of 500 and 300 of each kind, the player is told so and nothing is
        // sent.
        g_windowMgr.ErrorMsg(MsgStr(1329), 0, 0, false, 0, kMessageCaption);
        return;
    } else {
        question = FormatMsgText(MsgStr(1253), "sd", "", static_cast<int>(total));
    }
    // Any answer but yes leaves the list and the typed amount as they were.
    if (g_windowMgr.ErrorMsg(question.c_str(), 2, 0, false, 0, kMessageCaption) != ID_YES) return;
    m_freeCashEdit->SetText("0");
    // Only the free part is sent along; it was read before the edit was reset to "0". Unlike a
    // zeny purchase, this neither closes the shop nor clears the lists here.
    SendModeMsg(MM_REQ_CASH_BUY, static_cast<intptr_t>(free));
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

int UIItemPurchaseWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_SETSHOPMODE:
        m_cashMode = static_cast<int32_t>(wparam);
        if (m_freeCashEdit) m_cashMode ? m_freeCashEdit->Move(110, m_h - 50) : m_freeCashEdit->Move(-100, -100);
        // Set to zero and not summed up; the next UM_REFRESHITEM works out the real total.
        m_shownTotal = ShopTotalText(0, m_cashMode != 0);
        if (m_totalText) m_totalText->SetText(m_shownTotal, 0);
        Invalidate();
        return 0;
    case UM_REFRESHITEM: {
        m_itemList.clear();
        int64_t total = 0;
        for (int n = 0; n < g_session.GetPurchaseItemCount(); ++n) {
            const ITEM_INFO item = g_session.GetPurchaseItemByPos(n);
            m_itemList.push_back(item);
            // Summed from the asked price in 64 bits: 10 pieces listed at 100 but asked at 80 add
            // 800.
            total += static_cast<int64_t>(item.m_num) * item.m_realPrice;
        }
        m_shownTotal = ShopTotalText(total, m_cashMode != 0);
        if (m_totalText) m_totalText->SetText(m_shownTotal, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    }
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            ITEM_INFO goods = DraggedEntry(*drag);
            // AddGoods recognises equipment by m_itemType, so the type from the drag has to be in
            // place before the call.
            goods.m_itemType = drag->firstWord;
            if (extra1 > 0) goods.m_num = static_cast<int>(extra1);
            AddGoods(goods);
        } else {
            // AddGoods ends the drag itself, so only the case without one needs it here.
            EndDrag();
        }
        return 0;
    case UM_SETINFO: m_info = TakeShopRecord<ITEMPURCHASEWNDINFO>(*this, wparam, UIResizer::BOTTOM); return 0;
    case UM_RESIZE: {
        if (wparam != UIResizer::BOTTOM) return 0;
        // The 58 pixels are the same ones OnDraw takes off the height when it counts the rows.
        ResizeColumnList(static_cast<int>(lparam), static_cast<int>(extra1), 58);
        const int w = m_w, h = m_h;
        if (m_totalText) m_totalText->Move(12, h - 20);
        if (m_freeCashEdit) m_cashMode ? m_freeCashEdit->Move(110, h - 50) : m_freeCashEdit->Move(-100, -100);
        if (m_buttons[0]) m_buttons[0]->Move(w - 106, h - 24);
        if (m_buttons[1]) m_buttons[1]->Move(w - 61, h - 24);
        g_windowMgr.UpdateSnapRect(this);
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_OK && !m_cashMode) {
            // The request carries no list of its own, so it must be sent while the session's lists
            // are still filled.
            SendModeMsg(MM_REQ_BUY);
            SendModeMsg(MM_CLOSE_SHOPWINDOWS);
            g_session.ClearShopLists();
            return 0;
        }
        if (wparam == ID_OK) {
            BuyWithCash();
            return 0;
        }
        if (wparam == kFreeCashEnter) {
            if (m_cashMode) TakeFreeCash();
            return 0;
        }
        if (wparam == ID_CANCEL) {
            CloseShop(WID_ITEMPURCHASEWND);
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIItemSellWnd (24) ----

void UIItemSellWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    m_cols = 1;
    auto* total = new UIStaticText;
    total->Create(160, 15);
    total->Move(12, h - 21);
    if (m_showPrices) {
        m_shownTotal = ShopTotalText(0, false);
        total->SetText(m_shownTotal, 0);
    }
    AddChild(total);
    m_totalText = total;
    // The title and the OK button's image are read while the window is created, so both members
    // must be set before that.
    AddTitle(this, 90, MsgStr(m_titleMsg));
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM, w, h);
    m_scrollBar = AddScrollBar(this, h - 38);
    m_buttons[0] = AddLoginButton(this, "", m_okButton, ID_OK, w - 106, h - 24);
    m_buttons[1] = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_rows = (h - 38) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIItemSellWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h == kTitleHeight) return;
    DrawColumnFrame((m_h - 38 + 7) / 8, (m_h - 38) / kCell);
    DrawColumnRows(m_selected, [&](const ITEM_INFO& item) {
        return m_showPrices ? FormatPriceText(item.m_price, item.m_realPrice, "Zeny") : std::string();
    });
}

void UIItemSellWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

void UIItemSellWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = SelectRow(m_selected, x, y);
    if (!IsEntry(item)) return;
    // Sell entries are told apart by inventory index, so two items of the same name remain
    // separate entries.
    const ITEM_INFO listed = g_session.GetSellItem(item.m_itemIndex);
    StartDrag(DRAG_SELL, listed, listed.m_num);
}

void UIItemSellWnd::OnLBtnDblClk(int x, int y) { MoveToPartner(*this, m_partnerId, x, y); }

void UIItemSellWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAt(x, y)); }

void UIItemSellWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (IsEntry(item)) BalloonAtCell(x, y, CountedHover(item, "Zeny"), item);
}

void UIItemSellWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND) || drag->source != DRAG_SHOPGOODS) return EndDrag();
    // A single piece, or any amount with the option on, moves at once with the full amount of the
    // drag.
    if (drag->count == 1 || g_noAskItemCount) return static_cast<void>(SendMsg(this, UM_DROPITEM, 0, 0, 0, 0));
    Ask(kAskSell);
}

int UIItemSellWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM: {
        m_itemList.clear();
        int64_t total = 0;
        for (int n = 0;; ++n) {
            const ITEM_INFO item = g_session.GetSellItemByPos(n);
            // There is no count to go by: the walk ends at the first entry with index 0, so the
            // session must answer a position past the end with an empty entry.
            if (item.m_itemIndex == 0) break;
            m_itemList.push_back(item);
            total += static_cast<int64_t>(item.m_num) * item.m_realPrice;
        }
        m_shownTotal = ShopTotalText(total, false);
        if (m_totalText) m_totalText->SetText(m_shownTotal, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    }
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            ITEM_INFO entry = DraggedEntry(*drag);
            if (extra1 > 0) entry.m_num = static_cast<int>(extra1);
            // Goods that have left the shop list since the drag began are not added, so nothing
            // can be put up for sale twice.
            if (g_session.HasShopItem(entry.m_itemIndex)) {
                g_session.AddSellItem(entry);
                // What the sell list gains the shop list loses, so both windows have to be
                // refreshed to show the same state.
                g_session.DecShopItem(entry);
                RefreshWindow(WID_ITEMSHOPWND);
                SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            }
        }
        EndDrag();
        return 0;
    case UM_SETINFO: m_info = TakeShopRecord<ITEMSELLWNDINFO>(*this, wparam, UIResizer::BOTTOM); return 0;
    case UM_RESIZE: {
        if (wparam != UIResizer::BOTTOM) return 0;
        ResizeColumnList(static_cast<int>(lparam), static_cast<int>(extra1), 38);
        const int w = m_w, h = m_h;
        if (m_totalText && m_showPrices) m_totalText->Move(12, h - 20);
        if (m_buttons[0]) m_buttons[0]->Move(w - 106, h - 24);
        if (m_buttons[1]) m_buttons[1]->Move(w - 61, h - 24);
        g_windowMgr.UpdateSnapRect(this);
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_OK) {
            // A list that no longer matches the inventory is not sent.
            if (g_session.IsSellListValid()) SendModeMsg(MM_REQ_SELL);
            // The shop closes whether or not the list was sent, and only after the check and the
            // request, because closing empties the lists.
            CloseShop(WID_ITEMSELLWND);
            return 0;
        }
        if (wparam == ID_CANCEL) {
            CloseShop(WID_ITEMSELLWND);
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// Hands over a plain new object, which the caller has to take charge of, or null for an id that is
// none of these three.
UIWindow* NewShopWindow(int id) {
    switch (id) {
    case WID_ITEMSHOPWND: return new UIItemShopWnd;
    case WID_ITEMPURCHASEWND: return new UIItemPurchaseWnd;
    case WID_ITEMSELLWND: return new UIItemSellWnd;
    default: return nullptr;
    }
}
