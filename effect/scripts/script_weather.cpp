// The weather, firework and light-column scripts: fog, clouds and stars drifting around
// the player (229), item icons around the player (573), fireworks (297, 301), the wedding
// (347), tall rings (231, 248), ground rings (337, 590, 444) and cloud columns (307, 703).
#include <cstdlib>

#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "effect/scripts/script_steps.h"

namespace {

using effect::Script;
using script::R;

// Scripts that live around the player take the player's place, not the master's.
vector3d PlayerPos(const CScriptedEffect& e) {
    // Without a player object the effect's own place comes back, so a caller that assigns the
    // result to m_pos leaves it unchanged.
    const CRenderObject* player = actor::PlayerObject();
    return player ? player->m_pos : e.m_pos;
}

// Launch of a record kind with its textures: blended, living as long as the effect.
bool LaunchRecords(Script& s, int kind, std::initializer_list<const char*> textures) {
    // s.P() is touched only after Launch has succeeded. On false the callers return at once, with
    // no primitive of theirs to fill.
    if (!s.Launch(kind)) return false;
    s.P().m_renderFlags = 5;
    s.P().m_duration = s.E().m_duration;
    if (textures.size() != 0) s.Textures(textures);
    return true;
}

float F(int v) { return static_cast<float>(v); }

// Types without a case, such as 0 and 2, get 0. The result is stored in a uint8_t, so a new value
// must stay within 0..255.
int MoteIcon(int type) {
    switch (type) {
    case 3: return 12;
    case 5: return 14;
    case 7: return 16;
    case 8: return 17;
    case 9: return 23;
    default: return 0;
    }
}

// A record field in whole degrees.
int16_t Degrees(int a) { return static_cast<int16_t>(a); }

// The rings of 337, 590 and 444 (kind 75).
struct GroundRing {
    const char* texture;
    float scale, height;
    uint8_t variant;
};

// Fills four records a quarter turn apart, starting at angle: 30 gives 30, 120, 210 and 300. The
// sum is not wrapped, so 300 ends at 570. The three callers differ only in texture, scale, height
// and variant, and the variant reaches the records through m_segDone[0].
void LaunchGroundRing(Script& s, const GroundRing& g, int angle) {
    if (!LaunchRecords(s, 75, {g.texture})) return;
    CEffectPrim& p = s.P();
    p.m_scale = g.scale;
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p.m_band[c];
        b.m_on = 1;  // the ring kind steps and draws active records only
        b.m_tick = 0;
        b.m_height = g.height;
        b.m_startAngle = Degrees(angle + 90 * c);
        b.m_alpha = 0;
        b.m_radius = 2;
        b.m_seg[0] = 1;
        b.m_segDone[0] = g.variant;
    }
}

}  // namespace

// The effect takes the player's place on each call, before the frame test, while the records are
// laid out only when On(0) passes. Their centres are fixed from the player's place at that moment.
void CScriptedEffect::ScriptEffect229(int type) {
    Script s(*this);
    const vector3d player = PlayerPos(*this);
    m_pos = player;
    script::EndlessRestart(*this);
    if (!s.On(0) || !s.Launch(33)) return;
    CEffectPrim& p = s.P();
    p.m_renderFlags = 5;
    p.m_duration = m_duration;
    if (type == 3) {
        static const char* const kFog[] = {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"};
        s.Texture(kFog[R(3)]);
    } else if (type == 9) {
        // Type 9 hands over all six pictures, where the other types choose one of three for the
        // whole primitive.
        s.Textures({"effect\\star01.bmp", "effect\\star02.bmp", "effect\\star03.bmp", "effect\\star04.bmp",
                    "effect\\star05.bmp", "effect\\star06.bmp"});
    } else {
        static const char* const kCloud[] = {"effect\\cloud4.tga", "effect\\cloud1.tga", "effect\\cloud2.tga"};
        s.Texture(kCloud[R(3)]);
    }
    for (EffectBand& b : p.m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        // One primitive kind serves all the types, so each record carries its type along as a
        // float.
        b.m_seg[7] = F(type);
        b.m_arc = 45;
        if (type == 0) {
            b.m_seg[6] = -152;
            // With the player at y 0 the test holds and the record starts at tick 300; at y -200
            // it fails and the tick stays 0.
            if (-152.0f < player.y) b.m_tick = 300;
        }
        b.m_alpha = 0;
        b.m_segDone[0] = 0;
        b.m_startAngle = Degrees(R(200) + 300);
        const int d = std::rand();
        // One draw serves two uses: its last digit varies the height, and type 3 takes x from the
        // whole number. A draw of 1234 gives e = 4, or x = 34 - 150 = -116 for type 3.
        const int e = d % 10;
        float x = 0, y = 0, z = 0;
        switch (type) {
        case 0:
        case 2:
        case 5:
            // These heights are absolute, as the player's y is not added below: with e = 4 type 0
            // gets -121, type 2 gets 4 and type 5 gets 24.
            y = F(type == 0 ? e - 125 : type == 2 ? e : e + 20);
            x = F(R(300) - 150);
            z = F(R(300) - 150);
            break;
        case 3: {
            x = F(d % 300 - 150);
            z = F(R(300) - 150);
            const int h = std::rand();
            // The ground is sampled under the record itself, so x and z must be drawn first. The
            // record ends 20 to 24 less than the ground value: ground 0 and h = 13 give -23.
            y = actor::GroundHeight(x + player.x, z + player.z) - 20.0f - F(h % 5);
            break;
        }
        default:
            y = F(e + (type == 9 ? 80 : 40));
            // The 25 is added before the coin toss for the sign, which keeps records from
            // gathering at the player: a draw of 60 becomes 85 or -85. The same is done for z.
            x = F(R(200) + 25);
            if (std::rand() % 2 == 0) x = -x;
            z = F(R(200) + 25);
            if (std::rand() % 2 == 0) z = -z;
            break;
        }
        // Only x and z are offsets from the player; y is already a world height here.
        b.m_center = vector3d{x + player.x, y, z + player.z};
        for (int i = 0; i < 4; ++i) b.m_seg[i] = F(R(360));
        b.m_radius = F(type == 3 ? R(10) + 35 : R(20) + 30);
        b.m_seg[8] = F(R(360));
        b.m_segDone[2] = static_cast<uint8_t>(MoteIcon(type));
    }
}

void CScriptedEffect::ScriptEffect573(int type) {
    Script s(*this);
    const vector3d player = PlayerPos(*this);
    m_pos = player;
    if (!s.On(0) || !s.Launch(123)) return;
    CEffectPrim& p = s.P();
    p.m_renderFlags = 5;
    p.m_duration = m_duration;
    // "유저인터페이스\item\"
#define TOL_ITEM_DIR "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\"
    // Types 0 and 1 have a fixed picture each; any other type draws one of three, once for the
    // whole primitive.
    if (type == 0) {
        s.Texture(TOL_ITEM_DIR "\xC7\xCF\xBE\xE1\xC7\xE3\xBA\xEA.bmp");  // 하얀허브
    } else if (type == 1) {
        s.Texture(TOL_ITEM_DIR "\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBD\xB8\xB2\xC6\xF7\xBC\xC7.bmp");  // 화이트슬림포션
    } else {
        static const char* const kThrown[] = {
            TOL_ITEM_DIR "\xC8\xAD\xBF\xB0\xBA\xB4.bmp",  // 화염병
            TOL_ITEM_DIR "\xBF\xB0\xBB\xEA\xBA\xB4.bmp",  // 염산병
            TOL_ITEM_DIR "\xBE\xCB\xC4\xDA\xBF\xC3.bmp",  // 알코올
        };
        s.Texture(kThrown[R(3)]);
    }
#undef TOL_ITEM_DIR
    for (EffectBand& b : p.m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_seg[7] = 3;
        b.m_arc = Degrees(R(360));
        b.m_alpha = 0;
        b.m_segDone[0] = 0;
        // This field follows the effect's lifetime here and not a direction: a duration of 1000
        // stores 950.
        b.m_startAngle = static_cast<int16_t>(m_duration - 50);
        const float x = F(R(160) - 80);
        const float z = F(R(160) - 80);
        const int h = std::rand();
        // Takes 5 to 70 off the ground height at the record's own x and z: ground 0 and h = 100
        // give 100 % 66 = 34, so -39.
        const float y = actor::GroundHeight(x + player.x, z + player.z) - 5.0f - F(h % 66);
        b.m_center = vector3d{x + player.x, y, z + player.z};
        for (int i = 0; i < 4; ++i) b.m_seg[i] = F(R(360));
        b.m_radius = F(R(11)) * 0.1f + 3.0f;
        b.m_seg[8] = F(R(360));
        b.m_segDone[2] = 7;
    }
}

void CScriptedEffect::ScriptEffect297() {
    Script s(*this);
    m_pos = PlayerPos(*this);
    if (!s.On(0)) return;
    // The shift lasts for this call only, since the next one sets m_pos to the player's place
    // again. The records keep the shifted point because they copy it below.
    m_pos.x -= 15;
    if (!LaunchRecords(s, 52, {"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"})) return;
    for (EffectBand& b : s.P().m_band) {
        b.m_on = 1;
        // Each record gets its own start, so they do not run in step: a draw of 20 gives -320.
        b.m_tick = -R(50) - 300;
        b.m_startAngle = Degrees(R(360));
        // All four points begin at the same place, so none holds a leftover position.
        b.m_center = b.m_from = b.m_shift = b.m_to = m_pos;
        b.m_alpha = 0;
        b.m_height = 2;
        b.m_segDone[0] = static_cast<uint8_t>(R(5));
        b.m_segDone[1] = 0;
        b.m_segDone[3] = 0;
        b.m_segDone[2] = static_cast<uint8_t>(R(4) * 20);
        b.m_radius = F(R(100)) * 0.004f + 0.4f;
        b.m_arc = Degrees(R(360));
        b.m_tilt = Degrees(R(360));
    }
}

void CScriptedEffect::ScriptEffect301() {
    Script s(*this);
    if (s.On(300)) s.SoundAtListener("effect\\\xC6\xF8\xC1\xD7.wav");  // "effect\폭죽.wav"
    // Going back to 299, one short of the sound's frame, lets the next advance reach 300 and play
    // it again.
    if (m_frame > 2300) m_frame = 299;
}

void CScriptedEffect::ScriptEffect347(const char* texture) {
    Script s(*this);
    // Follow stands before the frame test, so it runs on each call; 231, 307 and 703 call it only
    // once the test has passed.
    s.Follow();
    if (!s.On(0)) return;
    s.Sound("effect\\wedding.wav");
    if (!LaunchRecords(s, 78, {texture})) return;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = s.P().m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_height = F(R(31)) * 0.01f + 0.3f;
        b.m_startAngle = Degrees(R(360));
        b.m_tilt = Degrees(45 * k);
        b.m_alpha = 0;
        for (int i = 0; i < 3; ++i) b.m_seg[i] = F(R(360));
        const float x = F(R(101) - 50);
        const float y = F(-110 - R(50));
        const float z = F(R(101) - 50);
        // The centre is a bare offset, with no position added as 229 and 573 do. Its y lies at
        // -110 or less.
        b.m_center = vector3d{x, y, z};
        b.m_radius = F(R(26)) * 0.01f + 0.25f;
        b.m_arc = 0;
    }
}

void CScriptedEffect::ScriptEffect231(const char* texture, int type) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 41, {texture})) return;
    CEffectPrim& p = s.P();
    p.m_scale = type <= 1 ? 4.0f : type == 2 ? 7.0f : 6.0f;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p.m_band[i];
        script::Segments(b, 0, 0);
        b.m_on = 1;
        // The rings start 30 ticks apart, at 0, 30, 60 and 90, and each is 0.5 wider than the one
        // before.
        b.m_tick = 30 * i;
        b.m_arc = 360;
        b.m_height = 120;
        b.m_startAngle = Degrees(90 * i);
        b.m_alpha = type == 1 ? 70 : 50;
        b.m_center.y = 0;
        b.m_radius = (type == 1 ? 11.0f : 2.0f) + 0.5f * F(i);
        b.m_yaw = 0;
        b.m_tilt = 89;
    }
}

void CScriptedEffect::ScriptEffect248(const char* texture, int type) {
    Script s(*this);
    s.Follow();
    if (!s.On(0) || !LaunchRecords(s, 41, {texture})) return;
    CEffectPrim& p = s.P();
    p.m_scale = 5;
    if (type != 0) return;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p.m_band[i];
        script::Segments(b, 0, 0);
        b.m_on = 1;
        // All four share one start tick, unlike the staggered rings of 231; they differ in angle,
        // radius (6 to 7.5) and tilt (83 down to 80).
        b.m_tick = 200;
        b.m_arc = 360;
        b.m_height = 120;
        b.m_startAngle = Degrees(90 * i);
        b.m_alpha = 40;
        b.m_radius = 6.0f + 0.5f * F(i);
        b.m_tilt = Degrees(83 - i);
        b.m_yaw = 1;
        b.m_center.y = 0;
    }
}

bool CScriptedEffect::ScriptEffect337(int angle) {
    Script s(*this);
    s.Follow();
    if (s.On(5)) LaunchGroundRing(s, {"effect\\magic_green.tga", 9, 2, 0}, angle);
    // A non-zero angle reports true at once. With angle 0 the result is that of ProcessStr, which
    // runs on each call and not just on the ring's frame.
    if (angle != 0) return true;
    return ProcessStr(0, 0, 0);
}

bool CScriptedEffect::ScriptEffect590(int angle) {
    Script s(*this);
    s.Follow();
    // No frame is tested here, unlike in 337 and 444, so each call launches a ring.
    LaunchGroundRing(s, {"effect\\magic_blue.tga", 4, 1.5f, 0}, angle);
    return true;
}

bool CScriptedEffect::ScriptEffect444(int angle) {
    Script s(*this);
    s.Follow();
    // Shares texture and scale with 590, but has no height and is the one caller that passes
    // variant 1.
    if (s.On(0)) LaunchGroundRing(s, {"effect\\magic_blue.tga", 4, 0, 1}, angle);
    return true;
}

void CScriptedEffect::ScriptEffect307(const char* texture, int kind) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 66, {texture})) return;
    const bool tall = kind == 1 || kind == 11;
    const bool thin = kind == 2 || kind == 12 || kind == 13;
    const float o = kind == 10 ? 15.0f : 70.0f;
    // The far end of the column. From (100, 0, 100) kind 10 gets (85, -60, 85) and the other kinds
    // (30, -300, 30).
    m_offset = vector3d{m_pos.x - o, m_pos.y - (kind == 10 ? 60.0f : 300.0f), m_pos.z - o};
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = s.P().m_band[i];
        b.m_on = 1;
        b.m_tick = 0;
        // The order of the tests matters little to the kinds, as none fits two of them; kind 11 is
        // tall yet starts at alpha 0, where kind 1 starts at 40.
        b.m_alpha = thin ? 30 : kind == 10 ? 25 : kind == 11 ? 0 : 40;
        b.m_radius = 0;
        if (i == 3) {
            // The last record repeats the first one's height, 180 ticks apart from it: tall
            // columns get 4, 6, 8 and 4, thin ones 1, 1.5, 2 and 1, the rest 2, 3, 4 and 2.
            b.m_height = tall ? 4.0f : thin ? 1.0f : 2.0f;
            b.m_tick = 180;
        } else {
            b.m_height = tall ? F(i * 2 + 4) : thin ? F(i) * 0.5f + 1.0f : F(i + 2);
        }
        // Keeps a copy of the starting height, so it must follow both branches above.
        b.m_seg[0] = b.m_height;
        b.m_startAngle = Degrees(25 * i);
        b.m_from = m_pos;
        b.m_to = m_offset;
        b.m_segDone[0] = static_cast<uint8_t>(kind);
    }
}

void CScriptedEffect::ScriptEffect703(const char* texture, int kind) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 129, {texture})) return;
    // The far end lies straight along y, with no sideways shift as in 307.
    m_offset = vector3d{m_pos.x, m_pos.y - 40.0f, m_pos.z};
    for (int i = 0; i < 3; ++i) {
        EffectBand& b = s.P().m_band[i];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_alpha = 30;
        b.m_radius = 0;
        b.m_height = F(i) * 0.5f + 3.0f;
        b.m_seg[0] = b.m_height;
        b.m_startAngle = Degrees(25 * i);
        b.m_from = m_pos;
        b.m_to = m_offset;
        b.m_segDone[0] = static_cast<uint8_t>(kind);
    }
    // Only three records are used, with heights 3, 3.5 and 4, so the fourth is switched off
    // explicitly.
    s.P().m_band[3].m_on = 0;
}
