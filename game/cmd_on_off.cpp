/*
 * Turns the text of a slash command into the integer switch behind it and sets that switch. The
 * session's parser yields a command code, the table below maps the code to the switch's address,
 * and SetCmdOnOff writes through that address and appends a record. The records point at the live
 * switches, so a later toggle shows through them.
 */
#include "game/cmd_on_off.h"

#include <array>
#include <string>

#include "resource/wave.h"
#include "session/session.h"

std::vector<CmdOnOffRecord> g_cmdOnOffList;

namespace {

// The address comes from a function, so it is taken at lookup and not while the table is being
// built.
struct OptionRow {
    int code;
    int32_t* (*option)();
};

// The sound switch is the wave player's; every other switch is the session's, the
// ones the slash commands toggle.
const OptionRow kOptions[] = {
    {CHATCMD_BGM, [] { return &g_session.m_isBgmOn; }},
    {CHATCMD_EFFECT, [] { return &g_session.m_isEffectOn; }},
    {CHATCMD_SOUND, [] { return &g_isSoundOn; }},
    {CHATCMD_SKILLSNAP, [] { return &g_session.m_monsterSnapOn_Skill; }},
    {CHATCMD_SNAP, [] { return &g_session.m_monsterSnapOn_NoSkill; }},
    {CHATCMD_ITEMSNAP, [] { return &g_session.m_isItemSnap; }},
    {CHATCMD_MISS, [] { return &g_session.m_isShowMiss; }},
    {CHATCMD_CAMERA, [] { return &g_session.m_isCameraFree; }},
    {CHATCMD_FOG, [] { return &g_session.m_isFogOn; }},
    {CHATCMD_NOSHIFT, [] { return &g_session.m_isNoShift; }},
    {CHATCMD_AURA, [] { return &g_session.m_isAuraOn; }},
    {CHATCMD_SHOWNAME, [] { return &g_session.m_isShowName; }},
    {CHATCMD_NOCTRL, [] { return &g_session.m_isNoCtrl; }},
    {CHATCMD_SKILLFAIL, [] { return &g_session.m_isSkillFailMsg; }},
    {CHATCMD_NOTALKMSG, [] { return &g_session.m_isNoTalkMsg; }},
    {CHATCMD_QUICKSPELL, [] { return &g_session.m_isQuickSpell; }},
    {CHATCMD_QUICKSPELL2, [] { return &g_session.m_isQuickSpell2; }},
    {CHATCMD_NOTRADE, [] { return &g_session.m_isNoTrade; }},
    {CHATCMD_WINDOW, [] { return &g_session.m_isWindowOption; }},
    {CHATCMD_NOTALKMSG2, [] { return &g_session.m_isNoTalkMsg2; }},
    {CHATCMD_HOAI, [] { return &g_session.m_onHoUserAI; }},
    {CHATCMD_LOGINOUT, [] { return &g_session.m_showLoginNotices; }},
    {CHATCMD_SHOPPING, [] { return &g_session.m_isShoppingOption; }},
    {CHATCMD_MERAI, [] { return &g_session.m_onMerUserAI; }},
    {CHATCMD_STATEINFO, [] { return &g_session.m_isStateInfoOn; }},
};

}  // namespace

int32_t* CmdOnOffOption(int code) {
    for (const OptionRow& row : kOptions)
        if (row.code == code) return row.option();
    return nullptr;
}

// Null or empty text gives the unknown code. A known command without a switch keeps its code and
// has a null option.
CmdOnOff FindCmdOnOff(const char* text) {
    if (!text || !*text) return {};
    int code = CHATCMD_UNKNOWN;
    std::array<std::string, 3> args;
    // The parser also fills the arguments, which are not used here.
    g_session.ParseChatInput(text, code, args);
    return {code, CmdOnOffOption(code)};
}

int SetCmdOnOff(const char* text, int value) {
    const CmdOnOff found = FindCmdOnOff(text);
    // This also stops a null text before the record builds a string from it. The value is stored
    // as given, not reduced to 0 or 1.
    if (found.code == CHATCMD_UNKNOWN || !found.option) return 0;
    *found.option = value;
    // Each call adds its record (the option script sets each switch once a start).
    g_cmdOnOffList.push_back({text, found.code, found.option});
    return 1;
}
