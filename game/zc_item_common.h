// Helpers the item, status and skill handlers share: chat lines, windows by id,
// message texts as formats, the actors of the world and their effects.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "actor/actor_msg.h"
#include "actor/game_actor.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

class CGameActor;
class CTolEffect;
class CWorld;
struct ITEM_INFO;
struct PartyMemberInfo;

// Skill id -> the time until which it cannot be used again (the skill windows read it).
extern std::map<int, uint32_t> g_skillDelayMap;
// Set while the player may ask another for adoption (the player pop-up menu reads it).
extern int32_t g_adoptionAllowed;

namespace zc {

inline void ChatOpen() { g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0); }
inline void Chat(const std::string& text, uint32_t colour, int kind = 0) {
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour, kind, 0);
}
// A line added to the chat window and to its second list.
inline void ChatBoth(const std::string& text, uint32_t colour) {
    Chat(text, colour);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD2, text.c_str(), colour, 0, 0);
}
// A refusal or failure: a red line in the chat window, opened first.
inline void RedLine(const std::string& text) {
    ChatOpen();
    Chat(text, 0x0000FF);
}
std::string Text(int msgId);
// A message text used as a printf format through FormatMsgText: kinds names the
// arguments passed, one letter each ('s' a text, 'd' an int); a text of the table
// whose conversions ask for others is shown as it stands.
std::string Format(int msgId, const char* kinds, ...);

// A UI message to the open window of an id; 0 when it is not open.
int ToWindow(int id, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0);
// Makes (or finds) the window of an id and sends it a UI message.
int ToNewWindow(int id, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0);

// The full display name of an item id, identified.
std::string ItemNameOfId(int itemId);

// The party list's entry of an account id, or null.
const PartyMemberInfo* FindPartyMember(uint32_t aid);

// The actor of an id: the world's player for the player's own account id.
CGameActor* ActorOf(CWorld* world, uint32_t aid);
CGameActor* PlayerOf(CWorld* world);
// Another actor of the world by its id (never the player).
CGameActor* WorldActor(CWorld* world, uint32_t aid);
bool HasEffect(CGameActor* actor, int effectId);
CTolEffect* Launch(CGameActor* actor, int effectId);
// One attached effect of that id leaves the actor (AM_END_EFFECT).
void RemoveEffect(CGameActor* actor, int effectId);
// Every attached effect of that id leaves.
void RemoveAllEffects(CGameActor* actor, int effectId);

}  // namespace zc
