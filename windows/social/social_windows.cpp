/*
 * Turns a social window id into a newly allocated window object; ids listed here are made on the
 * spot, and any other id goes on to the guild factory, whose answer is returned unchanged.
 */
#include "windows/social/social_windows.h"

#include "ui/window_factory.h"
#include "windows/social/auction_wnd.h"
#include "windows/social/guild_wnd.h"
#include "windows/social/mail_list_wnd.h"
#include "windows/social/mail_view_wnd.h"
#include "windows/social/messenger_group_wnd.h"
#include "windows/social/party_booking_wnds.h"
#include "windows/social/party_setting_wnd.h"
#include "windows/social/seek_party_wnds.h"

UIWindow* NewSocialWindow(int id) {
    switch (id) {
    case WID_MESSENGERGROUPWND: return new UIMessengerGroupWnd();
    case WID_FRIENDOPTIONWND: return new UIFriendOptionWnd();
    case WID_MAILLISTWND: return new UIMailListWnd();
    case WID_MAILVIEWWND: return new UIMailViewWnd();
    case WID_PARTYSETTINGWND: return new UIPartySettingWnd();
    case WID_SEEKPARTYLISTWND: return new UISeekPartyListWnd();
    case WID_SEEKPARTYWND: return new UISeekPartyWnd();
    case WID_SEEKPARTYMBWND: return new UISeekPartyMBWnd();
    case WID_JOBLISTWND: return new UIJobListWnd();
    case WID_PARTYBOOKINGHELPWND: return new UIPartyBookingHelpWnd();
    case WID_AUCTIONWND: return new UIAuctionWnd();
    case WID_AUCTIONMSGWND: return new UIAuctionMsgWnd();
    case WID_IMGMENUWND: return new UIImgMenuWnd();
    // The guild factory has the last word, so a null from it tells the caller that neither group
    // owns the id and that it may try its next factory.
    default: return NewGuildWindow(id);
    }
}
