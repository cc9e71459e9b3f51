/*
 * Defines the darkness flag and the accessor to the world's actor seam.
 */
#include "world/game_object.h"

#include "world/world_seams.h"

int32_t g_isPlayerInDark = 0;

WorldActorSeam& GetWorldActorSeam() { return tol::SeamInstance<WorldActorSeam>(); }
