// The social windows in the demo, as a player opens them: the friends and the guild
// arrive with the map, the messenger opens on its hot key, and the guild window asks
// the server for its information, its members and its emblem; the Demo Guide joins a
// party and shows in the messenger and on the mini map, every guild page asks for its
// data and the master's position edit is sent, the mail is read and its item taken, and the booking list searches; each step
// shows in the demo server's log and nothing is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/bmp_picture.h"
#include "tests/tools/booking_list_place.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace fs = std::filesystem;

namespace {

using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

class SocialDemo : public tol::test::DemoClient {
public:
    SocialDemo() : DemoClient("tol_demo_social_e2e_") {}

    // How often the trace holds what.
    int Count(const std::string& what) const {
        const std::string trace = Trace();
        int n = 0;
        for (size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + what.size())) ++n;
        return n;
    }
    // Until the trace holds what more often than before, or the time is out (and, for
    // what the server sent, the client has read it: DemoClient::WaitFor).
    bool WaitForMore(const std::string& what, int before, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (Count(what) > before) return !IsServerSend(what) || WaitFrames(kReadFrames);
            if (!ClientRuns()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
};

// A rectangle of the client's screen.
struct Area {
    int x, y, w, h;
};

int ChangedIn(const Picture& a, const Picture& b, const Area& r) {
    int n = 0;
    for (int y = std::max(r.y, 0); y < r.y + r.h && y < a.height && y < b.height; ++y)
        for (int x = std::max(r.x, 0); x < r.x + r.w && x < a.width && x < b.width; ++x)
            if (a.At(x, y) != b.At(x, y)) ++n;
    return n;
}

// Says a line. Return opens a closed chat line; a sent line leaves it open, and a click
// elsewhere takes the keys from it, so an open line is clicked (its edit box along the
// bottom of the demo's screen) rather than toggled shut by Return.
bool SayLine(const std::string& window, const std::string& text, bool lineOpen) {
    if (!(lineOpen ? tol::test::ClickAt(window, 340, 756) : tol::test::PressKeys("Return"))) return false;
    tol::test::LetFramesPass(18);
    if (!tol::test::TypeText(text)) return false;
    return tol::test::PressKeys("Return");
}

}  // namespace

TEST(DemoSocial, TheMessengerAndTheGuildWindowOpenWithTheirData) {
    TOL_NEED_XINPUT();
    SocialDemo demo;
    // The map, then the friends.
    const std::optional<Picture> first = demo.OpenOnTheMap(
        tol::test::MapOpening().WaitingFor({"zone -> 0x0073", "zone -> 0x0201"}).FirstShot("before").PointerAside());
    ASSERT_TRUE(first.has_value()) << demo.Trace();

    ASSERT_TRUE(tol::test::PressKeys("alt+z"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> second = demo.Shot("messenger");
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*first, *second), 140 * 155 / 2) << "no messenger came up";

    ASSERT_TRUE(tol::test::PressKeys("alt+g"));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x014F", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0154", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0152", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);
    demo.ExpectRunningWithNothingMissing();
}

TEST(DemoSocial, ThePartyTheGuildPagesTheMailAndTheBookingSearch) {
    TOL_NEED_XINPUT();
    SocialDemo demo;
    // The map, then the friends.
    const std::optional<Picture> first =
        demo.OpenOnTheMap(tol::test::MapOpening().WaitingFor({"zone -> 0x0073", "zone -> 0x0201"}).PointerAside());
    ASSERT_TRUE(first.has_value()) << demo.Trace();
    ASSERT_EQ(first->width, 1024);  // the places below are the demo's 1024 x 768 screen's

    // The party: the mini map (Ctrl+Tab) and the messenger on its party page (Alt+Z)
    // before the invitation, then the Demo Guide joins.
    SCOPED_TRACE("party");
    ASSERT_TRUE(tol::test::PressKeys("ctrl+Tab"));
    ASSERT_TRUE(tol::test::PressKeys("alt+z"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> alone = demo.Shot("alone");
    ASSERT_TRUE(alone.has_value());
    ASSERT_TRUE(SayLine(demo.Window(), "/invite \"Demo Guide\"", false));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x089B", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("Demo Guide joins the party", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x00FB", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0107", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(90);
    const std::optional<Picture> together = demo.Shot("together");
    ASSERT_TRUE(together.has_value());
    // The messenger keeps its default place (300, 200, 140 x 155): its rows fill in.
    EXPECT_GT(ChangedIn(*alone, *together, Area{302, 217, 120, 46}), 40) << "no member in the messenger";
    // The mini map: 128 pixels square centred 80 from the top right corner on the
    // player, zoomed in four times by default over the demo's 32 x 32 cells (16 pixels
    // a cell); the server puts the guide's mark two cells up and right of the player,
    // at (944 + 32, 80 - 32).
    EXPECT_TRUE(demo.WaitFor("Demo Guide is at", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_GT(ChangedIn(*alone, *together, Area{968, 40, 17, 17}), 3) << "no member on the mini map";
    ASSERT_TRUE(tol::test::PressKeys("alt+z"));  // the messenger closes again

    // The guild window (Alt+G) opens at its default place (0, 34); a tab is 66 pixels
    // wide, along y 18 .. 41 of the window. Every page but the notice asks the server.
    SCOPED_TRACE("guild");
    ASSERT_TRUE(tol::test::PressKeys("alt+g"));
    EXPECT_TRUE(demo.WaitFor("guild page 0 asked", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x014C", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(30);
    struct Page {
        int tab;
        const char* answer;  // the server's answer, or null
    };
    for (const Page& page :
         {Page{1, "zone -> 0x0154"}, Page{2, "zone -> 0x0166"}, Page{3, nullptr}, Page{4, "zone -> 0x0163"}}) {
        const std::string asked = "guild page " + std::to_string(page.tab) + " asked";
        const int answers = page.answer ? demo.Count(page.answer) : 0;
        ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 66 * page.tab + 30, 34 + 28));
        EXPECT_TRUE(demo.WaitFor(asked, std::chrono::seconds(60))) << asked << "\n" << demo.Trace();
        if (page.answer) {
            EXPECT_TRUE(demo.WaitForMore(page.answer, answers, std::chrono::seconds(60))) << page.answer;
        }
        tol::test::LetFramesPass(30);
        if (page.tab != 2) continue;
        // The player leads the guild: the second position's join box (at 202, 19 + 68 of
        // the 400 x 317 page) turned off shows OK (at 400 - 61, 317 - 23), which sends it.
        EXPECT_TRUE(demo.WaitFor("zone -> 0x0160", std::chrono::seconds(60))) << demo.Trace();
        tol::test::LetFramesPass(30);
        ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 202 + 5, 34 + 19 + 68 + 5));
        tol::test::LetFramesPass(30);
        ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 400 - 61 + 5, 34 + 317 - 23 + 5));
        EXPECT_TRUE(demo.WaitFor("guild positions changed 1", std::chrono::seconds(60))) << demo.Trace();
        EXPECT_TRUE(demo.WaitFor("zone -> 0x0174", std::chrono::seconds(60))) << demo.Trace();
        tol::test::LetFramesPass(30);
    }
    // The notice page shows what the guild's notice packet brought; it asks for nothing.
    const std::optional<Picture> banished = demo.Shot("banished");
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 66 * 5 + 30, 34 + 28));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> notice = demo.Shot("notice");
    ASSERT_TRUE(banished.has_value() && notice.has_value());
    EXPECT_GT(ChangedIn(*banished, *notice, Area{0, 75, 400, 230}), 200) << "the notice page did not come up";
    ASSERT_TRUE(tol::test::PressKeys("alt+g"));
    tol::test::LetFramesPass(30);

    // The mail: "mailbox" opens the list at (292, 160); the first mail's title at (70,
    // 49) in it opens the mail beside it at (592, 160), whose item box (145 .. 278,
    // 328 .. 362) takes the item.
    SCOPED_TRACE("mail");
    ASSERT_TRUE(SayLine(demo.Window(), "mailbox", true));
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0260", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone <- 0x023F", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0240", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 292 + 70 + 12, 160 + 49 + 6));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0241", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0242", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 592 + 250, 160 + 345));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0244", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("mail item 501 taken", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0245", std::chrono::seconds(60))) << demo.Trace();

    // The reply (183, 374) in the open mail turns the list into the writing face, to
    // the sender; a title typed into its edit (90, 65) and the send button (183, 374)
    // send the mail.
    SCOPED_TRACE("reply");
    tol::test::LetFramesPass(30);
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 592 + 183 + 6, 160 + 374 + 6));
    tol::test::LetFramesPass(60);
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 292 + 90 + 20, 160 + 65 + 8));
    tol::test::LetFramesPass(10);
    ASSERT_TRUE(tol::test::TypeText("Thanks"));
    tol::test::LetFramesPass(10);
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), 292 + 183 + 6, 160 + 374 + 6));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0248", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("mail sent to", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0249", std::chrono::seconds(60))) << demo.Trace();

    // The booking list ("/booking") and its search: the find button where the window's
    // own layout puts it (the window test holds it there).
    SCOPED_TRACE("booking");
    ASSERT_TRUE(SayLine(demo.Window(), "/booking", true));
    tol::test::LetFramesPass(60);
    const tol::test::ScreenPoint find = tol::test::BookingListFindClick();
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), find.x, find.y));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0804", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("booking search level 0 map 0 job -1 after 0", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0805", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);

    // What the party, the guild and the mail said in the chat is all in English.
    demo.ExpectEveryChatLineReadable();
    demo.ExpectRunningWithNothingMissing();
}
