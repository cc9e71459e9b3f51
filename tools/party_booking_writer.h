// Party booking fixtures: the 48-byte advertisement record the zone server sends, and
// the booking feature's two Lua scripts (its regions with their maps, and the two query
// functions the client calls), for tests, fuzz seeds and the demo folder.
#pragma once

#include "session/party_booking.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tol::tools {

// A record of the fields a fixture names, registered at one fixed time
// (2023-11-14 22:13:20 UTC).
inline constexpr uint32_t kBookingFixtureTime = 1700000000;
PartyBookingRecord BookingRecord(int32_t key, uint16_t location, int16_t level, const PartyBookingJobs& jobs,
                                 std::string name);

std::vector<uint8_t> WritePartyBookingRecord(const PartyBookingRecord& record);

// One map of a region: its name and the three bytes of its value (low first).
struct BookingMapRow {
    std::string name;
    std::array<int, 3> value{};
};
// A region in script order: the first answers region number 2 (location byte 1).
struct BookingRegionRow {
    std::string name;
    std::vector<BookingMapRow> maps;
};

// "lua files\seekparty\party_booking_config": the regions as the Lua table "map_list",
// after the entry for any region (script region 1, with one map of the same name).
std::string WritePartyBookingConfig(const std::vector<BookingRegionRow>& regions, const std::string& anyRegion = "All");
// "lua files\seekparty\party_booking_function": queryRegionInfo and queryMapInfo over
// that table.
std::string PartyBookingFunctionScript();

}  // namespace tol::tools
