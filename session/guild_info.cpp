/*
 * Keeps the single record of the player's guild and answers lookups on its members by account,
 * character or name. Changes to one found member or relation end by refreshing the guild windows,
 * while filling and clearing lists, recomputing shares and replacing a position don't refresh by
 * themselves. Member rows hold copies of their position titles, taken from the title map, so the
 * map has to be filled before the titles are copied. The CSession name tests at the end read the
 * same global record.
 */
#include "session/guild_info.h"

#include <algorithm>

#include "session/session.h"
#include "ui/window_mgr.h"

CGuildInfo g_guildInfo;

namespace {

// The one way from this record to the windows; setters call it last, so the pages are refreshed
// from finished data.
void UpdateGuildPages() { g_windowMgr.UpdateGuildWnds(); }

template <class List, class Pred>
auto FindFirst(List& list, Pred pred) {
    return std::find_if(list.begin(), list.end(), pred);
}

}  // namespace

CGuildInfo::CGuildInfo() { Reset(); }

// Also run by the constructor, so a new record and a reset one start alike. The unsent edits in
// the two pending maps are dropped as well.
void CGuildInfo::Reset() {
    m_guildId = m_emblemVersion = m_mayInvite = m_mayExpel = m_isMaster = 0;
    // Not 0 like its neighbours: -1 means no flags have come yet, while 0 would be a valid set
    // with no page bit on.
    m_menuFlags = -1;
    m_pageLoaded.fill(0);
    m_infoPageAsked = m_positionPageAsked = m_memberListLoaded = m_relationListLoaded = 0;
    m_guildName.clear();
    m_masterName.clear();
    m_noticeSubject.clear();
    m_noticeText.clear();
    m_manageLand.clear();
    m_level = m_memberCount = m_maxMembers = m_avgLevel = 0;
    m_exp = m_expNext = m_reserved = m_tributePoints = m_tendencyX = m_tendencyY = m_guildZeny = 0;
    m_positionList.clear();
    m_memberList.clear();
    m_relationList.clear();
    m_banishedList.clear();
    m_infoList.clear();
    m_positionTitles.clear();
    m_pendingMemberPositions.clear();
    m_pendingPositionInfos.clear();
}

void CGuildInfo::ResetKeepIds() {
    // The five words must be saved before Reset, which zeroes them. The order here has to match
    // the indexes read back below.
    const std::array<int32_t, 5> ids{m_guildId, m_emblemVersion, m_mayInvite, m_mayExpel, m_isMaster};
    Reset();
    m_guildId = ids[0];
    m_emblemVersion = ids[1];
    m_mayInvite = ids[2];
    m_mayExpel = ids[3];
    m_isMaster = ids[4];
}

void CGuildInfo::AddMember(const GuildMemberInfo& member) { m_memberList.push_back(member); }

void CGuildInfo::ClearMembers() { m_memberList.clear(); }

// Returns 1 only when a row was erased. A null or unknown name returns 0 and leaves the windows
// alone.
int CGuildInfo::RemoveMember(const char* name) {
    if (!name) return 0;
    const auto it = FindFirst(m_memberList, [name](const GuildMemberInfo& m) { return m.m_name == name; });
    if (it == m_memberList.end()) return 0;
    m_memberList.erase(it);
    UpdateGuildPages();
    return 1;
}

void CGuildInfo::SetMemberOnline(int32_t aid, int32_t online) {
    // Matches by account alone and takes the first such row, unlike SetMemberStatus, which goes by
    // character.
    const auto it = FindFirst(m_memberList, [aid](const GuildMemberInfo& m) { return m.m_aid == aid; });
    if (it == m_memberList.end()) return;
    it->m_online = online;
    UpdateGuildPages();
}

void CGuildInfo::SetMemberStatus(int32_t, int32_t online, int32_t gid, int16_t head, int16_t headPalette, int16_t sex) {
    // The server may report a member under another account id: the character decides.
    const auto it = FindFirst(m_memberList, [gid](const GuildMemberInfo& m) { return m.m_gid == gid; });
    if (it == m_memberList.end()) return;
    it->m_online = online;
    it->m_head = head;
    it->m_headPalette = headPalette;
    it->m_sex = sex;
    UpdateGuildPages();
}

void CGuildInfo::SetMemberPosition(int32_t aid, int32_t gid, int32_t positionId) {
    // Account and character must both match; otherwise neither the row nor the windows change.
    const auto it =
        FindFirst(m_memberList, [aid, gid](const GuildMemberInfo& m) { return m.m_aid == aid && m.m_gid == gid; });
    if (it == m_memberList.end()) return;
    it->m_positionId = positionId;
    // The title is a copy, so a later change in the title map doesn't reach this row until it is
    // copied again here or in UpdateMemberShares.
    it->m_positionTitle = TitleOf(positionId);
    UpdateGuildPages();
}

// Needs the complete member list, as each share depends on the sum over all rows; call it again
// after members or their experience change.
void CGuildInfo::UpdateMemberShares() {
    double sum = 0.0;
    for (const GuildMemberInfo& m : m_memberList) sum += static_cast<double>(m.m_exp);
    for (GuildMemberInfo& m : m_memberList) {
        // Contributions of 300 and 100 give 75 and 25 percent. The sum is kept in double, so
        // adding many 32-bit values can't overflow, and a zero sum gives 0 instead of a division
        // by zero.
        m.m_expShare = sum != 0.0 ? static_cast<float>(static_cast<double>(m.m_exp) * 100.0 / sum) : 0.0f;
        m.m_positionTitle = TitleOf(m.m_positionId);
    }
}

// Replaces a listed position as a whole; an unknown id is ignored, not added. The title map and
// the members' copied titles stay as they are.
void CGuildInfo::UpdatePositionInfo(const GuildPositionInfo& position) {
    const auto it = FindFirst(
        m_positionList, [&position](const GuildPositionInfo& p) { return p.m_positionId == position.m_positionId; });
    if (it != m_positionList.end()) *it = position;
}

void CGuildInfo::ClearRelations() { m_relationList.clear(); }

void CGuildInfo::RemoveRelation(int32_t guildId, int32_t kind) {
    // The kind is part of the key: removing a guild as ally leaves an entry of the same guild as
    // hostile in place.
    const auto it = FindFirst(m_relationList, [guildId, kind](const GuildRelationInfo& r) {
        return r.m_guildId == guildId && r.m_kind == kind;
    });
    if (it == m_relationList.end()) return;
    m_relationList.erase(it);
    UpdateGuildPages();
}

int CGuildInfo::CountRelations(int32_t kind) const {
    return static_cast<int>(std::count_if(m_relationList.begin(), m_relationList.end(),
                                          [kind](const GuildRelationInfo& r) { return r.m_kind == kind; }));
}

void CGuildInfo::ClearBanishedMembers() { m_banishedList.clear(); }

void CGuildInfo::AddBanishedMember(const GuildBanishedInfo& banished) {
    m_banishedList.push_back(banished);
    UpdateGuildPages();
}

// Returns a copy, so changing it doesn't touch the list. An unknown account gives a default row
// with m_aid 0.
GuildMemberInfo CGuildInfo::GetMemberByAid(int32_t aid) const {
    for (const GuildMemberInfo& m : m_memberList)
        if (m.m_aid == aid) return m;
    return {};
}

// Missing and null names give -1, not 0, which is the m_aid of a default row.
int32_t CGuildInfo::GetMemberAidByName(const char* name) const {
    if (!name) return -1;
    for (const GuildMemberInfo& m : m_memberList)
        if (m.m_name == name) return m.m_aid;
    return -1;
}

bool CSession::IsGuildMember(const char* name) const {
    if (!name) return false;
    for (const GuildMemberInfo& m : g_guildInfo.m_memberList)
        if (m.m_name == name) return true;
    // The master counts even when the member list lacks him, for example before it has arrived.
    // The empty test keeps an empty name from matching an unset master.
    return !g_guildInfo.m_masterName.empty() && g_guildInfo.m_masterName == name;
}

bool CSession::IsLookalikeGuildMember(const char* name) const {
    if (!name) return false;
    // A result of 0 means the names are taken as alike, so the test is for zero. Only the member
    // list is searched, not the master's name.
    for (const GuildMemberInfo& m : g_guildInfo.m_memberList)
        if (IsLookalikeName(name, m.m_name.c_str()) == 0) return true;
    return false;
}
