/*
 * Keeps one entry per quest id: a repeated quest changes only the active flag, and its date and
 * missions stay.
 */
#include "session/quest_info.h"
#include "session/session.h"

void AddQuestEntry(std::list<QUEST_INFO>& list, const QUEST_INFO& quest) {
    for (QUEST_INFO& q : list)
        if (q.m_questId == quest.m_questId) {
            q.m_active = quest.m_active;
            return;
        }
    list.push_back(quest);
}

void CSession::AddQuest(const QUEST_INFO& quest) { AddQuestEntry(m_questList, quest); }
