/*
 * Each getter builds its one shared seam on its first call.
 */
#include "render/render_seams.h"

RenderResourceSeam& GetRenderResourceSeam() {
    static RenderResourceSeam seam;
    return seam;
}

RenderSessionSeam& GetRenderSessionSeam() {
    static RenderSessionSeam seam;
    return seam;
}
