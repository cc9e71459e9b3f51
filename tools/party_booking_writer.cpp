/*
 * Builds party booking test data: the binary advertisement record and the Lua text of the region
 * table and its query functions. The two scripts meet in the global map_list, which the query
 * functions read when called, so the table's script must have run by then. Position in that table
 * is the region number, which makes the order of the rows part of the data.
 */
#include "tools/party_booking_writer.h"

#include "platform/base/byte_io.h"

#include <utility>

namespace tol::tools {

namespace {

// Makes a Lua string literal; an unescaped quote, backslash or line break would end or break it.
// Bytes other than these three pass unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

PartyBookingRecord BookingRecord(int32_t key, uint16_t location, int16_t level, const PartyBookingJobs& jobs,
                                 std::string name) {
    PartyBookingRecord r;
    r.key = key;
    r.name = std::move(name);
    r.registerTime = kBookingFixtureTime;
    r.level = level;
    r.location = location;
    r.jobs = jobs;
    return r;
}

// Field order is the wire layout. Level goes before location, the reverse of BookingRecord's
// parameters, and both are 16 bits wide, so a swap would not change the size.
std::vector<uint8_t> WritePartyBookingRecord(const PartyBookingRecord& record) {
    ByteWriter w;
    w.i32(record.key).fixedString(record.name, PartyBookingRecord::kNameSize).u32(record.registerTime);
    w.i16(record.level).u16(record.location);
    for (const int16_t job : record.jobs) w.i16(job);
    return w.data();
}

std::string WritePartyBookingConfig(const std::vector<BookingRegionRow>& regions, const std::string& anyRegion) {
    auto row = [](const BookingRegionRow& region) {
        std::string out = "  { name = " + Quoted(region.name) + ", maps = {";
        for (const BookingMapRow& map : region.maps)
            out += " {" + Quoted(map.name) + ", " + std::to_string(map.value[0]) + ", " + std::to_string(map.value[1]) +
                   ", " + std::to_string(map.value[2]) + "},";
        return out + " } },\n";
    };
    std::string out =
        "-- The booking regions in order, each with its maps (name and value bytes); the\n"
        "-- first stands for any region and any map.\n"
        "map_list = {\n";
    // Must stay the first row, or every region number shifts by one.
    out += row({anyRegion, {{anyRegion, {0, 0, 0}}}});
    for (const BookingRegionRow& region : regions) out += row(region);
    return out + "}\n";
}

// The test of region before its maps are indexed keeps an unknown region from raising an error; it
// gives nil and three zeros, as an unknown map does.
std::string PartyBookingFunctionScript() {
    return "-- Region 1 is any region, the others follow from 2; maps are numbered from 1 and\n"
           "-- nil ends each list.\n"
           "function queryRegionInfo(i)\n"
           "  local region = map_list[i]\n"
           "  if region == nil then return i, nil end\n"
           "  return i, region.name\n"
           "end\n"
           "function queryMapInfo(r, k)\n"
           "  local region = map_list[r]\n"
           "  local map = region and region.maps[k]\n"
           "  if map == nil then return r, k, nil, 0, 0, 0 end\n"
           "  return r, k, map[1], map[2], map[3], map[4]\n"
           "end\n";
}

}  // namespace tol::tools
