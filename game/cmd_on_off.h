// The program-wide option switches that slash commands turn on and off, and the list
// of those the option script set (g_cmdOnOffList), which the option saver walks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/chat_commands.h"

// Options without an older home; 0 is off.
extern int32_t g_isBgmOn;          // "/bgm"
extern int32_t g_isItemSnapOn;     // "/itemsnap"
extern int32_t g_isMissOn;         // "/miss"
extern int32_t g_isCameraOn;       // "/camera"
extern int32_t g_isFogOn;          // "/fog"
extern int32_t g_isNoShift;        // "/noshift"
extern int32_t g_isAuraOn;         // "/aura"
extern int32_t g_isShowNameOn;     // "/showname"
extern int32_t g_isNoCtrl;         // "/noctrl"
extern int32_t g_isSkillFailOn;    // "/skillfail"
extern int32_t g_isNoTalkMsg;      // "/notalkmsg"
extern int32_t g_isQuickSpell;     // "/quickspell"
extern int32_t g_isQuickSpell2;    // "/quickspell2"
extern int32_t g_isNoTrade;        // "/notrade"
extern int32_t g_isWindowOn;       // "/window"
extern int32_t g_isNoTalkMsg2;     // "/notalkmsg2"
extern int32_t g_isHoAiOn;         // "/hoai"
extern int32_t g_isLoginOutOn;     // "/loginout"
extern int32_t g_isShoppingOn;     // "/shopping"
extern int32_t g_isMerAiOn;        // "/merai"
extern int32_t g_isStateInfoOn;    // "/stateinfo"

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

// The command's code and option. The text's first word is the command ("/noshift"),
// matched without regard to ASCII case.
CmdOnOff FindCmdOnOff(const char* text);
// Sets the option and records it (a command set again updates its record); 0 when
// nothing was set.
int SetCmdOnOff(const char* text, int value);
// The option pointer of a command code, null for a code without one.
int32_t* CmdOnOffOption(int code);
