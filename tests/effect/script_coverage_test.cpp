// Every effect id the band, ring, circle, sign, particle, dart, burst, targeted, sprite,
// counter, shared-kind, tint, square, wave, water, orb and launcher scripts serve resolves to its
// script: none waits on the dispatcher's lists.
#include <gtest/gtest.h>

#include "effect/effect_dispatch.h"

namespace {

// The ids these scripts serve, whose cases call nothing else.
constexpr int kScriptIds[] = {
    200, 201, 202, 203, 222, 223, 224, 225, 226, 227, 228, 236, 237, 238, 239, 240, 241, 242, 244, 252, 253, 254, 261,
    262, 263, 264, 265, 266, 267, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290,
    291, 292, 293, 294, 295, 296, 300, 302, 303, 304, 310, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 325, 326,
    327, 328, 329, 331, 332, 334, 335, 336, 339, 340, 341, 342, 343, 344, 345, 346, 361, 362, 363, 364, 367, 370, 374,
    388, 389, 393, 394, 397, 398, 402, 404, 405, 408, 409, 411, 412, 416, 418, 430, 433, 435, 436, 437, 438, 439, 441,
    447, 448, 450, 453, 454, 455, 459, 460, 461, 462, 463, 464, 465, 475, 476, 477, 478, 479, 480, 481, 482, 483, 484,
    485, 486, 487, 495, 496, 503, 504, 506, 509, 510, 512, 513, 514, 517, 518, 519, 522, 523, 524, 525, 526, 527, 528,
    529, 530, 531, 532, 533, 534, 535, 536, 543, 545, 546, 547, 551, 552, 553, 554, 555, 556, 561, 562, 564, 570, 571,
    572, 576, 577, 578, 579, 580, 583, 584, 585, 586, 587, 588, 589, 604, 606, 607, 610, 611, 612, 617, 620, 621, 623,
    624, 627, 629, 630, 631, 632, 633, 634, 637, 638, 639, 640, 641, 642, 643, 644, 645, 647, 648, 650, 651, 665, 666,
    669, 671, 672, 673, 674, 675, 676, 678, 679, 680, 681, 682, 683, 684, 685, 686, 687, 688, 689, 690, 691, 692, 693,
    694, 695, 696, 700, 701, 702, 707, 710, 712, 713, 714, 715, 716, 720, 723, 726, 729, 730, 733, 735, 736, 737, 738,
    739, 740, 741, 742, 743, 752, 753, 754, 755, 757, 758, 759, 760, 761, 762, 763, 764, 765, 766, 767, 769, 770, 773,
    782, 783, 784, 785, 786, 787, 788, 789, 790, 791, 793, 797, 798, 802, 806, 807, 809, 810, 813, 814, 815, 816, 817,
    818, 820, 822, 826, 827, 828, 829, 831, 835, 836, 837, 838, 839, 840, 841, 842, 843, 844, 845, 846, 847, 848, 850,
    859, 861, 862, 864, 865, 867, 869, 871, 873, 875, 877, 879, 881, 882, 883, 884, 886, 889, 891, 892, 893, 902, 903,
    904, 907, 908, 909, 910, 911, 912, 913, 919, 920, 921, 928, 932, 934, 935, 936, 937, 938, 939, 940, 946, 947, 948,
    949, 950, 951, 952, 953, 954, 955, 956, 957, 958, 961, 962,
    821, 832, 833, 849, 931, 943,
};

// Cases that call one of these scripts beside scripts of other families (the weather,
// waterfall, thrown-object, pillar and storm scripts), now that those are written too.
constexpr int kJoinedCaseIds[] = {348, 365, 381, 497, 498, 499, 703, 711, 718, 796, 799, 825, 894, 905, 906, 930};

TEST(ScriptCoverage, EveryIdOfTheseScriptsIsDispatched) {
    for (const int id : kScriptIds) {
        EXPECT_FALSE(IsEffectScriptNotBuiltYet(id)) << id;
        EXPECT_FALSE(IsInlineScriptCallNotBuiltYet(id)) << id;
    }
}

TEST(ScriptCoverage, JoinedCasesAreDispatchedWhole) {
    for (const int id : kJoinedCaseIds) {
        EXPECT_FALSE(IsEffectScriptNotBuiltYet(id)) << id;
        EXPECT_FALSE(IsInlineScriptCallNotBuiltYet(id)) << id;
    }
}

}  // namespace
