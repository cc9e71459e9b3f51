// What the band-square, corner-sprite, mote, band-sprite and orbit-glow kinds share: the
// colour presets of the band squares, the colour codes of the band sprites, the wandering
// angle, and the trail shift of the sprite kinds whose band 0 is a head and bands 1..3 its
// trail. The renders themselves (RenderBandSquares, RenderBandSprites) are members of the
// primitive.
#pragma once

#include <cstdint>

#include "effect/primitives/effect_prim.h"

namespace band {

// How a band square of a colour preset (the primitive's m_scale) is drawn.
struct SquarePreset {
    uint8_t red, green, blue;
    bool additive;
    bool twice;  // the same quad drawn again over itself
    bool front;
};
SquarePreset SquarePresetOf(float preset);

// How a band sprite of a colour code (band 0's m_segDone[2]) is drawn; drawn false: not
// at all. sub is band 0's m_segDone[3], read by code 9 only.
struct SpriteColour {
    bool drawn;
    uint8_t red, green, blue;
    bool additive;
    bool halfAlpha;
};
SpriteColour SpriteColourOf(int8_t code, uint8_t sub);

// One wandering angle of 1 degree per tick (current, target), turning at random points:
// rand() mod the current value below it going up, 359 less that going down.
void Wander(float& current, float& target);
// The same with other up and down steps (the motes).
void Wander(float& current, float& target, float up, float down);

// One trail shift: band 2 into 3, then 1 into 2, then 0 into 1. A copy takes the radius,
// the pulse phase m_seg[8], the turn m_arc, m_center and the texture index, and the alpha
// of the band in front less the step (not below 0).
struct TrailShift {
    int tick;      // the head's tick: band j goes into j + 1 only when tick > j + 1
    int headStep;  // alpha step of band 0 into 1 (the others 25)
};
void ShiftTrail(EffectBand (&bands)[4], const TrailShift& shift);
// The bobbing trail's form: a copy goes only into a band that is on, 50 fainter, 0.5
// wider, its m_seg[7] cleared and its colour code set to 2.
void ShiftTrailIntoOnBands(EffectBand (&bands)[4]);

}  // namespace band
