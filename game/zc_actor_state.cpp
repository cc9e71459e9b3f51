// The effect-state bits of an actor: the lasting effects an entry packet's flags call
// for, and the maximum-level aura.
#include "actor/game_actor.h"
#include "actor/tol_effect.h"
#include "game/game_mode.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "world/world.h"

namespace {

// Makes repeated packets harmless: an effect that is already attached is not started a second
// time.
void LaunchWhenAbsent(CGameActor* a, int effectId) {
    if (!a->HasEffect(effectId)) a->LaunchEffect(effectId);
}

void RemoveOne(CGameActor* a, int effectId) { a->SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0); }

void RemoveAll(CGameActor* a, int effectId) { a->EndEveryEffect(effectId); }

// Each attached `from` becomes a `to`; bounded by the effects attached, so an effect
// that does not leave cannot hold the loop.
void ReplaceAll(CGameActor* a, int from, int to) {
    // The bound is taken once, before any launch, so new effects do not extend it. With three 420s
    // attached and nothing else it starts at 4, and the loop ends after three swaps.
    for (size_t n = a->m_effectList.size() + 1; n > 0 && a->HasEffect(from); --n) {
        RemoveOne(a, from);
        a->LaunchEffect(to);
    }
}

void FreezeDark(CGameActor* a) {
    a->m_colorLocked = 1;
    a->SetArgb(-1, 64, 64, 64);
}

}  // namespace

// Only the actors of the world's list: the player's own lasting effects and aura follow
// its status list and its own aura rule, so the player's id finds nothing here.
void CGameMode::ApplyActorStateEffects(uint32_t aid, int32_t option, int level, uint32_t flags) {
    CGameActor* a = m_world ? m_world->GetActorByAid(aid) : nullptr;
    if (!a) return;
    const int job = a->GetJob();
    // The level must equal the cap exactly: 150 for the jobs in that range, 99 for the others.
    const int maxLevel = CSession::IsJob4054To4112(job) ? 150 : 99;
    if (level == maxLevel && !IsConcealBit6(option)) a->SendMsg(nullptr, AM_AURA, 0, 0, 0);

    // Concealment is judged by the actor's stored state, not by the option argument, so
    // m_effectState must be up to date before this call.
    const bool concealed = IsConcealBit1(a->m_effectState) || IsConcealBit2(a->m_effectState);
    if (CGameActor::IsPlayerJob(job)) {
        if (concealed) {
            for (int id : {203, 254, 418, 586}) RemoveOne(a, id);
            return;
        }
        struct Aura {
            uint32_t flag;
            int level;
        };
        bool auraFlag = false;
        // The first flag set wins: flags 0x6 give level 128 and 0x4 is not looked at. All three
        // share effect 166, and one that is already attached keeps its level.
        for (const Aura& aura : {Aura{0x1, 130}, Aura{0x2, 128}, Aura{0x4, 169}}) {
            if (!(flags & aura.flag)) continue;
            auraFlag = true;
            if (!a->HasEffect(166))
                if (CTolEffect* e = a->LaunchEffect(166)) e->SendMsg(nullptr, AM_EFFECT_LEVEL, 0xFFFF, aura.level, 0);
            break;
        }
        if (!auraFlag && (flags & 0x4000)) LaunchWhenAbsent(a, 617);
        struct Row {
            uint32_t flag;
            int effect;
        };
        static constexpr Row kRows[] = {{0x8, 203},    {0x10, 254},    {0x1000, 418},  {0x2000, 419},
                                        {0x8000, 424}, {0x20000, 586}, {0x10000, 655}, {0x40, 474},
                                        {0x100, 382},  {0x80, 368},    {0x200, 394},   {0x400, 396}};
        for (const Row& r : kRows) {
            if (!(flags & r.flag)) continue;
            // Effect 544 accompanies 418 and is started only together with a new 418, not on later
            // packets.
            if (r.effect == 418) {
                if (!a->HasEffect(418)) {
                    a->LaunchEffect(418);
                    LaunchWhenAbsent(a, 544);
                }
                continue;
            }
            LaunchWhenAbsent(a, r.effect);
        }
        if (flags & 0x20) {
            // These jobs get a timed motion in place of holding the last frame; both then turn
            // dark.
            if (job == 15 || job == 4016 || job == 4038 || job == 4070 || job == 4077)
                a->SetTimedMotion(96, 4, 4, 96, 4, 1, 99999999, 0);
            else
                a->m_holdLastMotion = 1;
            FreezeDark(a);
        }
        if (flags & 0x800) LaunchWhenAbsent(a, 375);
        return;
    }

    if (concealed) {
        for (int id : {203, 254, 418}) RemoveOne(a, id);
        return;
    }
    if (flags & 0x20) {
        a->m_holdLastMotion = 1;
        FreezeDark(a);
    }
    // Unlike the branch for player jobs, a cleared flag here ends its effect. Effects 420 and 655
    // are swapped for 540 and 656 instead of just being removed.
    if (flags & 0x2)
        LaunchWhenAbsent(a, 420);
    else
        ReplaceAll(a, 420, 540);
    if (flags & 0x4)
        LaunchWhenAbsent(a, 427);
    else
        RemoveAll(a, 427);
    if (flags & 0x10)
        LaunchWhenAbsent(a, 254);
    else
        RemoveAll(a, 254);
    if (flags & 0x10000)
        LaunchWhenAbsent(a, 655);
    else
        ReplaceAll(a, 655, 656);
    if (flags & 0x8000)
        LaunchWhenAbsent(a, 667);
    else
        RemoveAll(a, 667);
}
