// Clicks on the ground and on actors: the walk the player is asked for, the force flag,
// and the name requests of a hovered actor.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "actor/map_objects.h"
#include "game/cmd_on_off.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "game/player_msgs.h"
#include "net/packet_trace.h"
#include "platform/input/input.h"
#include "platform/input/synthetic.h"
#include "platform/os/keys.h"
#include "render/mouse.h"
#include "world/ground.h"
#include "session/session.h"
#include "tests/world/world_fixture.h"
#include "world/pick_node.h"

namespace {

using tol::input::Synthetic;

// Drives a game mode over a 20 by 20 cell world with synthetic mouse buttons, faked key states and
// a fake clock, then checks what it asked for. Messages to the player, messages to the mode and
// sent packets are recorded by two subclasses and a packet trace sink, so the tests look at
// requests and not at movement. Ground clicks aim the camera, press the button through
// ProcessInput and filter the recorded walks; name and time requests are counted by packet id.
// Time moves only when a test advances the clock, and the process-wide state that the set-up
// replaces is put back at the end.
struct RecordingPlayer : CPlayer {
    // Does not hand the message on to CPlayer, so no walk or attack starts from it; a test that
    // needs a state such as m_pendingType sets it by hand.
    int SendMsg(CGameObject*, int msg, intptr_t a1, intptr_t a2, intptr_t a3) override {
        messages.push_back({msg, a1, a2, a3});
        return 0;
    }
    struct Msg {
        int id;
        intptr_t a1, a2, a3;
    };
    std::vector<Msg> messages;
};

struct PlainActor : CGameActor {
    bool OnProcess() override { return true; }
};

class TestGameMode : public CGameMode {
public:
    // Stands in front of CGameMode's own handling: the message and its first argument are kept,
    // the other two dropped, and nothing is carried out.
    int SendMsg(int msg, intptr_t a = 0, intptr_t = 0, intptr_t = 0) override {
        modeMessages.push_back({msg, a});
        return 0;
    }
    std::vector<std::pair<int, intptr_t>> modeMessages;
};

class GameInputTest : public tol::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        WireWorldSeams();
        WireActorSeams();
        // Saved before the lines below replace g_mouse and the account id; RestoreNow in TearDown
        // puts them back.
        restore.Save(g_mouse, g_session.m_aid, g_session.m_isNoShift, g_homunCommand, g_mercCommand, g_followAid);
        tol::os::SetFakeClock(9000000);
        Synthetic().Reset();
        ASSERT_TRUE(tol::input::SelectMouseBackend(tol::input::MouseBackendKind::Synthetic));
        g_mouse = CMouse{};
        g_mouse.Init();
        tol::os::keystate::ResetAll();
        g_session.m_aid = 2000001;

        // Cells that are not quite flat, so every leaf of the world's tree has a height.
        tol::tools::GatFile gat = tol::test::FlatAttr(20, 20);
        for (CAttrCell& cell : gat.cells) {
            cell.h1 = -1.0f;
            cell.h4 = 1.0f;
        }
        attr = tol::test::ReadAttr(gat);
        ASSERT_TRUE(attr);
        attr->m_zoom = 5;
        world = new CWorld;
        world->m_mode = &mode;
        world->m_attr = attr.get();
        world->m_ground = new C3dGround15;
        world->m_ground->SetSize(10, 10);
        // Both grids cover the same area: 20 attribute cells of 5 units and 10 ground cells of 10
        // units are each 100 units wide.
        world->m_ground->m_zoom = 10.0f;
        // Built only after the attribute cells and the ground are in place, since the leaf heights
        // come from them.
        world->BuildQuadTree();
        g_pathFinder.m_grid = attr.get();
        player = new RecordingPlayer;
        player->m_aid = static_cast<uint32_t>(g_session.m_aid);
        mode.m_world = world;
        float x, z;
        mode.CellToWorld(5, 5, &x, &z);
        player->m_pos = vector3d(x, 0.0f, z);
        world->m_player = player;
        world->m_gameObjectList.push_back(player);
        view = new CView(world);
        mode.m_view = view;
        // The bytes are copied, so that a packet can still be examined after the sink returns.
        // Received packets are left out, which keeps CountSent to requests alone.
        previousSink = SetPacketTraceSink([this](const TracedPacket& p) {
            if (p.direction == PacketDirection::Sent && p.bytes) sent.emplace_back(p.bytes, p.bytes + p.length);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does; a later packet
        // would otherwise be written into a dead vector.
        SetPacketTraceSink(previousSink);
        g_actorPickRoot.Clear();
        tol::input::SelectMouseBackend(tol::input::MouseBackendKind::Sdl);
        tol::os::keystate::ResetAll();
        tol::os::ClearFakeClock();
        restore.RestoreNow();
        WorldTest::TearDown();
    }

    // The camera looks straight at a cell's centre, which is then under the mouse in
    // the middle of the screen.
    void LookAt(int cx, int cy) {
        float x, z;
        mode.CellToWorld(cx, cy, &x, &z);
        // The current and the destination values are set alike, so the camera has nowhere left to
        // move when ProcessInput runs later.
        view->m_at = view->m_atDest = vector3d(x, 0.0f, z);
        // A turned camera: a ray along a box's edge would be taken for outside it.
        view->m_yaw = view->m_yawDest = 10.0f;
        view->UpdateViewMatrix();
    }

    // The button is still down on return. A test that wants a second press must first release it
    // and run ProcessInput, otherwise the next frame counts as holding.
    void Press() {
        // Time passes before the press, so it does not come too close to a click made earlier in
        // the same test.
        tol::os::AdvanceFakeClock(300);
        Synthetic().SetButtons(true, false);
        mode.ProcessInput();
    }

    // Copies just the walk requests, oldest first, with the cell's x in a1 and its y in a2; turns,
    // stops and attacks are passed over.
    std::vector<RecordingPlayer::Msg> Walks() const {
        std::vector<RecordingPlayer::Msg> walks;
        for (const auto& m : player->messages)
            if (m.id == PM_WALK_TO_CELL) walks.push_back(m);
        return walks;
    }

    int CountSent(uint16_t id) const {
        int n = 0;
        // The id is the packet's first two bytes, low byte first: ad 08 is read as 0x08ad.
        for (const auto& p : sent) n += (p[0] | p[1] << 8) == id;
        return n;
    }

    tol::test::RestoreGuard restore;
    std::unique_ptr<C3dAttr> attr;
    TestGameMode mode;
    CWorld* world = nullptr;
    CView* view = nullptr;
    RecordingPlayer* player = nullptr;
    std::vector<std::vector<uint8_t>> sent;
    PacketTraceSink previousSink;
};

TEST_F(GameInputTest, AClickOnAWalkableCellAsksThePlayerToWalkThere) {
    LookAt(12, 8);
    int cx = -1, cy = -1;
    // The pick is checked before the click, so a wrongly placed camera fails here and not as a
    // missing walk.
    ASSERT_TRUE(mode.PickGroundCell(&cx, &cy));
    EXPECT_EQ(cx, 12);
    EXPECT_EQ(cy, 8);
    Press();
    const auto walks = Walks();
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].a1, 12);
    EXPECT_EQ(walks[0].a2, 8);
    // The release: the stop request, the drop of any drag and the hold-walk switch.
    Synthetic().SetButtons(false, false);
    tol::os::AdvanceFakeClock(20);
    mode.ProcessInput();
    EXPECT_EQ(player->messages.back().id, PM_STOP_REQUEST);
    EXPECT_EQ(mode.m_canHoldWalk, 1);
}

// A plain press ends the skill aim; a double click (as the skill window's, which set the
// aim in the same frame) leaves it.
TEST_F(GameInputTest, APlainPressEndsTheSkillAimButADoubleClickKeepsIt) {
    struct Case {
        int gapMs;
        bool ends;
    };
    // The release adds 20 ms to the gap, so the two presses are 120 ms apart in the first case and
    // 720 ms in the second.
    for (const Case& c : {Case{100, false}, Case{700, true}}) {
        LookAt(12, 8);
        Press();
        Synthetic().SetButtons(false, false);
        tol::os::AdvanceFakeClock(20);
        mode.ProcessInput();
        // The first press is a plain one and may cancel the aim itself; only messages of the
        // second press are to count.
        mode.modeMessages.clear();
        tol::os::AdvanceFakeClock(c.gapMs);
        Synthetic().SetButtons(true, false);
        mode.ProcessInput();
        const bool ended = std::any_of(mode.modeMessages.begin(), mode.modeMessages.end(),
                                       [](const auto& m) { return m.first == MM_CANCEL_SKILLTARGET; });
        EXPECT_EQ(ended, c.ends) << c.gapMs;
        Synthetic().SetButtons(false, false);
        tol::os::AdvanceFakeClock(20);
        mode.ProcessInput();
    }
}

TEST_F(GameInputTest, ClicksCloserThanTheGapAreIgnoredAndHoldingWalksAgain) {
    LookAt(12, 8);
    Press();
    ASSERT_EQ(Walks().size(), 1u);
    // Held: another walk only after 600 ms.
    tol::os::AdvanceFakeClock(300);
    mode.ProcessInput();
    EXPECT_EQ(Walks().size(), 1u);
    // Now 700 ms after the first walk, past the 600 ms limit, with the button never released.
    tol::os::AdvanceFakeClock(400);
    mode.ProcessInput();
    EXPECT_EQ(Walks().size(), 2u);
}

// A held button walks on only while the player has no pending action: an attack, a
// pick-up or a skill on its way is not cut short by the walk.
TEST_F(GameInputTest, HoldingDoesNotWalkWhileThePlayerHasAPendingAction) {
    LookAt(12, 8);
    Press();
    ASSERT_EQ(Walks().size(), 1u);
    for (int type : {1, 2, 3, 4, 5, 6}) {
        player->m_pendingType = type;
        // 700 ms would be enough for another walk, so only the pending type can be holding it
        // back.
        tol::os::AdvanceFakeClock(700);
        mode.ProcessInput();
        EXPECT_EQ(Walks().size(), 1u) << type;
    }
    // With the type back at 0 the same wait gives a walk, which shows the button still counted as
    // held throughout.
    player->m_pendingType = 0;
    tol::os::AdvanceFakeClock(700);
    mode.ProcessInput();
    EXPECT_EQ(Walks().size(), 2u);
}

TEST_F(GameInputTest, ABlockedCellWalksToTheFirstFreeNeighbourOnTheWayBack) {
    attr->GetCell(12, 8)->flag = 1;
    LookAt(12, 8);
    Press();
    const auto walks = Walks();
    ASSERT_EQ(walks.size(), 1u);
    // The player stands at (5, 5), so (11, 8) would be nearer to it; the neighbour taken is the
    // one on the far side in x.
    EXPECT_EQ(walks[0].a1, 13);
    EXPECT_EQ(walks[0].a2, 8);
}

TEST_F(GameInputTest, ShiftTurnsInsteadOfWalking) {
    LookAt(12, 8);
    tol::os::keystate::SetAsync(tol::os::VK_SHIFT, true);
    Press();
    EXPECT_TRUE(Walks().empty());
    ASSERT_FALSE(player->messages.empty());
    EXPECT_EQ(player->messages.front().id, PM_TURN_TO_CELL);
}

// The flag follows shift, except that aim 2 with a listed skill reverses it: skill 28 gives true
// without shift and false with it. With aim 1 the same skill leaves shift's own value.
struct ForceCase {
    const char* label;
    bool shift;
    int aim;
    int skill;
    bool force;
};
void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.label; }

class ForceFlag : public GameInputTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceFlag, ShiftAndShiftTargetSkills) {
    const ForceCase& c = GetParam();
    tol::os::keystate::SetAsync(tol::os::VK_SHIFT, c.shift);
    mode.m_pendingSkill = c.aim;
    mode.m_pendingSkillId = c.skill;
    EXPECT_EQ(mode.GetForceFlag(), c.force);
}

// Skill 28 is on the shift-target list, 5 is not.
INSTANTIATE_TEST_SUITE_P(Cases, ForceFlag,
                         testing::Values(ForceCase{"NoShift", false, 0, 0, false}, ForceCase{"Shift", true, 0, 0, true},
                                         ForceCase{"ShiftTargetSkillWithoutShift", false, 2, 28, true},
                                         ForceCase{"ShiftTargetSkillWithShift", true, 2, 28, false},
                                         ForceCase{"OtherSkillWithShift", true, 2, 5, true},
                                         ForceCase{"ShiftTargetSkillOnTheGround", false, 1, 28, false}),
                         [](const testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.label); });

TEST_F(GameInputTest, ShiftClickOnAMonsterDoesNotAttackButOnAPlayerItDoes) {
    auto* monster = new PlainActor;
    monster->m_aid = 5001;
    monster->m_job = 1002;
    auto* pc = new PlainActor;
    pc->m_aid = 150001;
    pc->m_job = 0;
    for (CGameActor* a : {static_cast<CGameActor*>(monster), static_cast<CGameActor*>(pc)}) {
        world->m_actorList.push_back(a);
        world->m_gameObjectList.push_back(a);
    }
    tol::os::keystate::SetAsync(tol::os::VK_SHIFT, true);
    ActorPickInfo pick;
    pick.id = 5001;
    pick.job = 1002;
    Synthetic().SetButtons(true, false);
    // OnPickTarget is called directly here, without ProcessInput, so the pressed button has to be
    // read into g_mouse by hand.
    g_mouse.ReadState();
    mode.OnPickTarget(&pick, 0);
    EXPECT_EQ(mode.GetCursorAction(), 0);
    for (const auto& m : player->messages) EXPECT_NE(m.id, PM_ATTACK_ACTOR);

    pick.id = 150001;
    pick.job = 0;
    mode.OnPickTarget(&pick, 0);
    EXPECT_EQ(mode.GetCursorAction(), 5);
    ASSERT_FALSE(player->messages.empty());
    // The front is the first message of the whole test, so this also shows that the monster's pick
    // sent the player nothing.
    EXPECT_EQ(player->messages.front().id, PM_ATTACK_ACTOR);
    EXPECT_EQ(player->messages.front().a1, 150001);
}

TEST_F(GameInputTest, HoveringAnActorAsksItsNameOncePerStay) {
    auto* monster = new PlainActor;
    monster->m_aid = 5001;
    monster->m_job = 1002;
    world->m_actorList.push_back(monster);
    world->m_gameObjectList.push_back(monster);
    g_actorPickRoot.Build(1, 0, 0, 640, 480);
    for (int frame = 0; frame < 40; ++frame) {
        g_actorPickRoot.Build(1, 0, 0, 640, 480);
        auto* pick = new ActorPickInfo;
        // The box surrounds (320, 240), the middle of the 640 by 480 screen, where the pointer
        // rests.
        pick->left = 300, pick->top = 220, pick->right = 340, pick->bottom = 260;
        pick->rank1 = pick->rank2 = 1.0f;  // a depth: a pick of sum 0 is never found
        pick->id = 5001;
        pick->job = 1002;
        g_actorPickRoot.AddPickInfo(pick);
        tol::os::AdvanceFakeClock(1000);  // a minute and more under the pointer
        mode.ProcessInput();
    }
    EXPECT_EQ(CountSent(0x08ad), 1);
    // The map set-up empties the records, and the next hover asks again.
    mode.m_nameInfos.clear();
    mode.GetNameInfo(5001);
    EXPECT_EQ(CountSent(0x08ad), 2);
}

TEST_F(GameInputTest, CharacterNamesAreAskedAtMostOnceIn2500Ms) {
    EXPECT_EQ(mode.GetCharName(77), "");
    EXPECT_EQ(mode.GetCharName(77), "");
    EXPECT_EQ(CountSent(0x08a1), 1);
    EXPECT_LT(mode.GetCharNameRequestAge(77), 2500u);
    // An id never asked for reports the full 2500, the age at which a request is allowed.
    EXPECT_EQ(mode.GetCharNameRequestAge(78), 2500u);
    // Exactly 2500 ms is enough; the limit is inclusive.
    tol::os::AdvanceFakeClock(2500);
    mode.GetCharName(77);
    EXPECT_EQ(CountSent(0x08a1), 2);
    mode.m_charNames[77] = "Aldo";
    EXPECT_EQ(mode.GetCharName(77), "Aldo");
    EXPECT_EQ(CountSent(0x08a1), 2);
    // Id 0 gives an empty name and sends no request.
    EXPECT_EQ(mode.GetCharName(0), "");
    EXPECT_EQ(CountSent(0x08a1), 2);
}

TEST_F(GameInputTest, TheTimeRequestIsThrottledUnlessForced) {
    mode.SendTimeRequest(true);
    mode.SendTimeRequest(false);
    tol::os::AdvanceFakeClock(12000);
    mode.SendTimeRequest(false);
    // Only the forced request went out: the second came at once and the third at exactly 12000 ms,
    // which is still too early.
    EXPECT_EQ(CountSent(0x0899), 1);
    tol::os::AdvanceFakeClock(1);
    mode.SendTimeRequest(false);
    mode.SendTimeRequest(true);
    // One ms more lets the unforced request through, and the forced one follows without any wait.
    EXPECT_EQ(CountSent(0x0899), 3);
    EXPECT_EQ(mode.m_tickAnswered, 0);
}

}  // namespace
