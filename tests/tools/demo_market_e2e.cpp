// The auction house in the demo, as a player reaches it: saying "auction" opens the
// auction window, which searches at once and shows the demo's auctions; a bid on one
// goes out from its confirmation; nothing is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace fs = std::filesystem;

namespace {

using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

bool SayLine(const std::string& text) {
    if (!tol::test::PressKeys("Return")) return false;
    tol::test::LetFramesPass(18);
    if (!tol::test::TypeText(text)) return false;
    return tol::test::PressKeys("Return");
}

}  // namespace

TEST(DemoMarket, TheAuctionWindowSearchesAndTakesABid) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_market_e2e_");
    const std::optional<Picture> first = demo.OpenOnTheMap(tol::test::MapOpening().FirstShot("before").PointerAside());
    ASSERT_TRUE(first.has_value()) << demo.Trace();

    ASSERT_TRUE(SayLine("auction"));
    EXPECT_TRUE(demo.WaitFor("zone -> 0x025F", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0251", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0252", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);
    // The weapon class: the window sits at ((W - 640) / 2 + 200, 100 H / 480); its
    // class radios along y 242 inside it.
    const int left = (first->width - 640) / 2 + 200, top = 100 * first->height / 480;
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), left + 80, top + 247));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0251", std::chrono::seconds(60))) << demo.Trace();
    // The first row's name with the right button opens the bid menu; its first entry
    // the bid confirmation, whose OK sends the typed bid.
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), left + 110, top + 73, 3));
    tol::test::LetFramesPass(30);
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), left + 165, top + 82));
    tol::test::LetFramesPass(30);
    const int msgLeft = (first->width - 640) / 2 + 300, msgTop = 130 * first->height / 480;
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), msgLeft + 120, msgTop + 95));
    ASSERT_TRUE(tol::test::TypeText("5000"));
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), msgLeft + 140, msgTop + 138));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x024F", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0250", std::chrono::seconds(60))) << demo.Trace();
    ASSERT_TRUE(tol::test::PressKeys("Escape"));
    tol::test::LetFramesPass(18);

    // What the auction said in the chat is all in English.
    demo.ExpectEveryChatLineReadable();
    demo.ExpectRunningWithNothingMissing();
}
