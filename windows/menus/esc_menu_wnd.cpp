/*
 * Builds and answers two kinds of button menu. The older ones run from constant tables: a shared
 * base class makes the buttons a spec lists, and on a command looks the id up, posts the mode
 * message of its row and closes the window. The options menu instead chooses a mode when it is
 * constructed, makes its buttons off the window, moves those of the mode into rows and answers
 * commands in a switch. Restart, quit and revive are passed on as mode messages. Closing goes
 * through the window manager by id, so a handler must not read its own members after that call.
 */
#include "windows/menus/esc_menu_wnd.h"

#include <string>

#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// "메시지"
// The status that lets a dead player revive as with the revival item.
constexpr int kRevivalStatus = 580;

// Relies on DeleteWindow reporting whether it found a window: when it did, the window is closed
// and nothing more happens, otherwise the window is made.
void Toggle(int id) {
    if (!g_windowMgr.DeleteWindow(id)) g_windowMgr.MakeWindow(id);
}

// N and M are deduced from the arrays, so the counts in a spec follow its tables when a row is
// added or removed. The spec keeps pointers to the tables, which therefore need static storage.
template <size_t N, size_t M>
constexpr ButtonMenuSpec Spec(int id, const char* picture, const MenuButtonRow (&buttons)[N], int enterId,
                              const MenuCommandRow (&commands)[M]) {
    return {id, picture, buttons, N, enterId, commands, M};
}

constexpr MenuButtonRow kQuitButtons[] = {{"esc_01", 161, 29, 30}, {"esc_03", 162, 29, 61}, {"esc_02", 126, 29, 96}};
// The ids belong to each menu: 161 posts MM_RESTART with 1 here but with 0 in the restart and
// rebirth tables, where 193 carries the 1. A row copied between tables needs its id checked.
constexpr MenuCommandRow kQuitCommands[] = {
    {161, MM_RESTART, 1, false}, {162, MM_QUIT_REQUEST, 0, false}, {ID_CANCEL, 0, 0, false}};
constexpr MenuButtonRow kRestartButtons[] = {
    {"esc_04", 161, 29, 22}, {"esc_01", 193, 29, 45}, {"esc_03", 192, 29, 68}, {"esc_02", 126, 29, 96}};
constexpr MenuCommandRow kRestartCommands[] = {{161, MM_RESTART, 0, false},
                                               {193, MM_RESTART, 1, false},
                                               {192, MM_QUIT_REQUEST, 0, true},
                                               {ID_CANCEL, 0, 0, false}};
constexpr MenuButtonRow kRebirthButtons[] = {{"esc_05", 294, 29, 22},
                                             {"esc_04", 161, 29, 45},
                                             {"esc_01", 193, 29, 68},
                                             {"esc_03", 192, 29, 91},
                                             {"esc_02", 126, 29, 119}};
constexpr MenuCommandRow kRebirthCommands[] = {{294, MM_REQ_REBIRTH, 0, false},
                                               {161, MM_RESTART, 0, false},
                                               {193, MM_RESTART, 1, false},
                                               {192, MM_QUIT_REQUEST, 0, true},
                                               {ID_CANCEL, 0, 0, false}};

constexpr ButtonMenuSpec kQuitMenu = Spec(WID_QUITWND, "win_msgbox.bmp", kQuitButtons, 162, kQuitCommands);
constexpr ButtonMenuSpec kRestartMenu = Spec(WID_RESTARTWND, "win_msgbox.bmp", kRestartButtons, 193, kRestartCommands);
constexpr ButtonMenuSpec kRebirthMenu = Spec(WID_REBIRTHWND, "win_msgbox1.bmp", kRebirthButtons, 193, kRebirthCommands);

}  // namespace

UIBitmapButton* MakeMenuButton(UIWindow* parent, const char* base, int id, int x, int y) {
    const std::string stem = kUIFolder + base;
    return MakeBitmapButton(parent, stem + "a.bmp", stem + "b.bmp", stem + "c.bmp", id, x, y, nullptr);
}

// Being alive wins over both revival flags. For a dead player either flag is enough: the status
// without the item still gives MODE_REVIVABLE.
int EscMenuMode(bool playerDead, bool canReviveWithItem, bool hasRevivalStatus) {
    if (!playerDead) return UIEscOptionWnd::MODE_ALIVE;
    return canReviveWithItem || hasRevivalStatus ? UIEscOptionWnd::MODE_REVIVABLE : UIEscOptionWnd::MODE_DEAD;
}

// ---- The older menus (48, 19, 129) ----

UIQuitWnd::UIQuitWnd() : UIButtonMenuWnd(kQuitMenu) {}
UIRestartWnd::UIRestartWnd() : UIButtonMenuWnd(kRestartMenu) {}
UIRebirthWnd::UIRebirthWnd() : UIButtonMenuWnd(kRebirthMenu) {}

void UIButtonMenuWnd::OnCreate(int, int) {
    for (size_t i = 0; i < m_spec.buttonCount; ++i) {
        const MenuButtonRow& b = m_spec.buttons[i];
        MakeMenuButton(this, b.base, b.id, b.x, b.y);
    }
    // Enter presses the button with this id, so the value has to be one of the ids in the button
    // table, such as 162 in the quit menu.
    m_defPushId = m_spec.enterId;
}

void UIButtonMenuWnd::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kUIFolder + m_spec.picture), false); }

int UIButtonMenuWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    for (size_t i = 0; i < m_spec.commandCount; ++i) {
        const MenuCommandRow& c = m_spec.commands[i];
        if (c.id != wparam) continue;
        // The spec is static: it outlives the close.
        const ButtonMenuSpec& spec = m_spec;
        // The order matters for some rows: 192 in the restart menu closes the menu and then posts
        // the quit request, while 161 posts first and closes afterwards.
        if (c.closeFirst) g_windowMgr.DeleteWindow(spec.windowId);
        if (c.modeMsg != 0) SendModeMsg(c.modeMsg, c.arg);
        if (!c.closeFirst) g_windowMgr.DeleteWindow(spec.windowId);
        // Leaving the loop here is required, not just quicker: its condition reads m_spec through
        // this window, which has been closed by now.
        break;
    }
    return 0;
}

// ---- The game options menu (155) ----

UIEscOptionWnd::UIEscOptionWnd() {
    // Without a game mode both player flags are false, so the menu opens in MODE_ALIVE.
    const CGameMode* game = GetGameMode();
    m_mode = EscMenuMode(game && game->m_isPlayerDead, game && game->CanReviveWithItem(),
                         g_session.HasStatusEffect(kRevivalStatus));
}

void UIEscOptionWnd::OnCreate(int, int) {
    // The rows must stay in the order of the BTN_ values, because LayoutButtons finds buttons by
    // that index: row 6 (id 294) is BTN_REVIVE and row 7 (id 313) is BTN_RESTART.
    static constexpr MenuButtonRow kRows[kButtonCount] = {{"esc_01", 312, -100, -100}, {"esc_06", 309, -100, -100},
                                                          {"esc_07", 310, -100, -100}, {"esc_08", 311, -100, -100},
                                                          {"esc_09", 192, -100, -100}, {"esc_02", 126, -100, -100},
                                                          {"esc_05", 294, -100, -100}, {"esc_10", 313, -100, -100}};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i] = MakeMenuButton(this, kRows[i].base, kRows[i].id, kRows[i].x, kRows[i].y);
    LayoutButtons();
}

void UIEscOptionWnd::LayoutButtons() {
    // Every button is first sent off the window, so that those the mode doesn't place stay hidden.
    for (UIBitmapButton* b : m_buttons)
        if (b) b->Move(-100, -100);
    const int t = m_titleHeight;
    auto place = [this, t](int button, int row) {
        // Rows are 23 apart. With a title of 17, row 0 lies at 22 and row 5 at 137.
        if (UIBitmapButton* b = m_buttons[static_cast<size_t>(button)]) b->Move(29, t + 5 + 23 * row);
    };
    switch (m_mode) {
    case MODE_DEAD:
        // Heights are the title plus 7 plus 23 for each row: 53 for two rows, 76 for three, 145
        // for six. A new row needs its case's height raised by 23.
        Resize(m_w, t + 53);
        place(BTN_RESTART, 0);
        place(BTN_CANCEL, 1);
        break;
    case MODE_REVIVABLE:
        Resize(m_w, t + 76);
        place(BTN_REVIVE, 0);
        place(BTN_RESTART, 1);
        place(BTN_CANCEL, 2);
        break;
    default:
        // Six rows fill the height; revive and restart belong to the dead menus.
        Resize(m_w, t + 145);
        // One counter serves as button and row, which works because the first six BTN_ values are
        // in display order.
        for (int k = BTN_CHARSELECT; k <= BTN_CANCEL; ++k) place(k, k);
        break;
    }
}

void UIEscOptionWnd::OnDraw() {
    m_titleHeight = DrawTitleBar(true, MsgStr(1483), 0);
    DrawBackground(m_titleHeight, 0, nullptr);
}

int UIEscOptionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    switch (wparam) {
    case 312:
        SendModeMsg(MM_RESTART, 1);
        g_windowMgr.DeleteWindow(WID_ESCOPTIONWND);
        g_windowMgr.DeleteWindow(WID_SEEKPARTYWND);
        break;
    case 309: Toggle(WID_DETAILLEVELWND); break;
    case 310: Toggle(WID_OPTIONWND); break;
    case 311: Toggle(WID_HOTKEYWND); break;
    case 192:
        g_windowMgr.DeleteWindow(WID_ESCOPTIONWND);
        SendModeMsg(MM_QUIT_REQUEST);
        break;
    case 294:
        SendModeMsg(MM_REQ_REBIRTH);
        g_windowMgr.DeleteWindow(WID_ESCOPTIONWND);
        break;
    case 313:
        // The prompt is answered before anything is sent; with an answer other than ID_YES the
        // menu stays open.
        if (g_windowMgr.ErrorMsg(MsgStr(1548), 2, 0, false, 0, kMessageCaption) == ID_YES) {
            SendModeMsg(MM_RESTART, 0);
            g_windowMgr.DeleteWindow(WID_ESCOPTIONWND);
        }
        break;
    case ID_CANCEL: g_windowMgr.DeleteWindow(WID_ESCOPTIONWND); break;
    default: break;
    }
    return 0;
}
