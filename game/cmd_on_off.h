// The list of the option switches the option script set (g_cmdOnOffList), which the
// option saver walks. The switches themselves are the session's (and the wave
// player's sound switch); a slash command toggles the same integers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/chat_commands.h"

struct CmdOnOff {
    int code = CHATCMD_UNKNOWN;
    int32_t* option = nullptr;  // null: the command has no option
};

// One option the script set; the text is the list's own copy.
struct CmdOnOffRecord {
    std::string text;
    int code = CHATCMD_UNKNOWN;
    int32_t* option = nullptr;
};

extern std::vector<CmdOnOffRecord> g_cmdOnOffList;

// The command's code (the session's classification of the text as a chat line) and
// its option.
CmdOnOff FindCmdOnOff(const char* text);
// Sets the option and records it (a command set again updates its record); 0 when
// nothing was set.
int SetCmdOnOff(const char* text, int value);
// The option of a command code, null for a code without one.
int32_t* CmdOnOffOption(int code);
