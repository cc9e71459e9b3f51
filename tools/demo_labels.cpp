/*
 * Draws short ASCII labels into flat coloured boxes and packs them as 24-bit BMPs. LabelledImage
 * shrinks the text until it fits, draws it on a horizontal strip and, for vertical tabs, turns
 * that strip. TabStripImage stacks such turned boxes, and AddLabelledPicture writes one box into
 * the archive under the UI folder. Without a font, widths are 0 and nothing is drawn, so the boxes
 * stay plain.
 */
#include "tools/demo_labels.h"

#include <algorithm>

#include "platform/font/font.h"
#include "tools/demo_flat_pictures.h"
#include "tools/qpak_writer.h"

namespace tol::tools {

namespace {

font::FontPtr LabelFont(int pixelHeight) {
    // A Latin face of the packaged ones, as the client's own Latin texts use.
    return font::CreateFont({"DejaVu Sans", pixelHeight, 400, font::CHARSET_ANSI});
}

// The demo's labels are ASCII: each byte is its character.
std::u32string Wide(const std::string& text) { return std::u32string(text.begin(), text.end()); }

}  // namespace

int LabelWidth(const std::string& text, int pixelHeight) {
    const font::FontPtr f = LabelFont(pixelHeight);
    return f ? font::MeasureText(*f, Wide(text)).cx : 0;
}

void DrawLabel(ArgbImage& image, int x, int y, const std::string& text, int pixelHeight, uint32_t ink) {
    const font::FontPtr f = LabelFont(pixelHeight);
    if (!f) return;
    // Wraps the image's own pixels, so the text lands in them directly; a row is width * 4 bytes,
    // one uint32_t per pixel.
    font::Picture p{image.pixels.data(), image.width, image.height, image.width * 4, 4};
    font::DrawText(*f, p, x, y, Wide(text), ink);
}

ArgbImage LabelledImage(int width, int height, uint32_t colour, const std::string& text, LabelPlace place,
                        int pixelHeight, uint32_t ink, int y) {
    // Drawn across a strip as long as the tab is tall, then turned.
    const bool vertical = place == LabelPlace::Vertical;
    const int w = vertical ? height : width, h = vertical ? width : height;
    ArgbImage strip{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour)};
    // A long label takes a smaller size rather than run past the box.
    int cell = std::min(pixelHeight, h);
    // Left text starts at x = 3 and may reach the right edge; otherwise one pixel stays free on
    // each side.
    const int room = place == LabelPlace::Left ? w - 3 : w - 2;
    while (cell > 8 && LabelWidth(text, cell) > room) --cell;
    // Shrinking stops at 8, so the text can still be too wide; the max below then starts it at x =
    // 0.
    const int textWidth = LabelWidth(text, cell);
    if (place == LabelPlace::Left)
        DrawLabel(strip, 3, y, text, cell, ink);
    else
        DrawLabel(strip, std::max(0, (w - textWidth) / 2), (h - cell) / 2, text, cell, ink);
    if (!vertical) return strip;
    // Strip pixel (sx, sy) goes to row sx, column width - 1 - sy, so the strip's top row becomes
    // the right column.
    ArgbImage turned{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)};
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx)
            turned.pixels[static_cast<size_t>(sx) * width + (width - 1 - sy)] =
                strip.pixels[static_cast<size_t>(sy) * w + sx];
    return turned;
}

ArgbImage TabStripImage(int width, int height, const std::vector<std::string>& labels, int selected) {
    ArgbImage strip{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0xFF2A3650u)};
    const int count = static_cast<int>(labels.size());
    for (int t = 0; t < count; ++t) {
        // Multiplying before dividing spreads the remainder: height 82 with three tabs gives edges
        // 0, 27, 54 and 82, and boxes 26, 26 and 27 tall.
        const int top = height * t / count, bottom = height * (t + 1) / count;
        // A dark line between two tabs.
        const ArgbImage tab =
            LabelledImage(width, bottom - top - 1, t == selected ? kDemoHoverColour : kDemoButtonColour,
                          labels[static_cast<size_t>(t)], LabelPlace::Vertical, 11);
        for (int y = 0; y < tab.height; ++y)
            for (int x = 0; x < width; ++x)
                strip.pixels[static_cast<size_t>(top + y) * width + x] = tab.pixels[static_cast<size_t>(y) * width + x];
    }
    return strip;
}

void AddLabelledPicture(QPakWriter& pak, const std::string& name, int width, int height, uint32_t colour,
                        const std::string& text, uint8_t flags, LabelPlace place) {
    pak.Add(kDemoUiFolder + name, WriteBmp24(LabelledImage(width, height, colour, text, place)), flags);
}

}  // namespace tol::tools
