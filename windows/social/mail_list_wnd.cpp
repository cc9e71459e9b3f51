/*
 * Runs the mail window, which shows either the received mails held in g_session or the form for
 * writing one, as m_face says. The controls of both faces are created once; Layout parks them
 * outside the frame and then places those the current face needs, so a change of face, page or
 * form must be followed by it. SendMsg and the mouse handlers turn clicks, drops and updates into
 * mode messages. An attached item or sum is announced when it is set, not when the mail goes out,
 * so closing or cancelling sends a reset.
 */
#include "windows/social/mail_list_wnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "session/manner_filter.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_base_wnd.h"
#include "windows/common/item_text.h"

namespace {

// Controls not in use are moved here instead of being destroyed. A control 16 high at -100 ends at
// -84, still outside the frame.
constexpr int kHidden = -100;
// Colours in this form carry red in the low byte.
constexpr uint32_t kRed = 0x0000FF;
constexpr int kPressedColour = 0x9A9AFF;
constexpr int kSenderWidth = 120, kTitleWidth = 190;
constexpr int kMailDrop = 13;
constexpr int kMsgNameAndCount = 183;
// "불량단어가 검출되어 메일을 보낼수 없습니다."
constexpr const char* kBannedWordLine =
    "\xBA\xD2\xB7\xAE\xB4\xDC\xBE\xEE\xB0\xA1 \xB0\xCB\xC3\xE2\xB5\xC7\xBE\xEE \xB8\xDE\xC0\xCF\xC0\xBB "
    "\xBA\xB8\xB3\xBE\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

UITextButton* TextButton(UIWindow* parent, int id, int colour, const std::string& caption) {
    auto* b = new UITextButton();
    b->CreateWithText(caption, colour, 0, 12, 0);
    b->m_hoverColour = kPressedColour;
    b->SetId(id);
    b->Move(kHidden, kHidden);
    parent->AddChild(b);
    return b;
}

UIEditCtrl* Edit(UIWindow* parent, UIEditCtrl* e, int w, int h, int maxLength) {
    e->Create(w, h);
    e->SetMaxLength(maxLength);
    e->SetBackColor(255, 253, 246);
    e->SetTextColor(129, 93, 84);
    e->Move(kHidden, kHidden);
    parent->AddChild(e);
    return e;
}

// The base is a file stem: "send" loads send.bmp for the first picture and send_a.bmp for the
// other two.
UIBitmapButton* Button(UIWindow* parent, const char* base, int id) {
    const std::string name = kUIBasicFolder + base;
    return MakeBitmapButton(parent, name + ".bmp", name + "_a.bmp", name + "_a.bmp", id, kHidden, kHidden, nullptr);
}

// The leading decimal digits of a text, so "1,500" reads 1.
int64_t LeadingNumber(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // The cap is applied at each digit, so a long run of digits settles at INT32_MAX instead
        // of overflowing the 64-bit value.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return value;
}

}  // namespace

// A remainder adds one page for the mails that do not fill it, and no mails give 0 pages, which
// Layout and the paging code must allow for.
int UIMailListWnd::PageCount(int mails) { return mails / kRowsPerPage + (mails % kRowsPerPage ? 1 : 0); }

// In these three services the window can only read: OnCreate makes no send button, the writing tab
// does not react and a click on a sender does nothing. Code that touches m_send must therefore
// test it for null.
bool UIMailListWnd::MayWrite() {
    return g_serviceType != ServiceType::Korea && g_serviceType != ServiceType::Malaysia &&
           g_serviceType != ServiceType::Singapore;
}

// Both ends count, so the square is 23 x 23. It starts one pixel inside the point 249, 333 where
// OnDraw puts the item.
bool UIMailListWnd::InAttachmentSquare(int x, int y) { return x >= 250 && x <= 272 && y >= 334 && y <= 356; }

// All controls must exist before the closing Layout call, which uses the row buttons and the
// paging buttons without a null test.
void UIMailListWnd::OnCreate(int, int) {
    const std::string folder = kUIBasicFolder;
    MakeBitmapButton(this, folder + "close2.bmp", folder + "close2_a.bmp", folder + "close2_a.bmp", ID_SYS_CLOSE, 288,
                     4, "Close");
    // The row buttons start without a caption; Layout builds their text again from the mails of
    // the shown page.
    for (int r = 0; r < kRowsPerPage; ++r) {
        m_senders[r] = TextButton(this, kSenderButton, 0x7687AF, "");
        m_titles[r] = TextButton(this, kTitleButton, 0x545D81, "");
    }
    m_prev = TextButton(this, kPrevPage, 0x9FB3E1, MsgStr(1053));
    m_prev->SetToolTip(MsgStr(1053));
    m_next = TextButton(this, kNextPage, 0x9FB3E1, MsgStr(1054));
    m_next->SetToolTip(MsgStr(1054));
    m_receiver = Edit(this, new UIEditCtrl2(), 110, 16, 50);
    m_title = Edit(this, new UIEditCtrl2(), 170, 16, 50);
    m_zenyEdit = Edit(this, new UIEditCtrl2(), 65, 16, 9);
    // The limit of 198 lets the body's length fit in the single byte that Send puts before it.
    m_body = Edit(this, new UIEditCtrl3(), 238, 216, 198);
    m_body->SetBackColor(253, 237, 225);
    // The body is 238 x 216, so at -100 it would still cover the frame's corner up to 138, 116. At
    // -300 it ends at -62, -84.
    m_body->Move(-300, -300);
    g_windowMgr.SetFocusEdit(m_body);
    m_zenyLabel = new UIStaticText();
    m_zenyLabel->Create(65, 16);
    m_zenyLabel->SetTextColor(129, 93, 84);
    m_zenyLabel->Move(kHidden, kHidden);
    AddChild(m_zenyLabel);
    m_zenyInput = Button(this, "inputzeny", kZenyInputButton);
    m_zenySet = Button(this, "setzeny", kZenySetButton);
    if (MayWrite()) m_send = Button(this, "send", kSendButton);
    m_cancel = Button(this, "cancel2", kCancelButton);
    Layout();
}

// Parks everything first and then places one face, so no control of the other face can stay
// behind. It can be called at any time after OnCreate and ends by asking for a redraw.
void UIMailListWnd::Layout() {
    for (int r = 0; r < kRowsPerPage; ++r) {
        m_senders[r]->Move(kHidden, kHidden);
        m_titles[r]->Move(kHidden, kHidden);
    }
    for (UIWindow* w : std::initializer_list<UIWindow*>{m_prev, m_next, m_receiver, m_title, m_zenyEdit, m_zenyLabel,
                                                        m_zenyInput, m_zenySet, m_send, m_cancel})
        if (w) w->Move(kHidden, kHidden);
    if (m_body) m_body->Move(-300, -300);
    const int mails = static_cast<int>(g_session.m_mailList.size());
    m_pageCount = PageCount(mails);
    // The list may have shrunk since the last call: page 3 becomes page 2 when only two pages
    // remain. With no pages m_page keeps its value, as clamp needs a low bound that is not above
    // the high one.
    if (m_pageCount > 0) m_page = std::clamp(m_page, 1, m_pageCount);
    if (m_face == kList) {
        m_prev->Move(110, 382);
        m_next->Move(189, 382);
        m_prev->SetDisabled(m_page <= 1);
        m_next->SetDisabled(m_pageCount == 0 || m_page >= m_pageCount);
        // Pages count from 1 and list entries from 0, so page 1 starts at entry 0.
        const int first = (m_page - 1) * kRowsPerPage;
        for (int r = 0; r < kRowsPerPage && first + r < mails; ++r) {
            const MailHeader& mail = g_session.m_mailList[static_cast<size_t>(first + r)];
            // OnDraw uses the same formula for the envelope and the date, so both must change
            // together. Row 2 has y 149: its title sits at 149 and its sender at 132.
            const int y = 49 + 50 * r;
            m_senders[r]->CreateWithText(ShortenText(mail.sender.c_str(), kSenderWidth, 0, 12, 0), 0x7687AF, 0, 12, 0);
            m_senders[r]->SetToolTip(mail.sender.c_str());
            // The sender button carries the list index, while the title button below carries the
            // mail id. The click handler reads them differently: an index to look up the name, an
            // id to ask for the mail.
            m_senders[r]->m_userValue = first + r;
            m_senders[r]->Move(70, y - 17);
            m_titles[r]->CreateWithText(ShortenText(mail.title.c_str(), kTitleWidth, 0, 12, 0), 0x545D81, 0, 12, 0);
            m_titles[r]->m_userValue = static_cast<int>(mail.mailId);
            m_titles[r]->Move(70, y);
        }
    } else {
        m_body->Move(41, 100);
        m_receiver->Move(90, 34);
        m_title->Move(90, 65);
        if (m_send) m_send->Move(183, 374);
        m_cancel->Move(231, 374);
        // The amount has two states: while it is typed, the edit and the set button show;
        // otherwise the label and the input button do.
        if (m_zenyEntry) {
            m_zenyEdit->Move(135, 341);
            if (m_zenySet) m_zenySet->Move(88, 338);
        } else {
            m_zenyLabel->Move(135, 343);
            if (m_zenyInput) m_zenyInput->Move(80, 338);
        }
    }
    Invalidate();
}

void UIMailListWnd::OnDraw() {
    const std::string folder = kUIBasicFolder;
    if (CBitmapRes* bg = GetUIBitmap(folder + (m_face == kList ? "maillist1_bg.bmp" : "maillist2_bg.bmp")))
        DrawBitmap(0, 0, bg, false);
    const char* caption = MsgStr(m_face == kList ? 1025 : 1026);
    // The white copy, one pixel right and down, must come first so that the black caption lies
    // over it.
    TextOut(26, 4, caption, 0, 0, 12, 0xFFFFFF);
    TextOut(25, 3, caption, 0, 0, 12, 0);
    if (m_face == kList) {
        const int mails = static_cast<int>(g_session.m_mailList.size());
        // An empty list also leaves out the page counter, which would otherwise read "1 / 0".
        if (mails == 0) return;
        const int first = (m_page - 1) * kRowsPerPage;
        for (int r = 0; r < kRowsPerPage && first + r < mails; ++r) {
            const MailHeader& mail = g_session.m_mailList[static_cast<size_t>(first + r)];
            const int y = 49 + 50 * r;
            if (!mail.isRead)
                if (CBitmapRes* envelope = GetUIBitmap(folder + "envelop.bmp")) DrawBitmap(36, y - 10, envelope, true);
            char when[64] = {};
            const std::time_t t = static_cast<std::time_t>(mail.arrivalTime);
            std::tm local{};
            // The message text serves as the strftime pattern, so it decides how the date looks.
            // If the time can't be converted, the buffer stays empty and no date shows.
            if (localtime_r(&t, &local)) std::strftime(when, sizeof when, MsgStr(1066), &local);
            TextOut(200, y - 14, when, 0, 0, 11, 0x7777FF);
        }
        char pages[32];
        std::snprintf(pages, sizeof pages, "%d / %d", m_page, m_pageCount);
        TextOut(148, 383, pages, 0, 0, 12, 0x9FB3E1);
    } else {
        char label[64];
        std::snprintf(label, sizeof label, "%s:", MsgStr(1099));
        TextOut(47, 37, label, 0, 0, 12, 0x9FB3E1);
        std::snprintf(label, sizeof label, "%s:", MsgStr(1100));
        TextOut(55, 68, label, 0, 0, 12, 0x9FB3E1);
        if (HasAttachment()) DrawItemWithCount(*this, 249, 333, m_attached, false, false);
    }
}

void UIMailListWnd::OnLBtnDown(int x, int y) {
    // The left edge, x below 20, holds two tabs: y 17 to 76 opens the list and 77 to 136 the form.
    // A window opened just for writing has no way to the list.
    if (x < 20 && y >= 17 && y <= 76) {
        if (m_face == kWriting && !m_writeOnly) {
            m_face = kList;
            ResetWriteForm(true);
            SendModeMsg(MM_REQ_MAIL_LIST);
        }
    } else if (x < 20 && y >= 77 && y <= 136 && MayWrite() && m_face != kWriting) {
        SendModeMsg(MM_REQ_MAIL_ITEM_RESET, 0);
        m_face = kWriting;
        ResetWriteForm(true);
    } else if (m_face == kWriting && HasAttachment() && InAttachmentSquare(x, y)) {
        // Taken back by dropping it on the inventory.
        if (CGameMode* game = CurrentGameMode()) game->SetDragItem(DRAG_MAIL, m_attached, m_attached.m_num, -1);
    }
    Layout();
    // Only the caption strip above y 17 reaches the frame's own handler.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailListWnd::OnMouseHover(int x, int y) {
    if (m_face != kWriting || !HasAttachment() || !InAttachmentSquare(x, y)) return;
    int bx = 249, by = 333;
    // Turns the window's own point into a global one in place, since the balloon is not positioned
    // relative to this window.
    GetGlobalCoor(bx, by);
    ShowModeBalloon(FillNameAndNumber(MsgStr(kMsgNameAndCount), m_attached.GetFullName(), m_attached.m_num), bx, by,
                    0xFFFFFFFF);
}

void UIMailListWnd::OnRBtnDown(int x, int y) {
    if (m_face == kWriting && HasAttachment() && InAttachmentSquare(x, y)) ShowAttachment();
}

void UIMailListWnd::ShowAttachment() {
    if (!HasAttachment()) return;
    // The description window gets the address of this local copy, which is valid only until
    // SendMsg returns.
    ITEM_INFO shown = m_attached;
    if (UIWindow* description = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        description->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&shown), 0, 0, 0);
}

// Takes items from the inventory, and not while the exchange window is open. A single item is
// attached at once; for a stack the amount window is opened, except in the Russian service, where
// the drag just ends.
void UIMailListWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!g_windowMgr.GetWindow(WID_EXCHANGEWND) && drag && drag->source == DRAG_INVENTORY) {
        if (drag->count == 1) {
            SendMsg(this, UM_DROPITEM, 0, 0, 0, 0);
            return;
        }
        if (g_serviceType != ServiceType::Russia) {
            g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
            if (UIWindow* amount = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND))
                amount->SendMsg(this, UM_SETDROPCNTTYPE, kMailDrop, 0, 0, 0);
            // The drag is left running on purpose of the next step: DropItem reads the item from
            // it and gives up when there is none.
            return;
        }
    }
    EndDrag();
}

void UIMailListWnd::DropItem() {
    const GameDragInfo* drag = CurrentDrag();
    if (m_face != kWriting || !drag) {
        EndDrag();
        return;
    }
    // Copied because the drag may be ended before its fields are read.
    const GameDragInfo dropped = *drag;
    if (g_serviceType == ServiceType::Russia) {
        EndDrag();
        Layout();
    }
    // The form holds one item, so the earlier one is withdrawn before the new one is announced.
    // The reset's argument is 1 for the item, 2 for the sum and 0 when the form is entered or
    // abandoned.
    if (HasAttachment()) SendModeMsg(MM_REQ_MAIL_ITEM_RESET, 1);
    m_attached = ITEM_INFO();
    m_attached.m_itemIndex = dropped.index;
    m_attached.m_itemType = dropped.firstWord;
    m_attached.m_isIdentified = dropped.identified;
    m_attached.m_num = dropped.count;
    m_attached.m_itemName = dropped.displayName;
    for (int i = 0; i < 4; ++i) m_attached.m_slot[i] = dropped.cards[i];
    m_attached.m_refiningLevel = dropped.refine;
    Layout();
    SendModeMsg(MM_MAIL_ATTACH_ITEM, dropped.index, dropped.count);
    EndDrag();
}

// Clears the local form and enables sending again; withdrawing what was already announced is left
// to the caller. A full reset also empties title and body. The other kind follows a refused
// sending: it keeps the written text and puts the focus on the receiver, which has to be entered
// again.
void UIMailListWnd::ResetWriteForm(bool full) {
    if (MayWrite() && m_send) m_send->SetDisabled(0);
    m_attached = ITEM_INFO();
    m_zenyEntry = 0;
    if (m_receiver) m_receiver->SetText("");
    if (m_zenyEdit) m_zenyEdit->SetText("");
    if (m_zenyLabel) m_zenyLabel->SetText("", 0);
    if (full) {
        if (m_title) m_title->SetText("");
        if (m_body) m_body->SetText("");
        m_page = 1;
    } else if (m_receiver) {
        g_windowMgr.SetFocusEdit(m_receiver);
    }
    Layout();
}

void UIMailListWnd::WriteTo(const std::string& receiver) {
    m_face = kWriting;
    ResetWriteForm(true);
    // The receiver is filled in after the reset, which would have erased it.
    if (!receiver.empty() && m_receiver) m_receiver->SetText(receiver.c_str());
    SendModeMsg(MM_REQ_MAIL_ITEM_RESET, 0);
    Layout();
}

void UIMailListWnd::SetZeny() {
    const int64_t typed = m_zenyEdit ? LeadingNumber(m_zenyEdit->GetText()) : 0;
    // The sum is held between 0 and the zeny the player owns: typing 5000 with 1200 in hand
    // attaches 1200.
    const int amount = static_cast<int>(std::min<int64_t>(typed, std::max(g_session.m_zeny, 0)));
    const std::string text = FormatNumberWithCommas(amount);
    if (m_zenyLabel) m_zenyLabel->SetText(text, 0);
    if (m_zenyEdit) m_zenyEdit->SetText(text.c_str());
    m_zenyEntry = 0;
    // Item index 0 marks the attachment as zeny, with the amount in place of the count. A sum of 0
    // announces nothing.
    if (amount > 0) SendModeMsg(MM_MAIL_ATTACH_ITEM, 0, amount);
    Layout();
}

// Title and body are both checked before the banned word message, so one attempt can mark both in
// red.
void UIMailListWnd::Send() {
    if (!m_title || m_title->GetText().empty()) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(1106), kRed);
        if (m_title) g_windowMgr.SetFocusEdit(m_title);
        return;
    }
    int faults = 0;
    // Back to the normal colour first, so a title corrected since the last attempt loses its red.
    m_title->SetTextColor(129, 93, 84);
    if (!g_mannerFilter.IsCleanText(m_title->GetText())) {
        m_title->SetTextColor(255, 0, 0);
        ++faults;
    }
    // A sum still being typed has not been announced, so the mail is held back until it is set.
    if (m_zenyEntry) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(1110), kRed);
        return;
    }
    const std::string body = m_body ? m_body->GetText().substr(0, 198) : std::string();
    if (m_body && !g_mannerFilter.IsCleanText(body)) {
        m_body->SetTextColor(255, 0, 0);
        ++faults;
    }
    // The body block: its length in one byte, the text, a terminating zero.
    std::string block(1, static_cast<char>(body.size()));
    block += body;
    block.push_back('\0');
    if (faults) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, kBannedWordLine, kRed);
        return;
    }
    if (m_send) m_send->SetDisabled(1);
    // While an earlier mail is still marked as being sent, a second one is not posted.
    if (g_session.m_mailSendFlag) return;
    // These strings and the block must outlive the call below, which is given bare pointers into
    // them.
    const std::string receiver = m_receiver->GetText(), title = m_title->GetText();
    SendModeMsg(MM_SEND_MAIL, reinterpret_cast<intptr_t>(receiver.c_str()), reinterpret_cast<intptr_t>(title.c_str()),
                reinterpret_cast<intptr_t>(block.c_str()));
    g_session.m_mailSendFlag = 1;
}

int UIMailListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_UPDATE:
        // A new list brings the window back to the list face, unless it was opened just for
        // writing.
        if (wparam == kNewList && !m_writeOnly) m_face = kList;
        if (wparam == kSendRefused) {
            ResetWriteForm(false);
            return 0;
        }
        Layout();
        return 0;
    case UM_DROPITEM: DropItem(); return 0;
    case UM_BITMAPBUTTON2_RCLICK: ShowAttachment(); return 0;
    case UM_WRITEMAIL: WriteTo(wparam ? reinterpret_cast<const char*>(wparam) : ""); return 0;
    case UM_DROPMAILITEM:
        if (HasAttachment()) {
            SendModeMsg(MM_REQ_MAIL_ITEM_RESET, 1);
            m_attached = ITEM_INFO();
            Layout();
        }
        return 0;
    case UM_TEXTBUTTONCLICK:
        switch (wparam) {
        case kPrevPage: m_page = std::max(m_page - 1, 1); break;
        // With no pages the upper bound is still 1, so the page never drops to 0.
        case kNextPage: m_page = std::min(m_page + 1, std::max(m_pageCount, 1)); break;
        case kSenderButton:
            if (MayWrite() && lparam >= 0 && static_cast<size_t>(lparam) < g_session.m_mailList.size()) {
                // A copy of the name, so the pointer passed on does not depend on the list staying
                // unchanged.
                const std::string name = g_session.m_mailList[static_cast<size_t>(lparam)].sender;
                SendMsg(this, UM_WRITEMAIL, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
            }
            return 0;
        case kTitleButton: SendModeMsg(MM_REQ_OPEN_MAIL, lparam); return 0;
        default: return 0;
        }
        Layout();
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_SYS_CLOSE:
            // The reset goes out before the window is deleted; after the deletion no member may be
            // touched, hence the immediate return.
            SendModeMsg(MM_REQ_MAIL_ITEM_RESET, 0);
            g_windowMgr.DeleteWindow(WID_MAILLISTWND);
            return 0;
        case kCancelButton:
            SendModeMsg(MM_REQ_MAIL_ITEM_RESET, 0);
            if (m_writeOnly) {
                g_windowMgr.DeleteWindow(WID_MAILLISTWND);
                return 0;
            }
            m_face = kList;
            Layout();
            return 0;
        case kZenyInputButton:
            // Text in the edit means a sum may already be announced, so it is withdrawn before a
            // new one is typed. The label's text then becomes the starting value.
            if (m_zenyEdit && !m_zenyEdit->GetText().empty()) SendModeMsg(MM_REQ_MAIL_ITEM_RESET, 2);
            if (m_zenyEdit) {
                g_windowMgr.SetFocusEdit(m_zenyEdit);
                m_zenyEdit->SetText(m_zenyLabel ? m_zenyLabel->GetText().c_str() : "");
            }
            m_zenyEntry = 1;
            Layout();
            return 0;
        case kZenySetButton: SetZeny(); return 0;
        case kSendButton:
            if (MayWrite()) Send();
            return 0;
        default: return 0;
        }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
