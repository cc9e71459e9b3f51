/*
 * Copies a map source's entry and position into the effect maker, leaving other messages to the
 * base class.
 */
#include "actor/map_objects.h"

int CEffectMaker::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg != AM_SET_SOURCE_ENTRY) return CAbleToMakeEffect::SendMsg(sender, msg, a1, a2, a3);
    if (!a1) return 0;
    m_entry = *reinterpret_cast<const WorldEffectInfo*>(a1);
    m_pos = m_entry.pos;
    return 1;
}
