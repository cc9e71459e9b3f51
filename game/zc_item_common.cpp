/*
 * Gives the item, status and skill handlers short calls into the message table, the window
 * manager, the session and the world. The window and actor helpers test for null before they call
 * on, so a handler can chain a lookup straight into an action, and a missing window or actor turns
 * it into a no-op with 0, false or null as the answer.
 */
#include "game/zc_item_common.h"
#include "actor/tol_effect.h"

#include <cstdarg>

#include "actor/actor_msg.h"
#include "actor/game_actor.h"
#include "actor/map_objects.h"
#include "session/session.h"
#include "world/world.h"

std::map<int, uint32_t> g_skillDelayMap;
int32_t g_adoptionAllowed = 0;

namespace zc {

std::string Text(int msgId) { return MsgStr(msgId); }

// The variadic arguments go on as a va_list, so their count and types must match the letters in
// kinds; the compiler does not check them.
std::string Format(int msgId, const char* kinds, ...) {
    va_list args;
    va_start(args, kinds);
    std::string text = FormatMsgTextV(MsgStr(msgId), kinds, args);
    va_end(args);
    return text;
}

int ToWindow(int id, int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    UIWindow* w = g_windowMgr.GetWindow(id);
    return w ? w->SendMsg(nullptr, msg, a, b, c, d) : 0;
}

int ToNewWindow(int id, int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    UIWindow* w = g_windowMgr.MakeWindow(id);
    return w ? w->SendMsg(nullptr, msg, a, b, c, d) : 0;
}

std::string ItemNameOfId(int itemId) {
    ITEM_INFO item;
    item.SetItemName(itemId);
    item.m_isIdentified = 1;
    return item.GetFullName();
}

const PartyMemberInfo* FindPartyMember(uint32_t aid) {
    for (const PartyMemberInfo& m : g_session.m_partyMemberList)
        if (static_cast<uint32_t>(m.m_aid) == aid) return &m;
    return nullptr;
}

CGameActor* PlayerOf(CWorld* world) { return world ? world->GetPlayer<CGameActor>() : nullptr; }

// The player's own account id is compared first and leads to GetPlayer; any other id is looked up
// with GetActorByAid.
CGameActor* ActorOf(CWorld* world, uint32_t aid) {
    if (!world) return nullptr;
    if (aid == static_cast<uint32_t>(g_session.m_aid)) return PlayerOf(world);
    return world->GetActorByAid(aid);
}

CGameActor* WorldActor(CWorld* world, uint32_t aid) { return world ? world->GetActorByAid(aid) : nullptr; }

bool HasEffect(CGameActor* actor, int effectId) { return actor && actor->HasEffect(effectId); }

CTolEffect* Launch(CGameActor* actor, int effectId) { return actor ? actor->LaunchEffect(effectId) : nullptr; }

void RemoveEffect(CGameActor* actor, int effectId) {
    if (actor) actor->SendMsg(nullptr, AM_END_EFFECT, effectId);
}

void RemoveAllEffects(CGameActor* actor, int effectId) {
    if (actor) actor->EndEveryEffect(effectId);
}

}  // namespace zc
