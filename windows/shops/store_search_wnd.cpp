/*
 * Runs a store search from form to result list: the edits, radios and check box feed a search
 * whose checks run locally before a request goes out through SendModeMsg. The hits are kept in
 * g_storeSearch, outside the window, so drawing, hit testing and paging read them from there
 * through the page number. UM_UPDATE with wparam 1 carries an answer code and ends the pending
 * search, while wparam 0 just refreshes the page buttons and the status line. m_isSearching spans
 * the time between the two and keeps the find button off meanwhile. Closing the window tells the
 * mode and empties the shared hits.
 */
#include "game/zone_packets.h"
#include "windows/shops/store_search_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/msg_str.h"
#include "app/util.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "session/store_search.h"
#include "session/tables/item_tables.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

// The four edits share one size and row. The lower price edit ends at 275 + 76 = 351 and the upper
// one starts at 364, which leaves the gap where OnDraw puts the "~".
constexpr int kEditWidth = 76, kEditHeight = 16, kEditY = 36, kEditLength = 50;
constexpr int kEditGrey = 232, kFrameGrey = 192;
constexpr uint32_t kPageButtonColour = 0x8E8E8E, kPageButtonHover = 0xEFB700;
constexpr uint32_t kLabelColour = 0x7F3CFF, kLabelOutline = 0xFFFFFF;
constexpr uint32_t kHeaderFill = 0xDFFFFE, kTableOutline = 0xC0C0C0, kSelectedFill = 0xFBDFCA;
constexpr uint32_t kStatusColour = 0x0000FF;
// The first row starts where the header ends, 80 + 20 = 100. OnDraw and RowAt both count rows from
// kFirstRowY, so these three must change together.
constexpr int kTableTop = 80, kHeaderHeight = 20, kFirstRowY = 100;

enum : int {
    kMsgSale = 1778,
    kMsgBuy = 1779,
    kMsgTitle = 1780,
    kMsgStoreName = 1781,
    kMsgAmount = 1782,
    kMsgPrice = 1783,
    kMsgTooMany = 1784,
    kMsgOpenStore = 1785,
    kMsgPartial = 1788,
    kMsgNoGoods = 1797,
    kMsgNoMoreSearches = 1798,
    kMsgNoSuchItem = 1799,
    kMsgNotYet = 1800,
    kMsgCardHint = 1801,
    kMsgSearchesLeft = 1802,
    kMsgNoStores = 1803,
    kMsgBadPrice = 1804,
    kMsgNoItemName = 1809,
    kMsgNoSuchCard = 1812,
    kMsgPrev = 1053,
    kMsgNext = 1054,
    kMsgItem = 1060,
    kMsgSearching = 1102,
    kMsgCash = 1307,
};

// Sets each slot of the shared selection back to "none". ShowStore relies on this before it writes
// the slot of the store it asked for.
void ClearSelection() { g_session.m_storeSearchSelection.fill(kStoreSearchNone); }

// The disabled flag is just the starting state; from then on ApplyItemTextState sets it for the
// card and price edits.
UIEditCtrl* MakeEdit(UIWindow* parent, int x, bool disabled) {
    auto* edit = new UIEditCtrl;
    edit->Create(kEditWidth, kEditHeight);
    edit->Move(x, kEditY);
    edit->SetMaxLength(kEditLength);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    edit->SetFrameColor(kFrameGrey, kFrameGrey, kFrameGrey);
    edit->m_isSingleColorFrame = 0;
    edit->m_isDisabled = disabled ? 1 : 0;
    parent->AddChild(edit);
    return edit;
}

// The id given here is what SendMsg compares with wparam when a UM_TEXTBUTTONCLICK arrives.
UITextButton* MakePageButton(UIWindow* parent, int msgId, int id) {
    auto* button = new UITextButton;
    button->CreateWithText(MsgStr(msgId), static_cast<int>(kPageButtonColour), 0, 12, 0);
    button->FitToText();
    button->m_hoverColour = static_cast<int>(kPageButtonHover);
    button->SetToolTip(MsgStr(msgId));
    button->SetId(id);
    parent->AddChild(button);
    return button;
}

// Centres on the span from..to: a text 12 wide in 330..360 starts at 330 + (30 - 12) / 2 = 339. A
// text wider than its span sticks out on both sides, so callers shorten long ones first.
void TextCentred(UIWindow& w, int from, int to, int y, const char* text, uint32_t colour) {
    const int width = w.GetTextWidth(text, 0, 0, 12, 0);
    w.TextOut(from + (to - from - width) / 2, y, text, 0, 0, 12, colour);
}

}  // namespace

// Accepts a number only in the form "%d" would print it, by converting there and back: "1500"
// passes, while "007" comes back as "7" and "12a" as "12", so both are refused. On refusal price
// is left at 0.
bool ReadPriceText(const std::string& text, int32_t& price) {
    price = 0;
    if (text.empty()) return true;
    const int value = std::atoi(text.c_str());
    char back[16];
    std::snprintf(back, sizeof back, "%d", value);
    if (text != back) return false;
    price = value;
    return true;
}

// Builds the controls from the members' present values, then sends itself a plain UM_UPDATE so
// that the page buttons start out shown or hidden correctly.
void UISerachStoreInfoWnd::OnCreate(int w, int h) {
    auto radio = [&](int x, int msgId) {
        auto* r = new UIRadioBtn;
        r->Create(w / 2, 12);
        r->Move(x, 40);
        r->SetText(MsgStr(msgId));
        AddChild(r);
        return r;
    };
    m_saleRadio = radio(10, kMsgSale);
    m_buyRadio = radio(50, kMsgBuy);
    (m_storeType == 0 ? m_saleRadio : m_buyRadio)->SendMsg(this, UM_SETSTATE, 1, 0, 0, 0);

    // Just the item name can be typed at first; the other three edits open once it holds text.
    m_itemEdit = MakeEdit(this, 100, false);
    m_cardEdit = MakeEdit(this, 187, true);
    m_minPriceEdit = MakeEdit(this, 275, true);
    m_maxPriceEdit = MakeEdit(this, 364, true);

    m_partialCheck = new UICheckBox;
    m_partialCheck->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(kMsgPartial));
    m_partialCheck->Create(160, 12);
    m_partialCheck->Move(100, 60);
    m_partialCheck->m_state = m_isPartial ? 1 : 0;
    AddChild(m_partialCheck);

    m_findButton = MakeBitmapButton(this, kUIFolder + "btn_find.bmp", kUIFolder + "btn_find_a.bmp",
                                    kUIFolder + "btn_find_b.bmp", ID_FIND, w - 45, 56, nullptr);
    m_prevButton = MakePageButton(this, kMsgPrev, ID_PREV);
    // The previous button ends 20 pixels left of the middle and the next button starts 20 pixels
    // right of it; OnDraw centres the page number in that gap.
    m_prevButton->Move(w / 2 - GetTextWidth(MsgStr(kMsgPrev), 0, 0, 12, 0) - 20, h - 21);
    m_nextButton = MakePageButton(this, kMsgNext, ID_NEXT);
    m_nextButton->Move(w / 2 + 20, h - 21);

    AddBaseButton();
    AddCloseButton("", 0);
    SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

// Runs on each process tick and each draw, so it compares before it sets and invalidates only on a
// real change; otherwise the window would ask for a redraw endlessly.
void UISerachStoreInfoWnd::ApplyItemTextState() {
    if (!m_itemEdit) return;
    const bool empty = m_itemEdit->GetText().empty();
    bool changed = false;
    // During a search the find button is left as Search set it; without the m_isSearching test
    // this would switch it on again before the answer came.
    if (m_findButton && !m_isSearching && m_findButton->IsDisabled() != empty) {
        m_findButton->SetDisabled(empty ? 1 : 0);
        changed = true;
    }
    for (UIEditCtrl* edit : {m_cardEdit, m_minPriceEdit, m_maxPriceEdit}) {
        // An edit whose disabled flag already equals "the name is empty" is in the right state and
        // is skipped.
        if (!edit || (edit->m_isDisabled != 0) == empty) continue;
        edit->m_isDisabled = empty ? 1 : 0;
        // An edit being switched off must not keep the keyboard, so the focus goes back to the
        // item name.
        if (empty && g_windowMgr.GetFocusEdit() == edit) g_windowMgr.SetFocusEdit(m_itemEdit);
        changed = true;
    }
    if (changed) Invalidate();
}

void UISerachStoreInfoWnd::OnProcess() { ApplyItemTextState(); }

void UISerachStoreInfoWnd::OnDraw() {
    ApplyItemTextState();
    std::string title = MsgStr(kMsgTitle);
    // The same openKind value makes ShowStore ask before it opens a store.
    if (g_storeSearch.openKind == 1) title = title + "(" + MsgStr(kMsgCash) + ")";
    const int bar = DrawTitleBar(true, title.c_str(), 0);
    DrawBackground(bar, 0, nullptr);

    const struct {
        const char* text;
        int x;
    } labels[] = {{"Type", 5}, {"Item", 98}, {"Card", 185}, {"Zeny", 273}};
    for (const auto& l : labels) TextOutWithOutline(l.x, 20, l.text, 0, kLabelColour, kLabelOutline, 0, 11, 0);
    TextOutWithOutline(353, 38, "~", 0, kLabelColour, kLabelOutline, 0, 11, 0);
    char left[96];
    std::snprintf(left, sizeof left, "%s",
                  FormatMsgText(MsgStr(kMsgSearchesLeft), "d", static_cast<int>(g_storeSearch.searchesLeft)).c_str());
    TextOutWithOutline(286, 60, left, 0, kLabelColour, kLabelOutline, 0, 11, 0);
    // The hint stands in for missing text, so it goes as soon as the edit has the focus or holds
    // something.
    if (m_cardEdit && m_cardEdit->GetText().empty() && !m_cardEdit->HasFocus())
        TextOut(m_cardEdit->GetX() + 2, kEditY + 2, ShortenText(MsgStr(kMsgCardHint), kEditWidth - 4, 0, 12, 0), 0, 0,
                12, kFrameGrey | kFrameGrey << 8 | kFrameGrey << 16);

    FillBox(5, kTableTop, m_w - 10, kHeaderHeight, kHeaderFill);
    // With ten rows of 25 the frame is 10 * 25 + 21 = 271 high. The column borders at 50, 160, 330
    // and 360 are repeated as plain numbers in the row loop and the mouse handlers, so a moved
    // column has to be moved there too.
    DrawRoundBoxOutline(5, kTableTop, m_w - 10, kRowsPerPage * m_rowHeight + 21, kTableOutline);
    DrawBoxOutline(50, kTableTop, 110, 21, kTableOutline);
    DrawBoxOutline(330, kTableTop, 30, 21, kTableOutline);
    FillBox(5, kFirstRowY, m_w - 10, 1, kTableOutline);
    TextCentred(*this, 50, 160, 85, MsgStr(kMsgStoreName), 0);
    TextCentred(*this, 160, 330, 85, MsgStr(kMsgItem), 0);
    TextCentred(*this, 330, 360, 85, MsgStr(kMsgAmount), 0);
    TextCentred(*this, 360, 435, 85, MsgStr(kMsgPrice), 0);

    if (!m_statusText.empty()) TextOut(5, m_h - 20, m_statusText.c_str(), 0, 0, 12, kStatusColour);

    const auto& hits = g_storeSearch.hits;
    const size_t first = FirstHitOfPage();
    // Stops at the end of the page or of the hits, whichever comes first. A page past the hits
    // held draws no rows, as happens after Next has asked for more and before they arrive.
    for (int m = 0; m < kRowsPerPage && first + static_cast<size_t>(m) < hits.size(); ++m) {
        const StoreSearchHit& hit = hits[first + static_cast<size_t>(m)];
        const int y = kFirstRowY + m_rowHeight * m;
        // The last row gets no line under it.
        const bool last = m == kRowsPerPage - 1 || first + static_cast<size_t>(m) + 1 >= hits.size();
        if (m == m_selIndex) FillBox(6, y + 1, m_w - 12, m_rowHeight - 1, kSelectedFill);
        // The cells are 26 high on a step of 25, so neighbouring rows share one border line.
        DrawBoxOutline(50, y, 110, 26, kTableOutline);
        DrawBoxOutline(330, y, 30, 26, kTableOutline);
        if (!last) FillBox(5, y + m_rowHeight, m_w - 10, 1, kTableOutline);
        DrawItemIcon(13, y, hit.item, true);
        TextOut(55, y + 7, ShortenText(hit.storeName.c_str(), 100, 0, 12, 0), 0, 0, 12, 0);
        const std::string name = hit.item.GetFullName();
        TextOut(165, y + 7, ShortenText(name.c_str(), 160, 0, 12, 0), 0, 0, 12, 0);
        TextCentred(*this, 330, 360, y + 7, std::to_string(hit.amount).c_str(), 0);
        // The price is unsigned 32 bits; held to 0x7FFFFFFF first, a larger one shows as
        // 2147483647 instead of turning negative in the cast.
        const int price = static_cast<int>(std::min<uint32_t>(hit.price, 0x7FFFFFFF));
        const std::string priceText = FormatNumberWithCommas(price) + " Z";
        // Starting at 435 minus the text width lines the prices up on their right edge.
        DrawPriceText(price, priceText.c_str(), 435 - GetTextWidth(priceText.c_str(), 0, 0, 12, 0), y + 7);
    }
    const std::string page = " " + std::to_string(m_page) + " ";
    TextCentred(*this, 0, m_w, m_h - 20, page.c_str(), 0);
}

// Maps a point to a row of the current page, the border pixels counting as outside: y = 130 gives
// (130 - 100) / 25 = 1. With 13 hits on page 2, row 2 is hit 12 and counts, while row 3 would be
// hit 13 and gives -1. Callers may index the hits with any row that is not -1.
int UISerachStoreInfoWnd::RowAt(int x, int y) const {
    if (g_storeSearch.hits.empty() || x <= 5 || x >= m_w - 10) return -1;
    if (y <= kFirstRowY || y >= kFirstRowY + kRowsPerPage * m_rowHeight) return -1;
    const int row = (y - kFirstRowY) / m_rowHeight;
    return FirstHitOfPage() + static_cast<size_t>(row) < g_storeSearch.hits.size() ? row : -1;
}

void UISerachStoreInfoWnd::OnRBtnDown(int x, int y) {
    const int row = RowAt(x, y);
    if (row < 0) return;
    m_selIndex = row;
    // A right click in any column selects the row, but the description opens just from the icon or
    // the item name.
    const bool itemColumn = x > 160 && x < 330;
    const bool iconColumn = x >= 6 && x <= 49;
    if (!itemColumn && !iconColumn) return;
    // The description window is handed the address of the item inside the shared hits, which stays
    // valid only while that vector is unchanged.
    const ITEM_INFO& item = g_storeSearch.hits[FirstHitOfPage() + static_cast<size_t>(row)].item;
    if (UIWindow* description = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        description->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UISerachStoreInfoWnd::ShowStore(size_t index) {
    // A copy, so the steps after the question do not depend on the hits staying as they were while
    // the box was open.
    const StoreSearchHit hit = g_storeSearch.hits[index];
    if (g_storeSearch.openKind == 1 && g_windowMgr.ErrorMsg(MsgStr(kMsgOpenStore), 2) != ID_YES) return;
    // The old selection goes before the request and slot 2 takes the owner after it; clearing
    // later would wipe the new owner.
    ClearSelection();
    const StoreSearchShowRequest request{hit.ownerAid, hit.storeId, static_cast<uint16_t>(hit.item.GetItemId())};
    SendModeMsg(MM_REQ_STORE_SEARCH_SHOW, reinterpret_cast<intptr_t>(&request));
    g_session.m_storeSearchSelection[2] = static_cast<int32_t>(hit.ownerAid);
}

void UISerachStoreInfoWnd::OnLBtnDblClk(int x, int y) {
    const int row = RowAt(x, y);
    if (row < 0) return;
    m_selIndex = row;
    // Just the store name column, inside its borders, opens the store; elsewhere a double click
    // only selects the row.
    if (x >= 51 && x <= 159) ShowStore(FirstHitOfPage() + static_cast<size_t>(row));
    Invalidate();
}

void UISerachStoreInfoWnd::OnMouseHover(int x, int y) {
    const int row = RowAt(x, y);
    if (row < 0) return;
    const StoreSearchHit& hit = g_storeSearch.hits[FirstHitOfPage() + static_cast<size_t>(row)];
    const bool storeColumn = x >= 51 && x <= 159;
    if (!storeColumn && !(x > 160 && x < 330) && !(x >= 6 && x <= 49)) return;
    // Snaps the balloon to a grid of 32, so it moves in steps and not with each pixel: x = 165
    // gives 125 / 32 * 32 + 40 = 136, and y = 130 gives 113 / 32 * 32 + 1 = 97.
    int cx = (x - 40) / 32 * 32 + 40, cy = (y - 17) / 32 * 32 + 1;
    GetGlobalCoor(cx, cy);
    const std::string text = storeColumn ? hit.storeName : hit.item.GetFullName();
    // The changed cursor marks the column where a double click acts.
    if (storeColumn) SetModeCursor(2);
    ShowModeBalloon(text, cx, cy, g_session.GetItemNameColor(hit.item));
    Invalidate();
}

// Message id 0 keeps the present status text. m_isSearching has to be cleared before the
// UM_UPDATE, because with no hits held Update would otherwise write the "searching" text over the
// reason.
void UISerachStoreInfoWnd::SearchFailed(int msgId) {
    if (msgId) m_statusText = MsgStr(msgId);
    m_isSearching = false;
    if (m_findButton) m_findButton->SetDisabledAndRedraw(0);
    SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

// Enters the searching state first, so each early way out must leave it again, through
// SearchFailed or an Update with wparam 1. After a request that went out, the state stays until
// the answer.
void UISerachStoreInfoWnd::Search() {
    m_isSearching = true;
    if (m_findButton) m_findButton->SetDisabledAndRedraw(1);
    const std::string itemText = m_itemEdit ? m_itemEdit->GetText() : std::string();
    if (itemText.empty()) return SearchFailed(kMsgNoItemName);
    const std::vector<int32_t> itemIds = SearchItemIdsByName(itemText.c_str(), false, m_isPartial);
    if (itemIds.empty()) return SearchFailed(kMsgNoSuchItem);
    std::vector<int32_t> cardIds;
    const std::string cardText = m_cardEdit ? m_cardEdit->GetText() : std::string();
    if (!cardText.empty()) {
        cardIds = SearchItemIdsByName(cardText.c_str(), true, m_isPartial);
        // A card text that matches nothing ends the search; it is not dropped to search by item
        // alone.
        if (cardIds.empty()) return SearchFailed(kMsgNoSuchCard);
    }
    // Items and cards share one limit of 20: 15 items and 6 cards make 21 and are refused here. It
    // takes the path of the server's own "too many" answer, which also frees the find button.
    if (itemIds.size() + cardIds.size() > kMostIds) {
        SendMsg(this, UM_UPDATE, 1, kTooMany, 0, 0);
        return;
    }
    int32_t minPrice = 0, maxPrice = 0;
    // The text of the upper price is kept because an empty one and a typed 0 both read as 0. A
    // lower price of 500 with an empty upper one passes; with "0" typed it is refused as a bad
    // range.
    const std::string maxText = m_maxPriceEdit ? m_maxPriceEdit->GetText() : std::string();
    if (!ReadPriceText(m_minPriceEdit ? m_minPriceEdit->GetText() : std::string(), minPrice) ||
        !ReadPriceText(maxText, maxPrice) || (!maxText.empty() && maxPrice < minPrice))
        return SearchFailed(kMsgBadPrice);
    // The request lives on this stack frame, so its address is good only for the length of the
    // SendModeMsg call. A result other than 0 ends the search at once, without a message of its
    // own.
    const StoreSearchFindRequest request{static_cast<uint8_t>(m_storeType), maxPrice, minPrice, itemIds, cardIds};
    if (SendModeMsg(MM_REQ_STORE_SEARCH_FIND, reinterpret_cast<intptr_t>(&request)) != 0) return SearchFailed(0);
    m_statusText.clear();
}

// Handles both kinds of refresh: an answer with its code when fromServer is 1, or else a local one
// that may show the "searching" text.
void UISerachStoreInfoWnd::Update(intptr_t fromServer, intptr_t code) {
    if (fromServer == 1) {
        m_statusText.clear();
        bool stop = false;
        switch (code) {
        case kNoStores:
            // With no stores the old hits and the "more" mark go too, so neither rows nor a next
            // button remain from the search before.
            m_page = 1;
            g_storeSearch.hits.clear();
            g_storeSearch.moreResults = 0;
            m_statusText = MsgStr(kMsgNoStores);
            break;
        case kTooMany: m_statusText = MsgStr(kMsgTooMany); break;
        case kNoMoreSearches: m_statusText = MsgStr(kMsgNoMoreSearches); break;
        case kNotYet: stop = true; break;
        case kNoGoods:
            ClearSelection();
            stop = true;
            break;
        // This code returns to page 1. Codes without a case keep m_page, so a page that Next has
        // already moved to stays.
        case kFirstPage: m_page = 1; break;
        default: break;
        }
        // The answer has come, whatever it is: the next search may go out.
        m_isSearching = false;
        if (m_findButton) m_findButton->SetDisabledAndRedraw(0);
        if (stop) {
            // The box opens after the searching state is cleared. These two codes return without
            // touching the page buttons.
            g_windowMgr.ErrorMsg(MsgStr(code == kNotYet ? kMsgNotYet : kMsgNoGoods));
            return;
        }
    } else if (g_storeSearch.hits.empty() && m_isSearching) {
        m_statusText = MsgStr(kMsgSearching);
    }
    const size_t held = g_storeSearch.hits.size();
    if (m_prevButton) m_prevButton->SetShow(m_page != 1 ? 1 : 0);
    // Next is offered while hits remain beyond this page or the server has more: with 25 held,
    // page 2 shows it because 20 < 25, while page 3 needs moreResults.
    if (m_nextButton)
        m_nextButton->SetShow(g_storeSearch.moreResults || static_cast<size_t>(m_page) * kRowsPerPage < held ? 1 : 0);
    Invalidate();
}

// The window deletes itself last, after the mode is told and the shared state it leaves behind is
// emptied.
void UISerachStoreInfoWnd::Close() {
    SendModeMsg(MM_REQ_STORE_SEARCH_CLOSE);
    ClearSelection();
    g_storeSearch.hits.clear();
    g_windowMgr.DeleteWindow(WID_SEARCHSTOREINFOWND);
}

int UISerachStoreInfoWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                  intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case ID_SYS_CLOSE: Close(); return 0;
        case ID_CHECKBOX: m_isPartial = m_partialCheck && m_partialCheck->m_state != 0; return 0;
        case ID_RADIOBTN:
            // The sender tells which radio was pressed. Both are then set from m_storeType, so
            // exactly one stays on.
            if (sender != m_saleRadio && sender != m_buyRadio) return 0;
            m_storeType = sender == m_buyRadio ? 1 : 0;
            if (m_saleRadio) m_saleRadio->SendMsg(this, UM_SETSTATE, m_storeType == 0, 0, 0, 0);
            if (m_buyRadio) m_buyRadio->SendMsg(this, UM_SETSTATE, m_storeType == 1, 0, 0, 0);
            return 0;
        case ID_FIND: Search(); return 0;
        default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
        }
    case UM_UPDATE: Update(wparam, lparam); return 0;
    case UM_TEXTBUTTONCLICK: {
        const size_t held = g_storeSearch.hits.size();
        if (wparam == ID_PREV) {
            if (m_page <= 1) return 0;
            --m_page;
            // The selection is a row of the page, not a hit, so it is dropped here; kept, it would
            // mark an unrelated hit on the other page.
            m_selIndex = -1;
            SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
        } else if (wparam == ID_NEXT) {
            m_selIndex = -1;
            // Hits already held are paged without a request; the server is asked only once they
            // run out.
            if (static_cast<size_t>(m_page) * kRowsPerPage < held) {
                ++m_page;
                SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
            } else if (g_storeSearch.moreResults) {
                // The page moves on before the request: with 30 held, page 4 starts at hit 30 and
                // stays empty until the hits grow.
                ++m_page;
                SendModeMsg(MM_REQ_STORE_SEARCH_MORE);
            }
        }
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// Gives nullptr for an id that is not this window's.
UIWindow* NewStoreSearchWindow(int id) { return id == WID_SEARCHSTOREINFOWND ? new UISerachStoreInfoWnd : nullptr; }
