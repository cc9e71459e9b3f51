// The effect's logic tick (CScriptedEffect::OnProcess): the tick gate, the routing of every
// effect id to its script or inline case, and the inline cases themselves.
#include "effect/scripts/scripted_effect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "actor/actor_msg.h"
#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "app/globals.h"
#include "effect/dispatch/effect_dispatch.h"
#include "app/mode_msg.h"
#include "resource/wave.h"

namespace {

// Ids that keep up with their master in every world pass, ticks due or not. They run their
// scripts and age once per due tick like every other id, so that their lives, launch
// frames and turns take the same time at any frame rate.
constexpr int kAlwaysRun[] = {25,  37,  49,  51,  52,  53,  147, 152, 200, 201, 202, 203, 228, 254, 312, 313, 320,
                              325, 328, 362, 397, 398, 418, 436, 437, 438, 441, 454, 467, 468, 469, 470, 471, 472,
                              473, 488, 489, 490, 503, 504, 506, 523, 524, 525, 526, 527, 528, 529, 530, 531, 532,
                              533, 534, 535, 536, 590, 603, 629, 678, 679, 680, 755, 757, 788, 789, 790, 826, 833,
                              837, 850, 861, 865, 867, 871, 873, 875, 877, 881, 911, 920, 932, 940};

// The always-run ids whose effect does not stand at its master after a tick (the animation
// players, the ids without a script and those that stay where they began): between ticks
// they are left where they are.
constexpr int kStayBetweenTicks[] = {25, 49, 52, 53, 147, 152, 489, 490, 590, 603, 920};

bool Listed(const int* begin, const int* end, int id) { return std::binary_search(begin, end, id); }

int DueTicks() { return CallSeamOr(GetActorGameSeam().dueTickCount, 1); }

// ---- The steps of the inline cases

// The drawing's byte counter a modifier bit's value goes to; -1: the frame count
// m_lookTime (a short).
int FxCounterOfBit(uint32_t bit) {
    switch (bit) {
    case 0x10: return LOOK_COUNTER_PULSE;
    case 0x400: return LOOK_COUNTER_SWELL;
    case 0x4000:
    case 0x20000:
    case 0x40000: return LOOK_COUNTER_GLOW;
    case 0x2:
    case 0x80000: return LOOK_COUNTER_GREEN;
    case 0x8000: return LOOK_COUNTER_TRAIL;
    default: return -1;
    }
}

class Steps {
public:
    explicit Steps(CScriptedEffect& e) : m_e(e), m_master(e.MasterObject()), f(e.m_frame) {}

    bool In(int a, int b) const { return f >= a && f <= b; }
    // The sound at frame F from the master's place (copy) or the effect's.
    void Sound(int frame, const char* file, float height = 0, bool copy = true) {
        if (f == frame) Play(file, height, copy);
    }
    void SoundNoCopy(int frame, const char* file, float height = 0) { Sound(frame, file, height, false); }
    void Play(const char* file, float height = 0, bool copy = true) {
        if (copy) Follow();
        const CRenderObject* player = actor::PlayerObject();
        if (!player) return;
        PlayWave(file, m_e.m_pos.x - player->m_pos.x, height, m_e.m_pos.z - player->m_pos.z, 250, 40, 1.0f);
    }
    void SoundAtListener(int frame, const char* file) {
        if (f == frame) PlayWave(file, 0, 0, 0, 250, 40, 1.0f);
    }
    void Follow() {
        if (m_master) m_e.m_pos = m_master->m_pos;
    }
    // A modifier bit the master does not have yet this tick; true when it was added.
    bool Bit(uint32_t bit) {
        if (!m_master || (m_master->m_lookFlags & bit)) return false;
        m_master->m_lookFlags |= bit;
        return true;
    }
    void BitValue(uint32_t bit, int value) {
        if (Bit(bit)) Value(bit, value);
    }
    // The bit and its value on every tick, set or not.
    void BitValueAlways(uint32_t bit, int value) {
        if (!m_master) return;
        m_master->m_lookFlags |= bit;
        Value(bit, value);
    }
    void Value(uint32_t bit, int value) {
        if (!m_master) return;
        const int counter = FxCounterOfBit(bit);
        if (counter < 0)
            m_master->m_lookTime = static_cast<int16_t>(value);
        else
            m_master->m_lookCounter[counter] = static_cast<uint8_t>(value);
    }
    void Tint(int r, int g, int b) {
        if (m_master) m_master->SetArgb(-1, r, g, b);
    }
    // Three draws: blue, then green, then red.
    void RandomTint(int modulo) {
        const int b = std::rand() % modulo;
        const int g = std::rand() % modulo;
        const int r = std::rand() % modulo;
        Tint(r, g, b);
    }
    void Quake() { actor::SendGameMsg(MM_QUAKE, 0, 0, 0); }
    void Spin(float d, bool fromFullTurn = false) {
        if (!m_master) return;
        m_master->m_roty += d;
        if (m_master->m_roty > 360.0f || (fromFullTurn && m_master->m_roty == 360.0f)) m_master->m_roty -= 360.0f;
    }
    void Blink(int r, int g, int b, bool with8 = false) {
        if (with8) Bit(0x8);
        if (f % 2 == 0) {
            Bit(0x1);
            Tint(r, g, b);
        } else {
            Tint(255, 255, 255);
        }
    }
    bool Str() { return m_e.ProcessStr(0, -80, 0); }
    void DamageMark(uint32_t colour) {
        if (m_e.m_master) m_e.m_master->SendMsg(nullptr, AM_DAMAGE, 1, static_cast<intptr_t>(colour), 114);
    }
    void Stop(int effectId) {
        if (m_e.m_master) m_e.m_master->SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0);
    }
    CRenderObject* Master() const { return m_master; }

private:
    CScriptedEffect& m_e;
    CRenderObject* m_master;

public:
    const int f;
};

// Spin steps of ids 501 and 775 by frame.
float CastSpin(int f) { return f <= 15 ? 12.0f : f <= 30 ? 18.0f : f <= 40 ? 24.0f : 48.0f; }

}  // namespace

bool IsAlwaysRunEffect(int effectId) { return Listed(std::begin(kAlwaysRun), std::end(kAlwaysRun), effectId); }

// The animation's own result: false once it has played to its end, and at once when the
// effect has no animation.
bool CScriptedEffect::ScriptEffect52() { return ProcessStr(0, -80, 0); }

bool CScriptedEffect::OnProcess() {
    if (!m_master) return false;
    const int due = DueTicks();
    if (due == 0) {
        // A frame without a tick: the always-run effects only take their master's place, for
        // the primitives that follow them; nothing runs and nothing ages.
        if (IsAlwaysRunEffect(m_effectId) &&
            !Listed(std::begin(kStayBetweenTicks), std::end(kStayBetweenTicks), m_effectId))
            if (const CRenderObject* master = MasterObject()) m_pos = master->m_pos;
        return true;
    }
    if (CRenderObject* master = MasterObject(); master && master->m_lookFlagsFresh == 1) {
        master->m_lookFlags = 0;
        master->m_lookFlagsFresh = 0;
    }
    const int id = m_effectId;
    if (id >= 300 && id <= 373) {
        ProcessIds300();
    } else if (id >= 491) {
        ProcessIds491();
    } else {
        bool handled = false;
        const bool alive = ProcessInlineBelow491(handled);
        if (!alive) return false;
        if (!handled) {
            if (id == 19 || id == 243 || id < 0) {
                // Every effect of such an id is reported, and ends.
                char text[64];
                std::snprintf(text, sizeof text, "Invalid Effect Id %d", id);
                ErrorMessageBox(text);
                return false;
            }
            // Otherwise an id that only ages.
        }
    }
    RunInlineScriptCalls();
    ++m_frame;
    return m_frame < m_duration;
}

// The OnProcess switch's own ids (below 491, outside 300 to 373): handled tells whether
// the id has a case here; false ends the effect at once.
bool CScriptedEffect::ProcessInlineBelow491(bool& handled) {
    handled = true;
    Steps s(*this);
    const int f = s.f;
    switch (m_effectId) {
    // .str only, ending with the animation.
    case 52:
    case 64:
    case 70:
    case 109:
    case 110:
    case 126:
    case 135:
    case 139:
    case 141:
    case 143:
    case 144:
    case 146:
    case 147:
    case 148:
    case 149:
    case 150:
    case 151:
    case 152:
    case 156:
    case 157:
    case 158:
    case 167:
    case 168:
    case 169:
    case 181:
    case 182:
    case 186:
    case 187:
    case 188:
    case 189:
    case 190:
    case 191:
    case 192:
    case 193:
    case 194:
    case 197:
    case 199:
    case 213:
    case 214:
    case 235:
    case 268:
    case 371:
    case 372: return ScriptEffect52();
    // .str only, its end not used.
    case 136:
    case 391:
    case 406:
    case 407: ProcessStr(0, -80, 0); return true;
    case 166: ScriptEffect166(); return true;
    case 163: ScriptEffect163(); return true;
    case 164: ScriptEffect164(); return true;
    case 229:
        for (int i = 0; i < 40; ++i) ScriptEffect229(0);
        return true;
    case 231: ScriptEffect231("effect\\ring_blue.tga", 0); return true;
    case 247: ScriptEffect231("effect\\ring_blue.tga", 1); return true;
    case 259: ScriptEffect231("effect\\magic_green.tga", 2); return true;
    case 260: ScriptEffect231("effect\\ring_red.tga", 3); return true;
    case 232: ScriptEffect232(0); return true;
    case 249: ScriptEffect249("effect\\shield_boomerang.bmp"); return true;
    case 297: ScriptEffect297(); return true;
    case 298:
        ScriptEffect298("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xF3\xBA\xB4.bmp", 0);
        return true;  // "유저인터페이스\item\빈병.bmp"
    case 299:
        ScriptEffect298(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xF3\xC6\xF7\xBC\xC7\xBA\xB4.bmp", 1);
        return true;  // "유저인터페이스\item\빈포션병.bmp"
    case 410: ScriptEffect410("effect\\alpha_center.tga"); return true;
    case 12: ScriptEffect12(); return true;
    case 58: ScriptEffect58(); return true;
    case 428: ScriptEffect428(0); return true;
    case 431: ScriptEffect428(3); return true;
    case 434: ScriptEffect428(1); return true;
    case 429: ScriptEffect429(3); return true;
    case 467: ScriptEffect467("effect\\hanmoon1.tga", 0, 0); return true;
    case 468: ScriptEffect467("effect\\hanmoon2.tga", 0, 0); return true;
    case 469: ScriptEffect467("effect\\hanmoon3.tga", 0, 0); return true;
    case 470: ScriptEffect467("effect\\hanmoon4.tga", 0, 0); return true;
    case 471: ScriptEffect467("effect\\hanmoon7.tga", 0, 0); return true;
    case 472: ScriptEffect467("effect\\hanmoon5.tga", 0, 0); return true;
    case 473: ScriptEffect467("effect\\hanmoon6.tga", 0, 0); return true;
    case 45: ScriptEffect45(); return true;
    case 61: ScriptEffect61(); return true;
    case 72: ScriptEffect72(); return true;
    case 99: ScriptEffect99(); return true;
    case 456: ScriptEffect456(0); return true;
    case 20: ScriptEffect20(0); return true;
    case 125: ScriptEffect20(0); return true;
    case 171: ScriptEffect171(); return true;
    case 71: ScriptEffect71(); return true;
    case 86: return ScriptEffect86();
    case 100: ScriptEffect100(); return true;
    case 216: ScriptEffect216(); return true;
    case 217: ScriptEffect217(); return true;
    case 117: ScriptEffect117(); return true;
    case 80: ScriptEffect80(); return true;
    case 39: ScriptEffect39(); return true;
    case 53: ScriptEffect53(); return true;
    case 212: ScriptEffect212(); return true;
    case 62: ScriptEffect62(); return true;
    case 63: ScriptEffect63(); return true;
    case 73: ScriptEffect73(); return true;
    case 81: ScriptEffect81(); return true;
    case 122: ScriptEffect122(); return true;
    case 138: ScriptEffect138(0); return true;
    case 140: ScriptEffect140(); return true;
    case 170: return ScriptEffect170();
    case 180: ScriptEffect180(); return true;
    case 184: ScriptEffect180(); return true;
    case 40: return ScriptEffect40();
    case 82: ScriptEffect82(); return true;
    case 98: ScriptEffect98(); return true;
    case 115: ScriptEffect115(); return true;
    case 121: ScriptEffect121(); return true;
    case 128: ScriptEffect128(); return true;
    case 183: return ScriptEffect183();
    case 215: ScriptEffect215(); return true;
    case 218: return ScriptEffect218();
    case 219: return ScriptEffect219();
    case 220: return ScriptEffect220();
    case 221: ScriptRisingColumn(1.0f, 50); return true;
    case 51: ScriptEffect51(); return true;
    case 74: ScriptEffect74(); return true;
    case 79: ScriptEffect79(0); return true;
    case 89: return ScriptEffect89();
    case 123: ScriptEffect123(); return true;
    case 132: ScriptEffect132(); return true;
    case 142: ScriptEffect142(); return true;
    case 60: ScriptEffect60(); return true;
    case 93: ScriptEffect93(); return true;
    case 94: ScriptEffect94(0); return true;
    case 452: ScriptEffect94(1); return true;
    case 114: ScriptEffect114(); return true;
    case 116: ScriptEffect116(); return true;
    case 118: ScriptEffect118(); return true;
    case 119: ScriptEffect119(0); return true;
    case 137: ScriptEffect137(); return true;
    case 159: ScriptEffect159(); return true;
    case 160: ScriptEffect160(); return true;
    case 196: ScriptEffect196(); return true;
    case 10: return ScriptEffect10();
    case 18: ScriptEffect18(); return true;
    case 22: ScriptEffect22(); return true;
    case 33: ScriptEffect33(); return true;
    case 44: ScriptEffect44(); return true;
    case 46: ScriptEffect46(); return true;
    case 47: ScriptEffect47(); return true;
    case 48: ScriptEffect48(); return true;
    case 162: ScriptEffect162(); return true;
    case 165: ScriptEffect165(); return true;
    case 13: return ScriptEffect13();
    case 16: ScriptEffect16(); return true;
    case 17: ScriptEffect17(); return true;
    case 26: ScriptEffect26(); return true;
    case 27: ScriptEffect27(0); return true;
    case 28: ScriptEffect28(); return true;
    case 31: ScriptEffect31(); return true;
    case 34: ScriptEffect34(); return true;
    case 35: ScriptEffect35(); return true;
    case 36: ScriptEffect36(); return true;
    case 7: ScriptEffect7(); return true;
    case 8: ScriptEffect8(); return true;
    case 9: ScriptEffect9(); return true;
    case 11: ScriptEffect11(); return true;
    case 14: ScriptEffect14(); return true;
    case 21: ScriptEffect21(); return true;
    case 32: ScriptEffect32(); return true;
    case 42: ScriptEffect42(); return true;
    case 43: ScriptEffect43(); return true;
    case 23: return ScriptEffect23();
    case 25: return ScriptEffect25();
    case 29: return ScriptEffect29();
    case 30: return ScriptEffect30();
    case 41: return ScriptEffect41();
    case 49: return ScriptEffect49();
    case 65: return ScriptEffect65();
    case 66: return ScriptEffect66();
    case 67: return ScriptEffect67();
    case 68: return ScriptEffect68();
    case 69: return ScriptEffect69();
    case 75: return ScriptEffect75();
    case 76: return ScriptEffect76();
    case 77: return ScriptEffect77();
    case 78: return ScriptEffect78();
    case 83: return ScriptEffect83();
    case 84: return ScriptEffect84();
    case 85: return ScriptEffect85();
    case 87: return ScriptEffect87();
    case 88: return ScriptEffect88();
    case 90: return ScriptEffect90();
    case 91: return ScriptEffect91();
    case 92: return ScriptEffect92();
    case 95: return ScriptEffect95();
    case 96: return ScriptEffect96();
    case 97: return ScriptEffect97();
    case 101: return ScriptEffect101();
    case 102: return ScriptEffect102();
    case 103: return ScriptEffect103();
    case 104: return ScriptEffect104();
    case 106: return ScriptEffect106();
    case 107: return ScriptEffect107();
    case 108: return ScriptEffect108();
    case 111: return ScriptEffect111();
    case 112: return ScriptEffect112();
    case 113: return ScriptEffect113();
    case 124: return ScriptEffect124();
    case 127: return ScriptEffect127();
    case 129: return ScriptEffect129();
    case 131: return ScriptEffect131();
    case 133: return ScriptEffect133();
    case 134: return ScriptEffect134();
    case 145: return ScriptEffect145();
    case 153: return ScriptEffect153();
    case 154: return ScriptEffect154();
    case 155: return ScriptEffect155();
    case 185: return ScriptEffect185();
    case 246: return ScriptEffect246();
    case 195: return ScriptEffect23();
    case 0: ScriptEffect0(); return true;
    case 2: ScriptEffect2(); return true;
    case 3: ScriptEffect3(); return true;
    case 4: ScriptEffect4(); return true;
    case 5: ScriptEffect5(); return true;
    case 6: ScriptEffect6(); return true;
    case 24: ScriptEffect24(); return true;
    case 37: ScriptEffect37(); return true;
    case 38: ScriptEffect38(); return true;
    case 50: ScriptEffect50(); return true;
    case 54: ScriptEffect54(); return true;
    case 55: ScriptEffect55(); return true;
    case 56: ScriptEffect56(); return true;
    case 57: ScriptEffect57(); return true;
    case 59: ScriptEffect59(); return true;
    case 120: ScriptEffect120(); return true;
    case 130: ScriptEffect130(); return true;
    case 172: ScriptEffect172(); return true;
    case 173: ScriptEffect173(); return true;
    case 174: ScriptEffect174(); return true;
    case 175: ScriptEffect175(); return true;
    case 176: ScriptEffect176(); return true;
    case 177: ScriptEffect177(); return true;
    case 178: ScriptEffect178(); return true;
    case 179: ScriptEffect179(); return true;
    case 1: ScriptEffect1(0); return true;
    case 15: ScriptEffect15(0); return true;
    case 451: ScriptEffect15(1); return true;
    case 250: ScriptEffect130(); return true;
    case 204:
    case 205:
    case 206:
    case 207:
    case 210: s.Sound(0, "_heal_effect.wav", -80); return ScriptEffect52();
    case 208:
    case 209:
    case 211:
        s.Sound(0, "effect\\\xC8\xED\xB1\xE2.wav", -80);  // "effect\흡기.wav"
        return ScriptEffect52();
    case 226: return true;
    case 227:
        s.Sound(0, "effect\\EF_Bash.wav");
        s.Sound(35, "effect\\rog_intimidate.wav");
        return true;
    case 230:
    case 233: return true;
    case 234: s.Sound(0, "effect\\sage_spell breake.wav"); return ScriptEffect52();
    case 244: ScriptEffect52(); return true;
    case 245: s.SoundAtListener(0, "effect\\cru_holy cross.wav"); return ScriptEffect52();
    case 248: ScriptEffect248("effect\\ring_yellow.tga", 0); return ProcessStr(0, -80, 0);
    case 251: return ProcessStr(0, -20, 0);
    case 253: s.Sound(0, "effect\\\xC8\xED\xB1\xE2.wav", -80); return true;                 // "effect\흡기.wav"
    case 254: s.Sound(0, "effect\\mon_\xB1\xDD\xB0\xAD\xBA\xD2\xB1\xAB.wav"); return true;  // "effect\mon_금강불괴.wav"
    case 255:
    case 256:
    case 257:
    case 258: s.Sound(10, "_enemy_hit_wind1.wav", -150); return ScriptEffect52();
    case 262: return true;
    case 269:
    case 270:
    case 271:
    case 272:
        s.Sound(6, "effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav");  // "effect\복호격.wav"
        return ScriptEffect52();
    case 273:
        s.Sound(0, "effect\\mon_\xBF\xAC\xC8\xAF.wav");  // "effect\mon_연환.wav"
        return ScriptEffect52();
    case 274: s.Sound(0, "effect\\rog_steal coin.wav"); return true;
    case 275: s.Sound(20, "effect\\rog_back stap.wav"); return true;
    case 374: return true;
    case 375: s.Bit(0x8); return true;
    case 376:
        if (s.In(10, 20)) s.Bit(0x8), s.Tint(255, 120, 50);
        return true;
    case 377:
        s.Sound(5, "effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav");  // "effect\mon_맹룡과강.wav"
        if (s.In(5, 35)) s.Bit(0x1);
        return true;
    case 378:
        if (s.In(55, 65)) s.Bit(0x1), s.Tint(100, 100, 255);
        return true;
    case 379:
        if (s.In(0, 200)) s.Tint(205 - f, 205 - f, 255);
        return true;
    case 380:
        s.Sound(25, "effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav");  // "effect\매직 크래쉬.wav"
        if (f == 30) s.Quake();
        if (s.In(30, 60)) s.Bit(0x1), s.RandomTint(255);
        return true;
    case 381: return true;
    case 382: s.Bit(0x4); return true;
    case 383:
        if (s.In(50, 80)) s.Bit(0x8), s.Tint(250 - 2 * f, 250 - 2 * f, 250);
        return true;
    case 384:
    case 395:
        s.Sound(0, "effect\\\xBC\xD2\xBF\xEF \xC3\xBC\xC0\xCE\xC1\xF6.wav");  // "effect\소울 체인지.wav"
        return true;
    case 385:
        if (s.In(40, 70)) s.Bit(0x1), s.Tint(200, 150, 50);
        return true;
    case 386: s.Sound(0, "effect\\hunter_detecting.wav"); return true;
    case 387:
        if (f == 30) s.Quake();
        if (s.In(30, 54)) s.Spin(30);
        if (s.In(30, 50) && f % 10 <= 4) s.Bit(0x1);
        return true;
    case 388: s.Sound(30, "effect\\\xBB\xFE\xC7\xC1\xBD\xB4\xC6\xC3.wav"); return true;  // "effect\샤프슈팅.wav"
    case 389:
        s.Sound(0, "effect\\\xC0\xA9\xB5\xE5\xBF\xF6\xC5\xA9.wav");  // "effect\윈드워크.wav"
        if (s.In(5, 25)) s.Bit(0x1), s.Tint(220, 250, 220);
        return true;
    case 390:
        s.Sound(0, "effect\\black_overthrust.wav");
        ProcessStr(0, -80, 0);
        return true;
    case 392:
        s.Sound(0, "effect\\kyrie_guard.wav");
        if (s.In(0, 29)) {
            s.Bit(0x8);
            const int v = f % 6 > 2 ? 250 : 100;
            s.Tint(v, v, v);
        }
        ProcessStr(0, -80, 0);
        return true;
    case 393:
        s.Sound(30, "effect\\\xBE\xD6\xB7\xCE\xBF\xEC \xB9\xDF\xC4\xAD.wav");
        return true;  // "effect\애로우 발칸.wav"
    case 396:
        s.Bit(0x1);
        s.Bit(0x8);
        s.Tint(255, 89, 182);
        return true;
    case 399:
        s.Sound(0, "effect\\\xC7\xEC\xB5\xE5 \xC5\xA9\xB7\xAF\xBD\xAC.wav");  // "effect\헤드 크러쉬.wav"
        if (s.In(20, 50)) s.Bit(0x8), s.Tint(255, 255, 200);
        return true;
    case 400:
        s.Sound(22, "effect\\\xBA\xF1\xC6\xAE \xC1\xB6\xC0\xCE\xC6\xAE.wav");  // "effect\비트 조인트.wav"
        if (s.In(20, 50)) s.Bit(0x8), s.Tint(255, 255, 255);
        return true;
    case 401:
        if (f == 20 || f == 30 || f == 40 || f == 50 || f == 60) s.Play("effect\\EF_NapalmBeat.wav");
        return true;
    case 402:
        if (s.In(5, 65)) s.Bit(0x1), s.Tint(250, 250, 200);
        return true;
    case 403:
        s.Sound(25, "effect\\swordman_provoke.wav");
        if (s.In(0, 60)) s.RandomTint(255);
        return true;
    case 408: s.Sound(0, "effect\\EF_Blessing.wav"); return true;
    case 409:
        s.Sound(0, "effect\\\xB8\xDE\xC5\xD7\xBF\xC0 \xBE\xEE\xBD\xE4\xC6\xAE.wav");  // "effect\메테오 어썰트.wav"
        if (s.In(0, 10)) s.Bit(0x1), s.Tint(255, 0, 255);
        return true;
    case 411: return true;
    case 413:
        s.Sound(5, "effect\\T_\xB3\xBB\xB7\xC1\xC2\xEF\xB1\xE2.wav");  // "effect\T_내려찍기.wav"
        if (s.In(17, 50)) s.BitValue(0x20, f - 17);
        return true;
    case 414:
        if (s.In(0, 17)) s.BitValue(0x40, 2 * f);
        return true;
    case 415:
        s.Sound(17, "effect\\EF_hit2.wav");
        s.Sound(25, "effect\\EF_hit4.wav");
        if (f >= 30) s.BitValue(0x80, f - 30);
        return true;
    case 417:
        if (s.Bit(0x100) && f < 15) s.Value(0x100, f);
        return true;
    case 419: s.Bit(0x200); return true;
    case 420:
        if (s.Bit(0x10) && f <= 45) s.Value(0x10, f);
        return true;
    case 421: s.BitValue(0x10, 45); return true;
    case 422:
        if (s.Bit(0x400) && f <= 45) s.Value(0x400, f);
        return true;
    case 423: s.BitValue(0x400, 45); return true;
    case 424: s.BitValue(0x800, std::min(f, 200)); return true;
    case 425:
        if (f >= 30) s.BitValueAlways(0x1000, f - 30);
        return true;
    case 426:
    case 458: s.BitValue(0x2000, f); return true;
    case 427:
        if (s.Bit(0x800) && f < 150) s.Value(0x800, f + 50);
        return true;
    case 432: s.Sound(25, "effect\\T_\xC0\xFC\xB1\xE2.wav"); return true;  // "effect\T_전기.wav"
    case 433: return true;
    case 435:
        s.Sound(5, "effect\\T_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav");  // "effect\T_회오리차기.wav"
        if (s.In(0, 47)) s.Spin(30);
        return true;
    case 437: return true;
    case 438: s.Sound(0, "effect\\T_\xB8\xB6\xB9\xFD\xB9\xDD\xBB\xE7.wav"); return true;  // "effect\T_마법반사.wav"
    case 439: return true;
    case 440:
        s.Sound(0, "effect\\\xBE\xC6\xBC\xFB\xC7\xC1\xC6\xBC\xBF\xC0.wav");  // "effect\아숨프티오.wav"
        ProcessStr(0, -80, 0);
        return true;
    case 442:
        // The footprints of the character read the frame's low byte beside the bit.
        if (s.Bit(0x8000)) {
            s.Value(0x8000, f & 0xFF);
            if (auto* actor = dynamic_cast<CGameActor*>(s.Master())) actor->m_trailFrame = static_cast<uint8_t>(f);
        }
        return true;
    case 444:
        s.Sound(0,
                "effect\\T_\xC8\xBF\xB0\xFA\xC0\xBD"
                "1.wav");
        return true;  // "effect\T_효과음1.wav"
    case 445:
        s.Sound(30,
                "effect\\T_\xC8\xB8\xC7\xC7"
                "2.wav");  // "effect\T_회피2.wav"
        if (f >= 36) s.BitValue(0x10000, f - 35);
        return true;
    case 446:
        s.BitValue(0x20000, f & 0xFF);
        if (s.In(0, 24)) s.BitValue(0x40, f + 11);
        return true;
    case 449:
        if (s.Bit(0x4000) && f <= 50) s.Value(0x4000, f);
        return true;
    case 450: return true;
    case 457: {
        s.Sound(5, "effect\\T_\xB3\xAF\xB6\xF3\xC2\xF7\xB1\xE2.wav");  // "effect\T_날라차기.wav"
        auto* actor = dynamic_cast<CGameActor*>(s.Master());
        if (f == 5 && s.Master()) {
            s.Master()->m_stateId = 27;
            if (actor) actor->SetTimedMotion(96, 5, 5, 96, 5, 1, 25, 0);
        }
        if (f == 35 && s.Master() && s.Master()->m_stateId == 27) s.Master()->m_stateId = 2;
        return true;
    }
    case 459:
        if (s.In(0, 50)) s.Spin(14);
        return true;
    case 460: s.Sound(5, "ice_titan_attack.wav"); return true;
    case 461:
    case 465: return true;
    case 462: s.Sound(15, "effect\\T_\xC8\xB8\xC7\xC7.wav"); return true;  // "effect\T_회피.wav"
    case 463:
        if (f == 15) {
            s.Play("effect\\T_\xC8\xB8\xC7\xC7.wav");  // "effect\T_회피.wav"
            if (s.Master()) s.Master()->m_stateId = 37;
            if (auto* actor = dynamic_cast<CGameActor*>(s.Master())) actor->SetTimedMotion(96, 2, 2, 96, 2, 1, 25, 0);
        }
        return true;
    case 464: s.Sound(0, "effect\\REVERBERATION.wav"); return true;
    case 466:
        s.Sound(5, "effect\\T_\xB5\xB9\xB7\xC1\xC2\xF7\xB1\xE2.wav");  // "effect\T_돌려차기.wav"
        if (s.In(14, 49)) s.BitValue(0x40, f - 14);
        return true;
    case 474: s.Bit(0x2); return true;
    case 488:
        s.Sound(5, "effect\\T_\xBE\xC8\xB6\xF4\xC7\xD1\xB8\xB6\xB9\xFD.wav");  // "effect\T_안락한마법.wav"
        if (f < 200)
            s.BitValue(0x800, f);
        else if (f < 400)
            s.BitValue(0x800, 400 - f);
        return true;
    case 200: ScriptEffect200("effect\\ring_blue.tga", 0); return true;
    case 201: ScriptEffect201("effect\\pikapika2.bmp", 0); return true;
    case 202: ScriptEffect202(0); return true;
    case 203: ScriptEffect203(1, 0); return true;
    case 222: ScriptEffect222("effect\\ring_black.tga"); return true;
    case 223: ScriptEffect223("effect\\ring_white.tga", 2); return true;
    case 224: ScriptEffect224(); return true;
    case 225: ScriptEffect223("effect\\ring_red.tga", 0); return true;
    case 228: ScriptEffect228(0); return true;
    case 236: ScriptEffect223("effect\\ring_blue.tga", 0); return true;
    case 237: ScriptEffect223("effect\\magic_green.tga", 0); return true;
    case 238: ScriptEffect223("effect\\ring_white.tga", 0); return true;
    case 239: ScriptEffect239("effect\\ring_red.tga", 0); return true;
    case 240: ScriptEffect239("effect\\ring_blue.tga", 0); return true;
    case 241: ScriptEffect239("effect\\magic_green.tga", 0); return true;
    case 242: ScriptEffect242("effect\\aaa copy.bmp", 1); return true;
    case 252: ScriptEffect222("effect\\ring_yellow.tga"); return true;
    case 261: ScriptEffect261("effect\\ring_yellow.tga", 0); return true;
    case 263: ScriptEffect223("effect\\ring_yellow.tga", 1); return true;
    case 264:
        for (int i = 0; i < 5; ++i) ScriptEffect264();
        return true;
    case 265: ScriptEffect265(); return true;
    case 266:
        for (int i = 0; i < 24; ++i) ScriptEffect262("effect\\lens1.tga", 1);
        return true;
    case 267: ScriptEffect267(0); return true;
    case 276:
        for (int i = 0; i < 20; ++i) ScriptEffect276("effect\\lens2.tga", 2);
        return true;
    case 277: ScriptEffect277("effect\\ring_blue.tga", 0); return true;
    case 278: ScriptEffect278("effect\\zz.bmp", 1); return true;
    case 279: ScriptEffect278("effect\\pocket.bmp", 3); return true;
    case 280: ScriptEffect280("effect\\twirl.bmp", 8); return true;
    case 281: ScriptEffect278("", 2); return true;
    case 282: ScriptEffect278("effect\\twirl.bmp", 7); return true;
    case 283: ScriptEffect283("effect\\safeline.bmp", 0); return true;
    case 284: ScriptEffect278("", 5); return true;
    case 285: ScriptEffect280("effect\\twirl.bmp", 4); return true;
    case 286: ScriptEffect278("effect\\melody_b.bmp", 0); return true;
    case 287: ScriptEffect277("effect\\ring_red.tga", 1); return true;
    case 288: ScriptEffect278("", 8); return true;
    case 289: ScriptEffect278("effect\\idun_apple.bmp", 6); return true;
    case 290: ScriptEffect277("effect\\ring_red.tga", 0); return true;
    case 291: ScriptEffect278("effect\\melody_a.bmp", 0); return true;
    case 292: ScriptEffect277("effect\\magic_green.tga", 2); return true;
    case 293: ScriptEffect278("effect\\kiss.bmp", 4); return true;
    case 294: ScriptEffect277("effect\\safeline.bmp", 4); return true;
    case 295: ScriptEffect295(1); return true;
    case 296: ScriptEffect295(0); return true;
    case 394:
        for (int k = 0; k <= 36; k += 9) ScriptEffect346("effect\\fire_ivy.bmp", k, 1);
        return true;
    case 397: ScriptEffect200("effect\\ring_blue.tga", 0); return true;
    case 398: ScriptEffect201("effect\\pikapika2.bmp", 0); return true;
    case 404: ScriptEffect242("effect\\spiderweb.tga", 2); return true;
    case 405: ScriptEffect318("effect\\ring_white.tga", 2); return true;
    case 412: ScriptEffect412(); return true;
    case 416: ScriptEffect416("effect\\emp shock.tga"); return true;
    case 418: ScriptEffect418(2, 2); return true;
    case 430: ScriptEffect430(3); return true;
    case 436: ScriptEffect436("effect\\white02.bmp"); return true;
    case 441: ScriptEffect441(); return true;
    case 447: ScriptEffect326("effect\\foot_l2.tga", 1); return true;
    case 448: ScriptEffect326("effect\\foot_r2.tga", 1); return true;
    case 453: ScriptEffect453(0); return true;
    case 454: ScriptEffect454(0); return true;
    case 455: ScriptEffect203(2, 1); return true;
    case 475: ScriptEffect334(1); return true;
    case 476: ScriptEffect334(2); return true;
    case 477: ScriptEffect334(3); return true;
    case 478: ScriptEffect334(4); return true;
    case 479: ScriptEffect334(5); return true;
    case 480: ScriptEffect334(6); return true;
    case 481: ScriptEffect334(7); return true;
    case 482: ScriptEffect334(8); return true;
    case 483: ScriptEffect334(9); return true;
    case 484: ScriptEffect334(10); return true;
    case 485: ScriptEffect418(2, 1); return true;
    case 486: ScriptEffect418(2, 0); return true;
    case 487: ScriptEffect487("effect\\ring_black.tga"); return true;
    default:
        handled = m_effectId == 105 || m_effectId == 161 || m_effectId == 198 || m_effectId == 443 ||
                  m_effectId == 489 || m_effectId == 490;
        return true;
    }
}

bool CScriptedEffect::ProcessIds300() {
    Steps s(*this);
    const int f = s.f;
    switch (m_effectId) {
    case 300: s.Sound(0, "apocalips_attack.wav"); return true;
    case 303:
        if (f == 44) s.Quake(), s.Play("effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav");  // "effect\연주붕격.wav"
        if (s.In(20, 120)) s.Bit(0x8), s.Tint(255, 255, 150);
        return true;
    case 305: s.Sound(0, "effect\\p_success.wav"); return ScriptEffect52();
    case 306: s.Sound(0, "effect\\p_failed.wav"); return ScriptEffect52();
    case 311:
        s.Sound(0, "effect\\\xB0\xED\xBC\xBA\xB9\xE6\xB0\xA1.wav");
        return ScriptEffect52();  // "effect\고성방가.wav"
    case 373: ScriptEffect373(); return true;
    case 301: ScriptEffect301(); return true;
    case 307: ScriptEffect307("effect\\cloud11.tga", 0); return true;
    case 308:
        ScriptEffect298("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB5\xB9.bmp", 2);
        return true;  // "유저인터페이스\item\돌.bmp"
    case 309: ScriptEffect309(); return true;
    case 322: ScriptEffect307("effect\\cloud11.tga", 1); return true;
    case 323: ScriptEffect307("effect\\cloud11.tga", 2); return true;
    case 324: ScriptEffect307("effect\\cloud11.tga", 10); return true;
    case 333: ScriptEffect333(); return true;
    case 358: ScriptEffect358(0); return true;
    case 359: ScriptEffect358(1); return true;
    case 360: ScriptEffect358(2); return true;
    case 330: ScriptEffect330(0); return true;
    case 343:
        if (f == 0) s.Play("effect\\EF_BeginSpell.wav");
        return true;
    case 361:
        s.Sound(20, "effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav");  // "effect\기공포.wav"
        if (s.In(0, 10)) s.Bit(0x1), s.Tint(255, 0, 255);
        return true;
    case 365: s.Sound(3, "effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav"); return true;  // "effect\프레셔.wav"
    case 366:
        s.Sound(22, "effect\\\xBC\xBC\xC5\xA9\xB8\xAE\xC6\xC4\xC0\xCC\xBD\xBA.wav");  // "effect\세크리파이스.wav"
        if (s.In(20, 40)) s.Bit(0x8), s.Tint(255, 200, 200);
        return true;
    case 368:
        s.Bit(0x1);
        s.Tint(255, 100, 100);
        return true;
    case 369:
        s.Sound(0, "effect\\knight_twohandquicken.wav", 0, false);
        s.Tint(255, 255, 160);
        return ProcessStr(0, -80, 0);
    case 302: ScriptEffect302(); return true;
    case 304: ScriptEffect304("effect\\Magic_Violet.tga", 0); return true;
    case 312: ScriptEffect312("effect\\alpha_down.tga", 0); return true;
    case 313: ScriptEffect253("effect\\ring_white.tga", 0); return true;
    case 314: ScriptEffect314("effect\\ring_purple.tga"); return true;
    case 315: ScriptEffect315("effect\\alpha_down.tga"); return true;
    case 316: ScriptEffect316(); return true;
    case 317: ScriptEffect317(0); return true;
    case 318: ScriptEffect318("effect\\ring_red.tga", 0); return true;
    case 319: ScriptEffect318("effect\\alpha_down.tga", 1); return true;
    case 320: ScriptEffect312("effect\\alpha_down.tga", 1); return true;
    case 321: ScriptEffect321("effect\\ring_blue.tga"); return true;
    case 325: ScriptEffect253("effect\\ring_white.tga", 1); return true;
    case 326: ScriptEffect326("effect\\foot_l_b.tga", 0); return true;
    case 327: ScriptEffect326("effect\\foot_r_b.tga", 0); return true;
    case 328: ScriptEffect328(0); return true;
    case 329: ScriptEffect329(); return true;
    case 331: ScriptHealGlow("effect\\white02.bmp", 0); return true;
    case 332: ScriptHealGlow("effect\\white02.bmp", 1); return true;
    case 334: ScriptEffect334(0); return true;
    case 335: ScriptEffect335(0); return true;
    case 336: ScriptEffect336("effect\\guardK.tga", 0); return true;
    case 339: ScriptEffect339("effect\\ring_yellow.tga"); return true;
    case 340: ScriptEffect340("effect\\white02.bmp"); return true;
    case 341: ScriptEffect317(3); return true;
    case 342: ScriptEffect342("effect\\ring_red.tga"); return true;
    case 344: ScriptEffect344(); return true;
    case 345: ScriptEffect345("effect\\wing003.bmp"); return true;
    case 362: ScriptEffect202(1); return true;
    case 363: ScriptEffect363(0); return true;
    case 364: ScriptEffect363(1); return true;
    case 367: ScriptEffect367(); return true;
    case 370: ScriptEffect278("effect\\cross_old.bmp", 9); return true;
    default: return true;  // 357 has no script
    }
}

bool CScriptedEffect::ProcessIds491() {
    Steps s(*this);
    const int f = s.f;
    switch (m_effectId) {
    case 491:
    case 492:
    case 507:
    case 508:
    case 646:
    case 649:
    case 670:
    case 699:
    case 704:
    case 705:
    case 706:
    case 709:
    case 721:
    case 731: return s.Str();
    case 569:
    case 603:
    case 717:
    case 959:
    case 960:
    case 964:
    case 965:
    case 966:
    case 967: return ScriptEffect52();
    case 792: ScriptEffect792(); return true;
    case 494: ScriptEffect249("effect\\\xC5\xE4\xB8\xB6.bmp"); return true;  // "effect\토마.bmp"
    case 520: ScriptEffect520("effect\\shield_boomerang.bmp"); return true;
    case 541:
        ScriptEffect298(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xF6\xBC\xAD\xC5\xA9\xC6\xF7\xBC\xC7.bmp",
            1);
        return true;  // "유저인터페이스\item\버서크포션.bmp"
    case 557: ScriptEffect557(0, 0, 0); return true;
    case 558: ScriptEffect557(1, 0, 0); return true;
    case 559: ScriptEffect557(0, 1, 0); return true;
    case 560: ScriptEffect557(1, 1, 0); return true;
    case 581: ScriptEffect307("effect\\cloud11.tga", 11); return true;
    case 600:
        ScriptEffect298(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xA3\xB3\xD1\xB3\xAA\xC0\xCC\xC7\xC1.bmp",
            3);
        return true;  // "유저인터페이스\item\베넘나이프.bmp"
    case 613:
        ScriptEffect298("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBC\xF6\xB8\xAE\xB0\xCB.bmp",
                        3);
        return true;  // "유저인터페이스\item\수리검.bmp"
    case 614:
        ScriptEffect298(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp", 3);
        return true;  // "유저인터페이스\item\쿠나이_독.bmp"
    case 615:
        ScriptEffect298(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC7\xB3\xB8\xB6_\xBF\xAD\xC8\xAD.bmp", 3);
        return true;  // "유저인터페이스\item\풍마_열화.bmp"
    case 616: ScriptEffect298("effect\\coin_a.bmp", 3); return true;
    case 719: ScriptEffect307("effect\\cloud11.tga", 12); return true;
    case 774:
        ScriptEffect249(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xE8\xC6\xB2\xBE\xD7\xBD\xBA.bmp");
        return true;  // "유저인터페이스\item\배틀액스.bmp"
    case 819: ScriptEffect232(2); return true;
    case 914:
        ScriptEffect298(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC6\xF8\xC5\xBA\xB9\xF6\xBC\xB8\xC6\xF7\xC0\xDA.bmp",
            1);
        return true;  // "유저인터페이스\item\폭탄버섯포자.bmp"
    case 887: ScriptEffect330(8); return true;
    case 772: ScriptEffect20(1); return true;
    case 924: ScriptEffect20(1); return true;
    case 942: ScriptEffect942(); return true;
    case 756: ScriptEffect756(); return true;
    case 619: ScriptEffect79(2); return true;
    case 732: ScriptEffect732(); return true;
    case 725: ScriptEffect119(2); return true;
    case 778: ScriptEffect119(3); return true;
    case 780: ScriptEffect119(4); return true;
    case 601: ScriptEffect601(); return true;
    case 622: ScriptEffect622(); return true;
    case 801: ScriptEffect27(3); return true;
    case 744: ScriptEffect120(); return true;
    case 751: ScriptEffect751(); return true;
    case 795: ScriptEffect102(); return true;
    case 926: ScriptEffect926(); return true;
    case 824: ScriptEffect824(); return true;
    case 925: ScriptEffect925(); return true;
    case 493:
        if (s.In(0, 80)) s.Blink(255, 0, 255);
        return true;
    case 495:
    case 770:
    case 820:
    case 869:
        if (f == 1 || f == 11 || f == 21 || f == 31)
            s.Play("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav");  // "effect\복호격.wav"
        return true;
    case 496:
        if (s.In(10, 30)) s.Blink(250, 250, 250);
        return true;
    case 497:
    case 498:
    case 499: return true;
    case 500:
        if (s.In(0, 30)) s.Blink(0, 0, 255, true);
        return true;
    case 501:
    case 775: {
        s.Sound(0, "effect\\EF_BeginSpell.wav");
        const int state = s.Master() ? s.Master()->m_stateId : -1;
        if (state == 0 || (m_effectId == 775 && state == 2)) s.Spin(CastSpin(f));
        return true;
    }
    case 502:
        s.Sound(0, "effect\\EF_BeginSpell.wav");
        if (s.In(0, 140)) s.Blink(250, 250, 100, true);
        return true;
    case 503:
        s.Follow();
        s.Sound(0, "effect\\T_\xC4\xB3\xBD\xBA\xC6\xC3.wav");  // "effect\T_캐스팅.wav"
        s.Sound(145, "effect\\T_\xBF\xB5\xC8\xA5.wav", -50);   // "effect\T_영혼.wav"
        return true;
    case 505:
        s.SoundNoCopy(0, "effect\\priest_suffragium.wav");
        if (s.In(10, 35)) s.Blink(250, 250, 100);
        return true;
    case 512:
    case 835:
        if (f == 44) {
            s.Quake();
            if (m_effectId == 512) s.Play("effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav");  // "effect\연주붕격.wav"
        }
        if (s.In(20, 100)) s.Bit(0x8), s.Tint(255, 255, 150);
        return true;
    case 515:
    case 516: return true;
    case 518: s.Sound(30, "effect\\wizard_fire_pillar_b.wav"); return true;
    case 521:
        if (s.In(10, 50)) s.Blink(255, 0, 0, true);
        return true;
    case 537:
        if (f == 5) s.Quake();
        return true;
    case 538:
        if (s.In(0, 30)) s.Blink(0, 255, 0, true);
        return true;
    case 539: return true;
    case 540:
        if (s.In(0, 15)) s.BitValue(0x10, 45 - 3 * f);
        return true;
    case 542:
        if (s.In(0, 150)) s.BitValue(0x4000, f / 3);
        return true;
    case 543:
        if (s.In(0, 199) && s.Bit(0x4000)) {
            if (f <= 25) s.Value(0x4000, f);
            if (s.In(151, 175)) s.Value(0x4000, 175 - f);
        }
        return true;
    case 544: s.BitValue(0x40000, f <= 200 ? f / 8 : 25); return true;
    case 547: s.Sound(10, "effect\\T_\xB9\xD9\xB6\xF7\xB8\xB6\xB9\xFD.wav"); return true;  // "effect\T_바람마법.wav"
    case 548:
        if (s.In(0, 16)) s.BitValueAlways(0x40000, 3 * f);
        return true;
    case 549:
        if (s.In(0, 16)) s.BitValueAlways(0x4000, 3 * f);
        return true;
    case 550:
        if (s.In(31, 50)) s.BitValueAlways(0x2000, f);
        return true;
    case 553:
    case 769:
        if (f == 5 || f == 20 || f == 35 || f == 50 || f == 65)
            s.Play("effect\\T_\xB3\xAF\xB6\xF3\xC2\xF7\xB1\xE2.wav",
                   static_cast<float>(5 - f));  // "effect\T_날라차기.wav"
        return true;
    case 555:
        s.Sound(0, "effect\\T_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav");
        return true;  // "effect\T_에너지방출.wav"
    case 563:
        if (s.In(0, 99) && f % 5 == 0) s.Quake();
        return true;
    case 565: s.Sound(0, "effect\\h_moonlight_1.wav"); return s.Str();
    case 566: s.Sound(0, "effect\\h_moonlight_2.wav"); return s.Str();
    case 567: s.Sound(0, "effect\\h_moonlight_3.wav"); return s.Str();
    case 568: s.Sound(0, "levelup.wav"); return s.Str();
    case 572:
        s.Sound(10, "effect\\T_\xB5\xFB\xB5\xED\xC7\xD1\xB8\xB6\xB9\xFD.wav");
        return true;  // "effect\T_따듯한마법.wav"
    case 573:
    case 574:
    case 575:
    case 582: return true;
    case 584: s.Sound(5, "effect\\\xC7\xAE\xB9\xF6\xBD\xBA\xC5\xCD.wav"); return true;  // "effect\풀버스터.wav"
    case 630:
        s.Sound(0, "effect\\\xB1\xD7\xB8\xB2\xC0\xDA\xBA\xA3\xB1\xE2.wav");
        return true;                                                                    // "effect\그림자베기.wav"
    case 632: s.Sound(0, "effect\\\xBE\xC8\xB0\xB3\xBA\xA3\xB1\xE2.wav"); return true;  // "effect\안개베기.wav"
    case 633: s.Sound(0, "effect\\\xC0\xCF\xBC\xB6.wav"); return true;                  // "effect\일섬.wav"
    case 637:
        s.Sound(10, "effect\\\xB5\xA5\xBD\xBA\xC6\xE4\xB6\xF3\xB5\xB5.wav");
        return true;  // "effect\데스페라도.wav"
    case 643:
        s.Sound(20, "effect\\\xB7\xA1\xC7\xC7\xB5\xE5\xBB\xFE\xBF\xF6.wav");
        return true;  // "effect\래피드샤워.wav"
    case 644:
        s.Sound(0, "effect\\\xB8\xC5\xC1\xF6\xC4\xC3\xBA\xED\xB8\xB4.wav");
        return true;  // "effect\매지컬블릿.wav"
    case 648:
        s.Sound(25, "effect\\\xC6\xAE\xB8\xAE\xC7\xC3\xBE\xD7\xBC\xC7.wav");
        return true;  // "effect\트리플액션.wav"
    case 797: s.SoundNoCopy(0, "effect\\wl_siennaexecrate.wav"); return true;
    case 590:
    case 592:
    case 697:
    case 698:
    case 945: return true;
    case 593:
    case 594:
    case 595:
    case 596:
    case 597:
    case 598: s.Sound(0, "_heal_effect.wav"); return s.Str();
    case 599:
        s.SoundNoCopy(5, "effect\\EF_BeginSpell.wav");
        if (s.In(5, 25)) s.Blink(250, 250, 100);
        return true;
    case 602:
        s.Sound(20, "effect\\ef_hit6.wav");
        if (f >= 21) {
            s.BitValueAlways(0x2000, f);
            if (f % 2 == 0)
                s.Tint(250, 50, 50);
            else
                s.Tint(255, 255, 255);
        }
        return true;
    case 605:
        if (f == 0) s.Stop(604);
        return true;
    case 608: s.Sound(45, "_heal_effect.wav"); return s.Str();
    case 609: s.Sound(50, "caramel_die.wav"); return s.Str();
    case 610: s.Sound(0, "_heal_effect.wav"); return true;
    case 611: s.Sound(0, "caramel_die.wav"); return true;
    case 612: return s.Str();
    case 618:
    case 620: return true;
    case 621: s.Sound(0, "effect\\\xC7\xB3\xC0\xCE.wav"); return true;                    // "effect\풍인.wav"
    case 623: s.Sound(28, "effect\\\xC7\xC7\xBE\xEE\xBD\xCC\xBC\xA6.wav"); return true;   // "effect\피어싱샷.wav"
    case 624: s.Sound(1, "effect\\t_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav"); return true;  // "effect\t_바람방출.wav"
    case 625:
        if (f % 4 == 0) s.BitValue(0x4000, 20);
        return true;
    case 626:
        if (f % 4 == 0) s.BitValue(0x40000, 20);
        return true;
    case 627: s.Sound(21, "effect\\\xB5\xF0\xBD\xBA\xBE\xCF.wav"); return true;         // "effect\디스암.wav"
    case 628: s.Sound(0, "effect\\\xB4\xF5\xBD\xBA\xC6\xAE\xBC\xA6.wav"); return true;  // "effect\더스트샷.wav"
    case 635: s.Sound(0, "effect\\\xC6\xF8\xBF\xB0\xB7\xE6.wav"); return s.Str();       // "effect\폭염룡.wav"
    case 636: s.Sound(0, "effect\\\xBA\xF9\xC1\xA4\xB6\xF4.wav"); return s.Str();       // "effect\빙정락.wav"
    case 650:
    case 651:
    case 687:
    case 688:
    case 695: return true;
    case 652:
        if (f == 0) s.Play("effect\\EF_hit2.wav"), s.DamageMark(0xFFFF0000u);
        return true;
    case 653:
        if (f == 0) s.DamageMark(0xFFFF0000u);
        return true;
    case 654:
        if (f == 0) s.DamageMark(0xFFFF00FFu);
        return true;
    case 655: s.BitValue(0x80000, std::min(f, 200)); return true;
    case 656:
        if (s.In(0, 39)) s.BitValue(0x80000, 200 - 5 * f);
        return true;
    case 666:
        s.Sound(0, "effect\\earth_quake.wav");
        if (f == 0 || f == 35 || f == 70) s.Quake();
        return true;
    case 667: s.BitValue(0x2, f <= 24 ? 8 * f : 200); return true;
    case 668:
        if (f == 1) s.Play("effect\\dragonfear.wav"), s.Quake();
        return s.Str();
    case 669: s.Sound(1, "effect\\wideb.wav"); return s.Str();
    case 676: s.Sound(10, "effect\\EF_DecAgility.wav"); return true;
    case 677: s.Sound(1, "effect\\wideb.wav"); return s.Str();
    case 681:
    case 700:
    case 703:
    case 710:
    case 711:
    case 712:
    case 715:
    case 716:
    case 718: return true;
    case 708: s.SoundNoCopy(0, "effect\\wizard_stormgust.wav"); return s.Str();
    case 720:
    case 733:
        s.Sound(20, "effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav");  // "effect\기공포.wav"
        if (s.In(0, 10)) {
            s.Bit(0x1);
            if (m_effectId == 720)
                s.Tint(205, 205, 0);
            else
                s.Tint(155, 155, 255);
        }
        return true;
    case 722: return s.Str();
    case 723:
        s.Follow();
        s.Play("hundred.wav");
        return true;
    case 724: s.Sound(1, "effect\\wl_siennaexecrate.wav"); return true;
    case 726:
        s.Sound(10, "effect\\t_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav");
        return true;  // "effect\t_에너지방출.wav"
    case 727:
    case 728:
    case 734:
    case 745:
    case 746:
    case 747:
    case 748: {
        s.Follow();
        const char* file = m_effectId == 727   ? "crimson_r.wav"
                           : m_effectId == 728 ? "hell_in.wav"
                           : m_effectId == 734 ? "chainlight.wav"
                           : m_effectId == 745 ? "aimed.wav"
                           : m_effectId == 746 ? "arrowstorm.wav"
                                               : "lauagnus.wav";
        s.SoundNoCopy(1, file);
        return s.Str();
    }
    case 749: s.Follow(); return s.Str();
    case 750:
        if (s.In(10, 40)) {
            if (f % 2 == 0) s.Bit(0x1);
            s.Tint(155, 155, 255);
        }
        return true;
    case 753: s.SoundNoCopy(1, "effect\\\xBB\xFE\xC7\xC1\xBD\xB4\xC6\xC3.wav"); return true;  // "effect\샤프슈팅.wav"
    case 754: return true;
    case 768:
        if (s.In(0, 30)) s.Blink(255, 0, 255, true);
        return true;
    case 771:
        if (f == 1) {
            s.Play("effect\\assasin_enchantpoison.wav", 0, false);
            s.Play("effect\\EF_PoisonAttack.wav", 0, false);
        }
        return true;
    case 776:
        s.SoundNoCopy(45, "effect\\\xB5\xA5\xBD\xBA\xC6\xE4\xB6\xF3\xB5\xB5.wav");
        return true;  // "effect\데스페라도.wav"
    case 777:
    case 779:
        if (s.In(0, 60)) s.Blink(155, 155, 255, true);
        return true;
    case 781: s.Sound(5, "effect\\MAGNETICFIELD.wav"); return true;
    case 782:
        if (s.In(10, 30)) s.Blink(250, 250, 0);
        return true;
    case 786:
        if (s.In(10, 90)) s.Blink(250, 250, 250);
        return true;
    case 791:
    case 928:
        if (m_effectId == 791) s.SoundNoCopy(0, "ice_titan_attack.wav");
        if (s.In(6, 40)) s.Blink(0, 0, 255, true);
        return true;
    case 794: s.SoundNoCopy(0, "effect\\INFRAREDSCAN.wav"); return true;
    case 796:
    case 798:
    case 800:
    case 899:
    case 803:
    case 808: return true;
    case 807:
        s.Sound(0, "effect\\EF_Bash.wav");
        s.SoundNoCopy(35, "effect\\rog_intimidate.wav");
        return true;
    case 810: s.SoundNoCopy(25, "effect\\triangle.wav"); return true;
    case 799:
        s.SoundNoCopy(6, "effect\\wl_stasis.wav");
        if (s.In(6, 40)) s.Blink(0, 0, 255);
        return true;
    case 802: s.SoundNoCopy(6, "effect\\wl_whiteimprison.wav"); return true;
    case 804:
        if (f == 0 || f == 40 || f == 80) s.Quake();
        return true;
    case 805:
        s.SoundNoCopy(0, "effect\\EF_BeginSpell.wav");
        if (f % 5 == 0 || f % 5 == 1) s.Bit(0x1);
        s.RandomTint(256);
        return true;
    case 812:
        if (s.In(6, 60)) s.Tint(f, f, f);
        return true;
    case 813:
    case 814:
    case 815:
    case 816:
    case 817:
    case 818: return s.Str();
    case 822:
    case 828:
    case 827:
    case 829:
    case 831:
    case 834:
    case 836:
    case 904:
    case 846:
    case 854:
    case 858:
    case 880:
    case 881:
    case 883:
    case 888:
    case 893:
    case 921:
    case 931:
    case 939: return true;
    case 825: s.SoundNoCopy(1, "effect\\dimension.wav"); return true;
    case 823: s.Bit(0x100000); return true;
    case 830: s.SoundNoCopy(1, "effect\\EF_BeginSpell.wav"); return true;
    case 832:
    case 943:
        if (s.In(4, 52)) {
            if (f % 2 != 0) {
                s.Tint(255, 255, 255);
            } else {
                s.Bit(0x8);
                s.Bit(0x1);
                if (m_effectId == 832)
                    s.Tint(5, 5, 255);
                else
                    s.Tint(55, 255, 55);
            }
        }
        return true;
    case 837: s.Spin(12, true); return true;
    case 847:
    case 848:
    case 864:
        if (s.In(4, 90)) {
            if (f % 2 != 0) {
                s.Tint(255, 255, 255);
            } else {
                s.Bit(0x1);
                if (m_effectId == 847)
                    s.Tint(255, 89, 182);
                else
                    s.Tint(182, 89, 255);
            }
        }
        return true;
    case 882: s.Sound(10, "effect\\LG_EXEEDBREAK.wav"); return true;
    case 908:
        if (f == 0) s.Follow();
        return true;
    case 909: s.Sound(10, "effect\\LG_BANDING.wav"); return true;
    case 910: s.Sound(10, "effect\\LG_INSPIRATION.wav"); return true;
    case 885: s.Sound(5, "effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav"); return true;  // "effect\mon_맹룡과강.wav"
    case 886:
    case 936:
    case 937:
    case 938:
        s.BitValueAlways(0x1000, f);
        if (s.In(0, 30)) {
            s.Bit(0x1);
            s.Bit(0x8);
            switch (m_effectId) {
            case 886: s.Tint(0, 0, 255); break;
            case 936: s.Tint(255, 0, 0); break;
            case 937: s.Tint(255, 255, 0); break;
            default: s.Tint(80, 40, 0); break;
            }
        }
        return true;
    case 889: s.Sound(5, "effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav"); return true;  // "effect\mon_맹룡과강.wav"
    case 890: {
        const float step = f <= 7    ? 12
                           : f <= 15 ? 18
                           : f <= 20 ? 24
                           : f <= 25 ? 48
                           : f <= 32 ? 24
                           : f <= 37 ? 18
                           : f <= 45 ? 12
                                     : 0;
        if (step != 0) s.Spin(step);
        return true;
    }
    case 894:
    case 905:
        if (f == 3) s.Follow();
        return true;
    case 906:
        s.Sound(3, "effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav");  // "effect\프레셔.wav"
        s.Sound(25, "effect\\LG_SHIELDPRESS.wav");
        return true;
    case 907:
        s.Sound(26, "effect\\LG_PINPOINTATTACK.wav");
        if (f % 4 == 0 || f % 4 == 1) s.Bit(0x2);
        return true;
    case 930:
        s.Sound(3, "effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav");  // "effect\프레셔.wav"
        s.Sound(
            22,
            "effect\\S\xB9\xD9\xB7\xB9\xC6\xBC\xB8\xA3\xBD\xBA\xC7\xC7\xBE\xEE.wav");  // "effect\S바레티르스피어.wav"
        return true;
    case 934:
        if (s.In(10, 34) && (f % 4 == 0 || f % 4 == 1)) s.Bit(0x1), s.Bit(0x8);
        return true;
    case 944:
        s.SoundNoCopy(1, "effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav");
        return true;  // "effect\매직 크래쉬.wav"
    case 963: s.Tint(105, 105, 105); return true;
    case 504: ScriptEffect228(1); return true;
    case 506: ScriptEffect506("effect\\whitelight.tga", 0); return true;
    case 509: ScriptEffect363(2); return true;
    case 510: ScriptEffect328(1); return true;
    case 513: ScriptEffect513(); return true;
    case 514: ScriptEffect514("effect\\ring_blue.tga"); return true;
    case 517: ScriptEffect517("effect\\white02.bmp"); return true;
    case 519: ScriptEffect363(3); return true;
    case 522: ScriptEffect522(); return true;
    case 523: ScriptEffect348("effect\\Tarot01.tga", 1); return true;
    case 524: ScriptEffect348("effect\\Tarot02.tga", 1); return true;
    case 525: ScriptEffect348("effect\\Tarot03.tga", 1); return true;
    case 526: ScriptEffect348("effect\\Tarot04.tga", 1); return true;
    case 527: ScriptEffect348("effect\\Tarot05.tga", 1); return true;
    case 528: ScriptEffect348("effect\\Tarot06.tga", 1); return true;
    case 529: ScriptEffect348("effect\\Tarot07.tga", 1); return true;
    case 530: ScriptEffect348("effect\\Tarot08.tga", 1); return true;
    case 531: ScriptEffect348("effect\\Tarot09.tga", 1); return true;
    case 532: ScriptEffect348("effect\\Tarot10.tga", 1); return true;
    case 533: ScriptEffect348("effect\\Tarot11.tga", 1); return true;
    case 534: ScriptEffect348("effect\\Tarot12.tga", 1); return true;
    case 535: ScriptEffect348("effect\\Tarot13.tga", 1); return true;
    case 536: ScriptEffect348("effect\\Tarot14.tga", 1); return true;
    case 545: ScriptEffect363(4); return true;
    case 546: ScriptEffect543("effect\\white02.bmp", 2); return true;
    case 551: ScriptEffect551(0); return true;
    case 552: ScriptEffect552("effect\\ring_blue.tga"); return true;
    case 554: ScriptEffect348("effect\\freeze_a.bmp", 2); return true;
    case 556: ScriptEffect556("effect\\thunder_ball_0001.bmp", 1); return true;
    case 561: ScriptEffect561(0); return true;
    case 562: ScriptEffect561(1); return true;
    case 564: ScriptEffect342("effect\\ring_red.tga"); return true;
    case 604: ScriptEffect453(2); return true;
    case 606: ScriptEffect267(2); return true;
    case 607: ScriptEffect267(1); return true;
    case 629: ScriptEffect228(3); return true;
    case 665: ScriptEffect665(); return true;
    case 671: ScriptEffect242("effect\\hanmoon1.tga", 3); return true;
    case 672: ScriptEffect242("effect\\hanmoon2.tga", 3); return true;
    case 673: ScriptEffect335(2); return true;
    case 674: ScriptEffect278("effect\\curse.bmp", 6); return true;
    case 675: ScriptEffect336("effect\\guardK.tga", 2); return true;
    case 678: ScriptEffect202(2); return true;
    case 679: ScriptEffect200("effect\\ring_white.tga", 1); return true;
    case 680: ScriptEffect201("effect\\pikapika2.bmp", 1); return true;
    case 689: ScriptEffect689(0); return true;
    case 690: ScriptEffect689(1); return true;
    case 691: ScriptEffect689(2); return true;
    case 692: ScriptEffect202(3); return true;
    case 693: ScriptEffect348("effect\\glow01.bmp", 14); return true;
    case 694: ScriptEffect348("effect\\glow02.bmp", 14); return true;
    case 696: ScriptEffect689(3); return true;
    case 701: ScriptEffect348("effect\\glow11.bmp", 15); return true;
    case 702: ScriptEffect348("effect\\glow12b .bmp", 14); return true;
    case 713: ScriptEffect713(0); return true;
    case 714: ScriptEffect713(1); return true;
    case 735: ScriptEffect228(10); return true;
    case 736: ScriptEffect228(11); return true;
    case 737: ScriptEffect228(12); return true;
    case 738: ScriptEffect228(13); return true;
    case 755:
        ScriptEffect348(
            "effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
            "1-3.bmp",
            19);
        return true;  // "effect\마법진1-3.bmp"
    case 757: ScriptEffect757("effect\\emp shock.tga", 0); return true;
    case 773: ScriptEffect223("effect\\ring_purple.tga", 1); return true;
    case 783: ScriptEffect280("effect\\slash01.tga", 8); return true;
    case 784:
        ScriptEffect280("effect\\\xBD\xE3\xB4\xF5\xBD\xBA\xC5\xE8\xC6\xC4\xC6\xBC\xC5\xAC.tga", 8);
        return true;  // "effect\썬더스톰파티클.tga"
    case 785:
        ScriptHealGlow("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBD\xBA\xC6\xD0\xB3\xCA.bmp",
                       2);
        return true;  // "유저인터페이스\item\스패너.bmp"
    case 787: ScriptEffect787(0); return true;
    case 788:
        ScriptEffect348("effect\\\xBA\xA3\xB3\xF0_\xBB\xF3\xC5\xC2.bmp", 22);
        return true;  // "effect\베놈_상태.bmp"
    case 789:
        ScriptEffect348("effect\\\xBA\xF9\xB0\xE1_\xBB\xF3\xC5\xC2.bmp", 22);
        return true;  // "effect\빙결_상태.bmp"
    case 790:
        ScriptEffect348("effect\\\xB9\xDF\xC8\xAD_\xBB\xF3\xC5\xC2.bmp", 22);
        return true;  // "effect\발화_상태.bmp"
    case 793: ScriptHealGlow("effect\\white02.bmp", 3); return true;
    case 826: ScriptEffect454(2); return true;
    case 850: ScriptEffect506("effect\\whitelight.tga", 2); return true;
    case 902: ScriptEffect348("pe_fur1_01.bmp", 1); return true;
    case 932: ScriptEffect506("effect\\whitelight.tga", 3); return true;
    case 940:
        ScriptEffect348(
            "effect\\\xBE\xF3\xC0\xBD\xB0\xE1\xC1\xA4\xC3\xBC"
            "1.tga",
            22);
        return true;  // "effect\얼음결정체1.tga"
    case 946: ScriptEffect713(2); return true;
    case 861: ScriptEffect861("effect\\freeze_a.bmp", 2); return true;
    case 865: ScriptEffect861("effect\\freeze_a.bmp", 3); return true;
    case 867: ScriptEffect861("effect\\freeze_a.bmp", 4); return true;
    case 871: ScriptEffect861("effect\\freeze_a.bmp", 5); return true;
    case 873: ScriptEffect861("effect\\freeze_a.bmp", 6); return true;
    case 875: ScriptEffect861("effect\\freeze_a.bmp", 7); return true;
    case 877: ScriptEffect861("effect\\freeze_a.bmp", 8); return true;
    case 884: ScriptEffect884("effect\\white02.bmp"); return true;
    case 891: ScriptEffect891(); return true;
    case 892: ScriptEffect892(); return true;
    case 911: ScriptEffect911(); return true;
    case 913: ScriptEffect913(); return true;
    case 920: ScriptEffect920(); return true;
    case 851: ScriptEffect851(0); return true;
    case 852: ScriptEffect851(2); return true;
    case 853: ScriptEffect853(0); return true;
    case 866: ScriptEffect853(2); return true;
    case 868: ScriptEffect853(3); return true;
    case 870: ScriptEffect853(4); return true;
    case 872: ScriptEffect853(5); return true;
    case 874: ScriptEffect853(6); return true;
    case 876: ScriptEffect853(7); return true;
    case 878: ScriptEffect853(8); return true;
    case 915: ScriptEffect853(9); return true;
    case 916: ScriptEffect853(10); return true;
    case 917: ScriptEffect853(11); return true;
    case 918: ScriptEffect853(12); return true;
    case 922: ScriptEffect853(13); return true;
    case 927: ScriptEffect853(14); return true;
    case 929: ScriptEffect853(15); return true;
    case 933: ScriptEffect933(0); return true;
    case 901: ScriptEffect901(9); return true;
    case 923: ScriptEffect901(10); return true;
    case 941: ScriptEffect901(20); return true;
    case 863: ScriptEffect854(2, "effect\\line3.tga"); return true;
    case 856: ScriptEffect856("effect\\melody_a.bmp", 0); return true;
    case 860: ScriptEffect856("effect\\melody_a.bmp", 1); return true;
    case 857:
        ScriptEffect857(
            "effect\\\xB9\xF8\xB0\xB3"
            "1.bmp",
            0);
        return true;  // "effect\번개1.bmp"
    case 895: ScriptEffect895("effect\\alpha_center.tga", 0, 0); return true;
    case 896: ScriptEffect896("effect\\shockwave_c.bmp", 0, 0); return true;
    case 897: ScriptEffect897("effect\\shockwave_c.bmp", 0, 0); return true;
    case 898: ScriptEffect898("effect\\shockwave_c.bmp", 0, 0); return true;
    case 900: ScriptEffect900("effect\\shockwave_c.bmp", 0, 0); return true;
    case 617: ScriptEffect617(); return true;
    case 752: ScriptEffect752(); return true;
    case 809: ScriptEffect809(); return true;
    case 570: ScriptEffect570(0); return true;
    case 571: ScriptEffect570(1); return true;
    case 576: ScriptEffect570(2); return true;
    case 577: ScriptEffect570(3); return true;
    case 578: ScriptEffect570(4); return true;
    case 579: ScriptEffect570(5); return true;
    case 580: ScriptEffect570(6); return true;
    case 583: ScriptEffect570(7); return true;
    case 585: ScriptEffect570(9); return true;
    case 586: ScriptEffect570(10); return true;
    case 587: ScriptEffect570(11); return true;
    case 588: ScriptEffect570(12); return true;
    case 589: ScriptEffect570(13); return true;
    case 631: ScriptEffect570(16); return true;
    case 634: ScriptEffect570(19); return true;
    case 638: ScriptEffect570(21); return true;
    case 639: ScriptEffect570(22); return true;
    case 640: ScriptEffect570(23); return true;
    case 641: ScriptEffect570(24); return true;
    case 642: ScriptEffect570(25); return true;
    case 645: ScriptEffect570(28); return true;
    case 647: ScriptEffect570(29); return true;
    case 682: ScriptEffect570(32); return true;
    case 683: ScriptEffect570(33); return true;
    case 684: ScriptEffect570(34); return true;
    case 685: ScriptEffect570(35); return true;
    case 686: ScriptEffect570(36); return true;
    case 707: ScriptEffect570(37); return true;
    case 729: ScriptEffect570(38); return true;
    case 730: ScriptEffect570(39); return true;
    case 739: ScriptEffect570(53); return true;
    case 740: ScriptEffect570(52); return true;
    case 741: ScriptEffect570(51); return true;
    case 742: ScriptEffect570(54); return true;
    case 743: ScriptEffect570(50); return true;
    case 912: ScriptEffect570(61); return true;
    case 919: ScriptEffect570(63); return true;
    case 947: ScriptEffect570(70); return true;
    case 948: ScriptEffect570(71); return true;
    case 949: ScriptEffect570(72); return true;
    case 950: ScriptEffect570(73); return true;
    case 951: ScriptEffect570(74); return true;
    case 952: ScriptEffect570(75); return true;
    case 953: ScriptEffect570(76); return true;
    case 954: ScriptEffect570(77); return true;
    case 955: ScriptEffect570(78); return true;
    case 956: ScriptEffect570(79); return true;
    case 957: ScriptEffect570(80); return true;
    case 958: ScriptEffect570(81); return true;
    case 961: ScriptEffect570(82); return true;
    case 962: ScriptEffect570(83); return true;
    case 806: ScriptEffect806(); return true;
    case 935: ScriptEffect935(); return true;
    case 758:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "1.tga",
            0, 0);
        return true;  // "effect\회전카운터1.tga"
    case 759:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "2.tga",
            0, 0);
        return true;  // "effect\회전카운터2.tga"
    case 760:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "3.tga",
            0, 0);
        return true;  // "effect\회전카운터3.tga"
    case 761:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "4.tga",
            0, 0);
        return true;  // "effect\회전카운터4.tga"
    case 762:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "5.tga",
            0, 0);
        return true;  // "effect\회전카운터5.tga"
    case 763:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "6.tga",
            0, 0);
        return true;  // "effect\회전카운터6.tga"
    case 764:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "7.tga",
            0, 0);
        return true;  // "effect\회전카운터7.tga"
    case 765:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "8.tga",
            0, 0);
        return true;  // "effect\회전카운터8.tga"
    case 766:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "9.tga",
            0, 0);
        return true;  // "effect\회전카운터9.tga"
    case 767:
        ScriptEffect758(
            "effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
            "10.tga",
            0, 0);
        return true;  // "effect\회전카운터10.tga"
    case 838: ScriptEffect827("", 2, 0); return true;
    case 839: ScriptEffect839("effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga", 0); return true;
    case 840: ScriptEffect831(45, "", 3); return true;
    case 841: ScriptEffect831(45, "", 4); return true;
    case 842: ScriptEffect831(45, "", 5); return true;
    case 843: ScriptEffect831(45, "", 6); return true;
    case 844: ScriptEffect831(45, "", 7); return true;
    case 845: ScriptEffect831(45, "", 8); return true;
    case 859: ScriptEffect758("effect\\priest_spell.bmp", 1, 0); return true;
    case 862: ScriptEffect758("effect\\priest_spell.bmp", 2, 0); return true;
    case 879: ScriptEffect758("effect\\kiss2.bmp", 2, 0); return true;
    case 903: ScriptEffect831(45, "", 10); return true;
    case 811: ScriptEffect811("effect\\freezing_stick.bmp", 0); return true;
    case 821: ScriptEffect821(0); return true;
    case 833: ScriptEffect833(3); return true;
    case 849: ScriptEffect849("effect\\whitelight.tga", 0); return true;
    default: return true;  // 511, 591, 657-664, 855 and 968 up do nothing
    }
}
