// The skill lists of the player, the companions and the guild, the skill tree the
// Lua scripts lay out, and the chosen use levels.
#include "session/session.h"

#include "app/lua_bridge.h"
#include "session/session_internal.h"
#include "session/session_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"

namespace {

// Stores and looks up skills in one list per owner and in a paged skill tree, and keeps chosen use
// levels in tables indexed by id. List lookups return copies, with id -1 when nothing matches,
// while tree searches return pointers into the pages. InitSkillTreeView has to run before learnt
// skills arrive, since the scripts lay out the entries that UpdateSkillTreeEntry then fills. A
// player skill goes into both tree and list as separate copies. The constants below are subtracted
// from an id to get its table index.
constexpr int kHomunSkillFirst = 8000;
constexpr int kMercSkillFirst = 8200;
constexpr int kGuildSkillFirst = 10000;

SkillInfo ById(const std::list<SkillInfo>& list, int id) {
    for (const SkillInfo& s : list)
        if (s.m_skillId == id) return s;
    return EmptySkillInfo();
}

SkillInfo ByPos(const std::list<SkillInfo>& list, int n) {
    if (n < 0) return EmptySkillInfo();
    // n counts down to the wanted record: for n = 2 two records are passed over and the third is
    // returned.
    for (const SkillInfo& s : list)
        if (n-- == 0) return s;
    return EmptySkillInfo();
}

SkillInfo ByName(const std::list<SkillInfo>& list, const char* name) {
    if (!name) return EmptySkillInfo();
    for (const SkillInfo& s : list)
        if (s.m_idName == name) return s;
    return EmptySkillInfo();
}

// Copies the learnt values into an existing entry, or appends the record.
bool AddOrUpdate(std::list<SkillInfo>& list, const SkillInfo& skill, bool withType) {
    for (SkillInfo& s : list) {
        if (s.m_skillId != skill.m_skillId) continue;
        // An update leaves the name, tree position and prerequisites of the stored entry alone;
        // m_type changes only when the caller asks for it.
        if (withType) s.m_type = skill.m_type;
        s.m_level = skill.m_level;
        s.m_spCost = skill.m_spCost;
        s.m_range = skill.m_range;
        s.m_upgradable = skill.m_upgradable;
        return false;
    }
    list.push_back(skill);
    return true;
}

void SendRefresh(int id, int msg) { session_detail::SendToWindow(id, msg); }

// An index outside the table reads as 0, and Set ignores it, so callers may subtract an id base
// unchecked: 7999 less 8000 is -1 and reads 0.
int Get(const std::vector<int32_t>& v, long index) {
    if (index < 0 || static_cast<size_t>(index) >= v.size()) return 0;
    return v[static_cast<size_t>(index)];
}

void Set(std::vector<int32_t>& v, long index, int value) {
    if (index < 0 || static_cast<size_t>(index) >= v.size()) return;
    v[static_cast<size_t>(index)] = value;
}

}  // namespace

SkillInfo CSession::GetPlayerSkill(int id) const { return ById(m_playerSkillList, id); }
SkillInfo CSession::GetTempSkill(int id) const { return ById(m_tempSkillList, id); }
SkillInfo CSession::GetHomunSkill(int id) const { return ById(m_homunSkillList, id); }
SkillInfo CSession::GetMercSkill(int id) const { return ById(m_mercSkillList, id); }
SkillInfo CSession::GetPlayerSkillByPos(int n) const { return ByPos(m_playerSkillList, n); }
SkillInfo CSession::GetHomunSkillByPos(int n) const { return ByPos(m_homunSkillList, n); }
SkillInfo CSession::GetMercSkillByPos(int n) const { return ByPos(m_mercSkillList, n); }
SkillInfo CSession::GetGuildSkillByPos(int n) const { return ByPos(m_guildSkillList, n); }
SkillInfo CSession::GetPlayerSkillByName(const char* name) const { return ByName(m_playerSkillList, name); }
SkillInfo CSession::GetHomunSkillByName(const char* name) const { return ByName(m_homunSkillList, name); }
SkillInfo CSession::GetMercSkillByName(const char* name) const { return ByName(m_mercSkillList, name); }

SkillInfo CSession::GetSkill(int id) const {
    if (IsHomunSkillId(id)) return GetHomunSkill(id);
    if (IsMercSkillId(id)) return GetMercSkill(id);
    return GetPlayerSkill(id);
}

// The pointer leads into the page itself. Appending to a std::list keeps it valid, but erasing the
// entry or clearing the page ends it.
SkillInfo* CSession::FindInTree(int id) {
    for (std::list<SkillInfo>& page : m_skillTreeLists)
        for (SkillInfo& s : page)
            if (s.m_skillId == id) return &s;
    return nullptr;
}

SkillInfo* CSession::FindSkillTreeEntry(int id) { return FindInTree(id); }

bool CSession::AddPlayerSkill(const SkillInfo& skill, bool refresh) {
    // If the tree holds the skill, this refreshes the windows whatever refresh says, and before
    // the list below has changed. The refresh at the end is the one that sees both updated.
    UpdateSkillTreeEntry(skill);
    const bool appended = AddOrUpdate(m_playerSkillList, skill, false);
    if (refresh) RefreshSkillWindows();
    return appended;
}

bool CSession::AddPlayerSkillQuiet(const SkillInfo& skill, bool refresh) {
    UpdateSkillTreeEntry(skill);
    // Unlike AddPlayerSkill, this also overwrites m_type in an existing list entry.
    const bool appended = AddOrUpdate(m_playerSkillList, skill, true);
    if (refresh) RefreshSkillWindows();
    return appended;
}

bool CSession::AddHomunSkill(const SkillInfo& skill, bool refresh) {
    const bool appended = AddOrUpdate(m_homunSkillList, skill, true);
    if (refresh) RefreshHomunSkillWindows();
    return appended;
}

bool CSession::AddMercSkill(const SkillInfo& skill, bool refresh) {
    const bool appended = AddOrUpdate(m_mercSkillList, skill, true);
    if (refresh) RefreshMercSkillWindows();
    return appended;
}

bool CSession::AddGuildSkill(const SkillInfo& skill) { return AddOrUpdate(m_guildSkillList, skill, false); }

void CSession::InitSkillTreeView() {
    if (!g_luaBridge) return;
    int count = -1;
    // The pages are cleared only after the script has answered, so a failed call or -1 leaves the
    // old tree standing.
    if (!g_luaBridge->CallFunc("GetInheritJob", "d>d", m_job, &count) || count == -1) return;
    // Learnt values held in the tree go too; new entries start at level 0 until
    // UpdateSkillTreeEntry reaches them.
    for (std::list<SkillInfo>& page : m_skillTreeLists) page.clear();
    for (int k = count; k >= 1; --k) {
        const int a = GetJobInheritValue(k);
        // b is 1 when this value and the one after it are both nonzero. With count 2, values at 1
        // and 2 and none at 3, the script gets b = 0 for k = 2, then b = 1 for k = 1.
        const int b = a != 0 && GetJobInheritValue(k + 1) != 0 ? 1 : 0;
        g_luaBridge->CallFunc("InitSkillTreeView", "dd", a, b);
    }
}

void CSession::UpdateSkillTreeEntry(const SkillInfo& r) {
    if (SkillInfo* s = FindInTree(r.m_skillId)) {
        s->m_level = r.m_level;
        s->m_spCost = r.m_spCost;
        s->m_range = r.m_range;
        s->m_upgradable = r.m_upgradable;
        s->m_type = r.m_type;
        if (IsLevelUseSkill(r.m_skillId) && r.m_level != 0) {
            const int chosen = GetSkillUseLevel(r.m_skillId);
            // A chosen level is kept while it lies between 1 and the learnt level. At level 5 a
            // choice of 3 stays and 0 becomes 5; if the skill then drops to 2, the 3 becomes 2.
            if (chosen < 1 || chosen > r.m_level) SetSkillUseLevel(r.m_skillId, r.m_level);
        }
        RefreshSkillWindows();
        return;
    }
    if (r.m_isValid == 0) return;
    // A skill the tree lacks joins the highest page that already has entries. While every page is
    // empty it is left out of the tree.
    for (int page = kSkillTreeKinds - 1; page >= 0; --page) {
        std::list<SkillInfo>& list = m_skillTreeLists[static_cast<size_t>(page)];
        if (list.empty()) continue;
        SkillInfo copy = r;
        copy.m_treePos = -1;
        list.push_back(std::move(copy));
        return;
    }
}

void CSession::RemoveSkillTreeEntry(int id) {
    for (std::list<SkillInfo>& page : m_skillTreeLists)
        for (auto it = page.begin(); it != page.end(); ++it)
            if (it->m_skillId == id) {
                page.erase(it);
                RefreshSkillWindows();
                // Leaving at once matters: the erased iterator must not be advanced. The skill
                // stays in the player's list.
                return;
            }
}

int CSession::GetJobInheritValue(int n) const {
    if (!g_luaBridge) return 0;
    const int j = g_luaBridge->GetTableNumber("JobInheritTable", n, 0);
    const int r = g_luaBridge->GetTableNumber("JOB_INHERIT_LIST2", j, 0);
    // An entry of -1 keeps the first table's value: if j is 7, -1 gives 7, while an entry of 4
    // gives 4.
    return r == -1 ? j : r;
}

void CSession::OnJobChanged() {
    // The tree is rebuilt before the message, so the skill window finds the new pages when it
    // updates.
    InitSkillTreeView();
    SendRefresh(WID_NEWSKILLLISTWND, UM_UPDATE);
    if (UIWindow* basic = session_detail::OpenWindow(WID_BASICINFOWND))
        CallSeam(GetSessionWindowSeam().reapplyBasicInfoViewHeight, basic);
}

void CSession::RefreshSkillWindows() {
    SendRefresh(WID_NEWSKILLLISTWND, UM_REFRESHITEM);
    SendRefresh(WID_SHORTCUTWND, UM_REFRESHITEM);
    SendRefresh(WID_QUICKSLOTWND, UM_REFRESHITEM);
}

void CSession::RefreshHomunSkillWindows() {
    SendRefresh(WID_HOMUNSKILLLISTWND, UM_REFRESHITEM);
    SendRefresh(WID_SHORTCUTWND, UM_REFRESHITEM);
}

void CSession::RefreshMercSkillWindows() {
    SendRefresh(WID_MERSKILLLISTWND, UM_REFRESHITEM);
    SendRefresh(WID_SHORTCUTWND, UM_REFRESHITEM);
}

void CSession::AddSkillTreeEntry(int page, const SkillTreeEntry& entry) {
    if (page < 0 || page >= kSkillTreeKinds) return;
    // The script's entry by its arguments: position, maximum level, learnable flag.
    SkillInfo s;
    s.m_isValid = entry.valid;
    s.m_skillId = entry.skillId;
    s.m_idName = entry.name;
    // The source field names differ from what they carry here: x is the whole position, such as 17
    // for row 2, column 3, y the maximum level and maxLevel the learnable flag.
    s.m_treePos = entry.x;
    s.m_maxLevel = entry.y;
    s.m_learnable = entry.maxLevel;
    m_skillTreeLists[static_cast<size_t>(page)].push_back(std::move(s));
}

bool CSession::AddNeedSkill(int skillId, int neededSkillId, int neededLevel) {
    // The skill's own entry must have been added first; otherwise the prerequisite is not stored
    // and the answer is false.
    SkillInfo* s = FindSkillTreeEntry(skillId);
    if (!s) return false;
    s->m_needSkills.emplace_back(neededSkillId, neededLevel);
    return true;
}

void CSession::SetSkillUseLevel(int id, int level) {
    if (id >= 1 && id < kSkillIdCount) Set(m_skillUseLevels, id, level);
}

int CSession::GetSkillUseLevel(int id) const {
    if (id >= 1 && id < kSkillIdCount) return Get(m_skillUseLevels, id);
    // Ids up to 10000 outside the first table have a level here only as homun ids. Above that the
    // guild table answers, so 10003 reads index 3.
    if (id <= kGuildSkillFirst) return IsHomunSkillId(id) ? GetHomunSkillUseLevel(id) : 0;
    return Get(m_guildSkillUseLevels, static_cast<long>(id) - kGuildSkillFirst);
}

void CSession::SetHomunSkillUseLevel(int id, int level) {
    Set(m_homunSkillUseLevels, static_cast<long>(id) - kHomunSkillFirst, level);
}
int CSession::GetHomunSkillUseLevel(int id) const {
    return Get(m_homunSkillUseLevels, static_cast<long>(id) - kHomunSkillFirst);
}
void CSession::SetMercSkillUseLevel(int id, int level) {
    Set(m_mercSkillUseLevels, static_cast<long>(id) - kMercSkillFirst, level);
}
int CSession::GetMercSkillUseLevel(int id) const {
    return Get(m_mercSkillUseLevels, static_cast<long>(id) - kMercSkillFirst);
}
void CSession::SetGuildSkillUseLevel(int id, int level) {
    Set(m_guildSkillUseLevels, static_cast<long>(id) - kGuildSkillFirst, level);
}
int CSession::GetGuildSkillUseLevel(int id) const {
    return Get(m_guildSkillUseLevels, static_cast<long>(id) - kGuildSkillFirst);
}

int CSession::GetAnySkillUseLevel(int id) const {
    if (IsHomunSkillId(id)) return GetHomunSkillUseLevel(id);
    // Merc ids are tested here because GetSkillUseLevel has no branch for their table.
    if (IsMercSkillId(id)) return GetMercSkillUseLevel(id);
    return GetSkillUseLevel(id);
}

int CSession::GetSkillEffectId(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= m_skillEffectIds.size()) return -1;
    return m_skillEffectIds[static_cast<size_t>(id)];
}

int CSession::GetSkillSecondEffectId(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= m_skillSecondEffectIds.size()) return -1;
    return m_skillSecondEffectIds[static_cast<size_t>(id)];
}
