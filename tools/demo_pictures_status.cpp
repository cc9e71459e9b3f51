// The pictures of the status, equipment, item description, comparison, option and
// companion windows in the demo's archive: flat colours of the sizes the windows draw them at,
// and the reading buttons' small sprite.
#include <string>
#include <vector>

#include "tools/demo_flat_pictures.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "tools/qpak_writer.h"
#include "tools/sprite_writer.h"

namespace tol::tools {

namespace {

constexpr DemoFlatPicture kPictures[] = {
    {"basic_interface\\titlebar_fix.bmp", 280, 17, 0xFF2A3650u},
    {"basic_interface\\equipwin_bg.bmp", 280, 130, 0xFFD8DCE8u},
    {"basic_interface\\equipwin_bg2.bmp", 280, 130, 0xFFD8DCE8u},
    {"basic_interface\\equipwin_bg3.bmp", 280, 20, 0xFFB8C0D0u},
    {"basic_interface\\item_invert.bmp", 26, 26, 0xFF90A8F0u},
    {"basic_interface\\collection_bg.bmp", 280, 120, 0xFFE0E4EEu},
    {"basic_interface\\txtbox_btn_a.bmp", 18, 18, 0xFF6070A0u},
    {"empty_card_slot.bmp", 24, 24, 0xFFC8CCD8u},
    {"disable_card_slot.bmp", 24, 24, 0xFF707480u},
    {"scroll1mid.bmp", 13, 13, 0xFFC8CCD8u},
    {"scroll1bar_left.bmp", 3, 13, 0xFF6070A0u},
    {"scroll1bar_mid.bmp", 3, 13, 0xFF6070A0u},
    {"scroll1bar_right.bmp", 3, 13, 0xFF6070A0u},
};

// The buttons that carry their text: the equipment window's option and cart buttons,
// the view button of the card and quest windows.
struct LabelledButton {
    const char* name;
    int width, height;
    uint32_t colour;
    const char* label;
};
constexpr LabelledButton kLabelledButtons[] = {
    {"basic_interface\\btn_off.bmp", 36, 16, kDemoButtonColour, "Off"},
    {"basic_interface\\btn_items_off.bmp", 28, 16, kDemoButtonColour, "Cart"},
    {"basic_interface\\btn_items_on.bmp", 28, 16, kDemoHoverColour, "Cart"},
    {"btn_view.bmp", 42, 20, kDemoButtonColour, "View"},
    {"btn_view_a.bmp", 42, 20, kDemoHoverColour, "View"},
    {"btn_view_b.bmp", 42, 20, kDemoPressedColour, "View"},
};

// The demo items' resource names: their collection pictures (the item pictures add
// their icons, and the frame, close button and check box pictures the windows share).
constexpr const char* kDemoItems[] = {"red_potion", "knife", "guard", "card"};

// "book\책읽기": one 16 x 16 picture in one action.
void AddReadingSprite(QPakWriter& pak, uint8_t flags) {
    SprFile spr;
    SprPalImage image{16, 16, std::vector<uint8_t>(256, 1), std::nullopt};
    spr.palImages.push_back(image);
    spr.palette = {{255, 0, 255}, {80, 110, 180}};
    ActFile act;
    ActAction action;
    ActClip clip;
    clip.clip.x = 8;
    clip.clip.y = 8;
    clip.width = 16;
    clip.height = 16;
    action.motions.push_back({});
    action.motions.back().clips.push_back(clip);
    act.actions.push_back(action);
    const std::string stem = "data\\sprite\\book\\\xC3\xA5\xC0\xD0\xB1\xE2";
    pak.Add(stem + ".spr", WriteSpr(spr), flags);
    pak.Add(stem + ".act", WriteAct(act), flags);
}

// The status panel's background holds its labels; the window writes the numbers
// beside them: six stats, then the combat values in two columns.
constexpr uint32_t kStatusPanel = 0xFFD8DCE8u, kStatusInk = 0xFF202840u;
void AddStatusPanel(QPakWriter& pak, uint8_t flags) {
    ArgbImage panel{280, 103, std::vector<uint32_t>(280 * 103, kStatusPanel)};
    const char* stats[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
    // The points and guild labels stand in the middle column, where their help areas
    // are, so the guild name has the width up to the right edge.
    const char* middle[] = {"Atk", "Matk", "Hit", "Crit", "Points", "Guild"};
    const char* right[] = {"Def", "Mdef", "Flee", "Aspd"};
    for (int n = 0; n < 6; ++n) DrawLabel(panel, 5, 5 + 16 * n, stats[n], 11, kStatusInk);
    for (int n = 0; n < 6; ++n) DrawLabel(panel, 112, 5 + 16 * n, middle[n], 11, kStatusInk);
    for (int n = 0; n < 4; ++n) DrawLabel(panel, 198, 5 + 16 * n, right[n], 11, kStatusInk);
    pak.Add(std::string(kDemoUiFolder) + "basic_interface\\statwin_bg.bmp", WriteBmp24(panel), flags);
}

// The homunculus and mercenary cards' background: the title bar and the stat column's
// labels, left of the numbers the cards right-align at x 79.
void AddCompanionPanel(QPakWriter& pak, uint8_t flags) {
    constexpr int kWidth = 280, kHeight = 180;
    ArgbImage panel{kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight, kStatusPanel)};
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < kWidth; ++x) panel.pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF2A3650u;
    const char* stats[] = {"Atk", "Matk", "Hit", "Crit", "Def", "Mdef", "Flee", "Aspd"};
    for (int n = 0; n < 7; ++n) DrawLabel(panel, 5, 25 + 18 * n, stats[n], 11, kStatusInk);
    DrawLabel(panel, 5, 151, stats[7], 11, kStatusInk);
    pak.Add(std::string(kDemoUiFolder) + "basic_interface\\homuninfo_bg.bmp", WriteBmp24(panel), flags);
}

}  // namespace

void AddDemoStatusPictures(QPakWriter& pak, uint8_t flags) {
    AddFlatPictures(pak, kPictures, flags);
    for (const LabelledButton& b : kLabelledButtons)
        AddLabelledPicture(pak, b.name, b.width, b.height, b.colour, b.label, flags);
    for (const std::string item : kDemoItems)
        AddFlatPicture(pak, "collection\\" + item + ".bmp", 75, 100, 0xFFF0E8D0u, flags);
    AddReadingSprite(pak, flags);
    AddStatusPanel(pak, flags);
    AddCompanionPanel(pak, flags);
}

}  // namespace tol::tools
