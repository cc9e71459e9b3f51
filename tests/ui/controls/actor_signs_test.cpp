/*
 * Checks the two signs that hang over an actor in the game world, the guild emblem and the enemy
 * marker. A sign learns its actor through UM_SETINFO, asks the actor seam for the actor's screen
 * point in each OnProcess, and moves itself when that point has changed. The fixture answers the
 * seam from its own members and logs the questions. Drawing is checked apart from that, on the
 * pixels of the control's surface.
 */
#include "ui/controls/actor_signs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"

namespace {

using tol::test::ControlTest;
using tol::test::PixelAt;
using tol::test::Rgb24;
using tol::test::ScreenSize;

struct Lookup {
    uint32_t aid;
    bool withPlayer;
};

class ActorSignTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The lambda reads point and actorThere at the time of the call, so a test moves or
        // removes the actor by assigning these members between two OnProcess calls. The lookup is
        // logged before the actorThere check, so failed lookups count too.
        GetUIActorSeam().actorScreenPoint = [this](uint32_t aid, bool withPlayer, ActorScreenPoint& out) {
            lookups.push_back({aid, withPlayer});
            if (!actorThere) return false;
            out = point;
            return true;
        };
    }

    ScreenSize screen{800, 600};
    ActorScreenPoint point{400, 300, 2.0f};
    bool actorThere = true;
    std::vector<Lookup> lookups;
};

TEST_F(ActorSignTest, SignsFollowTheirActorWhenItsPointChanges) {
    UIEmblemWnd emblem;
    EXPECT_EQ(emblem.GetWidth(), 24);
    EXPECT_EQ(emblem.GetHeight(), 24);
    EXPECT_NE(emblem.GetDC(), nullptr);
    emblem.SendMsg(nullptr, UM_SETINFO, 1234, 0, 0, 0);
    emblem.OnProcess();
    // 800 x 5 / 640 = 6 and 600 x 100 / 480 = 125, each times the scale.
    EXPECT_EQ(emblem.GetX(), 400 - 12);
    EXPECT_EQ(emblem.GetY(), 300 - 250);

    // An unchanged point leaves the sign where it is (even when moved meanwhile).
    emblem.UIWindow::Move(10, 10);
    emblem.OnProcess();
    EXPECT_EQ(emblem.GetX(), 10);
    point = {401, 300, 1.5f};
    emblem.OnProcess();
    EXPECT_EQ(emblem.GetX(), 401 - 9);
    EXPECT_EQ(emblem.GetY(), 112);  // 300 - 187.5, truncated
    // With the lookup failing, the new point never reaches the sign: it stays at 401 - 9 = 392.
    actorThere = false;
    point = {100, 100, 1.0f};
    emblem.OnProcess();
    EXPECT_EQ(emblem.GetX(), 392);

    UIWordDisplayWnd word;
    word.SendMsg(nullptr, UM_SETINFO, 99, 0, 0, 0);
    word.OnProcess();
    // Four OnProcess calls of the emblem and one of the marker make five: the emblem asks even
    // when its point is unchanged or its actor is gone. Index 4 is therefore the marker's lookup.
    ASSERT_EQ(lookups.size(), 5u);
    EXPECT_EQ(lookups[0].aid, 1234u);
    EXPECT_FALSE(lookups[0].withPlayer);
    EXPECT_EQ(lookups[4].aid, 99u);
    EXPECT_TRUE(lookups[4].withPlayer);  // the player's own character is followed too
}

TEST_F(ActorSignTest, EmblemShowsOnlyOnGuildWarMapsWhenItsFileExists) {
    std::vector<std::pair<int, int>> asked;
    bool guildWar = false;
    UISessionSeam& services = GetUISessionSeam();
    services.makeEmblemFileName = [&](int guild, int version) {
        asked.push_back({guild, version});
        return std::string("guild_") + std::to_string(guild) + ".ebm";
    };
    services.isGuildWarMap = [&] { return guildWar; };

    UIEmblemWnd emblem;
    EXPECT_EQ(emblem.SendMsg(nullptr, UM_SETINFO, 5, 77, 3, 0), 0);
    EXPECT_EQ(emblem.m_aid, 5u);
    EXPECT_EQ(emblem.m_emblemName, "guild_77.ebm");
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{77, 3}}));
    EXPECT_EQ(emblem.SendMsg(nullptr, UM_COMMAND, 1, 0, 0, 0), 0);

    // Opaque black is the untouched state: a pixel that still has it after OnDraw was not drawn.
    emblem.ClearDC(0xFF000000);
    guildWar = true;
    emblem.OnDraw();  // no such file: nothing
    EXPECT_EQ(PixelAt(emblem, 5, 5), 0xFF000000u);

    tol::tools::ArgbImage picture{24, 24, std::vector<uint32_t>(24 * 24, 0xFF00AA00)};
    picture.pixels[0] = 0xFFFF00FF;  // a keyed pixel stays out
    game.write("_tmpEmblem/guild_77.ebm", tol::tools::WriteEmblem(tol::tools::WriteBmp24(picture)));
    // The file is there now but the map is no guild war map, which alone must keep the emblem
    // away.
    guildWar = false;
    emblem.OnDraw();
    EXPECT_EQ(PixelAt(emblem, 5, 5), 0xFF000000u);
    guildWar = true;
    emblem.OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(emblem, 5, 5)), 0x00AA00u);
    EXPECT_EQ(PixelAt(emblem, 0, 0), 0xFF000000u);
}

TEST_F(ActorSignTest, EnemyMarkerIsDrawnKeyed) {
    WriteUIBitmap("\xC0\xFC\xC0\xE5\xC0\xFB\xC7\xA5\xBD\xC3.bmp", 24, 24, 0xFF0000CC);
    UIWordDisplayWnd word;
    word.OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(word, 12, 12)), 0xCCu);
    EXPECT_EQ(word.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0), 0);
}

}  // namespace
