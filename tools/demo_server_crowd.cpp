// A crowded town for timing (DemoServerOptions::effects): effects kept alive on the
// player and the walkers around him, each launched again when it has run its course,
// and a share of the walkers with a vending sign over them or a line to say now and
// then.
#include <algorithm>
#include <string>

#include "actor/tol_effect.h"
#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

// The effects a crowd shows: the flashes of a hit, the auras of healing and blessing,
// bolts and the bursts, walls and portals of ground skills.
constexpr int kCrowdEffects[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 21, 42, 15, 24, 16, 17, 34, 35, 36};
// An effect's life is its run in ticks of the client's frame timer.
constexpr uint32_t kTickMs = 16;
// An effect that lasts for ever (or nearly) is launched again after this long, one
// that ends at once not sooner than this.
constexpr uint32_t kLongestLifeMs = 10000;
constexpr uint32_t kShortestLifeMs = 500;
// Every kSignEvery-th walker has a vending sign, every kTalkEvery-th (of the others)
// says a line every kTalkMs.
constexpr int kSignEvery = 10;
constexpr int kTalkEvery = 7;
constexpr uint32_t kTalkMs = 4000;
constexpr int kVendingTitleBytes = 80;

const char* const kLines[] = {"Selling potions by the fountain!", "Anyone for the north field?", "Looking for a party",
                              "Nice weather today"};

// Effects of the mix whose script sets a run of its own on its first tick (the healing
// auras), in ticks: the table's duration would launch them again halfway through, so two
// of each would be alive.
struct OwnRun {
    int effectId;
    int ticks;
};
constexpr OwnRun kOwnRuns[] = {{7, 100}, {14, 100}};

int RunTicks(int effectId) {
    for (const OwnRun& r : kOwnRuns)
        if (r.effectId == effectId) return r.ticks;
    return EffectDurationOf(effectId);
}

uint32_t LifeMs(int effectId) {
    const int frames = RunTicks(effectId);
    const uint64_t ms = static_cast<uint64_t>(std::max(frames, 0)) * kTickMs;
    return static_cast<uint32_t>(std::clamp<uint64_t>(ms, kShortestLifeMs, kLongestLifeMs));
}

}  // namespace

std::vector<DemoCrowdEffect> DemoCrowdEffects(int count, int walkers) {
    std::vector<DemoCrowdEffect> effects;
    for (int i = 0; i < count; ++i) {
        DemoCrowdEffect e;
        e.effectId = kCrowdEffects[i % static_cast<int>(std::size(kCrowdEffects))];
        // The player bears the first effect, the walkers the rest by turns.
        e.on = i == 0 || walkers == 0 ? kDemoAccountId : kDemoFirstWalkerId + static_cast<uint32_t>((i - 1) % walkers);
        e.lifeMs = LifeMs(e.effectId);
        // The first launches spread over a second, so they do not all end together.
        e.next = static_cast<uint32_t>(i) * 61u % 1000u;
        effects.push_back(e);
    }
    return effects;
}

void DemoServer::KeepCrowdBusy(Client& c) {
    if (m_options.effects <= 0 || !c.worldSent) return;
    const uint32_t now = Now() - c.worldSentAt;
    if (c.crowdEffects.empty()) {
        c.crowdEffects = DemoCrowdEffects(m_options.effects, m_options.walkers);
        SendCrowdSigns(c);
    }
    for (DemoCrowdEffect& e : c.crowdEffects) {
        if (static_cast<int32_t>(now - e.next) < 0) continue;
        e.next = now + e.lifeMs;
        ByteWriter w;
        w.u16(0x01F3).u32(e.on).u32(static_cast<uint32_t>(e.effectId));
        Send(c, std::move(w.data()));
    }
    if (static_cast<int32_t>(now - c.crowdNextTalk) < 0) return;
    c.crowdNextTalk = now + kTalkMs;
    for (int i = 0; i < m_options.walkers; ++i) {
        if (i % kSignEvery == 0 || i % kTalkEvery != 0) continue;
        const char* line = kLines[static_cast<size_t>(i / kTalkEvery + c.crowdTalks) % std::size(kLines)];
        ByteWriter w = ZonePacket(0x008D);
        w.u32(kDemoFirstWalkerId + static_cast<uint32_t>(i));
        w.cString(line);
        Send(c, std::move(w.data()));
    }
    ++c.crowdTalks;
}

void DemoServer::SendCrowdSigns(Client& c) {
    for (int i = 0; i < m_options.walkers; i += kSignEvery) {
        ByteWriter w;
        w.u16(0x0131).u32(kDemoFirstWalkerId + static_cast<uint32_t>(i));
        w.fixedString("Stall " + std::to_string(i / kSignEvery + 1) + ": potions and arrows", kVendingTitleBytes);
        Send(c, std::move(w.data()));
    }
}

}  // namespace tol::tools
