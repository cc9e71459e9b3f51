// How the renderer calls up into the layers above it: one seam per upper subsystem,
// filled only by the program's wiring.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/seam.h"

// A bitmap file's pixels as the texture manager takes them: width x height
// 0xAARRGGBB words, top row first.
struct RenderBitmap {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
    bool alpha = false;  // the file holds an alpha channel of its own
};

struct RenderResourceSeam {
    // Lends the pixels of the bitmap file of that name to use while it runs; false
    // (use is not called) when there is no such bitmap or it holds no pixels.
    std::function<bool(const char* name, const std::function<void(const RenderBitmap&)>& use)> useBitmap;
    // All clips of one motion of an action file drawn with its sprite file over the
    // current frame: x, y, action file, sprite file, action, motion, zoom, angle,
    // colour.
    std::function<void(float x, float y, const char* act, const char* spr, int action, int motion, float zoom,
                       float angle, uint32_t colour)>
        drawSprite;
    TOL_SEAM(RenderResourceSeam, useBitmap, drawSprite)
};
RenderResourceSeam& GetRenderResourceSeam();

struct RenderSessionSeam {
    // Whether the player has the screen effects on.
    std::function<bool()> isEffectOn;
    // 1 on a battle map, where the team scores show.
    std::function<int()> isBattleMap;
    TOL_SEAM(RenderSessionSeam, isEffectOn, isBattleMap)
};
RenderSessionSeam& GetRenderSessionSeam();
