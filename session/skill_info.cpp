/*
 * Answers questions about a skill id from two sources: the Lua scripts for names, level use and SP
 * cost, and fixed range lists for targeting and the use effect. Each script call checks
 * g_luaBridge first and gives a fallback when it is null or the call fails. The range checks need
 * no bridge. The methods of SkillInfo ask the same scripts with the record's own m_skillId.
 */
#include "session/skill_info.h"

#include "app/lua_bridge.h"

#include <algorithm>
#include <iterator>

namespace {

struct IdRange {
    int first, last;
};

// Both ends belong to a range: {66, 68} takes 66, 67 and 68, and a single id is written twice.
// InRanges tests the ranges one by one, so their order carries no meaning.
constexpr IdRange kShiftTargetSkills[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {108, 108},   {138, 139},
    {231, 231},   {234, 237},   {255, 256},   {262, 262},   {280, 283},   {361, 361},   {445, 458},   {460, 465},
    {479, 479},   {494, 494},   {564, 564},   {572, 575},   {577, 577},   {593, 593},   {621, 622},   {626, 626},
    {636, 637},   {641, 643},   {645, 646},   {688, 691},   {694, 694},   {1015, 1015}, {2001, 2001}, {2026, 2026},
    {2041, 2043}, {2050, 2052}, {2275, 2275}, {2287, 2287}, {2322, 2322}, {2341, 2341}, {2345, 2345}, {2347, 2348},
    {2383, 2383}, {2421, 2421}, {2425, 2425}, {2451, 2451}, {2482, 2482}, {2515, 2515}, {2537, 2537}, {8021, 8021},
    {8226, 8231}, {8238, 8240},
};

constexpr IdRange kQuietSkills[] = {
    {11, 21},   {27, 27},   {29, 30},     {32, 33},     {77, 77},     {86, 86},
    {340, 340}, {690, 690}, {2008, 2008}, {2533, 2534}, {2536, 2536},
};

template <size_t N>
bool InRanges(const IdRange (&ranges)[N], int id) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [id](const IdRange& r) { return id >= r.first && id <= r.last; });
}

// A script that answers nil has no text for the id: the fallback shows instead.
std::string CallForText(const char* function, int skillId, const char* fallback) {
    std::string text;
    if (g_luaBridge && g_luaBridge->CallFunc(function, "d>s", skillId, &text) && !text.empty()) return text;
    return fallback;
}

}  // namespace

SkillInfo EmptySkillInfo() {
    SkillInfo s;
    s.m_skillId = -1;
    return s;
}

std::string GetSkillIdName(int skillId) { return CallForText("GetSkillIdName", skillId, kZeroSkillName); }

std::string GetSkillName(int skillId) { return CallForText("GetSkillName", skillId, kUnknownSkillName); }

bool IsLevelUseSkill(int skillId) {
    int answer = 0;
    if (!g_luaBridge || !g_luaBridge->CallFunc("IsLevelUseSkill", "d>d", skillId, &answer)) return false;
    return answer != 0;
}

// The leading :: picks the free function, which the member of the same name would otherwise hide.
std::string SkillInfo::GetSkillIdName() const { return ::GetSkillIdName(m_skillId); }

std::string SkillInfo::GetSkillName() const { return ::GetSkillName(m_skillId); }

int SkillInfo::GetLevelUseSpAmount(int level) const {
    int sp = 0;
    if (g_luaBridge && g_luaBridge->CallFunc("GetLevelUseSpAmount", "dd>d", m_skillId, level, &sp)) return sp;
    // With no script answer the level itself is the cost, so level 5 gives 5.
    return level;
}

bool IsShiftTargetSkill(int skillId) { return InRanges(kShiftTargetSkills, skillId); }

bool SkillShowsUseEffect(int skillId) { return !InRanges(kQuietSkills, skillId); }
