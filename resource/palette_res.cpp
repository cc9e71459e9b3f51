#include "resource/palette_res.h"

#include "app/file/file.h"
#include "app/globals.h"
#include "render/3d_device.h"

#include <string>

bool CPaletteRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) {
        FileErrorMessageBox(std::string("CPaletteRes :: Cannot find File : ") + (path ? path : ""));
        return false;
    }
    return Read(file.GetBuf(), file.GetLength());
}

bool CPaletteRes::Read(const uint8_t* data, size_t size) {
    // A short file would leave part of the palette unread; the resource manager reports it.
    if (!data || size < kPaletteFileSize) return false;
    g_3dDevice.ConvertPalette(m_pal, data, kPaletteEntries);
    return true;
}
