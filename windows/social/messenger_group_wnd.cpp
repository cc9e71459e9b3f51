/*
 * Lists the player's friends or party members on two tabs and acts on the selected one: whisper,
 * mail, expel, delete, invite, leave or hand over the lead. Rebuild copies the tab's people from
 * the session into m_entries, and selection, gauges, scrolling and menu all work with indices into
 * that copy, so it must run again whenever the session's list changes. Buttons, menu choices and
 * double clicks meet in Command, which works on the selected entry and sends requests to the game
 * mode. A settings window for the current tab stands to the right and follows the list when it is
 * dragged or resized. The friend options at the end write their check boxes straight into the
 * session.
 */
#include "windows/social/messenger_group_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "render/mouse.h"
#include "resource/bitmap_res.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/chat/chat_wnd.h"  // AddCornerResizer
#include "windows/social/mail_list_wnd.h"
#include "world/world.h"

// While set, double clicks do not whisper and right clicks open no menu; the buttons still work.
// Being global it outlives the window, so OnCreate has to pick the matching one of the two
// restriction buttons.
bool g_messengerRestricted = false;

namespace {

constexpr int kCloseCommand = 142;
constexpr int kMailButton = 172, kWhisperButton = 173, kInfoButton = 174, kSetupButton = 175, kRemoveButton = 176;
constexpr int kLeaveCommand = 177, kRestrictButton = 318;
// Gauges are hidden by moving them to this coordinate, outside the window.
constexpr int kFarAway = -1000;

// Stored beside each text in m_menu. The menu hands back a position, and MenuCommand looks up the
// code there.
enum MenuCode : uint32_t {
    kMenuExpel = 0,
    kMenuInfo = 3,
    kMenuInvite = 5,
    kMenuMail = 6,
    kMenuWhisper = 7,
    kMenuLeave = 9,
    kMenuDelete = 19,
    kMenuLeader = 43,
};

// True only for a yes; any other result of the box counts as a refusal.
bool Ask(int msg) { return g_windowMgr.ErrorMsg(MsgStr(msg), 2, 0, false, 0, kMessageCaption) == ID_YES; }

// The player, or the actor of an account id, when it is in the world.
CGameActor* ActorInWorld(int aid) {
    CGameMode* game = GetGameMode();
    if (!game || !game->m_world) return nullptr;
    return game->ActorByAid(static_cast<uint32_t>(aid));
}

}  // namespace

void UIMessengerGroupWnd::OnCreate(int w, int h) {
    m_scroll = new UIScrollBar();
    m_scroll->Create(13, h - 58);
    m_scroll->Move(w - 15, 17);
    AddChild(m_scroll);
    // The party tab is as wide as its caption in the current language needs, while the friends tab
    // has a fixed width.
    const int tabWidths[2] = {48, GetTextWidth(MsgStr(103), 0, 0, 12, 0) + 13};
    const int tabX[2] = {4, 64};
    for (int i = 0; i < 2; ++i) {
        m_tabButtons[i] = new UIRadioBtn();
        m_tabButtons[i]->Create(tabWidths[i], 12);
        m_tabButtons[i]->Move(tabX[i], h - 16);
        m_tabButtons[i]->SetText(MsgStr(i == 0 ? 102 : 103));
        // Both tabs send the same command; SendMsg tells them apart by the sender.
        m_tabButtons[i]->SetId(kTabCommand);
        AddChild(m_tabButtons[i]);
    }
    m_closeButton = AddCloseButton("Alt+Z", w);
    static constexpr int kIds[7] = {kMailButton,   kWhisperButton,  kInfoButton,    kSetupButton,
                                    kRemoveButton, kRestrictButton, kRestrictButton};
    // Buttons 4 and 5 take the tooltips of the tab (SelectTab).
    const char* const toolTips[7] = {MsgStr(98), MsgStr(99), MsgStr(100), nullptr, nullptr, MsgStr(1626), MsgStr(1627)};
    // The first five buttons stand 26 pixels apart, so n = 3 lands at x 83. The last two share x
    // 135, as only one of them shows at a time.
    for (int n = 0; n < 7; ++n) {
        const std::string stem = kUIBasicFolder + "mesbtn_0" + std::to_string(n + 1);
        m_buttons[static_cast<size_t>(n)] = MakeBitmapButton(this, stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp",
                                                             kIds[n], n >= 5 ? 135 : 5 + 26 * n, h - 40, toolTips[n]);
    }
    m_buttons[2]->SetState(UIBitmapButton::BMP_DISABLED);
    // Of the two restriction buttons only the one of the current state shows.
    m_buttons[g_messengerRestricted ? 6 : 5]->SetShow(false);
    m_resizer = AddCornerResizer(this, w, h);
    // The type comes back as wparam of UM_RESIZE, where SendMsg accepts only this handle.
    m_resizer->SetType(kResizeHandle);
    m_resizer->SetBitmap(kUIFolder + "btn_resize.bmp");
    m_title = new UIStaticText();
    m_title->Create(w - 32, 15);
    m_title->Move(16, 2);
    AddChild(m_title);
    for (UIPcGage*& gauge : m_gauges) {
        gauge = new UIPcGage();
        gauge->Create(60, 5);
        gauge->Move(kFarAway, kFarAway);
        AddChild(gauge);
    }
    // Has to come last, since filling the list uses the gauges and updates the scroll bar, buttons
    // and title made above. The tab does not change here, but the list is still empty, and that
    // alone makes SelectTab call Rebuild.
    SelectTab(m_tab);
}

// Writes place, size and tab back into the record given by UM_SETINFO; without one nothing is
// stored.
void UIMessengerGroupWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = GetX();
    m_info->y = GetY();
    m_info->w = GetWidth();
    m_info->h = GetHeight();
    m_info->radio = m_tab;
}

// Friends show their count against the capacity, the party its name in brackets, or only the tab's
// caption when there is no party. Texts beyond 255 bytes are cut by snprintf.
std::string UIMessengerGroupWnd::MakeTitle() const {
    char text[256];
    if (m_tab == kFriends)
        std::snprintf(text, sizeof text, "%s(%d/%d)", MsgStr(102), static_cast<int>(m_entries.size()), kFriendCapacity);
    else if (!g_session.m_partyName.empty())
        std::snprintf(text, sizeof text, "%s(%s)", MsgStr(103), g_session.m_partyName.c_str());
    else
        std::snprintf(text, sizeof text, "%s", MsgStr(103));
    return text;
}

// Limits the size to what the entries need, then raises it to the minimum, so the minimum wins for
// a short list. The rest above the minimum is cut to whole rows: kMinHeight plus two and a half
// rows becomes kMinHeight plus two.
void UIMessengerGroupWnd::SnapSize(int& w, int& h, int entries) {
    w = std::max(std::min(w, kRowHeight * 5 + 140), kMinWidth);
    h = std::max(std::min(h, kRowHeight * entries + 65), kMinHeight);
    w = kMinWidth + kRowHeight * ((w - kMinWidth) / kRowHeight);
    h = kMinHeight + kRowHeight * ((h - kMinHeight) / kRowHeight);
}

// The settings window that belongs to the current tab, or null when it is not open.
UIWindow* UIMessengerGroupWnd::Companion() const {
    return g_windowMgr.GetWindow(m_tab == kFriends ? WID_FRIENDOPTIONWND : WID_PARTYSETTINGWND);
}

// Puts the settings window two pixels beyond the right edge, tops level: a list at x 100 and 250
// wide gives x 352. Needed after each move or resize of this window.
void UIMessengerGroupWnd::PlaceCompanion() {
    UIWindow* companion = Companion();
    if (!companion) return;
    int x = 0, y = 0;
    GetGlobalCoor(x, y);
    companion->Move(x + GetWidth() + 2, y);
}

// Points into m_entries, so the result is good only until the next Rebuild. Null when nothing is
// selected.
const PartyMemberInfo* UIMessengerGroupWnd::Selected() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_entries.size())) return nullptr;
    return &m_entries[static_cast<size_t>(m_selected)];
}

// Returns an index into m_entries, not a row on screen, or -1. The right 20 pixels, where the
// scroll bar stands, never hit.
int UIMessengerGroupWnd::HitEntry(int x, int y) {
    if (x <= 0 || x >= GetWidth() - 20 || y <= 16 || y >= kRowHeight * m_visibleRows + 17) return -1;
    const int entry = (y - 17) / kRowHeight + m_firstRow;
    if (entry < 0 || entry >= static_cast<int>(m_entries.size())) return -1;
    const int nameWidth = GetTextWidth(m_entries[static_cast<size_t>(entry)].m_name.c_str(), 0, 0, 12, 0);
    // Only the name itself counts as a hit: one 60 pixels wide is hit from x 21 to 85, and the
    // rest of the row returns -1.
    return x >= 21 && x < nameWidth + 26 ? entry : -1;
}

void UIMessengerGroupWnd::Rebuild() {
    m_entries.clear();
    m_gaugeShown.fill(false);
    const int count = m_tab == kFriends ? g_session.GetFriendCount() : g_session.GetPartyMemberCount();
    for (int i = 0; i < count; ++i) {
        PartyMemberInfo info = m_tab == kFriends ? g_session.GetFriendByPos(i) : g_session.GetPartyMemberByPos(i);
        // Entries without m_first are left out, so an index into m_entries can differ from the
        // position in the session.
        if (info.m_first) m_entries.push_back(std::move(info));
    }
    if (m_tab == kParty)
        for (size_t i = 0; i < m_entries.size() && i < m_gauges.size(); ++i) {
            const PartyMemberInfo& e = m_entries[i];
            // State 1 means offline, and such members get no gauge.
            if (e.m_state == 1) continue;
            // The player's own HP comes from the session and is current at once.
            if (e.m_aid == g_session.m_aid) {
                m_gauges[i]->SetHp(g_session.m_hp, g_session.m_maxHp);
                m_gaugeShown[i] = true;
            } else if (ActorInWorld(e.m_aid)) {
                // Actors keep no HP of their own: the gauge shows what the last HP packet said.
                m_gaugeShown[i] = true;
            }
        }
    // The old index could now name somebody else, so the selection is dropped.
    m_selected = -1;
    // Rounds up to whole rows: 5 entries in 2 columns make (5 + 1) / 2 = 3.
    const int rows = (static_cast<int>(m_entries.size()) + m_columns - 1) / m_columns;
    m_scrollable = rows > m_visibleRows;
    // Keeps the scroll position where it can, but not past the end: with 12 rows and 5 visible the
    // first row is at most 7, and a list that fits starts at 0.
    m_firstRow = std::clamp(m_firstRow, 0, std::max(rows - m_visibleRows, 0));
    if (m_scroll) {
        m_scroll->SetRange(std::max(rows - m_visibleRows, 0), m_visibleRows, rows);
        m_scroll->SetPos(m_firstRow);
    }
    PlaceGauges();
    Invalidate();
    if (m_title) m_title->SetTextWithEllipsis(MakeTitle());
    // An open world map is told as well, so that it can follow the new list.
    if (UIWindow* worldMap = g_windowMgr.GetWindow(WID_TLMAPWND)) worldMap->SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

// Gauge i belongs to entry i. Those scrolled out of view, not marked as shown or on the friends
// tab are parked outside the window. Must follow every change of m_firstRow or m_gaugeShown, or
// the bars stand beside the wrong names.
void UIMessengerGroupWnd::PlaceGauges() {
    for (size_t i = 0; i < m_gauges.size(); ++i) {
        const int row = static_cast<int>(i) - m_firstRow;
        const bool shown = m_tab == kParty && m_gaugeShown[i] && row >= 0 && row < m_visibleRows;
        if (m_gauges[i]) m_gauges[i]->Move(shown ? 25 : kFarAway, shown ? row * kRowHeight + 37 : kFarAway);
    }
}

void UIMessengerGroupWnd::SelectTab(int tab) {
    const bool changed = tab != m_tab;
    // Any value other than kFriends counts as the party, including one read from the stored window
    // record.
    m_tab = tab == kFriends ? kFriends : kParty;
    for (int i = 0; i < 2; ++i)
        if (m_tabButtons[i]) m_tabButtons[i]->SendMsg(this, UM_SETSTATE, i == m_tab ? 1 : 0, 0, 0, 0);
    // These two buttons do different things on each tab, so their tooltips change with it.
    if (m_buttons[3]) m_buttons[3]->SetToolTip(MsgStr(m_tab == kFriends ? 355 : 101));
    if (m_buttons[4]) m_buttons[4]->SetToolTip(MsgStr(m_tab == kFriends ? 351 : 97));
    // Pressing the current tab again keeps selection and scroll position, unless the list is
    // empty; then it is read anew.
    if (changed || m_entries.empty()) Rebuild();
}

void UIMessengerGroupWnd::ResizeTo(int w, int h) {
    SnapSize(w, h, static_cast<int>(m_entries.size()));
    // Since sizes are snapped to whole rows, a drag of less than a row changes nothing here and
    // skips the costly rebuild.
    if (w != GetWidth() || h != GetHeight()) {
        m_firstRow = 0;
        UIWindow::Resize(w, h);
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_scroll) {
            m_scroll->Resize(13, h - 58);
            m_scroll->Move(w - 15, 17);
        }
        if (m_tabButtons[0]) m_tabButtons[0]->Move(4, h - 16);
        if (m_tabButtons[1]) m_tabButtons[1]->Move(64, h - 16);
        if (m_closeButton) m_closeButton->Move(w - 14, 3);
        for (size_t n = 0; n < m_buttons.size(); ++n)
            if (m_buttons[n]) m_buttons[n]->Move(n >= 5 ? 135 : 5 + 26 * static_cast<int>(n), h - 40);
        const ServiceType st = g_serviceType;
        // For four services the rows are those that fit between the fixed parts; for the others
        // the minimum height counts as five rows and each further row height adds one.
        m_visibleRows = st == ServiceType::Germany || st == ServiceType::Brazil || st == ServiceType::Vietnam ||
                                st == ServiceType::France
                            ? (h - 58) / kRowHeight
                            : (h - kMinHeight) / kRowHeight + 5;
        if (m_title) {
            m_title->Resize(w - 32, 15);
            m_title->SetTextWithEllipsis(MakeTitle());
        }
        // Has to follow the new m_visibleRows, from which it works out the scroll range and the
        // gauge places. It also clears the selection.
        Rebuild();
        PlaceCompanion();
    }
    g_windowMgr.UpdateSnapRect(this);
}

// Takes the HP of one member and shows the gauge if it was hidden. Does nothing on the friends
// tab, for offline members and for ids not in the list.
void UIMessengerGroupWnd::SetMemberHp(uint32_t aid, int hp, int maxHp) {
    if (m_tab != kParty) return;
    for (size_t i = 0; i < m_entries.size() && i < m_gauges.size(); ++i) {
        const PartyMemberInfo& e = m_entries[i];
        if (static_cast<uint32_t>(e.m_aid) != aid || e.m_state == 1) continue;
        // For the player the session's values are used, not the ones passed in.
        if (e.m_aid == g_session.m_aid)
            m_gauges[i]->SetHp(g_session.m_hp, g_session.m_maxHp);
        else
            m_gauges[i]->SetHp(hp, maxHp);
        m_gaugeShown[i] = true;
        // A gauge shown for the first time is still parked outside the window and has to be moved
        // in.
        PlaceGauges();
        Invalidate();
        return;
    }
}

void UIMessengerGroupWnd::OnDraw() {
    DrawTitleBar(false, nullptr, 0);
    FillBox(0, 17, GetWidth(), GetHeight() - 38, SkinChipColor(2, 2));
    DrawBoxOutline(0, 17, GetWidth(), GetHeight() - 38, 0xC0C0C0);
    DrawButtonBar(0, 0, 1);
    const int barY = GetHeight() - 40;
    CBitmapRes* left = GetUIBitmap(kUIBasicFolder + "mesbtn_left.bmp");
    CBitmapRes* right = GetUIBitmap(kUIBasicFolder + "mesbtn_right.bmp");
    const int leftW = left ? left->GetWidth() : 0;
    const int rightX = GetWidth() - (right ? right->GetWidth() : 0);
    // The middle tiles go down first, so the right end covers a last tile that runs past rightX.
    if (CBitmapRes* mid = GetUIBitmap(kUIBasicFolder + "mesbtn_mid.bmp"))
        for (int x = leftW; x < rightX; x += 7) DrawBitmap(x, barY, mid, true);
    if (left) DrawBitmap(0, barY, left, true);
    if (right) DrawBitmap(rightX, barY, right, true);
    for (int row = 0; row < m_visibleRows; ++row) {
        const int entry = m_firstRow + row;
        if (entry < 0 || entry >= static_cast<int>(m_entries.size())) break;
        const PartyMemberInfo& e = m_entries[static_cast<size_t>(entry)];
        const int x0 = 3, y0 = kRowHeight * row;
        // The highlight is filled before the name is drawn, or it would cover it.
        if (entry == m_selected)
            FillBox(x0 + 20, y0 + 20, GetTextWidth(e.m_name.c_str(), 0, 0, 12, 0) + 3, 16, SkinChipColor(6, 2));
        const bool online = e.m_state != 1;
        // Role 0 marks the leader only on the party tab; on the friends tab the role is not looked
        // at.
        const bool leader = m_tab == kParty && e.m_role == 0;
        if (online)
            if (CBitmapRes* mark = GetUIBitmap(kUIBasicFolder + (leader ? "grp_leader.bmp" : "grp_online.bmp")))
                DrawBitmap(x0 + 4, y0 + 21, mark, true);
        std::string text = e.m_name;
        if (online && !e.m_mapName.empty())
            text += std::string("(") + g_session.GetMapDisplayName(e.m_mapName.c_str()) + ")";
        // Swaps the red and blue bytes and keeps green: 0x112233 becomes 0x332211.
        const uint32_t colour = (e.m_color & 0xFF00) | (e.m_color >> 16 & 0xFF) | (e.m_color & 0xFF) << 16;
        if (leader)
            TextOutWithOutline(x0 + 19, y0 + 23, text.c_str(), 0, colour, 0xFFFFFF, 0, 12, 0);
        else
            TextOut(x0 + 19, y0 + 23, text.c_str(), 0, 0, 12, colour);
        // The bar is a child window of its own, from x 25 to 85; only its numbers are drawn here,
        // just to the right of it.
        if (m_tab == kParty && static_cast<size_t>(entry) < m_gauges.size() && m_gaugeShown[entry]) {
            char hp[32];
            std::snprintf(hp, sizeof hp, "%d/%d", m_gauges[entry]->m_hp, m_gauges[entry]->m_maxHp);
            TextOut(90, y0 + 35, hp, 0, 0, 10, 0);
        }
    }
}

void UIMessengerGroupWnd::OnLBtnDown(int x, int y) {
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        // The settings window turns half transparent while the title bar is held; OnLBtnUp makes
        // it opaque again.
        if (UIWindow* companion = Companion()) companion->SetTargetAlpha(128);
        return;
    }
    const int entry = HitEntry(x, y);
    // A press beside the names gives -1 and so clears the selection.
    if (entry != m_selected) {
        m_selected = entry;
        Invalidate();
    }
    // Each press on an online entry also offers that person as the target of a skill, even when
    // the entry was already selected.
    if (const PartyMemberInfo* e = Selected(); e && e->m_state != 1)
        if (CGameMode* game = GetGameMode()) game->UseSkillOnActor(static_cast<uint32_t>(e->m_aid));
}

void UIMessengerGroupWnd::OnMouseMove(int x, int y) {
    // Read before the base handler runs, which might change the capture. The settings window is
    // placed after it, to follow the window's new position.
    const bool dragging = g_windowMgr.GetCapture() == this;
    UIFrameWnd::OnMouseMove(x, y);
    if (dragging) PlaceCompanion();
}

void UIMessengerGroupWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (UIWindow* companion = Companion()) companion->SetTargetAlpha(255);
}

// The position is not needed: the whisper goes to the entry already selected, and Command ignores
// it when there is none.
void UIMessengerGroupWnd::OnLBtnDblClk(int, int) {
    if (!g_messengerRestricted) Command(kWhisperButton);
}

void UIMessengerGroupWnd::OnRBtnUp(int x, int y) {
    if (g_messengerRestricted) return;
    m_selected = HitEntry(x, y);
    BuildMenu();
}

void UIMessengerGroupWnd::OnWheel(int delta) {
    if (!m_scrollable) return;
    // At most three rows, and always fewer than are visible, so one row stays in sight as a guide:
    // 5 visible rows step by 3, 3 step by 2.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UM_SCROLL, delta > 0 ? -step : step, 0, 0, 0);
}

// Fills m_menu for the selected entry and opens the menu with the same texts in the same order,
// since a choice comes back as a position. An old menu is closed first because its positions
// belonged to the old list. With nothing selected no new one opens.
void UIMessengerGroupWnd::BuildMenu() {
    m_menu.clear();
    if (g_windowMgr.GetWindow(WID_MENUWND)) g_windowMgr.DeleteWindow(WID_MENUWND);
    const PartyMemberInfo* e = Selected();
    if (!e) return;
    auto add = [this](int msgId, uint32_t code) { m_menu.emplace_back(MsgStr(msgId), code); };
    if (m_tab == kParty) {
        add(129, kMenuInfo);
        if (e->m_aid == g_session.m_aid) {
            add(96, kMenuLeave);
        } else {
            add(360, kMenuWhisper);
            // Only the leader may expel a member or hand over the lead, and not on the player's
            // own entry, which offers leaving instead.
            if (g_session.m_isPartyLeader) {
                add(97, kMenuExpel);
                add(1532, kMenuLeader);
            }
        }
    } else {
        add(360, kMenuWhisper);
        add(351, kMenuDelete);
        // An invitation needs an online friend who is not in the party yet, and a player who leads
        // it.
        if (e->m_state != 1 && g_session.m_isPartyLeader && !g_session.IsPartyMember(e->m_aid, false))
            add(1330, kMenuInvite);
    }
    UIWindow* menu = g_windowMgr.MakeWindow(WID_MENUWND);
    if (!menu) return;
    for (const MenuItemInfo& item : m_menu)
        menu->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(item.m_text.c_str()), 0, 0, 0);
    menu->SendMsg(this, UM_SETMENUOWNER, WID_MESSENGERGROUPWND, 0, 0, 0);
    // The menu has to take its final size before the move, which uses width and height to keep it
    // on screen: 100 wide on an 800 wide screen with the mouse at 750, it opens at 700.
    menu->SendMsg(this, UM_FITMENU, 0, 0, 0, 0);
    menu->Move(std::min(UIScreenWidth() - menu->GetWidth(), g_mouse.m_x + 1),
               std::min(UIScreenHeight() - menu->GetHeight(), g_mouse.m_y + 1));
}

void UIMessengerGroupWnd::MenuCommand(int entry) {
    if (entry < 0 || entry >= static_cast<int>(m_menu.size())) return;
    switch (m_menu[static_cast<size_t>(entry)].m_value) {
    // Both lead to the same command, which expels or deletes according to the tab.
    case kMenuExpel:
    case kMenuDelete: Command(kRemoveButton); return;
    case kMenuInfo: Command(kInfoButton); return;
    case kMenuMail: Command(kMailButton); return;
    case kMenuWhisper: Command(kWhisperButton); return;
    case kMenuLeave: Command(kLeaveCommand); return;
    case kMenuInvite:
        if (const PartyMemberInfo* e = Selected())
            SendModeMsg(MM_INVITE_PARTY_BY_NAME, reinterpret_cast<intptr_t>(e->m_name.c_str()));
        return;
    case kMenuLeader: {
        const PartyMemberInfo* e = Selected();
        // The lead cannot go to an offline member; a chat line says so and nothing is sent.
        if (!e || e->m_state == 1) {
            g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
            g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(1534), 255, 3);
            return;
        }
        if (Ask(1533)) SendModeMsg(MM_CHANGE_PARTY_LEADER, e->m_aid);
        return;
    }
    default: return;
    }
}

int UIMessengerGroupWnd::Command(int id) {
    const PartyMemberInfo* e = Selected();
    switch (id) {
    case kCloseCommand: g_windowMgr.DeleteWindow(WID_MESSENGERGROUPTAB); return 0;
    case kMailButton:
        // The second test is a range over the order of ServiceType, so a service inserted between
        // Malaysia and Germany loses this button too.
        if (!e || g_serviceType == ServiceType::Korea ||
            (g_serviceType >= ServiceType::Malaysia && g_serviceType <= ServiceType::Germany))
            return 0;
        // Write-only: the box offers no list face, and a new list leaves it as it is.
        if (auto* mail = dynamic_cast<UIMailListWnd*>(g_windowMgr.MakeWindow(WID_MAILLISTWND))) {
            mail->m_writeOnly = 1;
            mail->SendMsg(this, UM_WRITEMAIL, reinterpret_cast<intptr_t>(e->m_name.c_str()), 0, 0, 0);
        }
        return 0;
    case kWhisperButton: {
        // Nobody whispers to himself.
        if (!e || e->m_name == g_session.GetPlayerName()) return 0;
        const char* nick = m_tab == kFriends                            ? MsgStr(102)
                           : g_session.IsGuildMember(e->m_name.c_str()) ? "GuildMember"
                                                                        : nullptr;
        g_windowMgr.SendMsg(UIWM_WHISPER_OPEN, e->m_name.c_str(), reinterpret_cast<intptr_t>(nick));
        return 0;
    }
    case kInfoButton:
        if (e) g_windowMgr.ErrorMsg(MsgStr(191), 0, 0, false, 0, kMessageCaption);
        return 0;
    case kSetupButton: {
        const int mine = m_tab == kFriends ? WID_FRIENDOPTIONWND : WID_PARTYSETTINGWND;
        const int other = m_tab == kFriends ? WID_PARTYSETTINGWND : WID_FRIENDOPTIONWND;
        // The other tab's settings are closed first, so at most one such window stands beside the
        // list. Pressing again closes the current one; party settings open only for a player who
        // has a party.
        g_windowMgr.DeleteWindow(other);
        if (g_windowMgr.GetWindow(mine)) {
            g_windowMgr.DeleteWindow(mine);
        } else if (m_tab == kFriends || !g_session.m_partyName.empty()) {
            if (UIWindow* companion = g_windowMgr.MakeWindow(mine)) {
                int x = 0, y = 0;
                GetGlobalCoor(x, y);
                companion->Move(x + GetWidth() + 2, y);
            }
        }
        return 0;
    }
    case kRemoveButton:
        if (!e) return 0;
        if (m_tab == kParty) {
            // The player's own entry cannot be expelled; leaving is a command of its own.
            if (e->m_aid != g_session.m_aid && Ask(363))
                SendModeMsg(MM_EXPEL_PARTY_MEMBER, reinterpret_cast<intptr_t>(e->m_name.c_str()));
        } else if (Ask(356)) {
            SendModeMsg(MM_REQ_DELETE_FRIEND, e->m_aid, e->m_gid);
        }
        return 0;
    case kLeaveCommand:
        // Leaving works only with the player's own entry selected, as in the menu.
        if (e && e->m_aid == g_session.m_aid && Ask(357)) SendModeMsg(MM_LEAVE_PARTY);
        return 0;
    case kRestrictButton:
        g_messengerRestricted = !g_messengerRestricted;
        // Must agree with the choice in OnCreate: button 5 shows while restricted, button 6
        // otherwise.
        if (m_buttons[5]) m_buttons[5]->SetShow(g_messengerRestricted);
        if (m_buttons[6]) m_buttons[6]->SetShow(!g_messengerRestricted);
        return 0;
    default: return 0;
    }
}

int UIMessengerGroupWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == kTabCommand) {
            int tab = m_tab;
            // lparam 1 or 2 asks for friends or party directly. Otherwise the pressed tab decides,
            // and any other sender leaves the tab as it is.
            if (lparam == 1 || lparam == 2)
                tab = lparam == 1 ? kFriends : kParty;
            else if (sender == m_tabButtons[0] || sender == m_tabButtons[1])
                tab = sender == m_tabButtons[0] ? kFriends : kParty;
            SelectTab(tab);
            return 0;
        }
        // The account id comes in lparam, HP and maximum in extra1 and extra2.
        if (wparam == kMemberHpCommand) {
            SetMemberHp(static_cast<uint32_t>(lparam), static_cast<int>(extra1), static_cast<int>(extra2));
            return 1;
        }
        return Command(static_cast<int>(wparam));
    // wparam is a number of rows, negative for up. Returns the rows really moved: from row 6 with
    // 7 as the last, a step of 3 returns 1.
    case UM_SCROLL: {
        const int before = m_firstRow;
        const int rows = (static_cast<int>(m_entries.size()) + m_columns - 1) / m_columns;
        m_firstRow = std::clamp(m_firstRow + static_cast<int>(wparam), 0, std::max(rows - m_visibleRows, 0));
        if (m_scroll) m_scroll->SetPos(m_firstRow);
        PlaceGauges();
        Invalidate();
        return m_firstRow - before;
    }
    case UM_PAGEUP: return SendMsg(this, UM_SCROLL, -(m_visibleRows - 1), 0, 0, 0);
    case UM_PAGEDOWN: return SendMsg(this, UM_SCROLL, m_visibleRows - 1, 0, 0, 0);
    case UM_RESIZE:
        if (wparam == kResizeHandle) ResizeTo(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETINFO: {
        // The record is kept by address for StoreInfo and so has to outlive its use here.
        m_info = reinterpret_cast<MESSENGERGROUPWNDINFO*>(wparam);
        if (!m_info) return 0;
        if (!m_info->IsValid()) m_info->SetDefault();
        ResizeTo(m_info->w, m_info->h);
        Move(m_info->x, m_info->y);
        SelectTab(m_info->radio);
        return 0;
    }
    case UM_MENUCOMMAND: MenuCommand(static_cast<int>(wparam)); return 0;
    case UM_BUILDMENU: BuildMenu(); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The friend options ----

void UIFriendOptionWnd::OnCreate(int w, int) {
    AddCloseButton("Alt+I", w);
    static constexpr int kCaptions[3] = {361, 359, 362};
    // The order matches the captions above and must stay the same as in SendMsg, or a box would
    // switch another option.
    int* flags[3] = {&g_session.m_isShowWhisperWnd, &g_session.m_isShowWhisperWnd_Friend,
                     &g_session.m_isPlayWhisperOpenSound};
    for (int i = 0; i < 3; ++i) {
        auto* box = new UICheckBox();
        const std::string caption = MsgStr(kCaptions[i]);
        // Room for the caption plus 12 pixels, but not wider than the window allows.
        box->Create(std::min(GetTextWidth(caption.c_str(), 0, 0, 12, 0) + 12, w - 15), 12);
        box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", caption);
        box->Move(6, 21 + 16 * i);
        AddChild(box);
        box->SetCheck(*flags[i]);
        m_boxes[static_cast<size_t>(i)] = box;
    }
}

// Saves the rectangle into the record given by UM_SETINFO, if there was one.
void UIFriendOptionWnd::StoreInfo() {
    if (m_rect) *m_rect = {GetX(), GetY(), GetWidth(), GetHeight()};
}

void UIFriendOptionWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(355), 0);
    DrawBackground(17, 0, nullptr);
    FillBox(0, GetHeight() - 21, GetWidth(), 1, 0xC0C0C0);
    DrawButtonBar(0, 0, 1);
}

int UIFriendOptionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == kCloseCommand) {
            g_windowMgr.DeleteWindow(WID_FRIENDOPTIONWND);
            return 0;
        }
        if (wparam == ID_CHECKBOX) {
            int* flags[3] = {&g_session.m_isShowWhisperWnd, &g_session.m_isShowWhisperWnd_Friend,
                             &g_session.m_isPlayWhisperOpenSound};
            // The box that sent the message is found by its address, and its new state goes into
            // the session at once, with no separate confirmation.
            for (size_t i = 0; i < m_boxes.size(); ++i)
                if (sender == m_boxes[i]) *flags[i] = static_cast<int>(lparam);
        }
        return 0;
    case UM_SETINFO:
        m_rect = reinterpret_cast<WndRect*>(wparam);
        // Only the position is taken from the record; the stored size is not applied.
        if (m_rect) Move(m_rect->x, m_rect->y);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
