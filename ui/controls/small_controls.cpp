/*
 * Implements a resize handle, a tab strip and the two signs for chat rooms and shops. The handle
 * and the strip change nothing in their parent themselves: they report a wanted size or a chosen
 * tab by message and leave the rest to it. The signs are filled through UM_SETINFO, share the
 * caption helpers below and answer clicks with mode messages or a password window. The shop sign
 * also remembers what it last drew, so that WouldDrawOther can tell whether a repaint would change
 * it.
 */
#include "ui/controls/small_controls.h"

#include <algorithm>
#include <cstdio>

#include "render/dc.h"
#include "resource/bitmap_res.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/control_links.h"
#include "ui/controls/static_text.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Inside for the pointer shape of the signs and the handle: the bottom row counts.
bool InsideForShape(const UIWindow& w, int x, int y) { return x >= 0 && x < w.m_w && y >= 0 && y <= w.m_h; }

// The caption starts at 31 and ends 3 pixels before the right edge: on a sign 120 wide it is 86
// wide and ends at 117. It exists only after the sign's OnCreate, hence the null check in
// SetSignCaption.
UIStaticText* MakeCaption(UIWindow& sign, int width) {
    auto* caption = new UIStaticText;
    caption->Create(width - 34, 15);
    caption->Move(31, 8);
    caption->SetText("", 0);
    caption->SetFont(0, 12);
    sign.AddChild(caption);
    return caption;
}

void SetSignCaption(UIWindow& sign, UIStaticText* caption, const std::string& text, int textKind) {
    if (caption) {
        caption->SetFont(BalloonFontType(textKind), 12);
        caption->SetTextWithEllipsis(text);
    }
    sign.Invalidate();
}

}  // namespace

// ---- UIResizer

void UIResizer::SetBitmap(const std::string& name) {
    m_bitmapName = name;
    // The handle takes the size of its picture; when the picture cannot be had, the old size
    // stays.
    if (CBitmapRes* bitmap = GetBitmapRes(SizingName(name))) {
        m_w = bitmap->GetWidth();
        m_h = bitmap->GetHeight();
    }
}

void UIResizer::SetColor(uint32_t lineColour, uint32_t backColour) {
    Invalidate();
    m_lineColor = lineColour;
    m_bgColor = backColour;
}

bool UIResizer::IsDragging() const { return g_windowMgr.GetCapture() == this; }

void UIResizer::OnLBtnDown(int x, int y) {
    g_windowMgr.SetCapture(this);
    // The press point goes into GetGlobalCoor as a local point and comes out as a screen point.
    // Local points would not do for the drag, because the handle can move along with the parent it
    // resizes.
    m_startX = x;
    m_startY = y;
    GetGlobalCoor(m_startX, m_startY);
    if (m_parent) {
        m_startW = m_parent->m_w;
        m_startH = m_parent->m_h;
    }
}

void UIResizer::OnMouseMove(int x, int y) {
    if (!IsDragging() || !m_parent) return;
    GetGlobalCoor(x, y);
    // The size is worked out from the start of the drag, not from the last step, so a parent that
    // refuses a size causes no drift. From 300 by 200, dragging TOP_LEFT by (-20, 10) asks for 320
    // by 190. No limits apply here, so the parent must expect sizes of 0 or less.
    const int dx = x - m_startX, dy = y - m_startY;
    int width = m_startW, height = m_startH;
    switch (m_type) {
    case LEFT:
    case TOP_LEFT:
    case BOTTOM_LEFT: width -= dx; break;
    case RIGHT:
    case TOP_RIGHT:
    case BOTTOM_RIGHT: width += dx; break;
    default: break;
    }
    // Separate from the switch above so that a corner changes both width and height, and a plain
    // edge only one.
    switch (m_type) {
    case TOP:
    case TOP_LEFT:
    case TOP_RIGHT: height -= dy; break;
    case BOTTOM:
    case BOTTOM_LEFT:
    case BOTTOM_RIGHT: height += dy; break;
    default: break;
    }
    m_parent->SendMsg(this, UM_RESIZE, m_type, width, height, 0);
}

void UIResizer::OnLBtnUp(int, int) {
    if (!IsDragging()) return;
    // The parent is told while the capture is still held, so IsDragging is true during OnMoved.
    if (m_parent) m_parent->OnMoved();
    g_windowMgr.ReleaseCapture();
}

void UIResizer::OnMouseHover(int, int) {}

void UIResizer::OnMouseShape(int x, int y) { SetModeCursor(IsDragging() || InsideForShape(*this, x, y) ? 2 : 0); }

void UIResizer::OnDraw() {
    if (!m_bitmapName.empty()) {
        DrawBitmap(0, 0, GetUIBitmap(m_bitmapName), false);
        return;
    }
    ClearDC(m_bgColor);
    FillBox(0, 0, m_w, 2, m_lineColor);
}

// ---- UITab

void UITab::OnLBtnDown(int, int y) {
    if (!m_parent || m_numTabs <= 0) return;
    // The division can leave spare pixels at the bottom, which the clamp gives to the last tab:
    // 100 pixels for 3 tabs are 33 each, and y 99 would otherwise give tab 3.
    const int tabHeight = m_h / m_numTabs;
    // A strip lower than its tab count has no height per tab: the first tab.
    const int tab = std::clamp(tabHeight > 0 ? y / tabHeight : 0, 0, m_numTabs - 1);
    if (tab == m_state) return;
    // Set before the message goes out, so a parent that reads m_state while handling it sees the
    // new tab.
    m_state = tab;
    Invalidate();
    m_parent->SendMsg(this, UM_TABSELECTED, tab, 0, 0, 0);
}

int UITab::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg == UM_SETSTATE) {
        // Setting the state this way sends no UM_TABSELECTED, so a parent can call it from its own
        // handler without a loop. The value is not checked against m_numTabs.
        m_state = static_cast<int32_t>(wparam);
        Invalidate();
    }
    return 0;
}

void UITab::OnDraw() {
    static const char* const kStyles[4] = {"tab_itm_%02d.bmp", "tab_cmd_%02d.bmp", "tab_que_%02d.bmp",
                                           "tab_itm_ex_%02d.bmp"};
    if (m_style < 0 || m_style > 3) return;
    char name[32];
    // One picture shows the whole strip with a given tab selected. States count from 0 and
    // pictures from 1, so style 1 in state 0 loads tab_cmd_01.bmp.
    std::snprintf(name, sizeof name, kStyles[m_style], m_state + 1);
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + name), false);
}

// ---- UIChatRoomTitle

void UIChatRoomTitle::OnCreate(int w, int) { m_caption = MakeCaption(*this, w); }

void UIChatRoomTitle::OnMouseShape(int x, int y) { SetModeCursor(InsideForShape(*this, x, y) ? 2 : 0); }

int UIChatRoomTitle::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: return 0;
    case UM_SETINFO: {
        // The info is copied, so the sender's need not outlive the call. A null pointer keeps the
        // stored info and only applies the new text kind.
        if (const auto* info = reinterpret_cast<const ChatRoomInfo*>(wparam)) m_info = *info;
        m_textKind = static_cast<int16_t>(lparam);
        std::string text = m_info.title;
        // Room type 3 shows the bare title; the others add their counts, as in " (3/20)".
        if (m_info.roomType != 3) {
            char counts[32];
            std::snprintf(counts, sizeof counts, " (%d/%d)", m_info.curMembers, m_info.maxMembers);
            text += counts;
        }
        SetSignCaption(*this, m_caption, text, m_textKind);
        return 0;
    }
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIChatRoomTitle::OnLBtnDblClk(int, int) {
    // Type 0 asks for a password first and hands the room number to that window. Type 3 cannot be
    // entered from the sign, and other types send the request at once.
    if (m_info.roomType == 0) {
        if (UIWindow* password = g_windowMgr.MakeWindow(WID_PASSWORDWND))
            password->SendMsg(this, UM_SETCHATROOMID, m_info.roomId, 0, 0, 0);
    } else if (m_info.roomType != 3) {
        SendModeMsg(MM_REQ_ENTER_CHATROOM, m_info.roomId);
    }
}

void UIChatRoomTitle::OnDraw() {
    ClearDC(kColorKey);
    const auto piece = [](const char* name) { return GetUIBitmap(kUIFolder + name); };
    // A top row and a bottom row of sysbox pieces: corners and middles every 12 pixels.
    const auto row = [this, &piece](const char* left, const char* middle, const char* right, bool bottom) {
        CBitmapRes* l = piece(left);
        CBitmapRes* m = piece(middle);
        CBitmapRes* r = piece(right);
        const int height = l ? l->GetHeight() : m ? m->GetHeight() : r ? r->GetHeight() : 0;
        const int y = bottom ? m_h - height - 6 : 0;
        DrawBitmap(0, y, l, false);
        // Rounded up to fill the gap between the corners: a width of 100 leaves 76 pixels and gets
        // 7 middles, covering 84. The right corner is drawn afterwards, over the excess.
        const int middles = m_w > 24 ? (m_w - 24 + 11) / 12 : 0;
        for (int i = 0; i < middles; ++i) DrawBitmap(12 + 12 * i, y, m, false);
        if (r) DrawBitmap(m_w - r->GetWidth(), y, r, false);
    };
    row("sysbox_lu.bmp", "sysbox_mu.bmp", "sysbox_ru.bmp", false);
    row("sysbox_ld.bmp", "sysbox_md.bmp", "sysbox_rd.bmp", true);
    // The bottom row sits 6 pixels above the lower edge, which leaves room for this pointer. It is
    // drawn after the rows because it overlaps them when taller than that.
    if (CBitmapRes* pointer = piece("sysbox_arr_l.bmp"))
        DrawBitmap((m_w - pointer->GetWidth()) / 2, m_h - pointer->GetHeight(), pointer, true);
    DrawBitmap(3, 3, piece(m_info.roomType == 0 ? "chat_close.bmp" : "chat_open.bmp"), true);
}

// ---- UIMerchantShopTitle

UIMerchantShopTitle::UIMerchantShopTitle(int buyingStore) : m_isBuyingStore(buyingStore) {
    m_id = WID_MERCHANTSHOPTITLE;
}

void UIMerchantShopTitle::OnCreate(int w, int) { m_caption = MakeCaption(*this, w); }

void UIMerchantShopTitle::OnMouseShape(int x, int y) { SetModeCursor(InsideForShape(*this, x, y) ? 2 : 0); }

int UIMerchantShopTitle::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: return 0;
    case UM_SETNAID: m_aid = static_cast<uint32_t>(wparam); return 0;
    case UM_SETINFO: {
        const char* title = reinterpret_cast<const char*>(wparam);
        m_textKind = static_cast<int16_t>(lparam);
        SetSignCaption(*this, m_caption, title ? title : "", m_textKind);
        return 0;
    }
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIMerchantShopTitle::RequestShop() {
    // m_aid arrives in a message of its own, UM_SETNAID, so the owner has to send that before the
    // sign can ask for the right shop.
    SendModeMsg(m_isBuyingStore ? MM_REQ_OPEN_BUYINGSTORE_OF : MM_REQ_OPEN_VENDOR, m_aid);
}

void UIMerchantShopTitle::OnLBtnDblClk(int, int) { RequestShop(); }

void UIMerchantShopTitle::OnLBtnDown(int, int) {
    if (CallSeamOr(GetUIGameSeam().shoppingOneClick, false)) RequestShop();
}

void UIMerchantShopTitle::OnRBtnDown(int, int) {
    // The right press does something only in one-click mode, where it closes the vending windows
    // and then clears the vendor lists.
    if (!CallSeamOr(GetUIGameSeam().shoppingOneClick, false)) return;
    SendModeMsg(MM_CLOSE_VENDINGWINDOWS);
    CallSeam(GetUISessionSeam().clearVendorLists);
}

UIMerchantShopTitle::Drawn UIMerchantShopTitle::Inputs() const {
    // -1 means no marked shop and is tested before the cast, which would turn it into 0xFFFFFFFF,
    // a possible account value. Anything else OnDraw comes to depend on must join this set, or
    // WouldDrawOther will miss the change.
    const int markedAid = CallSeamOr(GetUIWindowSeam().storeSearchMarkedAid, -1);
    return {GetDC(), m_w, m_h, markedAid != -1 && static_cast<uint32_t>(markedAid) == m_aid,
            GetUIBitmap(kUIFolder + (m_isBuyingStore ? "buyingshop.bmp" : "shop.bmp"))};
}

bool UIMerchantShopTitle::WouldDrawOther() const {
    // A caption waiting to be drawn would be laid over the old one.
    for (const UIWindow* child : GetChildren())
        if (child->IsDirty()) return true;
    // A sign that has never been drawn counts as changed.
    return !m_drawn || !(*m_drawn == Inputs());
}

void UIMerchantShopTitle::OnDraw() {
    const Drawn now = Inputs();
    ClearDC(kColorKey);
    // The box ends 6 pixels above the lower edge, and the rows below it keep the colour key unless
    // the picture covers them.
    FillRoundBox(0, 0, m_w, m_h - 6, now.highlighted ? 0x7DFAFF : 0xFFFFFF);
    DrawRoundBoxOutline(2, 2, m_w - 4, m_h - 10, 0xC3C3C3);
    DrawBitmap(3, 3, now.bitmap, true);
    // Stores the very values used above, so the next comparison is against what is really on the
    // surface.
    m_drawn = now;
}
