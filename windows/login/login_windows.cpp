/*
 * Turns a window id into a new, still uncreated window object, and lets callers that hold only a
 * UIWindow pointer reach the wait window's text and the server list's lines. Callers of these two
 * need not know the concrete class, because each function checks it at run time.
 */
#include "windows/login/login_windows.h"

#include "windows/login/change_name_wnd.h"
#include "windows/login/login_wnd.h"
#include "windows/login/make_char_wnd.h"
#include "windows/common/message_box_wnd.h"
#include "windows/login/notice_confirm_wnd.h"
#include "windows/login/notice_wnd.h"
#include "windows/login/sel_char_userver_wnd.h"
#include "windows/login/select_char_wnd.h"
#include "windows/login/select_server_wnd.h"
#include "ui/window_factory.h"

UIWindow* NewLoginWindow(int id) {
    switch (id) {
    case WID_SELECTSERVERWND: return new UISelectServerWnd;
    case WID_LOGINWND: return new UILoginWnd;
    case WID_MAKECHARWND: return new UIMakeCharWnd;
    case WID_SELECTCHARWND: return new UISelectCharWnd;
    case WID_WAITWND: return new UIWaitWnd;
    case WID_LOADINGWND: return new UILoadingWnd;
    case WID_NOTICECONFIRMWND: return new UINoticeConfirmWnd;
    case WID_TIPOFTHEDAYWND: return new UITipOfTheDayWnd;
    case WID_NOTICEWND: return new UINoticeWnd;
    case WID_SELCHARFORUSERVERWND: return new UISelCharForUServerWnd;
    case WID_CHANGENAMEWND: return new UIChangeNameWnd;
    default: return nullptr;
    }
}

void SetWaitWndText(UIWindow* wait, const char* text) {
    // The cast gives null both for a null pointer and for a window of another class, so the text
    // is then dropped without an error.
    if (auto* w = dynamic_cast<UIWaitWnd*>(wait)) w->SetMsg(text);
}

void AddServerListLine(UIWindow* list, const std::string& text, const std::string& balloon) {
    if (auto* w = dynamic_cast<UISelectServerWnd*>(list)) w->AddLine(text, balloon);
}
