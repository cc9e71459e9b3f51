// The animation scripts: the .str animation of the id with sounds (and a few quakes)
// on given frames. The result is the animation's: false once every layer has ended.
#include <cstdlib>
#include <initializer_list>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "session/session.h"

namespace {

// Runs effects that are one layered animation with sounds timed to it. A script passes its cues to
// Animate, which plays those due on the current frame, adds a quake if asked and then advances the
// animation through Plays. The bool comes back from ProcessStr, and through it the caller learns
// that the effect is over. Timing rests on m_frame, so a script has to run once per frame. Some
// scripts take their own path: 120 has no animation, 145 restarts it, and 185 moves the master
// around the call.
struct Cue {
    int frame;
    const char* file;
};

// The animation's result: false once it has played to its end, and at once when the
// effect has no animation.
bool Plays(CScriptedEffect& e, float dy = -80) { return e.ProcessStr(0, dy, 0); }

// The sounds of the frame, then its quake, then one frame of the animation.
bool Animate(CScriptedEffect& e, std::initializer_list<Cue> cues, bool quake = false) {
    // Sounds go out before the animation is stepped, so a cue on frame 0 is heard even when the
    // effect has no animation and the result is false at once.
    effect::Script s(e);
    // Cues are tested one by one, so two with the same frame both play.
    for (const Cue& c : cues) s.SoundOn(c.frame, c.file);
    if (quake) s.Quake();
    return Plays(e);
}

}  // namespace

bool CScriptedEffect::ScriptEffect23() { return Plays(*this); }
bool CScriptedEffect::ScriptEffect25() { return Plays(*this); }
bool CScriptedEffect::ScriptEffect29() { return Plays(*this); }
bool CScriptedEffect::ScriptEffect30() { return Animate(*this, {{0, "effect\\magician_thunderstorm.wav"}}); }
bool CScriptedEffect::ScriptEffect41() { return Animate(*this, {{0, "effect\\EF_Angelus.wav"}}); }
// The list is built anew on each call, so the name is looked up on every frame although the cue
// can match on frame 0 alone.
bool CScriptedEffect::ScriptEffect49() { return Animate(*this, {{0, CSession::GetEnemyHitWaveName(3)}}); }
bool CScriptedEffect::ScriptEffect65() { return Animate(*this, {{0, "effect\\thief_invenom.wav"}}); }
bool CScriptedEffect::ScriptEffect66() { return Animate(*this, {{0, "effect\\Acolyte_cure.wav"}}); }
bool CScriptedEffect::ScriptEffect67() {
    return Animate(*this, {{5, "effect\\swordman_provoke.wav"}, {30, "effect\\swordman_provoke.wav"}});
}
bool CScriptedEffect::ScriptEffect68() { return Animate(*this, {{0, "effect\\st_mvp.wav"}}); }
bool CScriptedEffect::ScriptEffect69() { return Animate(*this, {{0, "effect\\hunter_skidtrap.wav"}}); }
bool CScriptedEffect::ScriptEffect75() { return Animate(*this, {{0, "effect\\priest_gloria.wav"}}); }
bool CScriptedEffect::ScriptEffect76() { return Animate(*this, {{0, "effect\\priest_magnificat.wav"}}); }
bool CScriptedEffect::ScriptEffect77() { return Animate(*this, {{0, "effect\\priest_resurrection.wav"}}); }
bool CScriptedEffect::ScriptEffect78() { return Animate(*this, {{0, "effect\\priest_recovery.wav"}}); }
bool CScriptedEffect::ScriptEffect83() { return Animate(*this, {{0, "effect\\priest_sanctuary.wav"}}); }
// Heard only if the effect is still running on frame 60.
bool CScriptedEffect::ScriptEffect84() { return Animate(*this, {{60, "effect\\priest_impositio.wav"}}); }
bool CScriptedEffect::ScriptEffect85() { return Animate(*this, {{15, "effect\\priest_lexaeterna.wav"}}); }
bool CScriptedEffect::ScriptEffect87() {
    constexpr const char* kFile = "effect\\priest_lexdivina.wav";
    return Animate(*this, {{0, kFile}, {20, kFile}, {35, kFile}, {60, kFile}, {70, kFile}});
}
bool CScriptedEffect::ScriptEffect88() { return Animate(*this, {{0, "effect\\priest_suffragium.wav"}}); }

bool CScriptedEffect::ScriptEffect90() {
    constexpr const char* kMeteor = "effect\\wizard_meteo.wav";
    constexpr const char* kMine = "effect\\hunter_blastmine.wav";
    // The quake falls on frames 50, 100, 150, 200 and 250: the lower bound keeps out frame 0, also
    // a multiple of 50, and the upper one keeps out 300. The last quake comes 50 frames after the
    // last sound.
    const int f = m_frame;
    return Animate(*this,
                   {{0, kMeteor},
                    {0, kMine},
                    {10, kMine},
                    {20, kMine},
                    {50, kMeteor},
                    {80, kMeteor},
                    {100, kMeteor},
                    {130, kMeteor},
                    {140, kMeteor},
                    {180, kMeteor},
                    {200, kMeteor}},
                   f >= 50 && f <= 299 && f % 50 == 0);
}

bool CScriptedEffect::ScriptEffect91() { return Animate(*this, {{0, "effect\\priest_benedictio.wav"}}); }
bool CScriptedEffect::ScriptEffect92() { return Animate(*this, {{0, "effect\\wizard_meteor.wav"}}, m_frame == 40); }
// The frame test stands first in the condition, so later frames do not reach std::rand and give no
// second chance to sound.
bool CScriptedEffect::ScriptEffect95() {
    // One effect in twelve sounds: the draw is made on frame 0 only.
    if (m_frame == 0 && std::rand() % 12 == 0) effect::Script(*this).Sound("effect\\wizard_quagmire.wav", -100);
    return ProcessStr(0, -80, 0);
}
bool CScriptedEffect::ScriptEffect96() { return Animate(*this, {{75, "effect\\wizard_fire_pillar_a.wav"}}); }
bool CScriptedEffect::ScriptEffect97() { return Animate(*this, {{0, "effect\\wizard_fire_pillar_b.wav"}}); }
bool CScriptedEffect::ScriptEffect101() {
    return Animate(*this, {{20, "effect\\black_weapon_repair_a.wav"}, {55, "effect\\black_weapon_repair_a.wav"}});
}
bool CScriptedEffect::ScriptEffect102() {
    return Animate(*this, {{30, "effect\\wizard_fire_pillar_b.wav"}}, m_frame == 35);
}
bool CScriptedEffect::ScriptEffect103() { return Animate(*this, {{0, "effect\\black_weapon_perfection.wav"}}); }
bool CScriptedEffect::ScriptEffect104() {
    return Animate(*this, {{0, "effect\\black_maximize_power_circle.wav"},
                           {40, "effect\\black_maximize_power_sword.wav"},
                           {47, "effect\\black_maximize_power_sword.wav"},
                           {65, "effect\\black_maximize_power_sword_bic.wav"}});
}
bool CScriptedEffect::ScriptEffect106() { return Animate(*this, {{20, "effect\\hunter_blastmine.wav"}}); }
bool CScriptedEffect::ScriptEffect107() { return Animate(*this, {{0, "effect\\hunter_claymoretrap.wav"}}); }
bool CScriptedEffect::ScriptEffect108() { return Animate(*this, {{0, "effect\\hunter_freezingtrap.wav"}}); }
bool CScriptedEffect::ScriptEffect111() { return Animate(*this, {{0, "effect\\hunter_springtrap.wav"}}); }
bool CScriptedEffect::ScriptEffect112() {
    return Animate(*this, {{0, "effect\\priest_kyrie_eleison_b.wav"}, {15, "effect\\priest_kyrie_eleison_a.wav"}});
}
bool CScriptedEffect::ScriptEffect113() { return Animate(*this, {{0, "effect\\priest_magnus.wav"}}); }

// Cloaking: no animation; the master stays translucent while the effect runs.
void CScriptedEffect::ScriptEffect120() {
    effect::Script(*this).SoundOn(0, "effect\\assasin_cloaking.wav");
    // The colour is set again on each call, so a change made elsewhere between frames is
    // overridden while the effect runs. The master is fetched anew each time and may be null.
    if (CRenderObject* master = MasterObject()) master->SetArgb(50, -1, -1, -1);
}

bool CScriptedEffect::ScriptEffect124() { return Animate(*this, {{0, "effect\\assasin_poisonreact.wav"}}); }
bool CScriptedEffect::ScriptEffect127() { return Animate(*this, {{0, "effect\\assasin_poisonreact.wav"}}); }
bool CScriptedEffect::ScriptEffect129() { return Animate(*this, {{10, "effect\\assasin_venomsplasher.wav"}}); }
bool CScriptedEffect::ScriptEffect130() { return Animate(*this, {{0, "effect\\knight_twohandquicken.wav"}}); }
bool CScriptedEffect::ScriptEffect131() { return Animate(*this, {{0, "effect\\knight_autocounter.wav"}}); }

bool CScriptedEffect::ScriptEffect133() {
    if (Plays(*this)) return true;
    // On the call where the animation ends, the counter jumps to 9999 along with the false result,
    // so a later reader of m_frame sees that value and not the frame of the end.
    m_frame = 9999;
    return false;
}
bool CScriptedEffect::ScriptEffect134() { return ScriptEffect133(); }

// A looping animation: restarted at its end, so the effect lasts its duration.
bool CScriptedEffect::ScriptEffect145() {
    // ProcessStr is also false when there is no animation, so m_strRes is tested before the layers
    // are reset; otherwise an effect with nothing loaded would ask for a reset on every frame.
    if (!ProcessStr(0, -80, 0) && m_strRes) ResetStrLayers();
    // Always true, so the end of the animation is never reported as the end of the effect.
    return true;
}
bool CScriptedEffect::ScriptEffect926() { return ScriptEffect145(); }

bool CScriptedEffect::ScriptEffect153() { return Animate(*this, {{0, "effect\\ac_concentration.wav"}}); }
bool CScriptedEffect::ScriptEffect154() { return Animate(*this, {{15, "effect\\bs_refinesuccess.wav"}}); }
bool CScriptedEffect::ScriptEffect155() { return Animate(*this, {{5, "effect\\bs_refinefailed.wav"}}); }

// Drawn at the world point in m_offset: the master stands there for the one call.
bool CScriptedEffect::ScriptEffect185() {
    CRenderObject* master = MasterObject();
    if (!master) return Plays(*this);
    // m_targetPos holds the master's real position during the call and loses whatever it held
    // before. The save must come before the next line, or that position would be gone.
    m_targetPos = master->m_pos;
    master->m_pos = m_offset;
    // The result is kept in a local because the master has to be put back first; returning from
    // here would leave it standing at m_offset.
    const bool alive = Plays(*this);
    master->m_pos = m_targetPos;
    return alive;
}

bool CScriptedEffect::ScriptEffect246() { return Plays(*this, 0); }
