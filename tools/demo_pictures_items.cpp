// The pictures of the inventory, the quest windows, the amount dialog, the skill windows and the
// card illustration, flat and of the sizes the windows lay out with, and the icons of the
// demo's items and skills.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demo_flat_pictures.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "tools/qpak_writer.h"

namespace tol::tools {
namespace {

constexpr uint32_t kFrame = 0xFF2A3650u;
constexpr uint32_t kCell = 0xFF505A70u;
constexpr uint32_t kButton = kDemoButtonColour;

constexpr DemoFlatPicture kPictures[] = {
    {"btn_resize.bmp", 16, 16, kButton},
    {"basic_interface\\itemwin_left.bmp", 20, 8, kFrame},
    {"basic_interface\\itemwin_right.bmp", 20, 8, kFrame},
    {"basic_interface\\itemwin_mid.bmp", 32, 32, kCell},
    {"basic_interface\\sys_close_off.bmp", 12, 12, kButton},
    {"basic_interface\\sys_close_on.bmp", 12, 12, 0xFF8090C0u},
    {"checkbox_0.bmp", 9, 9, 0xFFE0E0E0u},
    {"checkbox_1.bmp", 9, 9, 0xFF3060E0u},
    {"shop.bmp", 20, 20, 0xFFE0A030u},        // the vendor's shop sign
    {"buyingshop.bmp", 20, 20, 0xFF9050D0u},  // the buyer's store sign
    // The chat room sign: its pointer under the box, and the locked and open marks.
    {"sysbox_arr_l.bmp", 14, 8, kFrame},
    {"chat_close.bmp", 12, 12, 0xFFD04040u},
    {"chat_open.bmp", 12, 12, 0xFF40B040u},
    {"basic_interface\\skill_up_a.bmp", 14, 14, kButton},
    {"basic_interface\\skill_up_b.bmp", 14, 14, 0xFF8090C0u},
    {"basic_interface\\skill_up_c.bmp", 14, 14, 0xFF404C80u},
    {"basic_interface\\arw_left.bmp", 9, 11, kButton},
    {"basic_interface\\arw_right.bmp", 9, 11, kButton},
    {"basic_interface\\no_skill.bmp", 24, 24, 0xFFC8C8C8u},
    {"basic_interface\\skill_upbar_left.bmp", 12, 20, kFrame},
    {"basic_interface\\skill_upbar_mid.bmp", 5, 20, kFrame},
    {"basic_interface\\skill_upbar_right.bmp", 12, 20, kFrame},
    {"basic_interface\\skill_botbar_left.bmp", 12, 32, kFrame},
    {"basic_interface\\skill_botbar_mid.bmp", 5, 32, kFrame},
    {"basic_interface\\skill_botbar_right.bmp", 12, 32, kFrame},
    {"basic_interface\\titlebar_left2.bmp", 8, 17, 0xFF50367Au},
    {"basic_interface\\titlebar_mid2.bmp", 8, 17, 0xFF50367Au},
    {"basic_interface\\titlebar_right2.bmp", 8, 17, 0xFF50367Au},
    // The demo's items by resource name, and its card's illustration.
    {"item\\red_potion.bmp", 24, 24, 0xFFE03030u},
    {"item\\knife.bmp", 24, 24, 0xFFB0B0C0u},
    {"item\\guard.bmp", 24, 24, 0xFF8A6A40u},
    {"item\\card.bmp", 24, 24, 0xFFE0D070u},
    {"item\\flame_heart.bmp", 24, 24, 0xFFA0D040u},
    {"item\\orange_potion.bmp", 24, 24, 0xFFF0A020u},
    {"item\\magnifier.bmp", 24, 24, 0xFF80C0E0u},
    {"cardBmp\\demo_card.bmp", 300, 400, 0xFFE0D070u},
    // The demo's skills by identifier, and the icon of a skill without one.
    {"item\\NV_BASIC.bmp", 24, 24, 0xFF70A070u},
    {"item\\NV_FIRSTAID.bmp", 24, 24, 0xFF70C070u},
    {"item\\SM_BASH.bmp", 24, 24, 0xFFC07070u},
    {"item\\KN_BRANDISHSPEAR.bmp", 24, 24, 0xFFD0B050u},
    {"item\\MC_VENDING.bmp", 24, 24, 0xFFF080C0u},
    {"item\\HT_TALKIEBOX.bmp", 24, 24, 0xFF60A0E0u},
    {"item\\RG_GRAFFITI.bmp", 24, 24, 0xFFE060A0u},
    {"item\\am_berserkpitcher.bmp", 24, 24, 0xFF909090u},
};

// Pictures of three states: name.bmp, name_a.bmp, name_b.bmp.
constexpr DemoLabel kButtons[] = {{"btn_use", "Use"}, {"btn_apply", "Apply"}, {"btn_reset", "Reset"}};
// The tab strips: the inventory's usable, equipment and other items; the quest
// window's active, inactive and all quests; the storage's categories.
struct DemoTabStrip {
    const char* format;
    int width, height;
    std::vector<std::string> labels;
};
const DemoTabStrip kTabStrips[] = {
    {"basic_interface\\tab_itm_%02d.bmp", 20, 82, {"Use", "Eqp", "Etc"}},
    {"basic_interface\\tab_que_%02d.bmp", 20, 94, {"Active", "Idle", "All"}},
    // The storage's seven categories.
    {"basic_interface\\tab_itm_ex_%02d.bmp", 20, 209, {"Use", "Cash", "Arm", "Wpn", "Ammo", "Card", "Etc"}},
};

// The quest detail's background: a dark frame with its title and the names of the
// parts the window writes into, light where it writes in black (the quest's title, the
// hunt count and the end date); the two text viewers cover their own boxes.
ArgbImage QuestDetailPicture() {
    constexpr int kWidth = 350, kHeight = 375;
    constexpr uint32_t kPanel = 0xFFE8ECF4u, kInk = 0xFF202840u;
    ArgbImage picture{kWidth, kHeight, std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, kFrame)};
    const auto box = [&](int x, int y, int w, int h, uint32_t colour) {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col) picture.pixels[static_cast<size_t>(row) * kWidth + col] = colour;
    };
    DrawLabel(picture, 8, 2, "Quest", 12, kDemoLabelColour);
    box(20, 20, 90, 90, kCell);
    box(116, 54, 214, 24, kPanel);
    DrawLabel(picture, 21, 114, "Description", 11, kDemoLabelColour);
    DrawLabel(picture, 21, 264, "Summary", 11, kDemoLabelColour);
    box(20, 338, 310, 24, kPanel);
    DrawLabel(picture, 186, 343, "Hunted", 11, kInk);
    return picture;
}

void AddQuestDetailPictures(QPakWriter& pak, uint8_t flags) {
    pak.Add(kDemoUiFolder + std::string("basic_interface\\quest_window.bmp"), WriteBmp24(QuestDetailPicture()), flags);
    AddLabelledPicture(pak, "basic_interface\\que_close_off.bmp", 13, 13, kButton, "x", flags);
    AddLabelledPicture(pak, "basic_interface\\que_close_on.bmp", 13, 13, kDemoHoverColour, "x", flags);
    // The hunting targets' drop-down arrow.
    AddLabelledPicture(pak, "basic_interface\\que_btn_a.bmp", 16, 16, kButton, "v", flags);
    AddLabelledPicture(pak, "basic_interface\\que_btn_b.bmp", 16, 16, kDemoHoverColour, "v", flags);
    AddLabelledPicture(pak, "basic_interface\\que_btn_c.bmp", 16, 16, kDemoPressedColour, "v", flags);
}

}  // namespace

// The panel pieces of 14 x 14 that frame the small system boxes (the item comparison
// bar, the number input): the panel's light ground, as the box fills its middle, with
// a dark edge only on the sides of the panel the piece lies on, so texts over the
// pieces stand on the ground.
struct SysBoxPiece {
    const char* name;
    bool left, top, right, bottom;
};
constexpr SysBoxPiece kSysBoxPieces[] = {
    {"sysbox_lu.bmp", true, true, false, false},  {"sysbox_mu.bmp", false, true, false, false},
    {"sysbox_ru.bmp", false, true, true, false},  {"sysbox_lm.bmp", true, false, false, false},
    {"sysbox_rm.bmp", false, false, true, false}, {"sysbox_ld.bmp", true, false, false, true},
    {"sysbox_md.bmp", false, false, false, true}, {"sysbox_rd.bmp", false, false, true, true},
};

void AddSysBoxPieces(QPakWriter& pak, uint8_t flags) {
    constexpr int kSize = 14, kEdge = 2;
    for (const SysBoxPiece& piece : kSysBoxPieces) {
        ArgbImage image{kSize, kSize, std::vector<uint32_t>(kSize * kSize, kDemoPanelColour)};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if ((piece.left && x < kEdge) || (piece.top && y < kEdge) || (piece.right && x >= kSize - kEdge) ||
                    (piece.bottom && y >= kSize - kEdge))
                    image.pixels[static_cast<size_t>(y) * kSize + x] = kFrame;
        pak.Add(kDemoUiFolder + std::string(piece.name), WriteBmp24(image), flags);
    }
}

void AddDemoItemsPictures(QPakWriter& pak, uint8_t flags) {
    AddQuestDetailPictures(pak, flags);
    AddSysBoxPieces(pak, flags);
    AddFlatPictures(pak, kPictures, flags);
    for (const DemoLabel& b : kButtons) {
        const std::string stem = b.name;
        AddLabelledPicture(pak, stem + ".bmp", 42, 20, kButton, b.label, flags);
        AddLabelledPicture(pak, stem + "_a.bmp", 42, 20, kDemoHoverColour, b.label, flags);
        AddLabelledPicture(pak, stem + "_b.bmp", 42, 20, kDemoPressedColour, b.label, flags);
    }
    for (const DemoTabStrip& strip : kTabStrips)
        for (size_t t = 0; t < strip.labels.size(); ++t) {
            char name[64];
            std::snprintf(name, sizeof name, strip.format, static_cast<int>(t + 1));
            pak.Add(kDemoUiFolder + std::string(name),
                    WriteBmp24(TabStripImage(strip.width, strip.height, strip.labels, static_cast<int>(t))), flags);
        }
}

}  // namespace tol::tools
