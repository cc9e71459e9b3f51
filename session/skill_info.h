// The skill record of the session's skill lists, the skill names and costs the skill
// scripts answer through the Lua bridge, and the two fixed skill-id lists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kUnknownSkillName = "Unknown-Skill";
inline constexpr const char* kZeroSkillName = "Zero Skill";

struct SkillInfo {
    int32_t m_isValid = 0;  // 1 in records built from a skill packet
    int32_t m_skillId = 0;  // -1 in the empty record of a failed lookup
    int32_t m_type = 0;     // target kind; 0 for passive skills
    int32_t m_level = 0;
    int32_t m_spCost = 0;
    int32_t m_upgradable = 0;
    int32_t m_range = 0;
    std::string m_idName = kUnknownSkillName;
    int32_t m_treePos = 0;  // row x 7 + column; -1 for entries appended at run time
    int32_t m_maxLevel = 0;
    int32_t m_learnable = 0;
    // Prerequisites: (needed skill id, needed level).
    std::vector<std::pair<int32_t, int32_t>> m_needSkills;

    std::string GetSkillIdName() const;
    std::string GetSkillName() const;
    int GetLevelUseSpAmount(int level) const;
};

// The record a lookup gives when nothing matches.
SkillInfo EmptySkillInfo();

// Answers of the skill scripts, copied out of the script engine; the fallback when the
// call fails.
std::string GetSkillIdName(int skillId);  // "Zero Skill"
std::string GetSkillName(int skillId);    // "Unknown-Skill"
bool IsLevelUseSkill(int skillId);        // false

// A monster under the cursor is the skill's target only while Shift is held for these
// skills, and only while it is not for all others.
bool IsShiftTargetSkill(int skillId);
// An actor starting to cast the skill plays the skill-use effect.
bool SkillShowsUseEffect(int skillId);
