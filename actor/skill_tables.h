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

// The cast effect and casting state of a skill (16 and 8 for a skill the table does not
// list), some by the skill's element or the caster's job; three skills play a song.
SkillMotion GetSkillCastMotion(int skillId, int element, int casterJob);

// Launches the effects, sounds, arrows and launchers of a skill that hit; nothing
// without both actors or for a skill that shows nothing. count: the report's hit count.
void LaunchSkillUseEffects(int skillId, int count, CGameActor* caster, CGameActor* target);

// The texture of a status state's icon in a group 0..3 for a player of a display job, or
// null where the group has none.
const char* GetStateIconTexture(int stateId, int group, int displayJob);
