// One run of an effect script (effect::Script): the effect, the primitive it is filling,
// and the steps the scripts share (Follow, Project, Sound, Launch, Texture, Sprite,
// Heading, Random spray, Fade in, Aim; Screen anchor, Orient, Turn, Ring point, Push out,
// Spray and the spark), so each script names them instead of repeating them. Angles are
// cut to whole degrees before they reach the degree tables. Private to effect/.
#pragma once

#include <functional>

#include "effect/scripts/scripted_effect.h"
#include "effect/primitives/effect_prim.h"

namespace effect {

// Where the scripts' sounds go: PlayWave unless a test listens (tests change it only
// through their restoring guard). Arguments: file, then the position relative to the
// listener.
using SoundSink = std::function<void(const char* file, float x, float y, float z)>;
SoundSink& ScriptSoundSink();

// Whole degrees as the tables take them.
int WholeDegrees(float degrees);
// Rotation about X or Y by whole degrees.
matrix RotationX(float degrees);
matrix RotationY(float degrees);

// One script run: the effect and the primitive it is filling.
class Script {
public:
    explicit Script(CScriptedEffect& e) : m_e(e) {}
    // The last primitive gets its copy records once all its fields are set.
    ~Script() { Finish(); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    int Frame() const { return m_e.m_frame; }
    bool On(int frame) const { return m_e.m_frame == frame; }
    // Each tick with frame % n == 0, frame 0 included; a count of 0 never.
    bool Every(int n) const { return n > 0 && m_e.m_frame % n == 0; }

    void Follow();
    // The master's screen point into m_strScreenPos (the effect stays where it is).
    void ScreenAnchor();
    // Screen anchor, then Follow.
    void Project();
    // The effect's position relative to the player; height is the second value.
    void Sound(const char* file, float height = 0);
    void SoundOn(int frame, const char* file, float height = 0) {
        if (On(frame)) Sound(file, height);
    }
    void SoundAtListener(const char* file);
    void Quake();
    void QuakeOn(int frame) {
        if (On(frame)) Quake();
    }
    // 180 minus the master's facing, in whole degrees within 0..359.
    int Heading() const;

    CEffectPrim* Launch(int kind, float dx = 0, float dy = 0, float dz = 0);
    CEffectPrim& P() { return *m_e.m_curPrim; }
    bool Launched() const { return m_e.m_curPrim != nullptr; }

    void Texture(const char* name);
    void Textures(std::initializer_list<const char*> names);
    // The sprite and act of a base name; the copy records follow when the primitive is
    // done (its next launch or the end of the run).
    void Sprite(const char* baseName);
    void FadeIn(int frames, float alpha);
    void FadeOutFrom(int frame) { P().m_fadeStart = frame; }

    void Orient(float a2, float a);    // X by a2, then Y by a
    void OrientYX(float a, float a2);  // Y by a, then X by a2
    void Turn(float a);
    void RingPoint(float d);
    void PushOut(float d);
    void Spray(float d, float x);
    // Random spray of 13.161: a point d away on the ground, then upright by X 90.
    void RandomSpray(float d);
    // Face the point (x, z) of the effect's m_offset and travel to it over the life.
    void Aim(float turn = 0);
    // The spark of the hit scripts, up to the speed; the caller sets speed, duration,
    // scale and sprite through SparkFinish.
    void SparkStart(int kind, int heading);
    void SparkFinish(float speed);

    CScriptedEffect& E() { return m_e; }

private:
    // Sprite kinds and flat rings draw from their copy records, filled from the fields.
    void Finish();

    CScriptedEffect& m_e;
    CEffectPrim* m_open = nullptr;  // launched here, records not filled yet
    bool m_openHasSprite = false;
};

}  // namespace effect
