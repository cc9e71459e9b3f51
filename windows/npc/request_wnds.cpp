/*
 * Asks the player a yes-or-no or buy-or-sell question and turns the pressed button into a mode
 * message. NewRequestWindow picks the class from the window id, OnCreate builds the buttons and a
 * text viewer, and an initialising message then stores who asked and replaces the text. A button
 * arrives as UM_COMMAND and, except in the shop choice, ends in the virtual Answer. The kKinds
 * table ties a window id to its message and question, so an answer window needs both a row there
 * and a case in the factory.
 */
#include "windows/npc/request_wnds.h"

#include <string>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/mode_overlay.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "ui/controls/control_links.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/login_wnd_common.h"
#include "windows/common/message_box_wnd.h"

namespace {

constexpr int kWrap = 38;
constexpr const char* kPlaceholder = "deal";

// The request each answer window is made for: its initialising message, its question
// and the mode message its two buttons post.
struct RequestKind {
    int id;
    int initMsg;
    int questionMsgStr;
    // Read just by the default branch of Answer, so the 0 in the WID_YOURITEMWND row is never
    // posted.
    int answerMsg;
};

// Five rows share UM_INITREQUEST, so the message alone does not identify a request; lookups go by
// window id.
constexpr RequestKind kKinds[] = {
    {WID_JOINPARTYACCEPTWND, UM_INITJOINPARTY, 94, MM_ANSWER_PARTY_INVITE},
    {WID_JOINGUILDACCEPTWND, UM_INITJOINGUILD, 377, MM_ANSWER_GUILD_INVITE},
    {WID_ALLYGUILDACCEPTWND, UM_INITALLYGUILD, 393, MM_ANSWER_ALLY_GUILD},
    {WID_COUPLEACCEPTWND, UM_INITCOUPLE, 737, MM_ANSWER_MARRIAGE},
    {WID_BABYACCEPTWND, UM_INITREQUEST, 794, MM_ANSWER_ADOPTION},
    {WID_BABYACCEPTWND2, UM_INITREQUEST, 888, MM_ANSWER_ADOPTION},
    {WID_JOINFRIENDACCEPTWND, UM_INITJOINFRIEND, 818, MM_ANSWER_FRIEND},
    {WID_STARPLACEACCEPTWND, UM_INITREQUEST, 1028, MM_ANSWER_STARPLACE},
    {WID_YOURITEMWND, UM_INITREQUEST, 1327, 0},
    {WID_MIXACCEPTWND, UM_INITREQUEST, 1584, MM_REQ_SELL_MIX},
};

// The result points into a constant table and stays usable after the window is deleted; null means
// the id has no row, as for the trade window.
const RequestKind* KindOf(int id) {
    for (const RequestKind& k : kKinds)
        if (k.id == id) return &k;
    return nullptr;
}

std::string TextArg(intptr_t p) { return p ? reinterpret_cast<const char*>(p) : ""; }

}  // namespace

// ---- UIChooseSellBuyWnd ----

void UIChooseSellBuyWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "", "btn_buy", ID_BUY, 144, 96);
    AddLoginButton(this, "", "btn_sell", ID_SELL, 189, 96);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 234, 96);
    m_defPushId = ID_BUY;
    m_textViewer = AddBoxTextViewer(this, 10, 22, w - 20, h - 55);
    AddText(MsgStr(92), kWrap);
}

void UIChooseSellBuyWnd::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "win_msgbox.bmp"), false); }

void UIChooseSellBuyWnd::AddText(const std::string& text, int mode) {
    if (m_textViewer) m_textViewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(text.c_str()), mode, 0, 0);
}

// Clears first, so a second initialising message replaces the question instead of adding to it.
void UIChooseSellBuyWnd::SetText(const std::string& text) {
    if (m_textViewer) m_textViewer->ClearItems();
    AddText(text, kWrap);
}

int UIChooseSellBuyWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    if (msg == UM_SETNAID) {
        m_requesterId = static_cast<int32_t>(wparam);
        return 0;
    }
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    const int npc = m_requesterId;
    switch (wparam) {
    case ID_BUY: SendModeMsg(MM_SELECT_BUY, npc); break;
    case ID_SELL: SendModeMsg(MM_SELECT_SELL, npc); break;
    case ID_CANCEL: SendModeMsg(MM_CLOSE_SHOPWINDOWS); break;
    // An unknown command returns here, before the deletion below, and leaves the window open.
    default: return 0;
    }
    g_windowMgr.DeleteWindow(WID_CHOOSESELLBUYWND);  // this window is gone from here on
    g_session.ClearShopLists();
    return 0;
}

// ---- UIExchangeAcceptWnd ----

void UIExchangeAcceptWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "", "btn_ok", ID_OK, 189, 96);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 234, 96);
    m_defPushId = ID_OK;
    m_textViewer = AddBoxTextViewer(this, 10, 22, w - 20, h - 55);
    AddText(kPlaceholder, kWrap);
}

// Writes the position back through the pointer UM_SETINFO supplied; without one there is nothing
// to fill in. The record is not owned here and has to outlive the window's use of it.
void UIExchangeAcceptWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
}

// Deletes the window first and afterwards uses just the parameter, since the members are gone by
// then. The deal answer is 3 for yes and 4 for no.
void UIExchangeAcceptWnd::Answer(bool accept) {
    g_windowMgr.DeleteWindow(WID_EXCHANGEACCEPTWND);
    SendModeMsg(MM_ANSWER_DEAL, accept ? 3 : 4);
}

int UIExchangeAcceptWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    switch (msg) {
    case UM_SETEXCHANGEPARTNER: {
        if (m_textViewer) m_textViewer->ClearItems();
        AddText("(" + TextArg(wparam) + ")" + MsgStr(93), kOutlinedTextLength);
        const int64_t charId = lparam;
        const int64_t level = extra1;
        // The second line needs a positive character id and a level of 1 to 99. Level 57 ends it
        // with "Lv.57", or "Nv.57" for Brazil; Indonesia leaves out the PN part; level 0 shows the
        // question alone.
        if (charId > 0 && level >= 1 && level <= 99) {
            const std::string levelWord = g_serviceType == ServiceType::Brazil ? "     Nv." : "     Lv.";
            std::string line = g_serviceType == ServiceType::Indonesia
                                   ? ""
                                   : "PN : " + CharacterIdLetters(static_cast<uint32_t>(charId));
            AddText(line + levelWord + std::to_string(level), kOutlinedTextLength);
        }
        return 0;
    }
    case UM_SETINFO: {
        auto* info = reinterpret_cast<EXCHANGEACCEPTWNDINFO*>(wparam);
        if (!info) return 0;
        m_info = info;
        // Defaults go into the caller's record itself, so Move reads usable coordinates and the
        // record keeps them.
        if (!info->IsValid()) info->SetDefault();
        Move(info->x, info->y);
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_OK)
            Answer(true);
        else if (wparam == ID_CANCEL)
            Answer(false);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The answer windows ----

int UIRequestAnswerWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    const RequestKind* kind = KindOf(GetId());
    if (!kind || msg != kind->initMsg) {
        // Swallowed because the base class would replace the question and set m_info; with m_info
        // left null, StoreInfo does nothing for these windows.
        if (msg == UM_SETEXCHANGEPARTNER || msg == UM_SETINFO) return 0;  // the trade request's own
        return UIExchangeAcceptWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
    m_requesterId = static_cast<int32_t>(wparam);
    // Kept twice because Answer posts the requester for some ids and the value for others.
    m_value = static_cast<int32_t>(wparam);
    std::string text;
    switch (GetId()) {
    case WID_JOINFRIENDACCEPTWND:
        m_value2 = static_cast<int32_t>(lparam);
        text = FormatTextArg(MsgStr(818), TextArg(extra1));
        break;
    case WID_BABYACCEPTWND2: text = MsgStr(888); break;
    // Just the low byte picks the question: 266 & 0xff is 10 and gives 1263, while 1 gives 1028.
    // m_value keeps the whole number for the answer.
    case WID_STARPLACEACCEPTWND: text = MsgStr((wparam & 0xff) == 10 ? 1263 : 1028); break;
    case WID_YOURITEMWND:
        m_value2 = static_cast<int32_t>(lparam);
        text = MsgStr(1327);
        break;
    case WID_MIXACCEPTWND: text = MsgStr(1584); break;
    default: text = "(" + TextArg(lparam) + ")" + MsgStr(kind->questionMsgStr); break;
    }
    SetText(text);
    return 0;
}

void UIRequestAnswerWnd::Answer(bool accept) {
    const int id = GetId();
    const RequestKind* kind = KindOf(id);
    if (!kind) return;
    // The code below reads these copies after the deletion, when the members no longer exist.
    const int32_t requester = m_requesterId;
    const int32_t value = m_value, value2 = m_value2;
    g_windowMgr.DeleteWindow(id);  // this window is gone from here on
    switch (id) {
    case WID_BABYACCEPTWND:
        // Accepting an adoption only shows the warning; that window's accept says yes.
        if (accept) {
            if (UIWindow* warning = g_windowMgr.MakeWindow(WID_BABYACCEPTWND2))
                warning->SendMsg(nullptr, UM_INITREQUEST, ID_OK, 0, 0, 0);
        } else {
            SendModeMsg(MM_ANSWER_ADOPTION, requester, 0);
        }
        return;
    case WID_JOINFRIENDACCEPTWND: SendModeMsg(MM_ANSWER_FRIEND, value, value2, accept ? 1 : 0); return;
    case WID_STARPLACEACCEPTWND:
        // A refusal closes the window without telling the game mode, as it does for the mix and
        // the item; friend and default requests report a refusal with 0.
        if (accept) SendModeMsg(MM_ANSWER_STARPLACE, value);
        return;
    case WID_MIXACCEPTWND:
        if (!accept) return;
        g_windowMgr.DeleteWindow(WID_ITEMSHOPWND2);
        g_windowMgr.DeleteWindow(WID_ITEMSELLWND2);
        SendModeMsg(MM_REQ_SELL_MIX);
        g_session.ClearShopLists();
        return;
    case WID_YOURITEMWND:
        if (accept) SendModeMsg(MM_REQ_WEAR_BOUND_EQUIP, value, value2);
        return;
    default: SendModeMsg(kind->answerMsg, requester, accept ? 1 : 0); return;
    }
}

// Without a row in kKinds an answer window would not recognise its initialising message, and its
// buttons would not close it, because Answer returns on a null kind.
UIWindow* NewRequestWindow(int id) {
    if (id == WID_CHOOSESELLBUYWND) return new UIChooseSellBuyWnd;
    if (id == WID_EXCHANGEACCEPTWND) return new UIExchangeAcceptWnd;
    switch (id) {
    case WID_JOINPARTYACCEPTWND: return new UIJoinPartyAcceptWnd;
    case WID_JOINGUILDACCEPTWND: return new UIJoinGuildAcceptWnd;
    case WID_ALLYGUILDACCEPTWND: return new UIAllyGuildAcceptWnd;
    case WID_COUPLEACCEPTWND: return new UICoupleAcceptWnd;
    case WID_BABYACCEPTWND: return new UIBabyAcceptWnd;
    case WID_JOINFRIENDACCEPTWND: return new UIJoinFriendAcceptWnd;
    case WID_BABYACCEPTWND2: return new UIBabyAcceptWnd2;
    case WID_STARPLACEACCEPTWND: return new UIStarPlaceAcceptWnd;
    case WID_YOURITEMWND: return new UIYourItemWnd;
    case WID_MIXACCEPTWND: return new UIMixAcceptWnd;
    default: return nullptr;
    }
}
