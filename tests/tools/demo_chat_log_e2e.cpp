// The chat log as a player keeps up with it in the demo: "/help" fills the log with
// lines, the mouse wheel over the history scrolls it up, typed lines come back while it
// is scrolled up, and more lines than the log holds make its older half go; and lines
// that come while another box has the keyboard are drawn into the history without
// leaving the lines it showed before under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/bmp_picture.h"
#include "tests/tools/demo_player.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"
#include "tools/demo_server.h"

namespace {

using tol::test::Box;
using tol::test::DemoClient;
using tol::test::DemoPlayer;
using tol::test::Picture;
using tol::test::Point;

// Text in the history: the lines' letters are bright, while the window's ground, a dark
// veil over the map, keeps every pixel of the map behind it darker than this.
bool IsInk(uint32_t rgb) { return std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}) >= 180; }

// The colour "/help" lists the chat commands in.
constexpr uint32_t kListColour = 0x63FFFF;

// The player's own lines are pure green.
bool IsOwnLine(uint32_t rgb) {
    const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return g > 200 && r < 60 && b < 60;
}

// Pixels of the rectangle that are ink in one picture and not in the other.
int InkDifference(const Picture& a, const Picture& b, const Box& r) {
    int n = 0;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) n += IsInk(a.At(x, y)) != IsInk(b.At(x, y));
    return n;
}

int InkCount(const Picture& p, const Box& r) {
    int n = 0;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) n += IsInk(p.At(x, y));
    return n;
}

// The chat window's history on the map: the player's input goes through the chat line
// along the bottom of the screen, and the wheel turns over the history's lines.
class ChatLog {
public:
    ChatLog(DemoClient& demo, DemoPlayer& player) : m_demo(demo), m_player(player) {}

    // Enter opens the chat line (the pointer at the top middle gives the window the
    // keyboard).
    bool Open() { return tol::test::MoveTo(m_demo.Window(), m_player.Width() / 2, 40) && m_player.Keys("Return"); }
    // A chat command the client answers by itself.
    bool Command(const std::string& text) {
        return tol::test::TypeText(text) && tol::test::PressKeys("Return") &&
               tol::test::LetFramesPass(DemoClient::kSettleFrames);
    }
    // A public line, typed until the server has echoed it and the client has drawn it:
    // a key a loaded client lost leaves the line unsent, so it is typed again in full.
    bool Say(const std::string& text) {
        const size_t sent = m_player.Mark(kSaid), echoed = m_player.Mark(kEcho);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0 && !tol::test::RunXdotool("key --repeat 80 --delay 5 BackSpace")) return false;
            if (!tol::test::TypeText(text) || !tol::test::PressKeys("Return")) return false;
            if (m_player.WaitForMore(kSaid, sent, std::chrono::seconds(10))) break;
        }
        return m_player.WaitForMore(kEcho, echoed, std::chrono::seconds(30)) &&
               tol::test::LetFramesPass(DemoClient::kSettleFrames);
    }
    // Turns of the wheel (up: back in the log) with the game's pointer over the history,
    // then the pointer back at the top middle, out of the shots.
    bool Wheel(Point over, bool up, int turns) {
        const std::string& window = m_demo.Window();
        if (!tol::test::SyncPointer(window, m_player.Width(), m_player.Height()) ||
            !tol::test::MoveTo(window, over.x, over.y))
            return false;
        for (int i = 0; i < turns; ++i)
            if (!tol::test::RunXdotool(up ? "click 4" : "click 5") || !tol::test::LetFramesPass(3)) return false;
        return tol::test::MoveTo(window, m_player.Width() / 2, 40) &&
               tol::test::LetFramesPass(DemoClient::kSettleFrames);
    }
    std::optional<Picture> Look(const std::string& name) { return m_player.Capture(name); }

    static constexpr const char* kSaid = "zone <- 0x00F3";
    static constexpr const char* kEcho = "zone -> 0x008E";

private:
    DemoClient& m_demo;
    DemoPlayer& m_player;
};

// The history's text on a screen: the bounds of the chat commands' list, the colour
// "/help" lists them in, in the lower left quarter where the chat window stands.
Box HistoryText(const Picture& p) {
    return tol::test::BoxWhere(p, 0, p.height / 2, p.width / 2, p.height,
                               [&](int x, int y) { return tol::test::NearColour(p.At(x, y), kListColour); });
}

}  // namespace

// The log scrolled up with the wheel keeps its lines while a typed line comes back; then
// more lines than it holds come, so its older half goes; the wheel back down shows the
// line typed last at the bottom, and a line that comes there moves the view on by it.
TEST(DemoChatLog, AScrolledUpLogKeepsItsLinesAndShowsTheNewestAfterItsOlderHalfGoes) {
    TOL_NEED_XINPUT();
    DemoClient demo("tol_demo_chat_log_e2e_");
    std::optional<DemoPlayer> player = tol::test::PlayerOnTheMap(demo, "demo_chat_log_");
    ASSERT_TRUE(player.has_value()) << demo.Trace();
    ChatLog log(demo, *player);
    ASSERT_TRUE(log.Open());
    // Two lists of the chat commands: some 140 lines, more than the history shows.
    ASSERT_TRUE(log.Command("/help"));
    ASSERT_TRUE(log.Command("/help"));
    const std::optional<Picture> filled = log.Look("filled");
    ASSERT_TRUE(filled.has_value());
    const Box text = HistoryText(*filled);
    ASSERT_GT(text.count, 200) << "no lines in the chat window";
    // The lines' rows, as far right as the longest of them reaches.
    const Box area{0, text.y0 - 2, text.x1 + 4, text.y1 + 2};
    const Point over{text.Cx(), text.Cy()};
    // A turn down at the bottom moves nothing.
    ASSERT_TRUE(log.Wheel(over, false, 2));
    const std::optional<Picture> bottom = log.Look("bottom");
    ASSERT_TRUE(bottom.has_value());

    // Up in the log: other lines show (turns again, should a loaded client lose them).
    std::optional<Picture> up;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(log.Wheel(over, true, 4));
        up = log.Look("scrolled_up");
        ASSERT_TRUE(up.has_value());
        if (InkDifference(*bottom, *up, area) > InkCount(*bottom, area) / 4) break;
    }
    EXPECT_GT(InkDifference(*bottom, *up, area), InkCount(*bottom, area) / 4) << "the wheel did not scroll the log";
    // A typed line comes back: the view keeps its lines.
    ASSERT_TRUE(log.Say("while up in the log"));
    const std::optional<Picture> kept = log.Look("scrolled_up_new_line");
    ASSERT_TRUE(kept.has_value());
    EXPECT_LE(InkDifference(*up, *kept, area), 4) << "the scrolled-up view changed when a line came";

    // Three more lists while scrolled up: the log passes what it holds and its older
    // half goes. The line typed last is the only green one near the end.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(log.Command("/help"));
    ASSERT_TRUE(log.Say("the newest line"));
    ASSERT_TRUE(log.Look("older_half_gone").has_value());
    // Back down to the bottom of the log (more turns than it has lines to go).
    ASSERT_TRUE(log.Wheel(over, false, 90));
    const std::optional<Picture> end = log.Look("back_at_the_bottom");
    ASSERT_TRUE(end.has_value());
    const Box own = tol::test::BoxWhere(*end, area.x0, area.y0, area.x1 + 1, area.y1 + 1,
                                        [&](int x, int y) { return IsOwnLine(end->At(x, y)); });
    ASSERT_GT(own.count, 20) << "the line typed last does not show at the bottom of the log";
    EXPECT_GE(own.y0, area.y1 - 16) << "the line typed last is not the bottom line";
    // A line comes at the bottom: the view moves on by it, and a turn down there moves
    // nothing.
    ASSERT_TRUE(log.Say("and one more"));
    const std::optional<Picture> moved = log.Look("new_line_at_the_bottom");
    ASSERT_TRUE(moved.has_value());
    ASSERT_TRUE(log.Wheel(over, false, 2));
    const std::optional<Picture> fresh = log.Look("new_line_redrawn");
    ASSERT_TRUE(fresh.has_value());
    EXPECT_LE(InkDifference(*moved, *fresh, area), 4)
        << InkCount(*moved, area) << " ink pixels where the same lines after a turn have " << InkCount(*fresh, area);
    // The saved log holds fewer lines than the five lists and the three typed lines: its
    // older half went.
    demo.ExpectEveryChatLineReadable();
    bool found = false;
    for (const auto& file : std::filesystem::directory_iterator(demo.Folder() / "Chat")) {
        const std::string saved = tol::test::ReadText(file.path());
        if (saved.find("Aster : and one more") == std::string::npos) continue;
        found = true;
        EXPECT_LT(tol::test::CountIn(saved, "\n"), 240u) << file.path().filename() << " holds every line";
    }
    EXPECT_TRUE(found) << "no saved log holds the line typed last";
    demo.ExpectRunningWithNothingMissing();
}

// Lines that come while the chat line does not have the keyboard. The demo's crowd says
// its lines in rounds every few seconds, the same lines every fourth round, and the
// history, at the bottom of the log, shows a round's last three. While the chat line has
// the keyboard the chat window is drawn afresh each frame; while the away reply's box has
// it, the history is drawn alone as the lines come, and shows, four rounds on, what the
// fresh drawing showed: none of the lines of the rounds between lies under them.
TEST(DemoChatLog, LinesThatComeWhileAnotherBoxHasTheKeyboardLieNoneOverAnother) {
    TOL_NEED_XINPUT();
    DemoClient demo("tol_demo_chat_log_crowd_e2e_", [](tol::tools::DemoServerOptions& o) {
        o.walkers = 70;  // nine of them talk
        o.effects = 1;
    });
    std::optional<DemoPlayer> player = tol::test::PlayerOnTheMap(demo, "demo_chat_log_crowd_");
    ASSERT_TRUE(player.has_value()) << demo.Trace();
    const int w = player->Width(), h = player->Height();
    // The chat window's history in its first state, along the bottom left: three rows
    // of 14 from 75 above the screen's bottom.
    const Box area{0, h - 78, std::min(w / 2, 400), h - 30};
    const std::string talk = "zone -> 0x008D";
    constexpr size_t kTalkers = 9;
    // The look once the round (counted from 1) has come and been drawn; the round, or 0
    // when a later one had come too or came during the look.
    const auto lookAfterRound = [&](size_t round, const std::string& name, std::optional<Picture>& shot) -> size_t {
        if (!player->WaitForMore(talk, round * kTalkers - 1, std::chrono::seconds(60))) return 0;
        if (!tol::test::LetFramesPass(6)) return 0;
        const size_t said = player->Mark(talk);
        shot = player->Capture(name);
        return shot && said == round * kTalkers && player->Mark(talk) == said ? round : 0;
    };
    ChatLog log(demo, *player);
    ASSERT_TRUE(log.Open());
    std::optional<Picture> fresh;
    size_t round = 0;
    for (int attempt = 0; attempt < 4 && round == 0; ++attempt)
        round = lookAfterRound(player->Mark(talk) / kTalkers + 1, "crowd_lines_fresh", fresh);
    ASSERT_NE(round, 0u) << "no round of the crowd's lines left time for a look";
    EXPECT_GT(InkCount(*fresh, area), 200) << "no lines in the chat window";
    ASSERT_TRUE(log.Command("/automsg"));
    std::optional<Picture> later;
    size_t same = 0;
    for (size_t next = round + 4; same == 0 && next <= round + 12; next += 4)
        same = lookAfterRound(next, "crowd_lines_later", later);
    ASSERT_NE(same, 0u) << "no round of the same lines left time for a look";
    EXPECT_LE(InkDifference(*fresh, *later, area), 4)
        << "a line lies under another: " << InkCount(*later, area)
        << " ink pixels where a fresh drawing of the same lines has " << InkCount(*fresh, area) << " (rounds " << round
        << " and " << same << ")";
    demo.ExpectRunningWithNothingMissing();
}
