// The session's map table files: the first byte picks the parser (view points, fog,
// world-map regions, map-property rows, keyed numbers); the rest is the file. The
// lookups then run over what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "session/tables/map_tables.h"
#include "session/tables/number_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
    case 0:
    case 1: {
        const auto table = ParseKeyedValueTable(text, data[0] % 2 ? kViewPointValues : kFogValues);
        for (const auto& [key, values] : table) {
            FindInSortedTable(table, BaseMapName(key));
            for (const std::string& v : values) FogColourValue(v);
        }
        break;
    }
    case 2: {
        MapPosTable table;
        ParseMapPosTable(text, table);
        for (auto& group : table.groups)
            for (auto& [name, rect] : group) rect = ScaleMapPosRect(rect, 1024, 768);
        break;
    }
    case 3: {
        int32_t rows[kMapPropertyTypes][kMapPropertyColumns] = {};
        if (ParseMapInfoTable(text, rows) > kMapPropertyTypes * kMapPropertyColumns) return 1;
        break;
    }
    default: {
        KeyedNumberTable table;
        ParseKeyedNumberTable(text, table);
        break;
    }
    }
    BaseMapName(text);
    return 0;
}
