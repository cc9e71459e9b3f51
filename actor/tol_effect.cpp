/*
 * Turns an effect id into the starting state of a running effect: how many frames it lasts and
 * which .str animation it plays. Two independent tables answer this, one indexed by id and one
 * searched by id, so an id can have a duration and no file. Init copies the master's position and
 * angle, reads the duration, asks for a file name and passes a non-empty one to LoadStr, which
 * holds the resource and points m_strAni into it. The layer count is derived from that clip, on
 * loading and again when ResetStrLayers rewinds it.
 */
#include "actor/tol_effect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/file/res_mgr.h"
#include "session/session.h"

// A value's position is its effect id. Each pair of lines covers sixteen ids, and the number after
// the pair is the id of its first value: id 25 is in the pair marked 16, second line, second
// value, so 40 frames. Inserting or removing a value shifts every later id, so change entries in
// place. Too many values do not compile; too few leave zeros at the end. Ids from 969 up hold 0.
const std::array<int32_t, kEffectDurationCount> g_effectDuration = {
    50,       50,       50,       50,       50,        50,       100,      50,
    80,       80,       100,      80,       40,        9999,     50,       100,  // 0
    40,       30,       50,       50,       100,       100,      270,      999,
    100,      40,       160,      150,      100,       200,      104,      160,  // 16
    100,      200,      100,      100,      100,       100,      100,      100,
    999,      999,      150,      100,      50,        100,      180,      250,  // 32
    130,      50,       50,       50,       40,        50,       40,       40,
    40,       40,       40,       40,       200,       250,      250,      250,  // 48
    999,      999,      999,      999,      999,       9999,     999,      250,
    500,      250,      250,      999,      999,       999,      999,      250,  // 64
    250,      250,      250,      999,      999,       999,      999,      999,
    999,      9999,     9999,     9999,     9999,      250,      250,      150,  // 80
    9999,     9999,     250,      250,      70,        9999,     9999,     999,
    999,      250,      9999,     9999,     9999,      9999,     9999,     9999,  // 96
    999,      9999,     350,      250,      250,       100,      250,      250,
    250,      40,       250,      250,      9999,      250,      9999,     9999,  // 112
    250,      9999,     9999,     9999,     250,       9999,     9999,     9999,
    80,       350,      8000,     9999,     250,       9999,     250,      999,  // 128
    999,      32797,    999,      999,      999,       999,      999,      999,
    100,      999,      999,      999,      999,       999,      999,      9999,  // 144
    9999,     0,        99999999, 99999999, 999999999, 1000,     9999,     999,
    999,      9999,     999,      9999,     100,       100,      100,      100,  // 160
    100,      100,      100,      100,      50,        9999,     9999,     9999,
    0,        9999,     9999,     9999,     9999,      9999,     9999,     9999,  // 176
    9999,     9999,     9999,     9999,     150,       9999,     0,        9999,
    99999999, 99999999, 99999999, 99999,    100,       100,      100,      100,  // 192
    100,      100,      100,      100,      500,       9999,     9999,     500,
    200,      200,      199,      199,      199,       150,      200,      300,  // 208
    300,      300,      999,      999,      999999,    99999999, 99999999, 999,
    99999,    99999999, 999,      999,      999,       999,      999,      29999,  // 224
    29999,    29999,    29999,    9999,     499,       499,      499,      999,
    200,      499,      9999,     150,      200,       100,      99999999, 999,  // 240
    999,      999,      999,      999,      999,       300,      300,      300,
    300,      300,      300,      16,       300,       300,      300,      300,  // 256
    300,      300,      300,      300,      300,       29999,    29999,    29999,
    29999,    29999,    29999,    29999,    29999,     29999,    29999,    29999,  // 272
    29999,    29999,    29999,    29999,    29999,     29999,    29999,    999,
    999,      99999999, 300,      300,      300,       99999999, 99999,    300,  // 288
    200,      90,       90,       36000,    200,       299,      300,      300,
    100,      100,      200,      9999,     200,       9999,     9999,     9999,  // 304
    100,      99999999, 36000,    36000,    36000,     100,      340,      340,
    1000,     100,      200,      300,      300,       99999999, 99999999, 99999999,  // 320
    200,      200,      200,      100,      3000,      9999,     1000,     1000,
    100,      99999999, 99999999, 9999,     1000,      99999999, 99999999, 99999999,  // 336
    99999999, 99999999, 99999999, 99999999, 99999999,  99999999, 4000,     4000,
    4000,     300,      99999999, 100,      100,       300,      200,      60,  // 352
    99999,    99999,    19999,    200,      200,       50,       29999,    99999,
    200,      200,      200,      200,      100,       99999999, 99999999, 200,  // 368
    200,      200,      250,      200,      200,       200,      250,      150,
    200,      200,      99999,    99999999, 99999999,  99999999, 99999999, 200,  // 384
    200,      200,      200,      100,      29999,     29999,    200,      200,
    200,      300,      300,      300,      300,       50,       50,       100,  // 400
    100,      100,      99999999, 99999999, 99999,     99999,    99999,    99999,
    99999999, 100,      14,       99999999, 200,       200,      200,      200,  // 416
    300,      300,      50,       100,      200,       3000,     100,      300,
    300,      60,       9999,     30,       100,       500,      35,       340,  // 432
    340,      60,       999,      100,      250,       99999,    60,       1500,
    100,      100,      35,       100,      100,       100,      200,      300,  // 448
    100,      1000,     50,       300,      300,       300,      300,      300,
    300,      300,      99999999, 99999999, 99999999,  99999999, 99999999, 99999999,  // 464
    99999999, 99999999, 99999999, 99999999, 99999999,  99999,    99999,    200,
    400,      400,      400,      100,      100,       120,      499,      300,  // 480
    200,      250,      250,      250,      120,       100,      200,      500,
    999999,   200,      100,      100,      100,       100,      1000,     10,  // 496
    300,      3000,     300,      99999999, 99999999,  29999,    200,      100,
    499,      120,      2000,     300,      300,       300,      300,      300,  // 512
    300,      300,      300,      300,      300,       300,      300,      300,
    300,      200,      120,      300,      50,        300,      200,      500,  // 528
    99999999, 200,      200,      200,      60,        60,       60,       100,
    100,      200,      200,      200,      50,        99999999, 99999999, 99999999,  // 544
    99999999, 2000,     99999999, 200,      60,        100,      100,      100,
    100,      60,       100,      100,      300,       300,      300,      300,  // 560
    100,      100,      100,      100,      100,       180,      200,      50,
    100,      100,      99999999, 100,      100,       100,      200,      200,  // 576
    99999999, 100,      100,      100,      100,       100,      100,      200,
    200,      999999,   60,       50,       99999,     2,        100,      100,  // 592
    100,      100,      100,      100,      100,       200,      200,      200,
    200,      9999,     300,      250,      29999,     200,      100,      300,  // 608
    200,      60,       60,       300,      200,       999999,   100,      100,
    100,      100,      23,       100,      100,       200,      23,       23,  // 624
    23,       23,       23,       100,      100,       100,      100,      100,
    100,      100,      99999999, 99999999, 50,        50,       50,       99999999,  // 640
    40,       50,       50,       50,       50,        50,       50,       50,
    50,       200,      100,      99999999, 28,        70,       28,       29999,  // 656
    29999,    99999999, 29999,    200,      300,       50,       99999999, 99999999,
    99999999, 36000,    100,      100,      100,       100,      100,      99999999,  // 672
    99999999, 99999999, 99999999, 99999999, 99999999,  99999999, 99999999, 99999999,
    99999999, 99999999, 99999999, 100,      36000,     99999999, 99999999, 99999999,  // 688
    100,      100,      100,      100,      9999,      70,       99999999, 99999999,
    99999999, 99999999, 99999999, 99999999, 360,       999,      90,       999,  // 704
    300,      100,      100,      100,      100,       250,      300,      100,
    100,      100,      100,      24,       100,       300,      100,      999999,  // 720
    999999,   999999,   999999,   23,       23,        23,       23,       23,
    99999999, 100,      100,      100,      100,       100,      999,      100,  // 736
    9999,     300,      9999,     99999999, 199,       99999999, 99999999, 99999999,
    99999999, 99999999, 99999999, 99999999, 99999999,  99999999, 99999999, 99999999,  // 752
    120,      200,      300,      300,      100,       300,      499,      100,
    100,      100,      250,      100,      250,       300,      200,      29999,  // 768
    29999,    300,      100,      200,      99999999,  99999999, 99999999, 200,
    9999,     100,      300,      999,      1999,      300,      999,      300,  // 784
    999,      150,      2999,     500,      600,       40,       100,      999,
    500,      99999999, 999,      200,      100,       100,      100,      100,  // 800
    100,      100,      100,      99999,    300,       99999999, 29999,    99999999,
    9999,     29999,    60,       29999,    29999,     29999,    100,      100,  // 816
    2000,     999999,   200,      300,      300,       60,       99999999, 99999999,
    100,      100,      100,      100,      100,       100,      99999999, 100,  // 832
    100,      500,      100,      300,      300,       400,      300,      300,
    29999,    1000,     300,      300,      29999,     400,      300,      300,  // 848
    100,      400,      400,      400,      400,       300,      400,      400,
    400,      400,      400,      400,      400,       400,      400,      99999999,  // 864
    99999999, 99999999, 500,      9999,     500,       200,      300,      200,
    150,      300,      100,      100,      100,       300,      200,      500,  // 880
    500,      500,      5000,     999,      5000,      500,      1000,     400,
    300,      200,      300,      300,      500,       500,      500,      60,  // 896
    1000,     100,      300,      140,      2000,      2000,     2000,     1000,
    40,       1000,     140,      500,      400,       9999,     32797,    140,  // 912
    200,      2000,     300,      500,      100,       99999999, 300,      100,
    300,      300,      300,      29999,    99999999,  500,      100,      2000,  // 928
    100,      99999999, 99999999, 100,      100,       100,      100,      100,
    100,      100,      100,      100,      100,       100,      100,      60,  // 944
    100,      100,      100,      99999,    40,        100,      100,      100,
    9999,     0,        0,        0,        0,         0,        0,        0,  // 960
    0,        0,        0,        0,        0,         0,        0,        0,
    0,        0,        0,        0,        0,         0,        0,        0,  // 976
    0,        0,        0,        0,        0,         0,        0,        0,
    0,        0,        0,        0,        0,         0,        0,        0,  // 992
    0,        0,        0,        0,        0,         0,        0,        0,
    0,        0,        0,        0,        0,         0,        0,        0,  // 1008
};

// Ids 0 to 1023 read the table, while -1 or 1024 gives 0, so callers need no range check. They
// cannot tell an id outside the table from one whose entry is 0, such as 969.
int EffectDurationOf(int effectId) {
    // Ids past the table (a carrier takes up to 60000) end at their first tick.
    if (effectId < 0 || effectId >= kEffectDurationCount) return 0;
    return g_effectDuration[static_cast<size_t>(effectId)];
}

namespace {

// One row of kStrFiles. Several rows may name the same file, as ids 130, 250 and 369 do with
// TwoHand.str, so a file name does not lead back to one id.
struct StrFileEntry {
    // Rows must stand in ascending id order without repeats, because StrFileOfEffect uses a binary
    // search. A row out of order can be missed or hide others, and of two rows with one id only
    // the first is found.
    int id;
    // Serves as a printf format only when variants is above 0, and then needs exactly one %d,
    // since one int is passed. Otherwise it is returned as it stands. The escaped bytes are the
    // file name itself, so do not replace them with the UTF-8 text in the comment beside them.
    const char* name;     // with "%d" where the id has numbered variants
    // Replaces the whole name and is not formatted. With null, the id plays its normal file under
    // minimal effects too, as id 13 does. No row has both a reduced file and variants.
    const char* minimal;  // under minimal effects, or null
    // Must match the numbered files that exist, because the draw can land on any of them: 3 for id
    // 92 stands for Meteor1.str to Meteor3.str.
    int variants;         // numbered variants 1..n, or 0
};

// Names in code page 949 where they are Korean.
constexpr StrFileEntry kStrFiles[] = {
    {10, "Maemor.str", "memor_min.str", 0},
    {13, "SafetyWall.str", nullptr, 0},
    {23, "StoneCurse.str", nullptr, 0},
    {25, "Firewall%d.str", nullptr, 2},
    {29, "Lightning.str", nullptr, 0},
    {30, "ThunderStorm.str", nullptr, 0},
    {40, "Cross.str", nullptr, 0},
    {41, "Angelus.str", "jong_mini.str", 0},
    {49, "FireHit%d.str", nullptr, 3},
    {52, "WindHit%d.str", nullptr, 3},
    {64, "ArrowShot.str", nullptr, 0},
    {65, "Invenom.str", nullptr, 0},
    {66, "Cure.str", "cure_min.str", 0},
    {67, "Provoke.str", nullptr, 0},
    {68, "Mvp.str", nullptr, 0},
    {69, "SkidTrap.str", nullptr, 0},
    {70, "Brandish.str", nullptr, 0},
    {75, "Gloria.str", "gloria_min.str", 0},
    {76, "Magnificat.str", "magnificat_min.str", 0},
    {77, "Resurrection.str", "resurrection_min.str", 0},
    {78, "Recovery.str", nullptr, 0},
    {83, "Sanctuary.str", nullptr, 0},
    {84, "Impositio.str", nullptr, 0},
    {85, "LexAeterna.str", "lexaeterna_min.str", 0},
    {86, "Aspersio.str", nullptr, 0},
    {87, "LexDivina.str", nullptr, 0},
    {88, "Suffragium.str", "suffragium_min.str", 0},
    {89, "StormGust.str", nullptr, 0},
    {90, "Lord.str", nullptr, 0},
    {91, "Benedictio.str", nullptr, 0},
    {92, "Meteor%d.str", nullptr, 3},
    {95, "Quagmire.str", nullptr, 0},
    {96, "FirePillar.str", nullptr, 0},
    {97, "FirePillarBomb.str", nullptr, 0},
    {101, "RepairWeapon.str", nullptr, 0},
    {102, "CrashEarth.str", nullptr, 0},
    {103, "WeaponPerfection.str", "WeaponPerfection_min.str", 0},
    {104, "MaximizePower.str", "maximize_min.str", 0},
    {106, "BlastMine.str", nullptr, 0},
    {107, "Claymore.str", nullptr, 0},
    {108, "Freezing.str", nullptr, 0},
    {109, "Bubble%d.str", nullptr, 4},
    {110, "GasPush.str", nullptr, 0},
    {111, "Spring.str", nullptr, 0},
    {112, "Kyrie.str", "kyrie_min.str", 0},
    {113, "Magnus.str", nullptr, 0},
    {124, "VenomDust.str", nullptr, 0},
    {126, "PoisonReact_1st.str", nullptr, 0},
    {127, "PoisonReact.str", nullptr, 0},
    {129, "VenomSplasher.str", nullptr, 0},
    {130, "TwoHand.str", nullptr, 0},
    {131, "AutoCounter.str", nullptr, 0},
    {133, "Freeze.str", nullptr, 0},
    {134, "Freezed.str", nullptr, 0},
    {135, "IceCrash.str", nullptr, 0},
    {136, "slowp.str", nullptr, 0},
    {139, "SandMan.str", nullptr, 0},
    {141, "Pneuma%d.str", nullptr, 3},
    {143, "SonicBlow.str", nullptr, 0},
    {144, "Brandish2.str", nullptr, 0},
    {145, "ShockWave.str", nullptr, 0},
    {146, "ShockWaveHit.str", nullptr, 0},
    {147, "EarthHit.str", nullptr, 0},
    {148, "Pierce.str", nullptr, 0},
    {149, "Bowling.str", nullptr, 0},
    {150, "SpearStab.str", nullptr, 0},
    {151, "SpearBoomerang.str", nullptr, 0},
    {152, "HolyHit.str", nullptr, 0},
    {153, "Concentration.str", nullptr, 0},
    {154, "bs_RefineSuccess.str", nullptr, 0},
    {155, "bs_RefineFailed.str", nullptr, 0},
    {156, "JobChange.str", nullptr, 0},
    {157, "LevelUP.str", nullptr, 0},
    {158, "JobLvUP.str", nullptr, 0},
    {167, "TamingSuccess.str", nullptr, 0},
    {168, "TamingFailed.str", nullptr, 0},
    {169, "EnergyCoat.str", nullptr, 0},
    {170, "CartRevolution.str", nullptr, 0},
    {181, "MentalBreak.str", nullptr, 0},
    {182, "magical.str", nullptr, 0},
    {183, "sui_explosion.str", nullptr, 0},
    {185, "suicide.str", nullptr, 0},
    {186, "yunta_1.str", nullptr, 0},
    {187, "yunta_2.str", nullptr, 0},
    {188, "yunta_3.str", nullptr, 0},
    {189, "yunta_4.str", nullptr, 0},
    {190, "yunta_5.str", nullptr, 0},
    {191, "homing.str", nullptr, 0},
    {192, "poison.str", nullptr, 0},
    {193, "silence.str", nullptr, 0},
    {194, "stun.str", nullptr, 0},
    {195, "StoneCurse.str", nullptr, 0},
    {197, "sleep.str", nullptr, 0},
    {199, "Pong%d.str", nullptr, 3},
    {204, "\xBB\xA1\xB0\xA3\xC6\xF7\xBC\xC7.str", nullptr, 0},  // "빨간포션.str"
    {205, "\xC1\xD6\xC8\xAB\xC6\xF7\xBC\xC7.str", nullptr, 0},  // "주홍포션.str"
    {206, "\xB3\xEB\xB6\xF5\xC6\xF7\xBC\xC7.str", nullptr, 0},  // "노란포션.str"
    {207, "\xC7\xCF\xBE\xE1\xC6\xF7\xBC\xC7.str", nullptr, 0},  // "하얀포션.str"
    {208, "\xC6\xC4\xB6\xF5\xC6\xF7\xBC\xC7.str", nullptr, 0},  // "파란포션.str"
    {209, "\xC3\xCA\xB7\xCF\xC6\xF7\xBC\xC7.str", nullptr, 0},  // "초록포션.str"
    {210, "fruit.str", nullptr, 0},
    {211, "fruit_.str", nullptr, 0},
    {213, "Deffender.str", nullptr, 0},
    {214, "Keeping.str", nullptr, 0},
    {218, "\xC1\xFD\xC1\xDF.str", nullptr, 0},          // "집중.str"
    {219, "\xB0\xA2\xBC\xBA.str", nullptr, 0},          // "각성.str"
    {220, "\xB9\xF6\xBC\xAD\xC5\xA9.str", nullptr, 0},  // "버서크.str"
    {234, "spell.str", nullptr, 0},
    {235, "\xB5\xF0\xBD\xBA\xC6\xE7.str", nullptr, 0},          // "디스펠.str"
    {244, "\xB8\xC5\xC1\xF7\xB7\xCE\xB5\xE5.str", nullptr, 0},  // "매직로드.str"
    {245, "holy_cross.str", nullptr, 0},
    {246, "shield_charge.str", nullptr, 0},
    {248, "providence.str", nullptr, 0},
    {250, "TwoHand.str", nullptr, 0},
    {251, "devotion.str", nullptr, 0},
    {255, "enc_fire.str", nullptr, 0},
    {256, "enc_ice.str", nullptr, 0},
    {257, "enc_wind.str", nullptr, 0},
    {258, "enc_earth.str", nullptr, 0},
    {268, "steal_coin.str", nullptr, 0},
    {269, "strip_weapon.str", nullptr, 0},
    {270, "strip_shield.str", nullptr, 0},
    {271, "strip_armor.str", nullptr, 0},
    {272, "strip_helm.str", nullptr, 0},
    {273, "\xBF\xAC\xC8\xAF.str", nullptr, 0},  // "연환.str"
    {305, "p_success.str", nullptr, 0},
    {306, "p_failed.str", nullptr, 0},
    {311, "loud.str", nullptr, 0},
    {315, "SafetyWall.str", nullptr, 0},
    {337, "JobLvUP.str", nullptr, 0},
    {369, "TwoHand.str", nullptr, 0},
    {371, "angel.str", nullptr, 0},
    {372, "devil.str", nullptr, 0},
    {390, "melt.str", nullptr, 0},
    {391, "cart.str", nullptr, 0},
    {392, "sword.str", nullptr, 0},
    {406, "\xBC\xD2\xBF\xEF\xB9\xF8.str", nullptr, 0},          // "소울번.str"
    {407, "\xBB\xE7\xB6\xF7\xC8\xBF\xB0\xFA.str", nullptr, 0},  // "사람효과.str"
    {440, "asum.str", nullptr, 0},
    {491, "\xC2\xFD\xBD\xD2\xB6\xB1.str", nullptr, 0},  // "찹쌀떡.str"
    {492, "ramadan.str", nullptr, 0},
    {507, "mapae.str", nullptr, 0},
    {508, "itempokjuk.str", nullptr, 0},
    {565, "moonlight_1.str", nullptr, 0},
    {566, "moonlight_2.str", nullptr, 0},
    {567, "moonlight_3.str", nullptr, 0},
    {568, "h_levelup.str", nullptr, 0},
    {569, "defense.str", nullptr, 0},
    {593, "food_str.str", nullptr, 0},
    {594, "food_int.str", nullptr, 0},
    {595, "food_vit.str", nullptr, 0},
    {596, "food_agi.str", nullptr, 0},
    {597, "food_dex.str", nullptr, 0},
    {598, "food_luk.str", nullptr, 0},
    {603, "FireHit%d.str", nullptr, 3},
    {608, "cook_suc.str", nullptr, 0},
    {609, "cook_fail.str", nullptr, 0},
    {612, "itempokjuk.str", nullptr, 0},
    {635, "fire dragon.str", nullptr, 0},
    {636, "icy.str", nullptr, 0},
    {646, "\xC6\xAE\xB7\xA2\xC5\xB7.str", nullptr, 0},          // "트랙킹.str"
    {649, "\xBA\xD2\xBD\xBA\xBE\xC6\xC0\xCC.str", nullptr, 0},  // "불스아이.str"
    {668, "dfear.str", nullptr, 0},
    {669, "wideb.str", nullptr, 0},
    {670, "dfear.str", nullptr, 0},
    {677, "cwound.str", nullptr, 0},
    {699, "flower_leaf.str", nullptr, 0},
    {704, "mobile_ef02.str", nullptr, 0},
    {705, "mobile_ef01.str", nullptr, 0},
    {706, "mobile_ef03.str", nullptr, 0},
    {708, "storm_min.str", nullptr, 0},
    {709, "pokjuk_jap.str", nullptr, 0},
    {717, "Angelus.str", "jong_mini.str", 0},
    {721, "ado.str", nullptr, 0},
    {722, "\xC0\xCC\xB1\xD7\xB4\xCF\xBC\xC7\xBA\xEA\xB7\xB9\xC0\xCC\xC5\xA9.str", nullptr,
     0},  // "이그니션브레이크.str"
    {727, "crimson_r.str", nullptr, 0},
    {728, "hell_in.str", nullptr, 0},
    {731, "dragon_h.str", nullptr, 0},
    {734, "chainlight.str", nullptr, 0},
    {745, "aimed.str", nullptr, 0},
    {746, "arrowstorm.str", nullptr, 0},
    {747, "laulamus.str", nullptr, 0},
    {748, "lauagnus.str", nullptr, 0},
    {749, "mil_shield.str", nullptr, 0},
    {750, "Concentration.str", nullptr, 0},
    {756, "\xB9\xF6\xBC\xAD\xC5\xA9.str", nullptr, 0},  // "버서크.str"
    {795, "powerswing.str", nullptr, 0},
    {813, "enervation.str", nullptr, 0},
    {814, "groomy.str", nullptr, 0},
    {815, "ignorance.str", nullptr, 0},
    {816, "laziness.str", nullptr, 0},
    {817, "unlucky.str", nullptr, 0},
    {818, "weakness.str", nullptr, 0},
    {920, "Firewall_per.str", nullptr, 0},
    {926, "hunter_shockwave_blue.str", nullptr, 0},
    {959, "poison_mist.str", nullptr, 0},
    {960, "eraser_cutter.str", nullptr, 0},
    {964, "lava_slide.str", nullptr, 0},
    {965, "sonic_claw.str", nullptr, 0},
    {966, "tinder.str", nullptr, 0},
    {967, "mid_frenzy.str", nullptr, 0},
};

}  // namespace

// Finds the id's row, then settles the name in a fixed order: reduced file, plain name, drawn
// variant. Where a variant is drawn, two calls with the same arguments can differ, so a caller
// that needs the name twice should keep the string. Each draw also advances the shared rand
// sequence.
std::string StrFileOfEffect(int effectId, bool minimalEffects) {
    // Stops at the first row whose id is not below effectId, which is only a candidate: 25 stops
    // at row 25, 26 at row 29, and 968 runs to the end.
    const auto it = std::lower_bound(std::begin(kStrFiles), std::end(kStrFiles), effectId,
                                     [](const StrFileEntry& e, int id) { return e.id < id; });
    // The end test comes first because the end iterator must not be read. The comparison then
    // rejects near misses, so 26 gives an empty string and not row 29's Lightning.str.
    if (it == std::end(kStrFiles) || it->id != effectId) return {};
    // Id 41 gives jong_mini.str with the option on and Angelus.str with it off.
    if (minimalEffects && it->minimal) return it->minimal;
    // Also guards the remainder below, where variants of 0 would be a division by zero.
    if (it->variants == 0) return it->name;
    // The longest names the table can form here, such as Firewall2.str, take 13 characters and the
    // terminator. snprintf would cut a longer one to 63 characters, which would then name the
    // wrong file.
    char name[64];
    // The remainder runs from 0 to variants - 1, and adding 1 moves it to the files' numbering.
    // For id 92, a rand value of 7 gives 7 % 3 = 1, plus 1 is 2, so Meteor2.str; a value of 9
    // gives Meteor1.str.
    std::snprintf(name, sizeof name, it->name, std::rand() % it->variants + 1);
    return name;
}

// Casts anew on each call, so the answer follows m_master with no second pointer to keep in step.
// Callers must test for null, as Init does. The cast reads the object's type at run time, so
// m_master must be cleared before its object is destroyed.
CRenderObject* CTolEffect::MasterObject() const { return dynamic_cast<CRenderObject*>(m_master); }

// Sets the launch state, ending with the .str file if the id has one. The frame clock is left as
// it is. The duration is overwritten from the table, so a caller that wants another one has to use
// SetDuration after this call, not before.
void CTolEffect::Init(CGameObject* master, int effectId, const vector3d& offset) {
    m_effectId = effectId;
    // Has to precede the MasterObject call, which reads this field and not the parameter.
    m_master = master;
    // Without a render object as master, position and angle keep the values they had, and the
    // setup goes on: the effect still gets its duration and its file.
    if (const CRenderObject* object = MasterObject()) {
        m_pos = object->m_pos;
        m_masterAngle = object->m_roty;
    }
    m_duration = EffectDurationOf(effectId);
    m_offset = offset;
    // The option is read once, at launch, so switching it later does not change the file of an
    // effect already set up. The variant is drawn here too: two effects of id 25 launched together
    // may play different files.
    const std::string name = StrFileOfEffect(effectId, g_session.m_isMinEffect != 0);
    // Many ids have no .str, so an empty name is a normal case and leaves m_strRes and m_strAni
    // untouched. The string outlives the call, so the pointer stays valid throughout LoadStr.
    if (!name.empty()) LoadStr(name.c_str());
}

// Gives the number of layers that have to end, as kept in m_strLayerCount. Five layers with keys
// in layer 0 give 5, five with a keyless layer 0 give 4, and a single keyless layer gives 0. Only
// layer 0 is examined, so a keyless layer further on still counts.
int CTolEffect::StrLayersToEnd() const {
    // Covers an id without a .str and a failed load, so ResetStrLayers can be called on such an
    // effect and gets 0.
    if (!m_strAni) return 0;
    // Holds the count between 0 and kMaxLayers whatever the resource says; at 0, the test below
    // does not read layer 0.
    const int count = std::clamp(m_strAni->layerCount, 0, StrAnimation::kMaxLayers);
    // A keyless layer 0 never ends, so it is not waited for.
    return count > 0 && m_strAni->layers[0].aniKeyNum == 0 ? count - 1 : count;
}

// Finds the resource by name, holds it and points the player fields at its clip. Call it on an
// effect that holds no .str yet, because the new pointer replaces m_strRes without releasing an
// earlier one.
void CTolEffect::LoadStr(const char* name) {
    CCachedRes* res = GetResMgr()->Get(name);
    // The manager hands back a general cached resource. The cast checks its kind, so a resource of
    // another type becomes null and is treated like a missing one.
    m_strRes = dynamic_cast<CEZeffectRes*>(res);
    if (!m_strRes) return;
    // The reference keeps the clip alive while this effect points into it, and needs a matching
    // release when the effect lets go.
    m_strRes->AddRef();
    // Points into the resource and is not a copy, so it is valid only while the reference is held.
    // Playback progress is kept in the effect's own fields, such as m_strKeyIndex.
    m_strAni = &m_strRes->m_aniClip;
    // Must come after m_strAni is set, since a null clip would count as 0 layers.
    m_strLayerCount = StrLayersToEnd();
}

// Takes the loaded animation back to its start, with no new lookup and no new variant. Because
// m_frame is also the clock measured against the duration, the effect's running time starts over
// as well. The layer states and visibility flags are not cleared here.
void CTolEffect::ResetStrLayers() {
    m_strEndedLayers = 0;
    m_frame = 0;
    m_strLayerCount = StrLayersToEnd();
    // Puts the layers back at key 0, since an index kept from the last pass would not fit a clock
    // that is back at frame 0.
    m_strKeyIndex.fill(0);
}
