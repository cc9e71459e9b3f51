// A sprite font for the tests of the digits the game mode draws: eleven glyphs (the
// ten digits and one sign, in action order), each a 2 x 2 white square.
#pragma once

#include <string>

#include "tools/qpak_writer.h"
#include "tools/sprite_writer.h"

namespace tol::test {

// The stem's .spr and .act, added to the archive.
inline void AddGlyphFont(tol::tools::QPakWriter& pak, const std::string& stem) {
    tol::tools::SprFile spr;
    spr.palImages.push_back({2, 2, {1, 1, 1, 1}, std::nullopt});
    spr.palette = {{255, 0, 255}, {255, 255, 255}};
    tol::tools::ActFile act;
    for (int glyph = 0; glyph <= 10; ++glyph) {
        tol::tools::ActAction action;
        action.motions.push_back({});
        tol::tools::ActClip clip;
        clip.width = clip.height = 2;
        action.motions.back().clips.push_back(clip);
        act.actions.push_back(action);
    }
    pak.Add(stem + ".spr", tol::tools::WriteSpr(spr));
    pak.Add(stem + ".act", tol::tools::WriteAct(act));
}

}  // namespace tol::test
