// The character-copy scripts: the effect colours its master and leaves after-images
// (CBlurPC) or hallucination copies (CHalluPC, CHalluPC2) in the world. They read the
// effect's m_pos as a colour (the AM_EFFECT_LEVEL presets), not as a place.
#include <cstdlib>

#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "actor/pc.h"
#include "effect/scripts/scripted_effect.h"
#include "world/world.h"

namespace {

enum class CopyKind { Blur, Hallu, Hallu2 };

struct CopyRule {
    CopyKind kind;
    int every;              // frames between copies (0: only on frame 0)
    int everyTickDuration;  // an untinted master gets a copy every tick at this duration
    bool markers;
};

CPc* MakeCopy(CopyKind kind, CPc* source) {
    switch (kind) {
    case CopyKind::Blur: return new CBlurPC(source);
    case CopyKind::Hallu: return new CHalluPC(source);
    default: return new CHalluPC2(source);
    }
}

void AddToWorld(CGameObject* copy) {
    if (CWorld* world = actor::World())
        world->m_gameObjectList.push_back(copy);
    else
        delete copy;  // nothing would own it
}

void RunCopyScript(CScriptedEffect& e, const CopyRule& rule) {
    auto* master = dynamic_cast<CPc*>(e.m_master);
    if (!master) return;
    const int r = static_cast<int>(e.m_pos.x), g = static_cast<int>(e.m_pos.y), b = static_cast<int>(e.m_pos.z);
    // Taken after the counter wraps, so the wrap itself is a frame 0 that leaves a copy.
    const auto due = [&] { return rule.every == 0 ? e.m_frame == 0 : e.m_frame % rule.every == 0; };
    // A master with a saved colour (alpha byte set) is tinted.
    if (master->m_savedColor[0] != 0) {
        const int ar = static_cast<int>(master->m_overrideColor[1] + e.m_pos.x) >> 1;
        const int ag = static_cast<int>(master->m_overrideColor[2] + e.m_pos.y) >> 1;
        const int ab = static_cast<int>(master->m_overrideColor[3] + e.m_pos.z) >> 1;
        master->SetArgb(-1, ar, ag, ab);
        if (e.m_frame == 9998) e.m_frame = 0;
        if (due()) {
            CPc* copy = MakeCopy(rule.kind, master);
            copy->SetArgb(-1, ar, ag, ab);
            AddToWorld(copy);
        }
        return;
    }
    master->SetArgb(-1, r, g, b);
    if (e.m_frame == 9998) e.m_frame = 0;
    if (rule.markers && r == -1) {
        if (std::rand() % 14 > 0)
            master->SetArgb(-1, 250, 200, 200);
        else
            master->SetArgb(-1, 250, 250, 250);
        return;
    }
    if (rule.markers && r == -2) {
        master->SetArgb(-1, 250, 250, 200);
        return;
    }
    if (e.m_duration == rule.everyTickDuration || due()) {
        CPc* copy = MakeCopy(rule.kind, master);
        copy->SendMsg(&e, AM_COPY_COLOR, r, g, b);
        AddToWorld(copy);
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect166() { RunCopyScript(*this, {CopyKind::Blur, 5, 30, true}); }
void CScriptedEffect::ScriptEffect792() { RunCopyScript(*this, {CopyKind::Hallu, 20, 41, false}); }
void CScriptedEffect::ScriptEffect925() { RunCopyScript(*this, {CopyKind::Hallu2, 5, 30, false}); }
void CScriptedEffect::ScriptEffect824() { RunCopyScript(*this, {CopyKind::Hallu, 0, -1, false}); }
