#include "session/session_links.h"

#include "session/session.h"
#include "session/text_utils.h"
#include "ui/ui_services.h"

namespace {

// The interface's questions, answered from the session.
class SessionUILink final : public UISessionLink {
public:
    void ResetShortcutNames() override { g_session.ResetShortcutNames(); }
    void ClearShortcutSkillLevels() override { g_session.ClearShortcutSkillLevels(); }
    void SetShortcutPage(int page) override { g_session.m_shortcutPage = static_cast<uint8_t>(page); }
    void SetShortcutName(const std::string& name, int slot) override { g_session.SetShortcutName(name, slot); }
    void SetShortcutSlot(const std::string& name, int level, int slot) override
    {
        g_session.SetShortcutSlot(name, level, slot);
    }
    void SetShortcutSkillLevel(int level, int slot) override { g_session.SetShortcutSkillLevel(level, slot); }
    std::string GetShortcutName(int slot) override { return g_session.GetShortcutName(slot); }
    int GetShortcutSkillLevel(int slot) override { return g_session.GetShortcutSkillLevel(slot); }
    std::string GetServerName() override { return g_session.m_serverName; }
    int GetCharSlot() override { return g_session.m_charSlot; }

    void SetSkillUseLevel(int id, int level) override { g_session.SetSkillUseLevel(id, level); }
    void SetHomunSkillUseLevel(int id, int level) override { g_session.SetHomunSkillUseLevel(id, level); }
    void SetMercSkillUseLevel(int id, int level) override { g_session.SetMercSkillUseLevel(id, level); }
    int GetSkillUseLevel(int id) override { return g_session.GetSkillUseLevel(id); }
    int GetHomunSkillUseLevel(int id) override { return g_session.GetHomunSkillUseLevel(id); }
    int GetMercSkillUseLevel(int id) override { return g_session.GetMercSkillUseLevel(id); }
    std::string GetSkillIdName(int id) override { return ::GetSkillIdName(id); }
    bool IsLevelUseSkill(int id) override { return ::IsLevelUseSkill(id); }

    bool HasPet() override { return g_session.m_hasPet != 0; }
    bool HasHomun() override { return g_session.m_hasHomun != 0; }
    bool HasMerc() override { return g_session.m_hasMerc != 0; }
    std::string GetMemorialDunName() override { return g_session.m_memorialDunName; }
    int GetOtherServerCharCount() override { return g_session.m_otherServerCharCount; }
    int GetPartyMemberCount() override { return g_session.GetPartyMemberCount(); }
    void ClearStoreSearchResults() override { g_session.ClearStoreSearchResults(); }

    bool IsFriend(const std::string& name) override { return g_session.IsFriend(name.c_str()); }
    std::string GetIdentifiedItemName(int itemId) override
    {
        ITEM_INFO item;
        item.SetItemName(itemId);
        char name[256];
        item.PrintIdentifiedName(name, sizeof name);
        return name;
    }
    std::string GetItemBmpName(const char* itemId, bool identified) override
    {
        char path[256];
        return g_session.GetItemBmpName(itemId, path, identified ? 1 : 0);
    }
    bool IsFriendName(const std::string& name) override { return g_session.IsFriendName(name.c_str()); }
    std::string GetPlayerName() override { return g_session.GetPlayerName(); }
    int GetWhisperWndOption() override { return g_session.m_isShowWhisperWnd; }
    int GetFriendWhisperWndOption() override { return g_session.m_isShowWhisperWnd_Friend; }
    int GetWhisperSoundOption() override { return g_session.m_isPlayWhisperOpenSound; }
};

}  // namespace

void SessionInit() { g_session.Init(); }
bool SessionStart() { return g_session.Start(); }
void SessionSaveOptions() { g_session.SaveOptions(); }

UISessionLink* GetSessionUILink()
{
    static SessionUILink link;
    return &link;
}

SubChatWndList* SessionChatTabInfos() { return &g_session.m_chatTabInfos; }
SubChatWndList* SessionSubChatWndInfos() { return &g_session.m_subChatWndInfos; }

void SessionAddSkillTreeEntry(int kind, const SkillTreeEntry& entry) { g_session.AddSkillTreeEntry(kind, entry); }

bool SessionAddNeedSkill(int skillId, int neededSkillId, int neededLevel)
{
    return g_session.AddNeedSkill(skillId, neededSkillId, neededLevel);
}

bool SessionIsEffectOn() { return g_session.m_isEffectOn != 0; }
int SessionIsBattleMap() { return g_session.IsBattleMap() ? 1 : 0; }
const char* SessionDisplayJobName() { return g_session.GetJobName(g_session.GetDisplayJob()); }

std::string SessionJobName(int job)
{
    if (job < 0 || static_cast<size_t>(job) >= g_session.m_jobNames.size()) return {};
    return g_session.m_jobNames[static_cast<size_t>(job)];
}
int SessionBgmVolume() { return g_session.Bgm_Volume; }
uint32_t SessionCharacterId() { return static_cast<uint32_t>(g_session.m_gid); }
std::string SessionUnderscoreToBlank(const std::string& text) { return UnderscoreToBlank(text); }

std::string SessionMakeEmblemFileName(int guildId, int version)
{
    char name[256];
    return g_session.MakeEmblemFileName(name, guildId, version);
}

bool SessionIsGuildWarMap() { return g_session.IsGuildWarMap(); }
int SessionGetOptionInt(const char* name, int defaultValue) { return g_session.GetOptionInt(name, defaultValue); }
