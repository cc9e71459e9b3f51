// A sprite of an action file drawn over the screen, as the modes draw the mouse cursor
// (CMode::DrawSprite): every clip of one motion as a screen quad.
#pragma once

#include <cstdint>

class CActRes;
class CSprRes;

// The clips of (action, motion) at (x, y), zoomed and turned by angle degrees about
// (x, y); the number of clips drawn (0 without a renderer, files or motion).
int DrawActSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int motion, float zoom, float angle,
                  uint32_t colour);
