// The effect viewer's command line: the id and frame lists, the modes, and the words it
// refuses before it opens anything; and its picture of a moment without the id.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "effect/dispatch/effect_script_names.h"
#include "tests/support/case_name.h"
#include "tools/effect_families.h"
#include "tools/effect_viewer_options.h"
#include "tools/effect_viewer_scene.h"

namespace {

using tol::tools::EffectViewerOptions;
using tol::tools::ParseEffectViewerArgs;
using tol::tools::ParseNumberList;

struct ListCase {
    const char* what;
    const char* text;
    bool ok;
    std::vector<int> numbers;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.what; }

class NumberListTest : public testing::TestWithParam<ListCase> {};

TEST_P(NumberListTest, ReadsListsAndRanges) {
    std::vector<int> out = {99};
    EXPECT_EQ(ParseNumberList(GetParam().text, out), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(out, GetParam().numbers);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberListTest,
    testing::Values(
        ListCase{"one number", "52", true, {52}}, ListCase{"a range", "10-13", true, {10, 11, 12, 13}},
        ListCase{"a list in its order", "30,5,12", true, {30, 5, 12}},
        ListCase{"a list with a range", "3,10-11", true, {3, 10, 11}}, ListCase{"a range of one", "7-7", true, {7}},
        ListCase{"a reversed range", "9-4", false, {}}, ListCase{"an empty item", "3,,4", false, {}},
        ListCase{"a trailing comma", "3,", false, {}}, ListCase{"a word", "ten", false, {}},
        ListCase{"a number with a tail", "12a", false, {}}, ListCase{"a range past reason", "0-2000000000", false, {}},
        ListCase{"nothing", "", false, {}}, ListCase{"the largest number", "2147483647", true, {2147483647}},
        ListCase{"a range to the largest number", "2147483645-2147483647", true, {2147483645, 2147483646, 2147483647}},
        ListCase{"a range from the smallest number", "-2147483648--2147483647", true, {-2147483647 - 1, -2147483647}},
        ListCase{"a number past the largest", "2147483648", false, {}}),
    tol::test::NameFromLabel(&ListCase::what));

struct ArgsCase {
    const char* what;
    std::vector<std::string> args;
    bool ok;
};

void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.what; }

class ViewerArgsTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(ViewerArgsTest, TakesOnlyWholeCommandLines) {
    EffectViewerOptions options;
    std::string error;
    EXPECT_EQ(ParseEffectViewerArgs(GetParam().args, options, error), GetParam().ok) << error;
    EXPECT_EQ(error.empty(), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerArgsTest,
    testing::Values(ArgsCase{"nothing: the window on the first id", {}, true},
                    ArgsCase{"pictures", {"--shots", "out", "--ids", "52-54", "--frames", "0,10"}, true},
                    ArgsCase{"pictures without frames", {"--shots", "out", "--ids", "52"}, false},
                    ArgsCase{"the primitive mode", {"--prim", "20", "--script", "ScriptEffect37"}, true},
                    ArgsCase{"a kind without its script", {"--prim", "20"}, false},
                    ArgsCase{"a negative kind", {"--prim", "-3", "--script", "ScriptEffect37"}, false},
                    ArgsCase{"a negative frame", {"--shots", "out", "--frames", "-1"}, false},
                    ArgsCase{"an option without its word", {"--ids"}, false},
                    ArgsCase{"a word it does not know", {"--speed", "2"}, false},
                    ArgsCase{"kinds by scripts and ids", {"--prims", "0=ScriptEffect1,26=650"}, true},
                    ArgsCase{"a kind without its launcher", {"--prims", "0="}, false},
                    ArgsCase{"a launcher without its kind", {"--prims", "=650"}, false},
                    ArgsCase{"a negative launching id", {"--prims", "26=-650"}, false},
                    ArgsCase{"an empty kind in the list", {"--prims", "0=ScriptEffect1,,26=650"}, false},
                    ArgsCase{"a kind the viewer launches itself", {"--prims", "1=direct,0=ScriptEffect1"}, true},
                    ArgsCase{"an offset without a launcher", {"--prims", "32=@3"}, false},
                    ArgsCase{"an offset that is not a number", {"--prims", "32=ScriptEffect228@three"}, false},
                    ArgsCase{"an offset of four values", {"--prims", "32=228@1/2/3/4"}, false},
                    ArgsCase{"an empty colour", {"--prims", "150=846#"}, false},
                    ArgsCase{"an offset and a colour", {"--prims", "150=846@0/5#20/0/998040"}, true},
                    ArgsCase{"a skill level", {"--level", "3"}, true},
                    ArgsCase{"a negative skill level", {"--level", "-1"}, false}),
    tol::test::NameFromLabel(&ArgsCase::what));

TEST(ViewerArgs, KeepsWhatEachOptionSays) {
    EffectViewerOptions o;
    std::string error;
    ASSERT_TRUE(ParseEffectViewerArgs(
        {"--folder", "demo", "--shots", "out", "--ids", "64,396", "--frames", "5-6", "--minimal"}, o, error));
    EXPECT_EQ(o.folder, "demo");
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.ids, (std::vector<int>{64, 396}));
    EXPECT_EQ(o.frames, (std::vector<int>{5, 6}));
    EXPECT_TRUE(o.minimal);
    EXPECT_LT(o.primKind, 0);
}

// A kind by name and one by effect id keep their order; the single kind of --prim
// comes first.
TEST(ViewerArgs, KeepsTheKindsAndWhatLaunchesThem) {
    EffectViewerOptions o;
    std::string error;
    ASSERT_TRUE(ParseEffectViewerArgs(
        {"--prims", "26=650,5=ScriptEffect39", "--prim", "13", "--script", "ScriptEffect0", "--level", "4"}, o, error));
    ASSERT_EQ(o.prims.size(), 3u);
    const std::vector<std::pair<int, std::string>> want = {{13, "ScriptEffect0"}, {26, ""}, {5, "ScriptEffect39"}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(o.prims[i].kind, want[i].first) << i;
        EXPECT_EQ(o.prims[i].script, want[i].second) << i;
    }
    EXPECT_EQ(o.prims[1].id, 650);
    EXPECT_EQ(o.level, 4);
}

// The offset and colour go with their own kind only; missing values are 0, and the
// colour may follow the offset.
TEST(ViewerArgs, KeepsEachLaunchsOffsetAndColour) {
    std::vector<tol::tools::PrimLaunch> p;
    ASSERT_TRUE(tol::tools::ParsePrimLaunches("32=ScriptEffect228@3,150=846@0/2000001#20/0/998040,1=direct", p));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].script, "ScriptEffect228");
    EXPECT_TRUE(p[0].hasOffset);
    EXPECT_FALSE(p[0].hasColor);
    EXPECT_EQ(p[0].offset[0], 3.0f);
    EXPECT_EQ(p[0].offset[1], 0.0f);
    EXPECT_EQ(p[1].id, 846);
    EXPECT_EQ(p[1].offset[1], 2000001.0f);
    EXPECT_TRUE(p[1].hasColor);
    EXPECT_EQ(p[1].color[0], 20.0f);
    EXPECT_EQ(p[1].color[2], 998040.0f);
    EXPECT_TRUE(p[2].direct);
    EXPECT_TRUE(p[2].script.empty());
    EXPECT_FALSE(p[2].hasOffset);
    // The launches name actors by a float: their ids must be whole floats.
    EXPECT_EQ(static_cast<unsigned>(static_cast<float>(tol::tools::kViewerTargetAid)), tol::tools::kViewerTargetAid);
    EXPECT_EQ(static_cast<unsigned>(static_cast<float>(tol::tools::kViewerPlayerAid)), tol::tools::kViewerPlayerAid);
}

// The viewer's list holds one id of each family, each run by a script or a case.
TEST(EffectFamilies, EachFamilyHasItsOwnIdThatRunsSomething) {
    std::set<int> ids;
    std::set<std::string> names;
    for (const tol::tools::EffectFamily& f : tol::tools::kEffectFamilies) {
        EXPECT_TRUE(ids.insert(f.id).second) << f.id << " twice";
        EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";
        EXPECT_NE(EffectScriptName(f.id), "no script") << f.name;
        EXPECT_NE(EffectScriptName(f.id), "invalid id") << f.name;
        EXPECT_EQ(tol::tools::FamilyOfEffect(f.id), &f);
    }
    EXPECT_EQ(tol::tools::FamilyOfEffect(-1), nullptr);
}

// Each shot has a picture of its own moment without it; no two of them share a file,
// an id and a kind of the same number included.
TEST(ViewerArgs, NamesShotsAndTheirEmptyPicturesByModeIdAndFrame) {
    const struct {
        bool prim;
        int id, frame;
        const char* shot;
        const char* empty;
    } rows[] = {
        {false, 64, 5, "effect_064_frame_005.png", "no_effect_064_frame_005.png"},
        {true, 20, 12, "prim_020_frame_012.png", "no_prim_020_frame_012.png"},
        {false, 20, 12, "effect_020_frame_012.png", "no_effect_020_frame_012.png"},
        {true, 20, 120, "prim_020_frame_120.png", "no_prim_020_frame_120.png"},
    };
    std::vector<std::string> names;
    for (const auto& r : rows) {
        EXPECT_EQ(tol::tools::EffectShotName(r.prim, r.id, r.frame), r.shot);
        EXPECT_EQ(tol::tools::EmptyShotName(r.prim, r.id, r.frame), r.empty);
        names.push_back(r.shot);
        names.push_back(r.empty);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// An object that counts the live ones, for what a picture leaves behind.
struct Counted : CGameObject {
    static inline int live = 0;
    Counted() { ++live; }
    ~Counted() override { --live; }
};

// The picture without the id sees only what it keeps after the mark; afterwards the list
// is the one before, and what its draw made (a footprint launcher) is gone, not leaked.
TEST(ViewerScene, ThePictureWithoutTheIdLeavesTheWorldAsItWas) {
    Counted::live = 0;
    {
        std::vector<std::unique_ptr<Counted>> owned;
        for (int i = 0; i < 5; ++i) owned.push_back(std::make_unique<Counted>());
        // map object, mark, the id's effect, a map effect's object, the id's primitive
        ObjectList objects;
        for (auto& o : owned) objects.push_back(o.get());
        const CGameObject* mark = owned[1].get();
        const CGameObject* mapsOwn = owned[3].get();
        std::vector<const CGameObject*> seen;
        const bool drawn = tol::tools::DrawWithout(
            objects, mark, [&](const CGameObject* o) { return o == mapsOwn; },
            [&] {
                seen.assign(objects.begin(), objects.end());
                objects.push_back(new Counted);  // made as it was drawn
                objects.push_back(new Counted);
                return true;
            });
        EXPECT_TRUE(drawn);
        EXPECT_EQ(seen, (std::vector<const CGameObject*>{owned[0].get(), owned[1].get(), owned[3].get()}));
        EXPECT_EQ(std::vector<const CGameObject*>(objects.begin(), objects.end()),
                  (std::vector<const CGameObject*>{owned[0].get(), owned[1].get(), owned[2].get(), owned[3].get(),
                                                   owned[4].get()}));
        EXPECT_EQ(Counted::live, 5) << "what the draw made was left behind";
        // A draw that fails says so, and the list comes back all the same.
        EXPECT_FALSE(tol::tools::DrawWithout(
            objects, mark, [](const CGameObject*) { return false; }, [&] { return objects.size() == 5; }));
        EXPECT_EQ(objects.size(), 5u);
    }
    EXPECT_EQ(Counted::live, 0);
}

}  // namespace
