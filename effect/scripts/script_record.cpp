// The band-record scripts: kinds that keep their picture in the four band records and
// read the records' members as their own parameters (ring walls, icons and letters,
// storm columns, streaks, trails, arcs and sprite figures).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "session/skill_info.h"

namespace {

using effect::Script;

// The band members that differ between table rows; whatever is not listed here goes back to its
// default in SetBand.
struct Band {
    int16_t alpha, arc;
    float height, radius;
    int16_t rotation, tilt;
};

// An active band from its table row, its points flat.
void SetBand(EffectBand& b, const Band& row) {
    // The whole record is reset first, so a caller that needs other members, such as m_from in
    // ScriptEffect488, has to write them after SetBand.
    b = EffectBand{};
    b.m_on = 1;
    b.m_alpha = row.alpha;
    b.m_arc = row.arc;
    b.m_height = row.height;
    b.m_radius = row.radius;
    b.m_startAngle = row.rotation;
    b.m_tilt = row.tilt;
}

// Launch of a record kind with one texture, as the cast ring: blended, the effect's life.
bool LaunchRecords(Script& s, int kind, const char* texture) {
    // On a failed launch nothing is set and callers must return without touching s.P(). They put
    // their frame test to the left of this call in the condition, so short-circuiting keeps other
    // frames from launching.
    if (!s.Launch(kind)) return false;
    s.P().m_renderFlags = 5;
    s.P().m_duration = s.E().m_duration;
    if (texture) s.Texture(texture);
    return true;
}

std::string ItemIcon(int skillId) {
    // "유저인터페이스\item\%s.bmp"
    return std::string("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\") + GetSkillIdName(skillId) +
           ".bmp";
}

// The arcs of 432, 888 and 781 (kind 101) on frames first to first + 3.
void Arcs(CScriptedEffect& e, int type, int angle, int first, float lower, int16_t arc) {
    // Launches one primitive on each of four frames, four arcs apiece, so 16 arcs in all. With
    // first = 20 the launches fall on frames 20 to 23.
    Script s(e);
    s.Follow();
    if (e.m_frame < first || e.m_frame > first + 3) return;
    if (!LaunchRecords(s, 101, "effect\\elec1.tga")) return;
    s.P().m_scale = 0;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = s.P().m_band[i];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_height = 0.1f;
        b.m_alpha = 0;
        // The frame does not enter the angle, so all four primitives share the tilts angle, angle
        // + 45, angle + 90 and angle + 135; what varies between them is the random m_from.x, 0 to
        // 0.1 in steps of 0.01.
        b.m_tilt = static_cast<int16_t>(angle + 45 * i);
        b.m_radius = 0;
        b.m_seg[0] = 0;
        b.m_from.x = static_cast<float>(std::rand() % 11) * 0.01f;
        // The centre is copied from the effect's position at launch, and this script does not
        // renew it on later frames although Follow keeps moving m_pos.
        b.m_center = vector3d{e.m_pos.x, e.m_pos.y - lower, e.m_pos.z};
        b.m_from.y = 20;
        b.m_yaw = static_cast<int16_t>(type);
        b.m_arc = arc;
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect537(const char* texture) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\EF_FireWall.wav");
    s.Follow();
    if (!LaunchRecords(s, 118, texture)) return;
    s.P().m_scale = 13;
    // Three open walls of 315 degrees start a quarter turn apart and lean further out as they get
    // wider and lower; the fourth row is a closed, upright ring inside them.
    const Band bands[4] = {
        {0, 315, 25, 2.4f, 0, 70}, {0, 315, 22, 2.7f, 90, 57}, {0, 315, 19, 3, 180, 45}, {0, 360, 30, 2.2f, 0, 90}};
    for (int i = 0; i < 4; ++i) SetBand(s.P().m_band[i], bands[i]);
}

void CScriptedEffect::ScriptEffect488(const char* texture, int scale, int variant) {
    Script s(*this);
    s.Follow();
    if (!s.On(0) || !LaunchRecords(s, 108, texture)) return;
    s.P().m_scale = static_cast<float>(scale);
    struct Row {
        float radius;
        int16_t tilt;
        float height;
        int16_t rotation;
    };
    static constexpr Row kRows[2][4] = {{{4.5f, 85, 27, 0}, {5, 80, 28, 90}, {5.5f, 70, 29, 180}, {5, 75, 30, 270}},
                                        {{5.5f, 50, 30, 90}, {6, 55, 29, 180}, {6.5f, 65, 28, 270}, {6, 60, 27, 0}}};
    for (int i = 0; i < 4; ++i) {
        // Variant 1 picks the second table and every other value the first, so the index stays
        // within the two tables.
        const Row& r = kRows[variant == 1 ? 1 : 0][i];
        EffectBand& b = s.P().m_band[i];
        SetBand(b, {0, 315, r.height, r.radius, r.rotation, r.tilt});
        // A second copy of the row's tilt and height is kept in m_from beside the band's own
        // members. It has to follow SetBand, which would clear it.
        b.m_from.x = r.tilt;
        b.m_from.y = r.height;
    }
}

// The caller chooses the launch frame, and that number also selects the look: frame 0 or below
// shows the given texture large, a later frame shows a random item icon small. Type 2 overrides
// the texture with a fixed icon on either path.
void CScriptedEffect::ScriptEffect467(const char* texture, int frame, int type) {
    Script s(*this);
    s.Follow();
    if (m_frame != frame) return;
    std::string name = texture ? texture : "";
    if (type == 2) {
        name = ItemIcon(2285);
    } else if (frame > 0) {
        // One coin toss picks the range, then a second draw picks the id: 9 to 20 or 80 to 92.
        // Both ranges are equally likely although the second holds one id more.
        const int n = std::rand() % 2 == 0 ? std::rand() % 12 + 9 : std::rand() % 13 + 80;
        name = ItemIcon(n);
    }
    if (!LaunchRecords(s, 68, name.c_str())) return;
    EffectBand& b = s.P().m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_alpha = 0;
    b.m_segDone[0] = 0;
    b.m_segDone[5] = 0;
    if (frame < 1) {
        b.m_radius = type == 3 ? 7.0f : 18.0f;
        b.m_seg[0] = 0;
        b.m_segDone[4] = 1;
    } else {
        b.m_radius = 5;
        b.m_seg[0] = 1;
        b.m_segDone[4] = 4;
    }
}

void CScriptedEffect::ScriptEffect726(const char* texture) {
    Script s(*this);
    s.Follow();
    if (!s.On(0) || !LaunchRecords(s, 131, texture)) return;
    EffectBand& b = s.P().m_band[0];
    b.m_on = 1;
    b.m_radius = 24;
    b.m_alpha = 0;
    b.m_seg[0] = 0;
    b.m_segDone[0] = 0;
    b.m_segDone[4] = 1;
}

// Eight letters in two primitives of four, launched on frames 1 and 21. The setup of LaunchRecords
// is repeated here because that helper takes a single texture, while each band here has its own.
void CScriptedEffect::ScriptEffect503() {
    Script s(*this);
    s.Follow();
    if (!s.On(1) && !s.On(21)) return;
    const bool first = s.On(1);
    if (!s.Launch(68)) return;
    s.P().m_renderFlags = 5;
    s.P().m_duration = m_duration;
    if (first)
        s.Textures({"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"});
    else
        s.Textures({"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"});
    // Counted one tick per frame from launch, the first group reaches zero on frames 61, 41, 21
    // and 1 and the second on 141, 121, 101 and 81. That makes one even spacing of 20 frames over
    // both groups, with the last band of each group first.
    const int32_t starts[2][4] = {{-60, -40, -20, 0}, {-120, -100, -80, -60}};
    const float heights[2][4] = {{-4, -10, -16, -22}, {22, 16, 10, 4}};
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = s.P().m_band[i];
        b = EffectBand{};
        b.m_on = 1;
        b.m_tick = starts[first ? 0 : 1][i];
        b.m_radius = 5;
        b.m_alpha = 0;
        b.m_seg[0] = heights[first ? 0 : 1][i];
        // The band's index follows the order of the texture list above, so the two must be kept in
        // step.
        b.m_segDone[0] = static_cast<uint8_t>(i);
        b.m_segDone[4] = 2;
    }
}

void CScriptedEffect::ScriptEffect435(const char* texture, int type) {
    Script s(*this);
    s.Follow();
    if (!s.On(0) || !LaunchRecords(s, 103, texture)) return;
    EffectBand& b = s.P().m_band[0];
    // These are the common values; the type branches further down overwrite some of them and must
    // stay after this block. Type 10, for example, ends with height 14 instead of 40, while type 2
    // changes just m_segDone[5].
    b.m_on = 1;
    b.m_height = 40;
    b.m_alpha = 0;
    b.m_startAngle = static_cast<int16_t>(std::rand() % 360);
    b.m_radius = 2;
    b.m_seg[0] = 50;
    b.m_seg[1] = 5;
    b.m_segDone[0] = 10;
    b.m_segDone[4] = static_cast<uint8_t>(type);
    b.m_segDone[5] = 0;
    if (type == 10) {
        b.m_height = 14;
        b.m_seg[0] = 70;
        b.m_segDone[0] = 14;
        b.m_radius = 0;
        b.m_segDone[5] = 1;
    } else if (type == 2) {
        b.m_segDone[5] = 10;
    }
}

void CScriptedEffect::ScriptEffect330(int type) {
    Script s(*this);
    s.Follow();
    // Frames 0 to 3 each launch a primitive with four bands, so 16 columns in all, and each band
    // draws its own random values.
    if (m_frame < 0 || m_frame > 3 || !LaunchRecords(s, 70, "effect\\white02.bmp")) return;
    for (EffectBand& b : s.P().m_band) {
        b.m_on = 1;
        // The start tick lies between -25 and 0, so the bands do not all begin together.
        b.m_tick = -(std::rand() % 26);
        b.m_height = 0.1f;
        b.m_alpha = static_cast<int16_t>(std::rand() % 51 + 125);
        b.m_tilt = static_cast<int16_t>(std::rand() % 360);
        b.m_radius = static_cast<float>(std::rand() % 8 + 6);
        b.m_seg[0] = 0;
        b.m_center = m_pos;
        b.m_yaw = static_cast<int16_t>(type);
    }
}

void CScriptedEffect::ScriptEffect428(int type) {
    Script s(*this);
    s.Follow();
    // Type 1 launches on frames 0 and 1 and type 3 on frames 0 to 4. For any other type the limit
    // of -1 lies below every permitted frame, so nothing is launched.
    const int last = type == 1 ? 1 : type == 3 ? 4 : -1;
    if (m_frame < 0 || m_frame > last || !LaunchRecords(s, 100, "effect\\white02.bmp")) return;
    for (EffectBand& b : s.P().m_band) {
        b.m_on = 1;
        if (type == 1) {
            b.m_tick = -(std::rand() % 11);
            b.m_height = 0.1f;
            b.m_alpha = static_cast<int16_t>(std::rand() % 51 + 125);
            b.m_radius = static_cast<float>(std::rand() % 5 + 5);
            b.m_from.y = 3;
        } else {
            // The start tick lies between -70 and -30, so even the earliest of these bands begins
            // well after those of type 1, which start between -10 and 0.
            b.m_tick = -(std::rand() % 41) - 30;
            b.m_height = 0.07f;
            b.m_alpha = static_cast<int16_t>(std::rand() % 121 + 125);
            b.m_radius = static_cast<float>(std::rand() % 6 + 6);
            b.m_from.y = 4;
        }
        b.m_tilt = static_cast<int16_t>(std::rand() % 360);
        b.m_seg[0] = 0;
        b.m_from.x = static_cast<float>(std::rand() % 7) * 0.1f + 0.6f;
        b.m_center = m_pos;
        b.m_yaw = static_cast<int16_t>(type);
        if (type != 1) continue;
        // Ten steps ahead: the trail's head grows and its stored points move along.
        const int points = static_cast<int>(b.m_from.y);
        // Worked through for type 1, with three points: the head rises by 6 a step to 60, and
        // m_seg[1], m_seg[2] and m_seg[3] end at 60, 54 and 48. The limit of 180 is not reached in
        // ten steps.
        for (int step = 0; step < 10; ++step) {
            b.m_seg[0] = b.m_seg[0] + 6 > 180 ? 180 : b.m_seg[0] + 6;
            // Going from the far end down moves each older point before its source is overwritten;
            // counting up would copy the head into all of them. The bound of 21 keeps the index at
            // 20 or less.
            for (int k = points; k > 0 && k < 21; --k) b.m_seg[k] = b.m_seg[k - 1];
        }
    }
}

void CScriptedEffect::ScriptEffect432(int type, int angle) { Arcs(*this, type, angle, 20, 0, 0); }
void CScriptedEffect::ScriptEffect888(int type, int angle) { Arcs(*this, type, angle, 11, 0, 0); }
// Unlike 432 and 888, these arcs start at once, on frames 0 to 3, with the centre's y reduced by 5
// and an arc of 3.
void CScriptedEffect::ScriptEffect781(int type, int angle) { Arcs(*this, type, angle, 0, 5, 3); }

void CScriptedEffect::ScriptEffect429(int type) {
    Script s(*this);
    s.Follow();
    // Launches on frames 6 to 9, one primitive of four bands each. The type sets the height and is
    // passed on in m_yaw, but does not affect which frames launch.
    if (m_frame < 6 || m_frame > 9 || !LaunchRecords(s, 100, "effect\\white02.bmp")) return;
    for (EffectBand& b : s.P().m_band) {
        b.m_on = 1;
        b.m_tick = -(std::rand() % 31);
        b.m_height = type == 3 ? 0.05f : 0.1f;
        b.m_alpha = static_cast<int16_t>(std::rand() % 121 + 125);
        b.m_tilt = static_cast<int16_t>(std::rand() % 360);
        b.m_radius = static_cast<float>(std::rand() % 6 + 6);
        b.m_seg[0] = 0;
        b.m_from.x = static_cast<float>(std::rand() % 7) * 0.1f + 0.8f;
        b.m_center = m_pos;
        b.m_from.y = 4;
        b.m_yaw = static_cast<int16_t>(type);
    }
}

void CScriptedEffect::ScriptEffect338(int figure) {
    Script s(*this);
    s.Follow();
    const bool repeats = figure == 1 || figure == 11;
    // Figures 1 and 11 launch again on every third frame from 0 to 18, seven times in all; the
    // other figures launch once, on frame 0.
    const bool due = m_frame == 0 || (repeats && m_frame <= 18 && m_frame % 3 == 0);
    if (due && s.Launch(85)) {
        CEffectPrim& p = s.P();
        p.m_duration = m_duration;
        EffectBand& b = p.m_band[0];
        b.m_on = 1;
        b.m_tick = 0;
        p.m_scale = 1.0f;
        const float rise = figure == 10 || figure == 11 ? 30.0f : 40.0f;
        b.m_center = vector3d{m_pos.x, m_pos.y - rise, m_pos.z};
        b.m_segDone[0] = static_cast<uint8_t>(figure);
        // The launch frame goes with the primitive, so the seven copies of a repeating figure
        // carry 0, 3, 6 and so on up to 18.
        b.m_segDone[1] = static_cast<uint8_t>(m_frame);
        b.m_alpha = 0;
        const char* name = nullptr;
        switch (figure) {
        case 0: name = "\xC3\xB5\xBB\xE7"; break;                  // "천사"
        case 1: name = "\xC3\xB5\xBB\xE7\xB3\xAF\xB0\xB3"; break;  // "천사날개"
        // The digit stands in a literal of its own because a hex escape takes in every hex digit
        // after it: written together, the last byte and the 1 would be read as one oversized
        // escape.
        case 2:
            name =
                "\xB1\xEA\xC5\xD0"
                "1";
            break;  // "깃털1"
        case 3:
            name =
                "\xB1\xEA\xC5\xD0"
                "2";
            break;  // "깃털2"
        case 4:
            name =
                "\xB1\xEA\xC5\xD0"
                "3";
            break;                                                                    // "깃털3"
        case 10: name = "\xC7\xD1\xBA\xB9\xC3\xB5\xBB\xE7"; break;                    // "한복천사"
        case 11: name = "\xC7\xD1\xBA\xB9\xC3\xB5\xBB\xE7(\xB3\xAF\xB0\xB3)"; break;  // "한복천사(날개)"
        default: break;
        }
        if (name) s.Sprite((std::string("\xC0\xCC\xC6\xD1\xC6\xAE\\") + name).c_str());
        p.m_renderFlags = figure == 10 ? (1 | 0x200) : 5;
        p.SetAction(0, 16, 1);
        p.m_loop = 1;
    }
    // From here on only figures 0 and 10 are served: they get two ring primitives late in the
    // effect, on frames 65 and 66.
    if (figure != 0 && figure != 10) return;
    if ((!s.On(65) && !s.On(66)) || !LaunchRecords(s, 75, "effect\\ring_blue.tga")) return;
    s.P().m_scale = 4;
    // The second primitive is turned by 45 degrees, so its bands at 45, 135, 225 and 315 fall
    // between the first one's at 0, 90, 180 and 270.
    const int turn = s.On(65) ? 0 : 45;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = s.P().m_band[i];
        b.m_on = 1;
        b.m_height = 2;
        b.m_radius = 2;
        b.m_alpha = 0;
        b.m_seg[0] = 1;
        b.m_startAngle = static_cast<int16_t>(turn + 90 * i);
    }
}
