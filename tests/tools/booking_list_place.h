// Where the demo client shows the party booking list's find button, for the e2e that
// clicks it and the window test that holds the window to it: a fresh demo has no saved
// place, so the window opens at its record's default place, and the button sits at its
// place inside the window; a click goes to the middle of the demo's button picture.
#pragma once

#include "tests/ui/ui_test_support.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "ui/window_info.h"
#include "windows/social/party_booking_wnds.h"

namespace tol::test {

struct ScreenPoint {
    int x = 0, y = 0;
};

inline ScreenPoint BookingListFindButton() {
    // The default place as the demo client's screen takes it (moved onto the screen
    // where it would reach past its edge).
    const tools::DisplaySettingsValues display;
    ScreenSize screen(static_cast<int>(display.width), static_cast<int>(display.height));
    BOOKINGLISTWNDINFO place;
    place.SetDefault();
    return {place.x + UISeekPartyListWnd::kFindX, place.y + UISeekPartyListWnd::kFindY};
}

inline ScreenPoint BookingListFindClick() {
    const ScreenPoint button = BookingListFindButton();
    return {button.x + tools::kDemoPageButtonWidth / 2, button.y + tools::kDemoPageButtonHeight / 2};
}

}  // namespace tol::test
