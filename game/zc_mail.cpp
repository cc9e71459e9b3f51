// The mail and auction packets: the mailbox and auction windows opened and closed, the
// answers to sending, attaching, taking and returning, and the mail and auction lists.
#include <algorithm>
#include <string>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zc_social.h"
#include "platform/base/byte_io.h"
#include "session/mail_lists.h"
#include "session/read_mail.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

using namespace zc_social;

namespace {

// Handlers read fixed offsets out of raw packets, keep the results in g_session or g_readMail, and
// then message the mailbox, the mail view or the auction window. Each handler checks its minimum
// length first, so a packet that is too short changes nothing. Lists travel by way of the session:
// a handler fills or edits m_mailList or m_auctionList and only then sends UM_UPDATE. Events that
// make the mail list stale ask for it again with MM_REQ_MAIL_LIST, and Zc_MailHeaders stores the
// list when it arrives.
constexpr uint32_t kNewMailColour = 0x4FC6FE;
// The count fills bytes 4 to 7, so the first mail record starts at byte 8.
constexpr size_t kMailListHead = 8;
// Page count and record count fill bytes 4 to 11, so the auction records start at byte 12.
constexpr size_t kAuctionListHead = 12;
constexpr size_t kMailListCapacity = 100;
// The fields up to the refining level end at byte 91 (4 + 4 + 40 + 24 + 12 + 4 + 3), which leaves
// eight bytes for the cards before the text starts.
constexpr size_t kMailContentHead = 99;
constexpr size_t kMailTextMax = 599;
constexpr size_t kAuctionListCapacity = 100;

// wparam of UM_UPDATE to the mailbox: a new list (shown on the list face unless the box
// was opened only to write), and a refused send (the form reset, its title and text kept).
constexpr intptr_t kMailboxNewList = 1, kMailboxSendRefused = 2;

// Call this after the session's list or a read mark has changed: the message carries no mail data
// of its own.
void RefreshMailbox() { Tell(g_windowMgr.GetWindow(WID_MAILLISTWND), UM_UPDATE, kMailboxNewList); }

}  // namespace

void CGameMode::Zc_MailWindowOpenClose(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    const uint32_t kind = U32At(packet, length, 2);
    if (kind == 0) {
        // Zc_MailHeaders keeps records only while the mailbox window exists, so the window must be
        // up before the answer is handled.
        SendMsg(MM_REQ_MAIL_LIST, 0, 0, 0);
        g_windowMgr.MakeWindow(WID_MAILLISTWND);
    } else if (kind == 1) {
        g_windowMgr.DeleteWindow(WID_MAILLISTWND);
    }
}

void CGameMode::Zc_NewMail(const uint8_t* packet, size_t length) {
    // The sender field starts at byte 46 and ends at byte 70, so a packet that passes holds every
    // field read here.
    if (length < 70) return;
    const uint32_t mailId = U32At(packet, length, 2);
    if (mailId == 0) return;
    // There is one slot for the notice, so a second new mail replaces the first.
    g_session.m_newMail.mailId = mailId;
    g_session.m_newMail.title = TextAt(packet, length, 6, 40);
    g_session.m_newMail.sender = NameAt(packet, length, 46);
    Line(MsgStr(1101), kNewMailColour);
    // The notice names one mail but is not a list record, so the whole list is asked for again.
    SendMsg(MM_REQ_MAIL_LIST, 0, 0, 0);
}

void CGameMode::Zc_MailSent(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // Both marks are dropped before the result is looked at, so even a result with no case below
    // ends the wait.
    g_session.m_mailSendFlag = 0;
    g_session.m_isPostRequestPending = 0;
    if (packet[2] == 0) {
        Line(MsgStr(1031), kWhite);
        // Sent with neither kMailboxNewList nor kMailboxSendRefused, which sets an accepted send
        // apart from a list refresh and a refusal.
        Tell(g_windowMgr.GetWindow(WID_MAILLISTWND), UM_UPDATE);
        g_windowMgr.DeleteWindow(WID_MAILVIEWWND);
    } else if (packet[2] == 1) {
        Line(MsgStr(1032), kRed);
        Tell(g_windowMgr.GetWindow(WID_MAILLISTWND), UM_UPDATE, kMailboxSendRefused);
    }
}

void CGameMode::Zc_MailAttachment(const uint8_t* packet, size_t length) {
    if (length < 5) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const int16_t index = r.i16();
    const uint8_t result = r.u8();
    if (result == 1) {
        OpenChat();
        Line(MsgStr(1126), kRed);
        Tell(g_windowMgr.GetWindow(WID_MAILLISTWND), UM_DROPMAILITEM);
        return;
    }
    if (result != 0) return;
    // Index 0 stands for zeny, not an item. The packet carries no amount, so m_mailAttachAmount
    // must still hold what was asked for: with 2000 zeny and 500 attached, 1500 remain.
    if (index == 0) {
        g_session.SetZeny(g_session.m_zeny - g_session.m_mailAttachAmount);
        g_session.InvalidatePlayerDataWnds();
        return;
    }
    // An index the inventory does not hold is not the player's item: nothing is lowered.
    if (g_session.GetInventoryItem(index).m_itemIndex != index) return;
    g_session.DecInventoryItem(index, g_session.m_mailAttachAmount);
}

void CGameMode::Zc_MailItemTaken(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    switch (packet[2]) {
    case 0:
        Line(MsgStr(1029), kWhite);
        Tell(g_windowMgr.GetWindow(WID_MAILVIEWWND), UM_REFRESHITEM);
        return;
    case 1: Line(MsgStr(1030), kRed); return;
    case 2:
        Line(MsgStr(1127), kRed);
        // The view receives a cancel command here instead of being deleted directly, so the window
        // itself handles the closing.
        Tell(g_windowMgr.GetWindow(WID_MAILVIEWWND), UM_COMMAND, ID_CANCEL);
        return;
    default: return;
    }
}

void CGameMode::Zc_MailReturned(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    tol::ByteReader r(packet, length);
    // The result is at byte 6; bytes 2 to 5 are passed over. Zero means the mail went back.
    r.seek(6);
    if (r.i16() != 0) {
        Line(MsgStr(1177), kRed);
        return;
    }
    Line(MsgStr(1176), kWhite);
    g_windowMgr.DeleteWindow(WID_MAILVIEWWND);
    // The local list is not edited here, unlike in Zc_MailDeleted, so a fresh one is requested.
    SendMsg(MM_REQ_MAIL_LIST, 0, 0, 0);
}

void CGameMode::Zc_MailHeaders(const uint8_t* packet, size_t length) {
    if (length < kMailListHead) return;
    tol::ByteReader r(packet, length);
    r.seek(4);
    const int32_t count = r.i32();
    // The old list goes first, so a count of zero ends with an empty list and a refresh.
    g_session.m_mailList.clear();
    if (count != 0) {
        if (!g_windowMgr.GetWindow(WID_MAILLISTWND) || length == kMailListHead) return;
        // A negative count becomes 0 and a large one is cut to the capacity: -3 gives 0, 250 gives
        // 100. The body length is passed along too, as the second bound on the reader.
        const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
        g_session.m_mailList = ReadMailHeaders(packet + kMailListHead, length - kMailListHead,
                                               wanted < kMailListCapacity ? wanted : kMailListCapacity);
    }
    RefreshMailbox();
}

void CGameMode::OnMailOpen(const uint8_t* packet, size_t length) {
    if (length < kMailContentHead) return;
    tol::ByteReader r(packet, length);
    r.seek(4);
    // One global record holds the mail being read, and each opened mail overwrites it. The reads
    // below follow the packet's field order and must not be rearranged.
    ReadMailRecord& mail = g_readMail;
    mail.mailId = r.u32();
    mail.title = r.fixedString(40);
    // Five spaces stand in for an empty title, so the record's title is never an empty string.
    if (mail.title.empty()) mail.title = "     ";
    mail.sender = r.fixedString(24);
    mail.unused = r.i32();
    mail.zeny = r.i32();
    mail.amount = r.i32();
    mail.itemId = r.u16();
    mail.itemType = r.u16();
    mail.isIdentified = r.u8();
    mail.isDamaged = r.u8();
    mail.refiningLevel = r.u8();
    for (uint16_t& card : mail.cards) card = r.u16();
    // The text is taken bounded and terminated, whatever its framed length says.
    const size_t textSize = std::min<size_t>(length - kMailContentHead, kMailTextMax);
    const std::string text(reinterpret_cast<const char*>(packet + kMailContentHead), textSize);
    // The window gets a pointer into the local string, which dies when this method returns, so the
    // text must be used or copied while the message is handled.
    Tell(g_windowMgr.MakeWindow(WID_MAILVIEWWND), UM_UPDATE, static_cast<intptr_t>(text.size()),
         reinterpret_cast<intptr_t>(text.c_str()));
    // The read mark is set on the local copy, so the mailbox can be refreshed without asking for
    // the list again.
    for (MailHeader& h : g_session.m_mailList)
        if (h.mailId == mail.mailId) h.isRead = 1;
    RefreshMailbox();
}

void CGameMode::Zc_MailDeleted(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const uint32_t mailId = r.u32();
    if (r.u16() != 0) {
        Line(MsgStr(1039), kRed);
        return;
    }
    Line(MsgStr(1038), kWhite);
    g_windowMgr.DeleteWindow(WID_MAILVIEWWND);
    auto& list = g_session.m_mailList;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->mailId == mailId) {
            // Erasing invalidates the iterator, so the loop must be left at once. An id that is
            // not in the list changes nothing and sends no refresh.
            list.erase(it);
            RefreshMailbox();
            return;
        }
}

void CGameMode::Zc_AuctionWindowOpenClose(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    const uint32_t kind = U32At(packet, length, 2);
    if (kind == 0) {
        // The arguments are list kind, search value and 1, in the same order as the repeated
        // search in Zc_AuctionMessage; here kind and value are both zero.
        SendMsg(MM_AUCTION_SEARCH, 0, 0, 1);
        g_windowMgr.MakeWindow(WID_AUCTIONWND);
    } else if (kind == 1) {
        g_windowMgr.DeleteWindow(WID_AUCTIONWND);
    }
}

void CGameMode::Zc_AuctionMessage(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // The same pending mark serves mail sending and auctions; it is cleared for every result code.
    g_session.m_isPostRequestPending = 0;
    // The row number is the result code, so the order of rows matters: result 2 prints message
    // 1036 in red. Codes from 10 up print nothing, yet the window is still updated.
    static constexpr struct {
        int msg;
        uint32_t colour;
    } kLines[] = {{1034, kRed}, {1035, kWhite}, {1036, kRed}, {1037, kRed}, {1103, kRed},
                  {1111, kRed}, {1088, kWhite}, {1089, kRed}, {1090, kRed}, {1104, kRed}};
    const uint8_t result = packet[2];
    if (result < std::size(kLines)) Line(MsgStr(kLines[result].msg), kLines[result].colour);
    // Result 6 repeats the last search from the kind and value kept in the session, so the shown
    // list is fetched again.
    if (result == 6) {
        // A name search keeps its text; every other kind its number.
        const intptr_t value = g_session.m_auctionListKind == 4
                                   ? reinterpret_cast<intptr_t>(g_session.m_auctionSearchName.c_str())
                                   : g_session.m_auctionListPage;
        SendMsg(MM_AUCTION_SEARCH, g_session.m_auctionListKind, value, 1);
    }
    Tell(g_windowMgr.GetWindow(WID_AUCTIONWND), UM_UPDATE);
}

void CGameMode::Zc_AuctionEnded(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    switch (r.i16()) {
    case 0: Line(MsgStr(1096), kWhite); return;
    case 1: Line(MsgStr(1097), kRed); return;
    case 2: Line(MsgStr(1098), kRed); return;
    default: return;
    }
}

void CGameMode::Zc_AuctionSearchResult(const uint8_t* packet, size_t length) {
    if (length < kAuctionListHead) return;
    tol::ByteReader r(packet, length);
    r.seek(4);
    const int32_t pages = r.i32();
    const int32_t count = r.i32();
    // Cleared before the count is looked at, so a search with no hits empties the list and still
    // reaches the window.
    g_session.m_auctionList.clear();
    if (count != 0) {
        if (length == kAuctionListHead) return;
        // Bounded as in Zc_MailHeaders: negative becomes 0, anything over the capacity is cut to
        // it.
        const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
        g_session.m_auctionList = ReadAuctionRecords(packet + kAuctionListHead, length - kAuctionListHead,
                                                     wanted < kAuctionListCapacity ? wanted : kAuctionListCapacity);
    }
    // The 1 marks a new list, unlike the bare update in Zc_AuctionMessage, and the page count goes
    // along because the session does not store it here.
    Tell(g_windowMgr.GetWindow(WID_AUCTIONWND), UM_UPDATE, 1, pages);
}
