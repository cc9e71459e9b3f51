// The object factories: each makes its object, puts it into the world's object list
// and sends it its start-up messages.
#include "game/game_factories.h"

#include <algorithm>
#include <cstring>

#include "actor/actor_msg.h"
#include "actor/game_actor.h"
#include "actor/granny_actor.h"
#include "actor/npc.h"
#include "actor/msg_effect.h"
#include "actor/projectiles.h"
#include "actor/small_objects.h"
#include "app/client_info.h"
#include "app/lua_bridge.h"
#include "game/game_mode.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/controls/actor_signs.h"
#include "ui/window_mgr.h"
#include "world/world.h"

namespace {

// Folders and names in code page 949.
const std::string kFx = "\300\314\306\321\306\256\\";       // 이팩트\ .
const std::string kMonster = "\270\363\275\272\305\315\\";  // 몬스터\ .
const std::string kCart = "\274\325\274\366\267\271";       // 손수레
const std::string kIce = "\276\363\300\275\266\257";        // 얼음땡
const std::string kFalcon = "\270\305";                     // 매
const std::string kBaby = "\272\243\300\314\272\361";       // 베이비
// Built from kCart, which must stay above it: objects in one source file are initialised from top
// to bottom.
const std::string kSchnoCart = "\275\264\263\353" + kCart;  // 슈노손수레
const std::string kWarg = "\277\366\261\327";               // 워그

// Sprite and act are named separately because some looks play one sprite with the act of another.
// The folder and the extensions are added here, so callers pass bare names.
MsgEffectLook Look(const std::string& spr, const std::string& act, int type, int action) {
    return {kFx + spr + ".spr", kFx + act + ".act", type, action};
}

MsgEffectLook Same(const std::string& name, int type, int action) { return Look(name, name, type, action); }

// The same scheme for the monster folder, with the starting action fixed at 0.
MsgEffectLook MonsterLook(const std::string& spr, const std::string& act, int type) {
    return {kMonster + spr + ".spr", kMonster + act + ".act", type, 0};
}

}  // namespace

// Several kinds may share a type and differ only in their files, so the type alone does not tell
// which kind was asked for. StartMsgEffect sends the type and the action on to the effect.
MsgEffectLook GetMsgEffectLook(int kind) {
    switch (kind) {
    case 0: return Same("mvp", 2, 0);
    case 1: return Same(kCart, 3, 0);
    case 2: return Same("emotion", 4, 8);
    case 3: return Same(kIce, 5, 0);
    case 4: return Same(kIce, 6, 1);
    case 5: return Same("smoke", 6, 0);
    case 6: return Same("Status-curse", 7, 0);
    case 7: return Same("Status-sleep", 8, 0);
    case 8: return Same("Status-stun", 9, 0);
    case 9: return Same("emotion", 10, 10);
    case 10: return Same("msg", 11, 1);
    case 11: return Same("msg", 12, 2);
    case 12: return Same("msg", 15, 2);
    case 13: return Same("msg", 17, 3);
    case 14: return Same(kFalcon, 18, 0);
    case 16:
    case 17:
    case 18:
    // The kind picks the numbered file: 16 to 19 give the suffixes 1 to 4, so 17 loads the cart
    // ending in 2.
    case 19: return Same(kCart + std::to_string(kind - 15), 3, 0);
    case 20: return Same("msg", 24, 1);
    case 21: return Same(kSchnoCart, 3, 0);
    case 22: return Look("bluemsg", "msg", 25, 2);
    case 23: return Same(kFalcon + "2", 18, 0);
    case 24: return Look(kFalcon, kBaby + kFalcon, 18, 0);
    case 25: return Look(kCart, kBaby + kCart, 3, 0);
    case 26:
    case 27:
    case 28:
    // The suffix runs from 1 to 4 again, now for kinds 26 to 29, and the sprite and the act must
    // carry the same number.
    case 29: return Look(kCart + std::to_string(kind - 25), kBaby + kCart + std::to_string(kind - 25), 3, 0);
    case 30: return Look(kSchnoCart, kBaby + kSchnoCart, 3, 0);
    case 31: return {"cursors.spr", "cursors.act", 26, 10};
    // Built directly rather than through Look, as these files take no effect folder in front.
    case 32: return MonsterLook("demon_pungus", "demon_pungus", 18);
    case 33: return MonsterLook("explosion", "explosion", 18);
    case 34: return MonsterLook("lude", "lude", 18);
    case 35: return MonsterLook(kWarg, kWarg, 27);
    case 36:
    // Each pair of kinds shares a type and takes two neighbouring actions: 36 and 37 give 80 and
    // 81, 38 and 39 give 82 and 83, 40 and 41 give 84 and 85.
    case 37: return Same("emotion", 28, 80 + kind - 36);
    case 38:
    case 39: return Same("emotion", 29, 82 + kind - 38);
    case 40:
    case 41: return Same("emotion", 30, 84 + kind - 40);
    case 42: return MonsterLook(kWarg, kBaby + kWarg, 31);
    // Kind 15 has no case of its own and ends here as well.
    default: return Same("msg", 0, 0);
    }
}

// The launcher gets its position and effect before it joins the world. The pointer returned is the
// object already in the world's list, or null when there is no world.
CGameObject* CGameMode::MakeEffectLauncher(const vector3d& pos, int effectId, int duration, int value) {
    if (!m_world) return nullptr;
    auto* launcher = new CDummyEffectLauncher;
    launcher->Launch(nullptr, AM_SETPOS, pos, effectId, duration, value);
    AddToWorld(launcher);
    return launcher;
}

// Takes its whole state through the constructor, so no start-up message is sent.
void CGameMode::MakeCorpse(float x, float y, float z, const char* actName, const char* sprName, int action, int frame,
                           float facing) {
    if (!m_world) return;
    AddToWorld(new CCorpse({x, y, z}, actName, sprName, action, frame, facing));
}

namespace {

// Sets the effect up but does not add it to the world; the callers do that, which lets
// MakeMsgBalloon set its colour first. The owner message with the type goes out before the
// position message.
CMsgEffect* StartMsgEffect(const MsgEffectLook& look, const vector3d& pos, uint32_t ownerId) {
    auto* effect = new CMsgEffect;
    effect->SendMsg(nullptr, AM_MSG_OWNER, static_cast<intptr_t>(ownerId), look.type);
    // The position array and this pair of name pointers live only until the function returns, so
    // their addresses are good only during the message call. The names point into the caller's
    // look, which outlives the call.
    const MsgEffectSprite sprite{look.spr.c_str(), look.act.c_str()};
    const float p[3] = {pos.x, pos.y, pos.z};
    effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(p), reinterpret_cast<intptr_t>(&sprite),
                    look.action);
    return effect;
}

}  // namespace

CGameObject* CGameMode::MakeMsgEffect(int kind, const vector3d& pos, uint32_t ownerId) {
    if (!m_world) return nullptr;
    CMsgEffect* effect = StartMsgEffect(GetMsgEffectLook(kind), pos, ownerId);
    AddToWorld(effect);
    return effect;
}

// Uses type 13, which GetMsgEffectLook gives to no kind, so a balloon can be made only here.
CGameObject* CGameMode::MakeMsgBalloon(const vector3d& pos, uint32_t value, uint32_t ownerId) {
    if (!m_world) return nullptr;
    CMsgEffect* effect = StartMsgEffect(Same("msg", 13, 0), pos, ownerId);
    effect->m_color = value;
    AddToWorld(effect);
    return effect;
}

// The action number comes from the script, which takes the emotion and gives back one integer. No
// script, a failed call and an answer of -1 all end at action 0.
CGameObject* CGameMode::MakeEmotion(const vector3d& pos, int emotion, uint32_t ownerId) {
    if (!m_world) return nullptr;
    int action = 0;
    // Without the script the emotion shows the act's first action.
    if (!g_luaBridge || !g_luaBridge->CallFunc("GetEmotionAction", "d>d", emotion, &action) || action == -1) action = 0;
    CMsgEffect* effect = StartMsgEffect(Same("emotion", 1, action), pos, ownerId);
    AddToWorld(effect);
    return effect;
}

void CGameMode::LaunchArrow(const vector3d& start, const vector3d& target, float delay) {
    if (!m_world) return;
    auto* arrow = new CArrowEffect;
    // The target is a fixed point passed by address, hence AM_SETPOS_POINT. LaunchProjectile
    // passes an actor id in the same argument with AM_SETPOS, so message and argument must be
    // changed together.
    arrow->Launch(nullptr, AM_SETPOS_POINT, start, reinterpret_cast<intptr_t>(&target), &delay, 0);
    AddToWorld(arrow);
}

void CGameMode::LaunchProjectile(const vector3d& start, uint32_t targetAid, float delay, int job) {
    // Id 0 stands for no target, and nothing is launched.
    if (!m_world || targetAid == 0) return;
    auto* arrow = new CArrowEffect;
    arrow->Launch(nullptr, AM_SETPOS, start, static_cast<intptr_t>(targetAid), &delay, job);
    AddToWorld(arrow);
}

void CGameMode::MakeMonsterAttackEffect(uint32_t targetAid, int job, float delay) {
    if (!m_world) return;
    auto* attack = new CMandraAttackEffect;
    // The delay travels by address because the argument is an integer: casting the value itself
    // would turn 0.5 into 0.
    attack->SendMsg(nullptr, AM_SETPOS, static_cast<intptr_t>(targetAid), reinterpret_cast<intptr_t>(&delay), job);
    AddToWorld(attack);
}

// Makes one object per decimal digit. The number is first limited to 0 to 9999, so a negative one
// shows as 0 and 12000 as 9999.
void CGameMode::MakeNumEffect(const vector3d& anchor, int number, int value, uint32_t colour) {
    if (!m_world) return;
    int n = std::clamp(number, 0, 9999);
    int digits = 1;
    for (int rest = n / 10; rest > 0; rest /= 10) ++digits;
    const float p[3] = {anchor.x, anchor.y, anchor.z};
    // Runs from the last digit to the first, 8 apart and centred on the anchor: 305 places 5 at
    // offset 8, 0 at 0 and 3 at -8. A single digit sits at offset 0.
    for (int i = 0, offset = 4 * digits - 4; i < digits; ++i, offset -= 8, n /= 10) {
        auto* digit = new CNumEffect;
        digit->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(p), n % 10, offset);
        digit->m_value = value;
        // For number effects the owner message carries the colour, not an actor id as in
        // StartMsgEffect.
        digit->SendMsg(nullptr, AM_MSG_OWNER, static_cast<intptr_t>(colour));
        AddToWorld(digit);
    }
}

void CGameMode::MakeBlowEffect(float x, float y, float z) {
    if (!m_world) return;
    auto* blow = new CBlowEffect;
    const float p[3] = {x, y, z};
    blow->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(p));
    AddToWorld(blow);
}

namespace {

// No sign floats over an administrator, nor over a concealed actor unless the player is
// one. The administrator test reads the local configuration: it only decides what is shown.
bool MayShowSignOver(const CGameActor& actor) {
    // Comes before the look at the player's own rights, so even an administrator sees no sign over
    // another one.
    if (IsAdminAid(actor.m_aid)) return false;
    const int32_t option = actor.m_effectState;
    const bool concealed = IsConcealBit1(option) || IsConcealBit2(option) || IsConcealBit6(option);
    return !concealed || IsAdminAid(static_cast<uint32_t>(g_session.m_aid));
}

}  // namespace

// The actor's window pointer guards against a second emblem, so null can also mean that one is
// already there. To show another emblem, the pointer must be cleared first.
UIWindow* CGameMode::MakeEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) {
    if (!actor || guildId == 0 || actor->m_emblemWnd || !MayShowSignOver(*actor)) return nullptr;
    auto* emblem = new UIEmblemWnd;
    emblem->SendMsg(nullptr, UM_SETINFO, static_cast<intptr_t>(actor->m_aid), guildId, emblemVersion, 0);
    g_windowMgr.AddWindow(emblem);
    actor->m_emblemWnd = emblem;
    return emblem;
}

// Follows the same rules as the emblem, with its own window pointer and without the guild
// condition, so an actor can have both signs.
UIWindow* CGameMode::MakeWordDisplayWnd(CGameActor* actor) {
    if (!actor || actor->m_wordWnd || !MayShowSignOver(*actor)) return nullptr;
    auto* word = new UIWordDisplayWnd;
    word->SendMsg(nullptr, UM_SETINFO, static_cast<intptr_t>(actor->m_aid), 0, 0, 0);
    g_windowMgr.AddWindow(word);
    actor->m_wordWnd = word;
    return word;
}

void CGameMode::MakeGrannyCorpse(float x, float y, float z, float facing, const char* modelName) {
    if (!m_world) return;
    auto* corpse = new CGrannyCorpse3d(modelName);
    corpse->m_pos = {x, y, z};
    corpse->m_angle = facing;
    AddToWorld(corpse);
}

// Only makes the actor: unlike the world object factories above, it neither needs a world nor adds
// to it, so the caller has to. A job name containing ".gr2" selects the model actor and is passed
// on as the model name; a missing name gives a CNpc.
CGameActor* CGameMode::CreateNpc(int job) {
    const char* name = g_session.GetJobName(job);
    if (name && std::strstr(name, ".gr2")) return new C3dGrannyGameActor(name);
    return new CNpc();
}

void CGameMode::SendCompanionAiCommand(int kind) {
    CWorld* world = m_world;
    // Kind 0 means the first companion and any other value the second. The id, the AI test and the
    // message must all follow the same choice.
    const int id = kind == 0 ? g_session.m_homunId : g_session.m_mercId;
    // An id of -1 means no companion. It is tested before the cast, which would turn it into the
    // valid-looking id 0xffffffff.
    CGameActor* companion = world && id != -1 ? world->GetActorByAid(static_cast<uint32_t>(id)) : nullptr;
    if (!companion || !(kind == 0 ? companion->m_homunAI : companion->m_mercAI)) return;
    companion->SetAiMsg(AiMsg{9, 0, 0, 0, 0, 0}, kind);
}
