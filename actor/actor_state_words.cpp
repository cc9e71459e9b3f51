// CGameActor::SetStateWords: the body, effect and health state words and their looks.
#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "world/world.h"

namespace {

void ClearWaitUseItem() { CallSeam(GetActorGameSeam().clearWaitUseItem); }

}  // namespace

// Stores the new words first, then applies their looks in a fixed order: effect bits, body state,
// health state. Effect bits and body looks act only on a difference from the old word, while the
// health part is applied again on each call. With live unset the smoke, the launched effects and
// several sounds are left out, but the lasting looks are still set.
void CGameActor::SetStateWords(int bodyState, int effectState, int healthState, bool live) {
    const int oldBody = m_bodyState, oldEffect = m_effectState;
    m_bodyState = bodyState;
    m_effectState = effectState;
    m_healthState = healthState;
    const bool me = IsMe();
    const bool cart = IsCartOn(effectState), falcon = IsFalconOn(effectState);
    // Shared by the three concealment blocks below. Cart and falcon are judged by the new effect
    // word, so the messages match what the actor carries after this call.
    const auto hideExtras = [&] {
        if (cart) SendMsg(this, AM_CART_OFF);
        if (falcon) SendMsg(this, AM_FALCON_OFF);
        if (g_session.IsGuildWarMap()) RemoveWindow(m_emblemWnd);
        RemoveWindow(m_wordWnd);
    };
    const auto showExtras = [&] {
        if (cart) SendMsg(this, AM_CART_ON);
        if (falcon) SendMsg(this, AM_FALCON);
        ShowEmblem();
        if (m_auraShown) SendMsg(this, AM_AURA);
    };

    if (IsOptionBitChanged0(oldEffect, effectState) && IsOptionBit0(effectState)) PlaySoundHere("effect\\EF_Sight.wav");
    if (IsOptionBitChanged13(oldEffect, effectState) && IsOptionBit13(effectState))
        PlaySoundHere("effect\\EF_Sight.wav");

    // The aura comes down on either edge of the bit. When the actor reappears, showExtras asks for
    // it again only if m_auraShown is set.
    if (IsOptionBitChanged1(oldEffect, effectState)) {
        RemoveAura();
        if (IsConcealBit1(effectState)) {
            if (live) {
                SendMsg(this, AM_SMOKE);
                if (GetJob() != 25) LaunchEffect(16);
            }
            m_isBodyVisible = 0;
            // Another actor loses its shadow, HP bar and effect 159 too, unless the session holds
            // admin right 7. The player's own shadow stays, so one can still see where one stands.
            if (!me && !g_session.HasAdminRight(7)) {
                m_shadowOn = 0;
                SendMsg(this, AM_END_EFFECT, 159);
                SendMsg(this, AM_HIDE_HPBAR);
            }
            hideExtras();
        } else {
            if (live) {
                SendMsg(this, AM_SMOKE);
                ClearWaitUseItem();
            }
            m_isBodyVisible = 1;
            if (!me) m_shadowOn = 1;
            showExtras();
        }
    }
    // Works like the bit 1 block, but also clears m_isVisible and makes neither smoke nor an
    // effect, whatever live says.
    if (IsOptionBitChanged2(oldEffect, effectState)) {
        RemoveAura();
        if (IsConcealBit2(effectState)) {
            m_isBodyVisible = 0;
            m_isVisible = 0;
            if (!me && !g_session.HasAdminRight(7)) {
                m_shadowOn = 0;
                SendMsg(this, AM_HIDE_HPBAR);
                SendMsg(this, AM_END_EFFECT, 159);
            }
            hideExtras();
        } else {
            m_isBodyVisible = 1;
            m_isVisible = 1;
            if (!me) m_shadowOn = 1;
            showExtras();
        }
    }
    // The old cart is told off before a new one is asked for, so a change from one cart to another
    // does not leave both. The whole effect word goes along with AM_CART_ON.
    if (IsCartChanged(oldEffect, effectState)) {
        SendMsg(this, AM_CART_OFF);
        if (IsCartOn(effectState)) SendMsg(this, AM_CART_ON, effectState);
    }
    if (IsOptionBitChanged4(oldEffect, effectState)) SendMsg(this, falcon ? AM_FALCON : AM_FALCON_OFF);
    if (IsOptionBitChanged20(oldEffect, effectState))
        SendMsg(this, IsOptionBit20(effectState) ? AM_ATTACH_BIT20 : AM_CART_OFF2);
    // Each mount bit is compared by itself, so a word that changes two of them sends two messages.
    for (int bit : {kOptionBitDragonMount1, kOptionBitDragonMount2, kOptionBitDragonMount3, kOptionBitDragonMount4,
                    kOptionBitDragonMount5, kOptionBitBeastMount, kOptionBitMechMount, kOptionBitRidingMount,
                    kOptionBitFusionForm})
        if (OptionBitChanged(oldEffect, effectState, bit))
            SendMsg(this, OptionBit(effectState, bit) ? AM_MOUNT_ON : AM_MOUNT_OFF);
    // The last of the three concealments, so its visibility and shadow values stand when several
    // bits change in one call. It makes no exception for the player: only admin right 8 keeps the
    // body visible, and the shadow goes in either case.
    if (IsOptionBitChanged6(oldEffect, effectState)) {
        RemoveAura();
        if (IsConcealBit6(effectState)) {
            m_shadowOn = 0;
            const bool seen = g_session.HasAdminRight(8);
            m_isBodyVisible = m_isVisible = seen ? 1 : 0;
            if (!seen) SendMsg(this, AM_END_EFFECT, 159);
            hideExtras();
        } else {
            m_isBodyVisible = m_isVisible = m_shadowOn = 1;
            showExtras();
        }
    }

    // The old state's look is undone before the new one is put on. Going from 2 to 1, the first
    // switch unlocks the colour and sets white, then the second locks it at 64, 64, 64; the other
    // order would lose the grey.
    if (bodyState != oldBody) {
        switch (oldBody) {
        case 1:
            PlaySoundHere("_stone_explosion.wav");
            ClearWaitUseItem();
            break;
        case 2:
            SendMsg(this, AM_ICE_OFF);
            SendMsg(this, AM_ICE_BREAK);
            PlaySoundHere("_frozen_explosion.wav");
            m_holdLastMotion = 0;
            m_colorLocked = 0;
            m_isMotionFinished = 1;
            SetRgb(255, 255, 255);
            ClearWaitUseItem();
            break;
        case 3:
            SendMsg(this, AM_STUN_OFF);
            ClearWaitUseItem();
            break;
        case 4:
            SendMsg(this, AM_SLEEP_OFF);
            ClearWaitUseItem();
            break;
        case 7: SendMsg(this, AM_SHOW_EFFECT790_OFF); break;
        default: break;
        }
        switch (bodyState) {
        case 1:
            // Holding the last motion and marking it finished together freeze the actor in its
            // present pose. The lock on the colour goes with the tint set below.
            m_holdLastMotion = m_isMotionFinished = 1;
            m_colorLocked = 1;
            SetRgb(64, 64, 64);
            break;
        case 2:
            SendMsg(this, AM_ICE);
            m_holdLastMotion = m_isMotionFinished = 1;
            m_colorLocked = 1;
            SetRgb(0, 128, 255);
            if (live) PlaySoundHere("_stonecurse.wav");
            break;
        case 3:
            SendMsg(this, AM_STUN);
            if (live) PlaySoundHere("_stun.wav");
            break;
        case 4: SendMsg(this, AM_SLEEP); break;
        case 6:
            m_colorLocked = 1;
            SetRgb(128, 128, 128);
            break;
        case 7: SendMsg(this, AM_SHOW_EFFECT790); break;
        default: break;
        }
    }

    // Can be null, so the effect checks below test it before asking whether 335 or 334 already
    // shows.
    CAbleToMakeEffect* player = actor::PlayerActor();
    // Bit 0x80 wins the tint over 0x01: a word of 0x81 gives 255, 50, 255. The sound repeats on
    // each live call with the bit set, but the HasEffect check keeps effect 335 from stacking.
    if (healthState & (0x80 | 0x01)) {
        if (me) g_isPlayerPoisoned = 1;
        m_colorLocked = 1;
        if (healthState & 0x80)
            SetRgb(255, 50, 255);
        else
            SetRgb(255, 128, 255);
        if (live) {
            PlaySoundHere("_poison.wav");
            if (me && player && !player->HasEffect(335)) LaunchEffect(335);
        }
    } else if (me) {
        // The global remembers that the player was poisoned, so the end message goes out once and
        // not on each later call.
        if (g_isPlayerPoisoned == 1) SendMsg(this, AM_END_EFFECT, 335);
        g_isPlayerPoisoned = 0;
    }
    // Comes after the poison tint and overwrites it: a health word of 0x03 ends up at 200, 50, 50.
    if (healthState & 0x02) {
        SendMsg(this, AM_CURSE);
        m_colorLocked = 1;
        SetRgb(200, 50, 50);
        if (live) PlaySoundHere("_curse.wav");
    } else {
        SendMsg(this, AM_CURSE_OFF);
    }
    if (healthState & 0x04) {
        if (live) PlaySoundHere("_silence.wav");
        SendMsg(this, AM_ATTACH_KIND9);
    } else {
        SendMsg(this, AM_ATTACH_KIND9_OFF);
    }
    SendMsg(this, (healthState & 0x20) ? AM_ATTACH_KIND10 : AM_ATTACH_KIND10_OFF);
    if ((healthState & 0x08) && live) PlaySoundHere("_confusion.wav");
    // The flag set here is the one the world's drawing reads, so it must follow the player's word
    // only, not that of other actors.
    if (healthState & 0x10) {
        if (me) g_isPlayerBlind = 1;
        if (live) {
            PlaySoundHere("_blind.wav");
            if (me && player && !player->HasEffect(334)) LaunchEffect(334);
        }
    } else if (me) {
        if (g_isPlayerBlind == 1) SendMsg(this, AM_END_EFFECT, 334);
        g_isPlayerBlind = 0;
    }

    if (bodyState == 0) m_holdLastMotion = 0;
    // White returns only when nothing tints the actor any more. Health 0x04 with body state 3
    // shares no bit with the mask 0x83 and is none of 1, 2 and 6, so the colour is unlocked;
    // health 0x02 would keep the curse tint.
    if (!(healthState & (0x80 | 0x02 | 0x01)) && bodyState != 1 && bodyState != 2 && bodyState != 6) {
        m_colorLocked = 0;
        SetRgb(255, 255, 255);
    }
    // Counts the player's first three calls. The first two only raise the count to 2; the third
    // runs UpdateStateEffects and raises it to 3, after which this block is skipped.
    if (me && g_playerStateInitCount < 3) {
        if (g_playerStateInitCount == 2)
            if (CGameActor* p = actor::PlayerActor()) p->UpdateStateEffects();
        ++g_playerStateInitCount;
    }
}
