// The script calls of the dispatcher's inline cases: after a case's own steps (its
// sounds, tints and bits) the scripts it names run, in the order and as often as given.
#include <algorithm>

#include "effect/scripts/scripted_effect.h"

namespace {

// The ring points of effect 343, in their order.
constexpr float kRing343[20][2] = {{0.0f, 9.99f},     {-3.51f, 11.88f}, {-7.83f, 12.96f},  {-12.42f, 11.34f},
                                   {-15.12f, 7.02f},  {-15.39f, 1.62f}, {-13.77f, -3.24f}, {-10.8f, -7.02f},
                                   {-6.75f, -10.26f}, {-2.7f, -12.69f}, {0.0f, -16.2f},    {2.97f, -12.69f},
                                   {7.02f, -10.26f},  {11.07f, -7.02f}, {14.04f, -3.24f},  {15.66f, 1.62f},
                                   {15.39f, 7.02f},   {12.69f, 11.34f}, {8.1f, 12.96f},    {3.78f, 11.88f}};

}  // namespace

// Picks the calls by m_effectId alone; an id with no case runs nothing. Three cases also look at
// m_frame (343, 401, 590) and one at m_level (621); the rest make their full set of calls whenever
// this method is called, so how often it is called matters. The labels aren't in numeric order and
// C++ allows a label only once per switch, so search the whole switch before adding an id. What
// the scripts return isn't looked at here.
void CScriptedEffect::RunInlineScriptCalls() {
    switch (m_effectId) {
    // Same pair of scripts as 450, which passes 1 where this passes 0 as the last argument of both
    // calls. A change to either script reaches both ids.
    case 226:
        ScriptEffect226(0, 0);
        ScriptEffect226Glow(0);
        break;
    // ScriptEffect227 also serves 798, 807 and 810. They differ in the argument and in the count:
    // 0 with 20 calls here, then 2 with 16, 3 with 20 and 4 with 10.
    case 227:
        for (int i = 0; i < 20; ++i) ScriptEffect227(0);
        break;
    case 244: ScriptEffect244(); break;
    case 253: ScriptEffect253("effect\\ring_blue.tga", 2); break;
    // The number in a script's name needn't be the effect id: 254 runs ScriptEffect203, as 275
    // runs ScriptEffect264 and 402 runs ScriptEffect389. Follow the call, not the label, when
    // looking for the code behind an id.
    case 254: ScriptEffect203(4, 0); break;
    case 262:
        for (int i = 0; i < 20; ++i) ScriptEffect262("effect\\alpha_center.tga", 0);
        break;
    case 274:
        for (int i = 0; i < 30; ++i) ScriptEffect274("effect\\coin_a.bmp");
        break;
    case 275:
        for (int i = 0; i < 20; ++i) ScriptEffect264();
        break;
    case 300:
        ScriptEffect300(30);
        ScriptEffect300(60);
        break;
    case 303:
        ScriptEffect303(0);
        ScriptEffect303(1);
        break;
    case 310:
        for (int i = 0; i < 20; ++i) ScriptEffect310();
        break;
    // The guard limits the 20 calls, one per point of kRing343 in table order, to ticks where
    // m_frame is 0. Without it another 20 calls would follow on later frames too.
    case 343:
        if (m_frame == 0)
            for (const auto& p : kRing343) ScriptEffect343("effect\\ring_red.tga", p[0], p[1]);
        break;
    case 346:
        // The bound is inclusive, so k takes 0, 9, 18, 27 and 36: five calls. With < instead of <=
        // the one for 36 would be lost. Case 408 steps the same way.
        for (int k = 0; k <= 36; k += 9) ScriptEffect346("effect\\blue_ivy.bmp", k, 0);
        break;
    // 81 calls in all: one with the thunder_center texture and a number, then 80 of the form that
    // takes a texture only. Both ids get exactly the same calls.
    case 348:
    case 381:
        ScriptEffect348("effect\\thunder_center.bmp", 0);
        for (int i = 0; i < 80; ++i) ScriptEffect348("effect\\white02.bmp");
        break;
    case 361: ScriptEffect361(0); break;
    // ScriptEffect365 is used in two forms, with one number after the texture and with two. Keep
    // the count of numbers when editing a call, since it decides which parameters are set. 906
    // repeats this case with another first texture.
    case 365:
        ScriptEffect365("effect\\cross_old.bmp", 0);
        ScriptEffect365("effect\\explosive_1_128.bmp", -28, 0);
        break;
    case 906:
        ScriptEffect365("effect\\shield.bmp", 0);
        ScriptEffect365("effect\\explosive_1_128.bmp", -28, 0);
        break;
    case 930:
        // The path is spelled as hex escapes so that the literal holds the Korean code page bytes
        // of the file name whatever encoding the source is compiled in. The comment beside it is
        // the readable form; change both together.
        ScriptEffect365("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBD\xBA\xC7\xC7\xBE\xEE.bmp",
                        4);  // "유저인터페이스\item\스피어.bmp"
        ScriptEffect365("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC6\xC4\xC0\xCC\xC5\xA9.bmp",
                        4);  // "유저인터페이스\item\파이크.bmp"
        ScriptEffect365("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xC3\xB1\xD7\xB4\xD2.bmp",
                        4);  // "유저인터페이스\item\궁그닐.bmp"
        ScriptEffect365("effect\\explosive_1_128.bmp", -28, 0);
        break;
    case 374:
        ScriptEffect374("effect\\alpha_down.tga", 0);
        ScriptEffect374("effect\\alpha_down.tga", 1);
        break;
    case 388: ScriptEffect388(); break;
    case 389: ScriptEffect389(0); break;
    case 393: ScriptEffect393(); break;
    // ScriptEffect389 is shared through its argument: 0 for id 389, 1 here, and 2 followed by 3
    // for the group that starts at 435.
    case 402: ScriptEffect389(1); break;
    case 408:
        for (int k = 0; k <= 36; k += 9) ScriptEffect408("effect\\fire_ivy.bmp", k);
        break;
    case 409:
        // Steps through 0, 45, ... 315, which makes eight calls. 360 is left out because as an
        // angle it would repeat 0.
        for (int a = 0; a < 360; a += 45) ScriptEffect409(a);
        break;
    case 411:
        // These 30 calls come before the shards. 462 and 463 make the same 30 with 1 as the last
        // argument and have no shards.
        for (int i = 0; i < 30; ++i) ScriptEffect411("effect\\whitelight.tga", 0);
        // Four angles (0, 90, 180, 270) with four calls at each, 16 in all. The peong2 texture is
        // used twice per angle, after peong1 and again after peong3, so it gets eight of the 16
        // calls.
        for (int a = 0; a < 360; a += 90) {
            ScriptEffect411Shards("effect\\peong1.tga", a);
            ScriptEffect411Shards("effect\\peong2.tga", a);
            ScriptEffect411Shards("effect\\peong3.tga", a);
            ScriptEffect411Shards("effect\\peong2.tga", a);
        }
        break;
    case 433:
        // The two calls have equal arguments and both count: the script runs twice per pass.
        // Folding them into one would halve what is run.
        ScriptEffect433(0, 0);
        ScriptEffect433(0, 0);
        break;
    case 435:
    case 459:
    case 460:
    case 461:
    case 464:
    case 465: {
        // Maps the id to the type that ScriptEffect435 takes: 435 to 0, 459 to 1, 460 to 6, 461 to
        // 3, 464 to 11. The last arm, 2, stands for 465 only because no other label leads here; an
        // id added to the labels without its own arm would silently get 2.
        const int type = m_effectId == 435   ? 0
                         : m_effectId == 459 ? 1
                         : m_effectId == 460 ? 6
                         : m_effectId == 461 ? 3
                         : m_effectId == 464 ? 11
                                             : 2;
        ScriptEffect435("effect\\storm2.tga", type);
        // Only the storm call depends on the id; these two are the same for all six.
        ScriptEffect389(2);
        ScriptEffect389(3);
        break;
    }
    case 437:
        // Two different scripts make up this id, and the first is ScriptEffect436, which carries
        // another number than the label.
        ScriptEffect436("effect\\white02.bmp");
        ScriptEffect437("effect\\ring_blue.tga");
        break;
    case 438: ScriptEffect438("effect\\cloud11.tga"); break;
    case 439:
        // The comma operator joins both calls into the one statement of the loop, so the order is
        // 0, 1, 0, 1 and so on, eight calls in all. With a semicolon in its place the second call
        // would fall out of the loop and run once. 512, 835 and 623 use the same shape with the
        // pairs 10, 11 and 20, 21.
        for (int i = 0; i < 4; ++i) ScriptEffect439(0), ScriptEffect439(1);
        break;
    case 450:
        ScriptEffect226(0, 1);
        ScriptEffect226Glow(1);
        break;
    case 462:
    case 463:
        for (int i = 0; i < 30; ++i) ScriptEffect411("effect\\whitelight.tga", 1);
        break;
    case 495:
        // Shield and sword alternate over four passes, eight calls in all. Case 907 differs only
        // in the last number, 7 instead of 0.
        for (int i = 0; i < 4; ++i)
            ScriptEffect495("effect\\shield.bmp", 5, 0), ScriptEffect495("effect\\sword.bmp", 9, 0);
        break;
    case 496: ScriptEffect496("effect\\a01.bmp"); break;
    // 497, 498 and 499 share one shape: an item picture with a single number, then the bbbb
    // texture with -16 and a second number.
    case 497:
        ScriptEffect365(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\\xB7\xB9\xB5\xE5\xBD\xBD\xB8\xB2\xC6\xF7\xBC\xC7.bmp",
            1);  // "유저인터페이스\레드슬림포션.bmp"
        ScriptEffect365("effect\\bbbb.bmp", -16, 1);
        break;
    case 498:
        ScriptEffect365(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\\xBF\xBB\xB7\xCE\xBF\xEC\xBD\xBD\xB8\xB2\xC6\xF7\xBC\xC7.bmp",
            2);  // "유저인터페이스\옐로우슬림포션.bmp"
        ScriptEffect365("effect\\bbbb.bmp", -16, 2);
        break;
    case 499:
        ScriptEffect365(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBD\xB8\xB2\xC6\xF7\xBC\xC7.bmp",
            3);  // "유저인터페이스\화이트슬림포션.bmp"
        // The closing number is 0 here although the picture above was given 3; in 497 and 498 both
        // calls end in the same number, 1 and 2.
        ScriptEffect365("effect\\bbbb.bmp", -16, 0);
        break;
    case 503:
        // The script is run in both of its call forms, first with a texture and then with no
        // argument at all.
        ScriptEffect503("effect\\whitelight.tga");
        ScriptEffect503();
        break;
    case 512:
    case 835:
        for (int i = 0; i < 4; ++i) ScriptEffect439(10), ScriptEffect439(11);
        break;
    case 518:
        for (int i = 0; i < 4; ++i) ScriptEffect518("effect\\whitelight.tga");
        break;
    // Shares its script and texture with 572, which passes 3 instead of 1.
    case 543: ScriptEffect543("effect\\white02.bmp", 1); break;
    case 547:
        // The doubled backslash ends the folder name, so the 270 after it is plain text in the
        // file name. With a single backslash it would be read as an octal escape.
        ScriptEffect547("effect\\270\xB9\xD9\xB6\xF7.tga");  // "effect\270바람.tga"
        break;
    case 553:
        ScriptEffect553("effect\\270\xB9\xD9\xB6\xF7.tga", 0);
        ScriptEffect553("effect\\270\xB9\xD9\xB6\xF7.tga", 1);  // "effect\270바람.tga"
        break;
    case 555: ScriptEffect551(1); break;
    case 572: ScriptEffect543("effect\\white02.bmp", 3); break;
    // 610 and 611 differ in the texture alone; script and number are the same.
    case 610: ScriptEffect348("effect\\success.bmp", 3); break;
    case 611: ScriptEffect348("effect\\failed.bmp", 3); break;
    case 620: ScriptEffect239("effect\\ring_blue.tga", 14); break;
    case 621:
        // The number of calls follows m_level, held to 0 to 50: a level of zero or below makes no
        // call, and 80 makes 50. k % 2 alternates the variant, so level 3 gives 0, 1, 0.
        // std::clamp needs its three arguments to be of one type, so m_level has to stay an int or
        // the limits must change with it.
        for (int k = 0; k < std::clamp(m_level, 0, 50); ++k)
            ScriptEffect621("effect\\270\xB9\xD9\xB6\xF7.tga", k % 2);  // "effect\270바람.tga"
        break;
    case 623:
        for (int i = 0; i < 4; ++i) ScriptEffect439(20), ScriptEffect439(21);
        break;
    case 624:
        ScriptEffect624("effect\\270\xB9\xD9\xB6\xF7.tga");  // "effect\270바람.tga"
        break;
    case 627:
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB0\xF1\xB5\xE5\xB7\xE8\xBD\xBA.bmp", 5,
            0);  // "유저인터페이스\item\골드룩스.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xF5\xB0\xB3\xB8\xAE\xBD\xBC.bmp", 5,
            0);  // "유저인터페이스\item\더개리슨.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xF5\xBA\xED\xBC\xA6\xB0\xC7.bmp", 5,
            0);  // "유저인터페이스\item\더블샷건.bmp"
        ScriptEffect495("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xF5\xBD\xBA\xC5\xA9.bmp",
                        5, 0);  // "유저인터페이스\item\더스크.bmp"
        break;
    case 650:
        // 650 uses types 0 and 1 of ScriptEffect650 and 651 uses 2 and 3, with the same two
        // textures in the same order. 695, 687 and 688 use further types of it.
        ScriptEffect650("effect\\mjin2.tga", 0);
        ScriptEffect650("effect\\mjin.tga", 1);
        ScriptEffect650Flash("effect\\pikapika2.bmp");
        ScriptEffect650Rings("effect\\ring_blue.tga");
        break;
    case 651:
        ScriptEffect650("effect\\mjin2.tga", 2);
        ScriptEffect650("effect\\mjin.tga", 3);
        // h runs 2, 4, ... 20, ten calls. Case 695 has the same loop with 2 as the last argument.
        for (int h = 2; h <= 20; h += 2) ScriptEffect651("effect\\mpa3.tga", h, 0);
        break;
    case 669: ScriptEffect335(1); break;
    case 676: ScriptEffect348("effect\\blast_mine##clock.bmp", 4); break;
    case 681:
        // The literal is split after the last hex escape because such an escape takes in all hex
        // digits that follow. Joined up, \xBC and the 2 of the file name would be read as one
        // escape, \xBC2, which doesn't fit in a char. The compiler glues the two halves back
        // together after the escapes are read.
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "2.bmp",
            12);  // "effect\구체2.bmp"
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "3.bmp",
            13);  // "effect\구체3.bmp"
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "4.bmp",
            11);  // "effect\구체4.bmp"
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "5.bmp",
            10);  // "effect\구체5.bmp"
        break;
    case 687:
        // Split for the same reason as in 681: the file name goes on with a digit. The outer two
        // of the three calls use type 4 and the middle one type 14, as in 688.
        ScriptEffect650(
            "effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
            "1-1.bmp",
            4);  // "effect\마법진1-1.bmp"
        ScriptEffect650(
            "effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
            "1-2.bmp",
            14);  // "effect\마법진1-2.bmp"
        ScriptEffect650(
            "effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
            "1-3.bmp",
            4);  // "effect\마법진1-3.bmp"
        break;
    case 688:
        ScriptEffect650(
            "effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
            "2-1.bmp",
            4);  // "effect\마법진2-1.bmp"
        ScriptEffect650(
            "effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
            "2-2.bmp",
            14);  // "effect\마법진2-2.bmp"
        ScriptEffect650(
            "effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
            "2-3.bmp",
            4);  // "effect\마법진2-3.bmp"
        break;
    case 695:
        ScriptEffect650("effect\\glow04.bmp", 5);
        for (int h = 2; h <= 20; h += 2) ScriptEffect651("effect\\mpa3.tga", h, 2);
        break;
    case 700:
        // Same types in the same order as 681 (12, 13, 11, 10). The second texture is also the
        // same; the other three differ.
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "12.bmp",
            12);  // "effect\구체12.bmp"
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "3.bmp",
            13);  // "effect\구체3.bmp"
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "14.bmp",
            11);  // "effect\구체14.bmp"
        ScriptEffect348(
            "effect\\\xB1\xB8\xC3\xBC"
            "15.bmp",
            10);  // "effect\구체15.bmp"
        break;
    case 703:
        ScriptEffect703("effect\\alpha_upper.tga", 0);
        ScriptEffect202(4);
        break;
    case 710:
        // 710 and 712 run the same four steps; they differ in the glow texture, glow02 or glow03,
        // and in the closing ScriptEffect202 argument, 5 or 7.
        ScriptEffect348("effect\\b.bmp", 18);
        ScriptEffect348("effect\\glow02.bmp", 16);
        ScriptEffect348("effect\\glow02.bmp", 17);
        ScriptEffect202(5);
        break;
    case 711:
        ScriptEffect557(0, 10, 10);
        // Called twice with the same argument, so ScriptEffect202 runs two times here, against
        // once in 703, 710 and 712.
        ScriptEffect202(6);
        ScriptEffect202(6);
        break;
    case 712:
        ScriptEffect348("effect\\b.bmp", 18);
        ScriptEffect348("effect\\glow03.bmp", 16);
        ScriptEffect348("effect\\glow03.bmp", 17);
        ScriptEffect202(7);
        break;
    case 715:
    case 716:
        ScriptEffect374("effect\\ring_blue.tga", 10);
        ScriptEffect374("effect\\ring_blue.tga", 11);
        break;
    case 720:
    // Both ids use variant 1 of ScriptEffect361; id 361 itself uses 0.
    case 733: ScriptEffect361(1); break;
    case 723: ScriptEffect267(12); break;
    case 754:
        // ScriptEffect754Ring takes no argument, so it can't tell 754 from 883, which also calls
        // it. What sets the two ids apart is the last argument of ScriptEffect754, 0 here and 1
        // there.
        ScriptEffect754Ring();
        ScriptEffect754("effect\\alpha_down.tga", 0);
        break;
    case 769:
        // One texture used twice; only the number differs, 2 and then 3. The path has to be kept
        // equal in both calls.
        ScriptEffect553(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB8\xB6\xBB\xE7\xB9\xAB\xB3\xD7.bmp", 2);
        ScriptEffect553(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB8\xB6\xBB\xE7\xB9\xAB\xB3\xD7.bmp",
            3);  // "유저인터페이스\item\마사무네.bmp"
        break;
    case 770:
        // Eight item pictures, one call for each, all with 5, 0. Case 627 does the same with four
        // pictures, and 820 with eight and a last number of 1.
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB7\xE7\xB5\xE5\xB6\xF3\xC0\xC7\xC8\xB0.bmp",
            5, 0);  // "유저인터페이스\item\루드라의활.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBE\xC6\xC6\xAE\xB7\xCE\xBD\xBA\xC0\xC7\xC8\xE4\xB1\xE2.bmp",
            5, 0);  // "유저인터페이스\item\아트로스의흉기.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB8\xF0\xB4\xD7\xBD\xBA\xC5\xB8.bmp", 5,
            0);  // "유저인터페이스\item\모닝스타.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xD9\xBD\xBA\xC5\xB8\xB5\xE5\xBC\xD2\xB5\xE5.bmp",
            5, 0);  // "유저인터페이스\item\바스타드소드.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xDB\xB7\xB9\xC0\xCC\xBA\xEA.bmp", 5,
            0);  // "유저인터페이스\item\글레이브.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xED\xB7\xB9\xC0\xCC\xB5\xE5\xC8\xDB.bmp",
            5, 0);  // "유저인터페이스\item\블레이드휩.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB5\xE5\xB7\xA1\xB0\xEF\xBD\xBD\xB7\xB9\xC0\xCC\xBE\xEE.bmp",
            5, 0);  // "유저인터페이스\item\드래곤슬레이어.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xE8\xC6\xB2\xBE\xD7\xBD\xBA.bmp", 5,
            0);  // "유저인터페이스\item\배틀액스.bmp"
        break;
    case 782:
        ScriptEffect496("effect\\\xBC\xBA\xC3\xBC\xB0\xAD\xBA\xB9.tga");  // "effect\성체강복.tga"
        break;
    case 786:
        // ScriptEffect119 is spread over several ids by its argument: 5 here, 6 for 812, 7 for 722
        // and 8 for 724.
        ScriptEffect119(5);
        ScriptEffect348("effect\\target3.bmp", 21);
        break;
    case 791:
    case 928:
        for (int i = 0; i < 3; ++i) ScriptEffect791(0);
        break;
    case 798:
        for (int i = 0; i < 16; ++i) ScriptEffect227(2);
        break;
    case 799:
        // Texture number and first number move together: 0001 goes with -10 and each later picture
        // with 4 less, down to 0006 with -30. The last number stays 3 throughout.
        ScriptEffect365("effect\\thunder_ball_0001.bmp", -10, 3);
        ScriptEffect365("effect\\thunder_ball_0002.bmp", -14, 3);
        ScriptEffect365("effect\\thunder_ball_0003.bmp", -18, 3);
        ScriptEffect365("effect\\thunder_ball_0004.bmp", -22, 3);
        ScriptEffect365("effect\\thunder_ball_0005.bmp", -26, 3);
        ScriptEffect365("effect\\thunder_ball_0006.bmp", -30, 3);
        break;
    case 802:
        ScriptEffect374("effect\\alpha_down.tga", 20);
        ScriptEffect374("effect\\alpha_down.tga", 21);
        break;
    case 807:
        for (int i = 0; i < 20; ++i) ScriptEffect227(3);
        break;
    case 810:
        for (int i = 0; i < 10; ++i) ScriptEffect227(4);
        break;
    case 820:
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB0\xA5\xBB\xF6\xB9\xDD\xC1\xF6.bmp", 5,
            1);  // "유저인터페이스\item\갈색반지.bmp"
        ScriptEffect495("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xDD\xB9\xDD\xC1\xF6.bmp",
                        5, 1);  // "유저인터페이스\item\금반지.bmp"
        ScriptEffect495("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xDD\xB9\xE6\xBF\xEF.bmp",
                        5, 1);  // "유저인터페이스\item\금방울.bmp"
        ScriptEffect495("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB2\xC9\xB9\xDD\xC1\xF6.bmp",
                        5, 1);  // "유저인터페이스\item\꽃반지.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB3\xB0\xC0\xBA\xC6\xE6\xB4\xF8\xC6\xAE.bmp",
            5, 1);  // "유저인터페이스\item\낡은펜던트.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xAB\xB1\xB8\xBD\xBD\xB9\xDD\xC1\xF6.bmp",
            5, 1);  // "유저인터페이스\item\눈구슬반지.bmp"
        // The only picture of this case passed with 4; the other seven have 5.
        ScriptEffect495("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBB\xF3\xC0\xDA.bmp", 4,
                        1);  // "유저인터페이스\item\상자.bmp"
        ScriptEffect495(
            "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBC\xF6\xC1\xA6\xC3\xCA\xC4\xDD\xB7\xBF.bmp",
            5, 1);  // "유저인터페이스\item\수제초콜렛.bmp"
        break;
    case 822:
        ScriptEffect242("effect\\twirl.bmp", 4);
        // ScriptEffect822 closes 822, 825, 827, 828 and 829. Its argument is 0 for the first two,
        // 1 for 827 and 2 for the last two.
        ScriptEffect822(0);
        break;
    case 825:
        ScriptEffect307("effect\\cloud11.tga", 13);
        ScriptEffect242(
            "effect\\\xB1\xB8\xC3\xBC"
            "15.bmp",
            4);  // "effect\구체15.bmp"
        ScriptEffect822(0);
        break;
    case 828:
        ScriptEffect242("effect\\bbbb.bmp", 4);
        ScriptEffect822(2);
        break;
    case 837: ScriptEffect441(); break;
    case 869:
        ScriptEffect495("effect\\melody_a.bmp", 6, 1);
        ScriptEffect495("effect\\melody_b.bmp", 6, 1);
        break;
    case 881:
        ScriptEffect201("effect\\emp shock.tga", 2);
        ScriptEffect201("effect\\cir0002.bmp", 3);
        break;
    case 854:
    case 858: {
        // 854 gives 0 and 858 gives 1, and all three calls below get it. Mind the order of
        // arguments: ScriptEffect854 takes it first, ScriptFlyingNotes takes it after the texture.
        const int code = m_effectId == 858 ? 1 : 0;
        ScriptEffect854(code, "effect\\line3.tga");
        ScriptFlyingNotes("effect\\melody_a.bmp", code);
        ScriptFlyingNotes("effect\\melody_b.bmp", code);
        break;
    }
    case 944: ScriptEffect857("effect\\stone_part.bmp", 0); break;
    case 883:
        ScriptEffect883("effect\\ef_epitree.tga", 30);
        ScriptEffect754Ring();
        ScriptEffect754("effect\\alpha_down.tga", 1);
        break;
    // 886 passes 3 to ScriptEffect223; 934, 936, 937 and 938 pass 4 and differ from one another
    // only in the texture.
    case 886: ScriptEffect223("effect\\ring_blue.tga", 3); break;
    case 889:
        // The same 20 calls as in 262, with 2 in place of 0.
        for (int i = 0; i < 20; ++i) ScriptEffect262("effect\\alpha_center.tga", 2);
        break;
    case 894: ScriptEffect365("effect\\explosive_1_128.bmp", 0, 4); break;
    case 905: ScriptEffect365("effect\\explosive_1_128.bmp", 0, 10); break;
    case 907:
        for (int i = 0; i < 4; ++i)
            ScriptEffect495("effect\\shield.bmp", 5, 7), ScriptEffect495("effect\\sword.bmp", 9, 7);
        break;
    case 934: ScriptEffect223("effect\\ring_white.tga", 4); break;
    case 936: ScriptEffect223("effect\\ring_red.tga", 4); break;
    case 937: ScriptEffect223("effect\\ring_yellow.tga", 4); break;
    case 938: ScriptEffect223("effect\\ring_brown.tga", 4); break;
    case 939: ScriptEffect939("effect\\ring_blue.tga", 0); break;
    case 813:
    case 814:
    case 815:
    case 816:
    case 817:
    // Subtracting 813 turns the run of ids into 0 to 5, so 816 gives 3. This holds only while the
    // labels are consecutive. The next value, 6, is used by 864.
    case 818: ScriptEffect813(m_effectId - 813); break;
    case 864:
        ScriptEffect847(2);
        ScriptEffect813(6);
        break;
    // The arguments aren't offsets from the id: 847 passes 1 and 848 passes 2, and 864 also uses
    // 2.
    case 847: ScriptEffect847(1); break;
    case 848: ScriptEffect847(2); break;
    case 827:
        ScriptEffect827("", 0, 0);
        ScriptEffect822(1);
        break;
    case 829:
        // Three calls, with 0, 120 and 240 as the last argument. 827 makes a single call, with 0,
        // 0 for the two numbers.
        for (int a = 0; a < 360; a += 120) ScriptEffect827("", 1, a);
        ScriptEffect822(2);
        break;
    case 836:
    case 904:
        for (int i = 0; i < 4; ++i) ScriptEffect836(10, "effect\\throw.bmp"), ScriptEffect836(11, "effect\\throw.bmp");
        break;
    case 846:
        for (int i = 0; i < 40; ++i) ScriptEffect846(0, 0);
        break;
    case 753:
        ScriptHealGlow("effect\\white02.bmp", 1);
        // Type 8 of the storm script, next to the types chosen in the group at 435 and type 10 in
        // 796.
        ScriptEffect435("effect\\storm2.tga", 8);
        break;
    case 726:
        ScriptEffect726("effect\\freeze_a.bmp");
        ScriptEffect726("", 1);
        break;
    // The calls of the animation, particle, marker, sprite-copy and band-record scripts.
    case 376: ScriptEffect330(2); break;
    case 378: ScriptEffect378(); break;
    case 383: ScriptEffect383(); break;
    case 401:
        // Calls the script on frames 20, 30, 40, 50 and 60, both ends included; frame 25 or 70
        // does nothing. The test is for exact frames, so a frame that is skipped isn't made up for
        // later.
        if (m_frame >= 20 && m_frame <= 60 && m_frame % 10 == 0) ScriptEffect1(0);
        break;
    case 432:
        ScriptEffect432(0, 0);
        ScriptEffect432(0, 180);
        break;
    case 488:
        ScriptEffect488("effect\\ring_blue.tga", 4, 0);
        ScriptEffect488("effect\\ring_blue.tga", 4, 1);
        break;
    case 338:
        // Runs figures 0 to 3 in rising order, whereas 582 uses the same script with 11 first and
        // then 10.
        for (int figure = 0; figure < 4; ++figure) ScriptEffect338(figure);
        break;
    case 582:
        ScriptEffect338(11);
        ScriptEffect338(10);
        break;
    case 537: ScriptEffect537("effect\\ring_black.tga"); break;
    case 722: ScriptEffect119(7); break;
    case 724: ScriptEffect119(8); break;
    case 750: ScriptEffect153(); break;
    case 777: ScriptEffect456(2); break;
    case 779: ScriptEffect456(3); break;
    case 781:
        ScriptEffect781(0, 0);
        ScriptEffect781(0, 180);
        break;
    case 803:
        // The first number is 1, 31, 61, ... 271 over the ten calls. Case 808 uses the same steps
        // for five calls, 1 to 121, and passes 2 instead of 0.
        for (int j = 0; j < 10; ++j) ScriptEffect467("", 30 * j + 1, 0);
        break;
    case 808:
        for (int j = 0; j < 5; ++j) ScriptEffect467("", 30 * j + 1, 2);
        break;
    case 812: ScriptEffect119(6); break;
    case 888:
        ScriptEffect888(0, 0);
        ScriptEffect888(0, 180);
        break;
    case 893:
        for (int i = 0; i < 4; ++i) ScriptEffect893(0), ScriptEffect893(1);
        break;
    case 831:
        ScriptEffect831(45, "", 0);
        ScriptTwinSquares("effect\\cir0002.bmp", 3);
        break;
    case 832: ScriptEffect832("effect\\ring_white.tga", 0); break;
    case 943: ScriptEffect832("effect\\ring_white.tga", 1); break;
    case 931:
        ScriptEffect849("effect\\whitelight.tga", 2);
        ScriptEffect849("effect\\whitelight.tga", 1);
        break;
    // The types of ScriptEffect570 don't follow from the ids by a fixed offset: 633 gives 18 (615
    // less) but 637 gives 20 (617 less). So the pairs are written out and can't be folded into a
    // subtraction like the one at 813.
    case 584: ScriptEffect570(8); break;
    case 612: ScriptEffect570(14); break;
    case 630: ScriptEffect570(15); break;
    case 632: ScriptEffect570(17); break;
    case 633: ScriptEffect570(18); break;
    case 637: ScriptEffect570(20); break;
    case 643: ScriptEffect570(26); break;
    case 644: ScriptEffect570(27); break;
    case 648: ScriptEffect570(30); break;
    case 666: ScriptEffect570(31); break;
    case 797: ScriptEffect570(60); break;
    case 921:
        // The one id here that runs two types of ScriptEffect570, 64 and then 65.
        ScriptEffect570(64);
        ScriptEffect570(65);
        break;
    case 882:
    case 908:
    case 909:
    case 910:
        // 40 calls with a type worked out from the id: 882 gives 0, 908 gives 1, 909 gives 2 and
        // 910 gives 3. The base is 907 rather than 908 so that 0 is left to 882.
        for (int i = 0; i < 40; ++i)
            ScriptEffect882("effect\\alpha_center.tga", m_effectId == 882 ? 0 : m_effectId - 907, 0);
        break;
    case 718:
        ScriptEffect138(1);
        // ScriptEffect800 is used by three ids with their own texture, count and number: 3 calls
        // with 11 here, 3 with 3 for 800 and 6 with 12 for 899.
        for (int i = 0; i < 3; ++i) ScriptEffect800("effect\\ring_white.tga", 11);
        break;
    case 794:
        ScriptEffect794(0, 0);
        ScriptEffect794(0, 1);
        break;
    case 796:
        ScriptEffect435("effect\\storm2.tga", 10);
        ScriptEffect796("effect\\white01.bmp", 0);
        break;
    case 800:
        for (int i = 0; i < 3; ++i) ScriptEffect800("effect\\ring_red.tga", 3);
        break;
    case 899:
        for (int i = 0; i < 6; ++i) ScriptEffect800("effect\\ring_blue.tga", 12);
        break;
    case 804:
        ScriptEffect804(4);
        for (int i = 0; i < 7; ++i) ScriptEffect804Pillars("effect\\ring_red.tga", 10);
        break;
    case 805:
        // The first number goes up, 25 then 45, while 830 and 880 begin with 45. In 830 the last
        // number differs between the two calls (1, then 0); in 880 it is 1 for both.
        ScriptEffect805(25, "effect\\ring_white.tga", 0);
        ScriptEffect805(45, "effect\\ring_white.tga", 0);
        break;
    case 830:
        ScriptEffect830(45, "", 1);
        ScriptEffect830(25, "", 0);
        break;
    case 880:
        ScriptEffect880(45, "", 1);
        ScriptEffect880(25, "", 1);
        break;
    // The calls of the weather, light-column, waterfall, glow-ring, link and poison scripts.
    case 230:
        // ScriptEffect229 serves eight ids. The two with their own loops are this one, type 1 with
        // 60 calls, and 233, type 2 with 40; the others are worked out in the group at 515.
        for (int i = 0; i < 60; ++i) ScriptEffect229(1);
        break;
    case 233:
        for (int i = 0; i < 40; ++i) ScriptEffect229(2);
        break;
    case 515:
    case 516:
    case 592:
    case 697:
    case 698:
    case 945: {
        // 515 to 3, 516 to 4, 592 to 5, 697 to 7, 698 to 8, and 945 by the last arm to 9. No id
        // here yields 6, so the types can't be counted off from the order of the labels.
        const int type = m_effectId == 515   ? 3
                         : m_effectId == 516 ? 4
                         : m_effectId == 592 ? 5
                         : m_effectId == 697 ? 7
                         : m_effectId == 698 ? 8
                                             : 9;
        // 945 makes 65 calls and the other five ids make 80.
        const int calls = m_effectId == 945 ? 65 : 80;
        for (int i = 0; i < calls; ++i) ScriptEffect229(type);
        break;
    }
    case 573:
    case 574:
    case 575:
        // The three consecutive ids become 0, 1 and 2, with 80 calls for whichever one is running.
        for (int i = 0; i < 80; ++i) ScriptEffect573(m_effectId - 573);
        break;
    case 337:
    case 834:
        ScriptEffect337(0);
        ScriptEffect337(45);
        break;
    case 590:
        // Both calls hang on the if because the comma makes them one statement; split by a
        // semicolon, the second would run on other frames too. 337 and 444 use the same pair, 0
        // and 45, without a frame test.
        if (m_frame == 15) ScriptEffect590(0), ScriptEffect590(45);
        break;
    case 444:
        ScriptEffect444(0);
        ScriptEffect444(45);
        break;
    case 347:
        for (int i = 0; i < 50; ++i) ScriptEffect347("effect\\white02.bmp");
        break;
    case 349:
    case 350:
    case 351:
    case 352:
    case 353:
    case 354:
    case 355:
    case 356: {
        // The eight ids cover all combinations of three switches, read from the bits of the
        // offset. For 354 the offset is 5, binary 101: flip 1, narrow 0, set 1. The labels must
        // stay consecutive from 349 for this to work.
        const int bits = m_effectId - 349;
        const int flip = bits & 1, narrow = (bits >> 1) & 1, set = (bits >> 2) & 1;
        ScriptEffect349(flip, narrow, set);
        // The narrow variants get 20 splashes and the others 40, so 351 (offset 2, narrow 1) makes
        // 20. set doesn't reach the splashes; it goes to ScriptEffect349 alone.
        for (int i = 0; i < (narrow ? 20 : 40); ++i) ScriptEffect349Splash(flip, narrow);
        break;
    }
    case 366:
    case 377:
    case 386:
    case 399:
    case 400:
    case 618:
    case 628:
    case 885: {
        // (type, calls) of each id's glow ring.
        const int type = m_effectId == 366                        ? 0
                         : m_effectId == 386                      ? 3
                         : m_effectId == 399                      ? 4
                         : m_effectId == 885                      ? 6
                         : m_effectId == 400 || m_effectId == 628 ? 5
                                                                  : 2;
        // Together with type this gives: 366 (0, 5), 377 (2, 8), 386 (3, 12), 399 (4, 6), 400 and
        // 628 (5, 6), 618 (2, 2), 885 (6, 8). The last arms catch the ids not named, so a new
        // label without its own arm would get type 2 and 6 calls.
        const int calls = m_effectId == 366                        ? 5
                          : m_effectId == 377 || m_effectId == 885 ? 8
                          : m_effectId == 386                      ? 12
                          : m_effectId == 618                      ? 2
                                                                   : 6;
        // 618 has a script of its own, which runs ahead of its two glow calls. It shares type 2
        // with 377, so the type alone doesn't tell the two apart.
        if (m_effectId == 618) ScriptEffect618();
        // The index goes to the script as well, so the calls of one ring differ from one another:
        // 366 passes 0 to 4 and 386 passes 0 to 11.
        for (int i = 0; i < calls; ++i) ScriptEffect366("effect\\alpha_center.tga", i, type);
        break;
    }
    case 384: ScriptEffect384(); break;
    case 395: ScriptEffect395(); break;
    case 539:
        // Two bottles through one script, told apart by texture and by number, 10 and 11.
        ScriptEffect298("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC8\xAD\xBF\xB0\xBA\xB4.bmp",
                        10);  // "유저인터페이스\item\화염병.bmp"
        ScriptEffect298("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBF\xB0\xBB\xEA\xBA\xB4.bmp",
                        11);  // "유저인터페이스\item\염산병.bmp"
        break;
    case 493: ScriptEffect493(); break;
    // Ids without inline script calls end here, and that isn't treated as an error.
    default: break;
    }
}
