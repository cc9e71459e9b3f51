// The party booking list (CSession::m_partyBooking): the advertisements of players who
// look for party members, as the zone server sends them. It keeps the shown list and the
// new advertisements held back while a search result is paged, turns each 48-byte
// record into the texts of one row, holds the region and map names that a record's
// location code refers to (from the booking feature's Lua configuration), and rings the
// booking alarm for a new advertisement while the list window is closed.
// Takes: the Lua bridge, the message texts, the sound effects, the window manager, and
// through session_seams.h the booking list window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tol {
class ByteReader;
}
class UIStaticText;

inline constexpr int kPartyBookingJobSlots = 6;
using PartyBookingJobs = std::array<int16_t, kPartyBookingJobSlots>;

// One advertisement as the zone server sends it.
struct PartyBookingRecord {
    static constexpr size_t kSize = 48;
    static constexpr size_t kNameSize = 24;

    int32_t key = 0;            // the lists are ordered by it
    std::string name;           // at most 24 bytes, up to the field's first NUL
    uint32_t registerTime = 0;  // seconds since 1970-01-01 UTC
    int16_t level = 0;
    uint16_t location = 0;    // high byte the region number, low byte the map within it
    PartyBookingJobs jobs{};  // a negative code is an empty slot

    // The next 48 bytes; false (the reader failed) when fewer remain.
    bool Read(tol::ByteReader& reader);
};

// The whole records in a run of bytes (a packet's records after its head); a
// trailing part of a record is left out.
std::vector<PartyBookingRecord> ReadPartyBookingRecords(const uint8_t* data, size_t size);

// The texts of one row of the booking list.
struct PartyBookingEntry {
    std::string timeText;      // " hh : mm " in local time
    std::string shownName;     // the name cut to the name column
    std::string levelText;     // "level~upper"
    std::string locationText;  // region, blank, map
    std::string jobText;       // the wanted jobs, comma-separated
    std::string fullName;
    uint8_t isMoreMarker = 0;  // 1 only for the row that says more results follow

    bool operator==(const PartyBookingEntry&) const = default;
};

// One map of a region: its name and the value the booking windows search with.
struct PartyBookingMap {
    std::string name;
    int32_t value = 0;
};

class CPartyBookingList {
public:
    // The name column's width; names are cut with "..." to it.
    static constexpr int kNameWidth = 139;
    static constexpr int kNameHeight = 40;
    // At most this many held entries move to the shown list per call.
    static constexpr int kMoveBatch = 11;
    // The lists keep at most this many entries: a real board shows a few pages of eleven,
    // while a server sending new advertisements without end would otherwise grow them
    // for the whole stay. Beyond it a new key is not taken.
    static constexpr size_t kEntryBound = 16384;

    CPartyBookingList();
    ~CPartyBookingList();
    CPartyBookingList(const CPartyBookingList&) = delete;
    CPartyBookingList& operator=(const CPartyBookingList&) = delete;

    // The region names and map lists from the booking scripts ("queryRegionInfo",
    // "queryMapInfo"), read again from the start, and the name fitter.
    void LoadMapTables();

    // A search result: the hold flag takes the packet's more-results byte.
    void AddEntries(const PartyBookingRecord* records, int count, uint8_t holdFlag);
    // A new advertisement from the server.
    void OnNewEntry(const PartyBookingRecord& record);
    void RemoveEntry(int32_t key);
    void SetEntryJobs(int32_t key, const PartyBookingJobs& jobs);
    // Moves up to 11 held entries to the shown list; true when held entries remain.
    bool MovePending();
    void ClearLists();
    // At each login.
    void Reset();
    void SetFilter(int level, int location, int job);
    bool MatchesFilter(const PartyBookingRecord& record) const;
    int HasEntry(int32_t key) const;

    // The row of a record; nothing when its region or map is not in the tables.
    std::optional<PartyBookingEntry> MakeEntry(const PartyBookingRecord& record) const;
    // The wanted jobs as the row shows them.
    static std::string MakeJobText(const PartyBookingJobs& jobs);

    const std::vector<std::string>& RegionNames() const { return m_regionNames; }
    const std::map<int, std::vector<PartyBookingMap>>& MapLists() const { return m_mapLists; }
    const std::map<int32_t, PartyBookingEntry>& ShownList() const { return m_shownList; }
    const std::map<int32_t, PartyBookingEntry>& HeldList() const { return m_heldList; }
    const UIStaticText* NameFitter() const { return m_nameFitter.get(); }
    // Deletes the name fitter ahead of the list (names are then shown whole).
    void ReleaseNameFitter();

    int32_t m_recruitWndOpen = 0;  // set while the recruitment window is open
    uint8_t m_alarmOn = 1;         // the list window's alarm option
    uint8_t m_filterValid = 0;     // a search result came: the saved filter applies to the alarm
    uint8_t m_hold = 1;            // new advertisements are held while set
    int32_t m_lastKey = -1;        // the key last added to the shown list
    // The saved filter; a value below 1 leaves its criterion out.
    int32_t m_filterLevel = -1;
    int32_t m_filterLocation = -1;
    int32_t m_filterJob = -1;

private:
    std::unique_ptr<UIStaticText> m_nameFitter;
    std::vector<std::string> m_regionNames;
    std::map<int, std::vector<PartyBookingMap>> m_mapLists;  // by the script's region index
    std::map<int32_t, PartyBookingEntry> m_shownList;
    std::map<int32_t, PartyBookingEntry> m_heldList;
};
