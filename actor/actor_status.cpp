// The status looks of message 110: what an actor shows while a status is on.
#include <initializer_list>
#include <iterator>

#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "actor/game_actor.h"
#include "render/renderer.h"
#include "resource/wave.h"
#include "session/session.h"
#include "world/weather.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace {

// Statuses whose look is one effect, refreshed.
struct Refresh {
    int status, effect;
};
// Statuses may share an effect: 87 and 235 both use 254, and the latest message for either decides
// whether it shows.
constexpr Refresh kRefreshes[] = {
    {87, 254},  {235, 254}, {113, 382}, {122, 396}, {123, 394}, {153, 419}, {198, 601}, {200, 604},
    {201, 604}, {207, 617}, {263, 586}, {358, 752}, {394, 809}, {433, 453}, {437, 940}, {606, 963},
    {107, 368}, {464, 368}, {328, 788}, {330, 755}, {351, 789}, {360, 744}, {379, 744},
};

// Shown job -> job when status 613 ends; the first eleven are stored as they stand, the
// rest go through SetJob.
struct Untransform {
    int shown, job;
};
constexpr Untransform kDirectJobs[] = {{4114, 25},   {4115, 24},   {4116, 1}, {4117, 4049}, {4118, 4011}, {4119, 5},
                                       {4120, 4078}, {4121, 4019}, {4122, 3}, {4123, 4047}, {4124, 0}};
// Indexed by the shown job less 4125, so the order is the data and must not be sorted. Shown job
// 4128 gives index 3, which is job 23.
constexpr int kSetJobs[] = {15,   4,    4070, 23,   4057, 2,    16,   4067, 4055, 9,    4017, 4010, 18,   10,
                            4016, 4059, 6,    17,   4072, 4018, 12,   4013, 20,   4068, 19,   4012, 4069, 4021,
                            4020, 11,   4046, 8,    4009, 4023, 4024, 4025, 4026, 4027, 4028, 4034, 4035, 4038,
                            4039, 4040, 4041, 4042, 4043, 4045, 4097, 4099, 4101, 4103, 4104, 4105, 4106, 4107,
                            4029, 4108, 4001, 4002, 4003, 4004, 4005, 4006, 4007};  // shown jobs 4125..4189
constexpr int kFirstSetJobShown = 4125;

bool In(int v, std::initializer_list<int> list) {
    for (int x : list)
        if (x == v) return true;
    return false;
}

}  // namespace

// Tries the refresh table, then the group around effect 166, then folds two status ranges into one
// number each, and last runs the switch. A status found early does not reach the later steps. Some
// cases test on for any nonzero value and others for exactly 1, so the two tests are not
// interchangeable.
void CGameActor::OnStatus(int status, int on, int value) {
    const auto launch = [this](int id) { return LaunchEffect(id); };
    const auto launchLevel = [this](int id, int a, int b) {
        if (CTolEffect* e = LaunchEffect(id)) e->SendMsg(this, AM_EFFECT_LEVEL, a, b);
    };
    const auto endOne = [this](int id) { SendMsg(this, AM_END_EFFECT, id); };
    // Ends what is there before launching, so a repeated status message leaves one effect and not
    // a pile. The 809s must be counted before they are ended.
    const auto refresh = [&](int id) {
        // Each 809 that goes takes one 819 with it.
        const int removed = id == 809 ? CountEffect(809) : 0;
        EndEveryEffect(id);
        for (int i = 0; i < removed; ++i) endOne(819);
        if (on) launch(id);
    };
    const bool me = IsMe();

    for (const Refresh& r : kRefreshes)
        if (r.status == status) {
            refresh(r.effect);
            return;
        }
    // These statuses share effect 166 and differ only in the level sent to it: status 2 gives 130,
    // 25 gives 128, 31 gives 169 and 68 gives 250. A new one therefore replaces the look of the
    // one before.
    if (In(status, {2, 161, 25, 188, 31, 68})) {
        EndEveryEffect(166);
        const int level = In(status, {2, 161}) ? 130 : In(status, {25, 188}) ? 128 : status == 31 ? 169 : 250;
        if (on) launchLevel(166, 0xFFFF, level);
        return;
    }
    // Statuses 165 to 167 take the look of 232, and 364 to 367 that of 363, so the switch needs
    // one case for each group.
    if (status >= 165 && status <= 167) status = 232;
    if (status >= 363 && status <= 367) status = 363;
    switch (status) {
    case 29:
        if (on) {
            // The pose is set through SetAction, which leaves m_stateId alone; while
            // m_isPlayingDead is on, SetState turns away each request.
            m_isPlayingDead = 1;
            SetAction(ACT_DEAD, 4, 1);
            m_holdLastMotion = 1;
        } else {
            // The flag and the state id must be put right before SetState is called, because
            // SetState returns at once for an actor that is playing dead or in ACTOR_DEAD.
            m_isPlayingDead = 0;
            m_stateId = ACTOR_STAND;
            m_isDead = 0;
            m_isPickable = 1;
            SetState(ACTOR_STAND);
            m_holdLastMotion = 0;
        }
        break;
    case 34:
        if (me) {
            g_screenWaveCount = on ? 10000 : 0;
            if (on) g_screenWaveMode = 2;
        }
        break;
    case 86:
        // Uses effect 166 as well, so it replaces the look of the group above and is replaced by
        // it.
        EndEveryEffect(203);
        if (on) launch(203);
        EndEveryEffect(166);
        if (on) launchLevel(166, 0xFFFE, 128);
        break;
    // Only takes down effect 453, which status 433 launches through the table; it does so whether
    // on is set or not.
    case 95: EndEveryEffect(453); break;
    case 110:
    case 473: EndEveryEffect(375); break;
    case 97:
        if (on) {
            if (!HasEffect(655)) launch(655);
        } else {
            // Each 655 that ends is answered by one 656. The count is taken beforehand, so the
            // loop ends even if a 655 is still reported after its end message.
            for (int n = CountEffect(655); n > 0 && HasEffect(655); --n) {
                endOne(655);
                launch(656);
            }
        }
        break;
    case 103:
        EndEveryEffect(367);
        EndEveryEffect(474);
        if (on) {
            launch(367);
            launch(474);
        }
        break;
    case 105:
        endOne(369);
        if (on) launch(369);
        break;
    case 121:
        endOne(395);
        EndEveryEffect(396);
        if (on) launch(396);
        break;
    case 133:
        // Turns a 442 that is showing into a 443. The check must come before the end message, or
        // there would be nothing left to find.
        if (HasEffect(442)) launch(443);
        endOne(442);
        break;
    case 134:
        PlaySoundHere("effect\\T_벽튕김.wav"_cp949);
        launch(426);
        if (HasEffect(442)) endOne(442);
        break;
    case 149:
        if (me) {
            if (on) {
                g_weather.StartDarken();
            } else {
                g_weather.StopDarken();
                EndEveryEffect(424);
            }
        }
        break;
    case 152:
        if (me) {
            // The player's level in skill 441 picks the effect: level 3 launches 477. Outside 1 to
            // 10, or with that effect already showing, nothing happens.
            const int level = g_session.GetSkill(441).m_level;
            if (level >= 1 && level <= 10 && !HasEffect(474 + level)) {
                launch(474 + level);
                launch(487);
                // Heard from just above the listener, whatever the camera does.
                PlayWave("effect\\_blind.wav", 0.0f, -100.0f, 0.0f, 250, 40, 1.0f);
            }
        }
        break;
    case 159:
        if (on) launch(546);
        break;
    case 160:
        if (me) on ? g_weather.StartDarken() : g_weather.StopDarken();
        break;
    case 232:
        EndEveryEffect(418);
        EndEveryEffect(544);
        if (on) {
            launch(418);
            launch(544);
        }
        break;
    case 264:
        if (me) {
            g_screenWaveCount = 1;
            g_screenWaveMode = 1;
        }
        break;
    case 277:
    case 278:
    case 279:
    case 280:
    case 281: {
        // The array is static because its address travels in a message; status 279 gives index 2,
        // "HP UP!".
        static const char* const kTexts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};
        SendMsg(this, AM_CHAT, reinterpret_cast<intptr_t>(kTexts[status - 277]));
        launch(456);
        break;
    }
    case 334:
        EndEveryEffect(792);
        if (on) launchLevel(792, 0xFFFF, 792);
        break;
    case 339:
        // The earlier value is not kept, so all ten possible effects are ended before one is
        // launched. A value of 3 launches 760, and a value outside 1 to 10 launches none.
        for (int id = 758; id <= 767; ++id) endOne(id);
        if (on == 1 && value >= 1 && value <= 10) launch(757 + value);
        break;
    case 350: {
        EndEveryEffect(833);
        if (on) {
            // Static, since the effect is handed its address and not a copy.
            static const vector3d kOffset{2.0f, 0.0f, 0.0f};
            if (CTolEffect* e = launch(833)) e->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(&kOffset));
        }
        break;
    }
    case 363:
        // Only the first of the four effects found is ended for each message. When on is 1 nothing
        // is done here.
        if (on != 1)
            for (int id : {735, 736, 737, 738})
                if (HasEffect(id)) {
                    endOne(id);
                    break;
                }
        break;
    case 405:
        if (on && !HasEffect(909)) launch(909);
        break;
    case 416:
    case 417:
        // Writes the same hold, lock and colour that SetStateWords writes, so whichever of the two
        // runs last decides the look.
        if (on) {
            m_holdLastMotion = 1;
            m_colorLocked = 1;
            SetRgb(64, 64, 64);
        } else {
            m_holdLastMotion = 0;
            m_colorLocked = 0;
            SetRgb(255, 255, 255);
        }
        break;
    case 422: {
        EndEveryEffect(823);
        if (on) {
            // Heard at the listener, not from the actor's side.
            PlayWave("effect\\manhole.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
            const int job = GetJob();
            // The sound is played for any actor, but jobs 1001 to 3999 get no effect.
            if (job < 1001 || job > 3999) launch(823);
        }
        break;
    }
    case 434:
        endOne(879);
        if (on == 1) launch(879);
        break;
    case 435: SendMsg(this, on == 1 ? AM_SLEEP : AM_SLEEP_OFF); break;
    case 439:
    case 441:
    case 451:
    case 452:
    case 453: {
        const int effect = status == 439 ? 865 : status == 441 ? 867 : status == 451 ? 871 : status == 452 ? 873 : 875;
        // Ends and launches again only when on is 1; any other value leaves a running effect
        // alone.
        if (on == 1) {
            endOne(effect);
            launch(effect);
        }
        break;
    }
    case 445:
        if (IsPlayerJob(GetJob())) {
            EndEveryEffect(925);
            if (on) launchLevel(925, 0xFFFF, 925);
        }
        break;
    case 613:
        if (on) {
            m_isTransformed = 1;
            SetSprJob(GetJob());
        } else {
            m_isTransformed = 0;
            // The job is turned back by way of what is shown now: 4117 is found in the direct list
            // and stored as 4049, while 4127 has index 2 and goes through SetJob as 4070. A job in
            // neither list is kept, and only its sprite job is set again.
            const int shown = GetJob();
            bool direct = false;
            for (const Untransform& u : kDirectJobs)
                if (u.shown == shown) {
                    m_job = u.job;
                    direct = true;
                }
            const int index = shown - kFirstSetJobShown;
            if (!direct && index >= 0 && index < static_cast<int>(std::size(kSetJobs))) SetJob(kSetJobs[index]);
            SetSprJob(GetJob());
        }
        break;
    default: break;
    }
}
