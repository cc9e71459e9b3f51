/*
 * Runs the auction window with its browse, register, selling and buying tabs, the message window
 * that confirms a bid or an ending, and the picture menu behind a right click. The controls are
 * made once in OnCreate, and Layout then moves those the current tab needs into view. Requests
 * leave through SendModeMsg, the auctions shown are read from the session's list, and UM_UPDATE
 * lays the window out and redraws it. A selection is kept as an auction id, which the menu and the
 * message window carry on until OK sends the bid or the ending.
 */
#include "windows/social/auction_wnd.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_types.h"
#include "session/mail_lists.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/image_menu.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_base_wnd.h"

namespace {

// Parking coordinate for controls the current tab does not use: they are moved off the window
// instead of being destroyed. The 80 wide search edit parked here ends at -20, so a much wider
// control would need a larger offset.
constexpr int kHidden = -100;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kPageColour = 0xC0C0C0;
constexpr uint32_t kSelectedFill = 0xE3DFFE;
constexpr int kNameColour = 0, kPressedColour = 0x9A9AFF;
constexpr int kRightClick = UM_TEXTBUTTONRCLICK, kIconRightClick = UM_BITMAPBUTTON2_RCLICK;

// "유저인터페이스\item\사과.bmp": the icon an empty row shows.
const std::string kPlaceholderIcon = kUIFolder + "item\\\xBB\xE7\xB0\xFA.bmp";

std::string Basic(const std::string& stem) { return kUIBasicFolder + stem; }

UIBitmapButton* StateButton(UIWindow* parent, const std::string& stem, int id) {
    return MakeBitmapButton(parent, Basic(stem + ".bmp"), Basic(stem + "_a.bmp"), Basic(stem + "_a.bmp"), id, kHidden,
                            kHidden, nullptr);
}

void Caption(UITextButton* b, const std::string& text, int colour) {
    b->CreateWithText(text, colour, 0, 12, 0);
    b->m_hoverColour = kPressedColour;
}

UITextButton* TextButton(UIWindow* parent, int id, int colour, const std::string& caption) {
    auto* b = new UITextButton();
    Caption(b, caption, colour);
    b->SetId(id);
    b->Move(kHidden, kHidden);
    parent->AddChild(b);
    return b;
}

UIBitmapButton2* IconButton(UIWindow* parent) {
    auto* b = new UIBitmapButton2();
    for (int s = 0; s < 3; ++s) b->SetBitmapName(kPlaceholderIcon, s);
    b->Create(24, 24);
    b->Move(kHidden, kHidden);
    parent->AddChild(b);
    return b;
}

// The length limit is set before the text. The 11 used for prices leaves room for the commas, as
// in 100,000,000. A null text leaves the field empty.
UIEditCtrl* Edit(UIWindow* parent, int w, int maxLength, const char* text) {
    auto* e = new UIEditCtrl2();
    e->Create(w, 16);
    e->SetMaxLength(maxLength);
    e->SetBackColor(255, 255, 255);
    e->Move(kHidden, kHidden);
    parent->AddChild(e);
    if (text) e->SetText(text);
    return e;
}

UIRadioBtn* Radio(UIWindow* parent, int w, const char* caption) {
    auto* r = new UIRadioBtn();
    r->Create(w, 12);
    r->SetText(caption);
    r->Move(kHidden, kHidden);
    parent->AddChild(r);
    return r;
}

void Line(const char* text, uint32_t colour) { g_windowMgr.SendMsg(UIWM_CHAT_ADD, text, colour); }

// Takes endTime as seconds since the epoch and shows it in the local time zone. Message 1066 is
// used as the strftime pattern, so its text must stay a valid one. A time that cannot be converted
// gives an empty string.
std::string EndTimeText(uint32_t endTime) {
    char when[64] = {};
    const std::time_t t = static_cast<std::time_t>(endTime);
    std::tm local{};
    if (localtime_r(&t, &local)) std::strftime(when, sizeof when, MsgStr(1066), &local);
    return when;
}

std::string PricesText(const AuctionRecord& r) {
    return FormatNumberWithCommas(r.price) + " / " + FormatNumberWithCommas(r.buyNowPrice);
}

std::string IconToolTip(const ITEM_INFO& item) {
    // The "sd" string describes the arguments that follow, a string and then an int, so it has to
    // change along with them. The finished tip is cut to 159 bytes below.
    std::string tip = FormatMsgText(MsgStr(183), "sd", item.GetFullName().c_str(), static_cast<int>(item.m_num));
    if (tip.size() > 159) tip.resize(159);
    return tip;
}

std::string IconName(const ITEM_INFO& item) {
    char name[260] = {};
    g_session.GetItemBmpName(item.m_itemName.c_str(), name, item.m_isIdentified);
    return name;
}

void ShowIcon(UIBitmapButton2* icon, const ITEM_INFO& item) {
    const std::string name = IconName(item);
    for (int s = 0; s < 3; ++s) icon->SetBitmapName(name, s);
    icon->SetToolTip(IconToolTip(item).c_str());
}

// A text button's caption cut to a width, centred in a column.
void PlaceText(UIWindow& wnd, UITextButton* b, const std::string& text, int cut, int column, int from, int y) {
    // The caption is set before the move because the centring reads the button's width. With a
    // column of 72 starting at 309, a 40 wide caption lands at 309 + 16 = 325. The tool tip keeps
    // the full text, so a shortened name can still be read.
    const std::string shown = wnd.ShortenText(text.c_str(), cut, 0, 12, 0);
    Caption(b, shown, b->m_normalColour);
    b->SetToolTip(text.c_str());
    b->Move(from + (column - b->GetWidth()) / 2, y);
}

}  // namespace

// Builds an item from an auction record so that names, icons and descriptions can use the ordinary
// item code. A record with item id 0 returns a default item with no field filled in; callers test
// m_itemIndex before they use the result.
ITEM_INFO AuctionItem(const AuctionRecord& r) {
    ITEM_INFO item;
    if (r.itemId == 0) return item;
    item.SetItemName(r.itemId);
    item.m_itemIndex = r.itemId;
    item.m_itemType = r.itemType;
    item.m_num = r.amount;
    item.m_isIdentified = r.isIdentified;
    item.m_isDamaged = r.isDamaged;
    item.m_refiningLevel = r.refiningLevel;
    for (int i = 0; i < 4; ++i) item.m_slot[i] = r.cards[i];
    return item;
}

// ---- UIAuctionWnd ----

void UIAuctionWnd::OnCreate(int w, int) {
    MakeBitmapButton(this, Basic("close.bmp"), Basic("close_a.bmp"), Basic("close_a.bmp"), ID_SYS_CLOSE, w - 15, 2,
                     "Close");
    static constexpr struct {
        const char* stem;
        int id, x;
    } kTabs[] = {{"auction_view", kTabView, 6},
                 {"auction_add", kTabAdd, 77},
                 {"auction_sell", kTabSell, 148},
                 {"auction_buy", kTabBuy, 218}};
    for (const auto& t : kTabs) {
        const std::string stem = t.stem;
        MakeBitmapButton(this, Basic(stem + ".bmp"), Basic(stem + "_a.bmp"), Basic(stem + "_a.bmp"), t.id, t.x, 264,
                         nullptr);
    }
    for (int r = 0; r < kRows; ++r) {
        m_icons[r] = IconButton(this);
        m_names[r] = TextButton(this, kNameButton, kNameColour, "");
        m_sellers[r] = TextButton(this, 0, kNameColour, "");
        m_buyers[r] = TextButton(this, 0, kNameColour, "");
    }
    m_addIcon = IconButton(this);
    m_addName = TextButton(this, 0, kNameColour, "");
    const char* player = g_session.GetPlayerName();
    m_playerName = TextButton(this, 0, kNameColour, ShortenText(player ? player : "", 83, 0, 12, 0));
    m_priceEdit = Edit(this, 65, 11, "10,000,000");
    m_buyNowEdit = Edit(this, 65, 11, "10,000,001");
    m_hoursEdit = Edit(this, 28, 2, nullptr);
    m_searchEdit = Edit(this, 80, 246, nullptr);
    const std::string search = Basic("search.bmp");
    m_searchButton = MakeBitmapButton(this, search, search, search, kSearchButton, kHidden, kHidden, MsgStr(1095));
    m_addButton = StateButton(this, "add", kAddButton);
    m_cancelButton = StateButton(this, "cancel", ID_CANCEL);
    m_finishButton = StateButton(this, "finish", kFinishButton);
    m_buyButton = StateButton(this, "buy", kBuyButton);
    m_prev = TextButton(this, kPrevPage, static_cast<int>(kPageColour), MsgStr(1053));
    m_next = TextButton(this, kNextPage, static_cast<int>(kPageColour), MsgStr(1054));
    static constexpr int kClassCaptions[4] = {1091, 113, 1092, 1093};
    for (int i = 0; i < 4; ++i) m_classRadios[i] = Radio(this, 60, MsgStr(kClassCaptions[i]));
    m_modeRadios[0] = Radio(this, 70, MsgStr(1061));
    m_modeRadios[1] = Radio(this, 70, MsgStr(1094));
    // The radios are brought in line with the stored indices here, since creating them marks none
    // of them as chosen.
    m_classRadios[m_classIndex]->SendMsg(this, UM_SETSTATE, 1, 0, 0, 0);
    m_modeRadios[m_modeIndex]->SendMsg(this, UM_SETSTATE, 1, 0, 0, 0);
    // Must stay last: Layout moves the row controls, edits, buttons and radios through their
    // pointers without a null check, so they have to exist by now.
    Layout();
}

// Looks the selection up by id at the time of each call, because the session's list can be cleared
// or refilled while an id is still selected. Returns null for no selection (id 0) or an id no
// longer listed. The pointer goes into the list itself, so do not keep it across a change of the
// list.
const AuctionRecord* UIAuctionWnd::SelectedRecord() const {
    if (m_selAuctionId == 0) return nullptr;
    for (const AuctionRecord& r : g_session.m_auctionList)
        if (r.auctionId == m_selAuctionId) return &r;
    return nullptr;
}

// Sets the id and the row together, since OnDraw highlights by row while commands work by id. An
// id that is not in the list returns false and leaves the earlier selection as it was.
bool UIAuctionWnd::Select(int auctionId) {
    const auto& list = g_session.m_auctionList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].auctionId == auctionId) {
            m_selAuctionId = auctionId;
            m_selRow = static_cast<int32_t>(i % kRows);
            return true;
        }
    return false;
}

// Works in two passes: first the movable controls are parked off the window, then the ones for the
// current tab are placed. A control left out of the first pass would stay visible after a tab
// change, so a new one has to be added there as well as to its tab.
void UIAuctionWnd::Layout() {
    for (int r = 0; r < kRows; ++r)
        for (UIWindow* c : std::initializer_list<UIWindow*>{m_icons[r], m_names[r], m_sellers[r], m_buyers[r]})
            c->Move(kHidden, kHidden);
    for (UIWindow* c : std::initializer_list<UIWindow*>{
             m_addIcon,        m_addName,        m_playerName,     m_priceEdit,     m_buyNowEdit,
             m_hoursEdit,      m_searchEdit,     m_searchButton,   m_addButton,     m_cancelButton,
             m_finishButton,   m_buyButton,      m_prev,           m_next,          m_classRadios[0],
             m_classRadios[1], m_classRadios[2], m_classRadios[3], m_modeRadios[0], m_modeRadios[1]})
        c->Move(kHidden, kHidden);
    const auto& list = g_session.m_auctionList;
    const bool listTab = m_tab != kAdd;
    // OnDraw repeats these row positions for the prices, times and highlight, so both places must
    // change together. On the view tab row 2 starts at 70 + 34 * 2 = 138, on the selling and
    // buying tabs at 72 + 38 * 2 = 148.
    const int rowStep = m_tab == kView ? 34 : 38, rowTop = m_tab == kView ? 70 : 72;
    for (size_t i = 0; listTab && i < list.size() && i < static_cast<size_t>(kRows); ++i) {
        const AuctionRecord& rec = list[i];
        const int r = static_cast<int>(i), y = rowTop + rowStep * r;
        const ITEM_INFO item = AuctionItem(rec);
        // The auction id doubles as the icon's control id, and the icon's right click in SendMsg
        // finds the record by it. The name button carries the same id in m_userValue.
        m_icons[r]->SetId(rec.auctionId);
        if (item.m_itemIndex) ShowIcon(m_icons[r], item);
        m_icons[r]->Move(m_tab == kView ? 21 : 20, y - 4);
        const std::string name = item.m_itemIndex ? item.GetFullName() : std::string();
        m_names[r]->m_normalColour = static_cast<int>(item.GetNameColor());
        m_names[r]->m_userValue = rec.auctionId;
        if (m_tab == kView) {
            const std::string shown = ShortenText(name.c_str(), 86, 0, 12, 0);
            Caption(m_names[r], shown, m_names[r]->m_normalColour);
            m_names[r]->SetToolTip(name.c_str());
            m_names[r]->Move((86 - m_names[r]->GetWidth()) / 2 + 68, y + 2);
            if (!rec.seller.empty()) PlaceText(*this, m_sellers[r], rec.seller, 72, 72, 309, y + 2);
            if (!rec.buyer.empty()) PlaceText(*this, m_buyers[r], rec.buyer, 72, 72, 384, y + 2);
        } else {
            PlaceText(*this, m_names[r], name, 99, 99, 68, y + 2);
            // The two own lists have one column for the other party: the buyer when selling, the
            // seller when buying. It reuses the seller buttons, and m_buyers stays parked.
            const std::string& other = m_tab == kSelling ? rec.buyer : rec.seller;
            if (!other.empty()) PlaceText(*this, m_sellers[r], other, 93, 93, 344, y + 2);
        }
    }
    switch (m_tab) {
    case kView:
        m_prev->Move(325, 240);
        m_next->Move(400, 240);
        // Both page buttons are placed and enabled first, then the one with nowhere to go is taken
        // away. On page 1 of 3 just the next button remains, on page 3 of 3 just the previous one.
        // A page count of 0, as after a new class is chosen, hides next until a count arrives.
        m_prev->SetDisabled(0);
        m_next->SetDisabled(0);
        if (m_page <= 1) {
            m_prev->Move(kHidden, kHidden);
            m_prev->SetDisabled(1);
        }
        if (m_pageCount == 0 || m_page >= m_pageCount) {
            m_next->Move(kHidden, kHidden);
            m_next->SetDisabled(1);
        }
        for (int i = 0; i < 4; ++i) m_classRadios[i]->Move(std::array<int, 4>{10, 73, 123, 173}[i], 242);
        m_modeRadios[0]->Move(292, 272);
        m_modeRadios[1]->Move(362, 272);
        m_searchEdit->Move(427, 270);
        m_searchButton->Move(515, 265);
        break;
    case kAdd:
        m_priceEdit->Move(162, 80);
        m_buyNowEdit->Move(240, 80);
        m_hoursEdit->Move(420, 80);
        m_addButton->Move(438, 265);
        m_cancelButton->Move(496, 265);
        // Centres the player's name in an 83 wide column from x 310, the width OnCreate shortened
        // it to: a 43 wide name is placed at 330.
        m_playerName->Move(310 + (83 - m_playerName->GetWidth()) / 2, 80);
        if (m_addItem.m_itemIndex) {
            m_addIcon->Move(20, 74);
            m_addName->Move(63 + (94 - m_addName->GetWidth()) / 2, 80);
        }
        break;
    case kSelling:
        m_finishButton->SetDisabled(1);
        m_cancelButton->SetDisabled(1);
        // The finish and cancel buttons come into view when the selected auction is still in the
        // list, as their commands act on that record.
        if (SelectedRecord()) {
            m_finishButton->SetDisabled(0);
            m_cancelButton->SetDisabled(0);
            m_finishButton->Move(438, 265);
            m_cancelButton->Move(496, 265);
        }
        break;
    case kBuying:
        m_buyButton->Move(465, 265);
        m_buyButton->SetDisabled(SelectedRecord() ? 0 : 1);
        break;
    default: break;
    }
}

// Derived from the hours field alone. Empty or non-numeric text counts as 0 and gives no fee, a
// negative number is raised to 0, and anything above kMaxHours is charged as kMaxHours.
int UIAuctionWnd::Fee() const {
    const int hours = m_hoursEdit ? std::atoi(m_hoursEdit->GetText().c_str()) : 0;
    return std::clamp(hours, 0, kMaxHours) * kFeePerHour;
}

// Normalises the register fields. A price field that has the focus is left alone, because
// rewriting it would disturb the typing. The buy-now price is raised to at least one above the
// price and then capped at kMaxPrice: with a price of 500, a buy-now of 300 becomes 501. The hours
// are corrected even while being typed, but just when they are out of range, so an empty field
// stays empty.
void UIAuctionWnd::TidyAddEdits() {
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    const int price = std::min(ParseCommaNumber(m_priceEdit->GetText().c_str()), kMaxPrice);
    if (focus != m_priceEdit) m_priceEdit->SetText(FormatNumberWithCommas(price).c_str());
    if (focus != m_buyNowEdit) {
        const int buyNow = std::min(std::max(ParseCommaNumber(m_buyNowEdit->GetText().c_str()), price + 1), kMaxPrice);
        m_buyNowEdit->SetText(FormatNumberWithCommas(buyNow).c_str());
    }
    const std::string& hoursText = m_hoursEdit->GetText();
    if (!hoursText.empty()) {
        const int hours = std::atoi(hoursText.c_str());
        if (hours < 0 || hours > kMaxHours)
            m_hoursEdit->SetText(std::to_string(std::clamp(hours, 0, kMaxHours)).c_str());
    }
}

void UIAuctionWnd::OnDraw() {
    // The selling and buying tabs share the third background.
    const char* bg = m_tab == kView ? "auction_bg_0.bmp" : m_tab == kAdd ? "auction_bg_1.bmp" : "auction_bg_2.bmp";
    DrawBitmap(0, 0, GetUIBitmap(Basic(bg)), false);
    static constexpr int kTabNames[4] = {1056, 1057, 1058, 1059};
    char caption[160];
    std::snprintf(caption, sizeof caption, "%s - %s", MsgStr(1055), MsgStr(kTabNames[m_tab & 3]));
    // The caption is drawn twice, first in kWhite one pixel to the right and down, then in colour
    // 0 on top, so the order matters.
    TextOut(11, 3, caption, 0, 0, 12, kWhite);
    TextOut(10, 2, caption, 0, 0, 12, 0);
    TextOut(16, 30, MsgStr(1060), 0, 0, 12, 0);
    const auto& list = g_session.m_auctionList;
    const size_t shown = std::min(list.size(), static_cast<size_t>(kRows));
    if (m_tab == kView) {
        static constexpr int kHeads[5][2] = {{1061, 88}, {1062, 177}, {1063, 327}, {1064, 401}, {1065, 480}};
        for (const auto& [msg, x] : kHeads) TextOut(x, 30, MsgStr(msg), 0, 0, 12, 0);
        FillBox(428, 286, 78, 1, 0x9994FE);
        // The button follows the search text at each draw, so an emptied field disables it.
        m_searchButton->SetDisabled(m_searchEdit->GetText().empty() ? 1 : 0);
        for (size_t i = 0; i < shown; ++i) {
            const int y = 70 + 34 * static_cast<int>(i);
            // The row number alone is not enough: the list may have changed since the selection,
            // so the bar is drawn just while the selected id is still listed.
            if (static_cast<int>(i) == m_selRow && SelectedRecord()) FillBox(1, y - 8, 548, 31, kSelectedFill);
            const std::string prices = PricesText(list[i]);
            // Prices are centred in a 150 wide column starting at 156; a 90 wide text therefore
            // starts at 186.
            TextOut(156 + (150 - GetTextWidth(prices.c_str(), 0, 0, 12, 0)) / 2, y + 2, prices.c_str(), 0, 0, 12, 0);
            const std::string when = EndTimeText(list[i].endTime);
            TextOut(459 + (90 - GetTextWidth(when.c_str(), 0, 0, 12, 0)) / 2, y + 2, when.c_str(), 0, 0, 12, 0);
        }
        char pages[32];
        std::snprintf(pages, sizeof pages, "%d / %d", m_page, m_pageCount);
        TextOut(362, 242, pages, 0, 0, 12, kPageColour);
        if (shown == 0) {
            // An empty list has two meanings. m_searching is set when a search starts and cleared
            // by a UM_UPDATE with a non-zero wparam; until then message 1102 stands in for 1069.
            if (m_searching)
                TextOut(250, 100, MsgStr(1102), 0, 0, 12, 0);
            else
                TextOut(200, 100, MsgStr(1069), 0, 0, 12, 0);
        }
    } else if (m_tab == kAdd) {
        static constexpr int kHeads[5][2] = {{1061, 88}, {1062, 180}, {1063, 334}, {1067, 406}, {1068, 490}};
        for (const auto& [msg, x] : kHeads) TextOut(x, 30, MsgStr(msg), 0, 0, 12, 0);
        FillBox(164, 96, 63, 1, 0xC2C2C2);
        FillBox(242, 96, 63, 1, 0xC2C2C2);
        FillBox(417, 96, 24, 1, 0xC2C2C2);
        TextOut(233, 82, "/", 0, 0, 12, 0);
        // Tidying happens as part of drawing, so a field is put in order on the first redraw after
        // it loses the focus. It runs before the fee is drawn, and the fee then agrees with the
        // hours shown.
        TidyAddEdits();
        TextOut(526, 82, "Z", 0, 0, 12, 0);
        TextOutRight(520, 82, FormatNumberWithCommas(Fee()).c_str(), 0, 0, 12, 0);
    } else {
        static constexpr int kHeads[3][2] = {{1061, 97}, {1062, 206}, {1065, 471}};
        for (const auto& [msg, x] : kHeads) TextOut(x, 30, MsgStr(msg), 0, 0, 12, 0);
        TextOut(375, 30, MsgStr(m_tab == kSelling ? 1064 : 1063), 0, 0, 12, 0);
        for (size_t i = 0; i < shown; ++i) {
            const int y = 72 + 38 * static_cast<int>(i);
            if (static_cast<int>(i) == m_selRow && SelectedRecord()) FillBox(1, y - 8, 548, 31, kSelectedFill);
            const std::string prices = PricesText(list[i]);
            TextOut(170 + (171 - GetTextWidth(prices.c_str(), 0, 0, 12, 0)) / 2, y + 2, prices.c_str(), 0, 0, 12, 0);
            const std::string when = EndTimeText(list[i].endTime);
            TextOut(440 + (109 - GetTextWidth(when.c_str(), 0, 0, 12, 0)) / 2, y + 2, when.c_str(), 0, 0, 12, 0);
        }
        if (shown == 0) TextOut(200, 100, MsgStr(m_tab == kSelling ? 1070 : 1071), 0, 0, 12, 0);
    }
    if (UIWindow* message = g_windowMgr.GetWindow(WID_AUCTIONMSGWND)) message->Invalidate();
}

// Remembers the kind of search so that the page buttons can repeat it with another m_page. Types 0
// to 3 are the class radios, 4 is a name search and 5 a number search. Despite its name,
// m_auctionListPage holds the search value, for example the number of a type 5 search. For type 4
// the value is ignored and a pointer to the session's stored name is sent.
void UIAuctionWnd::Search(int type, intptr_t value) {
    g_session.m_auctionListKind = type;
    if (type != 4) g_session.m_auctionListPage = static_cast<int32_t>(value);
    const intptr_t sent = type == 4 ? reinterpret_cast<intptr_t>(g_session.m_auctionSearchName.c_str()) : value;
    SendModeMsg(MM_AUCTION_SEARCH, type, sent, m_page);
}

void UIAuctionWnd::CloseImageMenu() {
    if (g_windowMgr.GetWindow(WID_IMGMENUWND)) g_windowMgr.DeleteWindow(WID_IMGMENUWND);
}

// Replaces a message window that is already open, so a new request starts from a fresh one. The
// mode is set first, then the auction's id, name and price. Without a record, or with one that has
// no item, the window gets its mode and nothing else.
void UIAuctionWnd::OpenMessage(int mode, const AuctionRecord* record, bool buyNowPrice) {
    if (g_windowMgr.GetWindow(WID_AUCTIONMSGWND)) g_windowMgr.DeleteWindow(WID_AUCTIONMSGWND);
    UIWindow* message = g_windowMgr.MakeWindow(WID_AUCTIONMSGWND);
    if (!message) return;
    message->SendMsg(this, UM_SETSTATE, mode, 0, 0, 0);
    if (!record) return;
    const ITEM_INFO item = AuctionItem(*record);
    if (!item.m_itemIndex) return;
    // The name is passed as a raw pointer into this local string, which lives until the call
    // returns; UIAuctionMsgWnd copies it into m_itemName.
    const std::string name = item.GetFullName();
    message->SendMsg(this, UM_SETINFO, record->auctionId, reinterpret_cast<intptr_t>(name.c_str()),
                     buyNowPrice ? record->buyNowPrice : record->price, 0);
}

void UIAuctionWnd::Register() {
    // A registration still under way blocks a second one, so a repeated press ends in a chat line
    // and sends nothing.
    if (g_session.m_isPostRequestPending) {
        Line(MsgStr(m_addItem.m_itemIndex ? 1074 : 1073), kWhite);
        return;
    }
    if (!m_addItem.m_itemIndex) {
        Line(MsgStr(1073), kWhite);
        return;
    }
    const int price = ParseCommaNumber(m_priceEdit->GetText().c_str());
    const int buyNow = ParseCommaNumber(m_buyNowEdit->GetText().c_str());
    const int hours = ParseCommaNumber(m_hoursEdit->GetText().c_str());
    // Price, buy-now price and hours must all be above zero. The button is disabled as soon as the
    // request goes out, and the register tab enables it again when it is opened.
    if (price > 0 && buyNow > 0 && hours > 0) {
        m_addButton->SetDisabled(1);
        SendModeMsg(MM_AUCTION_REGISTER, price, buyNow, hours);
        g_session.m_isPostRequestPending = 1;
        return;
    }
    Line(MsgStr(1072), kWhite);
    // Puts the cursor in the first field that failed, in the order price, buy-now, hours. With
    // price 500, buy-now 501 and hours 0 the focus goes to the hours.
    g_windowMgr.SetFocusEdit(price <= 0 ? m_priceEdit : buyNow > 0 ? m_hoursEdit : m_buyNowEdit);
}

// While the exchange window is open, the drop is left to the base class. Otherwise a drag from the
// inventory goes through UM_DROPITEM to DropItem, which ends the drag itself, and a drag from
// elsewhere is ended here.
void UIAuctionWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    const GameDragInfo* drag = CurrentDrag();
    if (g_windowMgr.GetWindow(WID_EXCHANGEWND)) {
        UIFrameWnd::DragAndDrop(x, y, info);
        return;
    }
    if (drag && drag->source == DRAG_INVENTORY)
        SendMsg(this, UM_DROPITEM, 0, 0, 0, 0);
    else
        EndDrag();
}

void UIAuctionWnd::ClearAddItem() {
    m_addItem = ITEM_INFO();
    SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

// Takes the dragged inventory item as the one to register. On a tab other than the register tab,
// or for another drag source, nothing is taken, but the layout is still refreshed and the drag
// ended.
void UIAuctionWnd::DropItem() {
    const GameDragInfo* drag = CurrentDrag();
    if (m_tab == kAdd && drag && drag->source == DRAG_INVENTORY) {
        // The item chosen before is released first, even if the new one is then refused. After a
        // refusal m_addItem stays empty, and Layout keeps the icon and name parked.
        if (m_addItem.m_itemIndex) SendModeMsg(MM_AUCTION_RESETADD, 1);
        const ITEM_INFO dropped = g_session.GetInventoryItem(drag->index);
        m_addItem = ITEM_INFO();
        if (!dropped.m_isIdentified) {
            Line(MsgStr(1171), kRed);
        } else if (dropped.m_itemType >= 0 && dropped.m_itemType <= 2) {
            // Items of type 0, 1 and 2 are refused; type 3 and above can go on.
            Line(MsgStr(1172), kRed);
        } else {
            m_addItem.m_itemType = dropped.m_itemType;
            m_addItem.m_itemIndex = dropped.m_itemIndex;
            // One piece is registered whatever the size of the stack: dropping a stack of 50 still
            // sets 1 here and sends 1 below.
            m_addItem.m_num = 1;
            m_addItem.m_isIdentified = dropped.m_isIdentified;
            m_addItem.m_itemName = dropped.m_itemName;
            for (int i = 0; i < 4; ++i) m_addItem.m_slot[i] = dropped.m_slot[i];
            m_addItem.m_refiningLevel = dropped.m_refiningLevel;
            const std::string name = m_addItem.GetFullName();
            Caption(m_addName, ShortenText(name.c_str(), 94, 0, 12, 0), kNameColour);
            m_addName->SetToolTip(name.c_str());
            ShowIcon(m_addIcon, m_addItem);
            SendModeMsg(MM_AUCTION_SETITEM, m_addItem.m_itemIndex, 1);
        }
    }
    Layout();
    Invalidate();
    EndDrag();
}

void UIAuctionWnd::OnLBtnDown(int x, int y) { UIFrameWnd::OnLBtnDown(x, y); }

void UIAuctionWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    CloseImageMenu();
    // A click on the window itself drops the selection. The id 0 and row -1 stand for nothing
    // selected and are cleared together, so neither the highlight nor the buttons keep an old
    // auction.
    m_selAuctionId = 0;
    m_selRow = -1;
    SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

void UIAuctionWnd::OnRBtnUp(int, int) {
    CloseImageMenu();
    m_selAuctionId = 0;
    m_selRow = -1;
    SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

void UIAuctionWnd::Command(UIWindow* sender, int id) {
    switch (id) {
    case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_AUCTIONWND); return;
    case ID_CANCEL:
        if (m_tab == kAdd) {
            g_session.m_isPostRequestPending = 0;
            SendModeMsg(MM_AUCTION_RESETADD, 1);
            g_windowMgr.DeleteWindow(WID_AUCTIONWND);
        } else if (m_tab == kSelling) {
            if (const AuctionRecord* r = SelectedRecord()) {
                SendModeMsg(MM_AUCTION_CANCEL, r->auctionId);
                m_page = 1;
                Search(g_session.m_auctionListKind, g_session.m_auctionListPage);
            }
        }
        return;
    case ID_RADIOBTN: {
        // Both radio groups arrive under one id and are told apart by the sender. A class radio
        // starts a search at once, with its index as the type; a mode radio just changes how the
        // next search text is read. Either way the page returns to 1 and the page count becomes
        // unknown.
        m_page = 1;
        m_pageCount = 0;
        for (int i = 0; i < 4; ++i)
            if (sender == m_classRadios[i]) {
                // The list is emptied and m_searching set before the update, so the window shows
                // the waiting message instead of the old rows until a result arrives.
                g_session.m_auctionList.clear();
                m_searching = 1;
                m_classIndex = i;
                for (int j = 0; j < 4; ++j) m_classRadios[j]->SendMsg(this, UM_SETSTATE, j == i, 0, 0, 0);
                SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
                Search(i, 0);
                return;
            }
        for (int i = 0; i < 2; ++i)
            if (sender == m_modeRadios[i]) {
                m_modeIndex = i;
                for (int j = 0; j < 2; ++j) m_modeRadios[j]->SendMsg(this, UM_SETSTATE, j == i, 0, 0, 0);
            }
        return;
    }
    case kTabView:
        m_tab = kView;
        m_classIndex = m_modeIndex = 0;
        for (int j = 0; j < 4; ++j) m_classRadios[j]->SendMsg(this, UM_SETSTATE, j == 0, 0, 0, 0);
        for (int j = 0; j < 2; ++j) m_modeRadios[j]->SendMsg(this, UM_SETSTATE, j == 0, 0, 0, 0);
        m_page = 1;
        // The stored search is reset along with the radios; otherwise the page buttons would go on
        // repeating the earlier search.
        g_session.m_auctionListKind = 0;
        g_session.m_auctionListPage = 0;
        SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
        SendModeMsg(MM_AUCTION_SEARCH, 0, 0, 1);
        return;
    case kTabAdd:
        m_addButton->SetDisabled(0);
        m_tab = kAdd;
        m_addItem = ITEM_INFO();
        m_priceEdit->SetText("10,000,000");
        m_buyNowEdit->SetText("10,000,001");
        m_hoursEdit->SetText("");
        SendModeMsg(MM_AUCTION_RESETADD, 0);
        SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
        return;
    case kTabSell:
    case kTabBuy:
        // m_tab changes before the update because Layout and OnDraw choose their controls and
        // columns by it. The list request follows, with 0 for the player's sales and 1 for
        // purchases.
        m_tab = id == kTabSell ? kSelling : kBuying;
        SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
        SendModeMsg(MM_AUCTION_MYLIST, id == kTabSell ? 0 : 1);
        return;
    case kAddButton: Register(); return;
    case kFinishButton:
    case kBuyButton: OpenMessage(id == kFinishButton ? 2 : 3, SelectedRecord(), false); return;
    case kSearchButton: {
        const std::string text = m_searchEdit->GetText();
        // The text is copied, as its pointer is sent further down. In mode 0 it is a name and must
        // not be empty; in mode 1 it is read as a number, and text without digits counts as 0.
        if (m_modeIndex == 0 && text.empty()) return;
        g_session.m_auctionList.clear();
        m_searching = 1;
        m_page = 1;
        SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
        if (m_modeIndex == 1) {
            Search(5, std::atoi(text.c_str()));
        } else {
            // Pages of a name search ask again with the first four bytes only.
            g_session.m_auctionSearchName = CutTextByLength(text.c_str(), 4);
            g_session.m_auctionListKind = 4;
            SendModeMsg(MM_AUCTION_SEARCH, 4, reinterpret_cast<intptr_t>(text.c_str()), 1);
        }
        return;
    }
    default: return;
    }
}

int UIAuctionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: Command(sender, static_cast<int>(wparam)); return 0;
    case UM_DROPITEM: DropItem(); return 0;
    // Entry 0 opens the message in mode 0 with the current price, any other entry in mode 1 with
    // the buy-now price. If the auction has left the list meanwhile, Select fails and no message
    // opens.
    case UM_MENUCOMMAND:
        // The menu's id is the auction it was opened on.
        if (Select(static_cast<int>(lparam))) OpenMessage(wparam == 0 ? 0 : 1, SelectedRecord(), wparam != 0);
        return 0;
    // Non-zero arguments carry news: wparam ends the waiting state and lparam sets the page count.
    // The calls in this class pass zeros, which refresh the layout and leave both values alone.
    case UM_UPDATE:
        if (wparam) m_searching = 0;
        if (lparam) m_pageCount = static_cast<int32_t>(lparam);
        Layout();
        InvalidateAll();
        return 0;
    case UM_TEXTBUTTONCLICK:
        if (wparam == kPrevPage || wparam == kNextPage) {
            // The page stays between 1 and the page count, with an unknown count of 0 treated as
            // 1. On page 3 of 3, next gives min(4, 3) = 3. The stored search is then sent again
            // for that page.
            m_page = wparam == kPrevPage ? std::max(m_page - 1, 1) : std::min(m_page + 1, std::max(m_pageCount, 1));
            Search(g_session.m_auctionListKind, g_session.m_auctionListPage);
            Layout();
        } else if (wparam == kNameButton && (m_tab == kSelling || m_tab == kBuying) &&
                   Select(static_cast<int>(lparam))) {
            SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
        }
        return 0;
    case kRightClick:
        // On the view tab a right click on a name selects the auction and opens the menu.
        // Selecting comes first, as the menu takes m_selAuctionId as its id and m_selRow for its
        // position.
        if (wparam == kNameButton && m_tab == kView && Select(static_cast<int>(lparam))) {
            CloseImageMenu();
            if (UIWindow* menu = g_windowMgr.MakeWindow(WID_IMGMENUWND)) {
                // The base name is a temporary string whose pointer is valid just for this call,
                // so the receiver has to use or copy it right away.
                menu->SendMsg(this, UM_SETINFO, 0, 2, reinterpret_cast<intptr_t>(Basic("auction_menu").c_str()), 0);
                menu->SendMsg(this, UM_SETMENUWNDID, m_selAuctionId, 0, 0, 0);
                // The size is set before the move because UIImgMenuWnd::Move uses it to keep the
                // menu on the screen.
                menu->Resize(55, 40);
                menu->SendMsg(this, UM_SETMENUOWNER, WID_AUCTIONWND, 0, 0, 0);
                menu->Move(m_x + 140, m_y + m_selRow * 40 + 72);
            }
            SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
        }
        return 0;
    case kIconRightClick: {
        // Filled from the register tab's item or from the record whose id the icon carries. Its
        // address is sent to the description window, and it ends with this case, so it must not be
        // held there. If no record matches, the item keeps its default and no window opens.
        ITEM_INFO item;
        if (m_tab == kAdd) {
            item = m_addItem;
        } else {
            for (const AuctionRecord& r : g_session.m_auctionList)
                if (r.auctionId == static_cast<int32_t>(wparam)) item = AuctionItem(r);
        }
        if (!item.m_itemIndex) return 0;
        if (UIWindow* description = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
            description->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
        return 0;
    }
    case UM_BITMAPBUTTON2_CLICK: return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIAuctionMsgWnd ----

void UIAuctionMsgWnd::OnCreate(int w, int) {
    MakeBitmapButton(this, Basic("close.bmp"), Basic("close_a.bmp"), Basic("close_a.bmp"), ID_SYS_CLOSE, w - 15, 4,
                     "Close");
    m_amountEdit = Edit(this, 65, 11, nullptr);
    m_ok = MakeBitmapButton(this, Basic("ok.bmp"), Basic("ok_a.bmp"), Basic("ok_a.bmp"), ID_OK, 122, 129, nullptr);
    MakeBitmapButton(this, Basic("cancel.bmp"), Basic("cancel_a.bmp"), Basic("cancel_a.bmp"), ID_CANCEL, 180, 129,
                     nullptr);
}

// Draws the item and price lines for the mode at hand. The bid modes add a field for the amount,
// kBuyNow shows the player's zeny, and the remaining case asks with message 1083.
void UIAuctionMsgWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(Basic("auction_msg.bmp")), false);
    char line[300];
    std::snprintf(line, sizeof line, "%s : %s", MsgStr(1061), m_itemName.c_str());
    TextOut(16, 31, line, 0, 0, 12, 0);
    // Parked at each draw and brought back by the bid modes alone, so a window that changes its
    // mode does not keep the field.
    m_amountEdit->Move(kHidden, kHidden);
    const std::string price = FormatNumberWithCommas(m_price);
    static constexpr int kCaptions[4] = {1084, 1085, 1086, 1087};
    static constexpr int kFirst[4] = {1075, 1077, 1079, 1080};
    // The mask keeps the table index within 0 to 3 whatever mode UM_SETSTATE stored; a mode of 4
    // would read entry 0.
    std::snprintf(line, sizeof line, "%s : %s", MsgStr(kFirst[m_mode & 3]), price.c_str());
    TextOut(16, 62, line, 0, 0, 12, 0);
    switch (m_mode) {
    case kBid:
    case kRebid:
        std::snprintf(line, sizeof line, "%s : ", MsgStr(m_mode == kBid ? 1076 : 1081));
        TextOut(16, 91, line, 0, 0, 12, 0);
        m_amountEdit->Move(100, 88);
        break;
    case kBuyNow:
        std::snprintf(line, sizeof line, "%s : %s", MsgStr(1078), FormatNumberWithCommas(g_session.m_zeny).c_str());
        TextOut(16, 91, line, 0, 0, 12, 0);
        TextOut(16, 130, MsgStr(1082), 0, 0, 12, 0);
        break;
    default: TextOut(16, 91, MsgStr(1083), 0, 0, 12, 0); break;
    }
    const char* caption = MsgStr(kCaptions[m_mode & 3]);
    TextOut(11, 4, caption, 0, 0, 12, kWhite);
    TextOut(10, 3, caption, 0, 0, 12, 0);
}

int UIAuctionMsgWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_SETSTATE:
        m_mode = static_cast<int32_t>(wparam);
        Invalidate();
        return 0;
    // The price depends on how the window was opened: the buy-now price for a purchase, the
    // current price otherwise. The name is copied, and a null pointer gives an empty one.
    case UM_SETINFO:
        m_auctionId = static_cast<int32_t>(wparam);
        m_itemName = lparam ? reinterpret_cast<const char*>(lparam) : "";
        m_price = static_cast<int32_t>(extra1);
        Invalidate();
        return 0;
    case UM_COMMAND:
        // A bid sends the typed amount, and kBuyNow is sent as a bid of exactly m_price, with no
        // typing involved. kFinish asks for the auction to end. The window closes after OK in each
        // mode, without waiting for an answer.
        if (wparam == ID_OK) {
            if (m_mode == kBid || m_mode == kRebid) {
                const int amount = ParseCommaNumber(m_amountEdit->GetText().c_str());
                m_amountEdit->SetText(FormatNumberWithCommas(amount).c_str());
                SendModeMsg(MM_AUCTION_BID, m_auctionId, amount);
            } else if (m_mode == kBuyNow) {
                SendModeMsg(MM_AUCTION_BID, m_auctionId, m_price);
            } else if (m_mode == kFinish) {
                SendModeMsg(MM_AUCTION_END, m_auctionId);
            }
            g_windowMgr.DeleteWindow(WID_AUCTIONMSGWND);
        } else if (wparam == ID_CANCEL || wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_AUCTIONMSGWND);
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIImgMenuWnd ----

void UIImgMenuWnd::OnCreate(int w, int h) {
    m_menu = new UIImgMenu();
    m_menu->Init({.width = w, .height = h, .row = 0, .count = 0, .base = Basic("auction_menu")});
    AddChild(m_menu);
}

// Window and menu both get 3 extra pixels each way, so the 55 by 40 asked for by the auction
// window becomes 58 by 43. A resize before OnCreate has made the menu affects the window alone.
void UIImgMenuWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w + 3, h + 3);
    if (!m_menu) return;
    m_menu->Resize(w + 3, h + 3);
    m_menu->Invalidate();
}

// Pulls the menu back when it would cross the right or bottom edge, leaving 10 pixels free. On a
// 1024 wide screen a 58 wide menu may start at 966 at most; an x of 1000 becomes 956.
void UIImgMenuWnd::Move(int x, int y) {
    const int screenW = UIScreenWidth(), screenH = UIScreenHeight();
    if (x > screenW - m_w) x = screenW - m_w - 10;
    if (y > screenH - m_h) y = screenH - m_h - 10;
    // A pop-up: it does not snap to the edges it was just kept off.
    UIWindow::Move(x, y);
}

void UIImgMenuWnd::OnDraw() { ClearDC(0xFFFF00FF); }

int UIImgMenuWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    // The window handles no message itself: setup such as the entry count, the id and the owner
    // goes straight to the menu control. Before OnCreate has made that control, messages are
    // dropped and answered with 0.
    return m_menu ? m_menu->SendMsg(sender, msg, wparam, lparam, extra1, extra2) : 0;
}
