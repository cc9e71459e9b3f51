/*
 * Builds the demo session's text tables and Lua scripts in memory and returns them as strings,
 * leaving it to the caller to store them. Each small writer turns rows into the text of one table
 * format, and DemoSessionTables feeds them the demo rows and pairs each result with its file name.
 * DemoSessionScripts does the same for Lua, starting from the list OptionScripts returns. Item ids
 * and map file names recur across the tables, so one new item or map may need rows in several.
 * Apart from XML leaf text, input goes out unescaped, so a '#' in a field reads as a field end.
 */
#include "tools/session_tables.h"

#include "app/msg_str.h"
#include "tools/option_scripts.h"
#include "tools/party_booking_writer.h"

#include <string_view>

namespace tol::tools {

namespace {

// A plain character pointer, so two literals cannot be joined with it directly; that is why some
// expressions below start with std::string(...).
constexpr const char* kEnd = "\r\n";

// A description block: its lines, the last one closed by '#'.
void AppendBlock(std::string& out, const std::vector<std::string>& lines) {
    // Stops before the last line, which needs the '#'. Writing the test as i + 1 < size keeps an
    // empty list from wrapping size() - 1 round to a huge number.
    for (size_t i = 0; i + 1 < lines.size(); ++i) out += lines[i] + kEnd;
    // {"A", "B"} gives "A", then "B#", each on its own line. An empty list still gives a lone "#",
    // so the block keeps its end mark.
    out += (lines.empty() ? std::string() : lines.back()) + "#" + kEnd;
}

// Works one input character at a time and never rescans its output, so the '&' of an entity it has
// just written is not escaped again: "a<b&c" becomes "a&lt;b&amp;c". Quotes pass unchanged, which
// is fine for text between tags but would not do for attribute values.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

}  // namespace

// Records follow each other with no separator, so a reader has to count '#' marks: id, name,
// description, then either the copy mark or two more fields. The demo's 1201 record takes the long
// form: "1201#", "Knife#", "A demo dagger.#", "Dagger#", "An unknown dagger.#".
std::string WriteItemScript(const std::vector<ItemScriptRecord>& records) {
    std::string out;
    for (const ItemScriptRecord& r : records) {
        out += std::to_string(r.id) + "#" + kEnd;
        out += r.name + "#" + kEnd;
        AppendBlock(out, r.desc);
        // The mark stands in for both unidentified fields, so unidentifiedName and
        // unidentifiedDesc are ignored when copy is set. Its odd spelling is part of the data and
        // matches the one in the header.
        if (r.copy) {
            out += std::string("idenitfied equal unidentified#") + kEnd;
            continue;
        }
        out += r.unidentifiedName + "#" + kEnd;
        AppendBlock(out, r.unidentifiedDesc);
    }
    return out;
}

// The last field gets its '#' too: {"1201", "17", "0"} becomes "1201#17#0#". An empty row leaves a
// bare line end, and no rows at all give an empty string.
std::string WriteTokenTable(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (const std::string& field : row) out += field + "#";
        out += kEnd;
    }
    return out;
}

// Unlike the blocks in WriteItemScript, the closing '#' stands on a line of its own, after the
// last text line. Id 1201 with one line gives "1201#", "A demo process line.", "#"; an id without
// lines gives just the first and the last of these.
std::string WriteDescriptionTable(const std::vector<std::pair<int, std::vector<std::string>>>& entries) {
    std::string out;
    for (const auto& [id, lines] : entries) {
        out += std::to_string(id) + "#" + kEnd;
        for (const std::string& line : lines) out += line + kEnd;
        out += std::string("#") + kEnd;
    }
    return out;
}

// The count line ends in '@' where the rows use '#'. groupCount is written as given and is not
// compared with the group numbers in the rows, so the caller keeps the two in step. The first demo
// region comes out as "0#demo.rsw#480#380#760#620#".
std::string WriteMapPosTable(int groupCount, const std::vector<MapPosRow>& rows) {
    std::string out = std::to_string(groupCount) + "@" + kEnd;
    for (const MapPosRow& r : rows)
        out += std::to_string(r.group) + "#" + r.name + "#" + std::to_string(r.left) + "#" + std::to_string(r.top) +
               "#" + std::to_string(r.right) + "#" + std::to_string(r.bottom) + "#" + kEnd;
    return out;
}

std::string WriteMapInfoTable(const std::vector<std::array<int, 21>>& rows) {
    std::string out = std::string("// one row per map property type, 21 columns") + kEnd;
    for (const auto& row : rows) {
        // The tab goes before each column but the first, so a row has 20 tabs for its 21 numbers
        // and none at the end.
        for (size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + std::to_string(row[i]);
        out += kEnd;
    }
    return out;
}

// Turns a flat list of leaves into nested elements. Neighbouring leaves with the same parents
// share them; leaves with equal parents that are not next to each other get the parent elements
// written a second time, so the order of the list shapes the file. Element names are not escaped
// and must be valid XML names already.
std::string WriteXmlTable(const std::string& root,
                          const std::vector<std::pair<std::vector<std::string>, std::string>>& leaves) {
    std::string out = "<" + root + ">" + kEnd;
    // The parent elements now open below the root, outermost first. The root is not held here, so
    // it gets its own closing tag at the end.
    std::vector<std::string> open;
    // Closes elements from the innermost outwards until only keep of them are open, which keeps
    // the tags properly nested.
    auto close = [&](size_t keep) {
        while (open.size() > keep) {
            out += "</" + open.back() + ">" + kEnd;
            open.pop_back();
        }
    };
    for (const auto& [path, text] : leaves) {
        // An empty path has no leaf name, and both path.end() - 1 and path.back() below need at
        // least one element.
        if (path.empty()) continue;
        const std::vector<std::string> parents(path.begin(), path.end() - 1);
        size_t common = 0;
        while (common < open.size() && common < parents.size() && open[common] == parents[common]) ++common;
        // With "poring", "_85" open from the "action" leaf, the "loopType" leaf finds common = 2,
        // so nothing is closed or opened and both leaves end up in the same "_85". A leaf under
        // another monster would give common = 0 and close both first. This must come before the
        // new parents are opened, or they would land inside the old ones.
        close(common);
        for (size_t i = common; i < parents.size(); ++i) {
            out += "<" + parents[i] + ">" + kEnd;
            open.push_back(parents[i]);
        }
        out += "<" + path.back() + ">" + XmlEscaped(text) + "</" + path.back() + ">" + kEnd;
    }
    close(0);
    out += "</" + root + ">" + kEnd;
    return out;
}

// The list keeps the order of the add calls, and names are relative to the data folder. The files
// are independent strings, so nothing checks here that an id used in one table exists in another.
std::vector<std::pair<std::string, std::string>> DemoSessionTables() {
    // Rows of this project's making: a few items, cards, maps and monsters so that
    // every table exists and reads; none of it is the game's own data.
    std::vector<std::pair<std::string, std::string>> files;
    auto add = [&](const char* name, std::string bytes) { files.emplace_back(name, std::move(bytes)); };

    // Of these records only 1201 has copy = false, so it is the one that puts the unidentified
    // fields into the demo file. The ids here are the same nine that the two resource name tables
    // below list.
    add("item.txt", WriteItemScript({
                        {501, "Red_Potion", {"A demo potion.", "Restores a little HP."}, true, {}, {}},
                        {1201, "Knife", {"A demo dagger."}, false, "Dagger", {"An unknown dagger."}},
                        {2101, "Guard", {"A demo shield."}, true, {}, {}},
                        {4001, "Demo_Card", {"A demo card."}, true, {}, {}},
                        {7101, "Old_Tale", {"A demo book: read it from its item window."}, true, {}, {}},
                        {12500, "Store_Catalog", {"Use it to search the stalls of the map."}, true, {}, {}},
                        {502, "Orange_Potion", {"A demo potion the shop sells."}, true, {}, {}},
                        {994, "Flame_Heart", {"A warm stone the alchemist converts."}, true, {}, {}},
                        {611, "Magnifier", {"Use it to appraise an unknown item."}, true, {}, {}},
                    }));
    // Fields are the item id and a resource name. The next table holds the same rows, so a change
    // to one normally belongs in both.
    add("Num2ItemResNameTable.txt", WriteTokenTable({{"501", "red_potion"},
                                                     {"1201", "knife"},
                                                     {"2101", "guard"},
                                                     {"4001", "card"},
                                                     {"7101", "book"},
                                                     {"12500", "catalog"},
                                                     {"994", "flame_heart"},
                                                     {"611", "magnifier"},
                                                     {"502", "orange_potion"}}));
    add("IdNum2ItemResNameTable.txt", WriteTokenTable({{"501", "red_potion"},
                                                       {"1201", "knife"},
                                                       {"2101", "guard"},
                                                       {"4001", "card"},
                                                       {"7101", "book"},
                                                       {"12500", "catalog"},
                                                       {"994", "flame_heart"},
                                                       {"611", "magnifier"},
                                                       {"502", "orange_potion"}}));
    add("itemSlotTable.txt", WriteTokenTable({{"1201", "2"}, {"2101", "32"}, {"4001", "2"}}));
    add("itemParamTable.txt", WriteTokenTable({{"1201", "17", "0"}}));
    add("itemSlotCountTable.txt", WriteTokenTable({{"1201", "3"}, {"2101", "1"}}));
    add("CardItemNameTable.txt", WriteTokenTable({{"4001"}}));
    add("Num2CardIllustNameTable.txt", WriteTokenTable({{"4001", "demo_card"}}));
    add("CardPrefixNameTable.txt", WriteTokenTable({{"4001", "Demo"}}));
    // No rows give a file of zero bytes, but the entry stays in the list so that the file itself
    // is still created by whoever writes the list out.
    add("CardPostfixNameTable.txt", WriteTokenTable({}));
    add("BookItemNameTable.txt", WriteTokenTable({{"7101"}}));
    add("MetalProcessItemList.txt", WriteDescriptionTable({{1201, {"A demo process line."}}}));

    // "demo.rsw" is the demo map (DemoMapFiles).
    add("mapNameTable.txt", WriteTokenTable({{"login.rsw", "Login"}, {"demo.rsw", "Demo Map"}}));
    add("mp3NameTable.txt", WriteTokenTable({{"demo.rsw", "bgm\\01.mp3"}}));
    add("mapObjLightTable.txt", WriteTokenTable({{"demo", "on"}}));
    add("indoorRswTable.txt", WriteTokenTable({{"demo_inside.rsw"}}));
    add("ViewPointTable.txt",
        WriteTokenTable({{"demo.rsw", "230", "170", "300", "-360", "360", "0", "-25", "-65", "-45"}}));
    add("fogParameterTable.txt", WriteTokenTable({{"demo.rsw", "0.1", "0.9", "0xFFC0C0C0", "0.5"}}));
    add("BuyingStoreItemList.txt", WriteTokenTable({{"501"}}));
    std::vector<MapPosRow> regions;
    // The rectangles come from DemoWorldRegions, so the table and other users of that list share
    // one set of numbers. Each region goes into group 0, which matches the count of 1 passed
    // below; the label is not written.
    for (const DemoWorldRegion& r : DemoWorldRegions())
        regions.push_back({0, r.file, r.left, r.top, r.right, r.bottom});
    add("mapPosTable.txt", WriteMapPosTable(1, regions));
    // The vector value-initialises its arrays, so this is 30 rows of 21 zeros.
    std::vector<std::array<int, 21>> rows(30);
    add("MapInfoTable.scp", WriteMapInfoTable(rows));

    add("PetTalkTable.xml", WriteXmlTable("monster_talk_table", {{{"poring", "noting", "stand"}, "Demo pet line."}}));
    add("MonsterSkillInfo.xml", WriteXmlTable("Monster_Action_Table", {{{"poring", "_85", "action"}, "3"},
                                                                       {{"poring", "_85", "loopType"}, "1"}}));
    add("MonsterTalkTable.xml",
        WriteXmlTable("enemy_monster_talk_table", {{{"poring", "attack"}, "Demo monster line."}}));
    add("manner.txt", WriteTokenTable({}));

    // The message texts, one field per message id: the demo's English words, else the
    // client's built-in text (those left are Latin: formats and command words).
    std::string messages;
    // A field's place in the file stands for its id: the first line is MSI_FIRST and MSI_LAST is
    // included. An id with no text from either source must therefore still write its "#", or each
    // later message would move up by one.
    for (int id = MSI_FIRST; id <= MSI_LAST; ++id) {
        const char* text = DemoMsgText(id);
        if (!text) text = GetBuiltInMsgStr(id);
        // Building a std::string from a null pointer is undefined, hence the test for an id that
        // has no text at all.
        messages += std::string(text ? text : "") + "#" + kEnd;
    }
    add("msgStringTable.txt", std::move(messages));
    return files;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The two rectangles do not overlap: the first ends at x = 760 and the second starts at
// 800.
const std::vector<DemoWorldRegion>& DemoWorldRegions() {
    static const std::vector<DemoWorldRegion> regions = {
        {"demo.rsw", "Demo", 480, 380, 760, 620},
        {"demo_inside.rsw", "Inside", 800, 380, 1000, 620},
    };
    return regions;
}

// Names use doubled backslashes in the source and carry no ".lua". The option scripts come first
// and the demo's own are appended after them.
std::vector<std::pair<std::string, std::string>> DemoSessionScripts() {
    std::vector<std::pair<std::string, std::string>> scripts = OptionScripts();
    // The booking feature's one demo region, holding the demo map.
    scripts.emplace_back("Lua Files\\seekparty\\party_booking_config",
                         WritePartyBookingConfig({{"Demo Fields", {{"demo", {1, 0, 0}}}}}));
    scripts.emplace_back("Lua Files\\seekparty\\party_booking_function", PartyBookingFunctionScript());
    // Some scripts depend on others. ChatWndInfo_F looks up the ChatSubWnd_ globals that
    // ChatWndInfo sets, so it has to run after it. The skill ids in skilltreeview need entries in
    // SkillInfoList, where an unknown id yields an empty name and 0 SP. SP grows by 2 a level from
    // the listed base: Bash at level 10 costs 8 + 2 * 9 = 26. DemoEmotionWords is DemoEmotions
    // turned round, so two words for one emotion would leave just one of them in the list.
    scripts.insert(
        scripts.end(),
        {
            {"Lua Files\\DataInfo\\jobName",
             "-- Demo monster names of this project's own; an id without one keeps the client's default.\n"
             "DemoJobNames = { [1002] = \"PORING\", [1113] = \"DROPS\" }\n"
             "function ReqJobName(id) return DemoJobNames[id] end\n"},
            {"Lua Files\\DataInfo\\accName",
             "-- Demo accessory names of this project's own; an id without one keeps the client's default.\n"
             "DemoAccessoryNames = { [1] = \"_Goggles\" }\n"
             "function ReqAccName(id) return DemoAccessoryNames[id] end\n"},
            {"Lua Files\\Emotion\\EmotionList",
             "-- The demo's emotion words, as a chat line's first word: each asks for its\n"
             "-- emotion and the line is not sent as chat; any other word is chat.\n"
             "DemoEmotions = { [\"/!\"] = 0, [\"/?\"] = 1, [\"/joy\"] = 2, [\"/heart\"] = 3, [\"/sweat\"] = 5,\n"
             "                 [\"/thanks\"] = 11, [\"/sorry\"] = 13, [\"/laugh\"] = 14 }\n"
             "function ReqEmotionByMsgStr(word)\n"
             "  local e = DemoEmotions[word]\n"
             "  if e == nil then return -1 end\n"
             "  return c_ReqEmotion(e)\n"
             "end\n"
             "-- The emotion list's cells: cell n is emotion n, shown by its own action of the\n"
             "-- emotion sprite; a cell without a word has none.\n"
             "DemoEmotionWords = {}\n"
             "for word, e in pairs(DemoEmotions) do DemoEmotionWords[e] = word end\n"
             "function GetEmotionActionByWndIdx(i) return i end\n"
             "function GetEmotionMsg(n) return DemoEmotionWords[n] or \"\" end\n"
             "function ReqEmotionByIndex(n) if DemoEmotionWords[n] then c_ReqEmotion(n) end end\n"},
            {"Lua Files\\wndInfo",
             "-- The demo's places of the windows that Lua places: width, height, x, y in a\n"
             "-- 1024 x 768 frame (hot keys, quick slots, store search, basic buttons).\n"
             "-- The hot-key window holds two columns of 18 rows, each a 135-pixel name and an\n"
             "-- 80-pixel key, under its title, tabs and margins and above its buttons; it opens\n"
             "-- above the escape menu, whose buttons stay free.\n"
             "DemoWindowInfo = { [156] = {440, 440, 292, 30}, [159] = {280, 40, 372, 690},\n"
             "                   [181] = {445, 360, 290, 204}, [182] = {400, 20, 312, 8} }\n"
             "function GetWindowInfo(id)\n"
             "  local w = DemoWindowInfo[id]\n"
             "  if w == nil then return 0, 0, 0, 0 end\n"
             "  return w[1], w[2], w[3], w[4]\n"
             "end\n"
             "-- The tool tip of a window's close button.\n"
             "function GetBeHaviorOfWindow(id) return \"Close\" end\n"},
            {"Lua Files\\ChatWndInfo\\ChatWndInfo",
             "-- The demo's chat tabs until the user keeps a layout of their own: everything,\n"
             "-- and the party's lines with the whispers.\n"
             "CanDragWnd = 1\n"
             "ChatSubWnd_1 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = \"On\", TabName = \"All\" }\n"
             "for k = 1, 21 do ChatSubWnd_1[\"option\" .. k] = 1 end\n"
             "ChatSubWnd_2 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = \"On\", TabName = \"Party\",\n"
             "                 option1 = 1, option3 = 1, option4 = 1, option21 = 1 }\n"},
            {"Lua Files\\ChatWndInfo\\ChatWndInfo_F",
             "-- Hands each kept tab or window (ChatSubWnd_1 ..) to the client with its kinds.\n"
             "for n = 1, 10 do\n"
             "  local w = _G[\"ChatSubWnd_\" .. n]\n"
             "  if type(w) == \"table\" then\n"
             "    local state = w.TabState or \"On\"\n"
             "    local index = SetSubChatWndList(state, tostring(w.TabName or \"\"), w.XPos or 0, w.YPos or 0,\n"
             "                                    w.Width or 0, w.Height or 0)\n"
             "    for k = 1, 21 do SetSubChatWndOption(state, index, k, w[\"option\" .. k] or 0) end\n"
             "  end\n"
             "end\n"},
            {"Lua Files\\SkillInfoz\\skilltreeview",
             "-- One tree page for every demo job: the demo server's skills (tab, id, name,\n"
             "-- cell, maximum level, learnable), Bash needing Basic Skill at level 3.\n"
             "function GetInheritJob(job) return 1 end\n"
             "function InitSkillTreeView(job, more)\n"
             "  c_AddSkillList(0, 1, \"NV_BASIC\", 0, 9, 1)\n"
             "  c_AddSkillList(0, 142, \"NV_FIRSTAID\", 1, 1, 1)\n"
             "  c_AddSkillList(0, 5, \"SM_BASH\", 7, 10, 1)\n"
             "  c_AddSkillList(0, 57, \"KN_BRANDISHSPEAR\", 8, 3, 1)\n"
             "  c_AddSkillList(0, 41, \"MC_VENDING\", 2, 10, 1)\n"
             "  c_AddSkillList(0, 125, \"HT_TALKIEBOX\", 3, 5, 1)\n"
             "  c_AddSkillList(0, 220, \"RG_GRAFFITI\", 4, 1, 1)\n"
             "  c_AddNeedSkillList(5, 1, 3)\n"
             "end\n"},
            {"Lua Files\\SkillInfoz\\SkillInfoList",
             "-- The demo server's skills: identifier, shown name and SP by level.\n"
             "DemoSkills = { [1] = {\"NV_BASIC\", \"Basic Skill\", 0}, [5] = {\"SM_BASH\", \"Bash\", 8},\n"
             "               [142] = {\"NV_FIRSTAID\", \"First Aid\", 3},\n"
             "               [57] = {\"KN_BRANDISHSPEAR\", \"Brandish\", 12},\n"
             "               [41] = {\"MC_VENDING\", \"Vending\", 8},\n"
             "               [125] = {\"HT_TALKIEBOX\", \"Talkie Box\", 10},\n"
             "               [220] = {\"RG_GRAFFITI\", \"Graffiti\", 15} }\n"
             "function GetSkillIdName(id) local s = DemoSkills[id] if s == nil then return \"\" end return s[1] end\n"
             "function GetSkillName(id) local s = DemoSkills[id] if s == nil then return \"\" end return s[2] end\n"
             "function GetLevelUseSpAmount(id, level)\n"
             "  local s = DemoSkills[id] if s == nil then return 0 end return s[3] + 2 * (level - 1)\n"
             "end\n"
             "function IsLevelUseSkill(id) if id == 5 then return 1 end return 0 end\n"},
        });
    return scripts;
}

}  // namespace tol::tools
