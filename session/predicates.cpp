// Predicates and id classes of the session, and the per-character resets that go with
// its tables.
#include "session/session.h"

#include "app/client_info.h"
#include "app/msg_str.h"
#include "session/manner_filter.h"
#include "session/option_bits.h"
#include "session/session_internal.h"
#include "session/session_seams.h"
#include "session/store_search.h"
#include "session/tables/item_tables.h"

#include <cstring>
#include <iterator>

namespace {

// One row of a translation table; a search goes front to back, so if a from value is listed twice
// the first row wins.
struct JobPair {
    int from, to;
};

int Lookup(const JobPair* first, const JobPair* last, int job, int fallback) {
    for (const JobPair* p = first; p != last; ++p)
        if (p->from == job) return p->to;
    return fallback;
}

// Takes the row count from the array type, so a table can grow without a length to keep in step.
template <size_t N>
int Lookup(const JobPair (&pairs)[N], int job, int fallback) {
    return Lookup(std::begin(pairs), std::end(pairs), job, fallback);
}

// This table and the form tables below run from the stored base job to the job shown while an
// option is set. Every target also needs its reverse row in kBaseForms.
constexpr JobPair kRidingForms[] = {{7, 13},      {14, 21},     {4008, 4014}, {4030, 4036}, {4015, 4022},
                                    {4037, 4044}, {4066, 4082}, {4073, 4083}, {4102, 4110}};
constexpr JobPair kDragon1Forms[] = {{4054, 4080}, {4060, 4081}, {4096, 4109}};
// The row index is the loop index in GetDisplayJob, so the rows must stay in the order of its
// colourBits. Job 4096 has no row here and is shown unchanged under these four options.
constexpr JobPair kDragonColourForms[4][2] = {{{4054, 4088}, {4060, 4089}},
                                              {{4054, 4090}, {4060, 4091}},
                                              {{4054, 4092}, {4060, 4093}},
                                              {{4054, 4094}, {4060, 4095}}};
constexpr JobPair kBit15Forms[] = {{4047, 4048}};
constexpr JobPair kBit21Forms[] = {{4056, 4084}, {4062, 4085}, {4098, 4111}};
constexpr JobPair kBit22Forms[] = {{4058, 4086}, {4064, 4087}, {4100, 4112}};

// The reverse of all the form tables above, used by SetCharacterBasics. Several forms lead to one
// base: 4080, 4088, 4090, 4092 and 4094 all give 4054. A form left out here would be stored as the
// job itself and stay on show after its option is cleared.
constexpr JobPair kBaseForms[] = {{13, 7},      {21, 14},     {4014, 4008}, {4022, 4015}, {4036, 4030}, {4044, 4037},
                                  {4048, 4047}, {4080, 4054}, {4088, 4054}, {4090, 4054}, {4092, 4054}, {4094, 4054},
                                  {4081, 4060}, {4089, 4060}, {4091, 4060}, {4093, 4060}, {4095, 4060}, {4082, 4066},
                                  {4083, 4073}, {4084, 4056}, {4085, 4062}, {4086, 4058}, {4087, 4064}, {4109, 4096},
                                  {4110, 4102}, {4111, 4098}, {4112, 4100}};

// Several jobs share a target, such as 4047 and 4048 with 4123, so the mapping cannot be turned
// back. Jobs without a row, such as 7, keep their own id.
constexpr JobPair kRemappedJobs[] = {
    {0, 4124},    {1, 4116},    {2, 4130},    {3, 4122},    {4, 4125},    {5, 4119},    {6, 4141},    {8, 4156},
    {9, 4134},    {10, 4138},   {11, 4154},   {12, 4145},   {16, 4131},   {17, 4142},   {18, 4137},   {19, 4149},
    {20, 4147},   {23, 4128},   {24, 4115},   {25, 4114},   {4009, 4157}, {4010, 4136}, {4011, 4118}, {4012, 4150},
    {4013, 4146}, {4016, 4139}, {4017, 4135}, {4018, 4144}, {4019, 4121}, {4020, 4153}, {4021, 4152}, {4023, 4158},
    {4024, 4159}, {4025, 4160}, {4026, 4161}, {4027, 4162}, {4028, 4163}, {4034, 4164}, {4035, 4165}, {4038, 4166},
    {4039, 4167}, {4040, 4168}, {4041, 4169}, {4042, 4170}, {4043, 4171}, {4045, 4172}, {4046, 4155}, {4047, 4123},
    {4048, 4123}, {4049, 4117}, {4055, 4133}, {4061, 4133}, {4057, 4129}, {4063, 4129}, {4059, 4140}, {4065, 4140},
    {4067, 4132}, {4074, 4132}, {4068, 4148}, {4075, 4148}, {4069, 4151}, {4076, 4151}, {4070, 4127}, {4077, 4127},
    {4071, 4120}, {4078, 4120}, {4072, 4143}, {4079, 4143}, {4097, 4173}, {4099, 4174}, {4101, 4175}, {4103, 4176},
    {4104, 4177}, {4105, 4178}, {4106, 4179}, {4107, 4180}, {4108, 4182}};

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

using session_detail::GameModeRuns;

// The cast to unsigned turns a negative job into a huge value that fails both ranges: -1 becomes
// 4294967295. This leaves 0 to 27 and 4001 to 5999.
bool CSession::IsPlayerJobId(int job) {
    const auto j = static_cast<uint32_t>(job);
    return j <= 27u || (j >= 4001u && j <= 5999u);
}

// The first option that is set decides, and its table alone is asked. With job 4054 and
// kOptionBitDragonMount3 the result is 4090; with the riding option set, 4054 is not in
// kRidingForms and comes back unchanged, without a look at the dragon options.
int CSession::GetDisplayJob() const {
    const int32_t o = m_option;
    if (IsRidingMount(o)) return Lookup(kRidingForms, m_job, m_job);
    if (IsDragonMount1(o)) return Lookup(kDragon1Forms, m_job, m_job);
    const int colourBits[4] = {kOptionBitDragonMount2, kOptionBitDragonMount3, kOptionBitDragonMount4,
                               kOptionBitDragonMount5};
    for (int i = 0; i < 4; ++i)
        if (OptionBit(o, colourBits[i])) return Lookup(kDragonColourForms[i], m_job, m_job);
    if (IsOptionBit15(o)) return Lookup(kBit15Forms, m_job, m_job);
    if (IsOptionBit21(o)) return Lookup(kBit21Forms, m_job, m_job);
    if (IsMechMount(o)) return Lookup(kBit22Forms, m_job, m_job);
    return m_job;
}

// Returns the address just past the name's terminating NUL, where the next field of a packed
// buffer would begin, or null for a null name. A name that is given must therefore be
// NUL-terminated.
const char* CSession::SetCharacterBasics(int job, int sex, const char* name, int value) {
    // The job is stored in its base form because GetDisplayJob looks forms up from the base: an
    // incoming 4082 is kept as 4066 and becomes 4082 again only while the riding option is set.
    m_job = Lookup(kBaseForms, job, job);
    SetSex(sex);
    m_speed = value;
    SetPlayerName(name);
    return name ? name + std::strlen(name) + 1 : nullptr;
}

int CSession::RemapJobId(int job) { return Lookup(kRemappedJobs, job, job); }

// This test and the next two split the types 0 to 19 between them: each of those types passes
// exactly one, and a type outside that range passes none. A new type has to be placed in one of
// the three.
bool CSession::IsUseItemType(int type) { return type == 0 || type == 1 || type == 2 || type == 18; }

bool CSession::IsEquipItemType(int type) {
    switch (type) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return true;
    default: return false;
    }
}

bool CSession::IsEtcItemType(int type) {
    switch (type) {
    case 3:
    case 6:
    case 7:
    case 10:
    case 16:
    case 17:
    case 19: return true;
    default: return false;
    }
}

// True when at least one of the bits 0x0400, 0x0800 and 0x1000 is set and no other: 0x0C00 passes,
// 0x0C01 does not. The first test turns away an empty mask, which the second would let through.
bool CSession::IsExtraEquipLocation(int mask) { return mask > 0 && (mask & ~0x1C00) == 0; }

// Id 0, an empty hand, gives 0, while an id outside every range, such as 1750, gives -1; callers
// can tell the two apart.
int CSession::GetWeaponTypeByItemId(int id) {
    if (id == 0) return 0;
    if (In(id, 1100, 1149) || In(id, 13400, 13499)) return 2;
    if (In(id, 1150, 1199)) return 3;
    if (In(id, 1200, 1249) || In(id, 13000, 13099)) return 1;
    if (In(id, 1250, 1299)) return 16;
    if (In(id, 1300, 1349)) return 6;
    if (In(id, 1350, 1399)) return 7;
    if (In(id, 1400, 1449)) return 4;
    // These two ids lie inside the 1450 to 1499 range of the next line, so they must be tested
    // before it, or they would come out as 5.
    if (id == 1472 || id == 1473) return 10;
    if (In(id, 1450, 1499)) return 5;
    if (In(id, 1500, 1549) || In(id, 16000, 16099)) return 8;
    if (In(id, 1550, 1599)) return 15;
    if (In(id, 1600, 1699)) return 10;
    if (In(id, 1700, 1749) || In(id, 18100, 18499)) return 11;
    if (In(id, 1800, 1899)) return 12;
    if (In(id, 1900, 1949)) return 13;
    if (In(id, 1950, 1999)) return 14;
    if (In(id, 2000, 2099)) return 23;
    if (In(id, 13100, 13149)) return 17;
    if (In(id, 13150, 13199)) return 18;
    if (In(id, 13300, 13399)) return 22;
    return -1;
}

// Types 25 to 30 stand for pairs and 1, 2 and 6 for a single weapon, the same values
// GetWeaponTypeByItemId gives. For example, 1101 right with 1201 left gives 2, and with 1301 left
// gives 30. A right-hand item outside the three groups gives 0.
int CSession::GetDualWeaponType(int right, int left) {
    auto sword = [](int id) { return In(id, 1100, 1149) || In(id, 13400, 13499); };
    auto dagger = [](int id) { return In(id, 1200, 1249) || In(id, 13000, 13099); };
    auto axe = [](int id) { return In(id, 1300, 1349); };
    // An item held only in the left hand is treated as if it were in the right, so 0 with 1201
    // gives 1.
    if (right == 0) {
        if (left == 0) return 0;
        right = left;
        left = 0;
    }
    if (sword(right)) return sword(left) ? 26 : axe(left) ? 30 : 2;
    if (dagger(right)) return dagger(left) ? 25 : sword(left) ? 28 : axe(left) ? 29 : 1;
    if (axe(right)) return axe(left) ? 27 : 6;
    return 0;
}

// Works from a fixed list of ids, not ranges, so an id not listed, such as 2109, gives 0 just as
// an empty hand does.
int CSession::GetShieldTypeByItemId(int id) {
    switch (id) {
    case 2101:
    case 2102:
    case 2112:
    case 2116:
    case 2117:
    case 2118:
    case 2119:
    case 2120:
    case 2146: return 1;
    case 2103:
    case 2104:
    case 2114:
    case 2124:
    case 2132:
    case 2134:
    case 2135:
    case 2136:
    case 2147: return 2;
    case 2105:
    case 2106:
    case 2113:
    case 2145:
    case 2148: return 3;
    case 2107:
    case 2108:
    case 2110:
    case 2111:
    case 2115:
    case 2122:
    case 2123:
    case 2125:
    case 2128:
    case 2130:
    case 2133:
    case 2137:
    case 2140: return 4;
    default: return 0;
    }
}

bool CSession::IsHomeService() { return g_serviceType == ServiceType::Korea; }

bool CSession::HasAdminRight(int right) const {
    // What the interface offers an operator is a hint: every request still goes to the
    // server, which alone decides whether the account may do it.
    return right == 7 && IsAdminAid(static_cast<uint32_t>(m_aid));
}

// The fallback -1 lies outside 1001 to 3999, so an actor whose job cannot be asked for counts as
// no monster.
bool CSession::IsMonsterActor(const CGameActor* actor) const {
    if (!actor) return false;
    const int job = CallSeamOr(GetSessionActorSeam().getJob, -1, actor);
    return job >= 1001 && job <= 3999;
}

CGameActor* CSession::GetActorByAid(int aid) const {
    if (!GameModeRuns()) return nullptr;
    return CallSeamOr(GetSessionWorldSeam().getActorByAid, static_cast<CGameActor*>(nullptr), aid);
}

// Guild id 0 is refused first; otherwise it would equal the fallback 0 used below and match a
// player whose guild is not known.
bool CSession::IsMyGuildId(int guildId) const {
    if (guildId == 0 || !GameModeRuns()) return false;
    CGameActor* player = CallSeamOr(GetSessionWorldSeam().getPlayer, static_cast<CGameActor*>(nullptr));
    if (!player) return false;
    return CallSeamOr(GetSessionActorSeam().getGuildId, 0, player) == guildId;
}

// Keeps one entry per skill id and returns true only when the skill was appended. For a known
// skill just the level, the cost and the upgradable flag are taken over; the entry's other fields
// and its place in the list stay.
bool CSession::AddTempSkill(const SkillInfo& skill) {
    for (SkillInfo& s : m_tempSkillList) {
        if (s.m_skillId != skill.m_skillId) continue;
        s.m_skillId = skill.m_skillId;
        s.m_level = skill.m_level;
        s.m_spCost = skill.m_spCost;
        s.m_upgradable = skill.m_upgradable;
        return false;
    }
    m_tempSkillList.push_back(skill);
    return true;
}

void CSession::ResetCharacterData() {
    ClearShopLists();
    ClearStorageList();
    m_playerSkillList.clear();
    ClearFriends();
    m_partyMemberList.clear();
    m_isPartyLeader = 0;
    m_partyName.clear();
}

// The hits live in g_storeSearch while the paging and the selection belong to the session. They
// are cleared together so that no selection is left pointing into hits that are gone.
void CSession::ClearStoreSearchResults() {
    g_storeSearch.hits.clear();
    g_storeSearch.moreResults = 0;
    m_storeSearchPaging.fill(0);
    m_storeSearchSelection.fill(kStoreSearchNone);
}

void CSession::ReloadTalkTables() {
    LoadMsgStrings();
    // The chosen language's banned words join the list (a word read twice only repeats).
    g_mannerFilter.Load("manner.txt");
    LoadTalkXmlTables();
    LoadMapNameTable();
    LoadItemTables();
}
