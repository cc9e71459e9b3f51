// Game events shown on an actor: HP or SP recovered, a numbered effect, the spirit
// spheres and two actors held in a frozen, darkened pose.
#include "game/game_mode.h"

#include "actor/tol_effect.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

constexpr int kNumberKind = 114;

bool Concealed(const CGameActor* actor) {
    return IsConcealBit1(actor->m_effectState) || IsConcealBit2(actor->m_effectState);
}

int SphereEffect(const CGameActor* actor) {
    const int job = actor->GetJob();
    return job == 4038 ? 504 : job == 24 ? 629 : 228;
}

void ShowNumber(CGameActor* actor, int32_t value, uint32_t colour) {
    actor->SendMsg(nullptr, AM_DAMAGE, value, static_cast<intptr_t>(static_cast<int32_t>(colour)), kNumberKind);
}

void LaunchSpheres(CGameActor* actor, int effectId, int count) {
    if (CTolEffect* e = zc::Launch(actor, effectId)) {
        vector3d spheres(static_cast<float>(count), 0.0f, 0.0f);
        e->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&spheres));
    }
}

void AddHp(int32_t amount) {
    if (amount == 0) return;
    g_session.m_hp += amount;
    g_session.OnHpSpChanged();
}

void AddSp(int32_t amount) {
    if (amount == 0) return;
    g_session.m_sp += amount;
    g_session.OnHpSpChanged();
}

}  // namespace

void CGameMode::Zc_Recovery(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int kind = in.i16();
    const int amount = in.i16();
    CGameActor* player = zc::PlayerOf(m_world);
    if (kind != 5 && kind != 7) return;
    if (kind == 5)
        AddHp(amount);
    else
        AddSp(amount);
    if (!player) return;
    ShowNumber(player, amount, kind == 5 ? 0xFF00FF00u : 0xFF0000FFu);
    zc::Launch(player, kind == 5 ? 331 : 332);
}

void CGameMode::Zc_ActorEffect(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(2);
    CGameActor* actor = zc::WorldActor(m_world, in.u32());
    const uint32_t kind = in.u32();
    static const int kEffects[] = {371, 158, 155, 154, 0, 305, 306, 338, 337, 582};
    if (actor && kind < std::size(kEffects) && kEffects[kind]) zc::Launch(actor, kEffects[kind]);
}

void CGameMode::Zc_ActorEffect2(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(2);
    CGameActor* actor = zc::ActorOf(m_world, in.u32());
    const int effect = static_cast<int>(in.u32());
    if (actor) zc::Launch(actor, effect);
}

void CGameMode::Zc_ActorEffect3(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    const int effect = static_cast<int>(in.u32());
    const int32_t value = static_cast<int32_t>(in.u32());
    CGameActor* actor = zc::ActorOf(m_world, aid);
    if (!actor) return;
    const bool own = aid == static_cast<uint32_t>(g_session.m_aid);
    uint32_t colour = 0;
    switch (effect) {
    case 331:
        if (own) AddHp(value);
        colour = 0xFF00FF00;
        break;
    case 657: colour = 0xFF00FF00; break;
    case 332:
        if (own) AddSp(value);
        colour = 0xFF0000FF;
        break;
    case 658: colour = 0xFF0000FF; break;
    case 659: colour = 0xFFFF0000; break;
    case 660: colour = 0xFFFF00FF; break;
    case 661: colour = 0xFF000000; break;
    case 662: colour = 0xFFFFFFFF; break;
    case 663: colour = 0xFFFFFF00; break;
    case 664: colour = 0xFFFF55B1; break;
    default: break;
    }
    if (colour) ShowNumber(actor, value, colour);
    zc::Launch(actor, effect);
}

void CGameMode::Zc_ActorEffect4(const uint8_t* packet, size_t length) {
    if (length < 6 || !g_session.m_isEffectOn) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    CGameActor* actor = zc::ActorOf(m_world, aid);
    if (actor && aid != 0) zc::Launch(actor, 347);
}

void CGameMode::Zc_SpiritSpheres(const uint8_t* packet, size_t length) {
    if (length < 10 || !g_session.m_isEffectOn) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    const int count = in.i16();
    const int keep = in.i16();
    CGameActor* actor = zc::ActorOf(m_world, aid);
    if (!actor) return;
    zc::RemoveEffect(actor, 228);
    if (aid == 0) return;
    if (Concealed(actor)) {
        zc::RemoveEffect(actor, 228);
        return;
    }
    if (keep != 0 && actor->HasEffect(228)) return;
    LaunchSpheres(actor, 228, count);
}

void CGameMode::Zc_SpiritSpheres2(const uint8_t* packet, size_t length) {
    if (length < 8 || !g_session.m_isEffectOn) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    const int count = in.i16();
    CGameActor* actor = zc::ActorOf(m_world, aid);
    if (!actor) return;
    const int effect = SphereEffect(actor);
    zc::RemoveEffect(actor, effect);
    if (aid == 0) return;
    if (Concealed(actor)) {
        zc::RemoveEffect(actor, effect);
        return;
    }
    LaunchSpheres(actor, effect, count);
}

void CGameMode::Zc_SpiritSpheres3(const uint8_t* packet, size_t length) {
    if (length < 8 || !g_session.m_isEffectOn) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    const int count = in.i16();
    CGameActor* actor = zc::ActorOf(m_world, aid);
    if (!actor) return;
    const int effect = SphereEffect(actor);
    if (Concealed(actor)) {
        zc::RemoveEffect(actor, effect);
        return;
    }
    if (actor->HasEffect(effect) || aid == 0) return;
    LaunchSpheres(actor, effect, count);
}

void CGameMode::Zc_ActorsHeld(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    ByteReader in(packet, length);
    in.seek(2);
    CGameActor* a = zc::ActorOf(m_world, in.u32());
    CGameActor* b = zc::ActorOf(m_world, in.u32());
    const uint32_t lock = in.u32();
    if (lock != 0) {
        if (!a || !b) return;
        a->SetTimedMotion(96, 4, 4, 96, 4, 1, 99999999, 0);
        a->m_colorLocked = 1;
        a->SetArgb(-1, 64, 64, 64);
        b->m_holdLastMotion = 1;
        b->m_colorLocked = 1;
        b->SetArgb(-1, 64, 64, 64);
        return;
    }
    if (a) {
        a->SetTimedMotion(96, 4, 4, 96, 4, 1, 1, 0);
        a->m_colorLocked = 0;
        a->SetArgb(-1, 255, 255, 255);
    }
    if (b) {
        b->m_holdLastMotion = 0;
        b->m_colorLocked = 0;
        b->SetArgb(-1, 255, 255, 255);
    }
}
