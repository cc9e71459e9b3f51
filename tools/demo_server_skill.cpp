// The demo's skill and the monsters' answer to it: the player's skill on a monster is
// answered with its hit (0x01DE), and the monster hits back (0x008A) for a while, each
// blow taking a little of the player's health (0x00B0). Any other use fails as a real
// server fails it (0x0110), so the player reads why nothing happened.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/byte_io.h"
#include "tools/demo_effects.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

constexpr uint8_t kHitSingle = 6;         // a skill's single blow
constexpr uint8_t kHitNormal = 0;         // a plain attack
constexpr uint32_t kHitBackEvery = 1600;  // ms between a monster's blows
constexpr int kBlowsWhenAngry = 5;
constexpr uint32_t kMonsterMotion = 600;  // ms of an attack motion
constexpr uint32_t kHitMotion = 300;      // ms of a hit reaction
constexpr uint16_t kHealthVar = 5;
constexpr uint8_t kFailedCause = 0;  // the plain failure, the skill's own text

bool IsMonster(const DemoActor& a) { return a.job >= 1001 && a.job < 4000; }

}  // namespace

void DemoServer::OnUseSkill(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t level = r.i16();
    const uint16_t skill = r.u16();
    const uint32_t target = r.u32();
    if (!r.ok() || OnVendingSkill(c, skill)) return;
    const auto monster = std::find_if(m_actors.begin(), m_actors.end(),
                                      [&](const DemoActor& a) { return a.id == target && IsMonster(a); });
    if (skill != kDemoSkillId || monster == m_actors.end()) {
        // A skill the demo does not play, or a target that is no monster of the map.
        if (m_options.log) std::fprintf(m_options.log, "demo_server: skill %u on %u failed\n", skill, target);
        ByteWriter failed;
        failed.u16(0x0110).u16(skill).i32(0).u8(0).u8(kFailedCause);
        Send(c, std::move(failed.data()));
        return;
    }
    const int16_t shownLevel = std::clamp<int16_t>(level, 1, 10);
    ByteWriter w;
    w.u16(0x01DE).u16(skill).u32(kDemoAccountId).u32(target).u32(Now());
    w.u32(kMonsterMotion).u32(kHitMotion).i32(20 + 5 * shownLevel).i16(shownLevel).i16(1).u8(kHitSingle);
    Send(c, std::move(w.data()));
    monster->blowsLeft = kBlowsWhenAngry;
    monster->nextBlow = Now() + kHitBackEvery / 2;
}

void DemoServer::HitBack() {
    const uint32_t now = Now();
    DemoCharacter* ch = FindChar(m_playerGid);
    for (DemoActor& a : m_actors) {
        if (a.blowsLeft <= 0 || static_cast<int32_t>(now - a.nextBlow) < 0) continue;
        --a.blowsLeft;
        a.nextBlow = now + kHitBackEvery;
        const int damage = 2 + static_cast<int>(now % 5);
        if (ch) ch->hp = std::max(1, ch->hp - damage);
        for (auto& client : m_clients) {
            if (client->role != DemoRole::Zone || !client->worldSent) continue;
            ByteWriter blow;
            blow.u16(0x008A).u32(a.id).u32(kDemoAccountId).u32(now).u32(kMonsterMotion).u32(kHitMotion);
            blow.i16(static_cast<int16_t>(damage)).u16(1).u8(kHitNormal).i16(0);
            Send(*client, std::move(blow.data()));
            if (!ch) continue;
            ByteWriter health;
            health.u16(0x00B0).u16(kHealthVar).i32(ch->hp);
            Send(*client, std::move(health.data()));
        }
    }
}

}  // namespace tol::tools
