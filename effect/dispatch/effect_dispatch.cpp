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
#include "effect/dispatch/effect_table.h"
#include "app/mode_msg.h"
#include "resource/wave.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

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

// Both lists must stay in ascending order, because binary_search halves the range and can miss an
// id that stands out of place. The end is one past the last entry, as std::end gives it. When you
// add an id, put it where its number belongs and not at the tail.
bool Listed(const int* begin, const int* end, int id) { return std::binary_search(begin, end, id); }

// OnProcess only asks whether this count is zero. A count of 1 and a count of 3 lead to the same
// thing there: one run of the id's row and one frame of age.
int DueTicks() { return CallSeamOr(GetActorGameSeam().dueTickCount, 1); }

// ---- The steps of the inline cases

// The drawing's byte counter a modifier bit's value goes to; -1: the frame count
// m_lookTime (a short).
int FxCounterOfBit(uint32_t bit) {
    // Bits in one group share one counter, so two effects that put 0x4000 and 0x40000 on the same
    // master write the same byte, and the later write stands. Bits without a case of their own,
    // such as 0x20, 0x40 or 0x800, share m_lookTime in the same way. A new bit that needs its own
    // value needs its own case here.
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

// The small toolbox the inline cases are written with. A case builds one on the stack for a single
// run of the effect and lets it go on return. It owns nothing: it holds a reference to the effect
// and a plain pointer to the master, so it must not be kept past the tick. The steps on the master
// do nothing when there is no master, so a case only has to test for null where it uses Master()
// itself.
class Steps {
public:
    // The master is looked up once here and the frame is copied, so the steps of one run see the
    // same master and the same frame number. The pointer may be null.
    explicit Steps(CScriptedEffect& e) : m_e(e), m_master(e.MasterObject()), f(e.m_frame) {}

    // Both ends count: In(10, 20) holds for 11 frames, 10 to 20.
    bool In(int a, int b) const { return f >= a && f <= b; }
    // The sound at frame F from the master's place (copy) or the effect's.
    void Sound(int frame, const char* file, float height = 0, bool copy = true) {
        // An equality test is enough to play the sound once, because OnProcess raises the frame by
        // one per run. A frame at or past the effect's duration is not reached: with a duration of
        // 20 the frames that run are 0 to 19, so a sound set for frame 20 stays silent.
        if (f == frame) Play(file, height, copy);
    }
    // Leaves the effect where it stands, which matters for effects that have moved away from their
    // master or must not be pulled back to it by a sound.
    void SoundNoCopy(int frame, const char* file, float height = 0) { Sound(frame, file, height, false); }
    void Play(const char* file, float height = 0, bool copy = true) {
        // This moves the effect itself and not only the sound's origin. The new place stays after
        // the call, and whatever is worked out from m_pos later in the run starts from there. It
        // comes before the player test, so the move happens even when no sound can be played.
        if (copy) Follow();
        // The player is the listener. Without one there is nothing to measure the distance from,
        // so the sound is dropped.
        const CRenderObject* player = actor::PlayerObject();
        if (!player) return;
        // Only x and z are taken relative to the player. An effect at x 120 with the player at x
        // 100 gives 20. The height goes through as the caller wrote it, with neither object's own
        // height added or taken away.
        PlayWave(file, m_e.m_pos.x - player->m_pos.x, height, m_e.m_pos.z - player->m_pos.z, 250, 40, 1.0f);
    }
    // Zero offsets put the sound at the listener, so its distance from the effect plays no part.
    // Unlike Play, it needs no player object and does not move the effect.
    void SoundAtListener(int frame, const char* file) {
        if (f == frame) PlayWave(file, 0, 0, 0, 250, 40, 1.0f);
    }
    // Copies the place once; it does not tie the effect to the master. An effect that has to keep
    // up calls it on each run. Without a master the effect keeps its own place.
    void Follow() {
        if (m_master) m_e.m_pos = m_master->m_pos;
    }
    // A modifier bit the master does not have yet this tick; true when it was added.
    bool Bit(uint32_t bit) {
        // The first effect to ask for a bit in a tick gets it, and later ones get false until
        // OnProcess clears the flags again. Callers use the result to decide whether they may
        // write the value that goes with the bit, so the test must come before the bit is set.
        if (!m_master || (m_master->m_lookFlags & bit)) return false;
        m_master->m_lookFlags |= bit;
        return true;
    }
    // The value is written only by the effect that added the bit. When two effects of one master
    // both want 0x800, the first one run keeps its number for the tick and the second changes
    // nothing.
    void BitValue(uint32_t bit, int value) {
        if (Bit(bit)) Value(bit, value);
    }
    // The bit and its value on every tick, set or not.
    void BitValueAlways(uint32_t bit, int value) {
        // The opposite rule to BitValue: the value is written even if another effect has already
        // set the bit, so the last effect to run decides the number.
        if (!m_master) return;
        m_master->m_lookFlags |= bit;
        Value(bit, value);
    }
    // Sets the number without looking at the bit, so a caller that should respect another effect's
    // claim has to test Bit first. FxCounterOfBit picks the place.
    void Value(uint32_t bit, int value) {
        if (!m_master) return;
        const int counter = FxCounterOfBit(bit);
        // The two places differ in width. m_lookTime holds 16 bits, while a counter holds one byte
        // and keeps only the low eight bits: 300 would be stored as 44. Cases that write to a
        // counter keep their ramps below 256 or mask the frame themselves.
        if (counter < 0)
            m_master->m_lookTime = static_cast<int16_t>(value);
        else
            m_master->m_lookCounter[counter] = static_cast<uint8_t>(value);
    }
    // A tint is not claimed the way a bit is. If two effects of one master tint it in the same
    // tick, both calls are made, in the order in which the effects run.
    void Tint(int r, int g, int b) {
        if (m_master) m_master->SetArgb(-1, r, g, b);
    }
    // Three draws: blue, then green, then red.
    void RandomTint(int modulo) {
        // The draws are separate statements because C++ does not fix the order in which function
        // arguments are evaluated. Written inside the call to Tint, they could change places and
        // give other colours for the same random sequence. A modulo of 255 gives 0 to 254, one of
        // 256 gives 0 to 255, and zero is not allowed.
        const int b = std::rand() % modulo;
        const int g = std::rand() % modulo;
        const int r = std::rand() % modulo;
        Tint(r, g, b);
    }
    // The message carries no place or strength, so where the effect stands plays no part in it.
    // Nothing merges repeated calls either: two effects that quake in the same tick send two
    // messages.
    void Quake() { actor::SendGameMsg(MM_QUAKE, 0, 0, 0); }
    void Spin(float d, bool fromFullTurn = false) {
        if (!m_master) return;
        m_master->m_roty += d;
        // One subtraction is enough as long as the angle starts within a turn and the step is
        // below 360, which holds for the steps used here. From 350, a step of 30 gives 380 and
        // then 20. A sum of exactly 360 is left at 360 unless fromFullTurn is set, which makes it
        // 0. Negative steps are not wrapped.
        if (m_master->m_roty > 360.0f || (fromFullTurn && m_master->m_roty == 360.0f)) m_master->m_roty -= 360.0f;
    }
    void Blink(int r, int g, int b, bool with8 = false) {
        // Bit 0x8 is set before the even and odd split, so it is on for the whole blink, while bit
        // 0x1 comes only with the coloured frames.
        if (with8) Bit(0x8);
        // Even frames show the colour and odd frames show white, so the blink has a period of two
        // ticks. The parity is that of the effect's own frame, not of a frame within the window: a
        // window that begins at frame 5 starts with white.
        if (f % 2 == 0) {
            Bit(0x1);
            Tint(r, g, b);
        } else {
            Tint(255, 255, 255);
        }
    }
    // Plays the animation at the usual offset and hands its result back, false at the end. Whether
    // that false ends the effect depends on the caller and on the id's range, as OnProcess reads
    // the result only for ids below 491 outside 300 to 373.
    bool Str() { return m_e.ProcessStr(0, -80, 0); }
    void DamageMark(uint32_t colour) {
        // The message goes through the effect's own master pointer, which is tested here
        // separately from the render object this class holds. The colour travels as the fourth
        // argument and there is no sender.
        if (m_e.m_master) m_e.m_master->SendMsg(nullptr, AM_DAMAGE, 1, static_cast<intptr_t>(colour), 114);
    }
    // Asks the master to end another effect by its id. It sends only the id, so the caller needs
    // no pointer to that effect.
    void Stop(int effectId) {
        if (m_e.m_master) m_e.m_master->SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0);
    }
    // May be null. A case that reads or writes the master directly must test it first; the other
    // steps do that themselves.
    CRenderObject* Master() const { return m_master; }

private:
    CScriptedEffect& m_e;
    CRenderObject* m_master;

public:
    // The frame before this run's ageing, since OnProcess raises m_frame only after the row has
    // run. It is a copy, so the tests in one case agree with each other even if a script called in
    // between were to change m_frame. It is initialised last because members are set up in the
    // order they are declared.
    const int f;
};

// Spin steps of ids 501 and 775 by frame.
float CastSpin(int f) { return f <= 15 ? 12.0f : f <= 30 ? 18.0f : f <= 40 ? 24.0f : 48.0f; }

using effect_table::Args;
using effect_table::Call;
using effect_table::Pick;
using effect_table::Row;

// ---- The shapes the inline cases share

bool Nothing(CScriptedEffect&, const Args&) { return true; }
// The .str animation; false once it has played to its end.
bool Str(CScriptedEffect& e, const Args&) { return e.ProcessStr(0, -80, 0); }
// text: the sound; n: its frame and height.
bool Sound(CScriptedEffect& e, const Args& a) {
    // Goes through the copying form, so at frame n[0] the effect also moves to its master. A row
    // with {0, -80} plays on the first frame with height -80. A row that names no height gets
    // whatever the rest of Args holds by default.
    Steps(e).Sound(a.n[0], a.text, static_cast<float>(a.n[1]));
    return true;
}
bool SoundThenStr(CScriptedEffect& e, const Args& a) {
    // The sound comes first because it may move the effect to its master, so on that frame the
    // animation is processed from the new place. The animation's result is what the row returns;
    // the sound has no say in when the effect ends.
    Sound(e, a);
    return e.ProcessStr(0, -80, 0);
}
// The sound from the effect's own place.
bool SoundNoCopy(CScriptedEffect& e, const Args& a) {
    // Same numbers as Sound, but the effect is not moved. Choose this one for an effect whose
    // place must survive its own sound.
    Steps(e).SoundNoCopy(a.n[0], a.text, static_cast<float>(a.n[1]));
    return true;
}
bool SoundNoCopyThenStr(CScriptedEffect& e, const Args& a) {
    // The animation goes on from wherever the effect already stands, because this form of the
    // sound does not pull it to the master.
    SoundNoCopy(e, a);
    return e.ProcessStr(0, -80, 0);
}
// n: the first and last frame, the blink's red, green and blue, and 1 to set bit 0x8 too.
bool BlinkIn(CScriptedEffect& e, const Args& a) {
    Steps s(e);
    // Six numbers are read. For {0, 30, 0, 0, 255, 1} the master blinks blue and white on frames 0
    // to 30 with bit 0x8 set as well. Outside the window the master is not touched.
    if (s.In(a.n[0], a.n[1])) s.Blink(a.n[2], a.n[3], a.n[4], a.n[5] != 0);
    return true;
}

// ---- The inline cases of their own
bool Case227(CScriptedEffect& e, const Args&) {
    // Both sounds use the copying form, so the effect is put at its master on frame 0 and again on
    // frame 35. Case807 plays the same pair but leaves the effect in place for the second one.
    Steps s(e);
    s.Sound(0, "effect\\EF_Bash.wav");
    s.Sound(35, "effect\\rog_intimidate.wav");
    return true;
}

// The sound is heard at the listener, however far away the effect is. The life follows the
// animation: ScriptEffect52 returns false at its end, and the row passes that on.
bool Case245(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.SoundAtListener(0, "effect\\cru_holy cross.wav");
    return e.ScriptEffect52();
}

// The ring script runs on each tick before the animation is stepped, and only the animation's
// result is returned. The effect therefore ends with its animation, or earlier by its duration.
bool Case248(CScriptedEffect& e, const Args&) {
    e.ScriptEffect248("effect\\ring_yellow.tga", 0);
    return e.ProcessStr(0, -80, 0);
}

// Differs from Str only in the vertical offset, -20 in place of -80, which is why it cannot share
// that row function.
bool Case251(CScriptedEffect& e, const Args&) { return e.ProcessStr(0, -20, 0); }

bool Case375(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Bit(0x8);
    return true;
}

bool Case376(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // The comma puts both steps under the one condition. Split into two statements without braces,
    // the tint would run on every frame and not just on frames 10 to 20.
    if (s.In(10, 20)) s.Bit(0x8), s.Tint(255, 120, 50);
    return true;
}

bool Case377(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // The sound and the first frame of the bit fall together on frame 5. The sound also brings the
    // effect to its master; the bit is set on the master directly and does not depend on the
    // effect's place.
    s.Sound(5, "effect\\mon_맹룡과강.wav"_cp949);
    if (s.In(5, 35)) s.Bit(0x1);
    return true;
}

bool Case378(CScriptedEffect& e, const Args&) {
    Steps s(e);
    if (s.In(55, 65)) s.Bit(0x1), s.Tint(100, 100, 255);
    return true;
}

bool Case379(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Red and green fall by one per frame while blue stays full: 205 at frame 0, 105 at frame 100,
    // 5 at frame 200. The window also keeps the numbers in range, since from frame 206 on the
    // difference would be negative.
    if (s.In(0, 200)) s.Tint(205 - f, 205 - f, 255);
    return true;
}

// A short sequence on one clock: the sound at frame 25, the quake at frame 30, and from that same
// frame to frame 60 a new random colour on each tick. The three steps test the frame separately,
// so moving one of them does not shift the others.
bool Case380(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(25, "effect\\매직 크래쉬.wav"_cp949);
    if (f == 30) s.Quake();
    if (s.In(30, 60)) s.Bit(0x1), s.RandomTint(255);
    return true;
}

bool Case382(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Bit(0x4);
    return true;
}

bool Case383(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The fade is worked out from the effect's frame and not from the start of the window, so it
    // does not begin at 250: red and green are 150 at frame 50 and 90 at frame 80. Moving the
    // window changes the colours too.
    if (s.In(50, 80)) s.Bit(0x8), s.Tint(250 - 2 * f, 250 - 2 * f, 250);
    return true;
}

bool Case385(CScriptedEffect& e, const Args&) {
    Steps s(e);
    if (s.In(40, 70)) s.Bit(0x1), s.Tint(200, 150, 50);
    return true;
}

// The spin covers 25 frames of 30 degrees, 750 in all, which is two turns and 30 degrees more, so
// the master does not end facing the way it began. Bit 0x1 is on for the first five frames of each
// ten inside its window: 30 to 34, 40 to 44 and frame 50.
bool Case387(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (f == 30) s.Quake();
    if (s.In(30, 54)) s.Spin(30);
    if (s.In(30, 50) && f % 10 <= 4) s.Bit(0x1);
    return true;
}

bool Case389(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(0, "effect\\윈드워크.wav"_cp949);
    if (s.In(5, 25)) s.Bit(0x1), s.Tint(220, 250, 220);
    return true;
}

// The animation's result is dropped on purpose of the return value: the row reports true even
// after the last picture, so the effect goes on until its duration is used up.
bool Case390(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(0, "effect\\black_overthrust.wav");
    e.ProcessStr(0, -80, 0);
    return true;
}

bool Case392(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(0, "effect\\kyrie_guard.wav");
    if (s.In(0, 29)) {
        s.Bit(0x8);
        // Three dark frames are followed by three bright ones. The remainder by 6 is 0, 1, 2 for
        // the value 100 and 3, 4, 5 for 250, so the 30 frames of the window hold five full pulses.
        // All three colours get the same value, which makes the pulse grey.
        const int v = f % 6 > 2 ? 250 : 100;
        s.Tint(v, v, v);
    }
    // The result is not returned, so the end of the animation does not end the effect.
    e.ProcessStr(0, -80, 0);
    return true;
}

// There is no frame test, so the bits and the colour are put on the master again on each run. That
// is needed for the bits, because OnProcess clears the master's flags between ticks.
bool Case396(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Bit(0x1);
    s.Bit(0x8);
    s.Tint(255, 89, 182);
    return true;
}

bool Case399(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(0, "effect\\헤드 크러쉬.wav"_cp949);
    if (s.In(20, 50)) s.Bit(0x8), s.Tint(255, 255, 200);
    return true;
}

bool Case400(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(22, "effect\\비트 조인트.wav"_cp949);
    if (s.In(20, 50)) s.Bit(0x8), s.Tint(255, 255, 255);
    return true;
}

bool Case401(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Five separate plays, ten frames apart. Play moves the effect to the master each time, so the
    // sound follows a master who walks, in jumps at those five frames.
    if (f == 20 || f == 30 || f == 40 || f == 50 || f == 60) s.Play("effect\\EF_NapalmBeat.wav");
    return true;
}

bool Case402(CScriptedEffect& e, const Args&) {
    Steps s(e);
    if (s.In(5, 65)) s.Bit(0x1), s.Tint(250, 250, 200);
    return true;
}

// The colour changes at random on frames 0 to 60 without any modifier bit. The sound at frame 25
// also moves the effect to its master, but the tint does not depend on that.
bool Case403(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(25, "effect\\swordman_provoke.wav");
    if (s.In(0, 60)) s.RandomTint(255);
    return true;
}

bool Case409(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(0, "effect\\메테오 어썰트.wav"_cp949);
    if (s.In(0, 10)) s.Bit(0x1), s.Tint(255, 0, 255);
    return true;
}

bool Case413(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(5, "effect\\T_내려찍기.wav"_cp949);
    // Subtracting the window's start makes the value count from 0: 0 at frame 17 and 33 at frame
    // 50. Bit 0x20 has no counter of its own, so the number goes to m_lookTime. If you move the
    // window, change the 17 in both places.
    if (s.In(17, 50)) s.BitValue(0x20, f - 17);
    return true;
}

bool Case414(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Counts in steps of two, from 0 at frame 0 to 34 at frame 17. After that the bit is no longer
    // set.
    if (s.In(0, 17)) s.BitValue(0x40, 2 * f);
    return true;
}

bool Case415(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(17, "effect\\EF_hit2.wav");
    s.Sound(25, "effect\\EF_hit4.wav");
    // There is no upper frame, so the value keeps growing by one per run until the effect's
    // duration ends it. It starts at 0 on frame 30, five frames after the second sound.
    if (f >= 30) s.BitValue(0x80, f - 30);
    return true;
}

bool Case417(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The order of the two tests matters. Bit sets the flag as a side effect, and && skips its
    // right side only, so the flag is set for the whole life while the value is written on frames
    // 0 to 14. With the frame test first, the flag would stop with the value. From frame 15 on
    // this case leaves m_lookTime alone.
    if (s.Bit(0x100) && f < 15) s.Value(0x100, f);
    return true;
}

bool Case419(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Bit(0x200);
    return true;
}

// The value climbs from 0 to 45 with the frame and is then no longer written, while bit 0x10 goes
// on being set for as long as the effect lives. The bit has its own counter, so effects that use
// m_lookTime do not disturb the number.
bool Case420(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (s.Bit(0x10) && f <= 45) s.Value(0x10, f);
    return true;
}

bool Case421(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Holds the value at which Case420 stops climbing. The two ids can follow one another on a
    // master without a jump in the counter.
    s.BitValue(0x10, 45);
    return true;
}

// The same climb as Case420, but for bit 0x400 and its own counter. The bit test has to stay first
// here too, or the bit would be lost after frame 45.
bool Case422(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (s.Bit(0x400) && f <= 45) s.Value(0x400, f);
    return true;
}

bool Case423(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Writes 45 from its first frame, the value Case422 reaches at frame 45, so this is the held
    // form of that climb.
    s.BitValue(0x400, 45);
    return true;
}

bool Case424(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Climbs by one per frame and stays at 200 from then on: frame 120 gives 120, frame 500 gives
    // 200. The bit and the value are renewed for the whole life of the effect.
    s.BitValue(0x800, std::min(f, 200));
    return true;
}

bool Case425(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Uses the form that overwrites, so the count is written even if another effect has already
    // put bit 0x1000 on the master in this tick. It starts at 0 on frame 30 and has no upper end
    // but the duration.
    if (f >= 30) s.BitValueAlways(0x1000, f - 30);
    return true;
}

bool Case426(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The bare frame is the value, from the first run to the last. Ids 426 and 458 both come here,
    // and as they use the same bit, only the first of them to run on a master writes its count in
    // a tick.
    s.BitValue(0x2000, f);
    return true;
}

bool Case427(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Starts part of the way up: 50 at frame 0 and 199 at frame 149. Bit 0x800 stays on after
    // that, but the value is no longer written from here. Case424 uses the same bit and climbs
    // from 0.
    if (s.Bit(0x800) && f < 150) s.Value(0x800, f + 50);
    return true;
}

bool Case435(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(5, "effect\\T_회오리차기.wav"_cp949);
    // 48 frames of 30 degrees are 1440, exactly four turns, so the master ends facing the way it
    // started, unless something else turns it meanwhile. A change to the window or to the step
    // should keep the total a multiple of 360 if that is to stay true.
    if (s.In(0, 47)) s.Spin(30);
    return true;
}

bool Case440(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(0, "effect\\아숨프티오.wav"_cp949);
    // Called for its pictures only. The case returns true, so the effect lives for its full
    // duration even when the animation is over sooner.
    e.ProcessStr(0, -80, 0);
    return true;
}

bool Case442(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The footprints of the character read the frame's low byte beside the bit.
    if (s.Bit(0x8000)) {
        // The mask gives the same low byte that Value would keep by itself and that is stored in
        // m_trailFrame below, so the two numbers agree. Frame 300 is 44 in both.
        s.Value(0x8000, f & 0xFF);
        // Only a CGameActor has this field. The cast gives null for another kind of master, and
        // then just the counter is set. It stands inside the bit test, so an effect that came
        // second for the bit does not disturb the first one's trail.
        if (auto* actor = dynamic_cast<CGameActor*>(s.Master())) actor->m_trailFrame = static_cast<uint8_t>(f);
    }
    return true;
}

bool Case445(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Adjacent literals are joined before the suffix is applied, and the suffix then covers the
    // joined text, so both pieces become one converted file name.
    s.Sound(30,
            "effect\\T_회피"_cp949
            "2.wav");  // "effect\T_회피2.wav"
    // The value starts at 1 and not at 0: frame 36 gives 1, frame 46 gives 11. It goes on growing
    // until the effect ends.
    if (f >= 36) s.BitValue(0x10000, f - 35);
    return true;
}

// Two bits with two separate numbers. Bit 0x20000 writes a byte counter and runs through 0 to 255
// over and over, while bit 0x40 writes m_lookTime and goes from 11 at frame 0 to 35 at frame 24.
// As they do not share a place, neither disturbs the other.
bool Case446(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.BitValue(0x20000, f & 0xFF);
    if (s.In(0, 24)) s.BitValue(0x40, f + 11);
    return true;
}

bool Case449(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The bit is tested first so that it is set on all frames. The value climbs to 50 and is then
    // left as it is.
    if (s.Bit(0x4000) && f <= 50) s.Value(0x4000, f);
    return true;
}

bool Case457(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(5, "effect\\T_날라차기.wav"_cp949);
    // A null master or one that is not a CGameActor gives null here. Such a master still gets the
    // state change below, but no motion.
    auto* actor = dynamic_cast<CGameActor*>(s.Master());
    // State and motion are set together on the frame of the sound, so what is heard and what is
    // seen begin at the same time.
    if (f == 5 && s.Master()) {
        s.Master()->m_stateId = 27;
        if (actor) actor->SetTimedMotion(96, 5, 5, 96, 5, 1, 25, 0);
    }
    // The state is put back only if it is still the one this case set. If something else has
    // changed it in the 30 frames between, for instance to another action, that newer state is
    // kept.
    if (f == 35 && s.Master() && s.Master()->m_stateId == 27) s.Master()->m_stateId = 2;
    return true;
}

bool Case459(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // 51 frames of 14 degrees make 714, six degrees short of two turns, so the master ends almost
    // as it stood.
    if (s.In(0, 50)) s.Spin(14);
    return true;
}

bool Case463(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Everything happens on this one frame: the sound, which also moves the effect, then the
    // state, then the motion for a master that is a CGameActor. Unlike Case457 there is no later
    // frame that sets the state back, so that is left to other code.
    if (f == 15) {
        s.Play("effect\\T_회피.wav"_cp949);
        if (s.Master()) s.Master()->m_stateId = 37;
        if (auto* actor = dynamic_cast<CGameActor*>(s.Master())) actor->SetTimedMotion(96, 2, 2, 96, 2, 1, 25, 0);
    }
    return true;
}

bool Case466(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(5, "effect\\T_돌려차기.wav"_cp949);
    // The value runs from 0 at frame 14 to 35 at frame 49 and goes to m_lookTime, like the other
    // uses of bit 0x40.
    if (s.In(14, 49)) s.BitValue(0x40, f - 14);
    return true;
}

bool Case474(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Sets the bit without a value, so the counter that belongs to 0x2 keeps whatever was last
    // written to it. Case667 sets the same bit and writes that counter as well.
    s.Bit(0x2);
    return true;
}

bool Case488(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(5, "effect\\T_안락한마법.wav"_cp949);
    // The value rises and falls as a triangle: 0 at frame 0, 199 at frame 199, the peak of 200 at
    // frame 200, then down to 1 at frame 399. From frame 400 the bit is no longer set at all.
    if (f < 200)
        s.BitValue(0x800, f);
    else if (f < 400)
        s.BitValue(0x800, 400 - f);
    return true;
}

bool Case394(CScriptedEffect& e, const Args&) {
    // Five calls in each run, with k at 0, 9, 18, 27 and 36. Only that one argument differs
    // between them; the texture and the last argument are the same.
    for (int k = 0; k <= 36; k += 9) e.ScriptEffect346("effect\\fire_ivy.bmp", k, 1);
    return true;
}

bool Case303(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The comma keeps both steps under the one frame test, and Play also moves the effect to its
    // master. The tint on the next line starts 24 frames earlier and lasts until frame 120.
    if (f == 44) s.Quake(), s.Play("effect\\연주붕격.wav"_cp949);
    if (s.In(20, 120)) s.Bit(0x8), s.Tint(255, 255, 150);
    return true;
}

bool Case343(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (f == 0) s.Play("effect\\EF_BeginSpell.wav");
    return true;
}

bool Case361(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(20, "effect\\기공포.wav"_cp949);
    if (s.In(0, 10)) s.Bit(0x1), s.Tint(255, 0, 255);
    return true;
}

bool Case366(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(22, "effect\\세크리파이스.wav"_cp949);
    if (s.In(20, 40)) s.Bit(0x8), s.Tint(255, 200, 200);
    return true;
}

// No frame test: bit and colour are renewed on each run, and the effect's duration alone decides
// how long they last.
bool Case368(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Bit(0x1);
    s.Tint(255, 100, 100);
    return true;
}

bool Case369(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // The last argument keeps the effect where it is, which is what SoundNoCopy does by name.
    s.Sound(0, "effect\\knight_twohandquicken.wav", 0, false);
    s.Tint(255, 255, 160);
    // For ids 300 to 373 OnProcess does not read this result, so the effect is ended by its
    // duration and not by the animation.
    return e.ProcessStr(0, -80, 0);
}

bool Case495(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Four plays, ten frames apart, starting at frame 1 and not at frame 0. Ids 495, 770, 820 and
    // 869 share the case and sound alike.
    if (f == 1 || f == 11 || f == 21 || f == 31) s.Play("effect\\복호격.wav"_cp949);
    return true;
}

bool Case501(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(0, "effect\\EF_BeginSpell.wav");
    // -1 stands for no master. It matches neither state tested below, so nothing spins and no null
    // pointer is read.
    const int state = s.Master() ? s.Master()->m_stateId : -1;
    // The master turns only while it is in state 0, or for id 775 also in state 2, so the spin
    // stops as soon as the state changes. The speed comes from the effect's frame and not from the
    // time spent turning: a master that enters the state at frame 45 starts at 48 degrees a tick
    // straight away. Frames 0 to 40 together make 702 degrees.
    if (state == 0 || (e.m_effectId == 775 && state == 2)) s.Spin(CastSpin(f));
    return true;
}

bool Case502(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(0, "effect\\EF_BeginSpell.wav");
    // 141 frames of blinking, with bit 0x8 on throughout and bit 0x1 on the even ones.
    if (s.In(0, 140)) s.Blink(250, 250, 100, true);
    return true;
}

bool Case503(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Called on each run so that the effect keeps up with a moving master. Id 503 is also in
    // kAlwaysRun and not in kStayBetweenTicks, so OnProcess copies the place on frames without a
    // due tick too.
    s.Follow();
    s.Sound(0, "effect\\T_캐스팅.wav"_cp949);
    s.Sound(145, "effect\\T_영혼.wav"_cp949, -50);
    return true;
}

bool Case505(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // The sound does not move the effect, and the blink below works on the master directly, so
    // this case leaves the effect's own place as it was.
    s.SoundNoCopy(0, "effect\\priest_suffragium.wav");
    if (s.In(10, 35)) s.Blink(250, 250, 100);
    return true;
}

bool Case512(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (f == 44) {
        s.Quake();
        // The quake and the tint are shared by ids 512 and 835, and only 512 is heard. Play also
        // moves the effect to its master, so 835 is not moved here either.
        if (e.m_effectId == 512) s.Play("effect\\연주붕격.wav"_cp949);
    }
    if (s.In(20, 100)) s.Bit(0x8), s.Tint(255, 255, 150);
    return true;
}

bool Case537(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (f == 5) s.Quake();
    return true;
}

bool Case540(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Runs down from 45 at frame 0 to 0 at frame 15, three per frame. It is the quick way back
    // from the value that Case420 climbs to and Case421 holds.
    if (s.In(0, 15)) s.BitValue(0x10, 45 - 3 * f);
    return true;
}

bool Case542(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Whole number division, so the value rises by one every three frames: frames 0 to 2 give 0,
    // frame 75 gives 25 and frame 150 gives 50.
    if (s.In(0, 150)) s.BitValue(0x4000, f / 3);
    return true;
}

bool Case543(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The bit is claimed on frames 0 to 199, longer than the value is written. The value goes up
    // from 0 to 25 on frames 0 to 25, is left alone until frame 150, and then comes down from 24
    // at frame 151 to 0 at frame 175. The two inner windows do not overlap, so at most one of them
    // writes in a run.
    if (s.In(0, 199) && s.Bit(0x4000)) {
        if (f <= 25) s.Value(0x4000, f);
        if (s.In(151, 175)) s.Value(0x4000, 175 - f);
    }
    return true;
}

bool Case544(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Slow climb and hold: the value rises by one every eight frames, reaches 25 at frame 200 and
    // stays there. The two halves meet, since 200 / 8 is also 25.
    s.BitValue(0x40000, f <= 200 ? f / 8 : 25);
    return true;
}

bool Case548(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Climbs from 0 to 48 in 17 frames. The overwriting form is used, so an effect that already
    // holds the bit in this tick does not stop the climb. Case549 does the same for bit 0x4000,
    // and both write the same counter.
    if (s.In(0, 16)) s.BitValueAlways(0x40000, 3 * f);
    return true;
}

bool Case549(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The bit differs from the one in Case548, but FxCounterOfBit sends both to one counter. If
    // both effects run on a master in the same tick, the one that runs later sets the number.
    if (s.In(0, 16)) s.BitValueAlways(0x4000, 3 * f);
    return true;
}

bool Case550(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The value is the frame itself, 31 to 50, and is not counted from the window's start, unlike
    // most ramps here.
    if (s.In(31, 50)) s.BitValueAlways(0x2000, f);
    return true;
}

bool Case553(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The height is worked out from the frame: 0, -15, -30, -45 and -60 for the five plays.
    // Changing a frame in this list therefore changes the height of that play as well.
    if (f == 5 || f == 20 || f == 35 || f == 50 || f == 65)
        s.Play("effect\\T_날라차기.wav"_cp949,
               static_cast<float>(5 - f));  // "effect\T_날라차기.wav"
    return true;
}

bool Case563(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // One quake every fifth frame from 0 to 95, 20 in all.
    if (s.In(0, 99) && f % 5 == 0) s.Quake();
    return true;
}

bool Case599(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Sound and blink both begin at frame 5. As 5 is odd, the blink's first frame is white and the
    // colour comes at frame 6.
    s.SoundNoCopy(5, "effect\\EF_BeginSpell.wav");
    if (s.In(5, 25)) s.Blink(250, 250, 100);
    return true;
}

bool Case602(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(20, "effect\\ef_hit6.wav");
    // Starts one frame after the sound and has no end but the effect's duration. The value is the
    // frame, so it begins at 21. The bit is renewed on all these frames, while the tint changes
    // between red on even frames and white on odd ones.
    if (f >= 21) {
        s.BitValueAlways(0x2000, f);
        if (f % 2 == 0)
            s.Tint(250, 50, 50);
        else
            s.Tint(255, 255, 255);
    }
    return true;
}

bool Case605(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Runs once, on the first frame, and asks the master to end its effect 604. This effect then
    // lives on for its own duration.
    if (f == 0) s.Stop(604);
    return true;
}

bool Case625(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Bit 0x4000 is asked for on one run in four, on frames 0, 4, 8 and so on, which makes the
    // look flicker. The number stays the same, 20, whenever it is written.
    if (f % 4 == 0) s.BitValue(0x4000, 20);
    return true;
}

bool Case626(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The same flicker as Case625 with bit 0x40000. The two bits share a counter, and as both
    // write 20 it does not matter which runs last.
    if (f % 4 == 0) s.BitValue(0x40000, 20);
    return true;
}

bool Case652(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The sound moves the effect to its master, and the mark goes to the master as a message.
    // Case653 sends the same mark without a sound, and Case654 sends one in another colour.
    if (f == 0) s.Play("effect\\EF_hit2.wav"), s.DamageMark(0xFFFF0000u);
    return true;
}

bool Case653(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (f == 0) s.DamageMark(0xFFFF0000u);
    return true;
}

bool Case654(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (f == 0) s.DamageMark(0xFFFF00FFu);
    return true;
}

bool Case655(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Climbs to 200 and holds there, and the cap also keeps the number within the byte the counter
    // has.
    s.BitValue(0x80000, std::min(f, 200));
    return true;
}

bool Case656(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The way down from the height Case655 holds: 200 at frame 0, 100 at frame 20 and 5 at frame
    // 39. Frame 40 would give 0, and there the bit is simply no longer set.
    if (s.In(0, 39)) s.BitValue(0x80000, 200 - 5 * f);
    return true;
}

bool Case666(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(0, "effect\\earth_quake.wav");
    // One sound covers three quakes, 35 frames apart. A duration of 70 or less would cut off the
    // last one, because frame 70 would not run.
    if (f == 0 || f == 35 || f == 70) s.Quake();
    return true;
}

bool Case667(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Goes up by 8 per frame: 192 at frame 24, then 200 from frame 25 on, so the last step is as
    // large as the others. The counter is the one that bit 0x80000 uses too.
    s.BitValue(0x2, f <= 24 ? 8 * f : 200);
    return true;
}

bool Case668(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Both steps wait for frame 1, so the first run shows only the animation.
    if (f == 1) s.Play("effect\\dragonfear.wav"), s.Quake();
    return s.Str();
}

// Ids 720 and 733 share the sound and the window and differ in the colour alone. The bit is set on
// the same 11 frames for both.
bool Case720(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(20, "effect\\기공포.wav"_cp949);
    if (s.In(0, 10)) {
        s.Bit(0x1);
        if (e.m_effectId == 720)
            s.Tint(205, 205, 0);
        else
            s.Tint(155, 155, 255);
    }
    return true;
}

bool Case723(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Follow();
    s.Play("hundred.wav");
    return true;
}

bool Case727(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Follow();
    // The last name is the fallback, so it serves both remaining ids of this case, 747 and 748. An
    // id that is added to the table for this case plays that file too, unless it gets a line of
    // its own.
    const char* file = e.m_effectId == 727   ? "crimson_r.wav"
                       : e.m_effectId == 728 ? "hell_in.wav"
                       : e.m_effectId == 734 ? "chainlight.wav"
                       : e.m_effectId == 745 ? "aimed.wav"
                       : e.m_effectId == 746 ? "arrowstorm.wav"
                                             : "lauagnus.wav";
    // The effect has just been put at its master by Follow, so the form that does not copy plays
    // from the same place as the other would.
    s.SoundNoCopy(1, file);
    return s.Str();
}

bool Case749(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Puts the effect at its master before the animation is stepped, on each run, so the animation
    // goes along with a moving master.
    s.Follow();
    return s.Str();
}

bool Case750(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (s.In(10, 40)) {
        // Only the bit flickers here. The tint is set on all 31 frames of the window, whereas
        // Blink would turn the odd ones white.
        if (f % 2 == 0) s.Bit(0x1);
        s.Tint(155, 155, 255);
    }
    return true;
}

bool Case771(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Two waves start together on frame 1, and neither moves the effect.
    if (f == 1) {
        s.Play("effect\\assasin_enchantpoison.wav", 0, false);
        s.Play("effect\\EF_PoisonAttack.wav", 0, false);
    }
    return true;
}

bool Case791(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Only id 791 is heard; id 928 shares the blink and is silent.
    if (e.m_effectId == 791) s.SoundNoCopy(0, "ice_titan_attack.wav");
    if (s.In(6, 40)) s.Blink(0, 0, 255, true);
    return true;
}

bool Case807(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(0, "effect\\EF_Bash.wav");
    // Plays from where the effect stands at frame 35, which need not be the master's place any
    // more. That is the one difference from Case227.
    s.SoundNoCopy(35, "effect\\rog_intimidate.wav");
    return true;
}

bool Case799(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.SoundNoCopy(6, "effect\\wl_stasis.wav");
    if (s.In(6, 40)) s.Blink(0, 0, 255);
    return true;
}

bool Case804(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Three quakes, 40 frames apart, and nothing else.
    if (f == 0 || f == 40 || f == 80) s.Quake();
    return true;
}

bool Case805(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.SoundNoCopy(0, "effect\\EF_BeginSpell.wav");
    // On for two frames and off for three, for the whole life. The tint below does not follow this
    // rhythm: it changes on each run.
    if (f % 5 == 0 || f % 5 == 1) s.Bit(0x1);
    s.RandomTint(256);
    return true;
}

bool Case812(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The colour is a grey equal to the frame, so the master goes nearly black at frame 6 and only
    // gets as light as 60 by frame 60. After that the case stops tinting.
    if (s.In(6, 60)) s.Tint(f, f, f);
    return true;
}

bool Case823(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Bit(0x100000);
    return true;
}

bool Case832(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (s.In(4, 52)) {
        // Close to Blink, but not the same: here bit 0x8 comes only with the coloured frames,
        // while Blink would set it on the white ones too. Ids 832 and 943 differ in the colour
        // alone.
        if (f % 2 != 0) {
            s.Tint(255, 255, 255);
        } else {
            s.Bit(0x8);
            s.Bit(0x1);
            if (e.m_effectId == 832)
                s.Tint(5, 5, 255);
            else
                s.Tint(55, 255, 55);
        }
    }
    return true;
}

bool Case837(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // 30 runs make a full turn. The second argument folds an angle of exactly 360 back to 0, so a
    // master that starts below 360 stays below it.
    s.Spin(12, true);
    return true;
}

bool Case847(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    if (s.In(4, 90)) {
        // The first frame of the window, 4, is even, so the change begins with the colour. Id 847
        // has one colour, while 848 and 864 share the other, and bit 0x8 is not used.
        if (f % 2 != 0) {
            s.Tint(255, 255, 255);
        } else {
            s.Bit(0x1);
            if (e.m_effectId == 847)
                s.Tint(255, 89, 182);
            else
                s.Tint(182, 89, 255);
        }
    }
    return true;
}

bool Case908(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Takes the master's place on the first frame only. Afterwards the effect stays where the
    // master stood then, even if the master walks away.
    if (f == 0) s.Follow();
    return true;
}

bool Case886(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Written on each run of the effect's life, and over any value another effect gave the bit in
    // this tick. The bits and the tint below last only for frames 0 to 30.
    s.BitValueAlways(0x1000, f);
    if (s.In(0, 30)) {
        s.Bit(0x1);
        s.Bit(0x8);
        // Ids 886, 936 and 937 name their colours, and id 938 gets the default. A new id given to
        // this case takes the default colour as well.
        switch (e.m_effectId) {
        case 886: s.Tint(0, 0, 255); break;
        case 936: s.Tint(255, 0, 0); break;
        case 937: s.Tint(255, 255, 0); break;
        default: s.Tint(80, 40, 0); break;
        }
    }
    return true;
}

bool Case890(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The turn speeds up to 48 degrees a tick on frames 21 to 25 and slows down again, then stops
    // after frame 45. All the steps together make 954 degrees, two turns and 234 degrees more, so
    // the master ends facing another way.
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

bool Case894(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // Waits for frame 3: until then the effect stands where it was created, and afterwards it
    // stays where the master was on that frame.
    if (f == 3) s.Follow();
    return true;
}

bool Case906(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Two sounds at frames 3 and 25, and both move the effect to its master, so its place is
    // refreshed twice in its life.
    s.Sound(3, "effect\\프레셔.wav"_cp949);
    s.Sound(25, "effect\\LG_SHIELDPRESS.wav");
    return true;
}

bool Case907(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    s.Sound(26, "effect\\LG_PINPOINTATTACK.wav");
    // On for two frames and off for two, for as long as the effect lives. The bit is set without a
    // value, so its counter is not written.
    if (f % 4 == 0 || f % 4 == 1) s.Bit(0x2);
    return true;
}

bool Case930(CScriptedEffect& e, const Args&) {
    Steps s(e);
    s.Sound(3, "effect\\프레셔.wav"_cp949);
    s.Sound(22, "effect\\S바레티르스피어.wav"_cp949);
    return true;
}

bool Case934(CScriptedEffect& e, const Args&) {
    Steps s(e);
    const int f = s.f;
    // The window and the rhythm together give six pairs of frames: 12 and 13, 16 and 17, and so on
    // to 32 and 33. Frames 10 and 11 fall in the off half. The commas keep both bits under the one
    // test.
    if (s.In(10, 34) && (f % 4 == 0 || f % 4 == 1)) s.Bit(0x1), s.Bit(0x8);
    return true;
}

bool Case963(CScriptedEffect& e, const Args&) {
    Steps s(e);
    // Renewed on each run, with no frame test and no bit.
    s.Tint(105, 105, 105);
    return true;
}

bool Case839(CScriptedEffect& e, const Args&) {
    // Has a function of its own because the script takes two texture names, and a table row
    // carries only one text.
    e.ScriptEffect839("effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga", 0);
    return true;
}

// ---- The tables

// The ids below 491 outside 300 to 373: an id without a row is invalid when it is 19, 243
// or negative, and otherwise only ages.
constexpr Row kBelow491InOrder[] = {
    {52, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {64, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {70, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {109, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {110, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {126, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {135, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {139, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {141, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {143, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {144, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {146, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {147, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {148, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {149, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {150, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {151, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {152, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {156, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {157, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {158, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {167, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {168, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {169, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {181, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {182, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {186, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {187, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {188, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {189, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {190, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {191, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {192, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {193, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {194, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {197, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {199, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {213, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {214, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {235, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {268, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {371, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    {372, Call<&CScriptedEffect::ScriptEffect52>, {}, true},
    // .str only, its end not used.
    {136, Str},
    {391, Str},
    {406, Str},
    {407, Str},
    {166, Call<&CScriptedEffect::ScriptEffect166>},
    {163, Call<&CScriptedEffect::ScriptEffect163>},
    {164, Call<&CScriptedEffect::ScriptEffect164>},
    {229, Call<&CScriptedEffect::ScriptEffect229>, {nullptr, 0}, false, 40},
    {231, Call<&CScriptedEffect::ScriptEffect231>, {"effect\\ring_blue.tga", 0}},
    {247, Call<&CScriptedEffect::ScriptEffect231>, {"effect\\ring_blue.tga", 1}},
    {259, Call<&CScriptedEffect::ScriptEffect231>, {"effect\\magic_green.tga", 2}},
    {260, Call<&CScriptedEffect::ScriptEffect231>, {"effect\\ring_red.tga", 3}},
    {232, Call<&CScriptedEffect::ScriptEffect232>, {nullptr, 0}},
    {249, Call<&CScriptedEffect::ScriptEffect249>, {"effect\\shield_boomerang.bmp"}},
    {297, Call<&CScriptedEffect::ScriptEffect297>},
    {298,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\빈병.bmp"_cp949, 0}},  // "유저인터페이스\item\빈병.bmp"
    {299,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\빈포션병.bmp"_cp949, 1}},  // "유저인터페이스\item\빈포션병.bmp"
    {410, Call<&CScriptedEffect::ScriptEffect410>, {"effect\\alpha_center.tga"}},
    {12, Call<&CScriptedEffect::ScriptEffect12>},
    {58, Call<&CScriptedEffect::ScriptEffect58>},
    {428, Call<&CScriptedEffect::ScriptEffect428>, {nullptr, 0}},
    {431, Call<&CScriptedEffect::ScriptEffect428>, {nullptr, 3}},
    {434, Call<&CScriptedEffect::ScriptEffect428>, {nullptr, 1}},
    {429, Call<&CScriptedEffect::ScriptEffect429>, {nullptr, 3}},
    {467, Call<&CScriptedEffect::ScriptEffect467>, {"effect\\hanmoon1.tga", 0, 0}},
    {468, Call<&CScriptedEffect::ScriptEffect467>, {"effect\\hanmoon2.tga", 0, 0}},
    {469, Call<&CScriptedEffect::ScriptEffect467>, {"effect\\hanmoon3.tga", 0, 0}},
    {470, Call<&CScriptedEffect::ScriptEffect467>, {"effect\\hanmoon4.tga", 0, 0}},
    {471, Call<&CScriptedEffect::ScriptEffect467>, {"effect\\hanmoon7.tga", 0, 0}},
    {472, Call<&CScriptedEffect::ScriptEffect467>, {"effect\\hanmoon5.tga", 0, 0}},
    {473, Call<&CScriptedEffect::ScriptEffect467>, {"effect\\hanmoon6.tga", 0, 0}},
    {45, Call<&CScriptedEffect::ScriptEffect45>},
    {61, Call<&CScriptedEffect::ScriptEffect61>},
    {72, Call<&CScriptedEffect::ScriptEffect72>},
    {99, Call<&CScriptedEffect::ScriptEffect99>},
    {456, Call<&CScriptedEffect::ScriptEffect456>, {nullptr, 0}},
    {20, Call<&CScriptedEffect::ScriptEffect20>, {nullptr, 0}},
    {125, Call<&CScriptedEffect::ScriptEffect20>, {nullptr, 0}},
    {171, Call<&CScriptedEffect::ScriptEffect171>},
    {71, Call<&CScriptedEffect::ScriptEffect71>},
    {86, Call<&CScriptedEffect::ScriptEffect86>, {}, true},
    {100, Call<&CScriptedEffect::ScriptEffect100>},
    {216, Call<&CScriptedEffect::ScriptEffect216>},
    {217, Call<&CScriptedEffect::ScriptEffect217>},
    {117, Call<&CScriptedEffect::ScriptEffect117>},
    {80, Call<&CScriptedEffect::ScriptEffect80>},
    {39, Call<&CScriptedEffect::ScriptEffect39>},
    {53, Call<&CScriptedEffect::ScriptEffect53>},
    {212, Call<&CScriptedEffect::ScriptEffect212>},
    {62, Call<&CScriptedEffect::ScriptEffect62>},
    {63, Call<&CScriptedEffect::ScriptEffect63>},
    {73, Call<&CScriptedEffect::ScriptEffect73>},
    {81, Call<&CScriptedEffect::ScriptEffect81>},
    {122, Call<&CScriptedEffect::ScriptEffect122>},
    {138, Call<&CScriptedEffect::ScriptEffect138>, {nullptr, 0}},
    {140, Call<&CScriptedEffect::ScriptEffect140>},
    {170, Call<&CScriptedEffect::ScriptEffect170>, {}, true},
    {180, Call<&CScriptedEffect::ScriptEffect180>},
    {184, Call<&CScriptedEffect::ScriptEffect180>},
    {40, Call<&CScriptedEffect::ScriptEffect40>, {}, true},
    {82, Call<&CScriptedEffect::ScriptEffect82>},
    {98, Call<&CScriptedEffect::ScriptEffect98>},
    {115, Call<&CScriptedEffect::ScriptEffect115>},
    {121, Call<&CScriptedEffect::ScriptEffect121>},
    {128, Call<&CScriptedEffect::ScriptEffect128>},
    {183, Call<&CScriptedEffect::ScriptEffect183>, {}, true},
    {215, Call<&CScriptedEffect::ScriptEffect215>},
    {218, Call<&CScriptedEffect::ScriptEffect218>, {}, true},
    {219, Call<&CScriptedEffect::ScriptEffect219>, {}, true},
    {220, Call<&CScriptedEffect::ScriptEffect220>, {}, true},
    {221, Call<&CScriptedEffect::ScriptRisingColumn>, {nullptr, 1, 50}},
    {51, Call<&CScriptedEffect::ScriptEffect51>},
    {74, Call<&CScriptedEffect::ScriptEffect74>},
    {79, Call<&CScriptedEffect::ScriptEffect79>, {nullptr, 0}},
    {89, Call<&CScriptedEffect::ScriptEffect89>, {}, true},
    {123, Call<&CScriptedEffect::ScriptEffect123>},
    {132, Call<&CScriptedEffect::ScriptEffect132>},
    {142, Call<&CScriptedEffect::ScriptEffect142>},
    {60, Call<&CScriptedEffect::ScriptEffect60>},
    {93, Call<&CScriptedEffect::ScriptEffect93>},
    {94, Call<&CScriptedEffect::ScriptEffect94>, {nullptr, 0}},
    {452, Call<&CScriptedEffect::ScriptEffect94>, {nullptr, 1}},
    {114, Call<&CScriptedEffect::ScriptEffect114>},
    {116, Call<&CScriptedEffect::ScriptEffect116>},
    {118, Call<&CScriptedEffect::ScriptEffect118>},
    {119, Call<&CScriptedEffect::ScriptEffect119>, {nullptr, 0}},
    {137, Call<&CScriptedEffect::ScriptEffect137>},
    {159, Call<&CScriptedEffect::ScriptEffect159>},
    {160, Call<&CScriptedEffect::ScriptEffect160>},
    {196, Call<&CScriptedEffect::ScriptEffect196>},
    {10, Call<&CScriptedEffect::ScriptEffect10>, {}, true},
    {18, Call<&CScriptedEffect::ScriptEffect18>},
    {22, Call<&CScriptedEffect::ScriptEffect22>},
    {33, Call<&CScriptedEffect::ScriptEffect33>},
    {44, Call<&CScriptedEffect::ScriptEffect44>},
    {46, Call<&CScriptedEffect::ScriptEffect46>},
    {47, Call<&CScriptedEffect::ScriptEffect47>},
    {48, Call<&CScriptedEffect::ScriptEffect48>},
    {162, Call<&CScriptedEffect::ScriptEffect162>},
    {165, Call<&CScriptedEffect::ScriptEffect165>},
    {13, Call<&CScriptedEffect::ScriptEffect13>, {}, true},
    {16, Call<&CScriptedEffect::ScriptEffect16>},
    {17, Call<&CScriptedEffect::ScriptEffect17>},
    {26, Call<&CScriptedEffect::ScriptEffect26>},
    {27, Call<&CScriptedEffect::ScriptEffect27>, {nullptr, 0}},
    {28, Call<&CScriptedEffect::ScriptEffect28>},
    {31, Call<&CScriptedEffect::ScriptEffect31>},
    {34, Call<&CScriptedEffect::ScriptEffect34>},
    {35, Call<&CScriptedEffect::ScriptEffect35>},
    {36, Call<&CScriptedEffect::ScriptEffect36>},
    {7, Call<&CScriptedEffect::ScriptEffect7>},
    {8, Call<&CScriptedEffect::ScriptEffect8>},
    {9, Call<&CScriptedEffect::ScriptEffect9>},
    {11, Call<&CScriptedEffect::ScriptEffect11>},
    {14, Call<&CScriptedEffect::ScriptEffect14>},
    {21, Call<&CScriptedEffect::ScriptEffect21>},
    {32, Call<&CScriptedEffect::ScriptEffect32>},
    {42, Call<&CScriptedEffect::ScriptEffect42>},
    {43, Call<&CScriptedEffect::ScriptEffect43>},
    {23, Call<&CScriptedEffect::ScriptEffect23>, {}, true},
    {25, Call<&CScriptedEffect::ScriptEffect25>, {}, true},
    {29, Call<&CScriptedEffect::ScriptEffect29>, {}, true},
    {30, Call<&CScriptedEffect::ScriptEffect30>, {}, true},
    {41, Call<&CScriptedEffect::ScriptEffect41>, {}, true},
    {49, Call<&CScriptedEffect::ScriptEffect49>, {}, true},
    {65, Call<&CScriptedEffect::ScriptEffect65>, {}, true},
    {66, Call<&CScriptedEffect::ScriptEffect66>, {}, true},
    {67, Call<&CScriptedEffect::ScriptEffect67>, {}, true},
    {68, Call<&CScriptedEffect::ScriptEffect68>, {}, true},
    {69, Call<&CScriptedEffect::ScriptEffect69>, {}, true},
    {75, Call<&CScriptedEffect::ScriptEffect75>, {}, true},
    {76, Call<&CScriptedEffect::ScriptEffect76>, {}, true},
    {77, Call<&CScriptedEffect::ScriptEffect77>, {}, true},
    {78, Call<&CScriptedEffect::ScriptEffect78>, {}, true},
    {83, Call<&CScriptedEffect::ScriptEffect83>, {}, true},
    {84, Call<&CScriptedEffect::ScriptEffect84>, {}, true},
    {85, Call<&CScriptedEffect::ScriptEffect85>, {}, true},
    {87, Call<&CScriptedEffect::ScriptEffect87>, {}, true},
    {88, Call<&CScriptedEffect::ScriptEffect88>, {}, true},
    {90, Call<&CScriptedEffect::ScriptEffect90>, {}, true},
    {91, Call<&CScriptedEffect::ScriptEffect91>, {}, true},
    {92, Call<&CScriptedEffect::ScriptEffect92>, {}, true},
    {95, Call<&CScriptedEffect::ScriptEffect95>, {}, true},
    {96, Call<&CScriptedEffect::ScriptEffect96>, {}, true},
    {97, Call<&CScriptedEffect::ScriptEffect97>, {}, true},
    {101, Call<&CScriptedEffect::ScriptEffect101>, {}, true},
    {102, Call<&CScriptedEffect::ScriptEffect102>, {}, true},
    {103, Call<&CScriptedEffect::ScriptEffect103>, {}, true},
    {104, Call<&CScriptedEffect::ScriptEffect104>, {}, true},
    {106, Call<&CScriptedEffect::ScriptEffect106>, {}, true},
    {107, Call<&CScriptedEffect::ScriptEffect107>, {}, true},
    {108, Call<&CScriptedEffect::ScriptEffect108>, {}, true},
    {111, Call<&CScriptedEffect::ScriptEffect111>, {}, true},
    {112, Call<&CScriptedEffect::ScriptEffect112>, {}, true},
    {113, Call<&CScriptedEffect::ScriptEffect113>, {}, true},
    {124, Call<&CScriptedEffect::ScriptEffect124>, {}, true},
    {127, Call<&CScriptedEffect::ScriptEffect127>, {}, true},
    {129, Call<&CScriptedEffect::ScriptEffect129>, {}, true},
    {131, Call<&CScriptedEffect::ScriptEffect131>, {}, true},
    {133, Call<&CScriptedEffect::ScriptEffect133>, {}, true},
    {134, Call<&CScriptedEffect::ScriptEffect134>, {}, true},
    {145, Call<&CScriptedEffect::ScriptEffect145>, {}, true},
    {153, Call<&CScriptedEffect::ScriptEffect153>, {}, true},
    {154, Call<&CScriptedEffect::ScriptEffect154>, {}, true},
    {155, Call<&CScriptedEffect::ScriptEffect155>, {}, true},
    {185, Call<&CScriptedEffect::ScriptEffect185>, {}, true},
    {246, Call<&CScriptedEffect::ScriptEffect246>, {}, true},
    {195, Call<&CScriptedEffect::ScriptEffect23>, {}, true},
    {0, Call<&CScriptedEffect::ScriptEffect0>},
    {2, Call<&CScriptedEffect::ScriptEffect2>},
    {3, Call<&CScriptedEffect::ScriptEffect3>},
    {4, Call<&CScriptedEffect::ScriptEffect4>},
    {5, Call<&CScriptedEffect::ScriptEffect5>},
    {6, Call<&CScriptedEffect::ScriptEffect6>},
    {24, Call<&CScriptedEffect::ScriptEffect24>},
    {37, Call<&CScriptedEffect::ScriptEffect37>},
    {38, Call<&CScriptedEffect::ScriptEffect38>},
    {50, Call<&CScriptedEffect::ScriptEffect50>},
    {54, Call<&CScriptedEffect::ScriptEffect54>},
    {55, Call<&CScriptedEffect::ScriptEffect55>},
    {56, Call<&CScriptedEffect::ScriptEffect56>},
    {57, Call<&CScriptedEffect::ScriptEffect57>},
    {59, Call<&CScriptedEffect::ScriptEffect59>},
    {120, Call<&CScriptedEffect::ScriptEffect120>},
    {130, Call<&CScriptedEffect::ScriptEffect130>},
    {172, Call<&CScriptedEffect::ScriptEffect172>},
    {173, Call<&CScriptedEffect::ScriptEffect173>},
    {174, Call<&CScriptedEffect::ScriptEffect174>},
    {175, Call<&CScriptedEffect::ScriptEffect175>},
    {176, Call<&CScriptedEffect::ScriptEffect176>},
    {177, Call<&CScriptedEffect::ScriptEffect177>},
    {178, Call<&CScriptedEffect::ScriptEffect178>},
    {179, Call<&CScriptedEffect::ScriptEffect179>},
    {1, Call<&CScriptedEffect::ScriptEffect1>, {nullptr, 0}},
    {15, Call<&CScriptedEffect::ScriptEffect15>, {nullptr, 0}},
    {451, Call<&CScriptedEffect::ScriptEffect15>, {nullptr, 1}},
    {250, Call<&CScriptedEffect::ScriptEffect130>},
    {204, SoundThenStr, {"_heal_effect.wav", 0, -80}, true},
    {205, SoundThenStr, {"_heal_effect.wav", 0, -80}, true},
    {206, SoundThenStr, {"_heal_effect.wav", 0, -80}, true},
    {207, SoundThenStr, {"_heal_effect.wav", 0, -80}, true},
    {210, SoundThenStr, {"_heal_effect.wav", 0, -80}, true},
    {208, SoundThenStr, {"effect\\흡기.wav"_cp949, 0, -80}, true},
    {209, SoundThenStr, {"effect\\흡기.wav"_cp949, 0, -80}, true},
    {211, SoundThenStr, {"effect\\흡기.wav"_cp949, 0, -80}, true},
    {226, Nothing},
    {227, Case227, {}, true},
    {230, Nothing},
    {233, Nothing},
    {234, SoundThenStr, {"effect\\sage_spell breake.wav", 0, 0}, true},
    {244, Call<&CScriptedEffect::ScriptEffect52>},
    {245, Case245, {}, true},
    {248, Case248, {}, true},
    {251, Case251, {}, true},
    {253, Sound, {"effect\\흡기.wav"_cp949, 0, -80}},
    {254, Sound, {"effect\\mon_금강불괴.wav"_cp949, 0, 0}},
    {255, SoundThenStr, {"_enemy_hit_wind1.wav", 10, -150}, true},
    {256, SoundThenStr, {"_enemy_hit_wind1.wav", 10, -150}, true},
    {257, SoundThenStr, {"_enemy_hit_wind1.wav", 10, -150}, true},
    {258, SoundThenStr, {"_enemy_hit_wind1.wav", 10, -150}, true},
    {262, Nothing},
    {269, SoundThenStr, {"effect\\복호격.wav"_cp949, 6, 0}, true},
    {270, SoundThenStr, {"effect\\복호격.wav"_cp949, 6, 0}, true},
    {271, SoundThenStr, {"effect\\복호격.wav"_cp949, 6, 0}, true},
    {272, SoundThenStr, {"effect\\복호격.wav"_cp949, 6, 0}, true},
    {273, SoundThenStr, {"effect\\mon_연환.wav"_cp949, 0, 0}, true},
    {274, Sound, {"effect\\rog_steal coin.wav", 0, 0}},
    {275, Sound, {"effect\\rog_back stap.wav", 20, 0}},
    {374, Nothing},
    {375, Case375, {}, true},
    {376, Case376, {}, true},
    {377, Case377, {}, true},
    {378, Case378, {}, true},
    {379, Case379, {}, true},
    {380, Case380, {}, true},
    {381, Nothing},
    {382, Case382, {}, true},
    {383, Case383, {}, true},
    {384, Sound, {"effect\\소울 체인지.wav"_cp949, 0, 0}},
    {395, Sound, {"effect\\소울 체인지.wav"_cp949, 0, 0}},
    {385, Case385, {}, true},
    {386, Sound, {"effect\\hunter_detecting.wav", 0, 0}},
    {387, Case387, {}, true},
    {388, Sound, {"effect\\샤프슈팅.wav"_cp949, 30, 0}},
    {389, Case389, {}, true},
    {390, Case390, {}, true},
    {392, Case392, {}, true},
    {393, Sound, {"effect\\애로우 발칸.wav"_cp949, 30, 0}},
    {396, Case396, {}, true},
    {399, Case399, {}, true},
    {400, Case400, {}, true},
    {401, Case401, {}, true},
    {402, Case402, {}, true},
    {403, Case403, {}, true},
    {408, Sound, {"effect\\EF_Blessing.wav", 0, 0}},
    {409, Case409, {}, true},
    {411, Nothing},
    {413, Case413, {}, true},
    {414, Case414, {}, true},
    {415, Case415, {}, true},
    {417, Case417, {}, true},
    {419, Case419, {}, true},
    {420, Case420, {}, true},
    {421, Case421, {}, true},
    {422, Case422, {}, true},
    {423, Case423, {}, true},
    {424, Case424, {}, true},
    {425, Case425, {}, true},
    {426, Case426, {}, true},
    {458, Case426, {}, true},
    {427, Case427, {}, true},
    {432, Sound, {"effect\\T_전기.wav"_cp949, 25, 0}},
    {433, Nothing},
    {435, Case435, {}, true},
    {437, Nothing},
    {438, Sound, {"effect\\T_마법반사.wav"_cp949, 0, 0}},
    {439, Nothing},
    {440, Case440, {}, true},
    {442, Case442, {}, true},
    {444,
     Sound,
     {"effect\\T_효과음"_cp949
      "1.wav",
      0, 0}},  // "effect\T_효과음1.wav"
    {445, Case445, {}, true},
    {446, Case446, {}, true},
    {449, Case449, {}, true},
    {450, Nothing},
    {457, Case457, {}, true},
    {459, Case459, {}, true},
    {460, Sound, {"ice_titan_attack.wav", 5, 0}},
    {461, Nothing},
    {465, Nothing},
    {462, Sound, {"effect\\T_회피.wav"_cp949, 15, 0}},
    {463, Case463, {}, true},
    {464, Sound, {"effect\\REVERBERATION.wav", 0, 0}},
    {466, Case466, {}, true},
    {474, Case474, {}, true},
    {488, Case488, {}, true},
    {200, Call<&CScriptedEffect::ScriptEffect200>, {"effect\\ring_blue.tga", 0}},
    {201, Call<&CScriptedEffect::ScriptEffect201>, {"effect\\pikapika2.bmp", 0}},
    {202, Call<&CScriptedEffect::ScriptEffect202>, {nullptr, 0}},
    {203, Call<&CScriptedEffect::ScriptEffect203>, {nullptr, 1, 0}},
    {222, Call<&CScriptedEffect::ScriptEffect222>, {"effect\\ring_black.tga"}},
    {223, Call<&CScriptedEffect::ScriptEffect223>, {"effect\\ring_white.tga", 2}},
    {224, Call<&CScriptedEffect::ScriptEffect224>},
    {225, Call<&CScriptedEffect::ScriptEffect223>, {"effect\\ring_red.tga", 0}},
    {228, Call<&CScriptedEffect::ScriptEffect228>, {nullptr, 0}},
    {236, Call<&CScriptedEffect::ScriptEffect223>, {"effect\\ring_blue.tga", 0}},
    {237, Call<&CScriptedEffect::ScriptEffect223>, {"effect\\magic_green.tga", 0}},
    {238, Call<&CScriptedEffect::ScriptEffect223>, {"effect\\ring_white.tga", 0}},
    {239, Call<&CScriptedEffect::ScriptEffect239>, {"effect\\ring_red.tga", 0}},
    {240, Call<&CScriptedEffect::ScriptEffect239>, {"effect\\ring_blue.tga", 0}},
    {241, Call<&CScriptedEffect::ScriptEffect239>, {"effect\\magic_green.tga", 0}},
    {242, Call<&CScriptedEffect::ScriptEffect242>, {"effect\\aaa copy.bmp", 1}},
    {252, Call<&CScriptedEffect::ScriptEffect222>, {"effect\\ring_yellow.tga"}},
    {261, Call<&CScriptedEffect::ScriptEffect261>, {"effect\\ring_yellow.tga", 0}},
    {263, Call<&CScriptedEffect::ScriptEffect223>, {"effect\\ring_yellow.tga", 1}},
    {264, Call<&CScriptedEffect::ScriptEffect264>, {}, false, 5},
    {265, Call<&CScriptedEffect::ScriptEffect265>},
    {266, Call<&CScriptedEffect::ScriptEffect262>, {"effect\\lens1.tga", 1}, false, 24},
    {267, Call<&CScriptedEffect::ScriptEffect267>, {nullptr, 0}},
    {276, Call<&CScriptedEffect::ScriptEffect276>, {"effect\\lens2.tga", 2}, false, 20},
    {277, Call<&CScriptedEffect::ScriptEffect277>, {"effect\\ring_blue.tga", 0}},
    {278, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\zz.bmp", 1}},
    {279, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\pocket.bmp", 3}},
    {280, Call<&CScriptedEffect::ScriptEffect280>, {"effect\\twirl.bmp", 8}},
    {281, Call<&CScriptedEffect::ScriptEffect278>, {"", 2}},
    {282, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\twirl.bmp", 7}},
    {283, Call<&CScriptedEffect::ScriptEffect283>, {"effect\\safeline.bmp", 0}},
    {284, Call<&CScriptedEffect::ScriptEffect278>, {"", 5}},
    {285, Call<&CScriptedEffect::ScriptEffect280>, {"effect\\twirl.bmp", 4}},
    {286, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\melody_b.bmp", 0}},
    {287, Call<&CScriptedEffect::ScriptEffect277>, {"effect\\ring_red.tga", 1}},
    {288, Call<&CScriptedEffect::ScriptEffect278>, {"", 8}},
    {289, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\idun_apple.bmp", 6}},
    {290, Call<&CScriptedEffect::ScriptEffect277>, {"effect\\ring_red.tga", 0}},
    {291, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\melody_a.bmp", 0}},
    {292, Call<&CScriptedEffect::ScriptEffect277>, {"effect\\magic_green.tga", 2}},
    {293, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\kiss.bmp", 4}},
    {294, Call<&CScriptedEffect::ScriptEffect277>, {"effect\\safeline.bmp", 4}},
    {295, Call<&CScriptedEffect::ScriptEffect295>, {nullptr, 1}},
    {296, Call<&CScriptedEffect::ScriptEffect295>, {nullptr, 0}},
    {394, Case394, {}, true},
    {397, Call<&CScriptedEffect::ScriptEffect200>, {"effect\\ring_blue.tga", 0}},
    {398, Call<&CScriptedEffect::ScriptEffect201>, {"effect\\pikapika2.bmp", 0}},
    {404, Call<&CScriptedEffect::ScriptEffect242>, {"effect\\spiderweb.tga", 2}},
    {405, Call<&CScriptedEffect::ScriptEffect318>, {"effect\\ring_white.tga", 2}},
    {412, Call<&CScriptedEffect::ScriptEffect412>},
    {416, Call<&CScriptedEffect::ScriptEffect416>, {"effect\\emp shock.tga"}},
    {418, Call<&CScriptedEffect::ScriptEffect418>, {nullptr, 2, 2}},
    {430, Call<&CScriptedEffect::ScriptEffect430>, {nullptr, 3}},
    {436, Call<&CScriptedEffect::ScriptEffect436>, {"effect\\white02.bmp"}},
    {441, Call<&CScriptedEffect::ScriptEffect441>},
    {447, Call<&CScriptedEffect::ScriptEffect326>, {"effect\\foot_l2.tga", 1}},
    {448, Call<&CScriptedEffect::ScriptEffect326>, {"effect\\foot_r2.tga", 1}},
    {453, Call<&CScriptedEffect::ScriptEffect453>, {nullptr, 0}},
    {454, Call<&CScriptedEffect::ScriptEffect454>, {nullptr, 0}},
    {455, Call<&CScriptedEffect::ScriptEffect203>, {nullptr, 2, 1}},
    {475, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 1}},
    {476, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 2}},
    {477, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 3}},
    {478, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 4}},
    {479, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 5}},
    {480, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 6}},
    {481, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 7}},
    {482, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 8}},
    {483, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 9}},
    {484, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 10}},
    {485, Call<&CScriptedEffect::ScriptEffect418>, {nullptr, 2, 1}},
    {486, Call<&CScriptedEffect::ScriptEffect418>, {nullptr, 2, 0}},
    {487, Call<&CScriptedEffect::ScriptEffect487>, {"effect\\ring_black.tga"}},
    // Ids that do nothing but age.
    {105, Nothing},
    {161, Nothing},
    {198, Nothing},
    {443, Nothing},
    {489, Nothing},
    {490, Nothing},
};
// The rows above are written in groups that share a script, and this puts them in order of id for
// the lookup by RowsOf. Lookups go to this array and not to the one above. Both are constexpr, so
// the work is done when the program is built.
constexpr auto kBelow491 = effect_table::ById(kBelow491InOrder);
// The lookup runs only the first row it finds for an id, so a second row for the same id would be
// dead without a word. This check stops the build instead.
static_assert(effect_table::EachIdOnce(kBelow491));

// Ids 300 to 373 (357 has none).
constexpr Row kIds300InOrder[] = {
    {300, Sound, {"apocalips_attack.wav", 0, 0}},
    {303, Case303},
    {305, SoundThenStr, {"effect\\p_success.wav", 0, 0}},
    {306, SoundThenStr, {"effect\\p_failed.wav", 0, 0}},
    {311, SoundThenStr, {"effect\\고성방가.wav"_cp949, 0, 0}},
    {373, Call<&CScriptedEffect::ScriptEffect373>},
    {301, Call<&CScriptedEffect::ScriptEffect301>},
    {307, Call<&CScriptedEffect::ScriptEffect307>, {"effect\\cloud11.tga", 0}},
    {308,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\돌.bmp"_cp949, 2}},  // "유저인터페이스\item\돌.bmp"
    {309, Call<&CScriptedEffect::ScriptEffect309>},
    {322, Call<&CScriptedEffect::ScriptEffect307>, {"effect\\cloud11.tga", 1}},
    {323, Call<&CScriptedEffect::ScriptEffect307>, {"effect\\cloud11.tga", 2}},
    {324, Call<&CScriptedEffect::ScriptEffect307>, {"effect\\cloud11.tga", 10}},
    {333, Call<&CScriptedEffect::ScriptEffect333>},
    {358, Call<&CScriptedEffect::ScriptEffect358>, {nullptr, 0}},
    {359, Call<&CScriptedEffect::ScriptEffect358>, {nullptr, 1}},
    {360, Call<&CScriptedEffect::ScriptEffect358>, {nullptr, 2}},
    {330, Call<&CScriptedEffect::ScriptEffect330>, {nullptr, 0}},
    {343, Case343},
    {361, Case361},
    {365, Sound, {"effect\\프레셔.wav"_cp949, 3, 0}},
    {366, Case366},
    {368, Case368},
    {369, Case369},
    {302, Call<&CScriptedEffect::ScriptEffect302>},
    {304, Call<&CScriptedEffect::ScriptEffect304>, {"effect\\Magic_Violet.tga", 0}},
    {312, Call<&CScriptedEffect::ScriptEffect312>, {"effect\\alpha_down.tga", 0}},
    {313, Call<&CScriptedEffect::ScriptEffect253>, {"effect\\ring_white.tga", 0}},
    {314, Call<&CScriptedEffect::ScriptEffect314>, {"effect\\ring_purple.tga"}},
    {315, Call<&CScriptedEffect::ScriptEffect315>, {"effect\\alpha_down.tga"}},
    {316, Call<&CScriptedEffect::ScriptEffect316>},
    {317, Call<&CScriptedEffect::ScriptEffect317>, {nullptr, 0}},
    {318, Call<&CScriptedEffect::ScriptEffect318>, {"effect\\ring_red.tga", 0}},
    {319, Call<&CScriptedEffect::ScriptEffect318>, {"effect\\alpha_down.tga", 1}},
    {320, Call<&CScriptedEffect::ScriptEffect312>, {"effect\\alpha_down.tga", 1}},
    {321, Call<&CScriptedEffect::ScriptEffect321>, {"effect\\ring_blue.tga"}},
    {325, Call<&CScriptedEffect::ScriptEffect253>, {"effect\\ring_white.tga", 1}},
    {326, Call<&CScriptedEffect::ScriptEffect326>, {"effect\\foot_l_b.tga", 0}},
    {327, Call<&CScriptedEffect::ScriptEffect326>, {"effect\\foot_r_b.tga", 0}},
    {328, Call<&CScriptedEffect::ScriptEffect328>, {nullptr, 0}},
    {329, Call<&CScriptedEffect::ScriptEffect329>},
    {331, Call<&CScriptedEffect::ScriptHealGlow>, {"effect\\white02.bmp", 0}},
    {332, Call<&CScriptedEffect::ScriptHealGlow>, {"effect\\white02.bmp", 1}},
    {334, Call<&CScriptedEffect::ScriptEffect334>, {nullptr, 0}},
    {335, Call<&CScriptedEffect::ScriptEffect335>, {nullptr, 0}},
    {336, Call<&CScriptedEffect::ScriptEffect336>, {"effect\\guardK.tga", 0}},
    {339, Call<&CScriptedEffect::ScriptEffect339>, {"effect\\ring_yellow.tga"}},
    {340, Call<&CScriptedEffect::ScriptEffect340>, {"effect\\white02.bmp"}},
    {341, Call<&CScriptedEffect::ScriptEffect317>, {nullptr, 3}},
    {342, Call<&CScriptedEffect::ScriptEffect342>, {"effect\\ring_red.tga"}},
    {344, Call<&CScriptedEffect::ScriptEffect344>},
    {345, Call<&CScriptedEffect::ScriptEffect345>, {"effect\\wing003.bmp"}},
    {362, Call<&CScriptedEffect::ScriptEffect202>, {nullptr, 1}},
    {363, Call<&CScriptedEffect::ScriptEffect363>, {nullptr, 0}},
    {364, Call<&CScriptedEffect::ScriptEffect363>, {nullptr, 1}},
    {367, Call<&CScriptedEffect::ScriptEffect367>},
    {370, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\cross_old.bmp", 9}},
};
// A table of its own for the ids that OnProcess sends to ProcessIds300. A row added here with an
// id outside 300 to 373 would not be reached.
constexpr auto kIds300 = effect_table::ById(kIds300InOrder);
// Checks this table only. It does not notice an id that also has a row in one of the other two.
static_assert(effect_table::EachIdOnce(kIds300));

// Ids from 491 (511, 591, 657 to 664, 855 and 968 up have none).
constexpr Row kIds491InOrder[] = {
    {491, Str},
    {492, Str},
    {507, Str},
    {508, Str},
    {646, Str},
    {649, Str},
    {670, Str},
    {699, Str},
    {704, Str},
    {705, Str},
    {706, Str},
    {709, Str},
    {721, Str},
    {731, Str},
    {569, Call<&CScriptedEffect::ScriptEffect52>},
    {603, Call<&CScriptedEffect::ScriptEffect52>},
    {717, Call<&CScriptedEffect::ScriptEffect52>},
    {959, Call<&CScriptedEffect::ScriptEffect52>},
    {960, Call<&CScriptedEffect::ScriptEffect52>},
    {964, Call<&CScriptedEffect::ScriptEffect52>},
    {965, Call<&CScriptedEffect::ScriptEffect52>},
    {966, Call<&CScriptedEffect::ScriptEffect52>},
    {967, Call<&CScriptedEffect::ScriptEffect52>},
    {792, Call<&CScriptedEffect::ScriptEffect792>},
    {494, Call<&CScriptedEffect::ScriptEffect249>, {"effect\\토마.bmp"_cp949}},
    {520, Call<&CScriptedEffect::ScriptEffect520>, {"effect\\shield_boomerang.bmp"}},
    {541,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\버서크포션.bmp"_cp949, 1}},  // "유저인터페이스\item\버서크포션.bmp"
    {557, Call<&CScriptedEffect::ScriptEffect557>, {nullptr, 0, 0, 0}},
    {558, Call<&CScriptedEffect::ScriptEffect557>, {nullptr, 1, 0, 0}},
    {559, Call<&CScriptedEffect::ScriptEffect557>, {nullptr, 0, 1, 0}},
    {560, Call<&CScriptedEffect::ScriptEffect557>, {nullptr, 1, 1, 0}},
    {581, Call<&CScriptedEffect::ScriptEffect307>, {"effect\\cloud11.tga", 11}},
    {600,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\베넘나이프.bmp"_cp949, 3}},  // "유저인터페이스\item\베넘나이프.bmp"
    {613,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\수리검.bmp"_cp949, 3}},  // "유저인터페이스\item\수리검.bmp"
    {614,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\쿠나이_독.bmp"_cp949, 3}},  // "유저인터페이스\item\쿠나이_독.bmp"
    {615,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\풍마_열화.bmp"_cp949, 3}},  // "유저인터페이스\item\풍마_열화.bmp"
    {616, Call<&CScriptedEffect::ScriptEffect298>, {"effect\\coin_a.bmp", 3}},
    {719, Call<&CScriptedEffect::ScriptEffect307>, {"effect\\cloud11.tga", 12}},
    {774, Call<&CScriptedEffect::ScriptEffect249>, {"유저인터페이스\\item\\배틀액스.bmp"_cp949}},
    {819, Call<&CScriptedEffect::ScriptEffect232>, {nullptr, 2}},
    {914,
     Call<&CScriptedEffect::ScriptEffect298>,
     {"유저인터페이스\\item\\폭탄버섯포자.bmp"_cp949, 1}},  // "유저인터페이스\item\폭탄버섯포자.bmp"
    {887, Call<&CScriptedEffect::ScriptEffect330>, {nullptr, 8}},
    {772, Call<&CScriptedEffect::ScriptEffect20>, {nullptr, 1}},
    {924, Call<&CScriptedEffect::ScriptEffect20>, {nullptr, 1}},
    {942, Call<&CScriptedEffect::ScriptEffect942>},
    {756, Call<&CScriptedEffect::ScriptEffect756>},
    {619, Call<&CScriptedEffect::ScriptEffect79>, {nullptr, 2}},
    {732, Call<&CScriptedEffect::ScriptEffect732>},
    {725, Call<&CScriptedEffect::ScriptEffect119>, {nullptr, 2}},
    {778, Call<&CScriptedEffect::ScriptEffect119>, {nullptr, 3}},
    {780, Call<&CScriptedEffect::ScriptEffect119>, {nullptr, 4}},
    {601, Call<&CScriptedEffect::ScriptEffect601>},
    {622, Call<&CScriptedEffect::ScriptEffect622>},
    {801, Call<&CScriptedEffect::ScriptEffect27>, {nullptr, 3}},
    {744, Call<&CScriptedEffect::ScriptEffect120>},
    {751, Call<&CScriptedEffect::ScriptEffect751>},
    {795, Call<&CScriptedEffect::ScriptEffect102>},
    {926, Call<&CScriptedEffect::ScriptEffect926>},
    {824, Call<&CScriptedEffect::ScriptEffect824>},
    {925, Call<&CScriptedEffect::ScriptEffect925>},
    {493, BlinkIn, {nullptr, 0, 80, 255, 0, 255, 0}},
    {495, Case495},
    {770, Case495},
    {820, Case495},
    {869, Case495},
    {496, BlinkIn, {nullptr, 10, 30, 250, 250, 250, 0}},
    {497, Nothing},
    {498, Nothing},
    {499, Nothing},
    {500, BlinkIn, {nullptr, 0, 30, 0, 0, 255, 1}},
    {501, Case501},
    {775, Case501},
    {502, Case502},
    {503, Case503},
    {505, Case505},
    {512, Case512},
    {835, Case512},
    {515, Nothing},
    {516, Nothing},
    {518, Sound, {"effect\\wizard_fire_pillar_b.wav", 30, 0}},
    {521, BlinkIn, {nullptr, 10, 50, 255, 0, 0, 1}},
    {537, Case537},
    {538, BlinkIn, {nullptr, 0, 30, 0, 255, 0, 1}},
    {539, Nothing},
    {540, Case540},
    {542, Case542},
    {543, Case543},
    {544, Case544},
    {547, Sound, {"effect\\T_바람마법.wav"_cp949, 10, 0}},
    {548, Case548},
    {549, Case549},
    {550, Case550},
    {553, Case553},
    {769, Case553},
    {555, Sound, {"effect\\T_에너지방출.wav"_cp949, 0, 0}},
    {563, Case563},
    {565, SoundThenStr, {"effect\\h_moonlight_1.wav", 0, 0}},
    {566, SoundThenStr, {"effect\\h_moonlight_2.wav", 0, 0}},
    {567, SoundThenStr, {"effect\\h_moonlight_3.wav", 0, 0}},
    {568, SoundThenStr, {"levelup.wav", 0, 0}},
    {572, Sound, {"effect\\T_따듯한마법.wav"_cp949, 10, 0}},
    {573, Nothing},
    {574, Nothing},
    {575, Nothing},
    {582, Nothing},
    {584, Sound, {"effect\\풀버스터.wav"_cp949, 5, 0}},
    {630, Sound, {"effect\\그림자베기.wav"_cp949, 0, 0}},
    {632, Sound, {"effect\\안개베기.wav"_cp949, 0, 0}},
    {633, Sound, {"effect\\일섬.wav"_cp949, 0, 0}},
    {637, Sound, {"effect\\데스페라도.wav"_cp949, 10, 0}},
    {643, Sound, {"effect\\래피드샤워.wav"_cp949, 20, 0}},
    {644, Sound, {"effect\\매지컬블릿.wav"_cp949, 0, 0}},
    {648, Sound, {"effect\\트리플액션.wav"_cp949, 25, 0}},
    {797, SoundNoCopy, {"effect\\wl_siennaexecrate.wav", 0, 0}},
    {590, Nothing},
    {592, Nothing},
    {697, Nothing},
    {698, Nothing},
    {945, Nothing},
    {593, SoundThenStr, {"_heal_effect.wav", 0, 0}},
    {594, SoundThenStr, {"_heal_effect.wav", 0, 0}},
    {595, SoundThenStr, {"_heal_effect.wav", 0, 0}},
    {596, SoundThenStr, {"_heal_effect.wav", 0, 0}},
    {597, SoundThenStr, {"_heal_effect.wav", 0, 0}},
    {598, SoundThenStr, {"_heal_effect.wav", 0, 0}},
    {599, Case599},
    {602, Case602},
    {605, Case605},
    {608, SoundThenStr, {"_heal_effect.wav", 45, 0}},
    {609, SoundThenStr, {"caramel_die.wav", 50, 0}},
    {610, Sound, {"_heal_effect.wav", 0, 0}},
    {611, Sound, {"caramel_die.wav", 0, 0}},
    {612, Str},
    {618, Nothing},
    {620, Nothing},
    {621, Sound, {"effect\\풍인.wav"_cp949, 0, 0}},
    {623, Sound, {"effect\\피어싱샷.wav"_cp949, 28, 0}},
    {624, Sound, {"effect\\t_바람방출.wav"_cp949, 1, 0}},
    {625, Case625},
    {626, Case626},
    {627, Sound, {"effect\\디스암.wav"_cp949, 21, 0}},
    {628, Sound, {"effect\\더스트샷.wav"_cp949, 0, 0}},
    {635, SoundThenStr, {"effect\\폭염룡.wav"_cp949, 0, 0}},
    {636, SoundThenStr, {"effect\\빙정락.wav"_cp949, 0, 0}},
    {650, Nothing},
    {651, Nothing},
    {687, Nothing},
    {688, Nothing},
    {695, Nothing},
    {652, Case652},
    {653, Case653},
    {654, Case654},
    {655, Case655},
    {656, Case656},
    {666, Case666},
    {667, Case667},
    {668, Case668},
    {669, SoundThenStr, {"effect\\wideb.wav", 1, 0}},
    {676, Sound, {"effect\\EF_DecAgility.wav", 10, 0}},
    {677, SoundThenStr, {"effect\\wideb.wav", 1, 0}},
    {681, Nothing},
    {700, Nothing},
    {703, Nothing},
    {710, Nothing},
    {711, Nothing},
    {712, Nothing},
    {715, Nothing},
    {716, Nothing},
    {718, Nothing},
    {708, SoundNoCopyThenStr, {"effect\\wizard_stormgust.wav", 0, 0}},
    {720, Case720},
    {733, Case720},
    {722, Str},
    {723, Case723},
    {724, Sound, {"effect\\wl_siennaexecrate.wav", 1, 0}},
    {726, Sound, {"effect\\t_에너지방출.wav"_cp949, 10, 0}},
    {727, Case727},
    {728, Case727},
    {734, Case727},
    {745, Case727},
    {746, Case727},
    {747, Case727},
    {748, Case727},
    {749, Case749},
    {750, Case750},
    {753, SoundNoCopy, {"effect\\샤프슈팅.wav"_cp949, 1, 0}},
    {754, Nothing},
    {768, BlinkIn, {nullptr, 0, 30, 255, 0, 255, 1}},
    {771, Case771},
    {776, SoundNoCopy, {"effect\\데스페라도.wav"_cp949, 45, 0}},
    {777, BlinkIn, {nullptr, 0, 60, 155, 155, 255, 1}},
    {779, BlinkIn, {nullptr, 0, 60, 155, 155, 255, 1}},
    {781, Sound, {"effect\\MAGNETICFIELD.wav", 5, 0}},
    {782, BlinkIn, {nullptr, 10, 30, 250, 250, 0, 0}},
    {786, BlinkIn, {nullptr, 10, 90, 250, 250, 250, 0}},
    {791, Case791},
    {928, Case791},
    {794, SoundNoCopy, {"effect\\INFRAREDSCAN.wav", 0, 0}},
    {796, Nothing},
    {798, Nothing},
    {800, Nothing},
    {899, Nothing},
    {803, Nothing},
    {808, Nothing},
    {807, Case807},
    {810, SoundNoCopy, {"effect\\triangle.wav", 25, 0}},
    {799, Case799},
    {802, SoundNoCopy, {"effect\\wl_whiteimprison.wav", 6, 0}},
    {804, Case804},
    {805, Case805},
    {812, Case812},
    {813, Str},
    {814, Str},
    {815, Str},
    {816, Str},
    {817, Str},
    {818, Str},
    {822, Nothing},
    {828, Nothing},
    {827, Nothing},
    {829, Nothing},
    {831, Nothing},
    {834, Nothing},
    {836, Nothing},
    {904, Nothing},
    {846, Nothing},
    {854, Nothing},
    {858, Nothing},
    {880, Nothing},
    {881, Nothing},
    {883, Nothing},
    {888, Nothing},
    {893, Nothing},
    {921, Nothing},
    {931, Nothing},
    {939, Nothing},
    {825, SoundNoCopy, {"effect\\dimension.wav", 1, 0}},
    {823, Case823},
    {830, SoundNoCopy, {"effect\\EF_BeginSpell.wav", 1, 0}},
    {832, Case832},
    {943, Case832},
    {837, Case837},
    {847, Case847},
    {848, Case847},
    {864, Case847},
    {882, Sound, {"effect\\LG_EXEEDBREAK.wav", 10, 0}},
    {908, Case908},
    {909, Sound, {"effect\\LG_BANDING.wav", 10, 0}},
    {910, Sound, {"effect\\LG_INSPIRATION.wav", 10, 0}},
    {885, Sound, {"effect\\mon_맹룡과강.wav"_cp949, 5, 0}},
    {886, Case886},
    {936, Case886},
    {937, Case886},
    {938, Case886},
    {889, Sound, {"effect\\mon_맹룡과강.wav"_cp949, 5, 0}},
    {890, Case890},
    {894, Case894},
    {905, Case894},
    {906, Case906},
    {907, Case907},
    {930, Case930},
    {934, Case934},
    {944, SoundNoCopy, {"effect\\매직 크래쉬.wav"_cp949, 1, 0}},
    {963, Case963},
    {504, Call<&CScriptedEffect::ScriptEffect228>, {nullptr, 1}},
    {506, Call<&CScriptedEffect::ScriptEffect506>, {"effect\\whitelight.tga", 0}},
    {509, Call<&CScriptedEffect::ScriptEffect363>, {nullptr, 2}},
    {510, Call<&CScriptedEffect::ScriptEffect328>, {nullptr, 1}},
    {513, Call<&CScriptedEffect::ScriptEffect513>},
    {514, Call<&CScriptedEffect::ScriptEffect514>, {"effect\\ring_blue.tga"}},
    {517, Call<&CScriptedEffect::ScriptEffect517>, {"effect\\white02.bmp"}},
    {519, Call<&CScriptedEffect::ScriptEffect363>, {nullptr, 3}},
    {522, Call<&CScriptedEffect::ScriptEffect522>},
    {523, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot01.tga", 1}},
    {524, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot02.tga", 1}},
    {525, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot03.tga", 1}},
    {526, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot04.tga", 1}},
    {527, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot05.tga", 1}},
    {528, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot06.tga", 1}},
    {529, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot07.tga", 1}},
    {530, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot08.tga", 1}},
    {531, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot09.tga", 1}},
    {532, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot10.tga", 1}},
    {533, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot11.tga", 1}},
    {534, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot12.tga", 1}},
    {535, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot13.tga", 1}},
    {536, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\Tarot14.tga", 1}},
    {545, Call<&CScriptedEffect::ScriptEffect363>, {nullptr, 4}},
    {546, Call<&CScriptedEffect::ScriptEffect543>, {"effect\\white02.bmp", 2}},
    {551, Call<&CScriptedEffect::ScriptEffect551>, {nullptr, 0}},
    {552, Call<&CScriptedEffect::ScriptEffect552>, {"effect\\ring_blue.tga"}},
    {554, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\freeze_a.bmp", 2}},
    {556, Call<&CScriptedEffect::ScriptEffect556>, {"effect\\thunder_ball_0001.bmp", 1}},
    {561, Call<&CScriptedEffect::ScriptEffect561>, {nullptr, 0}},
    {562, Call<&CScriptedEffect::ScriptEffect561>, {nullptr, 1}},
    {564, Call<&CScriptedEffect::ScriptEffect342>, {"effect\\ring_red.tga"}},
    {604, Call<&CScriptedEffect::ScriptEffect453>, {nullptr, 2}},
    {606, Call<&CScriptedEffect::ScriptEffect267>, {nullptr, 2}},
    {607, Call<&CScriptedEffect::ScriptEffect267>, {nullptr, 1}},
    {629, Call<&CScriptedEffect::ScriptEffect228>, {nullptr, 3}},
    {665, Call<&CScriptedEffect::ScriptEffect665>},
    {671, Call<&CScriptedEffect::ScriptEffect242>, {"effect\\hanmoon1.tga", 3}},
    {672, Call<&CScriptedEffect::ScriptEffect242>, {"effect\\hanmoon2.tga", 3}},
    {673, Call<&CScriptedEffect::ScriptEffect335>, {nullptr, 2}},
    {674, Call<&CScriptedEffect::ScriptEffect278>, {"effect\\curse.bmp", 6}},
    {675, Call<&CScriptedEffect::ScriptEffect336>, {"effect\\guardK.tga", 2}},
    {678, Call<&CScriptedEffect::ScriptEffect202>, {nullptr, 2}},
    {679, Call<&CScriptedEffect::ScriptEffect200>, {"effect\\ring_white.tga", 1}},
    {680, Call<&CScriptedEffect::ScriptEffect201>, {"effect\\pikapika2.bmp", 1}},
    {689, Call<&CScriptedEffect::ScriptEffect689>, {nullptr, 0}},
    {690, Call<&CScriptedEffect::ScriptEffect689>, {nullptr, 1}},
    {691, Call<&CScriptedEffect::ScriptEffect689>, {nullptr, 2}},
    {692, Call<&CScriptedEffect::ScriptEffect202>, {nullptr, 3}},
    {693, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\glow01.bmp", 14}},
    {694, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\glow02.bmp", 14}},
    {696, Call<&CScriptedEffect::ScriptEffect689>, {nullptr, 3}},
    {701, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\glow11.bmp", 15}},
    {702, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\glow12b .bmp", 14}},
    {713, Call<&CScriptedEffect::ScriptEffect713>, {nullptr, 0}},
    {714, Call<&CScriptedEffect::ScriptEffect713>, {nullptr, 1}},
    {735, Call<&CScriptedEffect::ScriptEffect228>, {nullptr, 10}},
    {736, Call<&CScriptedEffect::ScriptEffect228>, {nullptr, 11}},
    {737, Call<&CScriptedEffect::ScriptEffect228>, {nullptr, 12}},
    {738, Call<&CScriptedEffect::ScriptEffect228>, {nullptr, 13}},
    {755,
     Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>,
     {"effect\\마법진"_cp949
      "1-3.bmp",
      19}},  // "effect\마법진1-3.bmp"
    {757, Call<&CScriptedEffect::ScriptEffect757>, {"effect\\emp shock.tga", 0}},
    {773, Call<&CScriptedEffect::ScriptEffect223>, {"effect\\ring_purple.tga", 1}},
    {783, Call<&CScriptedEffect::ScriptEffect280>, {"effect\\slash01.tga", 8}},
    {784, Call<&CScriptedEffect::ScriptEffect280>, {"effect\\썬더스톰파티클.tga"_cp949, 8}},
    {785,
     Call<&CScriptedEffect::ScriptHealGlow>,
     {"유저인터페이스\\item\\스패너.bmp"_cp949, 2}},  // "유저인터페이스\item\스패너.bmp"
    {787, Call<&CScriptedEffect::ScriptEffect787>, {nullptr, 0}},
    {788, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\베놈_상태.bmp"_cp949, 22}},
    {789, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\빙결_상태.bmp"_cp949, 22}},
    {790, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"effect\\발화_상태.bmp"_cp949, 22}},
    {793, Call<&CScriptedEffect::ScriptHealGlow>, {"effect\\white02.bmp", 3}},
    {826, Call<&CScriptedEffect::ScriptEffect454>, {nullptr, 2}},
    {850, Call<&CScriptedEffect::ScriptEffect506>, {"effect\\whitelight.tga", 2}},
    {902, Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>, {"pe_fur1_01.bmp", 1}},
    {932, Call<&CScriptedEffect::ScriptEffect506>, {"effect\\whitelight.tga", 3}},
    {940,
     Call<Pick<void(const char*, int)>(&CScriptedEffect::ScriptEffect348)>,
     {"effect\\얼음결정체"_cp949
      "1.tga",
      22}},  // "effect\얼음결정체1.tga"
    {946, Call<&CScriptedEffect::ScriptEffect713>, {nullptr, 2}},
    {861, Call<&CScriptedEffect::ScriptEffect861>, {"effect\\freeze_a.bmp", 2}},
    {865, Call<&CScriptedEffect::ScriptEffect861>, {"effect\\freeze_a.bmp", 3}},
    {867, Call<&CScriptedEffect::ScriptEffect861>, {"effect\\freeze_a.bmp", 4}},
    {871, Call<&CScriptedEffect::ScriptEffect861>, {"effect\\freeze_a.bmp", 5}},
    {873, Call<&CScriptedEffect::ScriptEffect861>, {"effect\\freeze_a.bmp", 6}},
    {875, Call<&CScriptedEffect::ScriptEffect861>, {"effect\\freeze_a.bmp", 7}},
    {877, Call<&CScriptedEffect::ScriptEffect861>, {"effect\\freeze_a.bmp", 8}},
    {884, Call<&CScriptedEffect::ScriptEffect884>, {"effect\\white02.bmp"}},
    {891, Call<&CScriptedEffect::ScriptEffect891>},
    {892, Call<&CScriptedEffect::ScriptEffect892>},
    {911, Call<&CScriptedEffect::ScriptEffect911>},
    {913, Call<&CScriptedEffect::ScriptEffect913>},
    {920, Call<&CScriptedEffect::ScriptEffect920>},
    {851, Call<&CScriptedEffect::ScriptEffect851>, {nullptr, 0}},
    {852, Call<&CScriptedEffect::ScriptEffect851>, {nullptr, 2}},
    {853, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 0}},
    {866, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 2}},
    {868, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 3}},
    {870, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 4}},
    {872, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 5}},
    {874, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 6}},
    {876, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 7}},
    {878, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 8}},
    {915, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 9}},
    {916, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 10}},
    {917, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 11}},
    {918, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 12}},
    {922, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 13}},
    {927, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 14}},
    {929, Call<&CScriptedEffect::ScriptEffect853>, {nullptr, 15}},
    {933, Call<&CScriptedEffect::ScriptEffect933>, {nullptr, 0}},
    {901, Call<&CScriptedEffect::ScriptEffect901>, {nullptr, 9}},
    {923, Call<&CScriptedEffect::ScriptEffect901>, {nullptr, 10}},
    {941, Call<&CScriptedEffect::ScriptEffect901>, {nullptr, 20}},
    {863, Call<&CScriptedEffect::ScriptEffect854>, {"effect\\line3.tga", 2}},
    {856, Call<&CScriptedEffect::ScriptEffect856>, {"effect\\melody_a.bmp", 0}},
    {860, Call<&CScriptedEffect::ScriptEffect856>, {"effect\\melody_a.bmp", 1}},
    {857,
     Call<&CScriptedEffect::ScriptEffect857>,
     {"effect\\번개"_cp949
      "1.bmp",
      0}},  // "effect\번개1.bmp"
    {895, Call<&CScriptedEffect::ScriptEffect895>, {"effect\\alpha_center.tga", 0, 0}},
    {896, Call<&CScriptedEffect::ScriptEffect896>, {"effect\\shockwave_c.bmp", 0, 0}},
    {897, Call<&CScriptedEffect::ScriptEffect897>, {"effect\\shockwave_c.bmp", 0, 0}},
    {898, Call<&CScriptedEffect::ScriptEffect898>, {"effect\\shockwave_c.bmp", 0, 0}},
    {900, Call<&CScriptedEffect::ScriptEffect900>, {"effect\\shockwave_c.bmp", 0, 0}},
    {617, Call<&CScriptedEffect::ScriptEffect617>},
    {752, Call<&CScriptedEffect::ScriptEffect752>},
    {809, Call<&CScriptedEffect::ScriptEffect809>},
    {570, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 0}},
    {571, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 1}},
    {576, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 2}},
    {577, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 3}},
    {578, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 4}},
    {579, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 5}},
    {580, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 6}},
    {583, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 7}},
    {585, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 9}},
    {586, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 10}},
    {587, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 11}},
    {588, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 12}},
    {589, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 13}},
    {631, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 16}},
    {634, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 19}},
    {638, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 21}},
    {639, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 22}},
    {640, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 23}},
    {641, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 24}},
    {642, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 25}},
    {645, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 28}},
    {647, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 29}},
    {682, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 32}},
    {683, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 33}},
    {684, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 34}},
    {685, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 35}},
    {686, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 36}},
    {707, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 37}},
    {729, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 38}},
    {730, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 39}},
    {739, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 53}},
    {740, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 52}},
    {741, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 51}},
    {742, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 54}},
    {743, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 50}},
    {912, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 61}},
    {919, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 63}},
    {947, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 70}},
    {948, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 71}},
    {949, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 72}},
    {950, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 73}},
    {951, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 74}},
    {952, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 75}},
    {953, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 76}},
    {954, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 77}},
    {955, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 78}},
    {956, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 79}},
    {957, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 80}},
    {958, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 81}},
    {961, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 82}},
    {962, Call<&CScriptedEffect::ScriptEffect570>, {nullptr, 83}},
    {806, Call<&CScriptedEffect::ScriptEffect806>},
    {935, Call<&CScriptedEffect::ScriptEffect935>},
    {758,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "1.tga",
      0, 0}},  // "effect\회전카운터1.tga"
    {759,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "2.tga",
      0, 0}},  // "effect\회전카운터2.tga"
    {760,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "3.tga",
      0, 0}},  // "effect\회전카운터3.tga"
    {761,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "4.tga",
      0, 0}},  // "effect\회전카운터4.tga"
    {762,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "5.tga",
      0, 0}},  // "effect\회전카운터5.tga"
    {763,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "6.tga",
      0, 0}},  // "effect\회전카운터6.tga"
    {764,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "7.tga",
      0, 0}},  // "effect\회전카운터7.tga"
    {765,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "8.tga",
      0, 0}},  // "effect\회전카운터8.tga"
    {766,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "9.tga",
      0, 0}},  // "effect\회전카운터9.tga"
    {767,
     Call<&CScriptedEffect::ScriptEffect758>,
     {"effect\\회전카운터"_cp949
      "10.tga",
      0, 0}},  // "effect\회전카운터10.tga"
    {838, Call<&CScriptedEffect::ScriptEffect827>, {"", 2, 0}},
    {839, Case839},
    {840, Call<&CScriptedEffect::ScriptEffect831>, {"", 45, 3}},
    {841, Call<&CScriptedEffect::ScriptEffect831>, {"", 45, 4}},
    {842, Call<&CScriptedEffect::ScriptEffect831>, {"", 45, 5}},
    {843, Call<&CScriptedEffect::ScriptEffect831>, {"", 45, 6}},
    {844, Call<&CScriptedEffect::ScriptEffect831>, {"", 45, 7}},
    {845, Call<&CScriptedEffect::ScriptEffect831>, {"", 45, 8}},
    {859, Call<&CScriptedEffect::ScriptEffect758>, {"effect\\priest_spell.bmp", 1, 0}},
    {862, Call<&CScriptedEffect::ScriptEffect758>, {"effect\\priest_spell.bmp", 2, 0}},
    {879, Call<&CScriptedEffect::ScriptEffect758>, {"effect\\kiss2.bmp", 2, 0}},
    {903, Call<&CScriptedEffect::ScriptEffect831>, {"", 45, 10}},
    {811, Call<&CScriptedEffect::ScriptEffect811>, {"effect\\freezing_stick.bmp", 0}},
    {821, Call<&CScriptedEffect::ScriptEffect821>, {nullptr, 0}},
    {833, Call<&CScriptedEffect::ScriptEffect833>, {nullptr, 3}},
    {849, Call<&CScriptedEffect::ScriptEffect849>, {"effect\\whitelight.tga", 0}},
};
// Serves the ids that OnProcess sends to ProcessIds491. An id from 491 on without a row is not
// reported as invalid; it ages and ends by its duration.
constexpr auto kIds491 = effect_table::ById(kIds491InOrder);
// The groups above are long and not in order of id, so a doubled id is easy to miss by eye; here
// it fails the build.
static_assert(effect_table::EachIdOnce(kIds491));

// The id's row run; true when it has none.
template <std::size_t N>
bool RunRowOf(const std::array<Row, N>& rows, CScriptedEffect& e) {
    // The pair marks the rows for the id, and it is empty when there are none. As each id has at
    // most one row, the first is the only one.
    const auto [first, last] = effect_table::RowsOf(rows, e.m_effectId);
    // The emptiness test must stand on the left: || then skips the right side, and first is not
    // read when it points at no row.
    return first == last || effect_table::Run(*first, e);
}

}  // namespace

// True does not mean that such an effect skips the tick gate. In OnProcess the answer counts only
// on a frame without a due tick, where these effects may take their master's place.
bool IsAlwaysRunEffect(int effectId) { return Listed(std::begin(kAlwaysRun), std::end(kAlwaysRun), effectId); }

// The animation's own result: false once it has played to its end, and at once when the
// effect has no animation.
bool CScriptedEffect::ScriptEffect52() { return ProcessStr(0, -80, 0); }

// One call for one pass of the world; false ends the effect. The order is fixed: the gate on due
// ticks, the clearing of the master's flags, the row for the id, the inline script calls, and last
// the ageing. Rows and scripts thus see a master whose old flags are gone, and a frame number that
// has not been raised yet.
bool CScriptedEffect::OnProcess() {
    // An effect belongs to a master, and without one it ends here, even on a frame without a due
    // tick and whatever time it has left.
    if (!m_master) return false;
    const int due = DueTicks();
    if (due == 0) {
        // A frame without a tick: the always-run effects only take their master's place, for
        // the primitives that follow them; nothing runs and nothing ages.
        if (IsAlwaysRunEffect(m_effectId) &&
            !Listed(std::begin(kStayBetweenTicks), std::end(kStayBetweenTicks), m_effectId))
            if (const CRenderObject* master = MasterObject()) m_pos = master->m_pos;
        // True keeps the effect alive. The flags of the master are not cleared on this path, so
        // the look set in the last due tick stays on the master until the next one.
        return true;
    }
    // The first effect of this master to run after the mark was set clears the old bits and takes
    // the mark away. The effects that follow in the same tick then find the mark at 0 and add to
    // the bits. Without resetting the mark, each effect would wipe out what the ones before it had
    // set, and Steps::Bit could not tell who came first.
    if (CRenderObject* master = MasterObject(); master && master->m_lookFlagsFresh == 1) {
        master->m_lookFlags = 0;
        master->m_lookFlagsFresh = 0;
    }
    // The id chooses one of three tables by range. The range 300 to 373 has to be tested first,
    // since the last branch takes in the rest below 491, negative ids included.
    const int id = m_effectId;
    if (id >= 300 && id <= 373) {
        // The result is not read, so a row in this range cannot end the effect by returning false;
        // the duration does. The branch for ids from 491 treats its result in the same way.
        ProcessIds300();
    } else if (id >= 491) {
        ProcessIds491();
    } else {
        bool handled = false;
        // Two answers come back: whether the effect lives on, and through handled whether the id
        // has a row at all. An id without a row comes back alive and not handled, and the test
        // below sorts those out.
        const bool alive = ProcessInlineBelow491(handled);
        // Leaves before the inline script calls and the ageing, so a row that ends its effect gets
        // neither in that run.
        if (!alive) return false;
        if (!handled) {
            // Only ids without a row get this far, so a row added for 19 or 243 would turn the
            // report off for that id. Other ids without a row fall through and simply age.
            if (id == 19 || id == 243 || id < 0) {
                // Every effect of such an id is reported, and ends.
                char text[64];
                // The longest text, with the id -2147483648, takes 29 characters and the closing
                // zero, so 64 is enough; snprintf would cut it short in any case.
                std::snprintf(text, sizeof text, "Invalid Effect Id %d", id);
                ErrorMessageBox(text);
                return false;
            }
            // Otherwise an id that only ages.
        }
    }
    // Reached by all three ranges, after the row and before the frame is raised, so these calls
    // work with the same frame number as the row did.
    RunInlineScriptCalls();
    // Comes last, so that the first run sees the starting frame. Raised any earlier, the steps
    // tied to frame 0, many of the sounds among them, would not happen.
    ++m_frame;
    // With a start at frame 0 and a duration of 40, the frames that run are 0 to 39, and the call
    // that runs frame 39 returns false. With a duration of 1 or less the effect still gets one
    // run.
    return m_frame < m_duration;
}

// The ids below 491 outside 300 to 373: handled tells whether the id has a row; false
// ends the effect at once.
bool CScriptedEffect::ProcessInlineBelow491(bool& handled) {
    // Does the lookup itself, where the other two ranges use RunRowOf, because the caller has to
    // know the difference between a row that returned true and no row at all.
    const auto [first, last] = effect_table::RowsOf(kBelow491, m_effectId);
    // Set before the row is run, so the caller gets a proper answer even when the row ends the
    // effect.
    handled = first != last;
    // No row gives true and reads nothing through first. Whether such an id is invalid or only
    // ages is decided in OnProcess.
    return !handled || effect_table::Run(*first, *this);
}

// An id in this range without a row gives true, the same as a row that wants to live on, so a
// caller cannot tell the two apart from the result.
bool CScriptedEffect::ProcessIds300() { return RunRowOf(kIds300, *this); }

// Same lookup as for the range 300 to 373, over the table for the ids from 491 up.
bool CScriptedEffect::ProcessIds491() { return RunRowOf(kIds491, *this); }
