// Feeds arbitrary bytes to the party booking list as a run of the zone server's booking
// messages: search results (a count, the more-results byte and 48-byte records), new
// advertisements, removals, job changes, paging and the saved filter, over a fixed
// region and map table. Every row stays within its buffers and the paging keeps its
// promise (true exactly while held entries remain).
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "fuzz_support.h"
#include "platform/base/byte_io.h"
#include "session/party_booking.h"
#include "tools/party_booking_writer.h"
#include "ui/window_mgr.h"

#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kJobTextLimit = 254;

// The list is built on the first call and lives until the process ends, so its state carries over
// from one input to the next unless the caller resets it. Order matters inside: the Lua state must
// be open and hold the map tables before LoadMapTables runs.
CPartyBookingList& List() {
    static CPartyBookingList list;
    static const bool once = [] {
        SilenceMessageBoxes();
        LoadMsgStrings();
        g_luaBridge = new CLuaBridge;
        g_luaBridge->Open();
        const std::string script =
            tol::tools::WritePartyBookingConfig({{"Plains", {{"east_field", {1, 2, 3}}, {"west_field", {4, 5, 6}}}},
                                                 {"Caves", {{"deep", {7, 8, 9}}}}}) +
            tol::tools::PartyBookingFunctionScript();
        // Configuration and functions run as one chunk. It defines two regions, Plains with two
        // maps and Caves with one, hence the check for 2 names below.
        if (luaL_dostring(g_luaBridge->GetState(), script.c_str()) != 0) std::abort();
        list.LoadMapTables();
        if (list.RegionNames().size() != 2) std::abort();
        return true;
    }();
    (void)once;
    return list;
}

// Takes one record's bytes, or what is left near the end of the input. Parsing through a second
// reader keeps it inside that slice, and a record that fails to parse becomes a default one.
PartyBookingRecord ReadRecord(tol::ByteReader& in) {
    PartyBookingRecord r;
    const uint8_t* bytes = nullptr;
    const size_t n = std::min(in.remaining(), PartyBookingRecord::kSize);
    in.view(n, bytes);
    tol::ByteReader part(bytes, n);
    if (!r.Read(part)) r = PartyBookingRecord{};
    return r;
}

void Check(const CPartyBookingList& list) {
    for (const auto* entries : {&list.ShownList(), &list.HeldList()})
        for (const auto& [key, e] : *entries) {
            if (e.jobText.size() > kJobTextLimit) std::abort();
            // A name may fill its field completely, so the limit itself is allowed, but no zero
            // byte may be kept in it.
            if (e.fullName.size() > PartyBookingRecord::kNameSize) std::abort();
            if (e.fullName.find('\0') != std::string::npos) std::abort();
            if (e.isMoreMarker > 1) std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CPartyBookingList& list = List();
    list.Reset();
    list.SetFilter(-1, -1, -1);
    list.m_alarmOn = 1;
    list.m_filterValid = 0;
    g_windowMgr.m_pendingChat.clear();

    tol::ByteReader in(data, size);
    while (in.remaining() > 0) {
        switch (in.u8() % 8) {
        case 0: {
            const int count = in.u8() % 8;
            const uint8_t more = in.u8();
            const uint8_t* bytes = nullptr;
            // The claimed count is cut to the bytes present: 5 records ask for 240 bytes, but with
            // 100 left n is 100.
            const size_t n = std::min(in.remaining(), static_cast<size_t>(count) * PartyBookingRecord::kSize);
            in.view(n, bytes);
            const std::vector<PartyBookingRecord> records = ReadPartyBookingRecords(bytes, n);
            // The length passed is that of the parsed vector, not the claimed count, so it matches
            // the pointer.
            list.AddEntries(records.data(), static_cast<int>(records.size()), more);
            break;
        }
        case 1: list.OnNewEntry(ReadRecord(in)); break;
        case 2: list.RemoveEntry(in.i32()); break;
        case 3: {
            const int32_t key = in.i32();
            PartyBookingJobs jobs{};
            for (int16_t& job : jobs) job = in.i16();
            list.SetEntryJobs(key, jobs);
            break;
        }
        case 4: {
            const bool more = list.MovePending();
            // The held list is looked at after the move. True with an empty list, or false with
            // entries left, makes both sides equal and aborts.
            if (more == list.HeldList().empty()) std::abort();
            break;
        }
        case 5: {
            // Separate declarators are read left to right, which keeps the byte order fixed.
            const int level = in.i32(), location = in.i32(), job = in.i32();
            list.SetFilter(level, location, job);
            list.m_filterValid = 1;
            (void)list.MatchesFilter(ReadRecord(in));
            break;
        }
        case 6: list.m_hold = in.u8(); break;
        default: list.ClearLists(); break;
        }
        // Checking after each message stops at the step that broke a row.
        Check(list);
    }
    return 0;
}
