/*
 * Makes the messenger and friend option windows by id and leaves every other id to the guild
 * factory.
 */
#include "windows/social_windows.h"

#include "ui/window_factory.h"
#include "windows/guild_wnd.h"
#include "windows/messenger_group_wnd.h"

UIWindow* NewSocialWindow(int id) {
    switch (id) {
    case WID_MESSENGERGROUPWND: return new UIMessengerGroupWnd();
    case WID_FRIENDOPTIONWND: return new UIFriendOptionWnd();
    default: return NewGuildWindow(id);
    }
}
