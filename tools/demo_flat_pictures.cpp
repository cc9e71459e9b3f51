/*
 * Fills an ArgbImage with a single colour, encodes it through WriteBmp24, which drops the alpha
 * byte, and adds the result to the archive under the UI folder prefix; the list form repeats this
 * with shared flags.
 */
#include "tools/demo_flat_pictures.h"

#include "tools/bitmap_writer.h"
#include "tools/qpak_writer.h"

namespace tol::tools {

std::vector<uint8_t> FlatBmp(int width, int height, uint32_t colour) {
    return WriteBmp24(ArgbImage{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)});
}

void AddFlatPicture(QPakWriter& pak, const std::string& name, int width, int height, uint32_t colour, uint8_t flags) {
    pak.Add(kDemoUiFolder + name, FlatBmp(width, height, colour), flags);
}

void AddFlatPictures(QPakWriter& pak, std::span<const DemoFlatPicture> pictures, uint8_t flags) {
    for (const DemoFlatPicture& p : pictures) AddFlatPicture(pak, p.name, p.width, p.height, p.colour, flags);
}

}  // namespace tol::tools
