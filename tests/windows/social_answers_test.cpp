// A party, guild, alliance, marriage, adoption or friend request from the zone server,
// answered with the request window's buttons: the answer packet that goes back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "game/game_mode.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/social/social_windows.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The game mode as it plays, its loop the test's body.
class AnsweringMode : public CGameMode {
public:
    // Takes its own copy of the body, so the mode does not depend on the caller's function object
    // once it is built.
    explicit AnsweringMode(std::function<void(CGameMode&)> body) : m_body(std::move(body)) {}
    // Neither this nor OnExit calls the base class, so the normal start and end of a game mode are
    // left out and only its packet handling is used.
    void OnInit(const char*) override {}
    void OnExit() override {}
    int OnRun() override {
        m_body(*this);
        // Asked for after the body has run, so the manager's loop ends after a single pass and
        // Run() returns to the test.
        g_modeMgr.Quit();
        return 1;
    }

private:
    std::function<void(CGameMode&)> m_body;
};

// Blocks until the body has finished. The factory holds body by reference, which is valid only
// during this call; UnregisterAll removes the factory before the reference ends.
void InPlayingMode(std::function<void(CGameMode&)> body) {
    g_sysQuit = 0;
    g_modeMgr.RegisterMode(MODE_GAME, [&body] { return std::make_unique<AnsweringMode>(body); });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    // Quit() in OnRun has ended the manager's run, so it is set running again for whatever uses it
    // next.
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
}

// Builds the packet as id, then each number in 4 bytes, then the name in 24 bytes, low bytes
// first. Request(0x02c6, {0x0c}, "Crew") gives c6 02, 0c 00 00 00, the four letters and 20 zeros:
// 30 bytes. A second number makes it 34.
Bytes Request(uint16_t id, std::initializer_list<uint32_t> ids, const std::string& name) {
    Bytes p{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    for (uint32_t v : ids)
        for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(v >> (8 * i)));
    // Zeros fill what the name does not use. The name may be at most 24 bytes long, as the copy
    // below takes all of it.
    Bytes field(24, 0);
    std::copy(name.begin(), name.end(), field.begin());
    p.insert(p.end(), field.begin(), field.end());
    return p;
}

struct AnswerCase {
    const char* label;
    Bytes request;
    std::vector<int> windows;  // answered in turn: the request's window, then any it opens
    // One button for the whole case: it is pressed in each window of the list.
    int button;
    // The whole of what must go out, byte for byte, so an extra packet fails the case as much as a
    // wrong one.
    Bytes answer;
};
// GoogleTest finds this by the argument's type and prints the label in its messages instead of the
// raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class SocialAnswers : public tol::test::GameModeTest, public testing::WithParamInterface<AnswerCase> {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_windowMgr.m_snapRects, g_windowMgr.m_rectInfo, g_session.m_partyName,
                       g_session.m_refuseRequests);
        g_windowMgr.m_snapRects.clear();
        g_session.m_refuseRequests = 0;
        // The requests open windows from two families, so the economy factory is asked first and
        // the social one only when it returns null.
        GetUIWindowSeam().newWindow = [](int id) {
            UIWindow* w = NewEconomyWindow(id);
            return w ? w : NewSocialWindow(id);
        };
    }
    void TearDown() override {
        // Removes windows a failed case may have left open, before the base fixture takes down
        // what it set up.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        GameModeTest::TearDown();
    }
};

TEST_P(SocialAnswers, TheButtonSendsTheAnswer) {
    const AnswerCase& c = GetParam();
    // Has to exist before the packet is dispatched, so that it catches the answer the button
    // sends.
    tol::test::RecordingOutbox wire;
    InPlayingMode([&](CGameMode& mode) {
        // An ASSERT inside the lambda leaves only the lambda. The checks after InPlayingMode still
        // run and may report further failures.
        ASSERT_TRUE(mode.DispatchZonePacket(c.request.data(), c.request.size()));
        for (int id : c.windows) {
            // Looked up inside the loop because the second adoption window does not exist until
            // the first has been answered.
            UIWindow* window = g_windowMgr.GetWindow(id);
            ASSERT_NE(window, nullptr) << id;
            window->SendMsg(nullptr, UM_COMMAND, c.button, 0, 0, 0);
        }
    });
    EXPECT_EQ(wire.Take(), c.answer);
    // Answering must also close each window; the test itself closes none.
    for (int id : c.windows) EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;
}

// Answers repeat the numbers of the request in the same order and end with 1 for yes or 0 for no.
// The party answer has that in one byte, 7 in all; the others use four, giving 10 bytes with one
// number and 14 with two. In AdoptionAcceptedTwice both windows get OK, yet a single packet is
// expected.
INSTANTIATE_TEST_SUITE_P(Requests, SocialAnswers,
                         testing::Values(AnswerCase{"PartyJoined",
                                                    Request(0x02c6, {0x0c}, "Crew"),
                                                    {WID_JOINPARTYACCEPTWND},
                                                    ID_OK,
                                                    {0xc7, 0x02, 0x0c, 0, 0, 0, 1}},
                                         AnswerCase{"PartyRefused",
                                                    Request(0x02c6, {0x0c}, "Crew"),
                                                    {WID_JOINPARTYACCEPTWND},
                                                    ID_CANCEL,
                                                    {0xc7, 0x02, 0x0c, 0, 0, 0, 0}},
                                         AnswerCase{"GuildRefused",
                                                    Request(0x016a, {0x0d}, "Guild"),
                                                    {WID_JOINGUILDACCEPTWND},
                                                    ID_CANCEL,
                                                    {0x6b, 0x01, 0x0d, 0, 0, 0, 0, 0, 0, 0}},
                                         AnswerCase{"AllianceAccepted",
                                                    Request(0x0171, {0x0e}, "Other"),
                                                    {WID_ALLYGUILDACCEPTWND},
                                                    ID_OK,
                                                    {0x72, 0x01, 0x0e, 0, 0, 0, 1, 0, 0, 0}},
                                         AnswerCase{"MarriageAccepted",
                                                    Request(0x01e2, {0x21, 0x22}, "Ann"),
                                                    {WID_COUPLEACCEPTWND},
                                                    ID_OK,
                                                    {0xe3, 0x01, 0x21, 0, 0, 0, 0x22, 0, 0, 0, 1, 0, 0, 0}},
                                         AnswerCase{"AdoptionAcceptedTwice",
                                                    Request(0x01f6, {0x31, 0x32}, "Dad"),
                                                    {WID_BABYACCEPTWND, WID_BABYACCEPTWND2},
                                                    ID_OK,
                                                    {0xf7, 0x01, 0x31, 0, 0, 0, 0x32, 0, 0, 0, 1, 0, 0, 0}},
                                         AnswerCase{"AdoptionRefused",
                                                    Request(0x01f6, {0x31, 0x32}, "Dad"),
                                                    {WID_BABYACCEPTWND},
                                                    ID_CANCEL,
                                                    {0xf7, 0x01, 0x31, 0, 0, 0, 0x32, 0, 0, 0, 0, 0, 0, 0}},
                                         AnswerCase{"FriendAccepted",
                                                    Request(0x0207, {0x41, 0x42}, "Ann"),
                                                    {WID_JOINFRIENDACCEPTWND},
                                                    ID_OK,
                                                    {0x08, 0x02, 0x41, 0, 0, 0, 0x42, 0, 0, 0, 1, 0, 0, 0}}),
                         tol::test::NameFromLabel(&AnswerCase::label));

}  // namespace
