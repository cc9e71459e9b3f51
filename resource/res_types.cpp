#include "resource/res_types.h"

#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/emblem_res.h"
#include "resource/gnd_res.h"
#include "resource/palette_res.h"
#include "resource/spr_res.h"
#include "resource/wave.h"
#include "resource/world_res.h"

// One translation unit, so construction (and so registration) follows the table:
// act, rma, gat, bmp, tga, jpg, ebm, str, gnd, imf, rsm, rsx, gr2, pal, spr, wav, rsw.
// Types whose readers are not built yet keep their place in this list when they land.
namespace {
CActRes g_actPrototype("act", "sprite\\");
CBitmapRes g_bmpPrototype("bmp", "texture\\");
CBitmapRes g_tgaPrototype("tga", "texture\\");
CBitmapRes g_jpgPrototype("jpg", "texture\\");
CEmblemRes g_ebmPrototype("ebm", "..\\_tmpEmblem\\");
CGndRes g_gndPrototype("gnd", "");
CPaletteRes g_palPrototype("pal", "palette\\");
CSprRes g_sprPrototype("spr", "sprite\\");
CWave g_wavPrototype("wav", "wav\\");
C3dWorldRes g_rswPrototype("rsw", "");
}  // namespace

void LinkResourceTypes() {}
