#include "resource/imf_res.h"

#include "format_fixture.h"
#include "tools/format_writer.h"

#include <limits>
#include <string>
#include <vector>

namespace {

using tol::tools::ImfFile;
using tol::tools::ImfLayer;
using tol::tools::ImfMotion;
using tol::tools::WriteImf;
using Bytes = std::vector<uint8_t>;

class ImfTest : public tol::test::FormatTest<CImfRes> {
protected:
    ImfTest() : FormatTest("data/imf/", "imf") {}
    CImfRes* Load(const ImfFile& file) { return LoadBytes(WriteImf(file)); }
};

// One action with one motion on each layer, of these priorities.
ImfFile Priorities(std::vector<int32_t> priorities) {
    ImfFile file;
    for (int32_t p : priorities) file.layers.push_back(ImfLayer{{{ImfMotion{p, p * 10, p * 20}}}, {}, {}});
    return file;
}

TEST_F(ImfTest, Versions) {
    struct Case {
        float version;
        bool loads;
    } cases[] = {{1.0f, false}, {1.009f, false}, {1.01f, true},
                 {1.02f, true}, {-2.0f, false},  {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        boxes.clear();
        ImfFile file = Priorities({0});
        file.version = c.version;
        CImfRes* imf = Load(file);
        EXPECT_EQ(imf != nullptr, c.loads);
        // Refused silently: only the resource manager speaks.
        EXPECT_EQ(boxes, c.loads ? std::vector<std::string>{} : std::vector<std::string>{ResourceError()});
        GetResMgr()->UnloadAll();
    }
}

TEST_F(ImfTest, LayersInFileOrder) {
    ImfFile file;
    file.unused = 77;
    file.layers.push_back(ImfLayer{{{{1, -3, 4}, {0, 5, 6}}, {{2, 7, 8}}}, {}, {}});
    file.layers.push_back(ImfLayer{{}, {}, {}});
    file.layers.push_back(ImfLayer{{{}, {}, {{3, 9, 10}, {4, 11, 12}, {5, 13, 14}}}, {}, {}});
    CImfRes* imf = Load(file);
    ASSERT_TRUE(imf);
    EXPECT_EQ(imf->GetNumLayer(), 3);
    EXPECT_EQ(imf->GetNumAction(0), 2);
    EXPECT_EQ(imf->GetNumAction(1), 0);
    EXPECT_EQ(imf->GetNumAction(3), 0);
    EXPECT_EQ(imf->GetNumMotion(0, 0), 2);
    EXPECT_EQ(imf->GetNumMotion(2, 2), 3);
    EXPECT_EQ(imf->GetNumMotion(2, 3), 0);
    EXPECT_EQ(imf->GetLongestMotion(2), 3);
    EXPECT_EQ(imf->GetLongestMotion(1), 0);
    EXPECT_EQ(imf->m_maxAction[0], 2);
    EXPECT_EQ(imf->m_maxAction[2], 3);
    EXPECT_EQ(imf->m_maxAction[3], 0);
    EXPECT_EQ(imf->m_maxMotion[0][1], 1);
    EXPECT_EQ(imf->m_maxMotion[2][2], 3);
    EXPECT_EQ(imf->GetPriority(0, 0, 1), 0);
    EXPECT_EQ(imf->GetPriority(2, 2, 2), 5);
    EXPECT_EQ(imf->GetPriority(2, 2, 3), -1);
    EXPECT_EQ(imf->GetPriority(-1, 0, 0), -1);
    struct Offset {
        int layer, action, motion, x, y;
    } offsets[] = {{0, 0, 0, -3, 4}, {0, 1, 0, 7, 8}, {2, 2, 1, 11, 12}, {0, 1, 1, 0, 0},
                   {1, 0, 0, 0, 0},  {5, 0, 0, 0, 0}, {0, -1, 0, 0, 0},  {0, 0, -1, 0, 0}};
    for (const Offset& o : offsets) {
        SCOPED_TRACE(testing::Message() << o.layer << " " << o.action << " " << o.motion);
        EXPECT_EQ(imf->GetOffset(o.layer, o.action, o.motion).x, o.x);
        EXPECT_EQ(imf->GetOffset(o.layer, o.action, o.motion).y, o.y);
    }
    EXPECT_EQ(imf->Checksum(), 1 - 3 + 4 + 0 + 5 + 6 + 2 + 7 + 8 + 3 + 9 + 10 + 4 + 11 + 12 + 5 + 13 + 14);
}

TEST_F(ImfTest, LayerByPriority) {
    CImfRes* imf = Load(Priorities({2, 0, 1}));
    ASSERT_TRUE(imf);
    EXPECT_EQ(imf->GetLayerByPriority(0, 0, 0), 1);
    EXPECT_EQ(imf->GetLayerByPriority(2, 0, 0), 0);
    EXPECT_EQ(imf->GetLayerByPriority(1, 0, 0), 2);
    struct Case {
        int priority, action, motion;
    } none[] = {{3, 0, 0}, {15, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}};
    for (const Case& c : none) {
        SCOPED_TRACE(testing::Message() << c.priority << " " << c.action << " " << c.motion);
        EXPECT_EQ(imf->GetLayerByPriority(c.priority, c.action, c.motion), -1);
    }
}

TEST_F(ImfTest, NoLayers) {
    ImfFile file;
    file.declaredHighestLayer = -1;
    CImfRes* imf = Load(file);
    ASSERT_TRUE(imf);
    EXPECT_EQ(imf->GetNumLayer(), 0);
    EXPECT_EQ(imf->GetLayerByPriority(0, 0, 0), -1);
    file.declaredHighestLayer = -1000;
    GetResMgr()->UnloadAll();
    imf = Load(file);
    ASSERT_TRUE(imf) << "any negative highest index means none";
    EXPECT_EQ(imf->GetNumLayer(), 0);
}

// Layer 1 is the priority's own layer and bounds the search; layer 0 lacks the action
// and layer 2 the motion, so each must be bounded by its own counts.
TEST_F(ImfTest, SearchBoundsEachLayer) {
    ImfFile file;
    file.layers.push_back(ImfLayer{{{{9, 0, 0}}}, {}, {}});
    file.layers.push_back(ImfLayer{{{{0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}}, {}, {}});
    file.layers.push_back(ImfLayer{{{{0, 0, 0}}, {{2, 0, 0}}}, {}, {}});
    file.layers.push_back(ImfLayer{{{{0, 0, 0}}, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}}, {}, {}});
    CImfRes* imf = Load(file);
    ASSERT_TRUE(imf);
    EXPECT_EQ(imf->GetLayerByPriority(1, 1, 2), 1);
    EXPECT_EQ(imf->GetLayerByPriority(1, 1, 1), 3);
    EXPECT_EQ(imf->GetLayerByPriority(1, 1, 3), -1);
}

TEST_F(ImfTest, DamagedFilesAreRefused) {
    const auto withLayers = [](int n) {
        ImfFile file;
        for (int i = 0; i < n; ++i) file.layers.push_back(ImfLayer{{{{i, 0, 0}}}, {}, {}});
        return file;
    };
    ImfFile fifteen = withLayers(15);
    ImfFile sixteen = withLayers(16);
    ImfFile manyActions = Priorities({0});
    manyActions.layers[0].actions.resize(105);
    ImfFile mostActions = Priorities({0});
    mostActions.layers[0].actions.resize(104);
    ImfFile moreLayers = Priorities({0, 1});
    moreLayers.declaredHighestLayer = 2;
    ImfFile hugeLayers = Priorities({0});
    hugeLayers.declaredHighestLayer = std::numeric_limits<int32_t>::max();
    ImfFile negativeActions = Priorities({0});
    negativeActions.layers[0].declaredActions = -1;
    ImfFile moreActions = Priorities({0});
    moreActions.layers[0].declaredActions = 2;
    ImfFile negativeMotions = Priorities({0});
    negativeMotions.layers[0].declaredMotions = {-1};
    ImfFile moreMotions = Priorities({0, 1});
    moreMotions.layers[1].declaredMotions = {2};
    ImfFile hugeMotions = Priorities({0});
    hugeMotions.layers[0].declaredMotions = {0x15555556};  // times 12 wraps 32 bits
    Bytes shortHeader = WriteImf(Priorities({}));
    shortHeader.resize(10);
    Bytes cutMotion = WriteImf(Priorities({0, 1}));
    cutMotion.pop_back();

    ExpectRefusals(
        {
            {"15 layers", WriteImf(fifteen), true},
            {"104 actions", WriteImf(mostActions), true},
            {"16 layers", WriteImf(sixteen), false},
            {"105 actions", WriteImf(manyActions), false},
            {"a layer more than written", WriteImf(moreLayers), false},
            {"the largest highest layer", WriteImf(hugeLayers), false},
            {"negative actions", WriteImf(negativeActions), false},
            {"an action more than written", WriteImf(moreActions), false},
            {"negative motions", WriteImf(negativeMotions), false},
            {"a motion more than written", WriteImf(moreMotions), false},
            {"motions past the file", WriteImf(hugeMotions), false},
            {"a short header", shortHeader, false},
            {"a cut motion entry", cutMotion, false},
            {"an empty file", {}, false},
        },
        [](const CImfRes& imf) {
            return imf.GetNumLayer() == 0 && imf.m_maxAction[0] == 0 && imf.m_maxMotion[0][0] == 0;
        });
}

TEST_F(ImfTest, MissingFileIsSilent) {
    EXPECT_EQ(Get<CImfRes>("x.imf"), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{ResourceError()});
}

}  // namespace
