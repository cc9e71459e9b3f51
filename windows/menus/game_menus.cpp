/*
 * Turns a window id into a newly allocated object of the matching class through one switch, and
 * hands the pointer over to the caller.
 */
#include "windows/menus/game_menus.h"

#include "windows/menus/basic_buttons_wnd.h"
#include "windows/menus/esc_menu_wnd.h"
#include "windows/menus/hot_key_wnd.h"
#include "windows/menus/illust_wnd.h"
#include "windows/menus/input_method_wnds.h"
#include "windows/quest/memorial_dun_wnd.h"
#include "windows/menus/notice_wnds.h"
#include "windows/menus/shortcut_wnd.h"
#include "ui/window_factory.h"

UIWindow* NewGameMenuWindow(int id) {
    switch (id) {
    case WID_QUITWND: return new UIQuitWnd();
    case WID_RESTARTWND: return new UIRestartWnd();
    case WID_REBIRTHWND: return new UIRebirthWnd();
    // The constructor reads the player's state to choose the menu's mode, so this object has to be
    // made when the menu opens, not kept ready in advance.
    case WID_ESCOPTIONWND: return new UIEscOptionWnd();
    case WID_BUTTONSOFBASICWND: return new UIButtonsOfBasicWnd();
    case WID_MEMORIALDUNWND: return new UIMemorialDunWnd();
    case WID_HOTKEYWND: return new UIHotKeyWnd();
    case WID_SHORTCUTWND: return new UIShortCutWnd();
    case WID_QUICKSLOTWND: return new UIQuikSlotWnd();
    case WID_NOTIFYITEMOBTAINWND: return new UINotifyItemObtainWnd();
    case WID_NOTIFYLEVELUPWND: return new UINotifyLevelUpWnd();
    case WID_NOTIFYJOBLEVELUPWND: return new UINotifyJobLevelUpWnd();
    case WID_NOTIFYQUESTWND: return new UINotifyQuestWnd();
    case WID_MINIMAPZOOMWND: return new UIMinimapZoomWnd();
    case WID_CANDIDATEWND: return new UICandidateWnd();
    case WID_COMPOSITIONWND: return new UICompositionWnd();
    case WID_KEYSTROKEWND: return new UIKeyStrokeWnd();
    case WID_ILLUSTWND: return new UIIllustWnd();
    // Null lets a caller go on to look elsewhere for the id. A new class of this family needs its
    // own case above, or its id ends here.
    default: return nullptr;
    }
}
