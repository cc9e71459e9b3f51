/*
 * Shows the opened mail held in g_readMail and lets its attachment be taken, its sender answered,
 * and the mail returned or deleted. UM_UPDATE copies the item and zeny from g_readMail into the
 * window and wraps the raw text into the text box, while title and sender are read from g_readMail
 * at each draw. Taking, returning and deleting only send requests to the game mode; UM_REFRESHITEM
 * is what empties the box afterwards.
 */
#include "windows/social/mail_view_wnd.h"

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "session/read_mail.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_text.h"
#include "windows/social/mail_list_wnd.h"

namespace {}  // namespace

void UIMailViewWnd::OnCreate(int, int) {
    const std::string folder = kUIBasicFolder;
    MakeBitmapButton(this, folder + "close2.bmp", folder + "close2_a.bmp", folder + "close2_a.bmp", ID_SYS_CLOSE, 288,
                     4, "Close");
    m_text = new UIChatHisBox3();
    m_text->CreateAt(21, 100, 258, 216, 0);
    m_text->m_itemSpacing = 18;
    // The ground this box clears to is the list's own colour.
    m_text->m_bgR = 253;
    m_text->m_bgG = 237;
    m_text->m_bgB = 225;
    AddChild(m_text);
    // Return and reply exist only where writing is allowed; delete is made for every service.
    if (UIMailListWnd::MayWrite()) {
        MakeBitmapButton(this, folder + "return.bmp", folder + "return_a.bmp", folder + "return_a.bmp", kReturnButton,
                         135, 374, nullptr);
        MakeBitmapButton(this, folder + "remail.bmp", folder + "remail_a.bmp", folder + "remail_a.bmp", kReplyButton,
                         183, 374, nullptr);
    }
    MakeBitmapButton(this, folder + "del.bmp", folder + "del_a.bmp", folder + "del_a.bmp", kDeleteButton, 231, 374,
                     nullptr);
}

void UIMailViewWnd::OnDraw() {
    if (CBitmapRes* bg = GetUIBitmap(kUIBasicFolder + "maillist3_bg.bmp")) DrawBitmap(0, 0, bg, false);
    TextOut(26, 4, MsgStr(1027), 0, 0, 12, 0xFFFFFF);
    TextOut(25, 3, MsgStr(1027), 0, 0, 12, 0);
    // Centres the title by its measured width: a 120 pixel title in a 300 pixel window starts at
    // 90. Drawing it again one pixel to the right thickens the letters.
    const int titleX = (GetWidth() - GetTextWidth(g_readMail.title.c_str(), 0, 0, 12, 0)) / 2;
    TextOut(titleX, 40, g_readMail.title.c_str(), 0, 0, 12, 0x7687AF);
    TextOut(titleX + 1, 40, g_readMail.title.c_str(), 0, 0, 12, 0x7687AF);
    TextOutRight(280, 72, g_readMail.sender.c_str(), 0, 0, 12, 0x9FB3E1);
    const uint32_t box = RgbColor(m_boxR, m_boxG, m_boxB);
    FillBox(129, 327, 150, 2, box);
    FillBox(129, 361, 150, 2, box);
    FillBox(129, 327, 2, 36, box);
    FillBox(277, 327, 2, 36, box);
    if (g_readMail.zeny != 0) TextOutRight(195, 345, FormatNumberWithCommas(m_zeny).c_str(), 0, 0, 12, 0x545D81);
    if (m_item.m_itemIndex != 0) DrawItemWithCount(*this, 249, 333, m_item, false, false);
}

void UIMailViewWnd::OnLBtnDown(int x, int y) {
    // A press only asks for the attachment; the box keeps showing it until UM_REFRESHITEM clears
    // it.
    if (InBox(x, y) && HasAttachment()) SendModeMsg(MM_REQ_MAIL_ATTACHMENT, static_cast<intptr_t>(g_readMail.mailId));
    // Only presses above y 17 reach the frame's own handling.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailViewWnd::OnMouseHover(int x, int y) {
    // The frame colour is kept in members because OnDraw paints it: 255, 222, 179 when lit and
    // 255, 253, 246 at rest.
    const bool lit = InBox(x, y) && HasAttachment();
    m_boxR = 255;
    m_boxG = lit ? 222 : 253;
    m_boxB = lit ? 179 : 246;
    Invalidate();
    if (m_item.m_itemIndex == 0 || !InItemSquare(x, y)) return;
    int bx = 249, by = 333;
    GetGlobalCoor(bx, by);
    ShowModeBalloon(FillNameAndNumber(MsgStr(183), m_item.GetFullName(), m_item.m_num), bx, by,
                    g_session.GetItemNameColor(m_item));
}

void UIMailViewWnd::OnMouseShape(int x, int y) { SetModeCursor(InBox(x, y) ? 2 : 0); }

void UIMailViewWnd::OnRBtnDown(int x, int y) {
    if (m_item.m_itemIndex == 0 || !InItemSquare(x, y)) return;
    // The copy lives on this stack and goes out by address, so the description window has to take
    // what it needs during the call.
    ITEM_INFO shown = m_item;
    if (UIWindow* description = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        description->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&shown), 0, 0, 0);
}

int UIMailViewWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_UPDATE: {
        // Starts from an empty item, so nothing of the previous mail's item stays when this one
        // has none.
        m_item = ITEM_INFO();
        if (g_readMail.itemId != 0) {
            m_item.SetItemName(g_readMail.itemId);
            m_item.m_itemType = g_readMail.itemType;
            // The item id doubles as the index, since HasAttachment, the drawing and the mouse
            // handlers take an index of 0 as no item.
            m_item.m_itemIndex = g_readMail.itemId;
            m_item.m_num = g_readMail.amount;
            for (int i = 0; i < 4; ++i) m_item.m_slot[i] = g_readMail.cards[i];
            m_item.m_isIdentified = g_readMail.isIdentified;
            m_item.m_isDamaged = g_readMail.isDamaged;
            m_item.m_refiningLevel = g_readMail.refiningLevel;
        }
        m_zeny = g_readMail.zeny;
        // wparam is the byte count of the raw text and lparam its address.
        if (wparam < 1 || !lparam) return 0;
        const std::string text = DecodeMailText(reinterpret_cast<const uint8_t*>(lparam), static_cast<size_t>(wparam));
        m_lines.clear();
        std::vector<bool> breaks;
        WrapTextWithBreaks(text.c_str(), m_lines, breaks, 250);
        if (m_text) {
            m_text->ClearItems();
            for (const std::string& line : m_lines) m_text->AddLine3(line.c_str(), 0x545D81);
        }
        Invalidate();
        return 0;
    }
    case UM_REFRESHITEM:
        m_item = ITEM_INFO();
        // Both amounts must go: OnDraw tests the one in g_readMail, HasAttachment the one in the
        // window. Afterwards the box takes no more clicks and the mail can be deleted.
        m_zeny = g_readMail.zeny = 0;
        Invalidate();
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_MAILVIEWWND); return 0;
        case kReplyButton:
            if (UIWindow* list = g_windowMgr.MakeWindow(WID_MAILLISTWND))
                list->SendMsg(this, UM_WRITEMAIL, reinterpret_cast<intptr_t>(g_readMail.sender.c_str()), 0, 0, 0);
            return 0;
        case kDeleteButton:
            // A mail that still holds an item or zeny is not deleted; a chat line is shown instead
            // of sending the request.
            if (HasAttachment())
                g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(1105), 0x0000FF);
            else
                SendModeMsg(MM_REQ_DELETE_MAIL, static_cast<intptr_t>(g_readMail.mailId));
            return 0;
        case kReturnButton:
            SendModeMsg(MM_REQ_RETURN_MAIL, static_cast<intptr_t>(g_readMail.mailId),
                        reinterpret_cast<intptr_t>(g_readMail.sender.c_str()));
            return 0;
        case ID_CANCEL:
            m_item = ITEM_INFO();
            Invalidate();
            return 0;
        default: return 0;
        }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
