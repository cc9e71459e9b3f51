// The map ambient effects: chimney smoke (44), blowing sand (46), a torch (47), a
// fountain (48), snow around the player (162) and a festive sprite (165).
#include <cstdlib>
#include <string>

#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"

namespace {

using effect::Script;

// Launches the primitives that make up six scenery effects. Each script method wraps the effect in
// a Script, decides from the frame whether something is due, and calls Launch; only when that
// succeeds may it fill in the primitive that P returns. Random draws vary direction, speed, place
// and size, so that repeated pieces do not look alike. The torch and the festive sprite also read
// m_color as settings, which SpriteParams must put in range first.
constexpr const char* kPrefix = "\xC0\xCC\xC6\xD1\xC6\xAE\\";  // "이팩트\"

// The colour message's two parameters, made usable: scale and frame delay at least 1.
void SpriteParams(CScriptedEffect& e) {
    // Corrects m_color itself, so later reads see the repaired values. A positive scale below 1 is
    // left alone, while a delay below 1 is raised to 1.
    if (e.m_color[0] <= 0) e.m_color[0] = 1;
    if (e.m_color[1] < 1) e.m_color[1] = 1;
}

// Callers take c_str() of this temporary, so the pointer is good only until the call it is passed
// to returns.
std::string InEffectFolder(const char* name) { return std::string(kPrefix) + name; }

}  // namespace

void CScriptedEffect::ScriptEffect44() {
    Script s(*this);
    s.Follow();
    if (!s.On(0)) return;
    // One to four puffs, each with its own tilt of 75 to 104 degrees, any whole-degree turn, and a
    // speed of 0.3, 0.4 or 0.5.
    const int n = std::rand() % 4 + 1;
    for (int i = 0; i < n; ++i) {
        if (!s.Launch(5)) return;
        CEffectPrim& p = s.P();
        p.m_duration = m_duration;
        const matrix x = effect::RotationX(static_cast<float>(std::rand() % 30 + 75));
        const matrix y = effect::RotationY(static_cast<float>(std::rand() % 360));
        MatrixMultiply(&p.m_matrix, &x, &y);
        p.m_masterOffset.y = -9;
        p.m_rollSpeed = 0.75f;
        p.m_speed = static_cast<float>(std::rand() % 3 + 3) / 10.0f;
        p.m_scale = 1.5f;
        // The fade covers the last third of the life: a duration of 90 starts it at 60.
        s.FadeOutFrom(p.m_duration - p.m_duration / 3);
        s.Sprite(InEffectFolder("\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2").c_str());  // "굴뚝연기"
    }
}

void CScriptedEffect::ScriptEffect46() {
    Script s(*this);
    s.ScreenAnchor();
    // Launch stands last so that it runs only on the even frames 0 to 58, which gives at most 30
    // grains.
    if (m_frame >= 60 || m_frame % 2 != 0 || !s.Launch(0)) return;
    CEffectPrim& p = s.P();
    p.m_flags = 0x8;
    // Up to 99 frames are taken off, so the effect's duration has to be longer than that for each
    // grain to get a positive life.
    p.m_duration = m_duration - std::rand() % 100;
    p.m_speed = static_cast<float>(std::rand() % 300 + 260) / 100.0f;
    p.m_angle = static_cast<float>(std::rand() % 15 + 130);
    p.m_width = p.m_height = 30;
    p.m_masterOffset.x = static_cast<float>(std::rand() % 640 - 500);
    p.m_masterOffset.y = static_cast<float>(std::rand() % 50 - 240);
    p.m_interval = std::rand() % 10 + 10;
    p.m_alpha = 128;
    // Uses the grain's own shortened duration, not the effect's, so the fade fits its real life.
    s.FadeOutFrom(p.m_duration - p.m_duration / 3);
    s.Texture("effect\\sand1.bmp");
    p.UpdateMode() = 0;
}

void CScriptedEffect::ScriptEffect47() {
    Script s(*this);
    s.Follow();
    if (!s.On(0) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    // Adds to the flags the primitive already has instead of replacing them.
    p.m_flags |= 0x200;
    p.m_duration = m_duration;
    p.m_masterOffset.y = -10;
    // Must come before the two reads of m_color below.
    SpriteParams(*this);
    p.m_scale = m_color[0];
    p.m_frameDelay = effect::WholeDegrees(m_color[1]);
    s.Sprite(InEffectFolder("torch_01").c_str());
}

void CScriptedEffect::ScriptEffect48() {
    Script s(*this);
    for (int o = 0; o < 360; o += 45) {
        // Leaves the loop rather than the method, so the two water layers below still get their
        // turn on frames where this one has nothing to launch.
        if (!s.On(0) || !s.Launch(15)) break;
        CEffectPrim& p = s.P();
        p.m_flags = 0x2;
        p.m_duration = 130;
        // Turn has to come first, because the offset is found by sending a point 12.2 units out
        // through the turned matrix.
        s.Turn(static_cast<float>(o + 22));
        const vector3d at = p.m_matrix.TransformPoint(vector3d{0, 0, 12.2f});
        p.m_masterOffset = vector3d{at.x, at.y - 2.0f, at.z};
        // 112 is 22 plus 90, so each panel is turned a quarter from the direction in which it was
        // moved out.
        p.m_matrix2 = effect::RotationY(static_cast<float>(o + 112));
        p.m_alpha = 120;
        p.m_width = 5;
        p.m_height = 2.7f;
        s.Texture("effect\\pond_water.bmp");
    }
    // Eight strips per round live for 30 frames, longer than the interval of 10, so successive
    // rounds overlap and the water does not break off.
    for (int o = 0; o < 360 && s.Every(10); o += 45) {
        if (!s.Launch(15)) break;
        CEffectPrim& p = s.P();
        p.m_duration = 30;
        s.Turn(static_cast<float>(o + 22));
        p.m_masterOffset = p.m_matrix.TransformPoint(vector3d{0, 0, 13.8f});
        matrix z;
        z.MakeRotationZ(DegToRadTable(90));
        const matrix y = effect::RotationY(static_cast<float>(o + 112));
        MatrixMultiply(&p.m_matrix2, &z, &y);
        p.m_alpha = 100;
        p.m_fadeStart = 0;
        p.m_width = 5.5f;
        p.m_height = 1.0f;
        s.Texture("effect\\alpha_down.tga");
    }
    if (!s.Every(20) || !s.Launch(12)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 25;
    p.m_size = 13;
    p.m_halfAngle = 10;
    p.m_scale = 1.25f;
    p.m_angle2 = 90;
    p.m_matrix = effect::RotationX(90);
    p.m_sizeSpeed = 0.25f;
    // The growth slows by 0.01 per frame and so comes to rest just as the 25 frames are over.
    p.m_sizeAccel = -(0.25f / 25.0f);
    p.m_alpha = 100;
    p.m_fadeStart = 0;
    s.Texture("effect\\alpha_center.tga");
}

void CScriptedEffect::ScriptEffect162() {
    // Moves the effect to the player before anything is placed; without a player it stays where it
    // was.
    if (const CRenderObject* player = actor::PlayerObject()) m_pos = player->m_pos;
    Script s(*this);
    // Up to two flakes per frame, ending once 160 or fewer frames remain, which is half of a
    // flake's life of 320.
    for (int i = 0; i < 2 && m_duration - m_frame >= 161; ++i) {
        if (!s.Launch(21)) return;
        CEffectPrim& p = s.P();
        p.m_origin = m_pos;
        p.m_duration = 320;
        s.Turn(static_cast<float>(std::rand() % 360));
        const float h = actor::GroundHeight(m_pos.x, m_pos.z) - 100.0f;
        const float d = static_cast<float>(std::rand() % 300 - 300);
        // The offset needs the random turn still held in m_matrix. The next line overwrites that
        // matrix with the flake's own orientation, so the two cannot change places.
        p.m_masterOffset = p.m_matrix.TransformPoint(vector3d{0, h, d});
        p.m_matrix = effect::RotationX(90);
        p.m_speed = -0.5f;
        p.m_accel = 0;
        p.m_scale = static_cast<float>(std::rand() % 15 + 25) / 50.0f;
        p.m_rollSpeed = 0;
        p.m_alpha = 0;
        // Starts unseen and gains a tenth of the full alpha per step, so a flake does not pop into
        // view.
        p.m_alphaSpeed = p.m_alphaMax / 10.0f;
        s.FadeOutFrom(320 - 320 / 5);
        s.Sprite(InEffectFolder("ef_snow").c_str());
    }
}

void CScriptedEffect::ScriptEffect165() {
    Script s(*this);
    s.Follow();
    if (!s.On(0) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_flags |= 0x200;
    p.m_duration = 125;
    p.m_masterOffset.y = -10;
    // Called for the delay alone; the scale comes from the draw below.
    SpriteParams(*this);
    p.m_frameDelay = effect::WholeDegrees(m_color[1]);
    s.Sprite(InEffectFolder("\xC5\xA9\xB8\xAE\xBD\xBA\xB8\xB6\xBD\xBA").c_str());  // "크리스마스"
    // One draw sets both scale and action. Values 1, 4 and 7 shrink the sprite to 0.01, almost
    // nothing, so it shows in about seven cases of ten; halving gives actions 0 to 4. A 7 means
    // action 3 at 0.01, a 6 the same action at full size.
    const int a = std::rand() % 10;
    p.m_scale = a % 3 == 1 ? 0.01f : 1.0f;
    p.SetAction(a / 2, 1, 1);
}
