#include "actor/render_object.h"

void CRenderObject::DrawSprite(const matrix&, int) { m_lookFlagsFresh = 1; }
void CRenderObject::DrawShadow(const matrix&, float) {}
void CRenderObject::DrawSpriteQuad(const SpriteQuad&, const uint32_t*, uint32_t) {}
