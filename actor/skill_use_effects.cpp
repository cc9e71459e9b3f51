// What a skill shows when it hits: effects on the caster, the target or the player,
// moved or attached, sounds, quakes, arrows and launchers, step by step per skill.
#include <cmath>
#include <unordered_map>
#include <vector>

#include "actor/actor_seams.h"
#include "actor/tol_effect.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "actor/skill_tables.h"
#include "resource/wave.h"

namespace {

// Both names are markers in the same field as real levels, so a fixed level in the table has to be
// something other than 0 and -1.
constexpr int kCount = 0;  // the level is the report's count
constexpr int kNone = -1;

// One step: op 'c', 't', 'p' launch an effect on the caster, the target or the player
// (mod 't' / 'c' moves it to that actor, 'f' has it follow the target; level kNone,
// kCount or a number); 'Q' quake; 'S' sound; 'X' a launcher of the effect for `level`
// ticks at mod's actor; '?' runs the next `level` steps only when mod's actor does not
// carry the effect; 'A' the arrow volley; 'N' the effect of the count.
struct Step {
    // The helpers below fill these fields by position, so their order is part of the table's
    // format. A row written as a bare op, such as {'A'}, relies on the defaults for the rest.
    char op;
    int effect = 0;
    char mod = 0;
    int level = kNone;
    const char* sound = nullptr;
};

// The plain form C(n) launches the effect and sends neither a position nor a level. With 't' the
// effect is still launched on the caster and then moved to the target, so the caster remains the
// actor that launched it.
Step C(int n, char mod = 0, int level = kNone) { return {'c', n, mod, level}; }
Step T(int n, char mod = 0, int level = kNone) { return {'t', n, mod, level}; }
// Takes no level, so a step on the player leaves the effect's level alone.
Step P(int n, char mod = 0) { return {'p', n, mod}; }
Step Q() { return {'Q'}; }
Step S(const char* file) { return {'S', 0, 0, kNone, file}; }
// The duration travels in the level field, where kNone and kCount have no special meaning for this
// op.
Step X(int effect, int duration, char at) { return {'X', effect, at, duration}; }
// Stands directly before the steps it guards. The number must match how many steps follow under
// the guard; it has to be changed whenever one is added or removed there.
Step Unless(char who, int effect, int steps) { return {'?', effect, who, steps}; }

// Sound files in code page 949.
constexpr const char* kAsura = "effect\\mon_\276\306\274\366\266\363 \306\320\310\262\261\307.wav";
// The names are spelled as raw bytes, since they must match the names of the files byte for byte.
constexpr const char* kNinjaThrow = "effect\\\264\321\300\332_\264\370\301\366\261\342.wav";
constexpr const char* kGigong = "effect\\\261\342\260\370\306\367.wav";
constexpr const char* kDragon = "effect\\mon_\270\315\267\346\260\372\260\255.wav";
constexpr const char* kTiger = "effect\\\270\315\310\243\260\346\306\304\273\352.wav";
constexpr const char* kAbsorb = "effect\\\310\355\261\342.wav";
constexpr const char* kTanji = "effect\\mon_\305\272\301\366\275\305\305\353.wav";
constexpr const char* kPoisonBuster = "effect\\S\306\367\300\314\301\360\271\366\275\272\305\315.wav";
constexpr const char* kFireCircle = "effect\\\310\255\277\260\301\370.wav";
constexpr const char* kBlastDragon = "effect\\\306\370\277\260\267\346.wav";

// Holds one row per skill, with its steps in the order they run. The map is built on the first
// call and not changed afterwards, so references to a row stay valid. A skill id must appear once:
// of two rows with the same id the map would keep just one.
const std::unordered_map<int, std::vector<Step>>& Table() {
    static const std::unordered_map<int, std::vector<Step>> table = {
        {14, {T(26, 0, kCount)}},
        {15, {C(27, 't')}},
        {17, {C(24, 't')}},
        {19, {T(31, 0, kCount)}},
        {20, {T(29, 0, kCount)}},
        {21, {T(30)}},
        {28, {T(320)}},
        {47, {{'A'}}},
        {56, {C(148, 'c', kCount)}},
        {57, {T(70, 't')}},
        {58, {C(150, 't')}},
        {59, {C(80, 't'), C(151, 'c')}},
        {62, {C(149, 'c')}},
        {77, {C(82, 't')}},
        {84, {C(93, 't')}},
        {341, {C(93, 't')}},
        {86, {C(117, 't')}},
        {90, {T(79, 't')}},
        {136, {C(121, 't'), C(143, 'c')}},
        {137, {C(123, 't')}},
        {149, {T(310)}},
        {152, {C(308, 't')}},
        {153, {C(170)}},
        {160, {C(80, 't')}},
        {212, {C(275, 't')}},
        {219, {P(227, 'c')}},
        {230, {C(298, 't')}},
        {250, {T(246)}},
        {251, {C(249, 't')}},
        {253, {T(245)}},
        {338, {T(245)}},
        {254, {C(226)}},
        {263, {C(329, 't')}},
        {266, {C(264, 't'), C(267, 't')}},
        {267, {C(265, 't', kCount)}},
        {271, {Q(), S(kAsura), T(266)}},
        {337, {C(494, 't')}},
        {339, {C(450)}},
        {344, {T(271)}},
        {345, {T(272)}},
        {346, {T(270)}},
        {365, {T(380)}},
        {367, {T(365)}},
        {368, {C(366)}},
        {379, {C(361, 't')}},
        {381, {T(387)}},
        {382, {C(388, 't')}},
        {394, {C(393, 't')}},
        {397, {T(339)}},
        {398, {C(399)}},
        {399, {C(400)}},
        {400, {T(401)}},
        {415, {T(413), T(431)}},
        {417, {T(466), T(429)}},
        {419, {T(415), T(430, 'c')}},
        {421, {C(457), C(439, 't'), T(458)}},
        {2023, {C(457), C(439, 't'), T(458)}},
        {467, {C(547, 't'), T(550)}},
        {468, {C(555, 't'), T(429)}},
        {469, {T(425), C(553, 'f'), T(431), T(554)}},
        {480, {T(520)}},
        {485, {T(518)}},
        {490, {X(537, 100, 't')}},
        {501, {T(548)}},
        {502, {T(648)}},
        {503, {T(649)}},
        {507, {T(644)}},
        {512, {T(647)}},
        {514, {C(623, 't')}},
        {515, {T(643)}},
        {518, {T(628)}},
        {519, {C(584, 't')}},
        {520, {C(645, 't')}},
        {523, {C(613, 't'), S(kNinjaThrow)}},
        {524, {C(614, 't'), S(kNinjaThrow)}},
        {525, {C(615, 't'), S(kNinjaThrow)}},
        {526, {C(616, 't'), S(kNinjaThrow)}},
        {528, {T(632)}},
        {530, {T(630)}},
        {534, {T(618)}},
        {537, {T(619, 't')}},
        {540, {C(621, 'f', kCount)}},
        {542, {C(624, 't')}},
        {544, {T(633)}},
        {653, {C(666)}},
        {654, {S("effect\\EF_FireWall.wav")}},
        {659, {C(668)}},
        {661, {C(409)}},
        {665, {C(669)}},
        {666, {S("_stonecurse.wav")}},
        {667, {S("amon_ra_die01.wav"), C(670)}},
        {668, {S("effect\\widesleep.wav")}},
        {669, {C(22)}},
        {672, {T(676)}},
        {673, {T(677)}},
        {674, {P(227, 't')}},
        {675, {C(214)}},
        {676, {C(675)}},
        {1004, {C(600, 't')}},
        {2002, {S(kGigong), C(832, 't')}},
        {2004, {C(723, 't'), C(835, 't')}},
        {2005, {C(724)}},
        {2006, {S("effect\\wl_jackfrost.wav"), C(722)}},
        {2008, {S("dragon_breath.wav")}},
        {2012, {Q(), T(589), S("_enemy_hit_wind2.wav")}},
        {2022, {C(768), C(834), C(836, 't'), C(121, 't'), C(143, 'c')}},
        {2030, {T(770, 't')}},
        {2031, {C(768), T(589), S("effect\\EF_PoisonAttack.wav")}},
        {2034, {C(768), S(kDragon), C(773)}},
        {2037, {C(769, 'f'), T(431), T(550)}},
        {2038, {S("effect\\AB_judex.wav"), T(718)}},
        {2040, {S("effect\\AB_adoramus.wav"), T(38), T(719), T(721), T(425)}},
        {2055, {C(265, 't', 3)}},
        {2056, {C(265, 't', 3)}},
        {2202, {T(730), P(798, 't')}},
        {2211, {T(727)}},
        {2212, {T(728), T(800)}},
        {2214, {T(734)}},
        {2215, {T(734)}},
        {2218, {C(804, 't')}},
        {2225, {T(49)}},
        {2226, {T(52)}},
        {2227, {T(51)}},
        {2228, {T(147)}},
        {2236, {T(745)}},
        {2237, {C(750)}},
        {2243, {S("wug_strike.wav")}},
        {2244, {S("wug_bite.wav")}},
        {2246, {S("were_wolf_attack.wav")}},
        {2256, {S(kTiger), C(806, 't')}},
        {2257, {Q(), S(kTiger)}},
        {2258, {C(776)}},
        {2270, {C(780), C(794)}},
        {2271, {T(786)}},
        {2272, {C(781)}},
        {2278, {C(774, 't')}},
        {2279, {T(795)}},
        {2280, {Unless('c', 460, 1), C(460)}},
        {2284, {P(807, 'c')}},
        {2288, {P(810, 'c'), P(810, 't')}},
        {2307, {C(886), C(439, 't'), C(892, 't'), S("effect\\LG_CANNONSPEAR.wav")}},
        {2308, {C(885), S("effect\\LG_BANISHINGPOINT.wav")}},
        {2309, {Q(), C(905), S("effect\\LG_TRAMPLE.wav")}},
        {2310, {C(906)}},
        {2312, {C(907, 't')}},
        {2314, {C(58), C(377), S("effect\\LG_RAGEBURST.wav")}},
        {2320, {Unless('c', 890, 3), C(886), C(890), S("effect\\LG_MOONSLASHER.wav"), C(58), C(885)}},
        {2321, {C(58)}},
        {2322, {T(91)}},
        {2323, {C(886), X(142, 260, 'c'), S("effect\\LG_EARTHDRIVE.wav")}},
        {2324, {C(886), T(886), T(899), T(894), T(906), S("effect\\LG_HESPERUSLIT.wav")}},
        {2326, {C(885), C(886), S("effect\\SR_DRAGONCOMBO.wav")}},
        {2327, {Unless('c', 890, 3), C(886), C(890), S("effect\\SR_SKYNETBLOW.wav"), T(548), T(550)}},
        {2330, {C(886), T(889), S("effect\\SR_TIGERCANNON.wav")}},
        {2332, {C(886), S("effect\\SR_RAMPAGEBLASTER.wav")}},
        {2336, {C(457), C(886), C(893, 't'), T(458), S("effect\\SR_KNUCKLEARROW.wav")}},
        {2340, {C(886), S(kAbsorb)}},
        {2343, {C(886), C(885), S("effect\\SR_GATEOFHELL.wav")}},
        {2344, {C(885), C(886), S(kTanji)}},
        {2413, {C(854, 't'), S("effect\\metalic.wav")}},
        {2426, {C(863, 't'), Q(), T(466), S("effect\\LG_EARTHDRIVE.wav")}},
        {2429, {T(869, 't'), T(425), S("effect\\metalic.wav")}},
        {2448, {S(kPoisonBuster), T(923)}},
        {8009, {{'N'}}},
        {8012, {T(567), T(425)}},
        {8024, {T(960)}},
        {8028, {T(965)}},
        {8030, {T(967)}},
        {8036, {T(966)}},
        {8037, {T(966)}},
        {8038, {T(966)}},
        {8401, {T(252), T(336)}},
        {8404, {C(441), T(441)}},
        {8407, {T(389)}},
        {8410, {C(214), T(214)}},
        {8413, {S("effect\\EF_FireWall.wav"), C(936), T(956)}},
        {8414, {S("effect\\ef_firehit.wav"), C(936), T(958)}},
        {8415, {S("effect\\EF_FireArrow1.wav"), C(936), Q(), T(955)}},
        {8416, {S("effect\\EF_FrostDiver2.wav"), C(886), T(949)}},
        {8417, {S("effect\\EF_FrostDiver.wav"), C(886), T(954)}},
        {8418, {S("effect\\EF_IceArrow1.wav"), C(886), C(894), T(952)}},
        {8419, {S("effect\\EF_ThunderStorm.wav"), C(937), T(947)}},
        {8420, {S("effect\\EF_LightBolt1.wav"), C(937), T(948)}},
        {8421, {S("effect\\EF_LightBolt3.wav"), C(937), Q(), T(951)}},
        {8422, {S("_stonecurse.wav"), C(938), T(957)}},
        {8423, {S("evil_cloud_hermit_attack.wav"), C(938), T(953)}},
        {8424, {S("effect\\wizard_earthspike.wav"), C(938), Q(), T(950)}},
        {8425, {T(31, 0, 1)}},
        {8426, {S(kFireCircle), C(24), T(17, 't')}},
        {8428, {T(901), T(17), S(kBlastDragon)}},
        {8430, {T(26, 0, 1)}},
        {8431, {T(941)}},
        {8433, {T(942), C(439, 't')}},
        {8434, {S(kGigong), C(943, 't')}},
        {8435, {T(466), Unless('t', 460, 1), T(460)}},
        {8437, {S(kTiger), C(935, 't')}},
        {8442, {T(944)}},
    };
    return table;
}

// Sends the position as the address of a local array, so it can be read only while the message is
// being handled.
void MoveTo(CTolEffect* effect, const vector3d& at) {
    const float p[3] = {at.x, at.y, at.z};
    effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(p));
}

// The effect's darts home on the actor whose id is the y of the effect's target vector
// (the message takes a vector, never a bare id).
void Follow(CTolEffect* effect, const CGameActor& target) {
    // The y slot carries the id converted to a number, not a height, while x and z are the
    // target's place. The step through uint32_t keeps the value from turning negative.
    const float p[3] = {target.m_pos.x, static_cast<float>(static_cast<uint32_t>(target.m_aid)), target.m_pos.z};
    effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(p));
}

// Fills x and z first, because the ground height is looked up at that very spot.
vector3d CellCentre(int x, int y) {
    vector3d at;
    actor::CellToWorld(x, y, at.x, at.z);
    at.y = actor::GroundHeight(at.x, at.z);
    return at;
}

// Shoots up to nine arrows from the caster: one at the target's exact position, then one at each
// of the eight cells around it. All get the same delay.
void ArrowVolley(CGameActor* caster, CGameActor* target) {
    static constexpr int kAround[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
    constexpr float kDelay = 18.0f;
    CallSeam(GetActorGameSeam().launchArrow, caster->m_pos, target->m_pos, kDelay);
    int cx = 0, cy = 0;
    // A target whose position yields no cell gets the first arrow alone, as there are no
    // neighbours to work out.
    if (!actor::WorldToCell(target->m_pos.x, target->m_pos.z, cx, cy)) return;
    // For a target in cell (100, 50) the first of these goes to (101, 50) and the last to (100,
    // 49). The target's own cell is not in the list, since the arrow above covers it.
    for (const auto& d : kAround)
        CallSeam(GetActorGameSeam().launchArrow, caster->m_pos, CellCentre(cx + d[0], cy + d[1]), kDelay);
}

}  // namespace

// Looks up the skill's row and runs its steps in order. Ops that act on their own finish inside
// the switch with continue; the three launching ops choose an actor there and share the code below
// it.
void LaunchSkillUseEffects(int skillId, int count, CGameActor* caster, CGameActor* target) {
    if (!caster || !target) return;
    const auto it = Table().find(skillId);
    if (it == Table().end()) return;
    const std::vector<Step>& steps = it->second;
    // Counts by index because a '?' step has to jump over the steps behind it.
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        CGameActor* on = nullptr;
        switch (s.op) {
        case 'c': on = caster; break;
        case 't': on = target; break;
        // There may be no player actor; the null test after the switch then skips this step and
        // goes on with the next.
        case 'p': on = actor::PlayerActor(); break;
        case 'Q': actor::SendGameMsg(MM_QUAKE, 0); continue;
        case 'S': PlayWave(s.sound, 0, 0, 0, 250, 40, 1.0f); continue;
        case 'X':
            // Any mod other than 'c' means the target, here and in the '?' step. For this op the
            // level is the launcher's duration: skill 2323 puts effect 142 at the caster for 260
            // ticks.
            CallSeam(GetPlayerGameSeam().makeEffectLauncher, (s.mod == 'c' ? caster : target)->m_pos, s.effect, s.level,
                     0);
            continue;
        case '?':
            // Skill 2320 shows the jump: if the caster carries effect 890, i goes from 0 to 3 and
            // the loop's own increment to 4, so the two launches and the sound are passed over and
            // effects 58 and 885 still run. Otherwise the guarded steps run, and one of them
            // launches 890 itself, which is what the next use finds while that effect lasts.
            if ((s.mod == 'c' ? caster : target)->HasEffect(s.effect)) i += static_cast<size_t>(s.level);
            continue;
        case 'A': ArrowVolley(caster, target); continue;
        // One hit shows 565 and two show 566; every other count, 0 included, shows 567.
        case 'N': target->LaunchEffect(count == 1 ? 565 : count == 2 ? 566 : 567); continue;
        default: continue;
        }
        if (!on) continue;
        CTolEffect* effect = on->LaunchEffect(s.effect);
        // A launch may yield no effect, and then there is nothing to move or to give a level; the
        // remaining steps still run.
        if (!effect) continue;
        // Without a mod no position is sent and the effect stays as its launch left it. 't' and
        // 'c' send a fixed point taken now, whereas 'f' hands over the target's id.
        if (s.mod == 't')
            MoveTo(effect, target->m_pos);
        else if (s.mod == 'c')
            MoveTo(effect, caster->m_pos);
        else if (s.mod == 'f')
            Follow(effect, *target);
        // Sent last, after any move. kCount is replaced by the report's count as it stands: skill
        // 267 with a count of 5 sends level 5, while skill 2055 launches the same effect with a
        // fixed level of 3. For kNone no message goes out and the effect keeps the level it has.
        if (s.level != kNone) effect->SendMsg(nullptr, AM_EFFECT_LEVEL, s.level == kCount ? count : s.level);
    }
}
