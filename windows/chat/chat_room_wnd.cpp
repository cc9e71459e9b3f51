/*
 * Shows the room the player is in and turns input into requests. The room's state arrives as
 * messages in SendMsg: the title record, the lines, and the member changes, which go into m_roles
 * and the visible list. Typed text leaves through Send. The pop-up menu works in two steps:
 * BuildMenu records its entries in m_menu, and MenuCommand later looks up the chosen index there.
 * Expelling, handing over the room and leaving are only posted to the game mode; the members shown
 * here change when a message comes back.
 */
#include "windows/chat/chat_room_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "render/mouse.h"
#include "session/chat_commands.h"
#include "session/session.h"
#include "session/text_utils.h"
#include "ui/controls/button.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/member_list.h"
#include "ui/controls/static_text.h"
#include "windows/chat/chat_whisper_wnd.h"  // WhisperFileStem
#include "windows/chat/chat_wnd.h"          // ReadTypedLine, FreeLogPath, the bottom edit
#include "windows/common/login_wnd_common.h"
#include "windows/common/menu_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"
#include "ui/window_text.h"

namespace {

// ")님이 입장 하였습니다." and ")님이 퇴장 하였습니다.": the server's lines when
// someone enters or leaves, after "(name".
constexpr const char* kEnteredMark = ")\xB4\xD4\xC0\xCC \xC0\xD4\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr const char* kLeftMark = ")\xB4\xD4\xC0\xCC \xC5\xF0\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr size_t kNameMax = 24;
constexpr uint32_t kOwnerColour = 0x808000;
constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr uint32_t kSavedColour = 0x00FF00;
constexpr int kRoomTalk = 50;
constexpr int kSaveRoomLog = 52;

// These codes are stored with each menu entry and are not positions: the entries on show depend on
// the role and the selection, so the same code can sit at different indexes.
enum MenuCode : uint32_t {
    kExpel = 0,
    kGiveOwner = 1,
    kChangeRoom = 2,
    kViewInfo = 3,
    kSaveLog = 11,
    kAddFriend = 21,
};

// The speaker of a room line: "(name)..." when someone entered or left, "name : ..."
// for talk; at most 24 bytes.
// Right-to-left lines (service type 19 with the "uae\" texts) carry the name after
// the mark instead.
std::string Speaker(const std::string& text) {
    const bool rightToLeft = g_serviceType == ServiceType::Uae && g_windowMgr.m_languageFlag != 0;
    // The marks begin at the closing bracket. In "(Bob)..." the mark is found at 4, so three bytes
    // are taken from index 1, giving "Bob". They are tried before " :", so an entry line still
    // yields the whole name when the name itself holds " :".
    for (const char* mark : {kEnteredMark, kLeftMark}) {
        const size_t p = text.find(mark);
        if (p != std::string::npos && p > 0 && p < text.size())
            return rightToLeft ? text.substr(p + 1, kNameMax) : text.substr(1, std::min(p - 1, kNameMax));
    }
    // "Bob : hi" has the mark at 3 and gives "Bob". A line that starts with " :" has no name
    // before it and falls through to the empty result.
    const size_t p = text.find(" :");
    if (p != std::string::npos && p > 0 && p < text.size())
        return rightToLeft ? text.substr(p, kNameMax) : text.substr(0, std::min(p, kNameMax));
    return {};
}

}  // namespace

void UIChatRoomWnd::OnCreate(int w, int h) {
    m_defPushId = ID_OK;
    const int m = MemberWidth(w);
    m_resizer = AddCornerResizer(this, w, h);
    // This number comes back as wparam of UM_RESIZE; a resize message with another number is
    // ignored.
    m_resizer->SetType(kResizeHandle);
    m_resizer->SetBitmap(kUIFolder + "btn_resize.bmp");
    m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
    m_edit = AddBottomChatEdit(this, w, h);
    m_edit->SetBackColor(242, 242, 242);
    g_windowMgr.SetFocusEdit(m_edit);

    m_history = new UIChatHisBox2();
    m_history->CreateAt(1, 17, w - m - 3, h - 38, 0);
    m_history->SetId(ID_OK);
    AddChild(m_history);
    m_members = new UIMemberListBox();
    m_members->CreateAt(w - m - 1, 17, m, h - 38, 0);
    m_members->SetId(ID_OK);
    AddChild(m_members);

    m_closeButton = AddCloseButton("/q", w);
    m_titleText = new UIStaticText();
    m_titleText->Create(w - 30, 15);
    m_titleText->Move(9, 2);
    m_titleText->SetFont(0, 12);
    AddChild(m_titleText);
}

void UIChatRoomWnd::OnDraw() {
    DrawTitleBar(false, nullptr, 0);
    DrawBackground(17, 0, nullptr);
    const int m = MemberWidth(GetWidth());
    // A one-pixel line between the two boxes. For a width of 280, m is 56: the history covers x 1
    // to 221, the line stands at 222 and the members cover 223 to 278. OnCreate and ResizeTo use
    // the same offsets, so the three have to change together.
    FillBox(GetWidth() - m - 2, 17, 1, GetHeight() - 38, SkinChipColor(20, 6));
    DrawButtonBar(0, 0, 1);
}

void UIChatRoomWnd::StoreInfo() {
    // The record belongs to whoever sent UM_SETRECTINFO; until that message comes there is nowhere
    // to write.
    if (!m_rect) return;
    *m_rect = {GetX(), GetY(), GetWidth(), GetHeight()};
}

std::string UIChatRoomWnd::SelectedMember() const {
    if (!m_members) return {};
    const int i = m_members->m_curItem;
    // The index is checked against the present line count, so one that no longer fits counts as no
    // selection.
    if (i < 0 || i >= m_members->GetLineCount()) return {};
    return m_members->GetLineText(i);
}

void UIChatRoomWnd::ShowTitle() {
    if (!m_titleText) return;
    char text[256];
    // Room type 0 takes text 89, any other type 90. snprintf ends the text within the 256 bytes,
    // however long the title is.
    std::snprintf(text, sizeof text, "%s%s (%d/%d)", MsgStr(m_info.roomType == 0 ? 89 : 90), m_info.title.c_str(),
                  m_info.curMembers, m_info.maxMembers);
    m_titleText->SetTextWithEllipsis(text);
}

// Sends the typed line as a whisper, as room talk or as a command. An empty line does nothing, and
// a refused one stays in the edit so that it can be corrected.
void UIChatRoomWnd::Send() {
    const std::string text = m_edit->GetText();
    if (text.empty()) return;
    if (g_serviceType == ServiceType::America && !CSession::IsAsciiText(text.c_str())) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(190), kRefusalColour);
        return;
    }
    const std::string member = SelectedMember();
    // With another member selected, plain text becomes a whisper to that member. A leading slash
    // still makes it a command, and selecting oneself leaves it as room talk.
    if (!member.empty() && text[0] != '/' && member != g_session.GetPlayerName()) {
        // The whisper message carries only the name; the text goes by way of the window manager,
        // so it must be stored before the message is sent.
        g_windowMgr.m_chatText = text;
        SendModeMsg(MM_WHISPER, reinterpret_cast<intptr_t>(member.c_str()));
    } else {
        TypedLine line = ReadTypedLine(text, std::string());
        if (line.kind == TypedLine::Command) {
            // Two codes are replaced for the room: a line that names no command becomes room talk,
            // and the save command becomes the one for the room's log. Other codes pass through as
            // they are.
            if (line.code == CHATCMD_NONE) line.code = kRoomTalk;
            if (line.code == CHATCMD_SAVECHAT) line.code = kSaveRoomLog;
            SendModeMsg(MM_CHATCOMMAND, line.code, reinterpret_cast<intptr_t>(&line.words));
        }
    }
    m_edit->StoreHistory();
    m_edit->SetText("");
    g_windowMgr.SetFocusEdit(m_edit);
}

void UIChatRoomWnd::AddLine(const char* text, uint32_t colour) {
    if (!text || !m_history) return;
    std::string name = Speaker(text);
    // The player's own lines go into the history without a name.
    if (name == g_session.GetPlayerName()) name.clear();
    std::vector<std::string> lines;
    // The wrap length grows with the window at one character per 8 pixels: 35 for a width of 280,
    // 63 for 504. It is held at 1 or more, so a tiny width cannot give zero.
    WrapTextByLength(text, lines, std::max(GetWidth() * 80 / 640, 1));
    // Each wrapped piece carries the name, so a row in the middle of a long line still tells who
    // spoke.
    for (const std::string& line : lines) m_history->AddLine(line.c_str(), static_cast<int>(colour), name.c_str());
}

void UIChatRoomWnd::RebuildMembers() {
    if (!m_members) return;
    m_members->ClearItems();
    // Lines are added in the map's name order, while UM_ADDMEMBER appends in order of arrival, so
    // a rebuild can reorder the list.
    for (const auto& [name, role] : m_roles)
        m_members->AddLine(name.c_str(), static_cast<int>(role == 0 ? kOwnerColour : 0), nullptr);
    m_members->Invalidate();
}

// Rebuilds the pop-up menu from the player's role and the selected member. m_menu is emptied
// first, so after an early return MenuCommand finds no entry left from the menu before.
void UIChatRoomWnd::BuildMenu() {
    m_menu.clear();
    if (g_windowMgr.GetWindow(WID_MENUWND)) g_windowMgr.DeleteWindow(WID_MENUWND);
    const std::string me = g_session.GetPlayerName();
    const auto own = m_roles.find(me);
    // The player must be listed in the room with a role other than -1, or no menu opens; the same
    // is asked of the selected member below.
    if (own == m_roles.end() || own->second == -1) return;
    const bool owner = own->second == 0;
    const std::string selected = SelectedMember();
    auto add = [this](int msgId, uint32_t code) { m_menu.emplace_back(MsgStr(msgId), code); };
    if (selected.empty()) {
        if (owner) add(126, kChangeRoom);
        add(312, kSaveLog);
    } else {
        const auto it = m_roles.find(selected);
        if (it == m_roles.end() || it->second == -1) return;
        // No friend entry on server type 3, for someone who is already a friend, or for oneself.
        const bool canBefriend = g_serverType != 3 && !g_windowMgr.IsFriend(selected.c_str()) && selected != me;
        if (owner) {
            if (selected != me) {
                add(127, kExpel);
                add(128, kGiveOwner);
            }
            add(129, kViewInfo);
            if (canBefriend) add(358, kAddFriend);
            add(126, kChangeRoom);
        } else {
            add(129, kViewInfo);
            if (canBefriend) add(358, kAddFriend);
        }
    }
    if (m_menu.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(WID_MENUWND);
    if (!menu) return;
    // Entries go in with the order of m_menu, because the menu answers with an index into it.
    for (const MenuItemInfo& e : m_menu)
        menu->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(e.m_text.c_str()), 0, 0, 0);
    menu->SendMsg(this, UM_SETMENUOWNER, WID_CHATROOMWND, 0, 0, 0);
    menu->SendMsg(this, UM_FITMENU, 0, 0, 0, 0);
    // Runs after UM_FITMENU because it needs the final size. On a screen 800 wide with the mouse
    // at 750, a menu 100 wide opens at min(700, 751) = 700 and so does not run off the right edge.
    menu->Move(std::min(UIScreenWidth() - menu->GetWidth(), g_mouse.m_x + 1),
               std::min(UIScreenHeight() - menu->GetHeight(), g_mouse.m_y + 1));
}

void UIChatRoomWnd::MenuCommand(int entry) {
    if (entry < 0 || entry >= static_cast<int>(m_menu.size())) return;
    // The selection is read again at the time of the click and may have changed since the menu
    // opened; the actions that need a name check for an empty one.
    const std::string selected = SelectedMember();
    switch (m_menu[static_cast<size_t>(entry)].m_value) {
    case kExpel:
        if (!selected.empty()) SendModeMsg(MM_REQ_CHATROOM_EXPEL, reinterpret_cast<intptr_t>(selected.c_str()));
        return;
    case kGiveOwner:
        if (!selected.empty()) SendModeMsg(MM_REQ_CHATROOM_OWNER, reinterpret_cast<intptr_t>(selected.c_str()), 0);
        return;
    case kChangeRoom:
        // The window is made first, so its fields exist when UM_SETINFO fills them from this
        // window's own m_info.
        if (UIWindow* change = g_windowMgr.MakeWindow(WID_CHATROOMCHANGEWND))
            change->SendMsg(this, UM_SETINFO, reinterpret_cast<intptr_t>(&m_info), 0, 0, 0);
        return;
    case kViewInfo: g_windowMgr.ErrorMsg(MsgStr(191), 0, 0, false, 0, kMessageCaption); return;
    case kSaveLog: SaveLog(); return;
    case kAddFriend:
        if (!selected.empty()) g_windowMgr.ReqAddFriend(selected.c_str());
        return;
    default: return;
    }
}

void UIChatRoomWnd::SaveLog() {
    if (!m_history) return;
    // Room titles are other players' text: they reach the disk only as one safe name
    // inside "Chat".
    const std::string path = FreeLogPath("Chat", WhisperFileStem(m_info.title), "%03d.txt");
    // When no path is found or the write fails, the method ends without a message; the green line
    // appears only after a successful save.
    if (path.empty() || !m_history->SaveToFile(path.c_str())) return;
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, (path + " is Saved.").c_str(), kSavedColour);
}

// Fits the size to the limits and to 32-pixel steps counted from the minimum, then lays out the
// controls. A width of 300 becomes 280 and 312 stays 312. The steps also decide the largest size:
// 512 by 384 comes out as 504 by 376.
void UIChatRoomWnd::ResizeTo(int w, int h) {
    w = std::min(w, kMaxWidth);
    h = std::min(h, kMaxHeight);
    // The test for the minimum is needed because the division rounds toward zero: a width of 200
    // would give 280 - 64 = 216 without it.
    w = w < kMinWidth ? kMinWidth : kMinWidth + 32 * ((w - kMinWidth) / 32);
    h = h < kMinHeight ? kMinHeight : kMinHeight + 32 * ((h - kMinHeight) / 32);
    if (w != GetWidth() || h != GetHeight()) {
        UIWindow::Resize(w, h);
        const int m = MemberWidth(w);
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_edit) {
            m_edit->Resize(w - 30, 16);
            m_edit->Move(3, h - 18);
        }
        if (m_history) {
            m_history->SetSize(w - m - 3, h - 38, false);
            m_history->Move(1, 17);
        }
        if (m_members) {
            m_members->SetSize(m, h - 38, false);
            m_members->Move(w - m - 1, 17);
        }
        if (m_closeButton) m_closeButton->Move(w - 14, 3);
        if (m_titleText) {
            m_titleText->Resize(w - 30, 12);
            // How much of the title fits depends on the label's width, so it is built again from
            // m_info after the label is resized.
            ShowTitle();
        }
    }
    g_windowMgr.UpdateSnapRect(this);
}

int UIChatRoomWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_ENTER: return SendMsg(this, UM_COMMAND, m_defPushId, 0, 0, 0);
    case UM_ESCAPE:
        if (m_defCancelPushId != ID_NONE) return SendMsg(this, UM_COMMAND, m_defCancelPushId, 0, 0, 0);
        return 0;
    case UM_PAGEUPKEY:
    case UM_PAGEDOWNKEY:
        // The page keys do nothing while all lines fit in the box.
        if (m_history && m_history->GetLineCount() > m_history->GetVisibleLines())
            m_history->SendMsg(this, msg == UM_PAGEUPKEY ? UM_PAGEUP : UM_PAGEDOWN, 0, 0, 0, 0);
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_OK: Send(); return 0;
        case ID_SYS_CLOSE: SendModeMsg(MM_REQ_EXIT_CHATROOM); return 0;
        case kChatNameCommand:
            if (lparam) g_windowMgr.SetWhisperTarget(reinterpret_cast<const char*>(lparam));
            return 0;
        default: return 0;
        }
    case UM_RESIZE:
        if (wparam == kResizeHandle) ResizeTo(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    case UM_SETINFO:
        if (!wparam) return 0;
        // The record is copied, so the sender may drop its own once the call returns.
        m_info = *reinterpret_cast<const ChatRoomInfo*>(wparam);
        ShowTitle();
        Invalidate();
        return 0;
    case UM_ADDCHAT: AddLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam)); return 0;
    case UM_CLEARMEMBER:
        m_roles.clear();
        if (m_members) m_members->ClearItems();
        return 0;
    case UM_ADDMEMBER: {
        const char* name = reinterpret_cast<const char*>(wparam);
        if (!name || !m_members) return 0;
        const int role = static_cast<int>(lparam);
        m_roles[name] = role;
        // The click is played for each arriving member except the owner.
        if (role != 0) PlayButtonSound();
        m_members->AddLine(name, static_cast<int>(role == 0 ? kOwnerColour : 0), nullptr);
        return 0;
    }
    case UM_DELMEMBER: {
        const char* name = reinterpret_cast<const char*>(wparam);
        // erase returns 0 for a name that is not in the room, and the list is then left alone.
        if (!name || !m_roles.erase(name)) return 0;
        RebuildMembers();
        return 0;
    }
    case UM_UPDATEMEMBER: {
        const char* name = reinterpret_cast<const char*>(wparam);
        // A name that is not known is not added here; the list is rebuilt either way.
        if (name)
            if (const auto it = m_roles.find(name); it != m_roles.end()) it->second = static_cast<int>(lparam);
        RebuildMembers();
        return 0;
    }
    case UM_MENUCOMMAND: MenuCommand(static_cast<int>(wparam)); return 0;
    case UM_BUILDMENU: BuildMenu(); return 0;
    case UM_SETRECTINFO: {
        // The pointer is kept, not the contents: StoreInfo writes through it later, so the record
        // has to outlive this window or be replaced with another UM_SETRECTINFO.
        m_rect = reinterpret_cast<WndRect*>(wparam);
        if (!m_rect) return 0;
        if (!IsRectAtLeast(*m_rect, kMinWidth, kMinHeight)) *m_rect = {500, 180, kMinWidth, kMinHeight};
        // Works from a copy, so the stored place stays readable even if resizing writes the
        // window's present rectangle back through m_rect.
        const WndRect r = *m_rect;
        SendMsg(this, UM_RESIZE, kResizeHandle, r.w, r.h, 0);
        Move(r.x, r.y);
        return 0;
    }
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
