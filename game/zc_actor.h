// What the actor handlers of the zone keep beside the game mode: the skill re-use
// delays the short-cut and skill windows draw, and the two marks the input code reads
// when the player's own homunculus or mercenary comes into view.
#pragma once

#include <cstdint>
#include <vector>

struct SkillDelayEntry {
    int32_t skillId = 0;
    uint32_t endTime = 0;  // timeGetTime ms
};

// Appended to by the delay packets; never merged. One block, not a node an entry: a
// burst of delay lists would leave its nodes all over the heap until the next map.
extern std::vector<SkillDelayEntry> g_skillDelayList;
// Set to 1 when the player's own homunculus or mercenary enters the view; only the
// entry handlers set them.
extern int32_t g_isHomunOnMap;
extern int32_t g_isMercOnMap;
