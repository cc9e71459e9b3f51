/*
 * Looks a name up in the resource manager and hands out the bitmap's size, alpha flag and a
 * borrowed pointer to its pixels; built without the bitmap resource header, the lookup still runs
 * but reports failure.
 */
#include "render/tex_mgr_bitmap.h"

#include "app/file/res_mgr.h"

#if __has_include("resource/bitmap_res.h")
#include "resource/bitmap_res.h"

bool FetchTexMgrBitmap(const char* name, TexMgrBitmap& out) {
    out = TexMgrBitmap{};
    auto* bitmap = dynamic_cast<CBitmapRes*>(GetResMgr()->Get(name));
    if (!bitmap || !bitmap->GetPixels()) return false;
    out.res = bitmap;
    out.width = bitmap->GetWidth();
    out.height = bitmap->GetHeight();
    out.pixels = bitmap->GetPixels();
    out.hasAlpha = bitmap->IsAlpha() != 0;
    return true;
}
#else
bool FetchTexMgrBitmap(const char* name, TexMgrBitmap& out) {
    out = TexMgrBitmap{};
    GetResMgr()->Get(name);
    return false;
}
#endif
