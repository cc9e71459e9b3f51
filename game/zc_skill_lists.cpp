// The skill lists of the player, the homunculus, the mercenary and the guild, whole and
// one skill at a time.
#include "game/game_mode.h"

#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "ui/window_factory.h"

using tol::ByteReader;

namespace {

// Reads skill records and brings the session's skill lists and their windows up to date.
// ReadSkillFields decodes one record, RecordCount says how many a list packet holds, and Add and
// RefreshWindows pick the list by owner. A whole-list packet clears the old list, adds its records
// and refreshes the windows once at the end, while a one-skill packet changes a single entry. The
// two change packets and the guild list also reset m_skillUpSent.
constexpr size_t kSkillRecordSize = 37;
constexpr int kMaxPlayerSkillId = 2538;
constexpr int kFirstGuildSkillId = 10000;
constexpr int kLastGuildSkillId = 10015;

enum class Owner { Player, Homun, Merc };

// Names only homunculus and mercenary packets; any other id counts as the player's, so a further
// packet for those two owners needs a case here.
Owner OwnerOfPacket(uint16_t id) {
    switch (id) {
    case 0x235:
    case 0x239: return Owner::Homun;
    case 0x29d:
    case 0x29e: return Owner::Merc;
    default: return Owner::Player;
    }
}

SkillInfo FreshSkill(int id) {
    SkillInfo skill;
    skill.m_isValid = 1;
    skill.m_skillId = id;
    skill.m_idName = GetSkillIdName(id);
    return skill;
}

// From the skill id on: type, level, SP cost, range, the name (not used) and the
// upgradable flag, as the lists and the 39-byte packets 0x111 and 0x147 carry them.
SkillInfo ReadSkillFields(ByteReader& r) {
    // Takes 2 + 4 + 2 + 2 + 2 + 24 + 1 = 37 bytes, which is kSkillRecordSize, and tests nothing
    // itself, so callers check ok() afterwards.
    SkillInfo skill = FreshSkill(r.u16());
    skill.m_type = static_cast<int32_t>(r.u32());
    skill.m_level = r.i16();
    skill.m_spCost = r.i16();
    skill.m_range = r.i16();
    r.skip(24);
    skill.m_upgradable = r.u8();
    return skill;
}

bool ReadSingleSkill(const uint8_t* packet, size_t length, SkillInfo& skill) {
    ByteReader r(packet, length);
    r.skip(2);
    // The output is overwritten even when the packet is too short, so it counts only if the result
    // is true.
    skill = ReadSkillFields(r);
    return r.ok();
}

// The stored copy of a skill with the packet's values; a skill not in its list (id -1)
// becomes a new one of type 0 with the default name.
SkillInfo Updated(SkillInfo stored, int skillId, int level, int spCost, int range, int upgradable) {
    if (stored.m_skillId == -1) {
        stored = SkillInfo{};
        stored.m_isValid = 1;
    }
    stored.m_skillId = skillId;
    stored.m_level = level;
    stored.m_spCost = spCost;
    stored.m_range = range;
    stored.m_upgradable = upgradable;
    return stored;
}

void Add(Owner owner, const SkillInfo& skill, bool refresh) {
    switch (owner) {
    case Owner::Player: g_session.AddPlayerSkill(skill, refresh); break;
    case Owner::Homun: g_session.AddHomunSkill(skill, refresh); break;
    case Owner::Merc: g_session.AddMercSkill(skill, refresh); break;
    }
}

void RefreshWindows(Owner owner) {
    switch (owner) {
    case Owner::Player: g_session.RefreshSkillWindows(); break;
    case Owner::Homun: g_session.RefreshHomunSkillWindows(); break;
    case Owner::Merc: g_session.RefreshMercSkillWindows(); break;
    }
}

// The whole records after a header; a partial record at the end is not read.
size_t RecordCount(const uint8_t* packet, size_t length, size_t header) {
    ByteReader r(packet, length);
    r.skip(2);
    // The packet's own length field is capped by the bytes received. With 80 bytes and a header of
    // 4, 76 / 37 gives 2 records and 2 bytes are left over. Testing total > header first keeps the
    // unsigned subtraction from wrapping round.
    const size_t total = std::min<size_t>(r.u16(), length);
    return r.ok() && total > header ? (total - header) / kSkillRecordSize : 0;
}

}  // namespace

void CGameMode::Zc_SkillRecords(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    const uint16_t id = r.u16();
    if (!r.ok()) return;
    const Owner owner = OwnerOfPacket(id);
    CSession& s = g_session;
    switch (owner) {
    case Owner::Player:
        s.m_playerSkillList.clear();
        s.InitSkillTreeView();
        break;
    case Owner::Homun: s.m_homunSkillList.clear(); break;
    case Owner::Merc: s.m_mercSkillList.clear(); break;
    }
    const size_t count = RecordCount(packet, length, 4);
    r.seek(4);
    bool has336 = false, has409or410 = false;
    for (size_t i = 0; i < count; ++i) {
        const SkillInfo skill = ReadSkillFields(r);
        if (!r.ok()) break;
        const int skillId = skill.m_skillId;
        // The whole record has been read by now, so skipping an unknown id leaves the reader at
        // the next record.
        if (!((skillId >= 1 && skillId <= kMaxPlayerSkillId) || CSession::IsHomunSkillId(skillId) ||
              CSession::IsMercSkillId(skillId)))
            continue;
        has336 = has336 || skillId == 336;
        has409or410 = has409or410 || skillId == 409 || skillId == 410;
        Add(owner, skill, false);
    }
    // 336 without 409 and 410 gives 1; 336 together with either of them gives 0, and so does a
    // list without 336.
    g_adoptionAllowed = has336 && !has409or410 ? 1 : 0;
    RefreshWindows(owner);
}

void CGameMode::Zc_SkillLevelChanged(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    // This packet has no type field, so the owner comes from the packet id and the type from the
    // stored skill.
    const Owner owner = OwnerOfPacket(r.u16());
    const int skillId = r.u16();
    const int level = r.i16();
    const int spCost = r.i16();
    const int range = r.i16();
    const int upgradable = r.u8();
    if (!r.ok()) return;
    m_skillUpSent = 0;
    CSession& s = g_session;
    SkillInfo stored;
    switch (owner) {
    case Owner::Player: stored = s.GetPlayerSkill(skillId); break;
    case Owner::Homun: stored = s.GetHomunSkill(skillId); break;
    case Owner::Merc: stored = s.GetMercSkill(skillId); break;
    }
    Add(owner, Updated(stored, skillId, level, spCost, range, upgradable), true);
    RefreshWindows(owner);
}

void CGameMode::Zc_SkillRecordChanged(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int skillId = r.u16();
    const int32_t type = static_cast<int32_t>(r.u32());
    const int level = r.i16();
    const int spCost = r.i16();
    const int range = r.i16();
    const int upgradable = r.u8();
    if (!r.ok()) return;
    m_skillUpSent = 0;
    CSession& s = g_session;
    SkillInfo skill = Updated(s.GetSkill(skillId), skillId, level, spCost, range, upgradable);
    // Has to follow Updated, which keeps the stored type, or 0 for a skill that was not in a list.
    skill.m_type = type;
    // Unlike in Zc_SkillLevelChanged, the skill id decides the owner, and an id that is neither
    // homunculus nor mercenary goes to the player.
    if (CSession::IsHomunSkillId(skillId)) {
        s.AddHomunSkill(skill, true);
        s.RefreshHomunSkillWindows();
    } else if (CSession::IsMercSkillId(skillId)) {
        s.AddMercSkill(skill, true);
        s.RefreshMercSkillWindows();
    } else {
        s.AddPlayerSkillQuiet(skill, true);
        s.RefreshSkillWindows();
    }
}

void CGameMode::Zc_SkillAdded(const uint8_t* packet, size_t length) {
    SkillInfo skill;
    if (!ReadSingleSkill(packet, length, skill)) return;
    g_session.AddPlayerSkill(skill, true);
    g_session.RefreshSkillWindows();
}

void CGameMode::Zc_ItemGrantedSkill(const uint8_t* packet, size_t length) {
    SkillInfo skill;
    if (!ReadSingleSkill(packet, length, skill)) return;
    g_session.AddTempSkill(skill);
    // Passes a pointer to a local, valid only until this method returns.
    SendMsg(MM_SKILLLIST_SELECT, reinterpret_cast<intptr_t>(&skill), skill.m_level, 0);
}

void CGameMode::Zc_GuildSkills(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(4);
    const int16_t points = r.i16();
    // The points are checked before the guild list is cleared, so a packet cut short here changes
    // nothing.
    if (!r.ok()) return;
    m_skillUpSent = 0;
    CSession& s = g_session;
    s.m_guildSkillList.clear();
    // RecordCount uses a reader of its own, so r still stands at offset 6, right after the points
    // and at the first record.
    const size_t count = RecordCount(packet, length, 6);
    for (size_t i = 0; i < count; ++i) {
        const SkillInfo skill = ReadSkillFields(r);
        if (!r.ok()) break;
        if (skill.m_skillId >= kFirstGuildSkillId && skill.m_skillId <= kLastGuildSkillId) s.AddGuildSkill(skill);
    }
    s.m_guildSkillPoint = points;
    s.InvalidatePlayerDataWnds();
    zc::ToWindow(WID_GUILDSKILLWND, UM_REFRESHITEM);
}
