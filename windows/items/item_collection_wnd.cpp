/*
 * Shows one item's picture, description and card slots, and opens further windows from it: the
 * card picture, the book reader and the description of an inserted card. UM_SHOWITEM makes
 * ShowItem copy the record to m_item, and drawing, slot hit tests and buttons work from that copy.
 * UM_ADDTEXT puts a pet egg's text in place of the lines but still uses m_item, so it has to
 * follow UM_SHOWITEM. UICombinedCardItemCollectionWnd is the same window under a second id, which
 * lets a card's description stand beside the item it sits in.
 */
#include "windows/items/item_collection_wnd.h"

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/language.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "platform/os/clock.h"
#include "session/tables/item_tables.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/text_viewer.h"
#include "windows/common/player_windows.h"
#include "ui/skin_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMsgRead = 1294;
constexpr int kMsgReadAloud = 1295;
constexpr int kReadStepMs = 100;
// "book\책읽기." : the reading buttons' sprite and act, without the extension.
const std::string kReadSprite = "book\\\xc3\xa5\xc0\xd0\xb1\xe2.";
// "책이 없습니다"
constexpr char kNoBook[] = "\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9";

bool HoldsItem(int itemId) {
    const CGameMode* game = GetGameMode();
    return game && game->HasItem(itemId);
}

// Compares only the name, the refining level and four slots, so two pieces that differ in another
// field, such as m_extraValue, count as the same and make ShowItem close the window.
bool SameItem(const ITEM_INFO& a, const ITEM_INFO& b) {
    return a.m_itemName == b.m_itemName && a.m_refiningLevel == b.m_refiningLevel && a.m_slot[0] == b.m_slot[0] &&
           a.m_slot[1] == b.m_slot[1] && a.m_slot[2] == b.m_slot[2] && a.m_slot[3] == b.m_slot[3];
}

}  // namespace

void UIItemCollectionWnd::OnCreate(int w, int h) {
    m_ownId = WID_ITEMCOLLECTIONWND;
    m_viewer = new UITextViewer;
    m_viewer->CreateAt(91, 31, w - 98, h - 40, 0);
    int r = 0, g = 0, b = 0;
    g_skinMgr.GetColorChip(2, 2, r, g, b);
    m_viewer->m_backR = r;
    m_viewer->m_backG = g;
    m_viewer->m_backB = b;
    AddChild(m_viewer);
    AddCloseButton("ESC", 0);
    m_viewButton = MakeBitmapButton(this, kUIFolder + "btn_view.bmp", kUIFolder + "btn_view_a.bmp",
                                    kUIFolder + "btn_view_b.bmp", kViewButton, 6, 6, nullptr);
    const int tips[2] = {kMsgRead, kMsgReadAloud};
    for (int i = 0; i < 2; ++i) {
        auto* button = new UISpriteButton;
        button->SetSpriteName(kReadSprite);
        button->Create(button->GetSpriteWidth(0, 0), button->GetSpriteHeight(0, 0));
        // Waits out of sight until PlaceReadButtons brings it in for a book the player holds.
        button->Move(-100, -100);
        button->SetId(kReadButton + i);
        button->SetToolTip(MsgStr(tips[i]));
        AddChild(button);
        m_readButtons[i] = button;
    }
    m_readStartTime = 0;
}

void UICombinedCardItemCollectionWnd::OnCreate(int w, int h) {
    UIItemCollectionWnd::OnCreate(w, h);
    // Must follow the base call, which sets the id of the plain window; m_ownId decides which
    // window a close deletes.
    m_ownId = WID_COMBINEDCARDITEMCOLLECTIONWND;
}

void UIItemCollectionWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

int UIItemCollectionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(m_ownId); return 0;
        case kViewButton:
            if (UIWindow* illust = g_windowMgr.MakeWindow(WID_CARDITEMILLUSTWND))
                illust->SendMsg(this, UM_SHOWCARDILLUST, reinterpret_cast<intptr_t>(m_item.m_itemName.c_str()),
                                m_item.m_isIdentified, 0, 0);
            return 0;
        case kReadButton:
        case kReadAloudButton: OpenBook(static_cast<int>(wparam)); return 0;
        default: return 0;
        }
    case UM_SHOWITEM:
        if (const auto* item = reinterpret_cast<const ITEM_INFO*>(wparam)) ShowItem(*item, lparam != 0);
        return 0;
    case UM_ADDTEXT:
        if (const auto* pet = reinterpret_cast<const PetEggState*>(wparam)) m_pet = *pet;
        ShowPetEgg();
        return 0;
    case UM_SETINFO: {
        // Kept as a pointer, so the rectangle has to stay alive for StoreInfo, which uses it
        // later.
        m_info = reinterpret_cast<WndRect*>(wparam);
        if (!m_info) return 0;
        // A saved rectangle of another size is replaced by the default place, which is laid out
        // for a screen 640 wide: at 1280, x gets 320 added and y doubles.
        if (IsRectExact(*m_info, kWidth, kHeight)) {
            Move(m_info->x, m_info->y);
        } else {
            *m_info = WndRect{kWidth, m_defaultY, kWidth, kHeight};
            Move((UIScreenWidth() - 640) / 2 + m_info->x, m_info->y * UIScreenWidth() / 640);
        }
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIItemCollectionWnd::ShowItem(const ITEM_INFO& item, bool beyondSlots) {
    // Showing the same item again acts as a switch and closes the window. Cards beyond the item's
    // own slots are exempt.
    if (SameItem(item, m_item) && !beyondSlots) {
        // Closing queues this window; nothing of it is touched afterwards.
        g_windowMgr.DeleteWindow(m_ownId);
        return;
    }
    m_pet.level = -1;
    m_item = item;
    m_expireTime = item.m_extraValue;

    // OnDraw tells from the window's height whether to paint the slot row, and CardSlotAt finds
    // the row from m_h, so the height has to change together with the item.
    const int height =
        m_item.m_isIdentified && !m_item.IsSpecialRangeId() && m_item.IsEquipItem() && !m_item.IsMadeItem()
            ? kHeightWithSlots
            : kHeight;
    if (height != m_h) {
        Resize(m_w, height);
        OnMoved();
    }
    const char* res = m_item.GetResName();
    m_pictureName = kUIFolder + "collection\\" + (res ? res : "") + ".bmp";
    // Buttons that do not apply are moved above the window's top edge instead of being removed, so
    // a later item can bring them back.
    if (m_viewButton) {
        if (beyondSlots)
            m_viewButton->Move(6, -100);
        else
            m_viewButton->Move(6, IsCardItem(m_item.GetItemId()) ? 6 : -94);
    }
    PlaceReadButtons(true);
    ShowLines(ItemDescriptionLines(m_item, m_expireTime));
    Invalidate();
    g_windowMgr.MoveToTop(this);
    if (beyondSlots) {
        if (UIWindow* compare = g_windowMgr.GetWindow(WID_ITEMPARAMCHANGEDISPLAYWND))
            compare->SendMsg(this, UM_SETCOMPAREITEM, reinterpret_cast<intptr_t>(m_item.m_itemName.c_str()),
                             m_item.m_isIdentified, 0, 0);
    }
}

void UIItemCollectionWnd::ShowPetEgg() {
    if (m_viewButton) m_viewButton->Move(6, IsCardItem(m_item.GetItemId()) ? 6 : -94);
    PlaceReadButtons(false);
    ShowLines(PetEggDescriptionLines(m_item, m_pet));
    Invalidate();
    g_windowMgr.MoveToTop(this);
}

void UIItemCollectionWnd::PlaceReadButtons(bool startAnimation) {
    if (!HoldsItem(m_item.GetItemId())) return;
    const bool book = IsBookItem(m_item.GetItemId());
    for (int i = 0; i < 2; ++i) {
        UISpriteButton* button = m_readButtons[i];
        if (!button) continue;
        if (book)
            button->Move(6 + i * button->GetSpriteWidth(0, 0), 6);
        else
            button->Move(button->m_x, -94);
    }
    // ShowPetEgg passes false, which leaves the animation as ShowItem set it.
    if (!startAnimation) return;
    if (book) {
        m_readStartTime = tol::os::timeGetTime();
        // Zero stands for "no animation" in OnProcess, so a clock reading of 0 becomes 1.
        if (m_readStartTime == 0) m_readStartTime = 1;
        m_readStepTime = m_readStartTime;
    } else {
        m_readStartTime = 0;
    }
    if (m_readButtons[1]) m_readButtons[1]->m_isAnimate = book ? 1 : 0;
}

void UIItemCollectionWnd::ShowLines(const std::vector<ItemDescLine>& lines) {
    if (!m_viewer) return;
    m_viewer->ClearItems();
    for (const ItemDescLine& line : lines)
        m_viewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(line.text.c_str()), line.wrap, 0, 0);
}

void UIItemCollectionWnd::OpenBook(int buttonId) {
    const std::string& id = m_item.m_itemName;
    const std::string name = g_serviceType == ServiceType::Germany && g_language
                                 ? g_language->GetLanguageFolder() + "book\\" + id + ".txt"
                                 : "book\\" + id + ".txt";
    CFile file;
    // Opened just to learn whether the book exists before a reader is made; UIBookWnd opens the
    // file itself. The button's id travels as the mode, which the reader compares with kPageMode,
    // and page 0 asks for the bookmark.
    if (file.Open(name.c_str(), 0)) {
        if (UIWindow* book = g_windowMgr.MakeWindow(WID_BOOKWND))
            book->SendMsg(this, UM_OPENBOOK, reinterpret_cast<intptr_t>(id.c_str()), buttonId, 0, 0);
        file.Close();
        return;
    }
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, kNoBook, 0x0000FF);
}

void UIItemCollectionWnd::OnProcess() {
    if (m_readStartTime == 0) return;
    const uint32_t now = tol::os::timeGetTime();
    if (now - m_readStepTime > kReadStepMs) {
        m_readStepTime = now;
        if (m_readButtons[1]) m_readButtons[1]->Invalidate();
    }
}

// Equipment gets four boxes whatever its own slot count, because a slot past that count may hold a
// card too.
int UIItemCollectionWnd::SlotBoxCount() const {
    if (m_item.IsEquipItem() && !m_item.IsMadeItem() && !m_item.IsSpecialRangeId()) return 4;
    return m_item.GetSlotCount();
}

// Boxes are 25 wide: x 4 to 27 is slot 0 and 29 to 52 is slot 1, while the column between them
// belongs to neither. An empty slot gives -1 like a miss, so a result of 0 or more has a nonzero
// id behind it.
int UIItemCollectionWnd::CardSlotAt(int x, int y) const {
    const int px = x - 3;
    if (y <= m_h - 26) return -1;
    const int count = SlotBoxCount();
    for (int i = 0; i < count && i < 4; ++i)
        if (25 * i < px && px < 25 * i + 25 && m_item.m_slot[i] != 0) return i;
    return -1;
}

// A slot stores just an item id, so a name or description needs a record built around it. The slot
// must be 0 to 3, so callers first turn away the -1 of CardSlotAt.
ITEM_INFO UIItemCollectionWnd::CardRecord(int slot) const {
    ITEM_INFO card;
    card.m_itemType = 6;
    card.m_isIdentified = 1;
    card.m_refiningLevel = 0;
    card.SetItemName(m_item.m_slot[slot]);
    return card;
}

void UIItemCollectionWnd::OnMouseHover(int x, int y) {
    const int slot = CardSlotAt(x, y);
    if (slot < 0) return;
    // Integer division snaps to the box's left edge: x 40 gives 37 / 25 * 25 + 4 = 29, the place
    // OnDraw uses for box 1.
    int ax = (x - 3) / 25 * 25 + 4, ay = m_h - 50;
    GetGlobalCoor(ax, ay);
    const uint32_t colour = slot < m_item.GetSlotCount() ? 0xFFFFFFFF : m_item.GetNameColor();
    ShowModeBalloon(CardRecord(slot).GetFullName(), ax, ay, colour);
}

void UIItemCollectionWnd::OnRBtnDown(int x, int y) {
    const int slot = CardSlotAt(x, y);
    if (slot < 0) return;
    const ITEM_INFO card = CardRecord(slot);
    const bool beyond = slot >= m_item.GetSlotCount();
    // The address of a local is enough here, since ShowItem copies the record. The flag for a slot
    // past the item's own count keeps a repeated click from closing the window and passes the card
    // to the comparison window if there is one.
    if (UIWindow* combined = g_windowMgr.MakeWindow(WID_COMBINEDCARDITEMCOLLECTIONWND))
        combined->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&card), beyond ? 1 : 0, 0, 0);
}

void UIItemCollectionWnd::OnLBtnDown(int x, int y) {
    if (x > 60 && y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIItemCollectionWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "collection_bg.bmp"), true);
    if (!m_pictureName.empty()) DrawBitmap(10, 11, GetBitmapRes(m_pictureName), false);
    DrawItemName(*this, 90, 10, m_item, m_item.m_isIdentified ? 0 : 0x808080, 0);
    if (m_h <= kHeight) return;
    DrawSysBox(0, kHeight, m_w, 29);
    if (m_item.IsSpecialRangeId()) return;
    // Anything but a card in the first slot suppresses the whole row of boxes.
    if (m_item.m_slot[0] != 0 && !IsCardItem(m_item.m_slot[0])) return;
    const int own = m_item.GetSlotCount();
    const int count = m_item.IsEquipItem() && !m_item.IsMadeItem() ? 4 : own;
    for (int i = 0; i < count && i < 4; ++i) {
        const int x = 4 + 25 * i, y = m_h - 26;
        const int card = m_item.m_slot[i];
        if (card != 0 && IsCardItem(card)) {
            DrawItemBitmap(x, y, std::to_string(card).c_str(), false);
        } else {
            // Equipment with one slot of its own shows box 0 as empty_card_slot and boxes 1 to 3
            // as disable_card_slot, unless a card lies there.
            const char* box = i < own ? "empty_card_slot.bmp" : "disable_card_slot.bmp";
            DrawBitmap(x, y, GetUIBitmap(kUIFolder + box), true);
        }
    }
}
