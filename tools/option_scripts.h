// The option and hot-key scripts of the client's data folder, and a writer that puts
// them into a game folder. The option scripts keep OptionInfoList and the switches of
// the chat commands; the hot-key script keeps three lists of bindings, the user's own
// bindings (which the chunk "UserKeys" assigns to UserHotKeyList[list][index] as
// {key, modifier}) and the key names.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tol::tools {

// Script names as the session loads them (below "data\", without extension).
inline constexpr const char* kOptionInfoScript = "Lua Files\\OptionInfo\\OptionInfo";
inline constexpr const char* kOptionInfoFunctionsScript = "Lua Files\\OptionInfo\\OptionInfo_F";
inline constexpr const char* kUserOptionScript = "OptionInfo";
inline constexpr const char* kHotKeyScript = "Lua Files\\HotKey";
inline constexpr const char* kUserKeysScript = "UserKeys";

std::string OptionInfoScriptText();
std::string OptionInfoFunctionsScriptText();
// The user's option file as a new installation has it.
std::string BaseOptionFileText();
std::string HotKeyScriptText();

// The four scripts: (script name, text).
std::vector<std::pair<std::string, std::string>> OptionScripts();
// Writes scripts as ".lua" files below "<gameFolder>/data/" (names with backslashes).
bool WriteDataScripts(const std::string& gameFolder, const std::vector<std::pair<std::string, std::string>>& scripts);
// Writes the four option scripts.
bool WriteOptionScripts(const std::string& gameFolder);

}  // namespace tol::tools
