// The tint and after-image scripts: the master drawn in a tint with copies of it left
// behind where it stood, and the cloak that darkens it to a faint shadow. They launch no
// primitive; the after-image scripts keep their tint in the effect's position.
#include "actor/actor_msg.h"
#include "actor/pc.h"
#include "effect/scripts/script_steps.h"
#include "world/world.h"

using namespace script;

namespace {

void AfterImages(CScriptedEffect& e, int red, int green, int blue, int interval) {
    e.m_pos = vector3d{static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue)};
    CRenderObject* master = e.MasterObject();
    if (master) master->SetArgb(-1, red, green, blue);
    if (e.m_frame == 9998) e.m_frame = 0;
    if (e.m_frame % interval != 0) return;
    auto* source = dynamic_cast<CPc*>(master);
    CWorld* world = actor::World();
    // Only a player character has a look to copy, and only a world can own the copy.
    if (!source || !world) return;
    auto* copy = new CBlurPC(source);
    copy->SendMsg(&e, AM_COPY_COLOR, static_cast<int>(e.m_pos.x), static_cast<int>(e.m_pos.y),
                  static_cast<int>(e.m_pos.z));
    world->m_gameObjectList.push_back(copy);
}

}  // namespace

void CScriptedEffect::ScriptEffect617() { AfterImages(*this, 155, 155, 255, 20); }
void CScriptedEffect::ScriptEffect752() { AfterImages(*this, 225, 225, 255, 10); }

void CScriptedEffect::ScriptEffect809() {
    if (m_frame == 0) SoundAtEffect(*this, "effect\\assasin_cloaking.wav");
    if (CRenderObject* master = MasterObject()) master->SetArgb(50, 0, 0, 0);
}
