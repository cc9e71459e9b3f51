/*
 * Runs the windows around a player's cart and shop: the cart, the set-up of a vending or buying
 * store, the visitor's view of one and the owner's view. Most classes serve both kinds of store by
 * a mode number given at construction. The lists live in g_session, and UM_REFRESHITEM rebuilds
 * each window's copy from them. A drag starts in one window with a source code, DragAndDrop of the
 * target accepts or ends it, and UM_DROPITEM changes the session lists. Window places come in by
 * UM_SETINFO and are written back by StoreInfo.
 */
#include "windows/shops/merchant_wnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/mode_msg.h"
#include "app/globals.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/common/login_wnd_common.h"
#include "windows/shops/shop_steps.h"
#include "windows/common/player_windows.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace {

constexpr uint32_t kRefusalColour = 255;
constexpr int kEditGrey = 232;
constexpr uint32_t kListFrameColour = 0x96FFFF;
constexpr uint32_t kListEntryColour = 0x5AFFFF;
constexpr uint32_t kListZenyColour = 0x78FFFF;

// Opens the chat before adding the line, unlike ChatLine, which adds to it as it is.
void Refuse(const std::string& text) {
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), kRefusalColour);
}

void ChatLine(const std::string& text, uint32_t colour) { g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour); }

void OkBox(const std::string& text) { g_windowMgr.ErrorMsg(text.c_str(), 0, 0, false, 0, kMessageCaption); }

// The answer comes back from the call itself. Anything other than ID_YES counts as a no, so a box
// ended in another way does not agree to anything.
bool YesBox(const std::string& text) {
    return g_windowMgr.ErrorMsg(text.c_str(), 2, 0, false, 0, kMessageCaption) == ID_YES;
}

using shop::DraggedEntry;

using shop::Ask;
using shop::RefreshWindow;

// Drops without asking: extra1 is 0, so the handler keeps the count of the drag. The target is
// passed as its own sender.
void DropNow(UIWindow* target) { target->SendMsg(target, UM_DROPITEM, 0, 0, 0, 0); }

void StartDrag(int source, const ITEM_INFO& item, int count) {
    if (CGameMode* mode = CurrentGameMode()) mode->SetDragItem(source, item, count, -1);
}

UIStaticText* AddText(UIWindow* parent, int w, int x, int y, const std::string& text) {
    auto* label = new UIStaticText;
    label->Create(w, 15);
    label->Move(x, y);
    label->SetText(text, 0);
    parent->AddChild(label);
    return label;
}

// The caption at the top left of the list windows, over a white copy of itself.
UIStaticText* AddTitle(UIWindow* parent, int w, const std::string& text) {
    UIStaticText* title = AddText(parent, w, 16, 2, text);
    title->m_drawShadow = 1;
    return title;
}

// The caller makes the edit, so plain and wheel edits share one set-up. The parent receives it as
// a child and the returned pointer is for later access.
UIEditCtrl* AddEdit(UIWindow* parent, UIEditCtrl* edit, int w, int x, int y, int limit, const char* text) {
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->SetMaxLength(limit);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    edit->SetText(text);
    parent->AddChild(edit);
    return edit;
}

UIScrollBar* AddScrollBar(UIWindow* parent, int x, int y, int length) {
    auto* bar = new UIScrollBar;
    bar->Create(x, y, 1, length);
    parent->AddChild(bar);
    return bar;
}

std::string LimitText(int zeny) { return FormatIntArg(MsgStr(1735), zeny); }

// Holds the figure to the int range for display: a sum of 3,000,000,000 shows as 2,147,483,647.
// Comparisons use the 64-bit sum instead.
std::string ZenyTotalText(int64_t total) {
    const int shown = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
    return "Total : " + FormatNumberWithCommas(shown) + " Zeny";
}

bool IsTrading() { return g_windowMgr.GetWindow(WID_EXCHANGEWND) != nullptr; }

// The record a window keeps of its place: taken when valid, else set to its default.
template <typename Info>
Info* TakeRecord(UIWindow& wnd, intptr_t wparam) {
    // The record is repaired in place and the callers keep the pointer, because StoreInfo writes
    // the place back through it. It must therefore outlive the window. A null record leaves the
    // window where it is.
    auto* info = reinterpret_cast<Info*>(wparam);
    if (!info) return nullptr;
    if (!info->IsValid()) info->SetDefault();
    wnd.Move(info->x, info->y);
    return info;
}

void KeepRect(WndRect* info, const UIWindow& wnd) {
    // Windows that never received UM_SETINFO have no record to write to.
    if (!info) return;
    info->x = wnd.m_x;
    info->y = wnd.m_y;
    info->w = wnd.m_w;
    info->h = wnd.m_h;
}

// The grid windows that resize by the bottom-right handle: rows of 32 from 120 up to 216.
int SnapMerchantHeight(int h) {
    // The clamp comes first and the rest is cut to whole rows: 200 gives 120 + 32 * 2 = 184, and
    // 300 is held to 240 and then gives 120 + 32 * 3 = 216.
    h = std::clamp(h, 120, 240);
    return 120 + 32 * ((h - 120) / 32);
}

std::string CountHover(const ITEM_INFO& item) {
    char text[512];
    std::snprintf(text, sizeof text, "%s %d %s", item.GetFullName().c_str(), item.m_num, MsgStr(588));
    return text;
}

int64_t SumOf(const std::list<ITEM_INFO>& items) {
    int64_t total = 0;
    // Widened before multiplying, so a large count at a high price does not overflow a 32-bit
    // product.
    for (const ITEM_INFO& item : items) total += static_cast<int64_t>(item.m_num) * item.m_realPrice;
    return total;
}

// Reads an edit as a price or amount: its text plus a blank must be a number once the
// separators are gone; an empty edit reads as 0.
bool ReadNumber(UIEditCtrl* edit, int64_t& value) {
    // Set first, so a failed read leaves 0 and not an old value. Open relies on this when it
    // stores the amounts of slots that hold no item.
    value = 0;
    if (!edit) return true;
    std::string text = edit->GetText();
    if (text.empty()) return true;
    text += ' ';
    // The check gets a writable copy, and atoll reads that same copy after it. Reading the edit's
    // own text would stop at the first comma and turn "1,500" into 1.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (!CSession::IsNumericText(buffer.data())) return false;
    value = std::atoll(buffer.data());
    return true;
}

// An edit that shows something yet no digit (blanks, separators): this service does not
// read it as an empty price.
bool HoldsNoDigit(UIEditCtrl* edit) {
    if (!edit) return false;
    const std::string text = edit->GetText();
    if (text.empty()) return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ITEM_INFO ItemAt(const std::list<ITEM_INFO>& items, size_t n) {
    // A position past the end gives an empty entry, so callers that walk the slots can ask for
    // more than the list holds. Callers that must tell the two apart compare with the list's size.
    if (n >= items.size()) return {};
    return *std::next(items.begin(), static_cast<long>(n));
}

}  // namespace

// Places a row's columns from the right edge inwards. With w = 426 and widths of 6 for the Z, 50
// for the price, 40 for the wanted amount and 80 for the column, the Z stands at 402, the price at
// 352 and the wanted amount at 288. The name gets 288 - 76 = 212 when buying and 352 - 76 = 276
// otherwise.
ShopRowPlaces PlaceShopRow(int w, bool buying, int zWidth, int priceWidth, int wantedWidth, int columnWidth) {
    ShopRowPlaces places;
    places.zX = w - 18 - zWidth;
    places.priceX = places.zX - priceWidth;
    // The wanted amount ends where the widest price column would begin.
    places.wantedX = w - 18 - columnWidth - wantedWidth;
    const int nameEnd = buying ? std::min(places.priceX, places.wantedX) : places.priceX;
    // 76 is the x at which the rows draw the name. In a narrow window the width stops at 0 instead
    // of turning negative.
    places.nameWidth = std::max(nameEnd - 76, 0);
    return places;
}

std::string ShopListPrice(int price) { return FormatNumberWithCommas(price > kMaxShopPrice ? kMaxShopPrice : price); }

std::string ShopListItemName(const ITEM_INFO& item) {
    char piece[256];
    std::string name;
    if (item.m_refiningLevel != 0) name += "+" + std::to_string(item.m_refiningLevel) + " ";
    // Runs one of the item's print methods and appends what it wrote. The buffer is emptied first,
    // so a method that writes nothing adds nothing, not the previous piece again.
    auto add = [&](int (ITEM_INFO::*print)(char*, size_t) const) {
        piece[0] = '\0';
        (item.*print)(piece, sizeof piece);
        name += piece;
    };
    // Cards are tested before made items, so an item that is both is named by its cards. The order
    // of the calls is the order of the words in the name.
    if (item.HasCard()) {
        add(&ITEM_INFO::PrintCardPrefixes);
        add(&ITEM_INFO::PrintIdentifiedName);
        add(&ITEM_INFO::PrintCardPostfixes);
        add(&ITEM_INFO::PrintSlotCount);
    } else if (item.IsMadeItem()) {
        add(&ITEM_INFO::PrintStrengthPrefix);
        add(&ITEM_INFO::PrintMakerName);
        add(&ITEM_INFO::PrintElementWord);
        add(&ITEM_INFO::PrintIdentifiedName);
    } else {
        add(&ITEM_INFO::PrintIdentifiedName);
        add(&ITEM_INFO::PrintSlotCount);
    }
    return name;
}

// ---- UIMerchantItemWnd (40) ----

std::string UIMerchantItemWnd::CountText() {
    char text[96];
    std::snprintf(text, sizeof text, "Num: %d/%d Weight: %d/%d", g_session.m_cartCount, g_session.m_cartMaxCount,
                  g_session.m_cartWeight, g_session.m_cartMaxWeight);
    return text;
}

void UIMerchantItemWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    AddTitle(this, 90, MsgStr(222));
    m_shownCount = CountText();
    m_countText = AddText(this, 220, 16, h - 19, m_shownCount);
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM_RIGHT, w, h);
    m_scrollBar = AddScrollBar(this, w - 15, 14, h - 38);
    m_closeButton = AddCloseButton("Alt+W", w);
    m_cols = (w - kGridLeft) / kCell;
    m_rows = (h - 38) / kCell;
    // Comes last, since the refresh updates the scroll bar from the columns and rows set above.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIMerchantItemWnd::StoreInfo() { KeepRect(m_info, *this); }

void UIMerchantItemWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    // The entry is read afresh from the session by its index, while the count is the one shown in
    // the window.
    StartDrag(DRAG_CART, g_session.GetCartItem(item.m_itemIndex), item.m_num);
}

void UIMerchantItemWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAt(x, y)); }

void UIMerchantItemWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex != 0) BalloonAtCell(x, y, CountHover(item), item);
}

void UIMerchantItemWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    // Nothing goes into the cart during a trade or while one of the two NPC talk windows is open.
    if (!drag || IsTrading() || g_windowMgr.GetWindow(WID_SAYDIALOGWND) || g_windowMgr.GetWindow(WID_CHOOSEWND))
        return EndDrag();
    if (drag->source != DRAG_INVENTORY && drag->source != DRAG_STORAGE) return EndDrag();
    // The ammunition worn stays where it is.
    if (drag->source == DRAG_INVENTORY && CurrentGameMode()->IsDragItemEquippedArrow()) return;
    // A single piece needs no question. For more, the drag stays alive until the amount comes back
    // with UM_DROPITEM.
    if (drag->count == 1) return DropNow(this);
    Ask(DROPCNT_TO_CART);
}

int UIMerchantItemWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (const ITEM_INFO& item : g_session.m_cartList)
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_SETSTORECOUNT:
        // The message carries no numbers; the line is built again from the session's cart
        // counters, which must be up to date by then.
        m_shownCount = CountText();
        if (m_countText) m_countText->SetText(m_shownCount, 0);
        Invalidate();
        return 0;
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_MERCHANTITEMWND);
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            // An extra1 above 0 is the chosen amount; otherwise the full count of the drag is
            // used. The handler just sends requests and leaves the cart list as it is.
            const int count = extra1 > 0 ? static_cast<int>(extra1) : drag->count;
            if (drag->source == DRAG_INVENTORY) SendModeMsg(MM_CART_TO_INVENTORY_PUT, drag->index, count);
            if (drag->source == DRAG_STORAGE) SendModeMsg(MM_STORAGE_TO_CART, drag->index, count);
        }
        EndDrag();
        return 0;
    case UM_SETINFO:
        if (auto* info = TakeRecord<MERCHANTITEMWNDINFO>(*this, wparam)) {
            m_info = info;
            // The stored size goes through UM_RESIZE, so it is snapped to the grid and the
            // controls move with it.
            SendMsg(this, UM_RESIZE, UIResizer::BOTTOM_RIGHT, info->w, info->h, 0);
        }
        return 0;
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM_RIGHT) {
            // The snapped size is what counts, so dragging the handle within one step changes
            // nothing and the controls are left alone.
            const int w = SnapGridWidth(static_cast<int>(lparam)), h = SnapMerchantHeight(static_cast<int>(extra1));
            if (w != m_w || h != m_h) {
                Resize(w, h);
                m_cols = (w - kGridLeft) / kCell;
                m_rows = (h - 38) / kCell;
                // Children do not follow the frame by themselves. The grip, the bar and the count
                // line get the same distances from the right and bottom edges as in OnCreate, so
                // both places have to change together.
                if (m_resizer) m_resizer->Move(w - 15, h - 15);
                if (m_scrollBar) {
                    m_scrollBar->Move(w - 15, 14);
                    m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
                }
                if (m_countText) m_countText->Move(16, h - 19);
                if (m_closeButton) m_closeButton->Move(w - 14, 3);
                UpdateScrollBar();
            }
            g_windowMgr.UpdateSnapRect(this);
        }
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMerchantMirrorItemWnd (42, 175, 179) ----

void UIMerchantMirrorItemWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    static constexpr int kTitles[] = {232, 1733, 1738};
    // The clamp keeps a mode outside 0 to 2 within the table of three titles.
    AddTitle(this, 150, MsgStr(kTitles[std::clamp(m_mirrorMode, 0, 2)]));
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM_RIGHT, w, h);
    m_scrollBar = AddScrollBar(this, w - 15, 14, h - 38);
    m_cols = (w - kGridLeft) / kCell;
    m_rows = (h - 38) / kCell;
    // The source list must be filled before the refresh below copies it. Each mode has its own
    // origin: the cart for vending, the inventory for setting up a buying store, and a prepared
    // list for selling to one.
    if (m_mirrorMode == 0) g_session.FillShopSourceFromCart();
    if (m_mirrorMode == 1) g_session.FillShopSourceFromInventory();
    if (m_mirrorMode == 2) g_session.PrepareBuyingStoreSource();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIMerchantMirrorItemWnd::StoreInfo() { KeepRect(m_info, *this); }

void UIMerchantMirrorItemWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    static constexpr int kSources[] = {DRAG_VENDMIRROR, DRAG_BUYMIRROR, DRAG_BUYSELLMIRROR};
    // The source code tells the target which kind of mirror the item came from, and with that
    // which set of rules to apply.
    StartDrag(kSources[std::clamp(m_mirrorMode, 0, 2)], g_session.GetShopSourceItem(item.m_itemIndex), item.m_num);
}

void UIMerchantMirrorItemWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAt(x, y)); }

void UIMerchantMirrorItemWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex != 0) BalloonAtCell(x, y, CountHover(item), item);
}

void UIMerchantMirrorItemWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || IsTrading()) return EndDrag();
    // An entry taken back from a buying store's set-up goes as a whole, so its count is not asked
    // about.
    if (drag->source == DRAG_BUYMAKE) return DropNow(this);
    if (drag->source != DRAG_SHOPMAKE && drag->source != DRAG_BUYSELL) return EndDrag();
    if (drag->count == 1) return DropNow(this);
    Ask(m_mirrorMode == 2 ? DROPCNT_TO_BUYSELLMIRROR : DROPCNT_TO_VENDMIRROR);
}

int UIMerchantMirrorItemWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                     intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (const ITEM_INFO& item : g_session.m_shopSourceList)
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            ITEM_INFO entry = DraggedEntry(*drag);
            if (extra1 > 0) entry.m_num = static_cast<int>(extra1);
            // Goes ahead just when the set-up list still holds the item, so a stale drag cannot
            // create goods in the mirror.
            if (drag->source == DRAG_SHOPMAKE && g_session.GetShopMakeItemAmount(entry.m_itemIndex) != 0) {
                g_session.AddShopSourceItem(entry, 0);
                g_session.RemoveShopMakeItem(entry, false);
            } else if (drag->source == DRAG_BUYMAKE) {
                // The entry leaves the set-up list only when the mirror took it; otherwise it
                // would vanish from both.
                if (g_session.AddShopSourceItem(entry, m_mirrorMode)) g_session.RemoveShopMakeItem(entry, true);
            } else if (drag->source == DRAG_BUYSELL) {
                // Pieces picked to sell return to the mirror and come off the pick list, and the
                // other window is refreshed because its list changed from here.
                g_session.AddShopSourceItem(entry, m_mirrorMode);
                g_session.DecVendorPurchaseItem(entry);
                RefreshWindow(WID_BUYINGSTOREITEMSELLWND);
            }
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        }
        EndDrag();
        return 0;
    case UM_SETINFO:
        if (auto* info = TakeRecord<MERCHANTMIRRORITEMWNDINFO>(*this, wparam)) {
            m_info = info;
            SendMsg(this, UM_RESIZE, UIResizer::BOTTOM_RIGHT, info->w, info->h, 0);
        }
        return 0;
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM_RIGHT) {
            // Same steps as in the cart window: snap, rebuild the grid measures, then move the
            // controls that hang on the right and bottom edges.
            const int w = SnapGridWidth(static_cast<int>(lparam)), h = SnapMerchantHeight(static_cast<int>(extra1));
            if (w != m_w || h != m_h) {
                Resize(w, h);
                m_cols = (w - kGridLeft) / kCell;
                m_rows = (h - 38) / kCell;
                if (m_resizer) m_resizer->Move(w - 15, h - 15);
                if (m_scrollBar) {
                    m_scrollBar->Move(w - 15, 14);
                    m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
                }
                UpdateScrollBar();
            }
            g_windowMgr.UpdateSnapRect(this);
        }
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMerchantItemShopWnd (43, 177) ----

void UIMerchantItemShopWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    // Made in buying-store mode alone, so m_limitText stays null for a vending shop and each use
    // of it is tested.
    if (m_storeMode) m_limitText = AddText(this, 160, 12, h - 21, LimitText(0));
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM, w, h);
    m_scrollBar = AddScrollBar(this, w - 15, 14, h - 38);
    m_cols = 1;
    m_rows = (h - 38) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

std::string UIMerchantItemShopWnd::Caption() const {
    const char* label = MsgStr(m_storeMode ? 1737 : 227);
    std::string name;
    if (CGameMode* mode = CurrentGameMode()) name = mode->GetActorName(static_cast<uint32_t>(m_vendorId));
    // Without a game mode, or while the owner's name is not known, the label stands alone. OnDraw
    // recognises that case by comparing the texts.
    if (name.empty()) return label;
    return std::string(label) + " - " + name;
}

void UIMerchantItemShopWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h == kTitleHeight) return;
    DrawGridFrame(kTitleHeight);
    DrawOneColumnBackground();
    const std::string caption = Caption();
    // The caption equals the bare label while the name is missing, so a later redraw is requested
    // and the name appears once the mode can supply it.
    if (caption == MsgStr(m_storeMode ? 1737 : 227)) g_windowMgr.AddRedrawLater(this);
    TextOut(17, 3, caption.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(16, 2, caption.c_str(), 0, 0, 12, 0x000000);
    const int zWidth = GetTextWidth("Z", 0, 0, 12, 0);
    // Measured from a fixed wide price, not from the row's own, so the wanted amounts line up from
    // row to row.
    const int columnWidth = GetTextWidth("  100,000,000Z", 0, 0, 12, 0);
    int row = 0, n = 0;
    for (const ITEM_INFO& item : m_itemList) {
        // at is the position in the list and counts hidden entries too, since scrolling and
        // selection use it; row counts what is drawn and sets the height. Mixing them would
        // highlight the wrong line once the list is scrolled.
        const int at = n++;
        if (at < m_scrollPos || IsHiddenEntry(item)) continue;
        if (row >= m_rows) break;
        const int y = 21 + kCell * row, baseline = 29 + kCell * row;
        if (at == m_selected) DrawRowHighlight(row);
        const std::string price = FormatPriceText(item.m_price, item.m_realPrice, "");
        std::string wanted;
        if (m_storeMode) {
            // The count has its own column here, as the amount wanted, so the icon is drawn
            // without one.
            DrawItemIcon(44, y, item, false);
            wanted = FormatIntArg(MsgStr(182), item.m_num);
        } else {
            DrawItemWithCount(*this, 44, y, item, false, false);
        }
        const ShopRowPlaces places =
            PlaceShopRow(m_w, m_storeMode != 0, zWidth, GetTextWidth(price.c_str(), 0, 0, 12, 0),
                         GetTextWidth(wanted.c_str(), 0, 0, 12, 0), columnWidth);
        if (m_storeMode) TextOut(places.wantedX, baseline, wanted.c_str(), 0, 0, 12, 255);
        TextOut(places.zX, baseline, "Z", 0, 0, 12, 0);
        DrawPriceText(item.m_realPrice, price.c_str(), places.priceX, baseline);
        DrawItemNameInWidth(*this, 76, baseline, places.nameWidth, item, 12);
        ++row;
    }
}

void UIMerchantItemShopWnd::StoreInfo() { KeepRect(m_info, *this); }

void UIMerchantItemShopWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    // A buying store's rows say what its owner wants, so a visitor has nothing to drag out of
    // them.
    if (m_storeMode) return;
    const ITEM_INFO item = SelectRow(m_selected, x, y);
    // The drag starts with one piece whatever the row offers. The purchase window asks for the
    // amount on the drop, and TakeDrop checks it against the offer.
    if (IsEntry(item)) StartDrag(DRAG_VENDOR, item, 1);
}

void UIMerchantItemShopWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemByListPos(GetListPosAt(x, y))); }

void UIMerchantItemShopWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    // The icon cell is tried first. A pointer elsewhere in the row falls through to the lookup by
    // row, with the balloon placed by the row and not by the pointer.
    if (item.m_itemIndex != 0) return BalloonAtCell(x, y, item.GetFullName(), item);
    const int pos = GetListPosAt(x, y);
    if (pos < 0) return;
    const ITEM_INFO row = GetItemByListPos(pos);
    int gx = 72, gy = kTitleHeight + kCell * ((y - kTitleHeight) / kCell);
    GetGlobalCoor(gx, gy);
    ShowModeBalloon(row.GetFullName(), gx - 2, gy + 24, g_session.GetItemNameColor(row) & 0xFFFFFF);
}

void UIMerchantItemShopWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || IsTrading() || drag->source != DRAG_VENDPURCHASE) return EndDrag();
    if (drag->count == 1) return DropNow(this);
    Ask(DROPCNT_TO_VENDGOODS);
}

int UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                   intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (const ITEM_INFO& item : g_session.m_vendorItemList)
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_SETNAID: m_vendorId = static_cast<int32_t>(wparam); return 0;
    case UM_SETLIMITZENY:
        // Kept as a number besides the text, because the sell window reads it from here when OK is
        // pressed and compares it with its total.
        m_zenyLimit = static_cast<int32_t>(wparam);
        if (m_limitText) {
            m_limitText->SetText(LimitText(m_zenyLimit), 0);
            m_limitText->Move(12, m_h - 21);
        }
        return 0;
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag(); drag && !m_storeMode) {
            ITEM_INFO entry = DraggedEntry(*drag);
            if (extra1 > 0) entry.m_num = static_cast<int>(extra1);
            // Picking goods did not lower the vendor's list, so returning them just lowers the
            // purchase list.
            g_session.DecVendorPurchaseItem(entry);
            RefreshWindow(WID_MERCHANTITEMPURCHASEWND);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        }
        EndDrag();
        return 0;
    case UM_SETINFO: {
        auto* info = reinterpret_cast<MERCHANTITEMSHOPWNDINFO*>(wparam);
        if (!info) return 0;
        // The record's check and defaults depend on the mode, so the shared TakeRecord, which
        // passes no mode, does not fit here.
        if (!info->IsValid(m_storeMode != 0)) info->SetDefault(m_storeMode != 0);
        m_info = info;
        Move(info->x, info->y);
        SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, info->w, info->h, 0);
        return 0;
    }
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM) {
            // A buying store needs the wider minimum of 426 for its extra column of wanted
            // amounts; a vending shop does with 320.
            const int w = SnapColumnWidth(static_cast<int>(lparam), m_storeMode ? 426 : 320);
            const int h = SnapColumnHeight(static_cast<int>(extra1));
            if (w != m_w || h != m_h) {
                Resize(w, h);
                m_rows = (h - 38) / kCell;
                if (m_resizer) m_resizer->Move(w - 15, h - 15);
                if (m_scrollBar) {
                    m_scrollBar->Move(w - 15, 14);
                    m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
                }
                if (m_limitText) m_limitText->Move(12, h - 21);
                UpdateScrollBar();
            }
            g_windowMgr.UpdateSnapRect(this);
        }
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMerchantItemPurchaseWnd (44, 178) ----

UIMerchantItemPurchaseWnd::UIMerchantItemPurchaseWnd(int mode) : m_storeMode(mode) {
    // Picks from an earlier shop must not appear in a new one. Clearing here comes before
    // OnCreate, whose refresh copies the list.
    g_session.ClearVendorPurchaseList();
}

void UIMerchantItemPurchaseWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    m_cols = 1;
    m_shownTotal = ZenyTotalText(0);
    m_totalText = AddText(this, 160, 12, h - 21, m_shownTotal);
    AddTitle(this, 160, MsgStr(m_storeMode ? 168 : 228));
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM, w, h);
    m_scrollBar = AddScrollBar(this, w - 15, 14, h - 38);
    // The same class buys from a vendor in mode 0 and sells to a buying store in mode 1, so only
    // the picture differs; both buttons send ID_OK.
    m_buttons[0] = AddLoginButton(this, "", m_storeMode ? "btn_sell" : "btn_buy", ID_OK, w - 106, h - 24);
    m_buttons[1] = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_rows = (h - 38) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIMerchantItemPurchaseWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h == kTitleHeight) return;
    DrawGridFrame(kTitleHeight);
    DrawOneColumnBackground();
    int row = 0, n = 0;
    for (const ITEM_INFO& item : m_itemList) {
        // Counts each entry, shown or not, to stay in step with m_scrollPos and m_selected, which
        // are list positions.
        const int at = n++;
        if (at < m_scrollPos || IsHiddenEntry(item)) continue;
        if (row >= m_rows) break;
        const int y = 21 + kCell * row;
        if (at == m_selected) DrawRowHighlight(row);
        DrawItemWithCount(*this, 44, y, item, false, false);
        DrawItemNameInWidth(*this, 76, y + 8, 90, item, 12);
        const std::string price = FormatPriceText(item.m_price, item.m_realPrice, "Zeny");
        TextOutRight(m_w - 18, y + 8, price.c_str(), 0, 0, 12, 0);
        ++row;
    }
}

void UIMerchantItemPurchaseWnd::StoreInfo() { KeepRect(m_info, *this); }

void UIMerchantItemPurchaseWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = SelectRow(m_selected, x, y);
    if (!IsEntry(item)) return;
    // Looked up again in the session by name, so the drag carries the count now listed there.
    const ITEM_INFO listed = g_session.GetVendorPurchaseItemByName(item.m_itemName);
    StartDrag(m_storeMode ? DRAG_BUYSELL : DRAG_VENDPURCHASE, listed, listed.m_num);
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string asked = FormatNumberText64(item.m_realPrice, false);
    char text[512];
    // A second price appears just when the two differ: 1000 against 900 reads as "1000 -> 900
    // Zeny".
    if (item.m_price == item.m_realPrice)
        std::snprintf(text, sizeof text, "%s %d %s %s Zeny", item.GetFullName().c_str(), item.m_num, MsgStr(588),
                      asked.c_str());
    else
        std::snprintf(text, sizeof text, "%s %d %s %d -> %s Zeny", item.GetFullName().c_str(), item.m_num, MsgStr(588),
                      item.m_price, asked.c_str());
    BalloonAtCell(x, y, text, item);
}

void UIMerchantItemPurchaseWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || IsTrading()) return EndDrag();
    if (drag->source == DRAG_VENDOR) {
        if (CSession::IsEquipItemType(drag->firstWord)) {
            // Equipment is held to one of each index: the second is refused here, and the first
            // drops without a question about the amount.
            if (g_session.GetVendorPurchaseItemAmount(drag->index) != 0) {
                EndDrag();
                Refuse(MsgStr(119));
                return;
            }
            return DropNow(this);
        }
        return Ask(DROPCNT_TO_VENDPURCHASE);
    }
    if (drag->source == DRAG_BUYSELLMIRROR) {
        if (drag->count < 2) return DropNow(this);
        return Ask(DROPCNT_TO_BUYSELL);
    }
    EndDrag();
}

int64_t UIMerchantItemPurchaseWnd::Total() const { return SumOf(m_itemList); }

// Cuts a drop down to what may be taken, first by the amount on offer, then by the cap per item,
// and adds the rest. With 10 offered, 8 already picked and 5 dropped, 2 are added and a message
// names the 10. Each way through ends the drag.
void UIMerchantItemPurchaseWnd::TakeDrop(ITEM_INFO entry) {
    int already = 0;
    for (const ITEM_INFO& listed : g_session.m_vendorPurchaseList)
        if (listed.m_itemIndex == entry.m_itemIndex) already = listed.m_num;
    // Stays 0 when no goods match, which brings the count to 0 or below, so nothing is added.
    int offered = 0;
    for (const ITEM_INFO& goods : g_session.m_vendorItemList) {
        // Against a buying store the item comes from the player's own belongings, so its index
        // says nothing about the store's row and the name decides. A vendor's goods keep their
        // index.
        const bool same = m_storeMode ? goods.m_itemName == entry.m_itemName : goods.m_itemIndex == entry.m_itemIndex;
        if (same) {
            offered = goods.m_num;
            break;
        }
    }
    int count = entry.m_num;
    if (static_cast<int64_t>(already) + count > offered) {
        count = offered - already;
        Refuse(FormatIntArg(MsgStr(m_storeMode ? 1739 : 1706), offered));
    }
    if (static_cast<int64_t>(already) + count > kMaxShopAmount) {
        count = kMaxShopAmount - already;
        Refuse(FormatIntArg(MsgStr(m_storeMode ? 1705 : 1704), kMaxShopAmount));
    }
    if (count > 0) {
        entry.m_num = count;
        if (m_storeMode) {
            // Selling needs no check of money. The pieces move from the mirror to this list, with
            // the count already cut, so the mirror keeps the remainder.
            g_session.AddVendorPurchaseItem(entry);
            g_session.RemoveShopSourceItem(entry, 2);
            RefreshWindow(WID_BUYINGSTOREMIRRORSELLLISTWND);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        } else if (static_cast<int64_t>(g_session.m_zeny) < static_cast<int64_t>(g_session.GetVendorPurchaseTotal()) +
                                                                static_cast<int64_t>(entry.m_realPrice) * count) {
            // The sum is taken in 64 bits, so a large order is never read as a cheap one.
            Refuse(MsgStr(55));
        } else {
            // Reached when the Zeny covers both the picks so far and this one. The vendor's own
            // list is left as it is, and TakeDrop compares with it again on the next drop.
            g_session.AddVendorPurchaseItem(entry);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        }
    }
    EndDrag();
}

int UIMerchantItemPurchaseWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                       intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (const ITEM_INFO& item : g_session.m_vendorPurchaseList)
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        // Total adds up m_itemList, so the copy has to be finished first.
        m_shownTotal = ZenyTotalText(Total());
        if (m_totalText) m_totalText->SetText(m_shownTotal, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_SETNAID:
        // Both ids are kept for the request that OK sends; they must have arrived before then.
        m_vendorId = static_cast<int32_t>(wparam);
        m_storeId = static_cast<int32_t>(lparam);
        return 0;
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            ITEM_INFO entry = DraggedEntry(*drag);
            entry.m_itemType = drag->firstWord;
            if (extra1 > 0) entry.m_num = static_cast<int>(extra1);
            TakeDrop(entry);
        } else {
            EndDrag();
        }
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) {
            if (m_storeMode) {
                auto* store = dynamic_cast<UIMerchantItemShopWnd*>(g_windowMgr.GetWindow(WID_BUYINGSTOREITEMSHOPWND));
                // The buyer's limit is read from the store window. Above it the player gets a
                // message and the windows stay open, so the picks can be changed.
                if (store && Total() > store->m_zenyLimit) {
                    OkBox(MsgStr(1740));
                    return 0;
                }
                SendModeMsg(MM_REQ_SELL_TO_BUYINGSTORE, m_vendorId, m_storeId);
            } else {
                SendModeMsg(MM_REQ_BUY_FROM_VENDOR, m_vendorId, m_storeId);
            }
        } else if (wparam != ID_CANCEL) {
            return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
        }
        // OK and Cancel meet here; Cancel has sent no request. After OK the lists may be cleared
        // just because the request has already gone out.
        SendModeMsg(MM_CLOSE_SHOPWINDOWS);
        g_session.ClearVendorLists();
        if (m_storeMode) {
            g_windowMgr.DeleteWindow(WID_BUYINGSTOREITEMSHOPWND);
            g_windowMgr.DeleteWindow(WID_BUYINGSTOREMIRRORSELLLISTWND);
            // The window running this handler is deleted last and the handler returns straight
            // after, touching no member.
            g_windowMgr.DeleteWindow(WID_BUYINGSTOREITEMSELLWND);
        } else {
            g_windowMgr.DeleteWindow(WID_MERCHANTITEMSHOPWND);
            g_windowMgr.DeleteWindow(WID_MERCHANTITEMPURCHASEWND);
        }
        return 0;
    case UM_SETINFO:
        if (auto* info = TakeRecord<MERCHANTITEMPURCHASEWNDINFO>(*this, wparam)) {
            m_info = info;
            SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, info->w, info->h, 0);
        }
        return 0;
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM) {
            const int w = SnapColumnWidth(static_cast<int>(lparam), 320);
            const int h = SnapColumnHeight(static_cast<int>(extra1));
            if (w != m_w || h != m_h) {
                Resize(w, h);
                m_rows = (h - 38) / kCell;
                if (m_resizer) m_resizer->Move(w - 15, h - 15);
                if (m_scrollBar) {
                    m_scrollBar->Move(w - 15, 14);
                    m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
                }
                UpdateScrollBar();
            }
            // Outside the test above, so the total and the buttons are put in place even when the
            // snapped size is unchanged.
            if (m_totalText) m_totalText->Move(12, m_h - 20);
            if (m_buttons[0]) m_buttons[0]->Move(m_w - 106, m_h - 24);
            if (m_buttons[1]) m_buttons[1]->Move(m_w - 61, m_h - 24);
            g_windowMgr.UpdateSnapRect(this);
        }
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMerchantItemMyShopWnd (45, 176) ----

void UIMerchantItemMyShopWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    if (m_storeMode) m_limitText = AddText(this, 160, 12, h - 21, LimitText(0));
    m_titleText = AddTitle(this, 240, MsgStr(m_storeMode ? 1734 : 226));
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM_RIGHT, w, h);
    m_scrollBar = AddScrollBar(this, w - 15, 14, h - 38);
    // The button carries the system close id, so it takes the same path in UM_COMMAND as a close
    // of the window.
    m_buttons[0] = AddLoginButton(this, "", "btn_close", ID_SYS_CLOSE, w - 61, h - 24);
    m_cols = (w - kGridLeft) / kCell;
    m_rows = (h - 38) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIMerchantItemMyShopWnd::StoreInfo() { KeepRect(m_info, *this); }

void UIMerchantItemMyShopWnd::OnLBtnDown(int x, int y) {
    // The owner's list is for viewing: only the title bar reacts, and DragAndDrop likewise ends
    // whatever is dropped here.
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMerchantItemMyShopWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAt(x, y)); }

void UIMerchantItemMyShopWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string price = FormatNumberText64(item.m_realPrice, false);
    char text[512];
    if (m_storeMode)
        std::snprintf(
            text, sizeof text, "%s",
            FormatMsgText(MsgStr(1736), "ssd", item.GetFullName().c_str(), price.c_str(), static_cast<int>(item.m_num))
                .c_str());
    else
        std::snprintf(text, sizeof text, "%s %s Zeny", item.GetFullName().c_str(), price.c_str());
    BalloonAtCell(x, y, text, item);
}

void UIMerchantItemMyShopWnd::DragAndDrop(int, int, const DragInfo*) { EndDrag(); }

int UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                     intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (const ITEM_INFO& item : g_session.m_myShopItemList)
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_SETLIMITZENY:
        // The label exists in buying-store mode alone, so the message does nothing for a vending
        // shop.
        if (m_limitText) {
            m_limitText->SetText(LimitText(static_cast<int>(wparam)), 0);
            m_limitText->Move(12, m_h - 21);
        }
        return 0;
    case UM_SETSHOPMODE: {
        CGameMode* mode = CurrentGameMode();
        // The shop's title is read from the game mode at this moment, so the mode must hold it
        // before the message is sent. Without a mode the part after the colon stays empty.
        m_shownTitle = std::string(MsgStr(m_storeMode ? 1734 : 226)) + " : " + (mode ? mode->m_shopTitle : "");
        if (m_titleText) m_titleText->SetTextWithEllipsis(m_shownTitle);
        Invalidate();
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            // Tells the mode that the store ends before the window and the list go. The list is
            // session data, so clearing it after the window needs no member.
            SendModeMsg(m_storeMode ? MM_CLOSE_BUYINGSTORE : MM_CLOSE_VENDING);
            SendModeMsg(MM_CLOSE_SHOPWINDOWS);
            g_windowMgr.DeleteWindow(m_storeMode ? WID_BUYINGSTOREITEMMYSHOPWND : WID_MERCHANTITEMMYSHOPWND);
            g_session.ClearMyShopItemList();
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_SETINFO:
        if (auto* info = TakeRecord<MERCHANTITEMMYSHOPWNDINFO>(*this, wparam)) {
            m_info = info;
            SendMsg(this, UM_RESIZE, UIResizer::BOTTOM_RIGHT, info->w, info->h, 0);
        }
        return 0;
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM_RIGHT) {
            const int w = SnapGridWidth(static_cast<int>(lparam)), h = SnapMerchantHeight(static_cast<int>(extra1));
            if (w != m_w || h != m_h) {
                Resize(w, h);
                m_cols = (w - kGridLeft) / kCell;
                m_rows = (h - 38) / kCell;
                if (m_resizer) m_resizer->Move(w - 15, h - 15);
                if (m_scrollBar) {
                    m_scrollBar->Move(w - 15, 14);
                    m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
                }
                if (m_buttons[0]) m_buttons[0]->Move(w - 61, h - 24);
                if (m_limitText) m_limitText->Move(12, h - 21);
                UpdateScrollBar();
            }
            g_windowMgr.UpdateSnapRect(this);
        }
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMerchantShopMakeWnd (41, 174) ----

void UIMerchantShopMakeWnd::OnCreate(int w, int h) {
    m_title = MsgStr(m_storeMode ? 1720 : 224);
    const int cap = m_storeMode ? kBuyingSlots : kVendingSlots;
    // The count from the session is held to the mode's own limit because the loops use it to index
    // the edit arrays and the price array in Open. A negative count becomes 0 and no edits are
    // made.
    m_slotCount = std::clamp(m_storeMode ? g_session.m_buyingStoreSlots : g_session.m_vendingSlots, 0, cap);
    m_titleEdit = AddEdit(this, new UIEditCtrl, w - 66, 41, 22, 36, "");
    g_windowMgr.SetFocusEdit(m_titleEdit);
    m_scrollBar = AddScrollBar(this, w - 15, 17, h - 58);
    for (int i = 0; i < m_slotCount; ++i) {
        // These positions are provisional: OnDraw moves the edits to their rows on each draw.
        // "0,000" reads as 0, so an untouched price counts as not set.
        m_priceEdits[i] = AddEdit(this, new UIEditCtrlWheel, 64, w - 89, 40 + 18 * i, 12, "0,000");
        if (m_storeMode) m_amountEdits[i] = AddEdit(this, new UIEditCtrlWheel, 42, w - 201, 40 + 18 * i, 5, "0");
    }
    if (m_storeMode) {
        const char* caption = MsgStr(1723);
        m_limitEdit =
            AddEdit(this, new UIEditCtrlWheel, 74, GetTextWidth(caption, 0, 0, 12, 0) + 10, h - 17, 11, "0,000");
    }
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 92, h - 24);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 46, h - 24);
    m_defPushId = ID_OK;
    // Starts from an empty set-up list, and does so before the refresh copies it.
    g_session.ClearShopMakeList();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

// The window's own size goes back too: the buying store's (330 x 249) fails the
// record's check, so that window opens at the record's defaults each time.
void UIMerchantShopMakeWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
}

void UIMerchantShopMakeWnd::UpdateScrollBar() {
    // Scrolls over the slots, not over the items, since empty slots have edits too. With 12 slots
    // and 4 rows the position runs from 0 to 8; with no more slots than rows it goes back to 0.
    const int total = m_slotCount;
    int spare = total - m_rows;
    m_canScroll = spare > 0;
    if (spare < 0) spare = 0;
    m_scrollPos = m_canScroll ? std::clamp(m_scrollPos, 0, spare) : 0;
    if (!m_scrollBar) return;
    m_scrollBar->SetRange(spare, m_rows, total);
    if (m_canScroll) m_scrollBar->SetPos(m_scrollPos);
    m_scrollBar->Invalidate();
}

void UIMerchantShopMakeWnd::OnDraw() {
    const int w = m_w, h = m_h;
    ClearDC(255);
    DrawTitleBar(false, "", 0);
    FillBox(0, 17, w, h - 38, SkinChipColor(2, 2));
    const int bar = DrawButtonBar(2, w, m_storeMode ? 2 : 1);
    const int rows = std::min(m_slotCount, m_rows);
    for (int i = 0; i < m_slotCount; ++i) {
        // Edits follow the scroll position: with 4 rows and position 2, edit 2 stands at y = 54
        // and edit 5 at 150, while edits 1 and 6 are pushed 340 to the right, out of view. They
        // stay children and keep their text.
        const int y = 54 + 32 * (i - m_scrollPos);
        const bool shown = i >= m_scrollPos && i < m_scrollPos + m_rows;
        if (m_priceEdits[i]) m_priceEdits[i]->Move(w - 89 + (shown ? 0 : 340), y);
        // A vending shop has more slots than a buying store has amount edits.
        if (i < kBuyingSlots && m_amountEdits[i]) m_amountEdits[i]->Move(w - 191 + (shown ? 0 : 340), y);
    }
    // Uses 21 when the button bar reports no height, so the lower lines of text still have a
    // place.
    const int b = bar > 0 ? bar : 21;
    if (m_storeMode) {
        for (int k = 0; k < rows; ++k) {
            TextOut(w - 125, 57 + 32 * k, MsgStr(1721), 0, 0, 12, 0);
            TextOut(w - 146, 57 + 32 * k, MsgStr(588), 0, 0, 12, 0);
            DrawItemWinMid(3, 44 + 32 * k);
        }
        TextOut(17, 4, MsgStr(1720), 0, 0, 12, 0xFFFFFF);
        TextOut(16, 3, MsgStr(1720), 0, 0, 12, 0);
        TextOut(2, 25, MsgStr(282), 0, 0, 12, 0);
        TextOut(5, h - b + 5, MsgStr(1723), 0, 0, 12, 0);
        // The subtraction turns the edit's position into one relative to this window, so the word
        // follows right behind the edit.
        if (m_limitEdit) TextOut(m_limitEdit->m_x - m_x + m_limitEdit->m_w + 4, h - b + 5, "Zeny", 0, 0, 12, 0);
        TextOut(5, h - 2 * b + 5, MsgStr(1722), 0, 0, 12, 0);
        const std::string zeny = FormatNumberWithCommas(g_session.m_zeny) + " Zeny";
        TextOut(155 - GetTextWidth(zeny.c_str(), 0, 0, 12, 0), h - 2 * b + 5, zeny.c_str(), 0, 0, 12, 0);
        char weight[64];
        std::snprintf(weight, sizeof weight, "Weight : %3d / %3d", g_session.m_weight, g_session.m_maxWeight);
        // The colour changes at half the limit: with a maximum of 2000, 999 is drawn in 0 and 1000
        // in 255.
        const uint32_t colour = g_session.m_weight * 2 < g_session.m_maxWeight ? 0 : 255;
        TextOut(w - 20 - GetTextWidth(weight, 0, 0, 12, 0), h - 2 * b + 5, weight, 0, 0, 12, colour);
    } else {
        for (int k = 0; k < 4; ++k) {
            const int y = 44 + 32 * k;
            TextOut(w - 135, y + 13, MsgStr(369), 0, 0, 12, 0);
            DrawItemWinMid(3, y);
        }
        TextOut(17, 4, MsgStr(224), 0, 0, 12, 0xFFFFFF);
        TextOut(16, 3, MsgStr(224), 0, 0, 12, 0);
        TextOut(2, 25, MsgStr(282), 0, 0, 12, 0);
    }
    int r = 0, n = 0;
    for (const ITEM_INFO& item : m_itemList) {
        // Uses the same scroll position as the edits above, so each item stays beside the price
        // that Open will read for it.
        if (n++ < m_scrollPos) continue;
        if (r >= m_rows) break;
        DrawItemWithCount(*this, 7, 48 + 32 * r, item, false, false);
        DrawItemName(*this, 39, 57 + 32 * r, item, 0x0000FF, 0);
        ++r;
    }
}

// Just the icon column, up to x = 34, can be grabbed. The pointer leads into m_itemList and ends
// with the next refresh.
const ITEM_INFO* UIMerchantShopMakeWnd::EntryAt(int x, int y) const {
    if (x <= 0 || x >= m_w - 20 || y <= 26 || y >= 32 * m_rows + 44) return nullptr;
    if (x > 34) return nullptr;
    // Truncated toward zero, so the strip above the first row still finds that row.
    const int row = (y - 44) / 32;
    const size_t n = static_cast<size_t>(m_scrollPos + row);
    if (n >= m_itemList.size()) return nullptr;
    return &*std::next(m_itemList.begin(), static_cast<long>(n));
}

void UIMerchantShopMakeWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO* entry = EntryAt(x, y);
    if (!entry) return;
    StartDrag(m_storeMode ? DRAG_BUYMAKE : DRAG_SHOPMAKE, g_session.GetShopMakeItem(entry->m_itemIndex), entry->m_num);
}

void UIMerchantShopMakeWnd::OnWheel(int delta) {
    if (!m_canScroll) return;
    // Moves at most 3 rows and less in a short view, so at least one row stays visible from
    // before. A negative delta goes down the list.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(this, UM_SCROLL, delta < 0 ? step : -step, 0, 0, 0);
}

void UIMerchantShopMakeWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || IsTrading()) return EndDrag();
    // What a buying store wants is typed into the amount edit, so this drop asks nothing. Goods
    // for vending carry a count and do ask when there is more than one.
    if (drag->source == DRAG_BUYMIRROR) return DropNow(this);
    if (drag->source != DRAG_VENDMIRROR) return EndDrag();
    if (drag->count == 1) return DropNow(this);
    Ask(DROPCNT_TO_SHOPMAKE);
}

// Reads the prices from the session's list, not from the edits, so Open has to store them there
// before calling it.
void UIMerchantShopMakeWnd::PrintSaleList() {
    ChatLine("======================  SALE LIST  ======================", kListFrameColour);
    for (const ITEM_INFO& item : g_session.m_shopMakeList) {
        const std::string line = "    " + ShopListItemName(item) + "  :  " + ShopListPrice(item.m_realPrice) + "  Zeny";
        ChatLine(line, kListEntryColour);
    }
    ChatLine(
        "                                          Current Zeny : " + FormatNumberWithCommas(g_session.m_zeny) + " Z",
        kListZenyColour);
    ChatLine("============================ ============================", kListFrameColour);
}

void UIMerchantShopMakeWnd::PrintBuyList() {
    ChatLine("======================  BUY LIST  ======================", kListFrameColour);
    for (const ITEM_INFO& item : g_session.m_shopMakeList) {
        // A copy is marked as identified so that the real name is printed; the list entry itself
        // keeps its state.
        ITEM_INFO named = item;
        named.m_isIdentified = 1;
        char name[256] = {};
        named.PrintIdentifiedName(name, sizeof name);
        // The line has room for four digits, so 10,000 and more are printed as 9,999.
        const std::string amount = FormatNumberWithCommas(item.m_num >= 10000 ? 9999 : item.m_num);
        char line[512];
        std::snprintf(
            line, sizeof line, "%s",
            FormatMsgText(MsgStr(1732), "sss", name, ShopListPrice(item.m_realPrice).c_str(), amount.c_str()).c_str());
        ChatLine(line, kListEntryColour);
    }
    ChatLine(
        "                                          Current Zeny : " + FormatNumberWithCommas(g_session.m_zeny) + " Z",
        kListZenyColour);
    ChatLine("============================ ============================", kListFrameColour);
}

// Checks the set-up step by step and stops at the first failure with a message, before any request
// is sent. Prices are gathered in a local array and stored after the last check, while the amounts
// of a buying store are stored during the checks. True means that the request went out.
bool UIMerchantShopMakeWnd::Open() {
    const int own = m_storeMode ? WID_BUYINGSTOREMAKEWND : WID_MERCHANTSHOPMAKEWND;
    // A chat room and a store exclude each other; here the set-up window closes too, unlike after
    // the other failures, which leave it open for correction.
    if (g_windowMgr.GetWindow(WID_CHATROOMWND) || g_windowMgr.GetWindow(WID_CHATROOMMAKEWND)) {
        OkBox(MsgStr(587));
        g_windowMgr.DeleteWindow(own);
        return false;
    }
    const std::list<ITEM_INFO>& list = g_session.m_shopMakeList;
    if (m_storeMode && list.empty()) {
        OkBox(MsgStr(1724));
        return false;
    }
    int64_t prices[kVendingSlots] = {};
    bool zeroPrice = false, overCap = false;
    for (int k = 0; k < m_slotCount; ++k) {
        // Runs over all slots, so text that is no number stops the opening even in a slot without
        // an item.
        if (!ReadNumber(m_priceEdits[k], prices[k])) {
            OkBox(MsgStr(602));
            return false;
        }
        const ITEM_INFO entry = ItemAt(list, static_cast<size_t>(k));
        const bool listed = static_cast<size_t>(k) < list.size();
        // Vending treats a price of 0 or above the cap as a matter to confirm, so the loop just
        // notes it. A buying store refuses both at once and names the item.
        if (!m_storeMode) {
            if (listed && !entry.m_isIdentified) {
                OkBox(MsgStr(603));
                return false;
            }
            if (listed && prices[k] < 1) zeroPrice = true;
            if (listed && prices[k] > kMaxShopPrice) overCap = true;
        } else if (listed) {
            const std::string name = entry.GetFullName();
            if (prices[k] <= 0) {
                OkBox(FormatTextArg(MsgStr(1725), name));
                return false;
            }
            if (prices[k] > kMaxShopPrice) {
                OkBox(FormatTextArg(MsgStr(1726), name));
                return false;
            }
        }
    }
    if (!m_storeMode) {
        // Asked once for the whole list, however many entries are affected, and the zero price
        // comes first. A no to either leaves the window as it was.
        if (zeroPrice && !YesBox(MsgStr(604))) return false;
        if (overCap && !YesBox(MsgStr(920))) return false;
    }
    int64_t limit = 0;
    if (m_storeMode) {
        for (int k = 0; k < m_slotCount; ++k) {
            const bool listed = static_cast<size_t>(k) < list.size();
            int64_t amount = 0;
            const bool numeric = ReadNumber(m_amountEdits[k], amount);
            if (listed) {
                const ITEM_INFO entry = ItemAt(list, static_cast<size_t>(k));
                const std::string name = entry.GetFullName();
                if (!numeric || amount < 1) {
                    OkBox(FormatTextArg(MsgStr(1727), name));
                    return false;
                }
                // The amount and the entry's m_num together may reach 9999: with 9000 there, 999
                // more passes and 1000 is refused.
                if (amount + entry.m_num > 9999) {
                    OkBox(FormatTextArg(MsgStr(1728), name));
                    return false;
                }
            }
            // Stored for empty slots as well. There the text is not judged, and one that is no
            // number counts as 0.
            g_session.SetShopMakeItemAmount(k, static_cast<int>(amount));
        }
        if (!ReadNumber(m_limitEdit, limit) || limit <= 0) {
            OkBox(MsgStr(1730));
            return false;
        }
        // The limit is what the store may spend, so it cannot exceed the Zeny held now; an equal
        // amount passes.
        if (limit > g_session.m_zeny) {
            OkBox(MsgStr(1731));
            return false;
        }
    }
    const std::string name = m_titleEdit ? m_titleEdit->GetText() : "";
    if (name.empty()) {
        OkBox(MsgStr(225));
        return false;
    }
    if (g_serviceType == ServiceType::Japan)
        for (int k = 0; k < m_slotCount; ++k)
            if (HoldsNoDigit(m_priceEdits[k])) {
                OkBox(MsgStr(602));
                return false;
            }
    // Reached after all checks. The cut to the int range is made in 64 bits, because a confirmed
    // price above the cap could otherwise change its value when narrowed.
    for (int k = 0; k < m_slotCount; ++k)
        g_session.SetShopMakeItemPrice(k, static_cast<int>(std::min<int64_t>(prices[k], INT32_MAX)));
    if (m_storeMode) {
        // The message carries a pointer to the local name, which is valid during this call alone.
        // The window is not deleted here, unlike in the vending case below.
        SendModeMsg(MM_REQ_OPENBUYINGSTORE, reinterpret_cast<intptr_t>(name.c_str()), 1, static_cast<intptr_t>(limit));
        return true;
    }
    // The sale list is printed before the request, which empties the set-up list.
    PrintSaleList();
    SendModeMsg(MM_REQ_OPENSTORE, reinterpret_cast<intptr_t>(name.c_str()), 1);
    g_windowMgr.DeleteWindow(WID_MERCHANTSHOPMAKEWND);
    return true;
}

int UIMerchantShopMakeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                   intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (const ITEM_INFO& item : g_session.m_shopMakeList)
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        UpdateScrollBar();
        Invalidate();
        return 0;
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: {
        const int before = m_scrollPos;
        if (msg == UM_SCROLL) m_scrollPos += static_cast<int>(wparam);
        if (msg == UM_PAGEUP) m_scrollPos -= m_rows - 1;
        if (msg == UM_PAGEDOWN) m_scrollPos += m_rows - 1;
        UpdateScrollBar();
        if (m_scrollPos != before) Invalidate();
        // Returns the distance really moved after UpdateScrollBar has clamped the position: from 7
        // with a maximum of 8, a step of 3 gives 1.
        return m_scrollPos - before;
    }
    case UM_DROPITEM: {
        const GameDragInfo* drag = CurrentDrag();
        if (!drag) {
            EndDrag();
            return 0;
        }
        ITEM_INFO entry = DraggedEntry(*drag);
        if (extra1 > 0) entry.m_num = static_cast<int>(extra1);
        const int entries = static_cast<int>(g_session.m_shopMakeList.size());
        if (drag->source == DRAG_VENDMIRROR) {
            const int held = g_session.GetShopMakeItemAmount(entry.m_itemIndex);
            if (static_cast<int64_t>(held) + entry.m_num > kMaxShopAmount) {
                // With kMaxShopAmount - 5 pieces listed and 20 dropped, 5 are kept. A full entry
                // leaves 0, and the block below is skipped.
                entry.m_num = kMaxShopAmount - held;
                Refuse(FormatIntArg(MsgStr(1705), kMaxShopAmount));
            }
            // A full set of slots still takes more of an item that already has one.
            const bool fits = entries < m_slotCount || held != 0;
            if (entry.m_num != 0) {
                // The mirror must still hold the item, because the pieces added here are taken
                // from it in the next step.
                if (fits && g_session.GetShopSourceItemAmount(entry.m_itemIndex) != 0) {
                    g_session.AddShopMakeItem(entry, false);
                    g_session.RemoveShopSourceItem(entry, 0);
                }
                // The list was just changed, so its last entry is the one to price. The lower
                // bound turns the -1 of an empty list into 0.
                const int last = std::clamp(static_cast<int>(g_session.m_shopMakeList.size()) - 1, 0, 12);
                if (UIEditCtrl* edit = m_priceEdits[last]; edit && edit->GetText().empty()) {
                    edit->SetText("0");
                    g_windowMgr.SetFocusEdit(edit);
                    edit->SelectAll();
                }
            }
        } else if (drag->source == DRAG_BUYMIRROR && entries < m_slotCount) {
            // The call can refuse the entry; then the player is told and the mirror keeps it.
            if (!g_session.AddShopMakeItem(entry, true)) {
                OkBox(MsgStr(1729));
            } else {
                g_session.RemoveShopSourceItem(entry, 1);
                const int last = std::clamp(static_cast<int>(g_session.m_shopMakeList.size()) - 1, 0, 4);
                UIEditCtrl* edit = m_priceEdits[last];
                // Leads the player to the first blank field of the new entry: the price if it is
                // empty, else the amount. When both hold text, edit becomes null and the focus
                // stays where it is.
                if (edit && edit->GetText().empty()) {
                    edit->SetText("0");
                } else {
                    edit = m_amountEdits[last];
                    if (edit && !edit->GetText().empty()) edit = nullptr;
                    if (edit) edit->SetText("0");
                }
                if (edit) {
                    g_windowMgr.SetFocusEdit(edit);
                    edit->SelectAll();
                }
            }
        }
        // Both windows are refreshed even when nothing moved, so they match the session after any
        // drop.
        RefreshWindow(m_storeMode ? WID_BUYINGSTOREMIRRORITEMWND : WID_MERCHANTMIRRORITEMWND);
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        EndDrag();
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_OK) {
            // The result is not needed: Open has shown its own message on failure and sent the
            // request on success.
            Open();
            return 0;
        }
        if (wparam == ID_CANCEL) {
            if (m_storeMode) {
                // Cancelling uses the same message as opening, with 0 where Open passes 1, so the
                // mode hears of the refusal. The window is deleted after that.
                SendModeMsg(MM_REQ_OPENBUYINGSTORE, 0, 0, 0);
                g_windowMgr.DeleteWindow(WID_BUYINGSTOREMAKEWND);
            } else {
                const std::string name = m_titleEdit ? m_titleEdit->GetText() : "";
                SendModeMsg(MM_REQ_OPENSTORE, reinterpret_cast<intptr_t>(name.c_str()), 0);
                g_windowMgr.DeleteWindow(WID_MERCHANTSHOPMAKEWND);
            }
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_SETINFO: {
        // The set-up window only moves to its record; its size stays its own.
        auto* info = reinterpret_cast<MERCHANTSHOPMAKEWNDINFO*>(wparam);
        if (!info) return 0;
        if (!info->IsValid()) info->SetDefault();
        m_info = info;
        Move(info->x, info->y);
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// The number passed to a constructor picks the kind of store: 0 for vending and 1 for buying. The
// mirror has a third mode, 2, for selling to another player's buying store. Ids from other groups
// give null.
UIWindow* NewMerchantWindow(int id) {
    switch (id) {
    case WID_MERCHANTITEMWND: return new UIMerchantItemWnd;
    case WID_MERCHANTSHOPMAKEWND: return new UIMerchantShopMakeWnd(0);
    case WID_BUYINGSTOREMAKEWND: return new UIMerchantShopMakeWnd(1);
    case WID_MERCHANTMIRRORITEMWND: return new UIMerchantMirrorItemWnd(0);
    case WID_BUYINGSTOREMIRRORITEMWND: return new UIMerchantMirrorItemWnd(1);
    case WID_BUYINGSTOREMIRRORSELLLISTWND: return new UIMerchantMirrorItemWnd(2);
    case WID_MERCHANTITEMSHOPWND: return new UIMerchantItemShopWnd(0);
    case WID_BUYINGSTOREITEMSHOPWND: return new UIMerchantItemShopWnd(1);
    case WID_MERCHANTITEMPURCHASEWND: return new UIMerchantItemPurchaseWnd(0);
    case WID_BUYINGSTOREITEMSELLWND: return new UIMerchantItemPurchaseWnd(1);
    case WID_MERCHANTITEMMYSHOPWND: return new UIMerchantItemMyShopWnd(0);
    case WID_BUYINGSTOREITEMMYSHOPWND: return new UIMerchantItemMyShopWnd(1);
    default: return nullptr;
    }
}
