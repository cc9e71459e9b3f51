/*
 * Lets a player pick a party's sharing rules and sends them off when OK is pressed. Opening copies
 * the session's three options into members, radio clicks change those copies only, and OK compares
 * them with the session, so cancelling sends nothing. The height given at creation picks the
 * layout: only kLargeHeight gets the experience radios. An update message reloads the copies in
 * the large layout and closes the small one.
 */
#include "windows/social/party_setting_wnd.h"

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

constexpr uint32_t kLeaderOnlyColour = 0xFFFF64;
constexpr int kLeaderOnlyKind = 9;

bool InParty() { return g_session.GetPartyMemberCount() > 0; }

}  // namespace

bool UIPartySettingWnd::MayChange() { return !InParty() || g_session.m_isPartyLeader; }

void UIPartySettingWnd::OnCreate(int w, int h) {
    // A stored 2 matches neither radio of the pair, whose options are 0 and 1, so the window opens
    // with 0 marked.
    m_expOption = g_session.m_partyOption == 2 ? 0 : g_session.m_partyOption;
    m_pickupOption = g_session.m_partyPickupOption;
    m_shareOption = g_session.m_partyShareOption;
    // The offset makes room for the experience rows above: the pick-up heading sits at 5 + 17 = 22
    // in the small layout and at 70 + 17 = 87 in the large one.
    m_offset = h == kLargeHeight ? 70 : 5;
    const int radioHeight = g_serviceType == ServiceType::Brazil ? 17 : 12;
    auto radio = [&](int x, int y, int msg, bool enabled) {
        auto* r = new UIRadioBtn();
        r->Create(160, radioHeight);
        r->Move(x, y);
        r->SetText(MsgStr(msg));
        r->m_isEnabled = enabled ? 1 : 0;
        AddChild(r);
        return r;
    };
    // The small layout leaves both m_exp pointers null, so code that uses them has to test them
    // first.
    if (h == kLargeHeight) {
        m_exp[0] = radio(20, 42, 287, g_session.m_isPartyLeader != 0);
        m_exp[1] = radio(20, 62, 288, g_session.m_isPartyLeader != 0);
    }
    const bool may = MayChange();
    m_pickup[0] = radio(20, m_offset + 37, 289, may);
    m_pickup[1] = radio(20, m_offset + 57, 290, may);
    m_share[0] = radio(20, m_offset + 102, 739, may);
    m_share[1] = radio(20, m_offset + 122, 740, may);
    MakeBitmapButton(this, kUIFolder + "btn_ok.bmp", kUIFolder + "btn_ok_a.bmp", kUIFolder + "btn_ok_b.bmp", ID_OK,
                     w - 92, h - 24, nullptr);
    MakeBitmapButton(this, kUIFolder + "btn_cancel.bmp", kUIFolder + "btn_cancel_a.bmp", kUIFolder + "btn_cancel_b.bmp",
                     ID_CANCEL, w - 46, h - 24, nullptr);
    AddCloseButton("Alt+P", w);
    // Has to follow the radios' creation, because ShowStates skips null entries.
    ShowStates();
}

void UIPartySettingWnd::ShowStates() {
    auto show = [this](UIRadioBtn* const(&group)[2], int option) {
        for (int i = 0; i < 2; ++i)
            if (group[i]) group[i]->SendMsg(this, UM_SETSTATE, i == option ? 1 : 0, 0, 0, 0);
    };
    show(m_exp, m_expOption);
    show(m_pickup, m_pickupOption);
    show(m_share, m_shareOption);
}

void UIPartySettingWnd::StoreInfo() {
    if (m_info) *m_info = {GetX(), GetY(), GetWidth(), GetHeight()};
}

void UIPartySettingWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(291), 0);
    DrawBackground(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    if (GetHeight() == kLargeHeight) TextOut(10, 22, MsgStr(292), 0, 0, 12, 0);
    TextOut(10, m_offset + 17, MsgStr(293), 0, 0, 12, 0);
    TextOut(10, m_offset + 82, MsgStr(738), 0, 0, 12, 0);
}

void UIPartySettingWnd::OnLBtnDown(int x, int y) {
    // Presses below the 17-pixel title strip stop here and do not reach the frame's own handling.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

int UIPartySettingWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case ID_RADIOBTN: {
            if (!MayChange()) {
                g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
                g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(294), kLeaderOnlyColour, kLeaderOnlyKind);
                return 0;
            }
            for (int i = 0; i < 2; ++i) {
                // Testing sender first keeps a null sender from matching the null m_exp entries of
                // the small layout.
                if (sender && sender == m_exp[i]) m_expOption = i;
                if (sender && sender == m_pickup[i]) m_pickupOption = i;
                if (sender && sender == m_share[i]) m_shareOption = i;
            }
            ShowStates();
            return 0;
        }
        case ID_OK:
            g_windowMgr.DeleteWindow(WID_PARTYSETTINGWND);
            if (!InParty()) {
                // The experience choice is not passed along when a party is created, only the
                // other two.
                SendModeMsg(MM_REQ_MAKE_PARTY, 0, m_pickupOption, m_shareOption);
            } else if (g_session.m_isPartyLeader &&
                       (m_expOption != g_session.m_partyOption || m_pickupOption != g_session.m_partyPickupOption ||
                        m_shareOption != g_session.m_partyShareOption)) {
                // One changed rule is enough to send all three: with 0, 0, 1 in the session and 0,
                // 1, 1 chosen, the request carries 0, 1, 1.
                SendModeMsg(MM_CHANGE_PARTY_OPTION, m_expOption, m_pickupOption, m_shareOption);
            }
            return 0;
        case ID_CANCEL:
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_PARTYSETTINGWND); return 0;
        default: return 0;
        }
    case UM_SETINFO:
        m_info = reinterpret_cast<WndRect*>(wparam);
        if (!m_info) return 0;
        // A saved rectangle that fails the 280 by 180 check is overwritten in place, which also
        // drops its position.
        if (!IsRectExact(*m_info, 280, 180)) *m_info = {280, 246, 280, 180};
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATE:
        if (GetHeight() != kLargeHeight) {
            g_windowMgr.DeleteWindow(WID_PARTYSETTINGWND);
            return 0;
        }
        // Choices not yet sent are lost here, since the session's values replace them.
        m_expOption = g_session.m_partyOption;
        m_pickupOption = g_session.m_partyPickupOption;
        m_shareOption = g_session.m_partyShareOption;
        ShowStates();
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
