// The movement, look and state packets of actors already in the world.
#include <cstring>

#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "actor/map_objects.h"
#include "game/game_mode.h"
#include "game/packet_fields.h"
#include "platform/base/byte_io.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/world.h"

namespace {

// Messages take plain integers, so a record travels as its address. In each use below the record
// is a local of the handler, so the address holds only until SendMsg returns.
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

// Reads the fields after the packet id; `need` is the layout's length.
struct Fields {
    // The two-byte skip puts the reader at offset 2, just past the id. A null or short packet only
    // clears ok, so every handler must test ok before it reads a field.
    Fields(const uint8_t* p, size_t n, size_t need) : r(p, n), ok(p && n >= need) { r.skip(2); }
    tol::ByteReader r;
    bool ok;
};

}  // namespace

// Layout of 16 bytes: id at 0, actor id at 2, packed move at 6, tick at 12.
void CGameMode::Zc_ActorWalk(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 16);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t aid = f.r.u32();
    // The packed move is handed on as a raw pointer, so the reader has to step over the same six
    // bytes to reach the tick at offset 12.
    const uint8_t* packed = packet + 6;
    f.r.skip(6);
    const uint32_t tick = f.r.u32();
    // The clock is synced before the actor lookup, so a walk of an unknown actor still updates the
    // server time.
    g_session.SyncServerTime(tick);
    const auto rec = MakeMoveRecord(tick, packed).AsInts();
    if (CGameActor* actor = world->GetActorByAid(aid)) actor->SendMsg(nullptr, AM_MOVE, Ptr(rec.data()), 0, 0);
}

// The same walk without an actor id: tick at 2 and packed move at 6, hence 12 bytes. It goes
// straight to the world's player object instead of through an id lookup.
void CGameMode::Zc_OwnWalk(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 12);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t tick = f.r.u32();
    g_session.SyncServerTime(tick);
    const auto rec = MakeMoveRecord(tick, packet + 6).AsInts();
    if (world->GetPlayer<CGameActor>())
        world->GetPlayer<CGameActor>()->SendMsg(nullptr, AM_MOVE, Ptr(rec.data()), 0, 0);
}

void CGameMode::Zc_ActorStopped(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 10);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int x = f.r.i16();
    const int y = f.r.i16();
    if (CGameActor* actor = ActorOrPlayer(aid)) actor->SendMsg(nullptr, AM_MOVE_SYNC, x, y, 0);
}

// Writes the position straight into the actor and sends no message. An unknown actor or a missing
// world leaves everything as it was.
void CGameMode::Zc_ActorPlacedAtCell(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 10);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int x = f.r.i16();
    const int y = f.r.i16();
    CGameActor* actor = ActorOrPlayer(aid);
    CWorld* world = m_world;
    if (!actor || !world) return;
    float wx = 0, wz = 0;
    world->CellToWorld(x, y, wx, wz);
    actor->m_pos.x = wx;
    actor->m_pos.z = wz;
    // The height comes last because GetHeight is given m_pos, whose x and z must already be those
    // of the new cell.
    actor->m_pos.y = world->GetHeight(actor->m_pos);
}

// Each v-number is the field's byte offset in the packet: v6 starts at 6 and v22 is the single
// byte at 22, which makes the length 23. The handler only reorders these fields into the record
// that AM_HIT expects.
void CGameMode::Zc_ActorHitReaction(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 23);
    if (!f.ok) return;
    tol::ByteReader& r = f.r;
    const uint32_t aid = r.u32();
    const uint32_t v6 = r.u32();
    const uint32_t v10 = r.u32();
    const int v14 = r.i16();
    const int v16 = r.i16();
    const int v18 = r.i16();
    const int v20 = r.i16();
    const int v22 = r.u8();
    // The value -30000 in this field means there is no reaction to play, so the packet is dropped
    // before any record is built.
    if (v18 == -30000) return;
    // Slot order is what the receiver reads by index, and it differs from packet order: v18 comes
    // first, and v14 and v16 come after v20. Slot 1 and the last two slots do not come from the
    // packet.
    int32_t rec[10] = {v18, 0, v22, static_cast<int32_t>(v6), static_cast<int32_t>(v10), v20, v14, v16, 432, 288};
    if (CGameActor* actor = ActorOrPlayer(aid)) actor->SendMsg(nullptr, AM_HIT, Ptr(rec), 0, 0);
}

void CGameMode::Zc_ActorFacing(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 9);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int headDir = f.r.i16();
    const int bodyDir = f.r.u8();
    CGameActor* actor = ActorOrPlayer(aid);
    if (!actor) return;
    // Directions are eighths of a turn, offset by half a turn, in degrees: 0 gives 180, 2 gives
    // 270 and 4 gives 360. The body angle is set directly, while the head direction goes by
    // message.
    actor->m_roty = static_cast<float>((bodyDir + 4) * 45);
    actor->SendMsg(nullptr, AM_SET_HEADDIR, headDir, 0, 0);
}

void CGameMode::Zc_ActorEmotion(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 7);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int kind = f.r.u8();
    // An emotion from an actor on the chat block list is dropped before the actor is looked up.
    // The list holds signed ids, hence the cast.
    for (int32_t blocked : g_session.m_chatBlockedActorIds)
        if (blocked == static_cast<int32_t>(aid)) return;
    if (CGameActor* actor = ActorOrPlayer(aid)) actor->SendMsg(nullptr, AM_ATTACH, kind, 0, 0);
}

// 0xc3 (byte value) and 0x1d7 (32-bit value).
void CGameMode::ApplyLookChange(uint32_t aid, int type, int32_t value, bool wide) {
    CWorld* world = m_world;
    if (!world) return;
    // For the player's own id the session copy is updated first and the actor second. Keep that
    // order: the actor's job case below reads the body palette that the session part may just have
    // changed.
    const bool isPlayer = static_cast<int32_t>(aid) == g_session.m_aid;
    CSession& s = g_session;
    if (isPlayer) {
        switch (type) {
        case 0:
            // Only palettes 0 and 1 follow the job; a palette of 2 or more is kept. With palette
            // 0, a wide job of 4003 gives 1 and a wide job of 7 gives 0, while palette 5 stays 5
            // in both cases.
            if (s.m_bodyPalette < 2) s.m_bodyPalette = wide && value >= 4001 && value <= 4007 ? 1 : 0;
            // The wide form skips SetJob when the job is unchanged; the byte form calls it each
            // time.
            if (!wide || value != s.m_job) s.SetJob(value);
            break;
        case 1: s.m_head = value; break;
        case 2:
            if (wide) {
                // A wide value packs two item ids, the right one in the low half and the other in
                // the high half. The high one counts as a shield only if it has no weapon type,
                // and the session's shield is left alone when the low half is 0. m_weapon keeps
                // the whole packed value.
                const int low = value & 0xFFFF;
                const int high = (value >> 16) & 0xFFFF;
                if (low != 0 && CSession::GetWeaponTypeByItemId(high) == -1) s.m_shield = high;
            }
            s.m_weapon = value;
            break;
        case 3: s.m_accessory = value; break;
        case 4: s.m_accessory2 = value; break;
        case 5: s.m_accessory3 = value; break;
        case 6: s.m_headPalette = value; break;
        case 7: s.m_bodyPalette = value; break;
        case 8:
            // The wide form ignores type 8, since its type 2 value already brings the shield in
            // the high half.
            if (!wide) s.m_shield = value;
            break;
        case 11:
            if (wide) s.m_accessory = s.m_accessory2 = s.m_accessory3 = 0;
            break;
        default: break;
        }
    }
    CGameActor* actor = ActorOrPlayer(aid);
    if (!actor) {
        // An id that belongs to no actor may be a skill unit's, and a job change is the one look
        // change passed on to it.
        if (type == 0)
            if (CSkill* unit = world->GetSkillByAid(aid)) unit->SendMsg(nullptr, AM_UNIT_JOB, value, 0, 0);
        return;
    }
    switch (type) {
    case 0:
        actor->SetJob(value);
        if (wide && value >= 4001 && value <= 4007) actor->SetBodyPalette(s.m_bodyPalette);
        actor->UpdateImfName();
        actor->UpdateHeadPaletteName();
        actor->UpdateBodyPaletteName();
        break;
    case 1:
        actor->SetSprHead(value);
        actor->UpdateImfName();
        actor->UpdateHeadPaletteName();
        break;
    case 2:
        if (!wide) {
            actor->SetSprWeaponClass(value);
        } else {
            const int job = actor->m_job;
            // These jobs keep both halves, so a second weapon in the high half reaches the sprite.
            // For other jobs 0x04B504B6 is cut to 0x04B6.
            const bool dual = job == 12 || job == 4013 || job == 4035 || job == 4059 || job == 4065 || job == 4101;
            actor->SetSprWeapon(dual ? value : (value & 0xFFFF));
            const int high = (value >> 16) & 0xFFFF;
            // The shield is set when the high item is not a weapon, and also when the value is
            // below 0x10000, where the high half is 0 and so clears the shield. A weapon in the
            // high half leaves the shield sprite as it is. The unsigned cast keeps values with the
            // top bit set from passing as small ones.
            if (CSession::GetWeaponTypeByItemId(high) == -1 || static_cast<uint32_t>(value) < 0x10000u)
                actor->SetSprShield(high);
        }
        break;
    case 3: actor->SetSprAccessory(value); break;
    case 4: actor->SetSprAccessory2(value); break;
    case 5: actor->SetSprAccessory3(value); break;
    case 6: actor->SetHeadPalette(value); break;
    case 7: actor->SetBodyPalette(value); break;
    case 8:
        if (!wide) actor->SetSprShield(value);
        break;
    case 9:
        if (wide) actor->SetExtraLook(value);
        break;
    case 11:
        if (wide) {
            actor->SetSprAccessory(0);
            actor->SetSprAccessory2(0);
            actor->SetSprAccessory3(0);
        }
        break;
    default: break;
    }
}

// The byte form: the value is one unsigned byte at offset 7, so it can only be 0 to 255.
void CGameMode::Zc_LookChange(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 8);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int type = f.r.u8();
    const int value = f.r.u8();
    ApplyLookChange(aid, type, value, false);
}

// The wide form: the value is four bytes at offset 7, enough for high job ids and packed weapon
// pairs.
void CGameMode::Zc_LookChange2(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 11);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int type = f.r.u8();
    const int32_t value = static_cast<int32_t>(f.r.u32());
    ApplyLookChange(aid, type, value, true);
}

void CGameMode::ApplyStateWords(uint32_t aid, int body, int health, int32_t effect, int flag) {
    // The record order is body, effect, health, flag, which is not the parameter order; the
    // receiver reads it by index.
    int32_t rec[4] = {body, effect, health, flag};
    if (CGameActor* actor = ActorOrPlayer(aid)) actor->SendMsg(nullptr, AM_STATE_CHANGE, Ptr(rec), 0, 0);
    // Everything after this line is the player's own state, so other actors get only the message.
    if (static_cast<int32_t>(aid) != g_session.m_aid) return;
    g_session.m_bodyState = body;
    g_session.m_healthState = health;
    g_session.m_option = effect;
    if (UIWindow* equip = g_windowMgr.GetWindow(WID_EQUIPWND)) equip->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    // This runs on each state packet that has no cart bit, not just when the cart goes away, so it
    // must stay harmless when the list is already empty.
    if (!IsCartOn(effect)) {
        g_session.m_cartList.clear();
        g_windowMgr.DeleteWindow(WID_MERCHANTITEMWND);
    }
}

void CGameMode::Zc_ActorStateWords(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 13);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int body = f.r.i16();
    const int health = f.r.i16();
    const int effect = f.r.i16();
    const int flag = f.r.u8();
    ApplyStateWords(aid, body, health, effect, flag);
}

// Differs from the 13-byte form only in an effect word of four bytes instead of two, which moves
// the flag from offset 12 to 14.
void CGameMode::Zc_ActorStateWords2(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 15);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int body = f.r.i16();
    const int health = f.r.i16();
    const int32_t effect = static_cast<int32_t>(f.r.u32());
    const int flag = f.r.u8();
    ApplyStateWords(aid, body, health, effect, flag);
}

void CGameMode::Zc_ActorJob(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 11);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t aid = f.r.u32();
    // Steps over the byte at offset 6, which is not used, to reach the job at 7.
    f.r.skip(1);
    const int job = static_cast<int>(f.r.u32());
    if (CGameActor* actor = world->GetActorByAid(aid)) actor->SetJobAndSex(job, 0, 0);
}

void CGameMode::Zc_ActorEmblem(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 12);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t aid = f.r.u32();
    const int guild = static_cast<int>(f.r.u32());
    const int version = f.r.i16();
    if (CGameActor* actor = world->GetActorByAid(aid)) actor->SetGuildInfo(guild, version);
}

void CGameMode::Zc_ActorMannerValue(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 12);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t aid = f.r.u32();
    const int kind = f.r.i16();
    const int value = static_cast<int>(f.r.u32());
    // Kind 4 is the one kind that carries a manner value here; packets with another kind are
    // ignored.
    if (kind != 4) return;
    if (CGameActor* actor = world->GetActorByAid(aid)) actor->SetManner(value);
}

void CGameMode::Zc_ActorRevived(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 8);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t aid = f.r.u32();
    if (CGameActor* actor = world->GetActorByAid(aid)) actor->SendMsg(nullptr, AM_STAND, 0, 0, 0);
    // The player is not in the world's actor list, so it gets its own AM_STAND. The dialog and
    // death flags are cleared even when there is no player object.
    if (static_cast<int32_t>(aid) == g_session.m_aid) {
        if (world->GetPlayer<CGameActor>()) world->GetPlayer<CGameActor>()->SendMsg(nullptr, AM_STAND, 0, 0, 0);
        m_npcDialogBusy = 0;
        m_isPlayerDead = 0;
    }
}

void CGameMode::Zc_CastingStopped(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 6);
    if (!f.ok) return;
    CGameActor* actor = ActorOrPlayer(f.r.u32());
    if (!actor) return;
    // Three separate messages are needed, as the two slots and the cast gauge are switched off
    // independently.
    actor->SendMsg(nullptr, AM_SLOTA_OFF, 0, 0, 0);
    actor->SendMsg(nullptr, AM_SLOTB_OFF, 0, 0, 0);
    actor->SendMsg(nullptr, AM_CAST_GAUGE_OFF, 0, 0, 0);
}

void CGameMode::Zc_TargetTooFar(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 16);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    tol::ByteReader& r = f.r;
    const uint32_t target = r.u32();
    const int tx = r.i16();
    const int ty = r.i16();
    const int px = r.i16();
    const int py = r.i16();
    // The range is stored and both actors are put on the server's cells before the attack click is
    // sent again, so the click is handled with the corrected positions and range already in place.
    g_session.m_attackRange = r.i16();
    if (CGameActor* actor = world->GetActorByAid(target)) actor->SendMsg(nullptr, AM_SETPOS_CELL2, tx, ty, 0);
    if (CGameActor* player = world->GetPlayer<CGameActor>()) {
        player->SendMsg(nullptr, AM_SETPOS_CELL2, px, py, 0);
        player->SendMsg(nullptr, AM_PLAYER_ATTACK_CLICK, static_cast<intptr_t>(target), 0, 0);
    }
}

void CGameMode::Zc_ActorTimedMotion(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 10);
    if (!f.ok) return;
    const uint32_t aid = f.r.u32();
    const int value = static_cast<int>(f.r.u32());
    // The session keeps the value before the lookup, so it is recorded even if no actor with this
    // id exists.
    g_session.SetActorTimeValue(static_cast<int>(aid), value);
    if (CGameActor* actor = ActorOrPlayer(aid)) actor->SetTimedMotionEnd(value);
}

void CGameMode::Zc_ActorStyleValue(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 8);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t aid = f.r.u32();
    const int colour = f.r.u16();
    // The player's own colour lives in the session, while other actors hold theirs themselves.
    if (static_cast<int32_t>(aid) == g_session.m_aid) {
        g_session.m_chatBalloonColor = static_cast<uint32_t>(colour & 0xFF);
    } else if (CGameActor* actor = world->GetActorByAid(aid)) {
        actor->m_chatBalloonColor = static_cast<uint32_t>(colour);
    }
}

void CGameMode::Zc_ActorGroup(const uint8_t* packet, size_t length) {
    CWorld* world = m_world;
    // Needs 32 bytes although the last field read is the single byte at 30; the bytes from 6 to 29
    // are passed over.
    if (!packet || length < 32 || !world) return;
    tol::ByteReader r(packet, length);
    r.skip(2);
    const uint32_t aid = r.u32();
    r.seek(30);
    const int side = r.u8();
    if (static_cast<int32_t>(aid) == g_session.m_aid) {
        g_session.m_side = side;
        return;
    }
    CGameActor* actor = world->GetActorByAid(aid);
    if (!actor) return;
    actor->m_side = side;
    // The name display is made only for actors of another side. The comparison uses the session's
    // side at this moment, so actors handled before the player's own side is known are not
    // revisited when it changes.
    if (side != g_session.m_side) MakeWordDisplayWnd(actor);
}

// Current and maximum points are signed 16-bit values at 30 and 32, which gives the 34-byte
// minimum.
void CGameMode::Zc_ActorHitPoints(const uint8_t* packet, size_t length) {
    CWorld* world = m_world;
    if (!packet || length < 34 || !world) return;
    tol::ByteReader r(packet, length);
    r.skip(2);
    const uint32_t aid = r.u32();
    r.seek(30);
    const int hp = r.i16();
    const int maxHp = r.i16();
    // The player's own companions get no bar from this packet.
    if (g_session.IsMyCompanion(static_cast<int>(aid))) return;
    if (CGameActor* actor = world->GetActorByAid(aid)) actor->SendMsg(nullptr, AM_SHOW_HPBAR, hp, maxHp, 0);
}

void CGameMode::Zc_SkillObjectGone(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 6);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    world->RemoveSkillByAid(f.r.u32());
}

void CGameMode::Zc_TrapSprung(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 6);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    CSkill* unit = world->GetSkillByAid(f.r.u32());
    // Only units whose job is 139 to 153, both ends included, are shown; other units ignore the
    // packet.
    if (unit && unit->m_job >= 139 && unit->m_job <= 153) unit->SendMsg(nullptr, AM_UNIT_SHOW);
}

void CGameMode::Zc_TalkboxTrapText(const uint8_t* packet, size_t length) {
    Fields f(packet, length, 86);
    CWorld* world = m_world;
    if (!f.ok || !world) return;
    const uint32_t aid = f.r.u32();
    // The text field is 80 bytes and may fill all of them with no terminator. The zeroed 81st byte
    // makes sure the string ends.
    char text[81] = {};
    std::memcpy(text, packet + 6, 80);
    if (CSkill* unit = world->GetSkillByAid(aid)) unit->SendMsg(nullptr, AM_CHAT, Ptr(text), 0, 0);
}
