/*
 * Carries out the steps that effect scripts are written in: following the master, playing sounds,
 * launching primitives and aiming or scattering them. Script works on one effect; Launch makes a
 * new primitive current and the setters after it write to that primitive, so a script checks the
 * launch before calling them. A primitive stays open until the next Launch or Finish, which builds
 * its sprite records once its setup is done. Angles pass through WholeDegrees before they reach
 * the trigonometric table.
 */
#include "effect/scripts/script_run.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "actor/actor_world.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/wave.h"
#include "world/view.h"

namespace effect {

// Returns a reference to one shared function object, so assigning to it redirects the sounds of
// all scripts.
SoundSink& ScriptSoundSink() {
    static SoundSink sink = [](const char* file, float x, float y, float z) { PlayWave(file, x, y, z, 250, 40, 1.0f); };
    return sink;
}

// Cuts toward zero, so 359.9 gives 359 and -0.5 gives 0. The range is tested first because
// converting a float that does not fit an int is undefined.
int WholeDegrees(float degrees) {
    // A value far outside any turn (bad data) is taken as no turn at all.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6f) return 0;
    return static_cast<int>(degrees);
}

matrix RotationX(float degrees) {
    matrix m;
    m.MakeRotationX(DegToRadTable(WholeDegrees(degrees)));
    return m;
}

matrix RotationY(float degrees) {
    matrix m;
    m.MakeRotationY(DegToRadTable(WholeDegrees(degrees)));
    return m;
}

void Script::Follow() {
    // Without a master the effect keeps its last position.
    if (const CRenderObject* master = m_e.MasterObject()) m_e.m_pos = master->m_pos;
}

void Script::ScreenAnchor() {
    const CRenderObject* master = m_e.MasterObject();
    if (!g_renderer) return;
    const CView* view = actor::View();
    tlvertex3d anchor;
    g_renderer->ProjectVertex(master ? master->m_pos : m_e.m_pos, view ? view->m_viewMatrix : g_identityMatrix,
                              &anchor);
    m_e.m_strScreenPos[0] = anchor.x;
    m_e.m_strScreenPos[1] = anchor.y;
}

void Script::Project() {
    ScreenAnchor();
    Follow();
}

void Script::Sound(const char* file, float height) {
    const CRenderObject* player = actor::PlayerObject();
    if (!player) return;
    ScriptSoundSink()(file, m_e.m_pos.x - player->m_pos.x, height, m_e.m_pos.z - player->m_pos.z);
}

void Script::SoundAtListener(const char* file) { ScriptSoundSink()(file, 0, 0, 0); }

void Script::Quake() { actor::SendGameMsg(MM_QUAKE, 0, 0, 0); }

int Script::Heading() const {
    const CRenderObject* master = m_e.MasterObject();
    // A master at 270 degrees gives -90, which is brought to 270; without a master the heading is
    // 180.
    int h = WholeDegrees(180.0f - (master ? master->m_roty : 0.0f));
    if (h < 0) h += 360;
    return h;
}

CEffectPrim* Script::Launch(int kind, float dx, float dy, float dz) {
    // The previous primitive is closed first, while m_open and the sprite flag still belong to it.
    // After a failed launch both pointers are null.
    Finish();
    m_e.m_curPrim = m_e.LaunchEffectPrim(kind, dx, dy, dz);
    m_open = m_e.m_curPrim;
    m_openHasSprite = false;
    return m_e.m_curPrim;
}

void Script::Finish() {
    // Clearing m_open afterwards makes a second Finish do nothing.
    if (m_open && (m_openHasSprite || m_open->m_primId == 12)) m_open->InitSpriteRecords();
    m_open = nullptr;
    m_openHasSprite = false;
}

void Script::Texture(const char* name) { Textures({name}); }

void Script::Textures(std::initializer_list<const char*> names) {
    CEffectPrim& p = P();
    p.m_texCount = static_cast<int32_t>(names.size());
    p.m_textures.assign(names.size(), nullptr);
    int i = 0;
    for (const char* name : names) p.m_textures[i++] = g_texMgr.GetTexture(name, 0);
}

void Script::Sprite(const char* baseName) {
    const std::string base(baseName);
    P().SetSprite((base + ".spr").c_str());
    P().SetAct((base + ".act").c_str());
    m_openHasSprite = m_open == m_e.m_curPrim;
}

void Script::FadeIn(int frames, float alpha) {
    P().m_alpha = 0;
    P().m_alphaMax = alpha;
    // An alpha of 240 over 20 frames rises by 12 a frame; with no frames the full alpha is reached
    // in one step.
    P().m_alphaSpeed = frames > 0 ? alpha / static_cast<float>(frames) : alpha;
}

void Script::Orient(float a2, float a) {
    matrix x = RotationX(a2), y = RotationY(a);
    MatrixMultiply(&P().m_matrix, &x, &y);
}

// Multiplies in the opposite order to Orient. Rotations do not commute, so the two are not
// interchangeable.
void Script::OrientYX(float a, float a2) {
    matrix y = RotationY(a), x = RotationX(a2);
    MatrixMultiply(&P().m_matrix, &y, &x);
}

void Script::Turn(float a) { P().m_matrix = RotationY(a); }

void Script::RingPoint(float d) { P().m_masterOffset = P().m_matrix.TransformPoint(vector3d{0, 0, d}); }

void Script::PushOut(float d) {
    CEffectPrim& p = P();
    p.m_drift = p.m_matrix.TransformPoint(vector3d{0, 0, d});
    p.m_masterOffset = vector3d{p.m_drift.x, p.m_drift.y - 10.0f, p.m_drift.z};
}

void Script::Spray(float d, float x) {
    Turn(static_cast<float>(std::rand() % 360));
    RingPoint(d);
    // The turn serves only to place the point on the ring; the matrix is then replaced by the
    // tilt, so RingPoint must come first.
    P().m_matrix = RotationX(x);
}

void Script::RandomSpray(float d) { Spray(d, 90); }

void Script::Aim(float turn) {
    CEffectPrim& p = P();
    const float x = m_e.m_offset.x, z = m_e.m_offset.z;
    p.FaceToward(x, z);
    if (turn != 0) {
        p.m_roty += turn;
        if (p.m_roty < 0) p.m_roty += 360.0f;
        if (p.m_roty >= 360.0f) p.m_roty -= 360.0f;
    }
    // With m_roty at 30 this gives an angle of -30, and m_roty then becomes 150. The angle must be
    // taken before that flip.
    p.m_angle = -p.m_roty;
    p.m_roty = 180.0f - p.m_roty;
    if (p.m_roty < 0) p.m_roty += 360.0f;
    // A primitive with no life has nowhere to travel.
    p.m_speed = p.m_duration > 0 ? -(p.GetDistance(x, z) / static_cast<float>(p.m_duration)) : 0.0f;
    p.m_matrix = RotationY(p.m_angle);
}

void Script::SparkStart(int kind, int heading) {
    Launch(kind);
    if (!Launched()) return;
    P().m_angle = static_cast<float>(heading + std::rand() % 80 - 40);
    P().m_angle2 = static_cast<float>(std::rand() % 100 - 50);
    OrientYX(P().m_angle, P().m_angle2);
    PushOut(static_cast<float>(std::rand() % 4 + 4));
}

void Script::SparkFinish(float speed) {
    CEffectPrim& p = P();
    p.m_speed = speed;
    p.m_duration = std::rand() % 24 + 6;
    // The duration must be set first. Speed 2 over 20 frames gives -0.05 a frame, which takes off
    // half the speed over the whole life.
    p.m_accel = p.m_speed / static_cast<float>(p.m_duration) * -0.5f;
    p.m_scale = static_cast<float>(std::rand() % 100 + 60) / 100.0f;
    p.m_fadeStart = 0;
    p.m_copyCount = 3;
}

}  // namespace effect
