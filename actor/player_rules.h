// The local player's rules that need no object: the approach shift toward a large
// model target, turning toward a clicked cell with the head first, the states in which
// an attack order may act, and the skills a concealed player may still use.
#pragma once

struct CellShift {
    int x = 0;
    int y = 0;
};

// The shift of the approach cell toward a target whose model kind is 1, by the angle
// from the player to the target (degrees). The rows of [205, 250) and [295, 340) are
// kept as the table gives them, although they are not mirror images of [115, 160) and
// [25, 70).
CellShift ApproachShift(float angleDegrees);

struct TurnResult {
    float facing = 0;
    int headDir = 0;  // 0 straight, 1 and 2 the two head turns
};

// Turning toward a cell whose centre lies at angle `toCell` from the player.
TurnResult TurnTowardAngle(float facing, float toCell, int headDir);

// The player states in which an attack order acts, by drawn job.
bool AttackAllowedInState(int drawnJob, int state);
// The states in which a skill or ground-skill order acts (0, 1, 4 or any from 16 up).
inline bool SkillAllowedInState(int state) { return state == 0 || state == 1 || state == 4 || state >= 16; }
// Skills a concealed player may still use on an actor (`onActor`) or on a cell.
bool ConcealedSkillAllowed(int skill, bool onActor);
// Ground skill object kinds that take a skill order as a plain action.
bool IsActionObjectKind(int kind);
