/*
 * Fills the session's per-map tables from text files and answers queries by map name, item id or
 * region. The loaders go through the shared token reader, or read a file whole and hand it to one
 * of the Parse functions, which write to their arguments alone. Name-keyed tables are sorted at
 * load, because the getters search them by bisection and fall back to a default when nothing
 * matches. ResetMapPosEntries has to follow LoadMapPosTable once a renderer exists, since it
 * scales the world-map rectangles in place. Vectors returned by reference live in the tables, so a
 * reload invalidates them.
 */
#include "session/tables/map_tables.h"

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/globals.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "render/renderer.h"
#include "session/session.h"
#include "session/session_internal.h"
#include "session/session_seams.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMsgUnknownMap = 187;
constexpr const char* kDefaultBgm = "bgm\\01.mp3";
constexpr const char* kMapInfoFailed = "Load MapInfoTable Failed!";
// Room set aside before reading, not a limit: the vectors grow past it for a longer file.
constexpr size_t kTableReserve = 512;
constexpr size_t kMapInfoTokenMax = 15;

// The bytes are copied with their length, so the text outlives the CFile. A file that cannot be
// opened leaves out untouched.
bool ReadWhole(const char* name, std::string& out) {
    CFile file;
    if (!file.Open(name, 0)) return false;
    out.assign(reinterpret_cast<const char*>(file.GetBuf()), file.GetLength());
    return true;
}

// The copy gives atoi the terminator that a string_view lacks. Text that does not begin with a
// number gives 0.
int ToInt(std::string_view token) { return std::atoi(std::string(token).c_str()); }

// Lists of 9 or 4 empty strings, so a caller can index the result even for a map without a record.
// They are static because the getters hand them out by reference.
const std::vector<std::string>& DefaultValues(int count) {
    static const std::vector<std::string> kViewPoint(kViewPointValues);
    static const std::vector<std::string> kFog(kFogValues);
    return count == kViewPointValues ? kViewPoint : kFog;
}

// The first rectangle is taken whole, set flag included; growing from a zero box would pull left
// and top down to 0.
void Grow(MapPosRect& box, bool& boxSet, const MapPosRect& r) {
    if (!boxSet) {
        box = r;
        boxSet = true;
        return;
    }
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
}

// A token table of (key, value) pairs in file order; a trailing key without a value
// is dropped.
template <typename V, typename Convert>
bool LoadPairTable(CTableReader& reader, const char* file, SortedNameTable<V>& table, Convert convert) {
    table.clear();
    table.reserve(kTableReserve);
    std::vector<const char*> tokens;
    const bool ok = reader.Read(tokens, file, CTableReader::FIELDS);
    // Keys are copied into strings, but in the two name tables the value is the bare token
    // pointer, so the text behind it must live as long as the table.
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) table.emplace_back(tokens[i], convert(tokens[i + 1]));
    SortNameTable(table);
    return ok;
}

// The view-point and fog files, parsed from the whole file as the file layer gives it.
bool LoadKeyedValueFile(const char* file, int values, SortedNameTable<std::vector<std::string>>& table) {
    // Cleared before the read, so after a failed open the getters give their defaults and not old
    // records.
    table.clear();
    std::string text;
    if (!ReadWhole(file, text)) return false;
    table = ParseKeyedValueTable(text, values);
    return true;
}

}  // namespace

std::string BaseMapName(std::string_view name) {
    const size_t at = name.rfind('@');
    std::string out(name);
    if (at != std::string_view::npos && at >= 4) out.erase(at - 4, 3);
    return out;
}

uint32_t FogColourValue(std::string_view text) { return static_cast<uint32_t>(HexToInt(std::string(text).c_str())); }

// start marks where the present token begins. With values = 4, "a.rsw#1#2#3#4#" gives one record
// with key "a.rsw" and the list 1, 2, 3, 4. A record still short of its count when the text ends
// is dropped.
SortedNameTable<std::vector<std::string>> ParseKeyedValueTable(std::string_view text, int values) {
    SortedNameTable<std::vector<std::string>> table;
    std::string key;
    std::vector<std::string> list;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            start = i + 1;
            continue;
        }
        if (c != '#') continue;
        std::string token(text.substr(start, i - start));
        start = i + 1;
        // An empty token in the key's place leaves key empty, so the next token becomes the key;
        // among the values an empty token counts.
        if (key.empty()) {
            key = std::move(token);
            continue;
        }
        list.push_back(std::move(token));
        if (static_cast<int>(list.size()) == values) {
            table.emplace_back(std::move(key), std::move(list));
            key.clear();
            list.clear();
        }
    }
    // The sort is stable and the search lands on the first of equal keys, so the earlier of two
    // records for one map wins.
    SortNameTable(table);
    return table;
}

// After the count, records have six fields: group, name, left, top, right, bottom. Records before
// the count, or with a group outside 0 .. groupCount - 1, are read through but not stored.
bool ParseMapPosTable(std::string_view text, MapPosTable& table) {
    table.groups.clear();
    table.byName.clear();
    table.groupBoxes.clear();
    table.groupCount = -1;
    table.scaled = 0;

    int current = 0;
    MapPosRect box;
    bool boxSet = false;
    int tokenIndex = 0;
    int group = 0;
    std::string name;
    MapPosRect rect;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            start = i + 1;
            continue;
        }
        // Later '@' characters are plain text, so a region name may hold one. start stays put
        // here, so a line break must part the count from the first record.
        if (c == '@' && table.groupCount == -1) {
            const int count = ToInt(text.substr(start, i - start));
            if (count > kMaxMapPosGroups) {
                table.groups.clear();
                return false;
            }
            table.groupCount = count < 0 ? 0 : count;
            table.groups.assign(static_cast<size_t>(table.groupCount), {});
            continue;
        }
        if (c != '#') continue;
        const std::string_view token = text.substr(start, i - start);
        start = i + 1;
        switch (tokenIndex) {
        case 0:
            group = ToInt(token);
            // A new group number closes the box of the run before it. Records of one group must
            // stand together, because a later run starts a fresh box that replaces the stored one.
            if (group != current && boxSet) {
                table.groupBoxes[current] = box;
                boxSet = false;
            }
            current = group;
            break;
        case 1: name.assign(token); break;
        case 2: rect.left = ToInt(token); break;
        case 3: rect.top = ToInt(token); break;
        case 4: rect.right = ToInt(token); break;
        case 5:
            rect.bottom = ToInt(token);
            rect.set = 1;
            if (group >= 0 && group < table.groupCount) {
                table.groups[static_cast<size_t>(group)][name] = rect;
                table.byName[name] = rect;
                Grow(box, boxSet, rect);
            }
            break;
        }
        tokenIndex = (tokenIndex + 1) % 6;
    }
    // The last run has no following group number to close it.
    if (boxSet) table.groupBoxes[current] = box;
    return true;
}

// Value 25, counted from 0, lands in row 1, column 4. Lines must end in "\r\n": '\r' skips two
// characters, and '\n' alone does not end a token. A comment needs a blank before it for the same
// reason. A word that is no number still takes a place, as 0.
int ParseMapInfoTable(std::string_view text, int32_t (&rows)[kMapPropertyTypes][kMapPropertyColumns]) {
    constexpr int kMax = kMapPropertyTypes * kMapPropertyColumns;
    int count = 0;
    size_t i = 0;
    while (i < text.size() && count < kMax) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\r') {
            i += 2;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '/') {
            ++i;
        } else {
            const size_t first = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
            const std::string token(text.substr(first, std::min(i - first, kMapInfoTokenMax)));
            rows[count / kMapPropertyColumns][count % kMapPropertyColumns] = std::atoi(token.c_str());
            ++count;
        }
    }
    return count;
}

// For 800 x 600, x = 640 becomes 400, and y = 512 becomes 512 * 583 / 1024 + 0.5 = 292, plus 17 =
// 309. The strip keeps its height at any resolution.
MapPosRect ScaleMapPosRect(const MapPosRect& r, int width, int height) {
    auto sx = [width](int32_t x) { return static_cast<int32_t>(static_cast<float>(x) * width / 1280.0f + 0.5f); };
    auto sy = [height](int32_t y) {
        return static_cast<int32_t>(static_cast<float>(y) * (height - 17) / 1024.0f + 0.5f) + 17;
    };
    MapPosRect out = r;
    out.left = sx(r.left);
    out.right = sx(r.right);
    out.top = sy(r.top);
    out.bottom = sy(r.bottom);
    return out;
}

bool CSession::LoadMapNameTable() {
    return LoadPairTable(m_tableReader, "mapNameTable.txt", m_mapNameTable, [](const char* v) { return v; });
}

bool CSession::LoadMp3NameTable() {
    return LoadPairTable(m_tableReader, "mp3NameTable.txt", m_mp3NameTable, [](const char* v) { return v; });
}

bool CSession::LoadMapObjLightTable() {
    return LoadPairTable(m_tableReader, "mapObjLightTable.txt", m_mapObjLightTable,
                         [](const char* v) { return static_cast<uint8_t>(std::strcmp(v, "off") == 0 ? 0 : 1); });
}

bool CSession::LoadIndoorRswTable() {
    m_indoorRswTable.clear();
    std::vector<const char*> tokens;
    m_tableReader.Read(tokens, "indoorRswTable.txt", CTableReader::FIELDS);
    m_indoorRswTable.assign(tokens.begin(), tokens.end());
    // IsIndoorMap uses binary_search, which needs this order.
    std::sort(m_indoorRswTable.begin(), m_indoorRswTable.end());
    return true;
}

bool CSession::LoadBuyingStoreItemList() {
    m_buyingStoreItemIds.clear();
    m_buyingStoreItemIds.reserve(kTableReserve);
    std::vector<const char*> tokens;
    const bool ok = m_tableReader.Read(tokens, "BuyingStoreItemList.txt", CTableReader::FIELDS);
    for (const char* t : tokens) m_buyingStoreItemIds.push_back(std::atoi(t));
    return ok;
}

bool CSession::LoadViewPointTable() {
    return LoadKeyedValueFile("ViewPointTable.txt", kViewPointValues, m_viewPointTable);
}

bool CSession::LoadFogParameterTable() {
    return LoadKeyedValueFile("fogParameterTable.txt", kFogValues, m_fogParameterTable);
}

// A file that cannot be opened leaves the old table standing, while one with too many groups
// leaves it empty.
bool CSession::LoadMapPosTable() {
    std::string text;
    if (!ReadWhole("mapPosTable.txt", text)) return false;
    return ParseMapPosTable(text, m_mapPosTable);
}

bool CSession::LoadMapInfoTable() {
    std::string text;
    if (!ReadWhole("MapInfoTable.scp", text)) {
        // For Korea the rows keep what they held and a message appears; elsewhere they are zeroed
        // silently.
        if (g_serviceType == ServiceType::Korea)
            ErrorMessageBox(kMapInfoFailed);
        else
            std::memset(m_mapInfoTable, 0, sizeof m_mapInfoTable);
        return false;
    }
    ParseMapInfoTable(text, m_mapInfoTable);
    return true;
}

const char* CSession::GetMapDisplayName(const char* mapName) const {
    const char* const* name = FindInSortedTable(m_mapNameTable, BaseMapName(mapName ? mapName : ""));
    return name ? *name : MsgStr(kMsgUnknownMap);
}

const char* CSession::GetMapBgmName(const char* mapName) const {
    const char* const* name = FindInSortedTable(m_mp3NameTable, BaseMapName(mapName ? mapName : ""));
    return name ? *name : kDefaultBgm;
}

bool CSession::IsIndoorMap(const char* mapName) const {
    return std::binary_search(m_indoorRswTable.begin(), m_indoorRswTable.end(), BaseMapName(mapName ? mapName : ""));
}

const std::vector<std::string>& CSession::GetViewPoint(const char* mapName, int* found) const {
    const auto* values = FindInSortedTable(m_viewPointTable, BaseMapName(mapName ? mapName : ""));
    if (found) *found = values ? 1 : 0;
    return values ? *values : DefaultValues(kViewPointValues);
}

const std::vector<std::string>& CSession::GetFogParameter(const char* mapName, int* found) const {
    const auto* values = FindInSortedTable(m_fogParameterTable, BaseMapName(mapName ? mapName : ""));
    if (found) *found = values ? 1 : 0;
    return values ? *values : DefaultValues(kFogValues);
}

// Looks up the name as given, without BaseMapName, so an instance map needs its own line. A map
// not listed counts as lit.
int CSession::GetMapObjLight(const char* mapName) const {
    const uint8_t* on = FindInSortedTable(m_mapObjLightTable, mapName ? mapName : "");
    return on ? *on : 1;
}

bool CSession::IsGuildWarMap() const {
    return session_detail::GameModeRuns() && CallSeamOr(GetSessionWorldSeam().isGuildWarMap, false);
}

bool CSession::IsBattleMap() const {
    return session_detail::GameModeRuns() && CallSeamOr(GetSessionWorldSeam().isBattleMap, false);
}

bool CSession::IsBuyingStoreItemId(int id) const {
    return std::find(m_buyingStoreItemIds.begin(), m_buyingStoreItemIds.end(), id) != m_buyingStoreItemIds.end();
}

void CSession::ResetMapPosEntries() {
    // Scaling works in place, so a second pass would shrink or stretch the results of the first.
    // Parsing resets the flag; without a renderer it stays 0 and a later call can still do the
    // work.
    if (m_mapPosTable.scaled || !g_renderer) return;
    const int w = g_renderer->m_width, h = g_renderer->m_height;
    for (auto& group : m_mapPosTable.groups)
        for (auto& [name, rect] : group) rect = ScaleMapPosRect(rect, w, h);
    for (auto& [number, rect] : m_mapPosTable.groupBoxes) rect = ScaleMapPosRect(rect, w, h);
    m_mapPosTable.scaled = 1;
}

// byName keeps reference coordinates and is scaled per call, which is why ResetMapPosEntries must
// leave it alone. An unknown region gives a zero rectangle with set = 0.
MapPosRect CSession::GetMapPosRect(const std::string& region, int* found) const {
    auto it = m_mapPosTable.byName.find(region);
    if (found) *found = it != m_mapPosTable.byName.end() ? 1 : 0;
    if (it == m_mapPosTable.byName.end()) return {};
    if (!g_renderer) return it->second;
    return ScaleMapPosRect(it->second, g_renderer->m_width, g_renderer->m_height);
}
