// The world map's pictures in the demo's archive: a map of the demo's regions (the
// map-position table's rectangles, drawn at half the reference screen), the monster
// map, the title strip, the three corner buttons and each region's preview; and the
// emotion sprite the emotion list and the actors' emotions draw.
#include <string>
#include <vector>

#include "tools/bitmap_writer.h"
#include "tools/demo_flat_pictures.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "tools/qpak_writer.h"
#include "tools/session_tables.h"
#include "tools/sprite_writer.h"

namespace tol::tools {

namespace {

constexpr uint32_t kSea = 0xFF1E3C64u, kLand = 0xFF4E7A3Eu, kMobLand = 0xFF7A4E3Eu, kInk = 0xFFF0F0E0u;

// The reference screen is 1280 x 1024; the picture is half of it.
ArgbImage WorldPicture(uint32_t land, const std::string& title) {
    ArgbImage map{640, 512, std::vector<uint32_t>(640 * 512, kSea)};
    for (const DemoWorldRegion& r : DemoWorldRegions())
        for (int y = r.top / 2; y < r.bottom / 2; ++y)
            for (int x = r.left / 2; x < r.right / 2; ++x)
                map.pixels[static_cast<size_t>(y) * 640 + x] =
                    (x == r.left / 2 || y == r.top / 2 || x == r.right / 2 - 1 || y == r.bottom / 2 - 1) ? kInk : land;
    DrawLabel(map, 8, 8, title, 16, kInk);
    return map;
}

// "이팩트\emotion": 64 actions of 8 frames, each a face of its own: eight faces (their
// eyes and mouths differ), each in eight tints, so every emotion reads apart.
void AddEmotionSprite(QPakWriter& pak, uint8_t flags) {
    constexpr int kFaces = 8;
    const char* const eyes[kFaces] = {"X X X X", "X - - X", "X ^ ^ X", "X o o X",
                                      "X X - X", "X > < X", "X . . X", "X = = X"};
    const char* const mouths[kFaces] = {"X XX X", "X -- X", "XX  XX", "X oo X",
                                        "X  X X", "X ~~ X", "XXXXXX", "X /\\ X"};
    SprFile spr;
    for (int f = 0; f < kFaces; ++f) {
        const std::vector<std::string> face = {" XXXX ", "X    X", eyes[f], "X    X", mouths[f], " XXXX "};
        SprPalImage image{14, 12, {}, std::nullopt};
        for (const std::string& row : face)
            for (int dy = 0; dy < 2; ++dy)
                for (int x = 0; x < 7; ++x) {
                    const char c = x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : ' ';
                    image.pixels.insert(image.pixels.end(), 2, c == ' ' ? 0 : 1);
                }
        spr.palImages.push_back(image);
    }
    spr.palette = {{255, 0, 255}, {255, 255, 255}};
    const Rgb tints[8] = {{255, 220, 80},  {255, 120, 120}, {120, 200, 255}, {140, 240, 140},
                          {230, 140, 255}, {255, 170, 60},  {200, 200, 200}, {90, 230, 220}};
    ActFile act;
    for (int a = 0; a < 64; ++a) {
        ActAction action;
        for (int m = 0; m < 8; ++m) {
            ActClip clip;
            clip.clip.x = 7;
            clip.clip.y = 6;
            clip.clip.sprIndex = a % kFaces;
            const Rgb& tint = tints[a / kFaces];
            clip.clip.r = tint.r, clip.clip.g = tint.g, clip.clip.b = tint.b;
            clip.width = 14;
            clip.height = 12;
            action.motions.push_back({});
            action.motions.back().clips.push_back(clip);
        }
        act.actions.push_back(action);
    }
    const std::string stem = "data\\sprite\\\xC0\xCC\xC6\xD1\xC6\xAE\\emotion";
    pak.Add(stem + ".spr", WriteSpr(spr), flags);
    pak.Add(stem + ".act", WriteAct(act), flags);
}

}  // namespace

void AddDemoWorldPictures(QPakWriter& pak, uint8_t flags) {
    const std::string ui = kDemoUiFolder;
    pak.Add(ui + "worldmap.bmp", WriteBmp24(WorldPicture(kLand, "World map")), flags);
    pak.Add(ui + "worldmap_mob.bmp", WriteBmp24(WorldPicture(kMobLand, "Monster map")), flags);
    // The title bar is stretched across the window, which is as wide as the screen: a
    // picture of the demo screen's width keeps its label's letters as they are drawn.
    AddLabelledPicture(pak, "titlebarmap.bmp", static_cast<int>(DisplaySettingsValues{}.width), 17, 0xFF2A3650u,
                       "World map", flags);
    const DemoLabel buttons[] = {{"view", "N"}, {"close", "X"}, {"mob", "M"}};
    for (const DemoLabel& b : buttons) {
        const std::string stem = std::string("basic_interface\\world_") + b.name;
        AddLabelledPicture(pak, stem + "_off.bmp", 14, 14, kDemoButtonColour, b.label, flags);
        AddLabelledPicture(pak, stem + "_on.bmp", 14, 14, kDemoHoverColour, b.label, flags);
    }
    for (const DemoWorldRegion& r : DemoWorldRegions()) {
        const std::string file = r.file;
        AddLabelledPicture(pak, "map\\" + file.substr(0, file.size() - 4) + ".bmp", 130, 130, 0xFF3A6A4Au, r.label,
                           flags);
    }
    AddEmotionSprite(pak, flags);
}

}  // namespace tol::tools
