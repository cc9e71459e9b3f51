// The effect viewer's picture of a moment without the id it shows: the world's object
// list cut to what the picture keeps, drawn, and put back as it was.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "world/game_object.h"
#include "world/object_list.h"

namespace tol::tools {

// Draws with the objects after mark that keep() refuses out of the list, then puts the
// list back as it was. What the draw itself made (the footprint launcher a walking player
// launches as it is drawn, say) belongs to that picture alone and is deleted with it, so
// the world after the draw is the world before it. draw's result is returned.
template <class Keep, class Draw>
bool DrawWithout(ObjectList& objects, const CGameObject* mark, Keep keep, Draw draw) {
    const ObjectList all = objects;
    const auto at = std::find(objects.begin(), objects.end(), mark);
    if (at != objects.end())
        objects.erase(std::remove_if(std::next(at), objects.end(), [&](const CGameObject* o) { return !keep(o); }),
                      objects.end());
    std::vector<const CGameObject*> before(all.begin(), all.end());
    std::sort(before.begin(), before.end());
    const bool drawn = draw();
    std::vector<CGameObject*> made;
    for (CGameObject* o : objects)
        if (!std::binary_search(before.begin(), before.end(), o)) made.push_back(o);
    objects = all;
    for (CGameObject* o : made) delete o;
    return drawn;
}

}  // namespace tol::tools
