/*
 * Turns party booking records into display entries and keeps them in two lists by record key, one
 * shown and one held back. LoadMapTables has to run first, since MakeEntry takes region and map
 * names from its tables and gives nothing for a location they lack. While m_hold is set,
 * OnNewEntry parks records in the held list; AddEntries with flag 0 later feeds them to the shown
 * list in batches through MovePending. With the list window closed, a new record is not stored and
 * can only raise the alarm.
 */
#include "session/party_booking.h"

#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "platform/base/byte_io.h"
#include "resource/wave.h"
#include "session/session_seams.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

namespace {

// A location code's region byte reaches 255, which the scripts number 256; its map
// byte reaches 255, the script's map 256. Nothing beyond can be shown, and a script
// that answers every number must not keep the loading going for ever.
constexpr int kFirstRegionScriptIndex = 2;
constexpr int kLastRegionScriptIndex = 256;
constexpr int kLastMapScriptIndex = 256;

// The job text is built in a 255-byte buffer: 254 bytes and the terminator.
constexpr size_t kJobTextCapacity = 254;
constexpr int kRoleMsgBase = 1711;  // codes 0 to 4: the party roles
// The code itself is added, not its distance from 5: code 5 gives message 1629, while role code 2
// gives 1713.
constexpr int kJobMsgBase = 1624;   // codes from 5: the job names
constexpr int kLastRoleCode = 4;

constexpr int kNameFontType = 0;
constexpr int kNameFontHeight = 12;

constexpr int kLevelSpan = 15;
constexpr int kTopLevel = 150;
constexpr int kTopLevelFrom = 136;

constexpr const char* kAlarmWave = "party_alarm.wav";
constexpr int kAlarmFar = 250;
constexpr int kAlarmNear = 40;
constexpr int kAlarmMsg = 1753;
constexpr uint32_t kAlarmColour = 0xFFFF00;
constexpr int kAlarmChatKind = 14;

// Local time that the conversion refuses (a far-off value) shows an empty text.
std::string TimeText(uint32_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[32];
    std::snprintf(text, sizeof text, " %02d : %02d ", local.tm_hour, local.tm_min);
    return text;
}

std::string LevelText(int level) {
    char text[32];
    // The upper end stops at 150: level 50 shows "50~65", 135 shows "135~150" and 140 shows
    // "140~150".
    std::snprintf(text, sizeof text, "%02d~%02d", level, level < kTopLevelFrom ? level + kLevelSpan : kTopLevel);
    return text;
}

}  // namespace

bool PartyBookingRecord::Read(tol::ByteReader& reader) {
    // A short record fails the reader as a whole, not field by field.
    if (!reader.has(kSize)) return reader.skip(kSize);
    reader.i32(key);
    reader.fixedString(kNameSize, name);
    reader.u32(registerTime);
    reader.i16(level);
    reader.u16(location);
    for (int16_t& job : jobs) reader.i16(job);
    return reader.ok();
}

std::vector<PartyBookingRecord> ReadPartyBookingRecords(const uint8_t* data, size_t size) {
    std::vector<PartyBookingRecord> records;
    tol::ByteReader reader(data, size);
    // One record is reused for the whole run; Read overwrites all its fields and push_back stores
    // a copy.
    PartyBookingRecord record;
    while (reader.has(PartyBookingRecord::kSize) && record.Read(reader)) records.push_back(record);
    return records;
}

CPartyBookingList::CPartyBookingList() = default;

CPartyBookingList::~CPartyBookingList() = default;

void CPartyBookingList::LoadMapTables() {
    m_regionNames.clear();
    m_mapLists.clear();
    // The bridge answers an empty text for a script's nil.
    if (CLuaBridge* bridge = g_luaBridge) {
        // After the loop, end is the first script index without a name. Stopping at the first gap
        // keeps the names contiguous, so script region 2 is m_regionNames[0].
        int end = kFirstRegionScriptIndex;
        for (; end <= kLastRegionScriptIndex; ++end) {
            int number = 0;
            std::string name;
            if (!bridge->CallFunc("queryRegionInfo", "d>ds", end, &number, &name) || name.empty()) break;
            m_regionNames.push_back(std::move(name));
        }
        for (int region = kFirstRegionScriptIndex; region < end; ++region) {
            std::vector<PartyBookingMap> maps;
            for (int k = 1; k <= kLastMapScriptIndex; ++k) {
                int first = 0, second = 0, low = 0, middle = 0, high = 0;
                std::string name;
                if (!bridge->CallFunc("queryMapInfo", "dd>ddsddd", region, k, &first, &second, &name, &low, &middle,
                                      &high) ||
                    name.empty())
                    break;
                // Packs three bytes with high on top: low 1, middle 2 and high 3 give 0x030201.
                // The masks keep an oversized script value out of its neighbours.
                maps.push_back({std::move(name), (high & 0xFF) << 16 | (middle & 0xFF) << 8 | (low & 0xFF)});
            }
            // Map lists are keyed by script index, unlike the names, which count from 0. A region
            // without maps still gets an empty list.
            m_mapLists[region] = std::move(maps);
        }
    }
    auto fitter = std::make_unique<UIStaticText>();
    fitter->Create(kNameWidth, kNameHeight);
    fitter->SetFont(kNameFontType, kNameFontHeight);
    m_nameFitter = std::move(fitter);
}

// From here on MakeEntry shows names in full, until LoadMapTables builds a new fitter.
void CPartyBookingList::ReleaseNameFitter() { m_nameFitter.reset(); }

std::string CPartyBookingList::MakeJobText(const PartyBookingJobs& jobs) {
    std::string text;
    for (int16_t code : jobs) {
        // A negative code marks a slot without a job and adds no text.
        if (code < 0) continue;
        const char* name = MsgStr(code <= kLastRoleCode ? kRoleMsgBase + code : kJobMsgBase + code);
        const size_t length = std::strlen(name);
        // Whole names only: what no longer fits the buffer is left out.
        if (text.size() + length + 1 > kJobTextCapacity) break;
        text.append(name, length);
        text += ',';
    }
    if (text.size() >= 3) text.pop_back();
    return text;
}

std::optional<PartyBookingEntry> CPartyBookingList::MakeEntry(const PartyBookingRecord& record) const {
    // The high byte is the region and the low byte the map. Location 0x0203 is region 2, map 3:
    // name index 1, map list 3 (the same script region) and the fourth map in it.
    const int region = record.location >> 8;
    const size_t map = record.location & 0xFF;
    const size_t regionName = region == 0 ? 0 : static_cast<size_t>(region - 1);
    if (regionName >= m_regionNames.size()) return std::nullopt;
    const auto maps = m_mapLists.find(region + 1);
    if (maps == m_mapLists.end() || map >= maps->second.size()) return std::nullopt;

    PartyBookingEntry entry;
    entry.timeText = TimeText(record.registerTime);
    entry.fullName = record.name;
    if (m_nameFitter) {
        m_nameFitter->SetTextWithEllipsis(record.name);
        entry.shownName = m_nameFitter->GetShownText();
    } else {
        entry.shownName = record.name;
    }
    entry.levelText = LevelText(record.level);
    entry.locationText = m_regionNames[regionName] + " " + maps->second[map].name;
    entry.jobText = MakeJobText(record.jobs);
    return entry;
}

// Stores the flag for later OnNewEntry calls, then adds the records that MakeEntry can resolve. A
// null record pointer counts as no records, but the flag still takes effect and a flag of 1 still
// adds the marker.
void CPartyBookingList::AddEntries(const PartyBookingRecord* records, int count, uint8_t holdFlag) {
    m_hold = holdFlag;
    uint8_t more = holdFlag;
    if (!records) count = 0;
    for (int i = 0; i < count; ++i) {
        const PartyBookingRecord& record = records[i];
        std::optional<PartyBookingEntry> entry = MakeEntry(record);
        if (!entry) continue;
        // A full list lets through only keys it already holds.
        if (m_shownList.size() >= kEntryBound && !m_shownList.count(record.key)) continue;
        m_shownList.emplace(record.key, std::move(*entry));
        m_lastKey = record.key;
        // With flag 0, each accepted record also pulls a batch from the held list. Once a batch
        // leaves entries behind, more becomes 1, which stops further moves in this call and asks
        // for the marker below.
        if (more == 0) more = MovePending() ? 1 : 0;
    }
    if (more == 1) {
        PartyBookingEntry marker;
        marker.isMoreMarker = 1;
        // The key wraps as a 32-bit key does.
        m_shownList.emplace(static_cast<int32_t>(static_cast<uint32_t>(m_lastKey) + 1u), std::move(marker));
    }
}

// Moves up to kMoveBatch entries from the front of the held list to the shown one. Returns true
// only when the batch is used up and entries remain; emptying the list gives false, even on the
// batch's last step.
bool CPartyBookingList::MovePending() {
    int moved = 0;
    while (!m_heldList.empty()) {
        const auto first = m_heldList.begin();
        // The entry leaves the held list and counts towards the batch whether or not the shown
        // list had room, so the loop cannot stall on a full list.
        if (m_shownList.size() < kEntryBound) m_shownList.emplace(first->first, first->second);
        ++moved;
        if (std::next(first) == m_heldList.end()) {
            m_heldList.clear();
            return false;
        }
        m_heldList.erase(first);
        if (moved == kMoveBatch) return true;
    }
    return false;
}

// With the list window open, that window's own filter decides, and a matching record is held or
// shown according to m_hold. With it closed, the filter saved here decides, and only the sound and
// the chat line follow.
void CPartyBookingList::OnNewEntry(const PartyBookingRecord& record) {
    SessionWindowSeam& seam = GetSessionWindowSeam();
    if (UIWindow* listWnd = g_windowMgr.GetWindow(WID_SEEKPARTYLISTWND)) {
        if (!CallSeamOr(seam.seekPartyMatchesAlarmFilter, false, listWnd, record)) return;
        if (m_hold) {
            std::optional<PartyBookingEntry> entry = MakeEntry(record);
            if (entry && (m_heldList.size() < kEntryBound || m_heldList.count(record.key)))
                m_heldList.emplace(record.key, std::move(*entry));
        } else {
            // Passing 0 keeps the hold off and also lets entries still held move across.
            AddEntries(&record, 1, 0);
        }
        CallSeam(seam.seekPartyPlayAlarm, listWnd);
        return;
    }
    // Without a valid saved filter, every new record raises the alarm while it is on.
    if (!m_alarmOn || (m_filterValid && !MatchesFilter(record))) return;
    PlayWave(kAlarmWave, 0.0f, 0.0f, 0.0f, kAlarmFar, kAlarmNear, 1.0f);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(kAlarmMsg), kAlarmColour, kAlarmChatKind);
}

void CPartyBookingList::RemoveEntry(int32_t key) {
    // The key may sit in either list, so both are cleared of it.
    m_shownList.erase(key);
    m_heldList.erase(key);
}

void CPartyBookingList::SetEntryJobs(int32_t key, const PartyBookingJobs& jobs) {
    // The shown list is searched first; the held entry changes only when the key is not shown.
    auto entry = m_shownList.find(key);
    if (entry == m_shownList.end()) {
        entry = m_heldList.find(key);
        if (entry == m_heldList.end()) return;
    }
    entry->second.jobText = MakeJobText(jobs);
}

void CPartyBookingList::ClearLists() {
    m_shownList.clear();
    m_heldList.clear();
}

void CPartyBookingList::Reset() {
    m_recruitWndOpen = 0;
    // Starts on hold: new records wait in the held list until AddEntries is given flag 0. The last
    // key of -1 makes 0 the first marker key.
    m_hold = 1;
    m_lastKey = -1;
    ClearLists();
}

void CPartyBookingList::SetFilter(int level, int location, int job) {
    m_filterLevel = level;
    m_filterLocation = location;
    m_filterJob = job;
}

bool CPartyBookingList::MatchesFilter(const PartyBookingRecord& record) const {
    // Widened to 64 bits so that adding the span to a very large filter level cannot overflow. A
    // filter level of 50 accepts 50 to 65, both included.
    const int64_t level = m_filterLevel;
    if (level >= 1 && (record.level < level || record.level > level + kLevelSpan)) return false;
    // Compares the whole code, region and map together. As with level and job, a value below 1
    // leaves this test out.
    if (m_filterLocation >= 1 && record.location != m_filterLocation) return false;
    if (m_filterJob <= 0) return true;
    return std::any_of(record.jobs.begin(), record.jobs.end(), [this](int16_t code) { return code == m_filterJob; });
}

// Looks at the shown list alone: a held key gives 0, while the marker's key counts as present.
int CPartyBookingList::HasEntry(int32_t key) const { return m_shownList.count(key) ? 1 : 0; }
