#include "game/cmd_on_off.h"

#include <cctype>
#include <cstring>

#include "resource/wave.h"
#include "session/session.h"

int32_t g_isBgmOn = 1;
int32_t g_isItemSnapOn = 0;
int32_t g_isMissOn = 0;
int32_t g_isCameraOn = 0;
int32_t g_isFogOn = 1;
int32_t g_isNoShift = 0;
int32_t g_isAuraOn = 1;
int32_t g_isShowNameOn = 0;
int32_t g_isNoCtrl = 0;
int32_t g_isSkillFailOn = 1;
int32_t g_isNoTalkMsg = 0;
int32_t g_isQuickSpell = 0;
int32_t g_isQuickSpell2 = 0;
int32_t g_isNoTrade = 0;
int32_t g_isWindowOn = 1;
int32_t g_isNoTalkMsg2 = 0;
int32_t g_isHoAiOn = 1;
int32_t g_isLoginOutOn = 1;
int32_t g_isShoppingOn = 0;
int32_t g_isMerAiOn = 1;
int32_t g_isStateInfoOn = 1;

std::vector<CmdOnOffRecord> g_cmdOnOffList;

namespace {

struct OptionRow {
    int code;
    const char* command;
    int32_t* (*option)();
};

// The options that already had a home before the switches were gathered here stay
// there: the sound switch with the wave player, the effect and snap switches with
// the session.
const OptionRow kOptions[] = {
    {7, "/bgm", [] { return &g_isBgmOn; }},
    {8, "/effect", [] { return &g_session.m_isEffectOn; }},
    {11, "/sound", [] { return &g_isSoundOn; }},
    {45, "/skillsnap", [] { return &g_session.m_monsterSnapOn_Skill; }},
    {46, "/snap", [] { return &g_session.m_monsterSnapOn_NoSkill; }},
    {47, "/itemsnap", [] { return &g_isItemSnapOn; }},
    {53, "/miss", [] { return &g_isMissOn; }},
    {54, "/camera", [] { return &g_isCameraOn; }},
    {60, "/fog", [] { return &g_isFogOn; }},
    {105, "/noshift", [] { return &g_isNoShift; }},
    {106, "/aura", [] { return &g_isAuraOn; }},
    {107, "/showname", [] { return &g_isShowNameOn; }},
    {108, "/noctrl", [] { return &g_isNoCtrl; }},
    {112, "/skillfail", [] { return &g_isSkillFailOn; }},
    {113, "/notalkmsg", [] { return &g_isNoTalkMsg; }},
    {119, "/quickspell", [] { return &g_isQuickSpell; }},
    {120, "/quickspell2", [] { return &g_isQuickSpell2; }},
    {135, "/notrade", [] { return &g_isNoTrade; }},
    {140, "/window", [] { return &g_isWindowOn; }},
    {147, "/notalkmsg2", [] { return &g_isNoTalkMsg2; }},
    {163, "/hoai", [] { return &g_isHoAiOn; }},
    {164, "/loginout", [] { return &g_isLoginOutOn; }},
    {166, "/shopping", [] { return &g_isShoppingOn; }},
    {173, "/merai", [] { return &g_isMerAiOn; }},
    {200, "/stateinfo", [] { return &g_isStateInfoOn; }},
};

bool SameCommand(const char* a, size_t n, const char* b) {
    if (std::strlen(b) != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int32_t* CmdOnOffOption(int code) {
    for (const OptionRow& row : kOptions)
        if (row.code == code) return row.option();
    return nullptr;
}

CmdOnOff FindCmdOnOff(const char* text) {
    if (!text || !*text) return {};
    while (*text == ' ') ++text;
    size_t n = 0;
    while (text[n] && text[n] != ' ') ++n;
    for (const OptionRow& row : kOptions)
        if (SameCommand(text, n, row.command)) return {row.code, row.option()};
    return {};
}

int SetCmdOnOff(const char* text, int value) {
    const CmdOnOff found = FindCmdOnOff(text);
    if (found.code == CHATCMD_UNKNOWN || !found.option) return 0;
    *found.option = value;
    for (CmdOnOffRecord& record : g_cmdOnOffList)
        if (record.code == found.code) {
            record.text = text;
            return 1;
        }
    g_cmdOnOffList.push_back({text, found.code, found.option});
    return 1;
}
