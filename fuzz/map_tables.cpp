// The session's map table files: the first byte picks the parser (view points, fog,
// world-map regions, map-property rows, keyed numbers) or the session's loader of a
// table file (map names, music, object lights, indoor maps, buying-store items), which
// reads the rest as that file; the lookups then run over what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "session/session.h"
#include "session/table_reader.h"
#include "session/tables/map_tables.h"
#include "session/tables/number_tables.h"

namespace {

// The table loaders of the session, each over the input as its file; then the lookups
// the map load and the buying store make, with a name taken from the input.
void LoadSessionTable(int pick, std::string_view text) {
    const std::vector<uint8_t> file(text.begin(), text.end());
    SetTableFileAccess({nullptr, [&file](const std::string&) { return std::optional<std::vector<uint8_t>>(file); }});
    static CSession session;
    const std::string name(text.substr(0, text.find_first_of("#\r\n")));
    switch (pick) {
    case 0:
        session.LoadMapNameTable();
        session.GetMapDisplayName(name.c_str());
        break;
    case 1:
        session.LoadMp3NameTable();
        session.GetMapBgmName(name.c_str());
        break;
    case 2:
        session.LoadMapObjLightTable();
        session.GetMapObjLight(name.c_str());
        break;
    case 3:
        session.LoadIndoorRswTable();
        session.IsIndoorMap(name.c_str());
        break;
    default:
        session.LoadBuyingStoreItemList();
        session.IsBuyingStoreItemId(static_cast<int>(text.size()));
        break;
    }
    SetTableFileAccess({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 10) {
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
    case 4: {
        KeyedNumberTable table;
        ParseKeyedNumberTable(text, table);
        break;
    }
    default: LoadSessionTable(data[0] % 10 - 5, text); break;
    }
    BaseMapName(text);
    return 0;
}
