// The skill tables of the actor presentation: the effect and state of an actor that
// uses a skill.
#pragma once

struct SkillMotion {
    int effectId;  // -1 none
    int state;     // -1 leaves the state
};

// The use effect and state of a skill (16 and 7 for a skill the table does not list).
SkillMotion GetSkillUseMotion(int skillId);
