/*
 * Passes plain function calls on to the one global g_session and keeps no state of its own. The
 * two chat functions hand out pointers into g_session, so a write through them changes the session
 * directly. The job name functions compare the id with the table's size before they touch it.
 */
#include "session/session_links.h"

#include "session/session.h"
#include "session/text_utils.h"

void SessionInit() { g_session.Init(); }
bool SessionStart() { return g_session.Start(); }
void SessionSaveOptions() { g_session.SaveOptions(); }

SubChatWndList* SessionChatTabInfos() { return &g_session.m_chatTabInfos; }
SubChatWndList* SessionSubChatWndInfos() { return &g_session.m_subChatWndInfos; }

void SessionAddSkillTreeEntry(int kind, const SkillTreeEntry& entry) { g_session.AddSkillTreeEntry(kind, entry); }

bool SessionAddNeedSkill(int skillId, int neededSkillId, int neededLevel) {
    return g_session.AddNeedSkill(skillId, neededSkillId, neededLevel);
}

bool SessionIsEffectOn() { return g_session.m_isEffectOn != 0; }
int SessionIsBattleMap() { return g_session.IsBattleMap() ? 1 : 0; }
const char* SessionDisplayJobName() { return g_session.GetJobName(g_session.GetDisplayJob()); }

std::string SessionJobName(int job) {
    if (job < 0 || static_cast<size_t>(job) >= g_session.m_jobNames.size()) return {};
    return g_session.m_jobNames[static_cast<size_t>(job)];
}
int SessionBgmVolume() { return g_session.Bgm_Volume; }
uint32_t SessionCharacterId() { return static_cast<uint32_t>(g_session.m_gid); }
std::string SessionUnderscoreToBlank(const std::string& text) { return UnderscoreToBlank(text); }

std::string SessionMakeEmblemFileName(int guildId, int version) {
    char name[256];
    // MakeEmblemFileName works in the local buffer, and the std::string return gives the caller a
    // copy that outlives it.
    return g_session.MakeEmblemFileName(name, guildId, version);
}

bool SessionIsGuildWarMap() { return g_session.IsGuildWarMap(); }
int SessionGetOptionInt(const char* name, int defaultValue) { return g_session.GetOptionInt(name, defaultValue); }

void SessionSetPlayer(int slot, const CHARACTER_INFO& record) { g_session.SetPlayerRecord(slot, record); }

void SessionSetJobName(int job, const std::string& name) {
    // The table keeps its size: an id outside it is ignored instead of growing it, so with 10
    // entries only 0 to 9 can be written.
    if (job < 0 || static_cast<size_t>(job) >= g_session.m_jobNames.size()) return;
    g_session.m_jobNames[static_cast<size_t>(job)] = name;
}
