#include "resource/res_types.h"

#include "resource/act_res.h"
#include "resource/anim_model_res.h"
#include "resource/attr_res.h"
#include "resource/bitmap_res.h"
#include "resource/emblem_res.h"
#include "resource/ezeffect_res.h"
#include "resource/gnd_res.h"
#include "resource/granny_res.h"
#include "resource/imf_res.h"
#include "resource/model_res.h"
#include "resource/palette_res.h"
#include "resource/rma_res.h"
#include "resource/spr_res.h"
#include "resource/wave.h"
#include "resource/world_res.h"

// One translation unit, so construction (and so registration) follows the table:
// act, rma, gat, bmp, tga, jpg, ebm, str, gnd, imf, rsm, rsx, gr2, pal, spr, wav, rsw.
namespace {
CActRes g_actPrototype("act", "sprite\\");
CRmaRes g_rmaPrototype("rma", "model\\");
C3dAttr g_gatPrototype("gat", "");
CBitmapRes g_bmpPrototype("bmp", "texture\\");
CBitmapRes g_tgaPrototype("tga", "texture\\");
CBitmapRes g_jpgPrototype("jpg", "texture\\");
CEmblemRes g_ebmPrototype("ebm", "..\\_tmpEmblem\\");
CEZeffectRes g_strPrototype("str", "texture\\effect\\");
CGndRes g_gndPrototype("gnd", "");
CImfRes g_imfPrototype("imf", "imf\\");
C3dModelRes g_rsmPrototype("rsm", "model\\");
C3dAnimModelRes g_rsxPrototype("rsx", "model\\");
C3dGrannyModelRes g_gr2Prototype("gr2", "model\\3dmob\\");
CPaletteRes g_palPrototype("pal", "palette\\");
CSprRes g_sprPrototype("spr", "sprite\\");
CWave g_wavPrototype("wav", "wav\\");
C3dWorldRes g_rswPrototype("rsw", "");
}  // namespace

void LinkResourceTypes() {}
