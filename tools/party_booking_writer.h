// Party booking fixtures: the 48-byte advertisement record the zone server sends, and
// the booking feature's two Lua scripts (its regions with their maps, and the two query
// functions the client calls), for tests, fuzz seeds and the demo folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PartyBookingRecord;

namespace tol::tools {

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

// "lua files\seekparty\party_booking_config": the regions as a Lua table.
std::string WritePartyBookingConfig(const std::vector<BookingRegionRow>& regions);
// "lua files\seekparty\party_booking_function": queryRegionInfo and queryMapInfo over
// that table.
std::string PartyBookingFunctionScript();

}  // namespace tol::tools
