// The per-map tables of the session: display names, music, object light, indoor maps,
// camera view points, fog, the world-map regions and the map-property rows. Name-keyed
// tables are vectors sorted in byte order and searched by bisection.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A sorted table of (key, value) by key in strcmp order.
template <typename V>
using SortedNameTable = std::vector<std::pair<std::string, V>>;

inline constexpr int kViewPointValues = 9;
inline constexpr int kFogValues = 4;
inline constexpr int kMapPropertyTypes = 30;
inline constexpr int kMapPropertyColumns = 21;
// A world-map file that names more groups than this is refused.
inline constexpr int kMaxMapPosGroups = 1000;

// A rectangle of the world map, laid out for 1280 x 1024 under a 17-pixel title strip.
struct MapPosRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t set = 0;
};

struct MapPosTable {
    int32_t groupCount = -1;
    std::vector<std::map<std::string, MapPosRect>> groups;
    std::map<std::string, MapPosRect> byName;
    std::map<int32_t, MapPosRect> groupBoxes;
    int32_t scaled = 0;
};

// The instance rule: with a last '@' that has at least four characters before it, the
// three characters that begin four places before the '@' go.
std::string BaseMapName(std::string_view name);

// The fog colour text: a two-character prefix, then hexadecimal digits read from the
// last one leftwards; any other character still takes its four-bit place.
uint32_t FogColourValue(std::string_view text);

// Parsers over a whole file text, for the loaders and their tests.
// View-point and fog files: records of a key and `values` texts, each ended by '#'.
SortedNameTable<std::vector<std::string>> ParseKeyedValueTable(std::string_view text, int values);
// "mapPosTable.txt"; the table is emptied first. False when the text names more
// groups than kMaxMapPosGroups (the table is then left empty).
bool ParseMapPosTable(std::string_view text, MapPosTable& table);
// "MapInfoTable.scp": numbers in row-major order into the 30 x 21 rows, at most 630;
// the values the text does not reach stay as they are. Returns the count read.
int ParseMapInfoTable(std::string_view text, int32_t (&rows)[kMapPropertyTypes][kMapPropertyColumns]);
// A rectangle of the reference screen scaled to width x height.
MapPosRect ScaleMapPosRect(const MapPosRect& rect, int width, int height);

template <typename V>
const V* FindInSortedTable(const SortedNameTable<V>& table, std::string_view key) {
    size_t lo = 0, hi = table.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (std::string_view(table[mid].first) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < table.size() && table[lo].first == key) return &table[lo].second;
    return nullptr;
}

template <typename V>
void SortNameTable(SortedNameTable<V>& table) {
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}
