// The player's quest journal: the list, its hunting missions, quests added, removed,
// toggled and progressed, with the quest windows and the chat told of changes.
#include "game/game_mode.h"

#include <algorithm>
#include <ctime>

#include "game/packet_fields.h"
#include "net/define_check.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/quest_info.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "ui/window_factory.h"

using tol::ByteReader;

namespace {

constexpr uint32_t kQuestColour = 0x00FFFF;
constexpr int kQuestLineKind = 18;
// A monster id of 4 bytes, a count of 2 and a name of 24.
constexpr size_t kHuntEntry = 30;
// Quest id 4, skipped field 4, end time 4 and hunt count 2 make 14; three hunt entries of 30 bring
// it to 104.
constexpr size_t kMissionRecord = 104;
constexpr int kMonsterNameField = 24;

// The pointer leads into the session's list, so use it before quests are added or erased. Null
// means the quest is unknown.
QUEST_INFO* FindQuest(int32_t id) {
    for (QUEST_INFO& q : g_session.m_questList)
        if (q.m_questId == id) return &q;
    return nullptr;
}

const char* QuestTitle(int32_t id) {
    const char* title = GetQuestItemDisplay(id).m_title;
    // The title goes into "s" format arguments, which need a real string, so a missing one becomes
    // empty.
    return title ? title : "";
}

void QuestLine(const std::string& text) { zc::Chat(text, kQuestColour, kQuestLineKind); }

// The end date, the hunt count and its missions, from `in` at the end time. The count
// is clamped to the three missions the record holds, so a larger one reads no further
// than the record's own bytes.
void ReadMissions(ByteReader& in, QUEST_INFO& quest, int32_t endTime, int huntCount) {
    const std::time_t t = endTime;
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    quest.m_year = static_cast<int16_t>(local.tm_year + 1900);
    quest.m_month = static_cast<int16_t>(local.tm_mon + 1);
    quest.m_day = static_cast<int16_t>(local.tm_mday);
    // End time 0 would otherwise show the local hour of the epoch, such as 9:00 at UTC+9, so hour
    // and minute are forced to 0.
    quest.m_hour = endTime == 0 ? 0 : static_cast<int16_t>(local.tm_hour);
    quest.m_minute = endTime == 0 ? 0 : static_cast<int16_t>(local.tm_min);
    // Only the low byte counts, and it is masked before clamping: 5 gives 3, -1 becomes 255 and
    // then 3, and 256 gives 0.
    quest.m_huntCount = static_cast<uint8_t>(std::clamp(huntCount & 0xFF, 0, QUEST_INFO::kMissions));
    for (int i = 0; i < quest.m_huntCount; ++i) {
        // Kept from before the reads, because the name is addressed from the entry's start, 6
        // bytes in.
        const uint8_t* entry = in.cursor();
        if (!in.has(kHuntEntry)) break;
        quest.m_monsterIds[i] = in.i32();
        quest.m_counts[i] = in.i16();
        quest.m_monsterNames[i] = FieldText(entry + 6, kMonsterNameField);
        // FieldText works on the saved pointer and does not move the reader, so the name has to be
        // skipped to reach the next entry.
        in.skip(kMonsterNameField);
    }
}

}  // namespace

// Replaces the journal with bare ids and active flags, 5 bytes each after an 8-byte head. A
// shorter tail is ignored.
void CGameMode::OnQuestList(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    g_session.ClearQuestList();
    ByteReader in(packet, length);
    in.seek(8);
    while (in.remaining() >= 5) {
        QUEST_INFO quest;
        quest.m_questId = in.i32();
        quest.m_active = in.u8();
        g_session.AddQuest(quest);
    }
    g_session.RefreshQuestWindow();
}

// Fills in quests that are already in the journal and skips unknown ids, so it depends on
// OnQuestList having run first.
void CGameMode::OnQuestMissions(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    for (size_t at = 8; at + kMissionRecord <= length; at += kMissionRecord) {
        // Each reader sees a single record, so reading missions can't run into the next one. A
        // 216-byte packet has records at 8 and 112.
        ByteReader in(packet + at, kMissionRecord);
        const int32_t id = in.i32();
        in.skip(4);
        const int32_t endTime = in.i32();
        const int huntCount = in.i16();
        if (QUEST_INFO* quest = FindQuest(id)) ReadMissions(in, *quest, endTime, huntCount);
    }
}

void CGameMode::OnQuestAdded(const uint8_t* packet, size_t length) {
    // The fields before the missions take 17 bytes, and three entries of 30 bring the total to
    // 107.
    if (length < 107) return;
    ByteReader in(packet, 107);
    in.seek(2);
    QUEST_INFO quest;
    quest.m_questId = in.i32();
    // A quest already in the journal is left untouched, with no notice window and no chat line.
    if (FindQuest(quest.m_questId)) return;
    quest.m_active = in.u8();
    in.skip(4);
    const int32_t endTime = in.i32();
    const int huntCount = in.i16();
    ReadMissions(in, quest, endTime, huntCount);
    g_session.AddQuest(quest);
    g_session.RefreshQuestWindow();
    g_windowMgr.MakeWindow(WID_NOTIFYQUESTWND);
    QuestLine(zc::Text(1374));
}

void CGameMode::OnQuestRemoved(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int32_t id = in.i32();
    auto& list = g_session.m_questList;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->m_questId != id) continue;
        // Erasing invalidates the iterator, so the loop must end right after. The title comes from
        // the quest table by id and can still be read.
        list.erase(it);
        QuestLine(zc::Format(1611, "s", QuestTitle(id)));
        break;
    }
    g_session.RefreshQuestWindow();
}

void CGameMode::OnQuestHuntCount(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(6);
    while (in.remaining() >= 12) {
        const int32_t id = in.i32();
        const int32_t monster = in.i32();
        // All four fields are read before the quest is looked up; an unknown quest can then be
        // skipped with the reader still at an entry boundary.
        const int required = in.i16();
        const int current = in.i16();
        QUEST_INFO* quest = FindQuest(id);
        if (!quest) continue;
        for (int i = 0; i < QUEST_INFO::kMissions; ++i) {
            if (quest->m_monsterIds[i] != monster) continue;
            // Only the current count is stored. The required number is used just for the chat
            // line.
            quest->m_counts[i] = static_cast<int16_t>(current);
            QuestLine(zc::Format(1610, "ssdd", QuestTitle(id), quest->m_monsterNames[i].c_str(), current, required));
            break;
        }
    }
    g_session.RefreshQuestWindow2();
}

void CGameMode::OnQuestActive(const uint8_t* packet, size_t length) {
    if (length < 7) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int32_t id = in.i32();
    const uint8_t active = in.u8();
    // An unknown id changes nothing, though the window is refreshed anyway.
    if (QUEST_INFO* quest = FindQuest(id)) quest->m_active = active;
    g_session.RefreshQuestWindow();
}

void CGameMode::OnDefineCheck(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    ByteReader in(packet, length);
    in.seek(4);
    WarnDefineMismatch(CheckServerDefines(in.u32()));
}
