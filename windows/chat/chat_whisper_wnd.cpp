/*
 * Runs a private conversation window: it draws the title band, shows the partner's lines and sends
 * what is typed. SendMsg is the hub, passing typed lines to SendTypedLine, menu picks to SaveLog
 * and size changes to ResizeTo. OnCreate has to run before UM_SETINFO, because ResizeTo moves the
 * handle, edit and history without a null test. UM_SETINFO also hands over the record that
 * StoreInfo later fills, so place and size travel through m_record.
 */
#include "windows/chat/chat_whisper_wnd.h"
#include "windows/chat/chat_wnd.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/game_path.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "platform/os/process.h"
#include "session/chat_commands.h"
#include "session/session.h"
#include "session/text_utils.h"
#include "ui/controls/button.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/small_controls.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kResizeHandle = 7;
constexpr uint32_t kOwnLineColour = 0x7800;
constexpr uint32_t kSaveLogCode = 11;
constexpr uint32_t kAddFriendCode = 21;
constexpr uint32_t kBodyBox = 0x66000000;
constexpr uint32_t kTitleBandBox = 0x449EB6E4;
constexpr int kTitleBandHeight = 17;

// Clamps the value, then rounds it down to a whole number of steps above the minimum. A width of
// 330 gives 280 + 50 / 32 * 32 = 312, and 300 falls back to 280. The largest width reached is 504,
// since 232 / 32 is 7 whole steps.
int Stepped(int value, int min, int max) {
    return min + (std::clamp(value, min, max) - min) / UIWhisperWnd::kStep * UIWhisperWnd::kStep;
}

}  // namespace

// A name that leaves nothing after SafeFileNamePart still needs a stem, so "_" takes its place.
std::string WhisperFileStem(const std::string& name) {
    std::string stem = SafeFileNamePart(name);
    return stem.empty() ? "_" : stem;
}

void UIWhisperWnd::OnCreate(int w, int h) {
    m_defPushId = ID_OK;
    m_resizer = AddCornerResizer(this, w, h);
    m_resizer->SetType(kResizeHandle);
    m_resizer->SetBitmap(kUIFolder + "btn_resize.bmp");
    m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
    m_edit = AddBottomChatEdit(this, w, h);
    m_edit->SetBackColor(255, 0, 255);
    m_edit->SetTextColor(255, 255, 255);
    m_history = new UIChatHisBox2();
    // The transparent colour key, so the lines stand on the window's dark box.
    m_history->m_backR = 255;
    m_history->m_backG = 0;
    m_history->m_backB = 255;
    // The history takes the height less 17 pixels of title band and 21 of input row; ResizeTo
    // repeats these numbers and must change with them.
    m_history->Create(w - 2, h - 38);
    m_history->Move(1, 17);
    m_history->SetId(ID_OK);
    AddChild(m_history);
    m_close = AddCloseButton("/q", w);
    g_windowMgr.SetFocusEdit(m_edit);
}

void UIWhisperWnd::SetPartner(const std::string& name, const std::string& title) {
    m_partner = name;
    m_title = title;
    Invalidate();
}

// Writes through the pointer received in UM_SETINFO, so that record must outlive the window.
// Without a record only the manager's entry for the partner is removed.
void UIWhisperWnd::StoreInfo() {
    if (m_record) {
        m_record->x = GetX();
        m_record->y = GetY();
        m_record->w = GetWidth();
        m_record->h = GetHeight();
    }
    g_windowMgr.RemoveWhisperWnd(m_partner);
}

bool UIWhisperWnd::GetTransBoxInfo2(TransBoxInfo* box) {
    if (!box) return false;
    int x = 0, y = 0;
    GetGlobalCoor(x, y);
    *box = {};
    box->x = x + 1;
    box->y = y + 1;
    box->width = GetWidth() - 2;
    box->height = GetHeight();
    box->color = 0x66000000;
    return true;
}

void UIWhisperWnd::DrawBoxScreen() {
    int x = 0, y = 0;
    GetGlobalCoor(x, y);
    DrawFilledRect(x + 1, y + 1, GetWidth() - 2, GetHeight(), kBodyBox);
    DrawFilledRect(x + 1, y + 1, GetWidth() - 2, kTitleBandHeight, kTitleBandBox);
}

void UIWhisperWnd::OnRBtnUp(int, int) { SendMsg(this, UM_BUILDMENU, 0, 0, 0, 0); }

// Fills m_menu and the menu window in the same order, because UM_MENUCOMMAND returns an entry's
// index and looks its code up in m_menu. An earlier menu is deleted first.
void UIWhisperWnd::BuildMenu() {
    m_menu.clear();
    if (g_windowMgr.GetWindow(WID_MENUWND)) g_windowMgr.DeleteWindow(WID_MENUWND);
    m_menu.emplace_back(MsgStr(312), kSaveLogCode);
    if (!g_windowMgr.IsFriend(m_partner.c_str()) && g_serverType != 3) m_menu.emplace_back(MsgStr(358), kAddFriendCode);
    // The game mode answers the menu: it keeps the partner for the save and the friend entry.
    SendModeMsg(MM_NAMEMENU, reinterpret_cast<intptr_t>(m_partner.c_str()));
    UIWindow* menu = g_windowMgr.MakeWindow(WID_MENUWND);
    if (!menu) return;
    for (const MenuItemInfo& e : m_menu)
        menu->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(e.m_text.c_str()), 0, 0, 0);
    menu->SendMsg(this, UM_FITMENU, 0, 0, 0, 0);
    // One pixel right of and below the pointer, pulled back when the menu would cross the right or
    // bottom screen edge.
    menu->Move(std::min(UIScreenWidth() - menu->GetWidth(), g_mouse.m_x + 1),
               std::min(UIScreenHeight() - menu->GetHeight(), g_mouse.m_y + 1));
}

void UIWhisperWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    DrawRoundBoxOutline(0, 0, GetWidth(), GetHeight(), 0xC0C0C0);
    FillBox(1, GetHeight() - 20, GetWidth() - 2, 1, 0xC0C0C0);
    const std::string caption = "With  " + m_title;
    TextOut(10, 3, caption.c_str(), 0, 0, 12, 0xFFFFFF);
}

// An unchanged size skips the layout, so dragging within one step moves no child; the snap
// rectangle is refreshed either way.
void UIWhisperWnd::ResizeTo(int w, int h) {
    w = Stepped(w, kMinWidth, kMaxWidth);
    h = Stepped(h, kMinHeight, kMaxHeight);
    if (w != GetWidth() || h != GetHeight()) {
        Resize(w, h);
        m_resizer->Move(w - 15, h - 15);
        m_edit->Resize(w - 30, 16);
        m_edit->Move(3, h - 18);
        m_history->SetSize(w - 2, h - 38, true);
        m_history->Move(1, 17);
        if (m_close) m_close->Move(w - 14, 3);
    }
    g_windowMgr.UpdateSnapRect(this);
}

// The partner is passed as whisper target, so text not starting with '/' goes out as a whisper.
// MM_WHISPER carries just the name; ReadTypedLine has already put the text in
// g_windowMgr.m_chatText. After RemoveWindow no member is touched.
void UIWhisperWnd::SendTypedLine() {
    const std::string text = m_edit->GetText();
    m_edit->StoreHistory();
    g_windowMgr.SetFocusEdit(m_edit);
    TypedLine line = ReadTypedLine(text, m_partner);
    if (line.kind == TypedLine::Whisper) {
        SendModeMsg(MM_WHISPER, reinterpret_cast<intptr_t>(m_partner.c_str()));
    } else if (line.kind == TypedLine::Command) {
        if (line.code == CHATCMD_Q)
            g_windowMgr.RemoveWindow(this);
        else if (line.code == CHATCMD_SAVECHAT)
            SaveLog();
        else
            SendModeMsg(MM_CHATCOMMAND, line.code, reinterpret_cast<intptr_t>(&line.words));
    }
}

// An unusable folder or a failed write ends here without a chat message. For a stem "Bob" the
// names tried are Bob.txt, Bob001.txt, Bob002.txt and so on.
void UIWhisperWnd::SaveLog() {
    // The partner's name becomes a file name only in the one safe form, inside "Whisper".
    const std::string path = FreeLogPath("Whisper", WhisperFileStem(m_partner), "%03d.txt");
    if (path.empty() || !m_history->SaveToFile(path.c_str())) return;
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, (path + " is Saved.").c_str(), 0x00FF00);
}

int UIWhisperWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_PAGEUPKEY:
    case UM_PAGEDOWNKEY:
        // Paging is passed on when there are more lines than fit.
        if (m_history->GetLineCount() > m_history->GetVisibleLines())
            m_history->SendMsg(this, msg == UM_PAGEUPKEY ? UM_PAGEUP : UM_PAGEDOWN, 0, 0, 0, 0);
        return 0;
    case UM_BUILDMENU: BuildMenu(); return 0;
    case UM_MENUCOMMAND:
        if (wparam >= 0 && static_cast<size_t>(wparam) < m_menu.size() &&
            m_menu[static_cast<size_t>(wparam)].m_value == kSaveLogCode)
            SaveLog();
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) {
            SendTypedLine();
            return 0;
        }
        if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.RemoveWindow(this);
            return 0;
        }
        break;
    case UM_RESIZE:
        if (wparam == kResizeHandle) ResizeTo(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    case UM_SETINFO: {
        m_record = reinterpret_cast<WndRect*>(wparam);
        if (!m_record) return 0;
        // A record that is too small or reaches off the screen is replaced as a whole, not
        // repaired field by field. Sizes above the maximum pass this test and are cut by ResizeTo.
        const bool valid = m_record->w >= kMinWidth && m_record->h >= kMinHeight && m_record->x >= 0 &&
                           m_record->y >= 0 && m_record->x <= UIScreenWidth() - m_record->w &&
                           m_record->y <= UIScreenHeight() - m_record->h;
        if (!valid) *m_record = WndRect{0, 347, kMinWidth, kMinHeight};
        ResizeTo(m_record->w, m_record->h);
        Move(m_record->x, m_record->y);
        return 0;
    }
    case UM_ADDCHAT: {
        const char* text = reinterpret_cast<const char*>(wparam);
        if (!text) return 0;
        // The incoming colour serves just to tell the player's own lines from the partner's; the
        // window then uses its own two colours.
        const int colour = static_cast<uint32_t>(lparam) == kOwnLineColour ? 0x00FFFF : 0xE8DDB6;
        m_history->AddWrappedText(text, colour, "");
        m_history->StoreRawLine(text, colour, "");
        return 0;
    }
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
