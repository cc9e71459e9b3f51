// What the player sees when an actor uses an item: a chat line for a few items the
// player uses, a sound and an effect on the actor for most consumables.
#include "game/game_mode.h"

#include "game/zc_item_common.h"
#include "resource/wave.h"
#include "session/session.h"
#include "world/world.h"

namespace {

constexpr uint32_t kOwnUseColour = 0xffff00;
constexpr int kOwnUseKind = 7;
constexpr int kRevivalItemId = 7621;

// Each row covers an inclusive range of ids, so a single item has first equal to last. The last
// three members default to 0, 0 and false, which lets a row leave them out; a row that sets run
// must therefore spell out both zeros before it.
struct UseEffect {
    int first, last;    // item ids
    int effect;         // 0 none; the first of a run when `run` is set
    const char* sound;  // null none
    int before1 = 0;    // effects launched before the sound
    int before2 = 0;
    bool run = false;  // effect + (id - first)
};

constexpr const char* kHeal = "_heal_effect.wav";
constexpr const char* kHermit = "evil_cloud_hermit_attack.wav";

// The rows are grouped by what they show and not sorted by id, so FindUse has to scan them in
// order. The first match wins: if a new row overlaps an earlier one, the earlier row decides the
// shared ids. Items with gaps between their ids need one row per unbroken piece.
constexpr UseEffect kTable[] = {
    {501, 501, 204, nullptr},
    {507, 507, 204, nullptr},
    {545, 545, 204, nullptr},
    {569, 569, 204, nullptr},
    {578, 578, 204, nullptr},
    {598, 598, 204, nullptr},
    {14601, 14601, 204, nullptr},
    {502, 502, 205, nullptr},
    {579, 579, 205, nullptr},
    {599, 599, 205, nullptr},
    {12574, 12574, 205, nullptr},
    {503, 503, 206, nullptr},
    {508, 508, 206, nullptr},
    {546, 546, 206, nullptr},
    {11500, 11500, 206, nullptr},
    {504, 504, 207, nullptr},
    {509, 509, 207, nullptr},
    {547, 547, 207, nullptr},
    {555, 557, 207, nullptr},
    {11501, 11501, 207, nullptr},
    {11503, 11503, 207, nullptr},
    {505, 505, 208, nullptr},
    {510, 510, 208, nullptr},
    {11502, 11502, 208, nullptr},
    {11504, 11504, 208, nullptr},
    {506, 506, 209, nullptr},
    {511, 511, 209, nullptr},
    {512, 513, 210, nullptr},
    {515, 516, 210, nullptr},
    {531, 532, 210, nullptr},
    {534, 535, 210, nullptr},
    {548, 550, 210, nullptr},
    {574, 574, 210, nullptr},
    {582, 582, 210, nullptr},
    {682, 682, 210, nullptr},
    {12342, 12342, 210, nullptr},
    {12344, 12344, 210, nullptr},
    {514, 514, 211, nullptr},
    {533, 533, 211, nullptr},
    {568, 568, 211, nullptr},
    {607, 607, 211, nullptr},
    {680, 680, 211, nullptr},
    {683, 683, 211, nullptr},
    {12333, 12333, 211, nullptr},
    {12343, 12343, 211, nullptr},
    {12345, 12345, 211, nullptr},
    {12353, 12353, 211, nullptr},
    {517, 521, 7, nullptr},
    {526, 526, 7, nullptr},
    {528, 530, 7, nullptr},
    {536, 544, 7, nullptr},
    {551, 553, 7, nullptr},
    {562, 567, 7, nullptr},
    {570, 572, 7, nullptr},
    {575, 577, 7, nullptr},
    {580, 581, 7, nullptr},
    {583, 586, 7, nullptr},
    {663, 663, 7, nullptr},
    {522, 522, 0, kHeal},
    {523, 523, 0, "effect\\EF_Blessing.wav"},
    {554, 554, 491, kHeal},
    {12122, 12124, 491, kHeal},
    {12195, 12198, 491, kHeal},
    {12238, 12239, 491, kHeal},
    {558, 558, 364, nullptr},
    {561, 561, 364, nullptr},
    {12237, 12237, 364, nullptr},
    {559, 560, 363, nullptr},
    {11701, 11701, 363, nullptr},
    {573, 573, 509, nullptr},
    {596, 597, 509, nullptr},
    {12234, 12234, 509, nullptr},
    {645, 645, 218, nullptr},
    {14509, 14509, 218, nullptr},
    {656, 656, 219, nullptr},
    {14510, 14510, 219, nullptr},
    {657, 657, 220, nullptr},
    {14511, 14511, 220, nullptr},
    {684, 684, 220, nullptr, 261},
    {685, 685, 492, nullptr},
    {662, 662, 507, "effect\\mapae.wav"},
    {12262, 12262, 507, "effect\\mapae.wav"},
    {12016, 12016, 519, "effect\\fast.wav"},
    {12017, 12017, 38, nullptr},
    {12018, 12018, 508, "effect\\itempokjuk.wav"},
    {12023, 12023, 545, "effect\\ro2effect.wav"},
    {12027, 12027, 0, "wraith_die.wav"},
    {12028, 12033, 576, nullptr, 0, 0, true},
    {12034, 12034, 0, "ork_warrior_breath.wav"},
    {12118, 12118, 603, kHermit},
    {12119, 12119, 51, kHermit},
    {12120, 12120, 147, kHermit},
    {12121, 12121, 52, kHermit},
    {12131, 12131, 612, nullptr},
    {12218, 12218, 0, nullptr, 375, 440},
    {12041, 12045, 593, nullptr},
    {12071, 12075, 593, nullptr},
    {12202, 12202, 593, nullptr},
    {12250, 12250, 593, nullptr},
    {12046, 12050, 594, nullptr},
    {12076, 12080, 594, nullptr},
    {12204, 12204, 594, nullptr},
    {12252, 12252, 594, nullptr},
    {12051, 12055, 595, nullptr},
    {12081, 12085, 595, nullptr},
    {12207, 12207, 595, nullptr},
    {12255, 12255, 595, nullptr},
    {12056, 12060, 596, nullptr},
    {12086, 12090, 596, nullptr},
    {12203, 12203, 596, nullptr},
    {12251, 12251, 596, nullptr},
    {12061, 12065, 597, nullptr},
    {12091, 12095, 597, nullptr},
    {12205, 12205, 597, nullptr},
    {12253, 12253, 597, nullptr},
    {12066, 12070, 598, nullptr},
    {12096, 12100, 598, nullptr},
    {12206, 12206, 598, nullptr},
    {12254, 12254, 598, nullptr},
    {12310, 12311, 699, nullptr},
    {12315, 12315, 338, nullptr},
    {12316, 12316, 705, nullptr},
    {12317, 12317, 706, "effect\\storm.wav"},
    {12318, 12318, 707, nullptr},
    {12326, 12326, 709, "effect\\pokjuk_jap.wav"},
    {12928, 12928, 86, nullptr},
    {14546, 14550, 682, nullptr, 0, 0, true},
};

// The result points into the constant table, so it stays valid and the caller owns nothing. Null
// means the item has no row, which differs from a row whose effect is 0, such as 522, which still
// plays a sound.
const UseEffect* FindUse(int itemId) {
    for (const UseEffect& e : kTable)
        if (itemId >= e.first && itemId <= e.last) return &e;
    return nullptr;
}

// Gives the id of the chat text, or 0 for no line, which the caller's test relies on. Item 12563
// picks its text by the job in the session, so the answer fits the player alone and not other
// actors.
int OwnUseText(int itemId) {
    switch (itemId) {
    case 12208: return 1249;
    case 12312: return 1386;
    case 12563: return CSession::IsJob4054To4112(g_session.m_job) ? 1796 : 1795;
    case 14532: return 1384;
    case 14533: return 1385;
    default: return 0;
    }
}

}  // namespace

// Finds the actor first, the player's own when the id matches the session and any other through
// the world, then plays what the item's row holds. With no world or no actor nothing is shown, not
// even the chat line.
void CGameMode::ShowItemUseEffect(int itemId, int aid) {
    if (!m_world) return;
    CGameActor* actor = nullptr;
    if (static_cast<uint32_t>(aid) == static_cast<uint32_t>(g_session.m_aid)) {
        actor = zc::PlayerOf(m_world);
        if (!actor) return;
        // This has to come before the table lookup: none of the ids with a text has a row, so the
        // return on a null row would drop the line.
        if (const int text = OwnUseText(itemId)) zc::Chat(zc::Text(text), kOwnUseColour, kOwnUseKind);
    } else {
        actor = zc::WorldActor(m_world, static_cast<uint32_t>(aid));
        if (!actor) return;
    }
    const UseEffect* use = FindUse(itemId);
    if (!use) return;
    // These launches skip the removal done for the main effect. Item 12218 launches 375 and 440
    // here, then stops at the effect test because its own effect is 0.
    if (use->before1) zc::Launch(actor, use->before1);
    if (use->before2) zc::Launch(actor, use->before2);
    if (use->sound) PlayWave(use->sound, 0, 0, 0, 250, 40, 1.0f);
    // In a run each item has its own effect: 12030 in the row 12028 to 12033 gives 576 + 2 = 578.
    // Without run, all ids of a row share one effect.
    const int effect = use->run ? use->effect + (itemId - use->first) : use->effect;
    if (effect <= 0) return;
    // A repeated use restarts the effect instead of stacking it.
    zc::RemoveAllEffects(actor, effect);
    zc::Launch(actor, effect);
}

bool CGameMode::HasItem(int itemId) const { return g_session.GetInventoryItemById(itemId).m_num > 0; }

// Needs at least one of the item and a map with none of the three flags set. With no world there
// are no flags to read, so the count alone decides.
bool CGameMode::CanUseRevivalItem() const {
    if (g_session.GetInventoryItemById(kRevivalItemId).m_num < 1) return false;
    return !(m_world && (m_world->m_isPvpMap || m_world->m_isGuildWarMap || m_world->m_isKind2Map));
}
