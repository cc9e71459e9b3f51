// One entry of the player's quest journal as the session keeps it: the quest, whether
// it is shown as active, the local date its time ends and up to three hunting
// missions.
#pragma once

#include <cstdint>
#include <list>
#include <string>

struct QUEST_INFO {
    static constexpr int kMissions = 3;
    static constexpr size_t kMonsterNameMax = 50;  // 51-byte fields

    int32_t m_questId = 0;
    uint8_t m_active = 0;
    int16_t m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0;
    uint8_t m_huntCount = 0;
    int32_t m_monsterIds[kMissions] = {};
    int16_t m_counts[kMissions] = {};
    std::string m_monsterNames[kMissions];
};

// The quest's entry gets the record's active flag; a quest not yet listed is appended.
void AddQuestEntry(std::list<QUEST_INFO>& list, const QUEST_INFO& quest);
