// The player's pet, homunculus and mercenary: their numbers kept in the session, the
// companion windows redrawn, and pets that talk and show emotions.
#include "game/game_mode.h"

#include <cstdlib>

#include "actor/map_objects.h"
#include "game/packet_fields.h"
#include "game/pet_egg_msg.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/text_utils.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

constexpr int kNameField = 24;
constexpr uint32_t kTalkColour = 0xFAFAFA;
constexpr int kOtherPetLevel = 10000;

void RedrawPetWindow() { zc::ToWindow(WID_PETINFOWND, UM_REFRESHITEM); }
void RedrawHomunWindow() { zc::ToWindow(WID_HOMUNINFOWND, UM_REFRESHITEM); }

// A name field as text, never longer than its field even without a terminator.
std::string NameField(const uint8_t* packet) { return FieldText(packet, kNameField); }

void TalkToChat(const char* line) {
    if (!*line || g_session.m_hideChatLines || g_session.m_hideAllChatLines) return;
    zc::Chat(line, kTalkColour);
}

}  // namespace

void CGameMode::Zc_PetRecord(const uint8_t* packet, size_t length) {
    if (length < 37) return;
    ByteReader in(packet, length);
    in.seek(2 + kNameField);
    const int nameChanged = in.u8();
    const int level = in.i16();
    const int fullness = in.i16();
    const int intimacy = in.i16();
    const int accessory = in.u16();
    const int job = in.i16();
    CSession& s = g_session;
    s.m_petJob = job;
    if (level >= kOtherPetLevel) {
        PetEggState egg;
        egg.level = static_cast<int16_t>(level - kOtherPetLevel);
        egg.fullness = static_cast<int16_t>(fullness);
        egg.intimacy = static_cast<int16_t>(intimacy);
        egg.accessory = static_cast<int16_t>(accessory);
        egg.nameChanged = nameChanged;
        egg.name = NameField(packet + 2);
        zc::ToWindow(WID_ITEMCOLLECTIONWND, UM_ADDTEXT, reinterpret_cast<intptr_t>(&egg));
        return;
    }
    s.m_petName = NameField(packet + 2);
    s.m_petPrevFullness = s.m_petFullness;
    s.m_petFullness = fullness;
    s.m_petIntimacy = intimacy;
    s.m_petAccessory = accessory;
    s.m_petNameChanged = nameChanged;
    s.m_petLevel = level;
    RedrawPetWindow();
}

void CGameMode::Zc_PetValue(const uint8_t* packet, size_t length) {
    if (length < 11) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int kind = in.u8();
    const uint32_t id = in.u32();
    const int32_t value = in.i32();
    CSession& s = g_session;
    CGameActor* pet = zc::WorldActor(m_world, id);
    auto takeJob = [&] {
        if (pet) s.m_petJob = pet->GetJob();
    };
    switch (kind) {
    case 0:
        s.m_petActorId = static_cast<int32_t>(id);
        takeJob();
        break;
    case 1: {
        s.m_petIntimacy = value;
        takeJob();
        RedrawPetWindow();
        const int job = s.GetDisplayJob();
        if (job >= 4050 && job <= 4052 && value < 100 && s.m_petFullness < 30) zc::Chat(zc::Text(1188), 0x3232FF);
        break;
    }
    case 2:
        s.m_petPrevFullness = s.m_petFullness;
        s.m_petFullness = value;
        takeJob();
        RedrawPetWindow();
        break;
    case 3:
        if (!pet) break;
        if (value != 0) {
            pet->SetAct(CSession::GetPetAccessoryActName(value));
            s.m_petAccessory = value;
        } else {
            s.m_petAccessory = 0;
            pet->SetSprJob(pet->GetJob());
        }
        if (static_cast<int32_t>(id) == s.m_petActorId) RedrawPetWindow();
        break;
    case 4:
        if (!pet) break;
        pet->SetEntryFlag(value);
        pet->SetState(0);
        break;
    case 5:
        if (pet) pet->m_objectType = 100;
        break;
    default: break;
    }
}

void CGameMode::Zc_PetEggs(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    UIWindow* w = g_windowMgr.MakeWindow(WID_PETEGGLISTWND);
    if (!w) return;
    w->SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
    ByteReader in(packet, length);
    in.seek(4);
    while (in.remaining() >= 2) {
        const int index = in.u16();
        const ITEM_INFO item = g_session.GetInventoryItem(index);
        if (std::atoi(item.m_itemName.c_str()) <= 0) continue;
        w->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(item.m_itemName.c_str()), index, 0, 0);
    }
    w->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
}

void CGameMode::Zc_PetMood(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t id = in.u32();
    const uint32_t value = in.u32();
    CGameActor* actor = zc::ActorOf(m_world, id);
    if (!actor) return;
    if (value <= 49999) {
        actor->SendMsg(nullptr, AM_ATTACH, static_cast<intptr_t>(value));
        return;
    }
    const bool turned = value >= 90000;
    const int key = static_cast<int>(value - (turned ? 90000 : 50000));
    // The key is (kind * 10 + situation - 10000) * 10 + fullness grade.
    const int rest = key / 10 + 10000;
    char raw[256] = {};
    g_session.GetMonsterTalk(rest / 10, key % 10, rest % 10, raw);
    char line[256] = {};
    char out[256] = {};
    CopyBounded(raw, line, sizeof line);
    g_session.FormatPetTalkLine(line, out, static_cast<int>(id), turned ? 1 : 0);
    actor->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>(out), kTalkColour);
    TalkToChat(out);
}

void CGameMode::MonsterTalk(CGameActor* monster, int event, int skillId) {
    if (!monster) return;
    char line[256] = {};
    g_session.GetEnemyMonsterTalk(monster->GetJob(), event, skillId, line, static_cast<int>(monster->m_aid));
    if (!*line) return;
    monster->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>(line), kTalkColour);
    TalkToChat(line);
}

void CGameMode::Zc_HomunculusRecord(const uint8_t* packet, size_t length) {
    if (length < 71) return;
    CSession& s = g_session;
    ByteReader in(packet, length);
    s.m_homunName = NameField(packet + 2);
    in.seek(2 + kNameField);
    s.m_homunNameChanged = in.u8();
    const int level = in.i16();
    const int fullness = in.i16();
    s.m_homunIntimacy = in.i16();
    s.m_homunAccessory = in.u16();
    for (int32_t& v : s.m_homunValues) v = in.i16();
    const int hp = in.i16(), maxHp = in.i16(), sp = in.i16(), maxSp = in.i16();
    const int exp = in.i32(), maxExp = in.i32();
    const int skillPoint = in.i16();
    const int range = in.i16();
    s.m_homunLevel = level;
    s.SetHomunHp(hp);
    s.SetHomunSp(sp);
    s.SetHomunMaxHp(maxHp);
    s.SetHomunMaxSp(maxSp);
    s.SetHomunExp(exp);
    s.SetHomunMaxExp(maxExp);
    s.SetHomunFullness(fullness);
    s.SetHomunSkillPoint(skillPoint);
    s.m_homunAttackRange = range;
    zc::ToWindow(WID_HOMUNSKILLLISTWND, UM_REFRESHITEM);
    // The last fullness is kept on every record, so that leaving a warning value and
    // coming back to it warns again.
    if ((fullness == 1 || fullness == 5 || fullness == 10) && fullness != s.m_homunWarnedFullness)
        zc::Chat(zc::Text(1018), 0x0000FF);
    s.m_homunWarnedFullness = fullness;
}

void CGameMode::Zc_HomunculusEvent(const uint8_t* packet, size_t length) {
    if (length < 12) return;
    ByteReader in(packet, length);
    in.seek(3);
    const int kind = in.u8();
    const uint32_t id = in.u32();
    const int32_t value = in.i32();
    CSession& s = g_session;
    CGameActor* homun = zc::WorldActor(m_world, id);
    auto takeJob = [&] {
        if (!homun) return;
        s.m_hasHomun = 1;
        s.m_homunJob = homun->GetJob();
    };
    switch (kind) {
    case 0:
        s.m_homunId = static_cast<int32_t>(id);
        takeJob();
        break;
    case 1:
        s.m_homunIntimacy = value;
        takeJob();
        RedrawHomunWindow();
        break;
    case 2:
        s.SetHomunFullness(value);
        takeJob();
        RedrawHomunWindow();
        break;
    case 3:
        if (!homun) break;
        if (value != 0) {
            s.m_homunAccessory = value;
        } else {
            s.m_homunAccessory = 0;
            homun->SetSprJob(homun->GetJob());
        }
        if (s.IsMyHomunculus(static_cast<int32_t>(id))) RedrawHomunWindow();
        break;
    default: break;
    }
}

void CGameMode::Zc_HomunculusStat(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int var = in.i16();
    const int32_t value = in.i32();
    CSession& s = g_session;
    if (var == 5)
        s.SetHomunHp(value);
    else if (var == 7)
        s.SetHomunSp(value);
    else if (var == 1)
        s.SetHomunExp(value);
    s.RefreshHomunInfoWnd();
}

void CGameMode::Zc_MercenaryStat(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    CSession& s = g_session;
    if (!s.m_hasMerc) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int var = in.u16();
    const int32_t value = in.i32();
    switch (var) {
    case 5: s.SetMercHp(value); break;
    case 6: s.SetMercMaxHp(value); break;
    case 7: s.SetMercSp(value); break;
    case 8: s.SetMercMaxSp(value); break;
    case 41: s.m_mercValue41 = value; break;
    case 49: s.m_mercValue49 = value; break;
    case 53: s.m_mercValue53 = value; break;
    case 165: s.m_mercValue165 = value; break;
    case 189: s.m_mercValue189 = value; break;
    case 190: s.m_mercValue190 = value; break;
    default: break;
    }
    s.RefreshMercInfoWnd();
}
