/*
 * Runs the trade window between two players over the deal lists and amounts in g_session. Dropped
 * inventory items and the typed Zeny go out as mode messages, and UM_REFRESHITEM copies the
 * session's slots back for drawing. OK sends the money and then the confirmation; the lock
 * messages that come in tint the sides and, with both locked, bring up the Exchange button. Flags
 * keep OK, Exchange and Cancel from being sent twice.
 */
#include "windows/shops/exchange_wnd.h"

#include <algorithm>
#include <cstdlib>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/mode_overlay.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/skin_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_base_wnd.h"
#include "windows/common/item_text.h"
#include "windows/common/login_wnd_common.h"

namespace {

constexpr int kSlots = 10;
constexpr int kHidden = 120;  // a button moved this far lies below the window
constexpr int kEditGrey = 232;
constexpr int kTradeDrop = 5;

bool IsHiddenEgg(const ITEM_INFO& item) {
    const int id = item.GetItemId();
    return id >= 9001 && id <= 9099 && item.m_isDamaged;
}

}  // namespace

void UIExchangeWnd::OnCreate(int /*w*/, int h) {
    RefreshItems();
    // Cleared before LayoutButtons runs below, since it places the buttons by these flags.
    m_mineLocked = m_otherLocked = m_okSent = m_exchangeSent = m_cancelSent = 0;
    m_okButton = AddLoginButton(this, "", "btn_ok", ID_OK, 3, h - 23);
    m_exchangeButton = AddLoginButton(this, "", "btn_exchange", ID_EXCHANGE, 260, h - 23);
    m_cancelButton = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 510, h - 23);
    LayoutButtons();

    auto* edit = new UIEditCtrl;
    edit->Create(64, 16);
    edit->Move(160, 330);
    edit->SetMaxLength(9);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    edit->SetText("0");
    AddChild(edit);
    m_zenyEdit = edit;
    g_windowMgr.SetFocusEdit(edit);
    // With the "0" selected, the first digit typed replaces it.
    edit->SelectAll();

    auto* box = new UICheckBox;
    box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", "");
    box->Create(48, 12);
    box->Move(105, h - 19);
    box->SetId(ID_SCREENSHOT);
    box->m_state = m_screenshot ? 1 : 0;
    AddChild(box);
    m_screenshotBox = box;
    m_defPushId = ID_NONE;
    m_defCancelPushId = ID_NONE;
}

// Slots with a count of 0 are empty and left out, so a position in these lists is a row on screen
// and not a slot number. Pointers from ItemAt end with this call.
void UIExchangeWnd::RefreshItems() {
    m_myItems.clear();
    m_otherItems.clear();
    for (int i = 0; i < kSlots; ++i) {
        const ITEM_INFO mine = g_session.GetDealItem(i);
        if (mine.m_num != 0) m_myItems.push_back(mine);
        const ITEM_INFO other = g_session.GetOtherDealItem(i);
        if (other.m_num != 0) m_otherItems.push_back(other);
    }
    Invalidate();
}

// Buttons are moved rather than hidden: a locked OK goes from m_h - 23 to m_h + 97, below the
// window, and the disabled picture drawn by OnDraw shows in its place. Exchange comes up when both
// sides are locked and goes away again once it is sent.
void UIExchangeWnd::LayoutButtons() {
    const int a = m_mineLocked ? kHidden : 0;
    const int b = m_mineLocked && m_otherLocked && !m_exchangeSent ? 0 : kHidden;
    if (m_okButton) m_okButton->Move(3, m_h - 23 + a);
    if (m_exchangeButton) m_exchangeButton->Move(260, m_h - 23 + b);
    if (m_cancelButton) m_cancelButton->Move(510, m_h - 23);
    Invalidate();
}

std::string UIExchangeWnd::PartnerLine() const {
    if (m_partnerCharId < 1) return m_partnerName;
    std::string line = m_partnerName + "  Lv" + std::to_string(m_partnerLevel);
    if (g_serviceType == ServiceType::Indonesia) return line;
    std::string code = CharacterIdLetters(static_cast<uint32_t>(m_partnerCharId));
    // Keeps the last nine characters, so a code of eleven loses its first two.
    if (code.size() > 9) code = code.substr(code.size() - 9);
    return line + " (" + code + ")";
}

const ITEM_INFO* UIExchangeWnd::ItemAt(int x, int y) const {
    // The bounds keep y above 19, so the row below cannot turn negative before the cast to size_t.
    // At y = 50 the row is (50 - 17) / 30 = 1, the second one.
    if (x <= 3 || x >= m_w - 3 || y <= 19 || y >= m_h - 40) return nullptr;
    const size_t row = static_cast<size_t>((y - 17) / kRowHeight);
    const std::vector<ITEM_INFO>& list = x > 279 ? m_otherItems : m_myItems;
    if (row >= list.size() || list[row].m_itemIndex == 0) return nullptr;
    return &list[row];
}

void UIExchangeWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "titlebar_fix2.bmp"), false);
    DrawBitmap(0, 17, GetUIBitmap(kUIBasicFolder + "exchange_bg2.bmp"), false);
    const std::string caption = MsgStr(1831);
    TextOutWithOutline(123, m_h - 20, caption.c_str(), 0, 0x0000FF, 0xFFFFFF, 0, 12, true);
    const std::string title = std::string(MsgStr(206)) + " : ";
    TextOut(13, 4, title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(12, 3, title.c_str(), 0, 0, 12, 0);
    const std::string partner = PartnerLine();
    TextOut(63, 4, partner.c_str(), 0, 0, 12, 0xB4B4B4);
    TextOut(62, 3, partner.c_str(), 0, 0, 12, 0);
    // The disabled pictures lie where the live buttons sit, so they come into view when
    // LayoutButtons moves a button away.
    DrawBitmap(3, m_h - 23, GetUIBitmap(kUIFolder + "btn_ok_dis.bmp"), false);
    DrawBitmap(260, m_h - 23, GetUIBitmap(kUIFolder + "btn_exchange_dis.bmp"), false);
    for (int i = 0; i < kSlots; ++i) {
        DrawItemWinMid(12, kRowHeight * i + 20);
        DrawItemWinMid(291, kRowHeight * i + 20);
    }
    const uint32_t tint = SkinChipColor(10, 6);
    // Drawn before the items, so the tint of a locked side lies behind the icons and names.
    if (m_mineLocked) FillBox(4, 21, 272, 310, tint);
    if (m_otherLocked) FillBox(283, 21, 272, 310, tint);
    const auto drawSide = [&](const std::vector<ITEM_INFO>& items, int iconX, int nameX) {
        int row = 0;
        for (const ITEM_INFO& item : items) {
            if (row >= kSlots) break;
            if (IsHiddenEgg(item)) continue;
            DrawItemWithCount(*this, iconX, kRowHeight * row + 21, item, true, false);
            DrawItemName(*this, nameX, kRowHeight * row + 29, item, 0x0000FF, 1);
            ++row;
        }
    };
    drawSide(m_myItems, 16, 48);
    drawSide(m_otherItems, 295, 327);
    const std::string mine = FormatNumberWithCommas(g_session.m_dealZeny);
    const std::string other = FormatNumberWithCommas(g_session.m_otherDealZeny);
    TextOutRight(219, 331, mine.c_str(), 0, 1, 16, 0xC8C8C8);
    TextOutRight(220, 332, mine.c_str(), 0, 1, 16, 0);
    TextOutRight(499, 331, other.c_str(), 0, 1, 16, 0xC8C8C8);
    TextOutRight(500, 332, other.c_str(), 0, 1, 16, 0);
}

void UIExchangeWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO* item = ItemAt(x, y);
    if (!item) return;
    // The message carries the address of this local copy, so the receiver must take what it needs
    // before SendMsg returns.
    ITEM_INFO shown = *item;
    if (UIWindow* description = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        description->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&shown), 0, 0, 0);
}

void UIExchangeWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (m_mineLocked || !drag || drag->source != DRAG_INVENTORY) {
        EndDrag();
        return;
    }
    if (drag->count == 1) {
        SendMsg(this, UM_DROPITEM, 0, 0, 0, 0);
        return;
    }
    // The amount window has to exist before it can be told its type. The drag is left running here
    // because UM_DROPITEM reads its index from it later.
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
    if (UIWindow* amount = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND))
        amount->SendMsg(this, UM_SETDROPCNTTYPE, kTradeDrop, 0, 0, 0);
}

void UIExchangeWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO* item = ItemAt(x, y);
    if (!item) return;
    // The type is changed on a copy that serves just for the name; the colour is still taken from
    // the real item.
    ITEM_INFO named = *item;
    named.m_itemType = 20;
    int bx = x >= 280 ? 321 : 42;
    // Snaps to the row, so the balloon stays put while the pointer moves within it: y = 50 gives
    // 30 * 1 + 4 = 34.
    int by = kRowHeight * ((y - 17) / kRowHeight) + 4;
    GetGlobalCoor(bx, by);
    ShowModeBalloon(named.GetFullName(), bx, by, g_session.GetItemNameColor(*item));
}

int UIExchangeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_OK && !m_okSent) {
            if (m_zenyEdit) {
                const int typed = std::max(0, std::atoi(m_zenyEdit->GetText().c_str()));
                // Never more than the player holds; the sum stays in 64 bits until then.
                const long long amount =
                    std::min<long long>(typed, g_session.m_zeny) + static_cast<long long>(g_session.m_dealZeny);
                // Index 0 carries money, where items send their own index. The amount is the whole
                // offer, not the increase: with 1,000 held, 500 already offered and 1,500 typed,
                // it is 1,000 + 500. It goes out before the confirmation that follows.
                SendModeMsg(MM_ADD_DEAL_ITEM, 0, static_cast<intptr_t>(std::min<long long>(amount, INT32_MAX)));
            }
            SendModeMsg(MM_DEAL_CONFIRM);
            m_okSent = 1;
        } else if (wparam == ID_EXCHANGE && !m_exchangeSent) {
            // Declared outside the inner block, so the text behind the pointer lives until the
            // execute message has been sent as well.
            std::string prefix;
            if (m_screenshot) {
                prefix = FormatTextArg(MsgStr(1832), m_partnerName);
                SendModeMsg(MM_SETTEXT, reinterpret_cast<intptr_t>(prefix.c_str()));
            }
            SendModeMsg(MM_DEAL_EXECUTE);
            m_exchangeSent = 1;
            LayoutButtons();
        } else if (wparam == ID_CANCEL && !m_cancelSent) {
            SendModeMsg(MM_DEAL_CANCEL);
            m_cancelSent = 1;
        } else if (wparam == ID_SCREENSHOT) {
            m_screenshot = lparam != 0;
        }
        return 0;
    case UM_REFRESHITEM: RefreshItems(); return 0;
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) SendModeMsg(MM_ADD_DEAL_ITEM, drag->index, drag->count);
        EndDrag();
        return 0;
    case UM_SETEXCHANGEPARTNER:
        m_partnerName = wparam ? reinterpret_cast<const char*>(wparam) : "";
        m_partnerCharId = static_cast<int32_t>(lparam);
        m_partnerLevel = static_cast<int16_t>(extra1);
        Invalidate();
        return 0;
    case UM_TRADELOCKMINE:
    case UM_TRADELOCKOTHER:
        (msg == UM_TRADELOCKMINE ? m_mineLocked : m_otherLocked) = 1;
        // Runs once, whichever lock message finds it, because m_zenyEdit is null afterwards. Later
        // code must test that pointer, as the OK command does.
        if (m_mineLocked && m_zenyEdit) {
            g_windowMgr.SetFocusEdit(nullptr);
            // It stays a child, out of the window, no longer read.
            m_zenyEdit->Move(129, 500);
            m_zenyEdit = nullptr;
            if (UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND))
                chat->SendMsg(this, UM_FOCUSCHATEDIT, 0, 0, 0, 0);
        }
        LayoutButtons();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
