// The sprite-primitive scripts (act/sprite pairs of the effect folder drawn by the sprite
// kinds 5, 46 and 51) and the aura-ring scripts that call the shared aura ring twice.
#include <string>

#include "effect/scripts/script_steps.h"
#include "world/view.h"

using namespace script;

namespace {

// "이팩트\": the folder of the effect sprites.
const std::string kFolder = "\xC0\xCC\xC6\xD1\xC6\xAE\\";

// One base name without extension must exist as both an .spr and an .act file, since both paths
// are built from it. The joined strings are temporaries that end with each call's statement.
void SetLook(CEffectPrim& p, const char* name) {
    p.SetSprite((kFolder + name + ".spr").c_str());
    p.SetAct((kFolder + name + ".act").c_str());
}

// Starts at 1 on purpose: band 0 is the one the sprite scripts have already filled in, and it must
// stay on.
void OtherBandsOff(CEffectPrim& p) {
    for (int k = 1; k < 4; ++k) p.m_band[k].m_on = 0;
}

// The asura bursts (primitive 68) of effects 328 and 510, on frames 1 and 21.
void AsuraBurst(CScriptedEffect& e, bool second, bool k1) {
    // Indexed by the two flags as 0 or 1: first which burst, then which texture set. With second
    // true and k1 false the row is asura4, asura5, asura6.
    static const char* const kTextures[2][2][3] = {
        {{"effect\\asura3.tga", "effect\\asura2.tga", "effect\\asura1.tga"},
         {"effect\\asura13.tga", "effect\\asura12.tga", "effect\\asura11.tga"}},
        {{"effect\\asura4.tga", "effect\\asura5.tga", "effect\\asura6.tga"},
         {"effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"}}};
    const auto& t = kTextures[second][k1];
    CEffectPrim* p = Launch(e, 68, {t[0], t[1], t[2]});
    if (!p) return;
    p->m_scale = 0;
    BandsOff(*p);
    // Start ticks lie 20 apart. They rise from band 0 to band 3 in the first burst and fall in the
    // second, so the two bursts run through the bands in opposite order.
    constexpr int kTick[2][4] = {{-40, -20, 0, 20}, {-40, -60, -80, -100}};
    const float step = k1 ? 8.0f : 6.0f;
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_on = 1;
        b.m_tick = kTick[second][c];
        b.m_alpha = 0;
        b.m_segDone[0] = static_cast<uint8_t>(c);
        b.m_radius = k1 ? 24.0f : 18.0f;
        // The factor runs over the odd numbers 1, 3, 5, 7. With a step of 6 the bands get 6, 18,
        // 30 and 42; with 8 they get 8, 24, 40 and 56. The first burst stores them negated, the
        // second as they are.
        const float reach = step * static_cast<float>(1 + 2 * c);
        b.m_seg[0] = second ? reach : -reach;
        b.m_segDone[4] = k1 ? 3 : 0;
        // Index 0 already holds the reach, so clearing begins at 1.
        for (int s = 1; s <= 10; ++s) b.m_seg[s] = 0;
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect302() {
    // The frame test stands before Follow, so Follow runs on frame 0 alone here. The other scripts
    // of this file call Follow first and so run it on every call.
    if (m_frame != 0) return;
    Follow(*this);
    CEffectPrim* p = LaunchEffectPrim(51, 0, 0, 0);
    // Stored before the null test, so a failed launch leaves the current primitive null instead of
    // pointing at an earlier one.
    m_curPrim = p;
    if (!p) return;
    p->m_duration = m_duration;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_height = 0;
    p->m_scale = 1.2f;
    b.m_shift = m_pos;
    b.m_shift.y -= 1;
    b.m_segDone[4] = 0;
    p->m_alpha = 200;
    // "이팩트\데몬스트레이션"
    SetLook(*p, "\xB5\xA5\xB8\xF3\xBD\xBA\xC6\xAE\xB7\xB9\xC0\xCC\xBC\xC7");
    p->m_frameDelay = 4;
    p->SetAction(0, 16, 0);
    InitSprites(*p);
    OtherBandsOff(*p);
}

// Two looks share one launch of kind 51. Only the low byte of kind counts, so 0x102 selects the
// same look as 2, and every value other than 2 takes the second look.
void CScriptedEffect::ScriptEffect453(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = LaunchEffectPrim(51, 0, 0, 0);
    m_curPrim = p;
    if (!p) return;
    p->m_duration = m_duration;
    // Adding equals setting the bit only while it is still clear. A second add on the same
    // primitive would carry into 0x400, so this must run once per launch.
    p->m_renderFlags += 0x200;
    const bool confine = (kind & 0xFF) == 2;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_height = 0;
    p->m_scale = 1;
    b.m_shift = m_pos;
    if (!confine) b.m_shift.y -= 7;
    b.m_segDone[4] = 1;
    if (confine) {
        p->m_alpha = 100;
        SetLook(*p, "cconfine");
        p->m_frameDelay = 12;
        p->m_loop = 0;
        // A plain assignment: it drops whatever flags the primitive had before, unlike the |= used
        // in the other scripts here.
        p->m_flags = 0x800;
    } else {
        p->m_alpha = 200;
        SetLook(*p, "\xBD\xBA\xC5\xE9");  // "스톱"
        p->m_frameDelay = 4;
        p->SetAction(0, 16, 0);
    }
    InitSprites(*p);
    OtherBandsOff(*p);
}

// The low byte of kind picks the look. Values 2 to 4 have a sprite of their own and play action 0;
// any other value becomes the action number within the shared sprite, so kind 5 plays action 5 of
// "vallentine".
void CScriptedEffect::ScriptEffect363(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\vallentine.wav");
    CEffectPrim* p = LaunchEffectPrim(5, 0, 0, 0);
    m_curPrim = p;
    if (!p) return;
    p->m_flags |= 0x200;
    p->m_duration = m_duration;
    p->m_masterOffset.y = 0;
    // Default for the shared look and for case 2; cases 3 and 4 overwrite it with 4, so it has to
    // be set before the switch.
    p->m_frameDelay = 2;
    p->m_loop = 0;
    const int k = kind & 0xFF;
    int action = 0;
    switch (k) {
    case 2: SetLook(*p, "05vallentine"); break;
    case 3:
        SetLook(*p, "fast");
        p->m_frameDelay = 4;
        break;
    case 4:
        p->m_renderFlags += 0x200;
        SetLook(*p, "tl2effect");
        p->m_frameDelay = 4;
        break;
    default:
        SetLook(*p, "vallentine");
        action = k;
        break;
    }
    p->SetAction(action, 16, 1);
    InitSprites(*p);
}

void CScriptedEffect::ScriptEffect267(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    const int k = kind & 0xFF;
    if (k == 0) SoundAtEffect(*this, "effect\\mon_\xC4\xA7\xC5\xF5\xB0\xE6.wav");  // "effect\mon_침투경.wav"
    CEffectPrim* p = LaunchEffectPrim(46, 0, 0, 0);
    m_curPrim = p;
    if (!p) return;
    p->m_duration = m_duration;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_height = 0;
    b.m_shift = m_offset;
    if (k == 0) {
        p->m_alpha = 200;
        SetLook(*p, "\xC4\xA7\xC5\xF5\xB0\xE6_");  // "침투경_"
        p->m_frameDelay = 2;
        p->m_scale = 2.5f;
    } else {
        // Stays null for a kind that is not listed. The test below is required, because joining a
        // null pointer to a std::string is undefined; such a kind keeps its launch values for
        // delay, scale and loop.
        const char* look = k == 1   ? "wink"
                           : k == 2 ? "fvoice"
                           : k == 12 ? "\xC7\xE5\xB5\xE5\xB7\xB9\xB5\xE5\xBD\xBA\xC7\xC7\xBE\xEE"  // "헌드레드스피어"
                           : k == 13 ? "\xC0\xA9\xB5\xE5\xC4\xBF\xC5\xCD"                          // "윈드커터"
                                     : nullptr;
        if (look) {
            SetLook(*p, look);
            p->m_frameDelay = 6;
            p->m_scale = 1;
            p->m_loop = 0;
            p->m_flags |= 0x200;
        }
    }
    // The mark faces away from the target as the camera sees it.
    const int a = Heading(m_pos.x - m_offset.x, m_pos.z - m_offset.z);
    const CView* view = actor::View();
    // Without a view the yaw counts as 0, so the action then depends on the heading alone.
    const int yaw = view ? static_cast<int>(view->m_yaw) : 0;
    int seen = (a + yaw) % 360;
    // The % operator keeps the sign of a negative sum, so one turn is added back to bring the
    // angle into 0..359. A heading of 30 with a yaw of -90 gives -60, then 300, which selects
    // action 3.
    if (seen < 0) seen += 360;
    p->m_renderFlags |= 0x200;
    // One action per quarter turn: 0..89 gives 2, 90..179 gives 1, 180..269 gives 0 and the rest
    // gives 3. The last branch relies on the angle having been wrapped below 360.
    const int action = seen >= 180 && seen <= 269 ? 0 : seen >= 90 && seen <= 179 ? 1 : seen <= 89 ? 2 : 3;
    p->SetAction(action, 16, 1);
    InitSprites(*p);
    OtherBandsOff(*p);
}

void CScriptedEffect::ScriptEffect441() {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\EF_BeginSpell.wav", -100);
    ScriptAuraRing(45, "effect\\ring_blue.tga", 5);
    ScriptAuraRing(25, "effect\\ring_blue.tga", 5);
}

void CScriptedEffect::ScriptEffect454(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    // Only the sound depends on the kind; both rings start for every value.
    if ((kind & 0xFF) == 0) SoundAtEffect(*this, "effect\\EF_BeginSpell.wav");
    ScriptAuraRing(45, "effect\\ring_black.tga", 6);
    ScriptAuraRing(25, "effect\\ring_black.tga", 6);
}

void CScriptedEffect::ScriptEffect367() {
    Follow(*this);
    if (m_frame != 0) return;
    ScriptAuraRing(45, "effect\\ring_white.tga", 22);
    ScriptAuraRing(25, "effect\\ring_yellow.tga", 22);
}

void CScriptedEffect::ScriptEffect328(int kind) {
    Follow(*this);
    if (m_frame == 0) {
        // Raises a short duration before anything is launched: 200 becomes 350, while 500 stays.
        if (m_duration < 350) m_duration = 350;
        SoundAtEffect(*this, "effect\\EF_BeginSpell.wav");
        ScriptAuraRing(45, "effect\\ring_white.tga", 2);
        ScriptAuraRing(25, "effect\\ring_white.tga", 2);
    }
    const bool k1 = (kind & 0xFF) == 1;
    // Both bursts test for an exact frame outside the frame 0 block, so the script has to be run
    // on frames 1 and 21; a skipped frame would lose its burst.
    if (m_frame == 1) AsuraBurst(*this, false, k1);
    if (m_frame == 21) AsuraBurst(*this, true, k1);
}
