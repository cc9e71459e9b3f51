// Pictures of the demo that carry their own text, as the game's buttons, tabs and
// panels do: a flat box with a label drawn with an installed font, so a player can
// read what a button does without the game's art.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/bitmap_writer.h"

namespace tol::tools {

class QPakWriter;

// The label's colour on every demo picture: light on the dark demo colours, and no
// flat demo picture is of it, so a reader can tell a picture with text.
inline constexpr uint32_t kDemoLabelColour = 0xFFFFFFFFu;

// The size of the demo's three-state page buttons ("btn_edit", "btn_send", "btn_find").
inline constexpr int kDemoPageButtonWidth = 42, kDemoPageButtonHeight = 20;

// A picture's name (below the UI folder, or a stem the caller completes) and its text.
struct DemoLabel {
    const char* name;
    const char* label;
};

enum class LabelPlace { Centre, Left, Vertical };

// A width x height box in colour with text in it: centred; or left, 3 pixels from the
// edge, at y (top of the cell); or read top to bottom, turned a quarter clockwise, for
// the tall side tabs. pixelHeight: the cell height of the text.
ArgbImage LabelledImage(int width, int height, uint32_t colour, const std::string& text,
                        LabelPlace place = LabelPlace::Centre, int pixelHeight = 12, uint32_t ink = kDemoLabelColour,
                        int y = 0);
// Draws text onto an image with its cell's top left at (x, y).
void DrawLabel(ArgbImage& image, int x, int y, const std::string& text, int pixelHeight, uint32_t ink);
// The width of the text in the labels' font.
int LabelWidth(const std::string& text, int pixelHeight);

// A side strip of tabs, width x height, one tab per label from the top, each read top
// to bottom; the selected tab is lighter.
ArgbImage TabStripImage(int width, int height, const std::vector<std::string>& labels, int selected);

// A labelled box as a 24-bit BMP at name below the UI folder.
void AddLabelledPicture(QPakWriter& pak, const std::string& name, int width, int height, uint32_t colour,
                        const std::string& text, uint8_t flags, LabelPlace place = LabelPlace::Centre);

}  // namespace tol::tools
