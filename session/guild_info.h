// The player's own guild as the zone server describes it: its texts and numbers, the
// player's rights, the members, positions, related guilds, expelled members and the
// guild master's edits that are not sent yet. The guild packets write it, the guild
// pages read it, and every change a page must show ends with a guild-page update.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "platform/base/bounded_map.h"

struct GuildMemberInfo {
    int32_t m_aid = 0;
    int32_t m_gid = 0;
    std::string m_name;
    // The three look words of a member status change are head, head palette and sex.
    int32_t m_head = 0;
    int32_t m_headPalette = 0;
    int32_t m_job = 0;
    int32_t m_sex = 0;  // 0 female
    int32_t m_positionId = 0;
    std::string m_positionTitle;
    int32_t m_level = 0;
    std::string m_memo;
    float m_expShare = 0.0f;  // percent of all contributed experience
    int32_t m_exp = 0;        // contributed experience
    int32_t m_online = 0;
};

struct GuildPositionInfo {
    int32_t m_ranking = 0;
    int32_t m_positionId = 0;
    std::string m_title;
    int32_t m_mayInvite = 0;  // bit 0 of the position mode
    int32_t m_mayExpel = 0;   // bit 4 of the position mode
    int32_t m_expTax = 0;
};

enum : int32_t { GUILD_RELATION_ALLY = 0, GUILD_RELATION_HOSTILE = 1 };

struct GuildRelationInfo {
    int32_t m_guildId = 0;
    int32_t m_kind = GUILD_RELATION_ALLY;
    std::string m_guildName;
};

struct GuildBanishedInfo {
    std::string m_name;
    std::string m_account;  // kept but never shown
    std::string m_reason;
};

// One row of the guild ranking page.
struct GuildRankInfo {
    int32_t m_number = 0;  // not shown
    std::string m_guildName;
    int32_t m_level = 0;
    int32_t m_memberCount = 0;
    int32_t m_maxMembers = 0;
    int32_t m_ranking = 0;
};

// A member's new position as the master set it, sent in the member position request.
struct GuildMemberPosition {
    int32_t m_aid = 0;
    int32_t m_gid = 0;
    int32_t m_positionId = 0;
};

inline constexpr int kGuildPageCount = 5;

class CGuildInfo {
public:
    CGuildInfo();

    void Reset();
    // A reset that keeps who the player is in the guild (the five id words).
    void ResetKeepIds();

    void AddMember(const GuildMemberInfo& member);
    void ClearMembers();
    int RemoveMember(const char* name);
    void SetMemberOnline(int32_t aid, int32_t online);
    void SetMemberStatus(int32_t aid, int32_t online, int32_t gid, int16_t head, int16_t headPalette, int16_t sex);
    void SetMemberPosition(int32_t aid, int32_t gid, int32_t positionId);
    void UpdateMemberShares();
    void UpdatePositionInfo(const GuildPositionInfo& position);
    void ClearRelations();
    void RemoveRelation(int32_t guildId, int32_t kind);
    int CountRelations(int32_t kind) const;
    void ClearBanishedMembers();
    void AddBanishedMember(const GuildBanishedInfo& banished);
    GuildMemberInfo GetMemberByAid(int32_t aid) const;
    int32_t GetMemberAidByName(const char* name) const;

    std::string m_guildName;
    std::string m_masterName;
    std::string m_noticeSubject;
    std::string m_noticeText;
    int32_t m_level = 0;
    int32_t m_memberCount = 0;
    int32_t m_onlineCount = 0;  // survives a reset
    int32_t m_maxMembers = 0;
    int32_t m_avgLevel = 0;
    std::string m_manageLand;
    int32_t m_exp = 0;
    int32_t m_expNext = 0;
    int32_t m_reserved = 0;  // no packet sets it
    int32_t m_tributePoints = 0;
    int32_t m_tendencyX = 0;
    int32_t m_tendencyY = 0;
    int32_t m_guildZeny = 0;
    int32_t m_menuFlags = -1;  // one bit per guild page; -1 until the server sent it
    // The id words: who the player is in the guild.
    int32_t m_guildId = 0;
    int32_t m_emblemVersion = 0;
    int32_t m_mayInvite = 0;
    int32_t m_mayExpel = 0;
    int32_t m_isMaster = 0;
    std::array<int32_t, kGuildPageCount> m_pageLoaded{};
    // Set once the information page and the position page first asked for their data.
    int32_t m_infoPageAsked = 0;
    int32_t m_positionPageAsked = 0;
    // Set by the member list and the relation list packets.
    int32_t m_memberListLoaded = 0;
    int32_t m_relationListLoaded = 0;
    std::list<GuildPositionInfo> m_positionList;
    std::list<GuildMemberInfo> m_memberList;
    std::list<GuildRelationInfo> m_relationList;
    std::list<GuildBanishedInfo> m_banishedList;
    std::list<GuildRankInfo> m_infoList;
    // Titles by the position ids the server names. A guild has a few dozen positions at
    // most, so no real guild comes near the bound; a server naming ever new ids costs
    // bounded memory, the least recently used title being forgotten first.
    static constexpr size_t kPositionTitleBound = 16384;
    tol::BoundedMap<int32_t, std::string> m_positionTitles{kPositionTitleBound};
    // Keyed by character id, so a member changed twice is sent once.
    std::map<int32_t, GuildMemberPosition> m_pendingMemberPositions;
    std::map<int32_t, GuildPositionInfo> m_pendingPositionInfos;

private:
    std::string& TitleOf(int32_t positionId) { return m_positionTitles[positionId]; }
};

extern CGuildInfo g_guildInfo;
