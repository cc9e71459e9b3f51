// Shared pieces of the list, scroll bar and chat box tests: pixels of a window's
// picture, an owner that records the messages its controls send and answers them,
// interface pictures written into a temporary game folder, and fixed-width text.
#pragma once

#include <cstdint>
#include <string>

#include "app/file/res_mgr.h"
#include "render/dc.h"
#include "tests/app/file/game_folder.h"
#include "tests/ui/ui_test_support.h"
#include "tools/bitmap_writer.h"
#include "ui/text_metrics.h"
#include "ui/window.h"

namespace tol::test {

// "유저인터페이스" as the host folder is named (UTF-8).
inline const std::string kUiHostFolder =
    "\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4";
// "유저인터페이스\" as the game names it (code page 949).
inline const std::string kUiGameFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

// The pixel a GDI colour (red in the low byte) becomes in a window picture.
constexpr uint32_t PixelOf(uint32_t gdi) {
    return (gdi & 0xFF00FF00u) | (gdi & 0xFF) << 16 | (gdi >> 16 & 0xFF);
}

inline uint32_t PixelAt(const UIWindow& w, int x, int y) {
    auto* dc = dynamic_cast<CDCBitmap*>(w.GetDC());
    if (!dc || !dc->GetBits() || x < 0 || y < 0 || x >= dc->GetWidth() || y >= dc->GetHeight()) return 0;
    return dc->GetBits()[static_cast<size_t>(y) * dc->GetWidth() + x];
}

// A game folder with interface pictures of one flat colour each; the resource cache
// is emptied on both ends so pictures of another test never show.
class PictureFolder {
public:
    PictureFolder() { GetResMgr()->UnloadAll(); }
    // Missing pictures are reported in message boxes; they land here.
    BoxRecorder missing;
    ~PictureFolder() { GetResMgr()->UnloadAll(); }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // A picture under "data\texture\유저인터페이스\" (sub may add "basic_interface/").
    void Write(const std::string& sub, int width, int height, uint32_t argb) {
        tools::ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), argb)};
        const auto bytes = tools::WriteBmp24(image);
        folder.write("data/texture/" + kUiHostFolder + "/" + sub, std::string(bytes.begin(), bytes.end()));
    }

    GameFolder folder;
};

// Window text measured in fixed glyphs while it lives.
class FixedText {
public:
    explicit FixedText(int glyph = 6) : metrics(glyph) { SetUITextMetrics(&metrics); }
    ~FixedText() { SetUITextMetrics(nullptr); }
    FixedText(const FixedText&) = delete;
    FixedText& operator=(const FixedText&) = delete;

    // The draws into one window's picture, in order.
    std::vector<FixedTextMetrics::Draw> DrawsOn(const UIWindow& w) const {
        std::vector<FixedTextMetrics::Draw> out;
        for (const auto& d : metrics.draws)
            if (d.surface == w.GetDC()) out.push_back(d);
        return out;
    }

    FixedTextMetrics metrics;
};

// Removes a child from its parent without deleting it, for controls the test owns.
inline void Detach(UIWindow& parent, UIWindow& child) {
    parent.m_children.remove(&child);
    child.m_parent = nullptr;
}

}  // namespace tol::test
