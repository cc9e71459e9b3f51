/*
 * Ties each file extension to the object that stands for its class. The first call builds one
 * static set of empty objects; a table then pairs every extension and folder prefix with a pointer
 * into that set, and the rows go to the manager one by one.
 */
#include "resource/res_types.h"

#include "app/file/res_mgr.h"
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

namespace {

// One empty object of each type, which the managers copy: made on the first
// registration and kept for the rest of the run.
struct Prototypes {
    CActRes act;
    CRmaRes rma;
    C3dAttr gat;
    CBitmapRes bitmap;
    CEmblemRes ebm;
    CEZeffectRes str;
    CGndRes gnd;
    CImfRes imf;
    C3dModelRes rsm;
    C3dAnimModelRes rsx;
    C3dGrannyModelRes gr2;
    CPaletteRes pal;
    CSprRes spr;
    CWave wav;
    C3dWorldRes rsw;
};

}  // namespace

void RegisterResourceTypes(CResMgr& mgr) {
    // The managers are given plain pointers into this object, so it has to outlive the call; all
    // managers share the one set.
    static Prototypes p;
    // Three picture extensions point at the same prototype and so give the same class. Inserting a
    // row shifts the type index of those below it.
    const struct {
        const char* extension;
        const char* folderPrefix;
        CCachedRes* prototype;
    } table[] = {
        {"act", "sprite\\", &p.act},
        {"rma", "model\\", &p.rma},
        {"gat", "", &p.gat},
        {"bmp", "texture\\", &p.bitmap},
        {"tga", "texture\\", &p.bitmap},
        {"jpg", "texture\\", &p.bitmap},
        {"ebm", "..\\_tmpEmblem\\", &p.ebm},
        {"str", "texture\\effect\\", &p.str},
        {"gnd", "", &p.gnd},
        {"imf", "imf\\", &p.imf},
        {"rsm", "model\\", &p.rsm},
        {"rsx", "model\\", &p.rsx},
        {"gr2", "model\\3dmob\\", &p.gr2},
        {"pal", "palette\\", &p.pal},
        {"spr", "sprite\\", &p.spr},
        {"wav", "wav\\", &p.wav},
        {"rsw", "", &p.rsw},
    };
    for (const auto& type : table) mgr.RegisterType(type.extension, type.folderPrefix, type.prototype);
}
