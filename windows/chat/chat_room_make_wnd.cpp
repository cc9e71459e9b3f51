/*
 * Builds the room form from edits, radio buttons and two drop-down lists, keeps the choices in
 * plain members, and turns them into one ChatRoomInfo when OK is pressed. The controls report back
 * through SendMsg, which updates those members or runs Confirm. The change window reuses the whole
 * form: it overrides the title, the window id and the request message, and fills the fields when
 * UM_SETINFO arrives. OnCreate has to run before UM_SETINFO, because the limit is looked up in the
 * list that OnCreate fills.
 */
#include "windows/chat/chat_room_make_wnd.h"

#include <algorithm>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "resource/bitmap_res.h"
#include "session/manner_filter.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kLimitListButton = 169;
constexpr int kKindListButton = 170;
constexpr int kNoChatRoomState = 29;
constexpr int kMinPassword = 4;
constexpr uint32_t kRefusalColour = 0x0000FF;

// The new control is handed to the parent with AddChild; the returned pointer serves later text
// changes. The ground of 242 in each channel matches the edits made below.
UIStaticText* Label(UIWindow* parent, int x, int y, const std::string& text) {
    auto* label = new UIStaticText();
    label->Create(68, 14);
    label->Move(x, y);
    label->m_drawBackGround = 1;
    label->m_backR = label->m_backG = label->m_backB = 242;
    label->SetText(text, 0);
    parent->AddChild(label);
    return label;
}

UIEditCtrl* Edit(UIWindow* parent, int w, int x, int y, int maxChars) {
    auto* edit = new UIEditCtrl();
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->m_maxchar = maxChars;
    edit->SetBackColor(242, 242, 242);
    parent->AddChild(edit);
    return edit;
}

UIRadioBtn* Radio(UIWindow* parent, const char* caption, int w, int x, int y, int state) {
    auto* radio = new UIRadioBtn();
    radio->Create(w, 12);
    radio->Move(x, y);
    radio->SetText(caption);
    radio->SetState(state);
    parent->AddChild(radio);
    return radio;
}

// The cast matters where char is signed: byte 0xB4 would read as -76 there and never pass the test
// against 127.
bool HasHighByte(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) > 127; });
}

}  // namespace

UIChatRoomMakeWnd::UIChatRoomMakeWnd() : m_title(MsgStr(125)) {}

int UIChatRoomMakeWnd::WindowId() const { return WID_CHATROOMMAKEWND; }

int UIChatRoomMakeWnd::RequestMsg() const { return MM_REQ_CREATE_CHATROOM; }

void UIChatRoomMakeWnd::OnCreate(int, int) {
    const auto& states = g_windowMgr.m_statusEffectList;
    // A refusal does not return early, so the controls and members below are set up in any case.
    // The flag is raised for the make window alone; the change window prints the same line and
    // stays open.
    if (std::any_of(states.begin(), states.end(),
                    [](const StatusEffectRecord& r) { return r.stateId == kNoChatRoomState; })) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(661), kRefusalColour);
        // The manager is still making the window: it closes on its first frame.
        m_closePending = WindowId() == WID_CHATROOMMAKEWND;
    }
    m_limit = 20;
    m_kindValue = 0;
    m_limitTexts.clear();
    // Texts and values share their indexes: entry 3 reads "10 ..." and stands for 10. The
    // drop-down list answers with an index only, so a change to one list needs the same change in
    // the other. The kind lists are paired in the same way.
    m_limitValues = {2, 3, 5, 10, 15, 20};
    for (int n : m_limitValues) m_limitTexts.push_back(std::to_string(n) + " " + MsgStr(131));
    m_kindTexts = {MsgStr(130)};
    m_kindValues = {0};

    m_closeButton = AddCloseButton("Alt+C", 0);
    MakeBitmapButton(this, kUIFolder + "btn_ok.bmp", kUIFolder + "btn_ok_a.bmp", kUIFolder + "btn_ok_b.bmp", ID_OK, 189,
                     96, nullptr);
    MakeBitmapButton(this, kUIFolder + "btn_cancel.bmp", kUIFolder + "btn_cancel_a.bmp", kUIFolder + "btn_cancel_b.bmp",
                     ID_CANCEL, 234, 96, nullptr);
    m_defPushId = ID_OK;
    const std::string box = kUIBasicFolder + "txtbox_btn_";
    MakeBitmapButton(this, box + "a.bmp", box + "b.bmp", box + "c.bmp", kLimitListButton, 119, 46, nullptr);
    MakeBitmapButton(this, box + "a.bmp", box + "b.bmp", box + "c.bmp", kKindListButton, 256, 46, nullptr);

    m_titleEdit = Edit(this, 228, 45, 24, 36);
    g_windowMgr.SetFocusEdit(m_titleEdit);
    m_passwordEdit = Edit(this, 90, 182, 70, 8);
    m_passwordEdit->m_maskchar = '*';

    m_roomKind = 0;
    m_publicButton = Radio(this, MsgStr(201), 40, 44, 70, 1);
    m_privateButton = Radio(this, MsgStr(200), 52, 84, 70, 0);
    // back() is the entry for 20, which agrees with the starting m_limit; another default would
    // need another entry here.
    m_limitLabel = Label(this, 48, 49, m_limitTexts.back());
    m_kindLabel = Label(this, 187, 49, m_kindTexts.front());
}

void UIChatRoomMakeWnd::OnProcess() {
    if (m_closePending) g_windowMgr.DeleteWindow(WindowId());
}

void UIChatRoomMakeWnd::OnDraw() {
    if (CBitmapRes* bar = GetUIBitmap(kUIBasicFolder + "titlebar_fix.bmp")) DrawBitmap(0, 0, bar, false);
    if (CBitmapRes* body = GetUIBitmap(kUIBasicFolder + "chatwin0_bg.bmp")) DrawBitmap(0, 17, body, false);
    // The white copy goes first, one pixel to the right and down, so that the black text lies on
    // top of it.
    TextOut(9, 4, m_title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(8, 3, m_title.c_str(), 0, 0, 12, 0);
}

ChatRoomInfo UIChatRoomMakeWnd::BuildRoom() {
    ChatRoomInfo room;
    room.title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    // The password travels in the record's field called second.
    room.second = m_passwordEdit ? m_passwordEdit->GetText() : std::string();
    // The record counts the other way round from m_roomKind: public is 0 here and 1 there, private
    // is 1 here and 0 there.
    room.roomType = m_roomKind == 0 ? 1 : 0;
    room.curMembers = 0;
    room.maxMembers = m_limit;
    // A change request carries -1 as well, since both windows build their record here.
    room.roomId = -1;
    return room;
}

// Checks the fields and posts the request. A refusal shows its message and leaves the window open
// with the text still in it, so the user can correct it.
void UIChatRoomMakeWnd::Confirm() {
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    const std::string password = m_passwordEdit ? m_passwordEdit->GetText() : std::string();
    int refusal = 0;
    // The first test that fails picks the message. The password counts for a private room only: an
    // empty one gives 15, one of three bytes gives 16, and four bytes pass. A public room skips
    // that test, though whatever was typed still goes into the record.
    if (title.empty())
        refusal = 13;
    else if (g_mannerFilter.HasBannedWord(title))
        refusal = 14;
    else if (g_serviceType == ServiceType::America && HasHighByte(title))
        refusal = 190;
    else if (m_roomKind == 1 && password.size() < static_cast<size_t>(kMinPassword))
        refusal = password.empty() ? 15 : 16;
    if (refusal) {
        g_windowMgr.ErrorMsg(MsgStr(refusal), 0, 0, false, 0, kMessageCaption);
        return;
    }
    ChatRoomInfo room = BuildRoom();
    // The record lives on this stack frame, so the pointer holds only for the length of the call.
    // Without a current mode nothing is posted, and the window closes all the same.
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(RequestMsg(), reinterpret_cast<intptr_t>(&room), 0, 0);
    g_windowMgr.DeleteWindow(WindowId());
}

void UIChatRoomMakeWnd::SetKind(int kind) {
    m_roomKind = kind;
    for (UIRadioBtn* b : {m_publicButton, m_privateButton}) {
        if (!b) continue;
        b->Invalidate();
        // The button whose side matches kind gets 1. For kind 1, private compares true with true
        // and gives 1, while public compares false with true and gives 0; for kind 0 the results
        // swap.
        b->SendMsg(this, UM_SETSTATE, (b == m_privateButton) == (kind == 1) ? 1 : 0, 0, 0, 0);
    }
}

void UIChatRoomMakeWnd::OpenList(int list) {
    // Both lists share one combo box window, so one still open from an earlier click goes first,
    // along with its entries.
    if (g_windowMgr.GetWindow(WID_COMBOBOXWND)) g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
    UIWindow* combo = g_windowMgr.MakeWindow(WID_COMBOBOXWND);
    if (!combo) return;
    // The answer, UM_COMBOBOX_SELECTED, brings an index but not the list it belongs to; this
    // member supplies that.
    m_openList = list;
    const std::vector<std::string>& texts = list == 0 ? m_limitTexts : m_kindTexts;
    for (const std::string& t : texts)
        combo->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(t.c_str()), 0, 0, 0);
    combo->SendMsg(this, UM_SETSELECT, 0, 0, 0, 0);
    const int n = static_cast<int>(texts.size());
    // One entry gives a height of 16 and two give 32; from three on it stays at 48, so the six
    // limits do not all fit at once.
    combo->Resize(74, n <= 2 ? 16 * n : 48);
    combo->SendMsg(this, UM_SETMENUOWNER, WindowId(), 0, 0, 0);
    // List 0 opens at x 45 and list 1 at 44 + 137 + 1 = 182, just under the two labels. The combo
    // box is a window of its own, so the point is made global before the move.
    int x = 44 + 137 * list + 1, y = 64;
    GetGlobalCoor(x, y);
    combo->Move(x, y);
}

int UIChatRoomMakeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case ID_OK: Confirm(); return 0;
        case ID_CANCEL:
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WindowId()); return 0;
        case ID_RADIOBTN:
            // Both radio buttons send the same command id, so the sender tells them apart.
            if (sender == m_publicButton) SetKind(0);
            if (sender == m_privateButton) SetKind(1);
            return 0;
        case kLimitListButton: OpenList(0); return 0;
        case kKindListButton: OpenList(1); return 0;
        default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
        }
    case UM_COMBOBOX_SELECTED: {
        const auto i = static_cast<size_t>(wparam);
        // A negative index would have become a huge size_t above; it is dropped here, and an index
        // past the end of the open list matches neither branch.
        if (wparam < 0) return 0;
        if (m_openList == 0 && i < m_limitTexts.size()) {
            if (m_limitLabel) m_limitLabel->SetText(m_limitTexts[i], 0);
            m_limit = m_limitValues[i];
        } else if (m_openList == 1 && i < m_kindTexts.size()) {
            if (m_kindLabel) m_kindLabel->SetText(m_kindTexts[i], 0);
            m_kindValue = m_kindValues[i];
        }
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The change window ----

UIChatRoomChangeWnd::UIChatRoomChangeWnd() { m_title = MsgStr(126); }

int UIChatRoomChangeWnd::WindowId() const { return WID_CHATROOMCHANGEWND; }

int UIChatRoomChangeWnd::RequestMsg() const { return MM_REQ_CHANGE_CHATROOM; }

int UIChatRoomChangeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    // A UM_SETINFO without a record goes to the base class like any other message.
    if (msg != UM_SETINFO || !wparam) return UIChatRoomMakeWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    const auto* room = reinterpret_cast<const ChatRoomInfo*>(wparam);
    // The room's limit is kept as it came, so confirming without touching the list posts the same
    // number back.
    m_limit = room->maxMembers;
    // The label names the room's own limit when the list has it.
    const auto at = std::find(m_limitValues.begin(), m_limitValues.end(), m_limit);
    if (m_limitLabel && !m_limitTexts.empty())
        m_limitLabel->SetText(at != m_limitValues.end() ? m_limitTexts[static_cast<size_t>(at - m_limitValues.begin())]
                                                        : m_limitTexts.back(),
                              0);
    if (m_passwordEdit) m_passwordEdit->SetText(room->second.c_str());
    if (m_titleEdit) {
        // The text is set before SelectAll, so the selection covers the room's present title.
        m_titleEdit->SetText(room->title.c_str());
        g_windowMgr.SetFocusEdit(m_titleEdit);
        m_titleEdit->SelectAll();
    }
    // Reverses the mapping in BuildRoom: type 0 is a private room and becomes kind 1.
    SetKind(room->roomType == 0 ? 1 : 0);
    if (m_closeButton) m_closeButton->SetToolTip("");
    Invalidate();
    return 0;
}
