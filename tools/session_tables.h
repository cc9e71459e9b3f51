// Writers of the text tables the session reads at start (items, cards, maps, sounds,
// pets and monsters), for tests, fuzz seeds and the demo folder. Every line ends with
// a carriage return and a line feed, as the table files of the game have them.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tol::tools {

// One record of "item.txt": an id, the identified name and description, then either
// the copy mark or the unidentified name and description.
struct ItemScriptRecord {
    int id = 0;
    std::string name;
    std::vector<std::string> desc;
    bool copy = false;  // "idenitfied equal unidentified"
    std::string unidentifiedName;
    std::vector<std::string> unidentifiedDesc;
};
std::string WriteItemScript(const std::vector<ItemScriptRecord>& records);

// '#'-ended fields, one row per line.
std::string WriteTokenTable(const std::vector<std::vector<std::string>>& rows);
// The description format: an id line ("id#") then the lines of that id, closed by "#".
std::string WriteDescriptionTable(const std::vector<std::pair<int, std::vector<std::string>>>& entries);

// "mapPosTable.txt": the group count line, then one region per line.
struct MapPosRow {
    int group = 0;
    std::string name;
    int left = 0, top = 0, right = 0, bottom = 0;
};
std::string WriteMapPosTable(int groupCount, const std::vector<MapPosRow>& rows);
// The demo's world-map regions (one area): the map's file, the preview's caption and
// the rectangle on the 1280 x 1024 reference screen.
struct DemoWorldRegion {
    const char* file;
    const char* label;
    int left, top, right, bottom;
};
const std::vector<DemoWorldRegion>& DemoWorldRegions();
// "MapInfoTable.scp": one row of 21 numbers per line under a comment line.
std::string WriteMapInfoTable(const std::vector<std::array<int, 21>>& rows);

// The XML tables: each element as (path of element names, text).
std::string WriteXmlTable(const std::string& root,
                          const std::vector<std::pair<std::vector<std::string>, std::string>>& leaves);

// Every table file the session reads at start, with rows of this project's own making
// for the demo folder (the game's real rows are game data this project does not have):
// (file name below "data\", bytes).
std::vector<std::pair<std::string, std::string>> DemoSessionTables();

// The demo's English text of a message id (demo_msg_strings.cpp); null for an id it
// leaves to the client's built-in text.
const char* DemoMsgText(int id);

// The Lua scripts the session calls into at start (option, hot-key, job and accessory
// name scripts), with demo rows: (script name below "data\" without ".lua", text).
std::vector<std::pair<std::string, std::string>> DemoSessionScripts();

}  // namespace tol::tools
