/*
 * Maps the ids of the menu, shortcut, notice and input method windows, among others, to new
 * objects of their classes in a single switch.
 */
#include "windows/game_menus.h"

#include "windows/basic_buttons_wnd.h"
#include "windows/esc_menu_wnd.h"
#include "windows/hot_key_wnd.h"
#include "windows/illust_wnd.h"
#include "windows/input_method_wnds.h"
#include "windows/memorial_dun_wnd.h"
#include "windows/notice_wnds.h"
#include "windows/shortcut_wnd.h"
#include "ui/window_factory.h"

// Nothing here remembers a window, so asking twice for one id gives two separate objects, and the
// caller has to keep the pointer.
UIWindow* NewGameMenuWindow(int id) {
    switch (id) {
    case WID_QUITWND: return new UIQuitWnd();
    case WID_RESTARTWND: return new UIRestartWnd();
    case WID_REBIRTHWND: return new UIRebirthWnd();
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
    // An id without a case ends here as null, so a new window class needs its own case above, and
    // callers must check the result.
    default: return nullptr;
    }
}
