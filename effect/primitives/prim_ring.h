// What the ring kinds share besides their two renders (CEffectPrim::RenderRing and
// RenderRing10, members of the primitive): the per-band steps of their processes. A band
// is one wall on a circle; every step here changes only the band it is given.
#pragma once

#include "effect/primitives/effect_prim.h"

namespace ring {

// Any whole number of degrees brought into 0..359, so that no angle reads past the
// 361-entry tables whatever a script or a long-running spin left in it.
int WrapDeg(int deg);
float Sin(int deg);
float Cos(int deg);

// m_startAngle += step, less 360 once it reaches 360.
void Spin(EffectBand& band, int step);
// The band's alpha -= by, a negative result set to 0.
void FadeOut(EffectBand& band, int by);
// The band's alpha += by, a result above cap set to cap.
void FadeIn(EffectBand& band, int by, int cap);
// Each edge not yet done grows toward m_height x sin(9j) over the first 90 ticks and is
// frozen once it passes it.
void RiseStep(EffectBand& band);
// Every edge set to the same height.
void SetAllEdges(EffectBand& band, float height);

// The ripple phase of band k at tick f: bands 2 and 3 run twice (A) or three times (C)
// as fast.
enum class Phase { A, B, C };
int PhaseOf(Phase phase, int k, int f);
// A full-height wall whose middle swings by up to the fraction depth.
void RippleEdges(EffectBand& band, float depth, int phase);
// One tilt step of the widening kinds: below 10 the wall is held there and goes dark.
void LeanIn(EffectBand& band);
// The lift of a wall whose height holds one of the two marker values.
float Lift(float height);

}  // namespace ring
