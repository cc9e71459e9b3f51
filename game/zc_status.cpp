// The player's status numbers by status variable, with what the player sees of their
// changes: weight warnings, the manner mark, level-up sound, effect and notice, pet
// remarks at low HP, and the status window's raise buttons.
#include "game/game_mode.h"

#include "actor/map_objects.h"

#include <cstdlib>

#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "resource/wave.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "ui/window_factory.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr int kWeightLineKind = 7;
// This 34 and the next one are unrelated: the first is a UM_COMMAND argument for the messenger
// window, the second the value sent with AM_ATTACH.
constexpr int kPartyHpCommand = 34;
constexpr int kMannerMark = 34;
constexpr int kPetLowHpSituation = 2;
constexpr int kPetLevelUpSituation = 6;
constexpr int kPetLevelUpColumn = 4;

// The members of the status variables 41 .. 54.
int32_t* DerivedValue(CSession& s, int var) {
    // Gives the address of the member so that callers can write it through Store. Any variable
    // outside 41 to 54 gives null, which callers with a number from the packet must test for.
    switch (var) {
    case 41: return &s.m_attPower;
    case 42: return &s.m_refiningPow;
    case 43: return &s.m_maxMatPow;
    case 44: return &s.m_minMatPower;
    case 45: return &s.m_itemdefPow;
    case 46: return &s.m_plusdefPow;
    case 47: return &s.m_mdefPower;
    case 48: return &s.m_plusmdefPow;
    case 49: return &s.m_hitSuccessVal;
    case 50: return &s.m_avoidSuccessVal;
    case 51: return &s.m_plusAvoidSuccessValue;
    case 52: return &s.m_statusValue52;
    case 53: return &s.m_aspd;
    case 54: return &s.m_plusAspd;
    default: return nullptr;
    }
}

// Every write through here also invalidates the player data windows; a plain assignment to the
// member would skip that.
void Store(int32_t& member, int32_t value) {
    member = value;
    g_session.InvalidatePlayerDataWnds();
}

void UpdateStatButtons() { zc::ToWindow(WID_STATUSWND, UM_UPDATESTATBUTTONS); }

// Does nothing while the basic info window is closed.
void ReapplyBasicInfoHeight() {
    if (UIWindow* basic = g_windowMgr.GetWindow(WID_BASICINFOWND))
        CallSeam(GetSessionWindowSeam().reapplyBasicInfoViewHeight, basic);
}

// The product is formed in 64 bits so that a large weight cannot overflow, and a limit of 0 counts
// as 1 to avoid dividing by zero. The result rounds down: 1199 of 2400 is 49, 1200 is 50.
int WeightPercent(int32_t weight, int32_t limit) {
    return static_cast<int>(static_cast<int64_t>(weight) * 100 / std::max<int32_t>(limit, 1));
}

void WeightLine(int msgId, uint32_t colour) {
    zc::ChatOpen();
    zc::Chat(zc::Text(msgId), colour, kWeightLineKind);
}

// Speaks only when a threshold is crossed downwards, not while the weight stays below it. A drop
// from 95 to 40 percent crosses both and gives two lines; 50 to 49 gives one.
void FallingWarnings(int before, int after) {
    if (before >= 50 && after < 50) WeightLine(308, kCyan);
    if (before >= 90 && after < 90) WeightLine(309, kCyan);
}

// The second range lies between the ids of the first test: 4045 and 4051 give 338, while 4047
// gives 582. Every job not named gives 371.
int DisplayJobLevelUpEffect(int job) {
    if (job == 23 || job == 4045 || (job >= 4050 && job <= 4052)) return 338;
    if (job >= 4046 && job <= 4049) return 582;
    return 371;
}

}  // namespace

// Handles one variable and its new value per packet. The player and pet actors are looked up first
// and may be null, so the cases test for them before sending a message or making the pet speak.
void CGameMode::Zc_PlayerValue(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int var = r.u16();
    const int32_t value = r.i32();
    // Nothing is stored before this check, so a packet that is too short changes nothing.
    if (!r.ok()) return;
    CSession& s = g_session;
    CGameActor* player = zc::PlayerOf(m_world);
    CGameActor* pet = s.m_petActorId ? zc::WorldActor(m_world, static_cast<uint32_t>(s.m_petActorId)) : nullptr;
    const int hunger = CSession::GetPetHungerLevel(s.m_petFullness);
    const int intimacy = CSession::GetPetIntimacyLevel(s.m_petIntimacy);
    switch (var) {
    case 0:
        // An unchanged speed is not stored again, which spares the windows a needless
        // invalidation.
        if (value != s.m_speed) Store(s.m_speed, value);
        break;
    case 3: Store(s.m_statusVar3, value); break;
    case 4: {
        std::string text;
        if (value < 0) {
            // The amount is shown without its sign, so -5 appears as 5. INT32_MIN has no positive
            // counterpart in 32 bits, so the largest value stands in for it.
            const int shown = value == INT32_MIN ? INT32_MAX : -value;
            text = zc::Format(664, "d", shown);
            if (player) player->SendMsg(nullptr, AM_ATTACH, kMannerMark);
        } else {
            text = zc::Text(665);
            if (player) player->SendMsg(nullptr, AM_REMOVE_ATTACHED);
        }
        zc::Chat(text, kYellow);
        Store(s.m_manner, value);
        break;
    }
    case 5:
        // The tests run from left to right, so a random number is drawn only with a pet present
        // and HP under 25 percent. With a maximum of 1000, HP 249 qualifies and 250 does not; then
        // the pet speaks about half the time.
        if (s.m_maxHp > 0 && static_cast<int64_t>(value) * 100 / s.m_maxHp < 25 && pet && std::rand() % 100 < 50) {
            SendMsg(MM_PET_EMOTION, s.GetPetTalkId(s.m_petJob, kPetLowHpSituation, hunger), 0, 0);
            SendMsg(MM_PET_EMOTION, s.GetPetEmotion(hunger, intimacy, 0), 0, 0);
        }
        s.SetHp(value);
        break;
    case 6:
        // The new maximum is stored before the messenger is told, because the command carries only
        // the account id and no HP value.
        s.SetMaxHp(value);
        zc::ToWindow(WID_MESSENGERGROUPWND, UM_COMMAND, kPartyHpCommand, s.m_aid, 0, 0);
        break;
    case 7: s.SetSp(value); break;
    case 8: s.SetMaxSp(value); break;
    case 9:
        Store(s.m_statusPoint, value);
        UpdateStatButtons();
        break;
    case 11:
        // The level is stored before the notice window is made, so the session already holds the
        // new level when that window is created.
        Store(s.m_baseLevel, value);
        PlayWave("levelup.wav", 0, 0, 0, 250, 40, 1.0f);
        zc::Launch(player, DisplayJobLevelUpEffect(s.GetDisplayJob()));
        g_windowMgr.MakeWindow(WID_NOTIFYLEVELUPWND);
        if (pet) {
            SendMsg(MM_PET_EMOTION, s.GetPetTalkId(s.m_petJob, kPetLevelUpSituation, hunger), 0, 0);
            SendMsg(MM_PET_EMOTION, s.GetPetEmotion(hunger, intimacy, kPetLevelUpColumn), 0, 0);
        }
        ReapplyBasicInfoHeight();
        break;
    case 12:
        Store(s.m_skillPoint, value);
        s.RefreshSkillWindows();
        break;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    // Variables 13 to 18 map to stat indexes 0 to 5.
    case 18: Store(s.m_stats[static_cast<size_t>(var - 13)], value); break;
    case 24: {
        // The old percentage must be taken before Store overwrites the weight. The packet counts
        // in tenths: with a limit of 2000 and a weight of 990, a value of 10050 stores 1005, which
        // moves from 49 to 50 percent and shows text 306.
        const int before = WeightPercent(s.m_weight, s.m_maxWeight);
        Store(s.m_weight, value / 10);
        // Without a known limit a percentage means nothing, so the weight is stored and no line is
        // shown.
        if (s.m_maxWeight == 0) break;
        const int after = WeightPercent(s.m_weight, s.m_maxWeight);
        if (before < 50 && after >= 50) WeightLine(306, kRed);
        if (before < 90 && after >= 90) WeightLine(307, kRed);
        FallingWarnings(before, after);
        break;
    }
    case 25: {
        const int32_t oldLimit = s.m_maxWeight;
        const int before = WeightPercent(s.m_weight, oldLimit);
        Store(s.m_maxWeight, value / 10);
        // A smaller limit never warns: the server sends the weight warning itself.
        if (oldLimit != 0 && s.m_maxWeight > oldLimit)
            FallingWarnings(before, WeightPercent(s.m_weight, s.m_maxWeight));
        break;
    }
    case 55:
        Store(s.m_jobLevel, value);
        zc::Launch(player, value > 50 ? 337 : 158);
        g_windowMgr.MakeWindow(WID_NOTIFYJOBLEVELUPWND);
        ReapplyBasicInfoHeight();
        break;
    case 60:
        // The value is not stored. The line appears only below -60, so -60 itself is silent.
        if (value < -60) zc::Chat(zc::Text(858), kYellow);
        break;
    default:
        if (int32_t* member = DerivedValue(s, var)) Store(*member, value);
        break;
    }
}

// Has the same layout as Zc_PlayerValue but serves its own set of variables; numbers not listed
// are ignored.
void CGameMode::Zc_PlayerAmount(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int var = r.u16();
    const int32_t value = r.i32();
    if (!r.ok()) return;
    CSession& s = g_session;
    switch (var) {
    case 1: Store(s.m_exp, value); break;
    case 2: Store(s.m_jobExp, value); break;
    case 20:
        // A new zeny amount ends an open deal. The dealt items are restored first and the server's
        // amount is stored last, so that amount is what remains.
        if (m_isDealing) {
            m_isDealing = 0;
            s.RestoreDealItems();
        }
        Store(s.m_zeny, value);
        break;
    case 22: Store(s.m_nextExp, value); break;
    case 23: Store(s.m_nextJobExp, value); break;
    default: break;
    }
}

void CGameMode::Zc_StatRaised(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int var = r.u16();
    const int result = r.u8();
    const int value = r.u8();
    if (!r.ok()) return;
    // Cleared before the result is looked at, so a refusal (result 0) ends the wait as well.
    m_waitStatusAnswer = 0;
    if (result == 0) return;
    CSession& s = g_session;
    // The new value is a single byte here. A stat also refreshes the raise buttons, while the
    // derived values are only stored.
    if (var >= 13 && var <= 18) {
        Store(s.m_stats[static_cast<size_t>(var - 13)], value);
        UpdateStatButtons();
    } else if (int32_t* member = DerivedValue(s, var)) {
        Store(*member, value);
    } else if (var == 55) {
        Store(s.m_jobLevel, value);
        g_windowMgr.MakeWindow(WID_NOTIFYJOBLEVELUPWND);
    }
}

// Sets all status numbers at once: the points, six pairs of stat and raise cost, and the fourteen
// derived values.
void CGameMode::Zc_PlayerStatus(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    // 2 bytes of points, 6 * 2 bytes of stats and costs and 14 * 2 bytes of derived values make
    // 42. Checking them up front means the numbers are never half updated.
    if (!r.seek(2) || !r.has(42)) return;
    CSession& s = g_session;
    const int16_t points = r.i16();
    for (size_t i = 0; i < 6; ++i) {
        Store(s.m_stats[i], r.u8());
        Store(s.m_statRaiseCosts[i], r.u8());
    }
    Store(s.m_statusPoint, points);
    // DerivedValue covers exactly this range, so its result is used without a null test. The
    // packet's order is the order of the variable numbers, so changing either end of the loop
    // would break both.
    for (int var = 41; var <= 54; ++var) Store(*DerivedValue(s, var), r.i16());
    UpdateStatButtons();
}

void CGameMode::Zc_StatRaiseCost(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int var = r.u16();
    const int cost = r.u8();
    if (!r.ok()) return;
    // Costs are numbered 32 to 37 in the same order as the stats 13 to 18: variable 34 is index 2,
    // the cost of stat variable 15.
    if (var >= 32 && var <= 37) Store(g_session.m_statRaiseCosts[static_cast<size_t>(var - 32)], cost);
    UpdateStatButtons();
}

void CGameMode::Zc_StatBaseAndBonus(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const uint32_t var = r.u32();
    const int32_t base = r.i32();
    const int32_t bonus = r.i32();
    // The range is checked before the number becomes an array index. Being unsigned, it has no
    // negative values to allow for.
    if (!r.ok() || var < 13 || var > 18) return;
    Store(g_session.m_stats[var - 13], base);
    Store(g_session.m_statBonuses[var - 13], bonus);
}

// Only prints the numbers in the chat; nothing in the session is changed.
void CGameMode::Zc_StatusDebugLines(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    if (!r.seek(2) || !r.has(40)) return;
    int stat[12];
    // The twelve bytes are six pairs: the first of each pair goes to the first line, the second to
    // the "standard" line. The fourteen 16-bit values after them complete the 40 bytes checked
    // above.
    for (int& v : stat) v = r.u8();
    int w[14];
    for (int& v : w) v = r.i16();
    // w: 14 attPower, 16 refiningPow, 18 MAXmatPow, 20 MINmatPower, 22 itemdefPow,
    // 24 plusdefPow, 26 mdefPower, 28 plusmdefPow, 30 hit, 32 avoid, 34 plusAvoid,
    // 36 not shown, 38 ASPD, 40 plusASPD.
    std::string line;
    FormatString(line, "             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d", stat[0],
                 stat[2], stat[4], stat[6], stat[8], stat[10]);
    zc::Chat(line, 0x00FFFF);
    FormatString(line, "standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d", stat[1],
                 stat[3], stat[5], stat[7], stat[9], stat[11]);
    zc::Chat(line, 0x00FF37);
    FormatString(line, "    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d", w[0],
                 w[1], w[2], w[3], w[12]);
    zc::Chat(line, 0x00FFFF);
    FormatString(line, "itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d", w[4],
                 w[5], w[6], w[7], w[13]);
    zc::Chat(line, 0x00FF37);
    FormatString(line, "hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d", w[8], w[9], w[10]);
    zc::Chat(line, 0x00FFFF);
}
