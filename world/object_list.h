// The world's lists of objects. Their nodes come and go with the objects, by the
// thousand in a busy map, so they come from the chunk pool as the objects do.
#pragma once

#include "platform/base/pool_allocator.h"

class CGameObject;

using ObjectList = tol::PoolList<CGameObject*>;
