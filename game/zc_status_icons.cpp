// A status starting or ending on an actor: the actor is told, the player's status list
// (the status icons) is kept, a chat line is written for the player and for online
// party members, and a few statuses have client-side actions of their own.
#include "game/game_mode.h"
#include "actor/tol_effect.h"

#include <algorithm>
#include <array>

#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "resource/wave.h"
#include "session/session.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

// End time stored for a status that has no clock to run down; timed entries hold a timeGetTime
// value in the same field.
constexpr int32_t kNoEndTime = 999999;
// Only this exact remaining time means that no end is shown: 9999 is stored as kNoEndTime, while
// 9998 still becomes now + 9998.
constexpr uint32_t kNoTimeToShow = 9999;
constexpr int kPartyLineKind = 9;
constexpr int kOwnLineKind = 7;

// Both ends of the id range are inclusive, so a single status repeats its id in firstId and
// lastId.
struct StatusText {
    int firstId, lastId;
    int start, end;  // message ids; 0 silent
};

// Rows of equal texts, by status id ranges.
constexpr StatusText kTexts[] = {
    {2, 2, 463, 464},       {37, 39, 463, 464},     {68, 68, 463, 464},     {161, 161, 463, 464},
    {6, 6, 469, 471},       {7, 7, 620, 621},       {8, 8, 622, 623},       {9, 9, 624, 625},
    {10, 10, 626, 627},     {12, 12, 209, 210},     {41, 42, 209, 210},     {13, 13, 210, 209},
    {14, 14, 630, 631},     {15, 15, 465, 466},     {16, 16, 467, 468},     {17, 17, 470, 471},
    {64, 64, 470, 471},     {18, 18, 472, 473},     {19, 19, 474, 475},     {20, 20, 632, 633},
    {21, 21, 634, 635},     {22, 22, 636, 637},     {23, 23, 638, 639},     {147, 147, 638, 639},
    {24, 24, 476, 477},     {25, 25, 478, 479},     {188, 188, 478, 479},   {26, 26, 480, 481},
    {30, 30, 646, 647},     {31, 31, 648, 649},     {32, 32, 650, 0},       {33, 33, 652, 0},
    {40, 40, 463, 210},     {241, 241, 1231, 1232}, {271, 271, 1231, 1232}, {242, 242, 1233, 1234},
    {272, 272, 1233, 1234}, {243, 243, 1235, 1236}, {273, 273, 1235, 1236}, {244, 244, 1239, 1240},
    {274, 274, 1239, 1240}, {245, 245, 1237, 1238}, {275, 275, 1237, 1238}, {246, 246, 1241, 1242},
    {276, 276, 1241, 1242}, {247, 247, 1243, 1244}, {248, 248, 1245, 1246}, {249, 249, 1247, 1248},
    {251, 251, 1250, 0},    {252, 252, 1251, 0},    {253, 253, 1252, 0},    {312, 312, 1383, 0},
};

// Inclusive ranges of the ids that go on to an action and a chat line. An id outside them is still
// put in or taken from the player's list, so a new case in RunAction or a new row in kTexts has no
// effect until its id is listed here too.
constexpr std::pair<int, int> kKnownRanges[] = {
    {0, 34},    {37, 42},   {54, 57},   {64, 64},   {68, 68},   {86, 87},   {95, 95},   {97, 98},   {103, 105},
    {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135}, {137, 137}, {139, 139}, {141, 141},
    {143, 143}, {145, 145}, {147, 147}, {149, 149}, {152, 153}, {156, 161}, {165, 167}, {169, 171}, {181, 182},
    {184, 184}, {186, 186}, {188, 188}, {191, 191}, {197, 201}, {203, 236}, {238, 276}, {282, 282}, {286, 286},
    {289, 296}, {298, 298}, {300, 302}, {312, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334},
    {336, 337}, {339, 339}, {341, 355}, {357, 357}, {360, 367}, {373, 375}, {377, 377}, {379, 379}, {381, 390},
    {393, 394}, {396, 399}, {401, 405}, {407, 408}, {410, 410}, {413, 414}, {416, 417}, {419, 419}, {421, 423},
    {425, 427}, {429, 430}, {433, 448}, {450, 454}, {461, 461}, {463, 464}, {472, 473}, {476, 476}, {491, 496},
    {577, 577}, {580, 581}, {584, 584}, {605, 608}, {611, 611},
};

// Three ids depend on the kind of packet: 61 counts only when it starts, while 358 and 613 count
// at their end or on a timed start, but not on an untimed one. The rest are looked up in the
// ranges.
bool IsKnown(int id, bool start, bool timed) {
    if (id == 61) return start;
    if (id == 358) return !start || timed;
    if (id == 613) return !(start && !timed);
    for (const auto& [lo, hi] : kKnownRanges)
        if (id >= lo && id <= hi) return true;
    return false;
}

// The first matching row wins. Status 38 falls in the row 37 to 39 and gives 463 at its start and
// 464 at its end; status 32 gives 0 at its end, which the caller takes as no line.
int TextOf(int id, bool start) {
    for (const StatusText& t : kTexts)
        if (id >= t.firstId && id <= t.lastId) return start ? t.start : t.end;
    return 0;
}

// Takes out all records of the id, so a status that starts again replaces its entry instead of
// adding a second one.
void RemoveRecords(std::vector<StatusEffectRecord>& list, int id) {
    std::erase_if(list, [id](const StatusEffectRecord& r) { return r.stateId == id; });
}

// Removes one attached effect of the id, then launches it again.
void Relaunch(CGameActor* player, int effectId) {
    zc::RemoveEffect(player, effectId);
    zc::Launch(player, effectId);
}

// Runs for the player's own statuses alone, once IsKnown has let the id through. The player
// pointer can be null, so a case that uses it directly has to test it first.
void RunAction(CGameMode& mode, CGameActor* player, int id, bool start, bool timed, int32_t value) {
    switch (id) {
    case 29:
        // A frozen pose: the dead action once, held on its last frame until the end.
        if (!player) break;
        if (start) {
            player->SetAction(ACT_DEAD, 4, 1);
            player->m_holdLastMotion = 1;
        } else {
            player->SetState(0);
            player->m_holdLastMotion = 0;
        }
        break;
    case 182:
        if (start) PlayWave("lava_golem_move.wav", 0, 0, 0, 250, 40, 1.0f);
        break;
    case 253: mode.m_isBossInfoOn = start ? 1 : 0; break;
    case 260: g_session.m_monsterDisguise = start ? 1 : 0; break;
    case 339:
        // An untimed start comes with value 0, which would launch effect 757, one below the range
        // cleared next. It leaves the running effect as it is.
        if (start && !timed) break;
        // The effect launched earlier depended on a value that is not kept here, so all ten are
        // removed before the new one. A value of 3 launches 760; values 1 to 10 stay within the
        // range cleared.
        for (int e = 758; e <= 767; ++e) zc::RemoveEffect(player, e);
        if (start) zc::Launch(player, 757 + value);
        break;
    case 354:
        if (start && timed) zc::Launch(player, 729);
        break;
    case 358:
        if (start && timed)
            zc::Launch(player, 752);
        else if (!start)
            zc::RemoveAllEffects(player, 752);
        break;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367: {
        if (!timed) break;
        // The low two bits choose one of the effects 735 to 738: value 6 gives 737. The end has to
        // carry the same low bits as the start, or a different effect is removed.
        const int effect = 735 + (value & 3);
        if (!start) {
            zc::RemoveEffect(player, effect);
        } else if (player) {
            if (CTolEffect* e = zc::Launch(player, effect)) {
                vector3d direction{1, 0, 0};
                // The message carries the address of a local, which is valid only while this call
                // runs.
                e->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&direction));
            }
        }
        break;
    }
    case 433:
        // A timed start removes the effect just as an end does; only an untimed start leaves it
        // alone.
        if (!start || timed) zc::RemoveEffect(player, 453);
        break;
    case 434:
        if (start && timed)
            Relaunch(player, 879);
        else if (!start)
            zc::RemoveEffect(player, 879);
        break;
    case 435:
        if (player && (!start || timed)) player->SendMsg(nullptr, start ? AM_SLEEP : AM_SLEEP_OFF, 0, 0, 0);
        break;
    case 439:
    case 441:
    case 451:
    case 452:
    case 453: {
        // Pairs of status and effect. Only a timed start relaunches the effect; an end does
        // nothing here.
        static constexpr std::array<std::pair<int, int>, 5> kRelaunched = {
            {{439, 865}, {441, 867}, {451, 871}, {452, 873}, {453, 875}}};
        if (!(start && timed)) break;
        for (const auto& [status, effect] : kRelaunched)
            if (status == id) Relaunch(player, effect);
        break;
    }
    default: break;
    }
}

// Both packets end up here. The order matters: other actors are told first, then everyone but the
// player and party members with m_state 0 is dropped, then the player's list is updated, and only
// after that does IsKnown decide on the action and the chat line.
void ApplyStatusChange(CGameMode& mode, int id, uint32_t aid, bool start, bool timed, uint32_t remaining,
                       int32_t value) {
    CSession& s = g_session;
    CWorld* world = mode.m_world;
    const bool isPlayer = aid == static_cast<uint32_t>(s.m_aid);
    // Other actors are told at once, known status or not, and get the value of a timed packet. The
    // player's own actor is told at the very end, for known statuses only, and with 0 as the
    // value.
    if (!isPlayer)
        if (CGameActor* actor = zc::WorldActor(world, aid))
            actor->SendMsg(nullptr, AM_SET_STATUS, id, start, timed ? value : 0);
    const PartyMemberInfo* member = zc::FindPartyMember(aid);
    if (!isPlayer && !(member && member->m_state == 0)) return;
    // The return above guarantees that member is not null when the change is not the player's own.
    const std::string prefix = isPlayer ? std::string() : zc::Format(1275, "s", member->m_name.c_str());
    std::vector<StatusEffectRecord>& list = g_windowMgr.m_statusEffectList;
    const uint32_t now = tol::os::timeGetTime();
    if (isPlayer) {
        if (!start) {
            RemoveRecords(list, id);
        } else if (!timed) {
            // Untimed starts of 40 and 42 add a record without removing earlier ones, so the list
            // can hold several; their end removes them all.
            if (id != 40 && id != 42) RemoveRecords(list, id);
            list.push_back({id, kNoEndTime, 0});
        } else if (id == 46) {
            // A timed start of 46 is kept as the end of a skill delay under key 577 and gets no
            // record in the list.
            g_skillDelayMap[577] = now + remaining;
        } else {
            // With now at 50000, a remaining time of 3000 gives the end 53000.
            const int32_t end = remaining == kNoTimeToShow ? kNoEndTime : static_cast<int32_t>(now + remaining);
            int32_t kept = 0;
            // The record keeps the same two bits that RunAction uses to choose the effect; 339
            // keeps its whole value and other ids keep 0.
            if (id >= 363 && id <= 367)
                kept = value & 3;
            else if (id == 339)
                kept = value;
            RemoveRecords(list, id);
            list.push_back({id, end, kept});
        }
    }
    if (!IsKnown(id, start, timed)) {
        mode.ResetPlayerAura(aid);
        return;
    }
    CGameActor* player = isPlayer ? zc::PlayerOf(world) : nullptr;
    if (isPlayer) RunAction(mode, player, id, start, timed, value);
    const int textId = TextOf(id, start);
    const std::string text = textId ? zc::Text(textId) : std::string();
    mode.ResetPlayerAura(aid);
    // A text id of 0 gives an empty string, so statuses without a message stop here without
    // opening the chat.
    if (text.size() > 1) {
        zc::ChatOpen();
        zc::Chat(prefix + text, start ? 0xFFFF00 : 0x0000FF, prefix.size() > 1 ? kPartyLineKind : kOwnLineKind);
    }
    if (isPlayer && player) player->SendMsg(nullptr, AM_SET_STATUS, id, start, 0);
}

}  // namespace

// The untimed form takes 9 bytes: type, status id, actor id and a start flag. The zeros passed on
// fill in for the time and value it lacks.
void CGameMode::Zc_StatusIcon(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int id = r.i16();
    const uint32_t aid = r.u32();
    const bool start = r.u8() != 0;
    if (r.ok()) ApplyStatusChange(*this, id, aid, start, false, 0, 0);
}

// The timed form adds a remaining time and a value, 17 bytes in all. The reads are checked
// together at the end, so a short packet changes nothing.
void CGameMode::Zc_StatusIconTimed(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int id = r.i16();
    const uint32_t aid = r.u32();
    const bool start = r.u8() != 0;
    const uint32_t remaining = r.u32();
    const int32_t value = r.i32();
    if (r.ok()) ApplyStatusChange(*this, id, aid, start, true, remaining, value);
}
