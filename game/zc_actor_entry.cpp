// The actor-entry packets of every generation, the vanish packet, the server tick,
// ground items, skill units and skill delays, and ShowAttack.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actor/actor_info.h"
#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/map_objects.h"
#include "actor/npc.h"
#include "actor/pc.h"
#include "app/client_info.h"
#include "app/msg_str.h"
#include "app/options.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "net/login_mode.h"
#include "game/zc_actor.h"
#include "game/zc_actor_records.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/world.h"
#include "platform/base/bounded_map.h"

// Turns zone packets about actors, ground items, skill units and skill delays into objects in the
// world and messages to them. An entry packet is decoded into a record and its actor looked up by
// id; a known actor gets an update message, an unknown one is created, put in the world's lists
// and sent an appear message. Guild, pet, emblem and state rules run around that message in an
// order that depends on the packet. The vanish handler undoes this, and the session supplies the
// player's own ids and the server clock.
std::vector<SkillDelayEntry> g_skillDelayList;
int32_t g_isHomunOnMap = 0;
int32_t g_isMercOnMap = 0;

namespace {

// Which message an entry sends, and what else it does.
struct EntryRule {
    // The key FindRule searches by; it is the id read from the packet itself.
    uint16_t id;
    // Sent when the actor is already in the world; newMsg goes to one just created, with newArg as
    // its second argument.
    int existingMsg;
    int newMsg;
    int newArg;
    // HandleActorEntry only asks whether this is 1: the first generation takes its guild from the
    // look words, the later ones set the party flag on new actors.
    int generation;  // 1 first ... 4 fourth
    bool spawn;      // the spawning kind: effect 344 on a new player character
    // The packet's level is copied to the actor after the message, for known and new actors alike;
    // storeFont does the same for the font.
    bool storeLevel;
    bool storeFont;
};

// Example: 0x0079 sends AM_SETPOS_CELL to a known actor, but AM_APPEAR with argument 2 to a new
// one, which may then also get effect 344.
constexpr EntryRule kEntryRules[] = {
    {0x0078, AM_SETPOS_CELL, AM_APPEAR, 0, 1, false, false, false},
    {0x0079, AM_SETPOS_CELL, AM_APPEAR, 2, 1, true, false, false},
    {0x007c, AM_SETPOS_CELL, AM_APPEAR, 1, 1, false, true, false},
    {0x007b, AM_APPEAR_MOVING, AM_APPEAR_PLACED, 0, 1, false, false, false},
    {0x01d8, AM_SETPOS_CELL_NEWLOOK, AM_APPEAR_NEWLOOK, 0, 2, false, false, false},
    {0x01d9, AM_SETPOS_CELL_NEWLOOK, AM_APPEAR_NEWLOOK, 2, 2, true, false, false},
    {0x01da, AM_APPEAR_MOVING2, AM_APPEAR_PLACED2, 0, 2, false, false, false},
    {0x022a, AM_SETPOS_CELL_NEWLOOK, AM_APPEAR_NEWLOOK, 0, 3, false, false, false},
    {0x022b, AM_SETPOS_CELL_NEWLOOK, AM_APPEAR_NEWLOOK, 2, 3, true, true, false},
    {0x022c, AM_APPEAR_MOVING2, AM_APPEAR_PLACED2, 0, 3, false, true, false},
    {0x02ee, AM_SETPOS_CELL_NEWLOOK, AM_APPEAR_NEWLOOK, 0, 4, false, false, true},
    {0x02ed, AM_SETPOS_CELL_NEWLOOK, AM_APPEAR_NEWLOOK, 2, 4, true, true, true},
};

// Null for an id outside the table, and HandleActorEntry then drops the packet.
const EntryRule* FindRule(uint16_t id) {
    for (const EntryRule& r : kEntryRules)
        if (r.id == id) return &r;
    return nullptr;
}

// Carries an address through an integer message argument. Several of the records sent this way are
// locals of the handler, so the address holds only while SendMsg runs.
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

// What is left where an actor logged out or teleported away, and for how long (24 ms units).
constexpr int kLogoutEffect = 314;
// 600 units of 24 ms are 14.4 seconds.
constexpr int kLogoutEffectLife = 600;
constexpr int kTeleportEffect = 304;
// 300 units of 24 ms are 7.2 seconds.
constexpr int kTeleportEffectLife = 300;

}  // namespace

// The player's own id is answered by GetPlayer instead of the id lookup. Null without a world, and
// callers must also expect null for an unknown id.
CGameActor* CGameMode::ActorOrPlayer(uint32_t aid) const {
    CWorld* world = m_world;
    if (!world) return nullptr;
    if (static_cast<int32_t>(aid) == g_session.m_aid) return world->GetPlayer<CGameActor>();
    return world->GetActorByAid(aid);
}

// Applies only to a head value of 100. The session's copy of the accessory is updated even to 0,
// while the actor's act changes only for a nonzero accessory. requireNoGuild, passed as true only
// for a known actor in Zc_ActorWalkingInSight4, also demands that the actor has no guild.
void CGameMode::ApplyPetRule(CGameActor* actor, int head, int accessory, bool requireNoGuild) {
    if (head != 100) return;
    if (static_cast<int32_t>(actor->m_aid) == g_session.m_petActorId) g_session.m_petAccessory = accessory;
    if (accessory != 0 && (!requireNoGuild || actor->GetGuildId() == 0))
        actor->SetAct(CSession::GetPetAccessoryActName(accessory));
}

// Makes an emblem window only on a guild war map, at most once per actor because m_emblemWnd is
// tested, and not for the head value the pet rule handles. The job is read from the actor, not the
// packet; the callers run this after the entry message.
void CGameMode::ApplyEmblemRule(CGameActor* actor, int head, int guildId, int emblemVersion) {
    if (!g_session.IsGuildWarMap() || head == 100 || actor->m_emblemWnd) return;
    const int job = actor->GetJob();
    if (!CSession::IsPlayerJob(job) && !CSession::IsGuildMonsterJob(job)) return;
    CallSeam(GetActorGameSeam().makeEmblemWnd, actor, guildId, emblemVersion);
}

// For jobs 46 to 3999 the guild id is assembled from two look words, and 0 means none. A guild the
// actor already has is kept unless the actor is new or always is set, which only 0x007b does. The
// shield field is passed where the newest stand handler passes the emblem version.
void CGameMode::ApplyGuildFromLook(CGameActor* actor, const ActorEntry& e, bool isNew, bool always) {
    const int job = actor->GetJob();
    if (job < 46 || job > 3999) return;
    const int guild = static_cast<int>(GuildFromLookWords(e.Accessory2(), e.Accessory3()));
    if (guild == 0) return;
    if (isNew || always || actor->GetGuildId() == 0) actor->SetGuildInfo(guild, e.Shield());
}

bool CGameMode::IsPartyOrGuildMember(uint32_t aid) const {
    return m_partyMarkMap.count(aid) != 0 || m_guildMarkMap.count(aid) != 0;
}

// Only builds the object: the caller must still put it in the world with AddActorToWorld. For the
// NPC kind it also changes the record, setting the sex to 0 before the appear message carries it.
// Callers check for null.
CGameActor* CGameMode::CreateEntryActor(ActorEntry& e, bool asNpc) {
    CGameActor* actor = nullptr;
    if (asNpc) {
        // On this path the marks are set only when the actor is created, not when a later entry
        // updates it.
        if (g_session.IsMyHomunculus(e.Id())) g_isHomunOnMap = 1;
        if (g_session.IsMyMercenary(e.Id())) g_isMercOnMap = 1;
        actor = CreateNpc(e.Job());
        e.SetSex(0);
    } else {
        actor = new CPc();
    }
    return actor;
}

// Both lists hold the same pointer. It must be called once for each new actor and with a world
// present, which the handlers check first.
void CGameMode::AddActorToWorld(CGameActor* actor) {
    CWorld* world = m_world;
    world->m_gameObjectList.push_back(actor);
    world->m_actorList.push_back(actor);
}

// The common procedure of the twelve entry packets of the first four generations.
void CGameMode::HandleActorEntry(const uint8_t* packet, size_t length) {
    ActorEntry e;
    // A packet that cannot be decoded is dropped before the clock or any actor is touched.
    if (!m_world || !ReadActorEntry(packet, length, e)) return;
    const EntryRule* rule = FindRule(e.packetId);
    if (!rule) return;
    const uint16_t id = e.packetId;
    // The clock is adjusted before the actor receives a move that starts at this server time.
    if (e.moving) g_session.SyncServerTime(static_cast<uint32_t>(e.move.moveStartTime));

    const bool first = rule->generation == 1;
    CGameActor* actor = m_world->GetActorByAid(static_cast<uint32_t>(e.Id()));
    if (actor) {
        // The order around the message differs by packet: 0x0078 and 0x0079 set the guild before
        // it, 0x007c and 0x007b after it. The pet rule runs before it except for 0x007b, and the
        // emblem rule after it except for 0x007c, which skips it.
        if (id == 0x0078 || id == 0x0079) ApplyGuildFromLook(actor, e, false, false);
        if (id != 0x007b) ApplyPetRule(actor, e.Head(), e.Accessory(), false);
        actor->SendMsg(nullptr, rule->existingMsg, Ptr(e.Record()), 0, 0);
        if (id == 0x007c) ApplyGuildFromLook(actor, e, false, false);
        if (id == 0x007b) {
            ApplyGuildFromLook(actor, e, false, true);
            ApplyPetRule(actor, e.Head(), e.Accessory(), false);
        }
        if (id != 0x007c) ApplyEmblemRule(actor, e.Head(), e.GuildId(), e.EmblemVersion());
    } else {
        const int job = e.Job();
        const bool typeNine = (id == 0x0078 || id == 0x022c) && e.objectType == 9;
        // Job 1002 falls in the range and becomes an NPC object. Job 44 or 4000 does not, so it
        // becomes a CPc unless one of the other tests holds. Object type 9 counts only for the two
        // packets named above.
        const bool asNpc = id == 0x007c || (job >= 45 && job <= 3999) || CSession::IsHomunJob(job) || typeNine;
        actor = CreateEntryActor(e, asNpc);
        if (!actor) return;
        ApplyPetRule(actor, e.Head(), e.Accessory(), false);
        if (e.hasObjectType) actor->m_objectType = static_cast<uint8_t>(e.objectType);
        AddActorToWorld(actor);
        actor->SendMsg(nullptr, rule->newMsg, Ptr(e.Record()), rule->newArg, 0);
        if (id != 0x007c) ApplyEmblemRule(actor, e.Head(), e.GuildId(), e.EmblemVersion());
        if (first) ApplyGuildFromLook(actor, e, true, false);
        // The spawn effect is left out for NPC objects, admin ids and actors whose effect state
        // has the conceal bit.
        if (rule->spawn && !asNpc && !IsAdminAid(static_cast<uint32_t>(e.Id())) && !IsConcealBit6(e.EffectState()))
            actor->LaunchEffect(344);
        if (!first && IsPartyOrGuildMember(static_cast<uint32_t>(e.Id()))) actor->SetPartyFlag(1);
    }
    if (rule->storeLevel) actor->m_level = e.level;
    if (rule->storeFont) actor->m_font = static_cast<int16_t>(e.font);
    // Runs last, for known and new actors, so the actor is already in the world under its id.
    if (id != 0x007c) ApplyActorStateEffects(static_cast<uint32_t>(e.Id()), e.EffectState(), e.level, e.EffectBits());
}

// The twelve handlers from here can share one body because the id inside the packet picks the
// rule, not the handler that was called.
void CGameMode::OnActorEntryStand(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntrySpawn(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnNpcEntrySpawn(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntryMove(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntryStand2(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntrySpawn2(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntryMove2(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntryStand3(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntrySpawn3(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntryMove3(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntryStand4(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }
void CGameMode::OnActorEntrySpawn4(const uint8_t* p, size_t n) { HandleActorEntry(p, n); }

void CGameMode::Zc_ActorWalkingInSight4(const uint8_t* packet, size_t length) {
    ActorEntry e;
    // Only a moving record is accepted, since everything below reads e.move;
    // HandleNewestStandEntry makes the opposite test and reads e.stand.
    if (!m_world || !ReadActorEntry(packet, length, e) || !e.moving) return;
    const uint32_t aid = static_cast<uint32_t>(e.move.id);
    if (e.hasName && !e.name.empty()) {
        // A cached name keeps its whole field: one whose first byte is zero is empty.
        auto it = m_actorNames.find(aid);
        if (it == m_actorNames.end() || it->second.c_str()[0] == '\0') m_actorNames[aid] = e.name;
    }
    g_session.SyncServerTime(static_cast<uint32_t>(e.move.moveStartTime));

    CGameActor* actor = m_world->GetActorByAid(aid);
    if (actor) {
        actor->m_level = e.level;
        actor->m_style = e.style;
        actor->SendMsg(nullptr, AM_APPEAR_MOVING2, Ptr(&e.move), 0, 0);
        ApplyPetRule(actor, e.move.head, e.move.accessory, true);
        ApplyEmblemRule(actor, e.move.head, e.move.guildId, e.move.emblemVersion);
        // Map marks jump straight to the destination cell instead of following the walk. An id can
        // be in both maps, so both are searched.
        if (actor->m_isPartyMember) {
            for (auto* marks : {&m_partyMarkMap, &m_guildMarkMap}) {
                auto it = marks->find(aid);
                if (it != marks->end()) {
                    it->second.x = e.move.dstX;
                    it->second.y = e.move.dstY;
                }
            }
        }
    } else {
        const int job = e.move.job;
        // Unlike in HandleActorEntry, object type 9 counts here without a test of the packet id.
        const bool asNpc = (job >= 45 && job <= 3999) || e.objectType == 9 || CSession::IsHomunJob(job);
        actor = CreateEntryActor(e, asNpc);
        if (!actor) return;
        ApplyPetRule(actor, e.move.head, e.move.accessory, false);
        actor->m_objectType = static_cast<uint8_t>(e.objectType);
        AddActorToWorld(actor);
        actor->SendMsg(nullptr, AM_APPEAR_PLACED2, Ptr(&e.move), 0, 0);
        actor->m_style = e.style;
        actor->m_level = e.level;
        ApplyEmblemRule(actor, e.move.head, e.move.guildId, e.move.emblemVersion);
        if (IsPartyOrGuildMember(aid)) actor->SetPartyFlag(1);
    }
    ApplyActorStateEffects(aid, e.move.effectState, e.level, e.move.effectBits);
}

// 0x7f8 (and 0x858) appeared, 0x7f9 (and 0x857) standing.
void CGameMode::HandleNewestStandEntry(const uint8_t* packet, size_t length, bool appeared) {
    ActorEntry e;
    if (!m_world || !ReadActorEntry(packet, length, e) || e.moving) return;
    const uint32_t aid = static_cast<uint32_t>(e.stand.id);
    // A name in this packet replaces the cached one outright, whereas the walking handler fills
    // only a missing or empty name.
    if (e.hasName) m_actorNames[aid] = e.name;

    CGameActor* actor = m_world->GetActorByAid(aid);
    const bool isNew = actor == nullptr;
    if (isNew) {
        // The object type alone picks the class here: 0 makes a CPc, anything else goes through
        // CreateNpc, whatever the job.
        actor = CreateEntryActor(e, e.objectType != 0);
        if (!actor) return;
        actor->m_objectType = static_cast<uint8_t>(e.objectType);
    }
    actor->m_level = e.level;
    ACTOR_INFO& a = e.stand;
    if (e.objectType == 0) {
        actor->m_style = e.style;
        if (isNew) {
            // The arguments match the table's: 2 for a player that just appeared, 0 for one
            // already standing there.
            actor->SendMsg(nullptr, AM_APPEAR_NEWLOOK, Ptr(&a), appeared ? 2 : 0, 0);
            if (IsPartyOrGuildMember(aid)) actor->SetPartyFlag(1);
            AddActorToWorld(actor);
        } else {
            actor->SendMsg(nullptr, AM_SETPOS_CELL_NEWLOOK, Ptr(&a), 0, 0);
        }
        if (g_session.IsGuildWarMap()) CallSeam(GetActorGameSeam().makeEmblemWnd, actor, a.guildId, a.emblemVersion);
    } else {
        if (e.objectType == 7) {
            // The pet rule again, but chosen by object type 7 instead of the head value.
            if (static_cast<int32_t>(aid) == g_session.m_petActorId) g_session.m_petAccessory = a.accessory;
            if (a.accessory != 0) actor->SetAct(CSession::GetPetAccessoryActName(a.accessory));
        } else if (e.objectType == 8) {
            // This also sets the mark when the actor was already known, which CreateEntryActor
            // does not cover; the mercenary case below works the same way.
            if (g_session.IsMyHomunculus(static_cast<int>(aid))) g_isHomunOnMap = 1;
        } else if (e.objectType == 9) {
            if (g_session.IsMyMercenary(static_cast<int>(aid))) g_isMercOnMap = 1;
        }
        if (isNew) {
            // An appearing actor joins the world before its message, a standing one after it. The
            // two tests exclude each other, so it is added exactly once.
            if (appeared) AddActorToWorld(actor);
            actor->SendMsg(nullptr, AM_APPEAR, Ptr(&a), appeared ? 1 : 0, 0);
            if (!appeared) AddActorToWorld(actor);
        } else {
            actor->SendMsg(nullptr, AM_SETPOS_CELL, Ptr(&a), 0, 0);
        }
        if (CSession::IsGuildMonsterJob(actor->GetJob()) && g_session.IsGuildWarMap())
            CallSeam(GetActorGameSeam().makeEmblemWnd, actor, a.guildId, a.emblemVersion);
        const int guild = static_cast<int>(GuildFromLookWords(a.accessory2, a.accessory3));
        // A known actor keeps a guild it already has; a new one takes any nonzero guild from the
        // packet.
        if (guild != 0 && (isNew || actor->GetGuildId() == 0)) actor->SetGuildInfo(guild, a.emblemVersion);
    }
    ApplyActorStateEffects(aid, a.effectState, e.level, a.effectBits);
}

void CGameMode::Zc_ActorAppeared5(const uint8_t* p, size_t n) { HandleNewestStandEntry(p, n, true); }
void CGameMode::Zc_ActorStandingInSight5(const uint8_t* p, size_t n) { HandleNewestStandEntry(p, n, false); }

void CGameMode::OnActorVanish(const uint8_t* packet, size_t length) {
    CWorld* world = m_world;
    // Two bytes of packet id, four of actor id and one of type make the 7 bytes read below.
    if (!world || length < 7) return;
    tol::ByteReader r(packet, length);
    r.skip(2);
    const uint32_t aid = r.u32();
    const int type = r.u8();
    // The cached name goes for every type, even death, where the actor itself stays in the world.
    m_actorNames.erase(aid);

    auto removeActor = [&] {
        // The cell message follows only if the world really removed an actor, so a vanish for an
        // unknown id sends nothing from here.
        if (world->RemoveActorByAid(aid)) SendMsg(MM_REMOVEACTORCELL, static_cast<intptr_t>(aid), 0, 0);
    };
    auto notifyMessenger = [&] {
        if (UIWindow* w = g_windowMgr.GetWindow(34))
            w->SendMsg(nullptr, UM_COMMAND, 34, static_cast<intptr_t>(aid), 0, 0);
    };
    // Fetched before any removal: the cases use this pointer only ahead of removeActor, and a new
    // step that needs the actor must keep to that.
    CGameActor* actor = m_world->GetActorByAid(aid);
    switch (type) {
    case 0:
        if (actor) {
            actor->SendMsg(nullptr, AM_FADEOUT, 0, 0, 0);
            SendMsg(MM_REMOVEACTORCELL, static_cast<intptr_t>(aid), 0, 0);
        }
        removeActor();
        notifyMessenger();
        break;
    // Death does not remove the actor. The player's target is cleared if it was this actor, and
    // only the jobs and types tested below give up their cell at once.
    case 1:
        if (actor) {
            if (CGameActor* player = world->GetPlayer<CGameActor>(); player && player->m_targetId == aid)
                player->m_targetId = 0;
            actor->SendMsg(nullptr, AM_FORGET_TARGET, 0, 0, 0);
            const int job = actor->GetJob();
            if ((job >= 1001 && job <= 3998) || actor->m_objectType == 9 || CSession::IsHomunJob(actor->m_job) ||
                actor->m_job == 565)
                SendMsg(MM_REMOVEACTORCELL, static_cast<intptr_t>(aid), 0, 0);
        }
        if (static_cast<int32_t>(aid) == g_session.m_aid) OnPlayerDied();
        break;
    case 2:
        // The merchant's logged-out puff; a shop of theirs being browsed closes.
        if (actor) MakeEffectLauncher(actor->m_pos, kLogoutEffect, kLogoutEffectLife, 0);
        if (UIWindow* shop = g_windowMgr.GetWindow(WID_MERCHANTITEMSHOPWND);
            shop && CallSeamOr(GetUIWindowSeam().vendorShopAid, 0, shop) == static_cast<int>(aid)) {
            SendMsg(MM_CLOSE_VENDINGWINDOWS, 0, 0, 0);
            g_session.ClearVendorLists();
        }
        removeActor();
        break;
    case 3:
        // A concealed actor leaves no teleport effect, but it is removed all the same.
        if (actor && !IsConcealBit6(actor->m_effectState))
            MakeEffectLauncher(actor->m_pos, kTeleportEffect, kTeleportEffectLife, 0);
        removeActor();
        notifyMessenger();
        break;
    default: removeActor(); break;
    }
}

void CGameMode::OnPlayerDied() {
    CWorld* world = m_world;
    CGameActor* player = world ? world->GetPlayer<CGameActor>() : nullptr;
    if (player) {
        player->SendMsg(nullptr, AM_PLAYER_END_PENDING, 0, 0, 0);
        player->SendMsg(nullptr, AM_FORGET_TARGET, 0, 0, 0);
    }
    m_isPlayerDead = 1;
    m_npcDialogBusy = 1;
    for (int id : {48, 16, 17, 25, 22, 23, 24}) g_windowMgr.DeleteWindow(id);
    // The pet reacts only if its actor is in the world now, not merely because the session holds a
    // pet id.
    if (world && g_session.m_petActorId != 0 && world->GetActorByAid(static_cast<uint32_t>(g_session.m_petActorId))) {
        const int hunger = CSession::GetPetHungerLevel(g_session.m_petFullness);
        const int intimacy = CSession::GetPetIntimacyLevel(g_session.m_petIntimacy);
        // Talk and emotion are both chosen with event number 3; ShowAttack uses 1 for the same
        // pair.
        SendMsg(MM_PET_EMOTION, g_session.GetPetTalkId(g_session.m_petJob, 3, hunger), 0, 0);
        SendMsg(MM_PET_EMOTION, g_session.GetPetEmotion(hunger, intimacy, 3), 0, 0);
    }
    if (g_serviceType == ServiceType::Taiwan) {
        g_windowMgr.ErrorMsg(MsgStr(695), 0, 0, false, 0, kMessageCaption);
    } else if (!g_windowMgr.DeleteWindow(155)) {
        g_windowMgr.MakeWindow(155);
    }
}

void CGameMode::OnServerTick(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    tol::ByteReader r(packet, length);
    r.skip(2);
    const uint32_t tick = r.u32();
    const uint32_t now = tol::os::timeGetTime();
    // Answers are matched to requests in order, so the oldest send time belongs to this one. With
    // a first request at 1000 ms, this one sent at 3500 and answered at 3580, the line holds 2.50
    // and 80. The entry is popped even if the log cannot be opened, which keeps later pairs
    // aligned.
    if (g_pingLog && !g_pingSendTimes.empty()) {
        const uint32_t sent = g_pingSendTimes.front();
        if (FILE* f = std::fopen("PingLog.txt", "a")) {
            std::fprintf(f, "%10.2f\t%10d\n", static_cast<double>(sent - g_pingFirstTime) / 1000.0,
                         static_cast<int>(now - sent));
            std::fclose(f);
        }
        g_pingSendTimes.pop_front();
    }
    // The first answer sets the clock outright and later ones only adjust it, so the count must be
    // raised after this test.
    if (m_tickAnswerCount == 0)
        g_session.SetServerTime(tick);
    else
        g_session.SyncServerTime(tick);
    ++m_tickAnswerCount;
    m_tickAnswered = 1;
    // The sample is the time from the last request to this answer, in milliseconds.
    g_session.AddTimingSample(static_cast<int>(now - m_lastTimeRequest));
}

// Looks the item up by object id first, so a repeated entry updates the existing item instead of
// adding a second one. A new item goes into both world lists before it receives the record, which
// is only borrowed for the call.
void CGameMode::DeliverGroundItem(GROUND_ITEM_INFO& info) {
    CWorld* world = m_world;
    if (!world) return;
    CItem* item = world->GetItemByAid(static_cast<uint32_t>(info.objectId));
    if (!item) {
        item = new CItem();
        world->m_gameObjectList.push_back(item);
        world->m_itemList.push_back(item);
    }
    item->SendMsg(nullptr, AM_APPEAR, Ptr(&info), 0, 0);
}

void CGameMode::HandleGroundItem(const uint8_t* packet, size_t length) {
    GROUND_ITEM_INFO info;
    if (ReadGroundItem(packet, length, info)) DeliverGroundItem(info);
}

void CGameMode::OnGroundItemEntry(const uint8_t* p, size_t n) { HandleGroundItem(p, n); }
void CGameMode::OnGroundItemDrop(const uint8_t* p, size_t n) { HandleGroundItem(p, n); }
void CGameMode::OnGroundItemDrop2(const uint8_t* p, size_t n) { HandleGroundItem(p, n); }

// Builds the record from plain values instead of a packet and joins the packet path at
// DeliverGroundItem. It always marks the item as dropping.
void CGameMode::PlaceGroundItem(int objectId, int itemId, int count, int x, int y, int subX, int subY, int identified) {
    GROUND_ITEM_INFO info;
    // The record holds the item id as decimal text, so 501 becomes "501"; snprintf keeps it within
    // the field and terminated.
    std::snprintf(info.itemId, sizeof info.itemId, "%d", itemId);
    info.objectId = objectId;
    info.x = x;
    info.y = y;
    info.subX = subX;
    info.subY = subY;
    info.dropping = 1;
    info.count = count;
    info.identified = static_cast<uint8_t>(identified);
    DeliverGroundItem(info);
}

void CGameMode::HandleSkillUnit(const uint8_t* packet, size_t length) {
    SKILL_UNIT_INFO info;
    bool hasText = false;
    std::string text;
    CWorld* world = m_world;
    if (!world || !ReadSkillUnit(packet, length, info, hasText, text)) return;
    // A unit with text always becomes a new object; the lookup and the id list below are not used
    // for it.
    if (hasText) {
        CSkill* unit = new CGraffiSkill();
        world->m_gameObjectList.push_back(unit);
        world->m_skillList.push_back(unit);
        // Room for 80 bytes and a terminating NUL, which the zero fill provides: a text of 100
        // bytes is cut to its first 80.
        char buf[81] = {};
        std::memcpy(buf, text.data(), std::min<size_t>(text.size(), 80));
        unit->SendMsg(nullptr, AM_MSG_OWNER, info.unitId, 0, 0);
        unit->SendMsg(nullptr, AM_SCOPE_SKILL, Ptr(buf), info.x, info.y);
        return;
    }
    CSkill* unit = world->GetSkillByAid(static_cast<uint32_t>(info.unitId));
    const uint32_t unitId = static_cast<uint32_t>(info.unitId);
    auto known = std::find(m_skillUnitIds.begin(), m_skillUnitIds.end(), unitId);
    // For a unit of another creator, a listed id means a repeat. Two packets in a row for a new
    // unit 7 first list the id, then take it off again and send the unit with visible set to 0.
    // The player's own units skip this and are listed each time.
    if (info.creatorId != g_session.m_aid && known != m_skillUnitIds.end()) {
        m_skillUnitIds.erase(known);
        info.visible = 0;
    } else {
        tol::PushBackBounded(m_skillUnitIds, unitId, kServerIdTableBound);
    }
    if (!unit) {
        // Types below 45 never create an object, though their id has been listed above; a unit
        // that already exists still gets the message.
        if (info.unitType < 45) return;
        unit = new CSkill();
        world->m_gameObjectList.push_back(unit);
        world->m_skillList.push_back(unit);
    }
    unit->SendMsg(nullptr, AM_UNIT_PLACE, Ptr(&info), 0, 0);
}

void CGameMode::OnSkillUnitEntry(const uint8_t* p, size_t n) { HandleSkillUnit(p, n); }
void CGameMode::OnSkillUnitEntryText(const uint8_t* p, size_t n) { HandleSkillUnit(p, n); }

namespace {

// The short-cut bar removes an entry once its time has passed, and a map change empties
// the list; a skill's delays are never merged. The skills a player can have in delay at
// once are a few dozen, so no real stay comes near the bound; beyond it the oldest entry
// goes first, so a server sending ever new delays costs bounded memory.
constexpr size_t kSkillDelayBound = 16384;

void AddSkillDelay(int skill, uint32_t endTime) {
    tol::PushBackBounded(g_skillDelayList, SkillDelayEntry{skill, endTime}, kSkillDelayBound);
}

}  // namespace

void CGameMode::OnSkillDelay(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    tol::ByteReader r(packet, length);
    r.skip(2);
    const int skill = r.u16();
    const int32_t delay = r.i32();
    // The list stores an end time, not a duration. The unsigned sum wraps at 32 bits just as
    // timeGetTime does.
    AddSkillDelay(skill, tol::os::timeGetTime() + static_cast<uint32_t>(delay));
}

void CGameMode::OnSkillDelayList(const uint8_t* packet, size_t length) {
    tol::ByteReader r(packet, length);
    r.skip(2);
    // The length the packet states is capped at the bytes received, so the entry count cannot run
    // past the buffer.
    const size_t total = std::min<size_t>(r.u16(), length);
    if (total < 4) return;
    // One reading of the clock serves the whole list, so equal delays end at the same moment.
    const uint32_t now = tol::os::timeGetTime();
    // After 4 header bytes each entry takes 6: a total of 16 gives (16 - 4) / 6 = 2 entries, and a
    // leftover part of an entry is ignored.
    for (size_t n = (total - 4) / 6, i = 0; i < n; ++i) {
        const int skill = r.u16();
        const int32_t delay = r.i32();
        AddSkillDelay(skill, now + static_cast<uint32_t>(delay));
    }
}

void CGameMode::ShowAttack(uint32_t source, uint32_t target, uint32_t startTime, int attackMotionTime,
                           int damageMotionTime, int damage, int count, int hitType, int damage2) {
    CWorld* world = m_world;
    // A damage of -30000 means there is nothing to show, so not even the attacker is told.
    if (damage == -30000 || !world) return;
    // AM_HIT gets the address of these ten values, so their order is fixed. An attack motion time
    // of 0 becomes 1440. A damage motion time of 0 does so only for hit types other than 0 and 4:
    // type 8 gets 1440, type 4 keeps 0.
    int32_t rec[10] = {damage,
                       damage2,
                       hitType,
                       static_cast<int32_t>(target),
                       static_cast<int32_t>(startTime),
                       static_cast<int16_t>(count),
                       -1,
                       -1,
                       attackMotionTime == 0 ? 1440 : attackMotionTime,
                       damageMotionTime == 0 && hitType != 0 && hitType != 4 ? 1440 : damageMotionTime};
    const bool plainHit = hitType != 1 && hitType != 2 && hitType != 3;
    if (static_cast<int32_t>(source) == g_session.m_aid) {
        CGameActor* player = world->GetPlayer<CGameActor>();
        if (!player) return;
        const bool petHere =
            g_session.m_petActorId != 0 && m_world->GetActorByAid(static_cast<uint32_t>(g_session.m_petActorId));
        // The pet speaks only as the player, in state 0, turns to a new target with a plain hit,
        // and then in 25 of 100 draws. The test must come before AM_HIT, while the player still
        // has the old state and target.
        if (player->m_stateId == 0 && player->m_targetId != target && plainHit && petHere && std::rand() % 100 < 25) {
            const int hunger = CSession::GetPetHungerLevel(g_session.m_petFullness);
            const int intimacy = CSession::GetPetIntimacyLevel(g_session.m_petIntimacy);
            SendMsg(MM_PET_EMOTION, g_session.GetPetTalkId(g_session.m_petJob, 1, hunger), 0, 0);
            SendMsg(MM_PET_EMOTION, g_session.GetPetEmotion(hunger, intimacy, 1), 0, 0);
        }
        player->SendMsg(nullptr, AM_HIT, Ptr(rec), 0, 0);
        return;
    }
    CGameActor* actor = m_world->GetActorByAid(source);
    if (!actor) return;
    // The same opening-hit test for other actors, without the pet and the draw, and again made
    // before the hit message is sent.
    if (actor->m_stateId == 0 && actor->m_targetId != target && plainHit) MonsterTalk(actor, 0, 0);
    actor->SendMsg(nullptr, AM_HIT, Ptr(rec), 0, 0);
}
