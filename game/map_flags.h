// The map property flags beside g_mapFlag15 (actor/game_actor.h): columns 16, 17 and
// 18 of the current map property row, as the map property packet last set them.
#pragma once

#include <cstdint>

extern int32_t g_mapFlag16;
extern int32_t g_mapFlag17;
extern int32_t g_mapFlag18;
