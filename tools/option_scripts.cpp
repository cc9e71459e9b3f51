/*
 * Carries the Lua sources of the option and hot-key scripts as string literals and writes them
 * below a game folder's data directory. The scripts work together through Lua globals: the option
 * functions read OptionInfoList and CmdOnOffList when they are called, and the hot-key functions
 * lay UserHotKeyList over HotKeyOriginal. Those tables must therefore exist before a function that
 * uses them is called. On the C++ side the texts are paired with script names, and one writer
 * turns each name into a path.
 */
#include "tools/option_scripts.h"

#include "platform/os/game_path.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace tol::tools {

// The second value of a switch is sent only when OptionInfoList holds no number under that
// command. With nothing stored, "/fog" goes out as 1; with OptionInfoList["/fog"] = 0 it goes out
// as 0. The save loop walks this same list, so a switch absent here is neither sent nor stored.
std::string OptionInfoScriptText() {
    return R"lua(-- Option values. The user's file "OptionInfo" runs after this one and assigns the
-- values kept at the last exit.
OptionInfoList = OptionInfoList or {}

-- The chat-command switches the options set at start, with the value a new user has.
CmdOnOffList = {
	{ "/bgm", 1 }, { "/sound", 1 }, { "/effect", 1 },
	{ "/snap", 0 }, { "/skillsnap", 1 }, { "/itemsnap", 1 },
	{ "/miss", 0 }, { "/camera", 0 }, { "/fog", 1 },
	{ "/noshift", 0 }, { "/aura", 1 }, { "/showname", 0 },
	{ "/noctrl", 0 }, { "/skillfail", 1 }, { "/notalkmsg", 0 },
	{ "/quickspell", 0 }, { "/quickspell2", 0 }, { "/notrade", 0 },
	{ "/window", 1 }, { "/notalkmsg2", 0 }, { "/hoai", 0 },
	{ "/loginout", 1 }, { "/shopping", 0 }, { "/merai", 0 },
	{ "/stateinfo", 1 },
}
)lua";
}

// The host must have registered the c_ functions before the two switch functions run. A stored
// boolean or table reads as -1, so a stored -1 looks the same as no value. Saving changes the
// table alone and writes no file; a switch answered with -1 keeps its earlier entry.
std::string OptionInfoFunctionsScriptText() {
    return R"lua(-- The client's option calls. -1 stands for "no value": the client then takes its default.
function l_GetOptionValue(name)
	local value = OptionInfoList[name]
	if type(value) == "number" or type(value) == "string" then
		return value
	end
	return -1
end

function SetCmdOnOffList()
	for _, entry in ipairs(CmdOnOffList) do
		local value = OptionInfoList[entry[1]]
		if type(value) ~= "number" then
			value = entry[2]
		end
		c_SetCmdOnOffList(entry[1], value)
	end
end

-- The switches as they stand now go back into the option table of this state.
function SaveToFileCmdOnOffValue()
	for _, entry in ipairs(CmdOnOffList) do
		local value = c_GetCmdOnOffValue(entry[1])
		if value ~= -1 then
			OptionInfoList[entry[1]] = value
		end
	end
end
)lua";
}

// Ends with a line break so that appended text starts on its own line. The assignment keeps a
// table that is already there, so running this after the defaults loses nothing.
std::string BaseOptionFileText() {
    return "-- The options kept at the last exit; the client appends its values below.\r\n"
           "OptionInfoList = OptionInfoList or {}\r\n";
}

// Actions run on without a gap: the 36 short-cuts take 0 to 35, the 38 interface entries 36 to 73,
// the 20 macros and emotions 74 to 93. An entry inserted in the middle shifts those after it, and
// stored user bindings, which go by index, would then point at other entries. Entries with empty
// descriptions still take up a number. Slot 1 of row 1 gets key 111 + 1 = 112, shown as F1; macro
// 10 gets 48 + 10 % 10 = 48, the digit 0.
std::string HotKeyScriptText() {
    // A user binding of { 0, 0 } means unbound, whereas having none brings the default back, so
    // ResetTheHotKey stores zeros in the entries it clears. ResetTheHotKey(1, 0, 113, 0) gives
    // short-cut 1-1 the key F2 and sets 1-2, whose default is F2, to { 0, 0 }. GetBehaviorOfHotKey
    // turns key 0 away first, as it would otherwise match an unbound entry. ChangeUserHotKey
    // clears no other entry, so two may share a key; the lower list, then the lower index, wins.
    return R"lua(-- Hot-key lists: 1 the short-cut bar, 2 the interface, 3 chat macros and emotions.
-- Entries are numbered from 0; each has an action, a default key (a virtual-key code,
-- 0 none) with its modifier (0 none, 16 Shift, 17 Ctrl, 18 Alt) and a description.
HotKeyOriginal = {}
UserHotKeyList = UserHotKeyList or {}

local function AddList(list, firstAction, entries)
	local t = { size = #entries }
	for i = 1, t.size do
		local e = entries[i]
		t[i - 1] = { action = firstAction + i - 1, key = e[1], modifier = e[2], description = e[3] }
	end
	HotKeyOriginal[list] = t
end

local shortcuts = {}
for row = 1, 4 do
	for slot = 1, 9 do
		local key = 0
		if row == 1 then
			key = 111 + slot
		end
		shortcuts[#shortcuts + 1] = { key, 0, string.format("Short-cut %d-%d", row, slot) }
	end
end
AddList(1, 0, shortcuts)

-- The interface list, one entry per action of the window manager's hot keys, with the
-- keys the windows name in their tool tips.
AddList(2, 36, {
	{ 86, 18, "Basic window view" }, { 81, 18, "Equipment" }, { 83, 18, "Skills" }, { 85, 18, "Quests" },
	{ 72, 18, "Friends" }, { 90, 18, "Party" }, { 67, 18, "Chat room" }, { 87, 18, "Cart" },
	{ 188, 17, "World map" }, { 69, 18, "Inventory" }, { 71, 18, "Guild" }, { 76, 18, "Emotion list" },
	{ 0, 0, "Sit" }, { 9, 17, "Mini-map" }, { 77, 18, "Emotion window" }, { 89, 18, "Command list" },
	{ 123, 0, "Hide windows" }, { 122, 0, "Short-cut bar size" }, { 0, 0, "Basic window" },
	{ 0, 0, "Chat window" }, { 0, 0, "Action" }, { 44, 0, "Screenshot" }, { 66, 18, "Memorial dungeon" },
	{ 74, 18, "Pet" }, { 82, 18, "Homunculus" }, { 0, 0, "Mercenary" }, { 0, 0, "Homunculus AI" },
	{ 0, 0, "Mercenary AI" }, { 73, 18, "Friend options" }, { 80, 18, "Party settings" }, { 0, 0, "" },
	{ 13, 0, "Chat mode on/off" }, { 0, 0, "Basic window display" }, { 0, 0, "Party booking" },
	{ 0, 0, "Party booking list" }, { 0, 0, "Frame limiter" }, { 0, 0, "" }, { 88, 18, "Cash shop" },
})

local macros = {}
for n = 1, 10 do
	macros[n] = { 48 + n % 10, 18, string.format("Chat macro %d", n) }
end
for n = 1, 10 do
	macros[10 + n] = { 0, 0, string.format("Emotion %d", n) }
end
AddList(3, 74, macros)

local KeyNames = {
	[8] = "Backspace", [9] = "Tab", [13] = "Enter", [19] = "Pause", [20] = "Caps Lock", [27] = "Esc",
	[32] = "Space", [33] = "Page Up", [34] = "Page Down", [35] = "End", [36] = "Home", [37] = "Left",
	[38] = "Up", [39] = "Right", [40] = "Down", [44] = "Print Screen", [45] = "Insert", [46] = "Delete",
	[144] = "Num Lock", [145] = "Scroll Lock", [186] = ";", [187] = "=", [188] = ",", [189] = "-",
	[190] = ".", [191] = "/", [192] = "`", [219] = "[", [220] = "\\", [221] = "]", [222] = "'",
}
local ModifierNames = { [16] = "Shift+", [17] = "Ctrl+", [18] = "Alt+" }

function GetKeyDes(key, modifier)
	if key == 0 then
		return ""
	end
	local name
	if (key >= 48 and key <= 57) or (key >= 65 and key <= 90) then
		name = string.char(key)
	elseif key >= 96 and key <= 105 then
		name = "Num " .. (key - 96)
	elseif key >= 112 and key <= 135 then
		name = "F" .. (key - 111)
	else
		name = KeyNames[key] or string.format("Key %d", key)
	end
	return (ModifierNames[modifier] or "") .. name
end

-- The entry with the key and modifier it has now: the user's binding, else the default.
local function Binding(list, index)
	local t = HotKeyOriginal[list]
	local entry = t and t[index]
	if not entry then
		return nil
	end
	local user = UserHotKeyList[list] and UserHotKeyList[list][index]
	if type(user) == "table" then
		return entry, tonumber(user[1]) or 0, tonumber(user[2]) or 0
	end
	return entry, entry.key, entry.modifier
end

function GetHotKey(list, index)
	local entry, key, modifier = Binding(list, index)
	if not entry then
		return 0, 0, "", ""
	end
	return key, modifier, GetKeyDes(key, modifier), entry.description
end

function GetUserHotKeyInfo(list, index)
	return GetHotKey(list, index)
end

function GetOriginalHotKeyInfo(list, index)
	local t = HotKeyOriginal[list]
	local entry = t and t[index]
	if not entry then
		return 0, 0, "", ""
	end
	return entry.key, entry.modifier, GetKeyDes(entry.key, entry.modifier), entry.description
end

-- The action of a pressed key: the first entry bound to the key and modifier, else -1.
function GetBehaviorOfHotKey(key, modifier)
	if key == 0 then
		return -1
	end
	for list = 1, 3 do
		local t = HotKeyOriginal[list]
		if t then
			for index = 0, t.size - 1 do
				local entry, k, m = Binding(list, index)
				if k == key and m == modifier then
					return entry.action
				end
			end
		end
	end
	return -1
end

function ChangeUserHotKey(list, index, name, key, modifier)
	local t = HotKeyOriginal[list]
	if not (t and t[index]) then
		return
	end
	UserHotKeyList[list] = UserHotKeyList[list] or {}
	UserHotKeyList[list][index] = { key, modifier }
end

-- The user's bindings as plain assignments, so the file is data and nothing else.
function SaveUserHotKeys(name)
	local file = io.open(name, "wb")
	if not file then
		return
	end
	file:write("UserHotKeyList = UserHotKeyList or {}\r\n")
	for list = 1, 3 do
		local user = UserHotKeyList[list]
		if type(user) == "table" then
			file:write(string.format("UserHotKeyList[%d] = UserHotKeyList[%d] or {}\r\n", list, list))
			local t = HotKeyOriginal[list]
			for index = 0, (t and t.size or 0) - 1 do
				local b = user[index]
				if type(b) == "table" then
					file:write(string.format("UserHotKeyList[%d][%d] = { %d, %d }\r\n", list, index,
						tonumber(b[1]) or 0, tonumber(b[2]) or 0))
				end
			end
		end
	end
	file:close()
end

function GetOriginalHotKeyListSize(list)
	local t = HotKeyOriginal[list]
	if t then
		return t.size
	end
	return 0
end

-- The action gets the key and modifier; with replace = 1 any other entry bound to the
-- same key and modifier loses its binding, so the key keeps one action.
function ResetTheHotKey(replace, action, key, modifier)
	for list, t in pairs(HotKeyOriginal) do
		for index = 0, t.size - 1 do
			local entry, k, m = Binding(list, index)
			if entry.action == action then
				UserHotKeyList[list] = UserHotKeyList[list] or {}
				UserHotKeyList[list][index] = { key, modifier }
			elseif replace == 1 and k == key and m == modifier then
				UserHotKeyList[list] = UserHotKeyList[list] or {}
				UserHotKeyList[list][index] = { 0, 0 }
			end
		end
	end
end
)lua";
}

// Writing these again replaces options kept in data/OptionInfo.lua with the base text; UserKeys is
// not listed, so its file stays. The two scripts called OptionInfo lie in different folders and do
// not collide.
std::vector<std::pair<std::string, std::string>> OptionScripts() {
    return {
        {kOptionInfoScript, OptionInfoScriptText()},
        {kOptionInfoFunctionsScript, OptionInfoFunctionsScriptText()},
        {kUserOptionScript, BaseOptionFileText()},
        {kHotKeyScript, HotKeyScriptText()},
    };
}

// Stops at the first file that fails; those written before it stay. An empty list succeeds.
bool WriteDataScripts(const std::string& gameFolder, const std::vector<std::pair<std::string, std::string>>& scripts) {
    for (const auto& [name, text] : scripts) {
        std::string rel = name;
        // A backslash is an ordinary character in a POSIX file name, so it must become a
        // separator: "Lua Files\HotKey" gives data/Lua Files/HotKey.lua.
        for (char& c : rel)
            if (c == '\\') c = '/';
        const fs::path path = fs::path(gameFolder) / "data" / (rel + ".lua");
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec) return false;
        // Binary mode keeps the CR LF pairs in the texts unchanged.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // A stream that failed to open is in a failed state too, so this test covers both opening
        // and writing.
        if (!out) return false;
    }
    // Comes after the loop, so that no path cached before the files were in place outlives the
    // call.
    os::InvalidateGamePathCache();
    return true;
}

bool WriteOptionScripts(const std::string& gameFolder) { return WriteDataScripts(gameFolder, OptionScripts()); }

}  // namespace tol::tools
