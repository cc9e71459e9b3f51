// The sounds the server plays near an actor (0x1d3), heard in the 3D sound mode: each
// plays from the actor's side of the player, once and when repeated.
#include <gtest/gtest.h>

#include <vector>

#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "platform/os/clock.h"
#include "tests/app/file/game_folder.h"
#include "tests/game/late_packets_fixture.h"
#include "tests/support/positional_sound.h"
#include "tools/qpak_writer.h"
#include "tools/wave_writer.h"

namespace {

using tol::ByteWriter;

class ServerSounds : public tol::test::LatePacketTest {
protected:
    void SetUp() override {
        LatePacketTest::SetUp();
        tol::tools::QPakWriter pak;
        pak.Add("data\\wav\\bell.wav",
                tol::tools::WritePcmWave(11025, 1, 16, tol::tools::ToneSamples(11025, 1, 440, 0.02, 9000)), 1);
        m_game.write("data.qxf", pak.Build());
        ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
        tol::test::StartPositionalSound(m_restore);
        player->m_pos = vector3d(100, 0, 200);
        other->m_pos = vector3d(130, 0, 150);  // 30 east and 50 north of the player
    }
    void TearDown() override {
        GetResMgr()->UnloadAll();
        tol::test::StopPositionalSound();
        g_fileMgr.RemoveAllPaks();
        LatePacketTest::TearDown();
    }
    static std::vector<uint8_t> Sound(uint8_t act, uint32_t interval, uint32_t aid) {
        ByteWriter w;
        w.u16(0x01d3).fixedString("bell.wav", 24).u8(act).u32(interval).u32(aid);
        return w.data();
    }
    static std::vector<std::vector<float>> Places() { return tol::test::PositionalSoundPlaces(); }

    tol::test::GameFolder m_game;
};

TEST_F(ServerSounds, APlayedSoundComesFromTheActorsSide) {
    Feed(&CGameMode::Zc_PlaySound, Sound(0, 0, 300));
    EXPECT_EQ(Places(), (std::vector<std::vector<float>>{{30, 0, -50}}));
}

TEST_F(ServerSounds, ARepeatedSoundComesFromTheSameSide) {
    Feed(&CGameMode::Zc_PlaySound, Sound(1, 0, 300));  // once at the listener, then each frame
    mode.PlayLoopSounds();
    EXPECT_EQ(Places(), (std::vector<std::vector<float>>{{0, 0, 0}, {30, 0, -50}}));
}

}  // namespace
