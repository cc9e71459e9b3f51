/*
 * Runs the mail window, which has two faces: a paged list of the mails in g_session.m_mailList and
 * a form for writing one. OnCreate makes the controls of both faces once, and Layout then parks
 * them all outside the window and places those of the current face. Code that changes m_face,
 * m_page or the mail list therefore has to be followed by Layout. Requests leave through PostMode
 * to the current mode, and UM_UPDATE brings the window back in step with the session.
 */
#include "windows/mail_list_wnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

// Controls are put out of sight by position, not by a show flag. This is enough only for controls
// that don't reach back into the window from -100 in both directions.
constexpr int kHidden = -100;
constexpr uint32_t kRed = 0x0000FF;

void PostMode(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    // Without a current mode the message is dropped silently.
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(msg, a, b, c);
}

UITextButton* TextButton(UIWindow* parent, int id, int colour, const std::string& caption) {
    auto* b = new UITextButton();
    b->CreateWithText(caption, colour, 0, 12, 0);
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

}  // namespace

// Rounds up: a partly filled last page counts as a page, and no mails give 0 pages, which the
// callers handle separately.
int UIMailListWnd::PageCount(int mails) { return mails / kRowsPerPage + (mails % kRowsPerPage ? 1 : 0); }

// Gates the send button, the writing tab, the reply by sender name and the send command. Service
// types 0, 8 and 9 can only read.
bool UIMailListWnd::MayWrite() { return g_serviceType != 0 && g_serviceType != 8 && g_serviceType != 9; }

void UIMailListWnd::OnCreate(int, int) {
    const std::string folder = kUIBasicFolder;
    MakeBitmapButton(this, folder + "close2.bmp", folder + "close2_a.bmp", folder + "close2_a.bmp", ID_SYS_CLOSE, 288,
                     4, "Close");
    // The rows share two ids, so a click can't be told apart by id. Layout gives each button its
    // own m_userValue for that.
    for (int r = 0; r < kRowsPerPage; ++r) {
        m_senders[r] = TextButton(this, kSenderButton, 0x7687AF, "");
        m_titles[r] = TextButton(this, kTitleButton, 0x545D81, "");
    }
    m_prev = TextButton(this, kPrevPage, 0x9FB3E1, MsgStr(1053));
    m_next = TextButton(this, kNextPage, 0x9FB3E1, MsgStr(1054));
    m_receiver = Edit(this, new UIEditCtrl2(), 110, 16, 50);
    m_title = Edit(this, new UIEditCtrl2(), 170, 16, 50);
    m_body = Edit(this, new UIEditCtrl3(), 238, 216, 198);
    // Replaces the background that Edit has just set, so it must come after that call.
    m_body->SetBackColor(253, 237, 225);
    if (MayWrite())
        m_send = MakeBitmapButton(this, folder + "send.bmp", folder + "send_a.bmp", folder + "send_a.bmp", kSendButton,
                                  kHidden, kHidden, nullptr);
    m_cancel = MakeBitmapButton(this, folder + "cancel2.bmp", folder + "cancel2_a.bmp", folder + "cancel2_a.bmp",
                                kCancelButton, kHidden, kHidden, nullptr);
    Layout();
}

void UIMailListWnd::Layout() {
    // Rows are parked first because a short last page places fewer of them; otherwise rows of the
    // previous page would stay visible.
    for (int r = 0; r < kRowsPerPage; ++r) {
        m_senders[r]->Move(kHidden, kHidden);
        m_titles[r]->Move(kHidden, kHidden);
    }
    for (UIWindow* w : std::initializer_list<UIWindow*>{m_prev, m_next, m_receiver, m_title, m_send, m_cancel})
        if (w) w->Move(kHidden, kHidden);
    // The body is 238 by 216, so at -100 its corner would still reach 138, 116 inside the window.
    // It needs the larger offset.
    if (m_body) m_body->Move(-300, -300);
    const int mails = static_cast<int>(g_session.m_mailList.size());
    m_pageCount = PageCount(mails);
    // Pulls the page back when the list has shrunk: page 3 of a list that now has 2 pages becomes
    // 2. With 0 pages the clamp is skipped, as its upper bound would lie below its lower one.
    if (m_pageCount > 0) m_page = std::clamp(m_page, 1, m_pageCount);
    if (m_face == kList) {
        m_prev->Move(110, 382);
        m_next->Move(189, 382);
        m_prev->SetDisabled(m_page <= 1);
        m_next->SetDisabled(m_pageCount == 0 || m_page >= m_pageCount);
        // Pages count from 1 and list indexes from 0, so page 1 starts at index 0 and page 2 at
        // kRowsPerPage.
        const int first = (m_page - 1) * kRowsPerPage;
        for (int r = 0; r < kRowsPerPage && first + r < mails; ++r) {
            const MailHeader& mail = g_session.m_mailList[static_cast<size_t>(first + r)];
            // OnDraw uses the same formula for the envelope and date, so both must change
            // together. Row 2 gives 149, with the sender at 132 and the title at 149.
            const int y = 49 + 50 * r;
            m_senders[r]->CreateWithText(mail.sender, 0x7687AF, 0, 12, 0);
            m_senders[r]->SetToolTip(mail.sender.c_str());
            // The sender button carries a list index, while the title button carries the mail id,
            // because replying looks up the list and opening a mail asks by id.
            m_senders[r]->m_userValue = first + r;
            m_senders[r]->Move(70, y - 17);
            m_titles[r]->CreateWithText(mail.title, 0x545D81, 0, 12, 0);
            m_titles[r]->m_userValue = static_cast<int>(mail.mailId);
            m_titles[r]->Move(70, y);
        }
    } else {
        m_body->Move(41, 100);
        m_receiver->Move(90, 34);
        m_title->Move(90, 65);
        if (m_send) m_send->Move(183, 374);
        m_cancel->Move(231, 374);
    }
    Invalidate();
}

void UIMailListWnd::OnDraw() {
    const std::string folder = kUIBasicFolder;
    if (CBitmapRes* bg = GetUIBitmap(folder + (m_face == kList ? "maillist1_bg.bmp" : "maillist2_bg.bmp")))
        DrawBitmap(0, 0, bg, false);
    const char* caption = MsgStr(m_face == kList ? 1025 : 1026);
    // The caption is drawn twice, a white copy one pixel right and down, then the black one over
    // it.
    TextOut(26, 4, caption, 0, 0, 12, 0xFFFFFF);
    TextOut(25, 3, caption, 0, 0, 12, 0);
    if (m_face == kList) {
        const int mails = static_cast<int>(g_session.m_mailList.size());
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
            // The buffer starts zeroed, so a time that can't be converted draws as empty text.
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
    }
}

void UIMailListWnd::OnLBtnDown(int x, int y) {
    // The left 20 pixels act as two tabs: y 17 to 76 is the list, 77 to 136 the form. A write-only
    // window ignores the list tab.
    if (x < 20 && y >= 17 && y <= 76) {
        if (m_face == kWriting && !m_writeOnly) {
            m_face = kList;
            ResetWriteForm(true);
            PostMode(MM_REQ_MAIL_LIST);
        }
    } else if (x < 20 && y >= 77 && y <= 136 && MayWrite() && m_face != kWriting) {
        PostMode(MM_REQ_MAIL_ITEM_RESET, 0);
        m_face = kWriting;
        ResetWriteForm(true);
    }
    Layout();
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

// A full reset empties the form and returns the list to page 1. Otherwise title and body are kept,
// only the receiver is cleared, and it gets the focus.
void UIMailListWnd::ResetWriteForm(bool full) {
    if (m_send) m_send->SetDisabled(0);
    if (m_receiver) m_receiver->SetText("");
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
    // Must follow ResetWriteForm, which empties the receiver field.
    if (!receiver.empty() && m_receiver) m_receiver->SetText(receiver.c_str());
    PostMode(MM_REQ_MAIL_ITEM_RESET, 0);
    Layout();
}

void UIMailListWnd::Send() {
    if (!m_title || m_title->GetText().empty()) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(1106), kRed);
        if (m_title) g_windowMgr.SetFocusEdit(m_title);
        return;
    }
    if (m_send) m_send->SetDisabled(1);
    // The flag is set after posting, so another call while it is still set returns without sending
    // a second mail.
    if (g_session.m_mailSendFlag) return;
    // The body block: its length in one byte, the text, a terminating zero.
    const std::string body = m_body ? m_body->GetText().substr(0, 198) : std::string();
    // The cut to 198 keeps the length within one byte; a limit above 255 would break this block.
    // The body "Hi" becomes four bytes: 2, 'H', 'i', 0.
    std::string block(1, static_cast<char>(body.size()));
    block += body;
    block.push_back('\0');
    const std::string receiver = m_receiver->GetText(), title = m_title->GetText();
    // These pointers refer to local strings and are valid only until Send returns.
    PostMode(MM_SEND_MAIL, reinterpret_cast<intptr_t>(receiver.c_str()), reinterpret_cast<intptr_t>(title.c_str()),
             reinterpret_cast<intptr_t>(block.c_str()));
    g_session.m_mailSendFlag = 1;
}

int UIMailListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_UPDATE:
        // An update with both parameters zero leaves an open form alone; a nonzero one returns to
        // the list. A write-only window never changes face here.
        if (!m_writeOnly) m_face = m_face == kWriting && wparam == 0 && lparam == 0 ? m_face : kList;
        Layout();
        return 0;
    case UM_TEXTBUTTONCLICK:
        switch (wparam) {
        case kPrevPage: m_page = std::max(m_page - 1, 1); break;
        // With no mails the upper bound is still 1, so the page never drops to 0.
        case kNextPage: m_page = std::min(m_page + 1, std::max(m_pageCount, 1)); break;
        case kSenderButton:
            // The index was stored at the last Layout and the list may have shrunk since, so it is
            // checked again. The sign test has to precede the cast to size_t.
            if (MayWrite() && lparam >= 0 && static_cast<size_t>(lparam) < g_session.m_mailList.size())
                WriteTo(g_session.m_mailList[static_cast<size_t>(lparam)].sender);
            return 0;
        case kTitleButton: PostMode(MM_REQ_OPEN_MAIL, lparam); return 0;
        default: return 0;
        }
        Layout();
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_SYS_CLOSE:
            PostMode(MM_REQ_MAIL_ITEM_RESET, 0);
            g_windowMgr.DeleteWindow(WID_MAILLISTWND);
            return 0;
        case kCancelButton:
            PostMode(MM_REQ_MAIL_ITEM_RESET, 0);
            // A write-only window has no list to return to, so Cancel closes it, and the handler
            // returns at once without touching members again.
            if (m_writeOnly) {
                g_windowMgr.DeleteWindow(WID_MAILLISTWND);
                return 0;
            }
            m_face = kList;
            Layout();
            return 0;
        case kSendButton:
            if (MayWrite()) Send();
            return 0;
        default: return 0;
        }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
