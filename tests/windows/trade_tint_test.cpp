// The trade window tints a locked side in the skin's chip (10, 6), red low as every
// skin chip is.
#include <gtest/gtest.h>

#include "session/session.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/window_mgr.h"
#include "windows/shops/exchange_wnd.h"

namespace {

using tol::test::PixelAt;
using tol::test::Stored;

class TradeTint : public tol::test::ControlTest {};

TEST_F(TradeTint, ALockedSideTakesTheSkinChipColour) {
    SetChips({{{10, 6}, 0x0000C0}});  // a GDI red
    UIExchangeWnd trade;
    trade.Create(560, 377);
    trade.SendMsg(nullptr, UM_TRADELOCKOTHER, 0, 0, 0, 0);
    trade.OnDraw();
    EXPECT_EQ(PixelAt(trade, 400, 320), Stored(0x0000C0)) << "the partner's side";
    EXPECT_NE(PixelAt(trade, 100, 320), Stored(0x0000C0)) << "the player's side is open";
    g_windowMgr.m_focusEdit = nullptr;
}

}  // namespace
