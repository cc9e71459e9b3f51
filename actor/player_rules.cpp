/*
 * These functions work from their arguments alone and keep no state, so the caller stores what
 * they return, such as the head direction that decides the next turn.
 */
#include "actor/player_rules.h"

#include <cmath>

namespace {

float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

// Angles wrap first, so -10 becomes 350 and falls in the last row, which shares {0, 5} with the
// angles below 25.
CellShift ApproachShift(float a) {
    a = Wrap360(a);
    if (a < 25) return {0, 5};
    if (a < 70) return {5, 5};
    if (a < 115) return {5, 0};
    if (a < 160) return {5, -5};
    if (a < 205) return {0, -5};
    if (a < 250) return {-5, 5};
    if (a < 295) return {-5, 0};
    if (a < 340) return {-5, -5};
    return {0, 5};
}

// A small turn takes two steps. With facing 90 and goal 50 the difference is 40, sector 1: the
// first call turns only the head to 1, and a second call turns the body to 50 and straightens the
// head.
TurnResult TurnTowardAngle(float facing, float g, int h) {
    int delta = static_cast<int>(facing - g);
    if (delta < 0) delta += 360;
    const int e = static_cast<int>((delta + 22.5f) / 45.0f) % 8;
    TurnResult r{facing, h};
    switch (e) {
    case 0:
    case 4: r = {g, 0}; break;
    case 1:
        if (h != 1)
            r.headDir = 1;
        else
            r = {g, 0};
        break;
    case 2:
    case 3: r = {Wrap360(g + 45.0f), 1}; break;
    case 5:
    case 6: r = {Wrap360(g - 45.0f), 2}; break;
    case 7:
        if (h == 2)
            r = {g, 0};
        else
            r.headDir = 2;
        break;
    }
    return r;
}

bool AttackAllowedInState(int j, int s) {
    const bool basic = s == 0 || s == 1 || s == 4;
    if (j == 16 || j == 4017 || j == 4039) return basic || s == 7 || s == 8;
    if ((j >= 4046 && j <= 4189) || j == 24 || j == 25) return basic || s == 7 || s == 8 || s >= 16;
    return basic;
}

bool ConcealedSkillAllowed(int skill, bool onActor) {
    if (skill == 137 || skill == 212 || skill == 529 || skill == 530) return true;
    return onActor && skill == 592;
}

bool IsActionObjectKind(int k) { return k == 141 || k == 143 || k == 152 || k == 218 || k == 222 || k == 230; }
