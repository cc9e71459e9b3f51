/*
 * Hands out one shared instance of each seam type, so repeated calls of a getter return the same
 * object.
 */
#include "app/app_seams.h"

namespace {

// One instance of each seam, filled by the program's wiring only.
template <class Seam>
Seam& TheSeam() {
    // Built on the first call, so a getter also works during the static initialisation of other
    // files.
    static Seam seam;
    return seam;
}

}  // namespace

AppRenderSeam& GetAppRenderSeam() { return TheSeam<AppRenderSeam>(); }
AppResourceSeam& GetAppResourceSeam() { return TheSeam<AppResourceSeam>(); }
AppUISeam& GetAppUISeam() { return TheSeam<AppUISeam>(); }
AppNetSeam& GetAppNetSeam() { return TheSeam<AppNetSeam>(); }
AppSessionSeam& GetAppSessionSeam() { return TheSeam<AppSessionSeam>(); }
AppWorldSeam& GetAppWorldSeam() { return TheSeam<AppWorldSeam>(); }
AppActorSeam& GetAppActorSeam() { return TheSeam<AppActorSeam>(); }
AppGameSeam& GetAppGameSeam() { return TheSeam<AppGameSeam>(); }
