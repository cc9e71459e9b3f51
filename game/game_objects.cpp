// The mode's small id-keyed books and the time request.
#include <algorithm>

#include "game/game_mode.h"
#include "net/outbox.h"
#include "net/login_mode.h"
#include "platform/os/clock.h"
#include "world/world.h"
#include "game/zone_packets.h"

namespace {
constexpr uint32_t kTimeRequestGap = 12000;
}

void CGameMode::RemovePickupRequest(uint32_t id) {
    // Only the first match goes; if an id was listed twice, IsPickupRequested still answers true.
    const auto it = std::find(m_pickupRequests.begin(), m_pickupRequests.end(), id);
    if (it != m_pickupRequests.end()) m_pickupRequests.erase(it);
}

bool CGameMode::IsPickupRequested(uint32_t id) const {
    return std::find(m_pickupRequests.begin(), m_pickupRequests.end(), id) != m_pickupRequests.end();
}

// The result points into m_questIcons, so use it before that entry is removed. Null means the NPC
// has no icon.
const QuestIconInfo* CGameMode::GetQuestIcon(uint32_t npcId) const {
    const auto it = m_questIcons.find(npcId);
    return it != m_questIcons.end() ? &it->second : nullptr;
}

void CGameMode::SendTimeRequest(bool force) {
    const uint32_t now = tol::os::timeGetTime();
    // A wait of exactly 12000 ms is still refused. A forced request skips this test but restarts
    // the wait for later unforced ones.
    if (!force && now - m_lastTimeRequest <= kTimeRequestGap) return;
    m_tickAnswered = 0;
    m_lastTimeRequest = now;
    GetOutbox().Send(BuildRequestTime(now));
    if (g_pingLog) {
        g_pingSendTimes.push_back(now);
        // Zero marks the first time as not yet set.
        if (g_pingFirstTime == 0) g_pingFirstTime = g_pingSendTimes.front();
    }
}

void CGameMode::AddToWorld(CGameObject* object) {
    if (object && m_world) m_world->m_gameObjectList.push_back(object);
}
