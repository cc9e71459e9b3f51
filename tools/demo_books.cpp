// The demo's book and store-search goods: the book's text and its reader's buttons,
// the pictures of the book and the catalog items, the taming slot machine and the
// cart looks, each a small sprite of this project's drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo_flat_pictures.h"
#include "tools/demo_folder.h"
#include "tools/demo_server.h"
#include "tools/qpak_writer.h"
#include "tools/sprite_writer.h"

namespace tol::tools {
namespace {

// A sprite of solid pictures of size w x h, one per colour, and an act whose actions
// each play every picture in turn, one picture a motion, centred on the point.
void AddTurningSprite(QPakWriter& pak, const std::string& stem, int w, int h, const std::vector<Rgb>& colours,
                      int actions, int motions, uint8_t flags) {
    SprFile spr;
    spr.palette = {{255, 0, 255}};
    for (size_t i = 0; i < colours.size(); ++i) {
        spr.palette.push_back(colours[i]);
        spr.palImages.push_back({static_cast<uint16_t>(w), static_cast<uint16_t>(h),
                                 std::vector<uint8_t>(static_cast<size_t>(w * h), static_cast<uint8_t>(i + 1)),
                                 std::nullopt});
    }
    ActFile act;
    for (int a = 0; a < actions; ++a) {
        ActAction action;
        for (int m = 0; m < motions; ++m) {
            ActClip clip;
            clip.clip.sprIndex = static_cast<int32_t>(m % static_cast<int>(colours.size()));
            clip.width = static_cast<uint32_t>(w);
            clip.height = static_cast<uint32_t>(h);
            action.motions.push_back({});
            action.motions.back().clips.push_back(clip);
        }
        act.actions.push_back(action);
    }
    pak.Add("data\\sprite\\" + stem + ".spr", WriteSpr(spr), flags);
    pak.Add("data\\sprite\\" + stem + ".act", WriteAct(act), flags);
}

// The book of the demo's inventory: a coloured page, more than one page of lines.
std::string DemoBookText() {
    std::string text = "%F4ECD8\r\nThe Tale of the Demo Map\r\n\r\n";
    for (int i = 1; i <= 30; ++i)
        text += "Line " + std::to_string(i) + " of the tale, ^A02020read^000000 page by page or aloud.\r\n";
    text += "The end.";
    return text;
}

}  // namespace

void AddDemoBookAndSearchFiles(QPakWriter& pak, uint8_t flags) {
    const std::string text = DemoBookText();
    pak.Add("data\\book\\" + std::to_string(kDemoBookItem) + ".txt", std::vector<uint8_t>(text.begin(), text.end()),
            flags);
    // "book\책갈피", "book\책왼쪽", "book\책오른쪽", "book\책닫기".
    const char* buttons[] = {"\xC3\xA5\xB0\xA5\xC7\xC7", "\xC3\xA5\xBF\xDE\xC2\xCA", "\xC3\xA5\xBF\xC0\xB8\xA5\xC2\xCA",
                             "\xC3\xA5\xB4\xDD\xB1\xE2"};
    for (const char* b : buttons)
        AddTurningSprite(pak, std::string("book\\") + b, 18, 18, {{150, 90, 40}}, 1, 1, flags);
    AddTurningSprite(pak, "SlotMachine", 96, 96, {{220, 60, 60}, {60, 200, 60}, {60, 90, 220}}, 2, 10, flags);
    // "이팩트\손수레" and its numbered looks.
    const std::string cart = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9";
    for (int k = 0; k < 5; ++k)
        AddTurningSprite(pak, cart + (k == 0 ? std::string() : std::to_string(k)), 60, 44,
                         {{static_cast<uint8_t>(120 + 25 * k), 100, 60}}, 1, 1, flags);
    // Each item's icon in a colour of its own, so the two are told apart on the screen.
    const struct {
        const char* res;
        uint32_t colour;
    } items[] = {{"book", 0xFF9A6A3Au}, {"catalog", 0xFF3A7A9Au}};
    for (const auto& item : items) {
        AddFlatPicture(pak, std::string("item\\") + item.res + ".bmp", 24, 24, item.colour, flags);
        AddFlatPicture(pak, std::string("collection\\") + item.res + ".bmp", 75, 100, 0xFFF0E8D0u, flags);
    }
}

}  // namespace tol::tools
