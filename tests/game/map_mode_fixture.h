// A game mode on a flat 40 x 40 map of the fixture's world, with zone packets handed to
// it through the dispatch table as they would arrive.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/game_mode.h"
#include "game/zone_dispatch.h"
#include "resource/attr_res.h"
#include "tests/actor/actor_fixture.h"
#include "tools/map_writer.h"
#include "tools/zone_packet_writer.h"
#include "world/path_finder.h"

namespace tol::test {

class MapModeTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        m_mapRestore.Save(g_pathFinder.m_grid);
        const std::vector<uint8_t> bytes = tol::tools::WriteFlatGat(40);
        m_attr = std::make_unique<C3dAttr>();
        ASSERT_TRUE(m_attr->Read(bytes.data(), bytes.size()));
        m_world.m_attr = m_attr.get();
        g_pathFinder.m_grid = m_attr.get();
        m_mode.m_world = &m_world;
    }
    void TearDown() override {
        m_mode.m_world = nullptr;  // the fixture's
        m_world.m_attr = nullptr;
        ActorTest::TearDown();
    }
    void Dispatch(const tol::tools::ZonePacket& p) {
        const ZoneDispatchEntry* entry = FindZoneDispatchEntry(static_cast<uint16_t>(p.data()[0] | p.data()[1] << 8));
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->handler, nullptr) << entry->name;
        (m_mode.*(entry->handler))(p.data(), p.size());
    }

    RestoreGuard m_mapRestore;
    std::unique_ptr<C3dAttr> m_attr;
    CGameMode m_mode;
};

}  // namespace tol::test
