// "data\ChatWndInfo_U.lua": the chat window's tabs ("On" records) and detached
// sub-chat windows ("Off" records) with their message-kind flags and rectangles, as
// the main chat window writes it when it is destroyed. The file is read back by the
// Lua bridge as a user file (no library, no function) at the next start.
#pragma once

#include <string>

#include "app/lua_bridge.h"  // SubChatWndList

inline constexpr const char* kChatLayoutScript = "ChatWndInfo_U";
inline constexpr const char* kChatLayoutFile = "data\\ChatWndInfo_U.lua";
// Tabs and detached windows together.
inline constexpr int kChatLayoutRecordMax = 10;
// Option lines per record: kind flags 0 .. 20 as option1 .. option21.
inline constexpr int kChatLayoutOptionCount = 21;

// The file's text (CR LF line ends, a tab before each line inside a block). Names go
// in as Lua strings that read back as exactly their bytes.
std::string FormatChatLayout(bool canDrag, const SubChatWndList& tabs, const SubChatWndList& windows);
// Writes the text beside the file and renames it over; false when it could not.
bool WriteChatLayoutFile(bool canDrag, const SubChatWndList& tabs, const SubChatWndList& windows);
// A name as the text of a Lua long string when it reads back unchanged that way,
// else as a quoted string with escapes.
std::string ChatLayoutLongName(const std::string& name);
