// The skill tables of the actor presentation: the effect and state of an actor that
// uses a skill, and what a skill shows when it hits.
#pragma once

class CGameActor;

struct SkillMotion {
    int effectId;  // -1 none
    int state;     // -1 leaves the state
};

// The use effect and state of a skill (16 and 7 for a skill the table does not list).
SkillMotion GetSkillUseMotion(int skillId);

// Launches the effects, sounds, arrows and launchers of a skill that hit; nothing
// without both actors or for a skill that shows nothing. count: the report's hit count.
void LaunchSkillUseEffects(int skillId, int count, CGameActor* caster, CGameActor* target);
