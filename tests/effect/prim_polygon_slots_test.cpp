// A primitive's triangle slots: made only when a kind writes one, then kept at their
// places, and copied whole with the primitive.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "effect/primitives/effect_prim.h"
#include "tests/effect/prim_kind_fixture.h"
#include "tests/support/case_name.h"

namespace {

struct SlotsCase {
    const char* what;
    int kind;
    bool drawsTriangles;
};

void PrintTo(const SlotsCase& c, std::ostream* os) { *os << c.what; }

class PrimPolygonSlotsTest : public tol::test::PrimKindTest, public testing::WithParamInterface<SlotsCase> {};
using PrimPolygonSlotsFixture = tol::test::PrimKindTest;

// The map's torches are sprite primitives: hundreds live at once and keep no triangle
// storage; the kinds that hand triangles to the renderer have it from their first draw.
TEST_P(PrimPolygonSlotsTest, StorageComesWithTheFirstTriangle) {
    const SlotsCase& c = GetParam();
    CEffectPrim* p = Launch(c.kind);
    p->m_width = 10, p->m_height = 10;
    p->OnProcess();
    p->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles() > 0 && p->m_polygons.Made(), c.drawsTriangles);
    EXPECT_EQ(p->m_polygons.Made(), c.drawsTriangles);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrimPolygonSlotsTest,
                         testing::Values(SlotsCase{"a sprite kind", 5, false}, SlotsCase{"a falling streak", 20, true},
                                         SlotsCase{"a flat panel", 22, true}),
                         tol::test::NameFromLabel(&SlotsCase::what));

TEST(PrimPolygonSlots, UnwrittenSlotsReadAsNewAndWrittenOnesStayPut) {
    PrimPolygonSlots slots;
    const PrimPolygonSlots& view = slots;
    EXPECT_EQ(view[7].tex, nullptr);
    EXPECT_EQ(view[7].destAlphaMode, 0);
    EXPECT_FALSE(slots.Made()) << "reading makes nothing";

    PrimPolygon& first = slots[3];
    first.destAlphaMode = 6;
    first.verts[1].x = 12.5f;
    slots[PrimPolygonSlots::kCount - 1].srcAlphaMode = 2;
    EXPECT_EQ(&slots[3], &first) << "the renderer keeps pointers to written slots";
    EXPECT_EQ(view[3].destAlphaMode, 6);
    EXPECT_EQ(view[PrimPolygonSlots::kCount - 1].srcAlphaMode, 2);
    EXPECT_EQ(view[4].destAlphaMode, 0);
}

// Storage comes a run of slots at a time: only the runs a kind writes into are made.
TEST(PrimPolygonSlots, OnlyTheRunsWrittenIntoAreMade) {
    constexpr int kRun = PrimPolygonSlots::kRun, kLast = PrimPolygonSlots::kCount - 1;
    const struct {
        std::vector<int> written;
        int made;
    } rows[] = {
        {{}, 0},        {{0}, kRun},           {{kRun - 1}, kRun},     {{0, kRun - 1, 1}, kRun},
        {{kRun}, kRun}, {{0, kRun}, 2 * kRun}, {{3, kLast}, 2 * kRun}, {{kLast, 3}, 2 * kRun},
    };
    for (const auto& row : rows) {
        PrimPolygonSlots slots;
        std::vector<PrimPolygon*> at;
        for (int i : row.written) {
            at.push_back(&slots[i]);
            at.back()->srcAlphaMode = i + 1;
        }
        EXPECT_EQ(slots.MadeCount(), row.made) << testing::PrintToString(row.written);
        const PrimPolygonSlots& view = slots;
        for (size_t k = 0; k < row.written.size(); ++k) {
            EXPECT_EQ(&slots[row.written[k]], at[k]) << "written slots stay put";
            EXPECT_EQ(view[row.written[k]].srcAlphaMode, row.written[k] + 1);
        }
        PrimPolygonSlots copy(slots);
        EXPECT_EQ(copy.MadeCount(), row.made);
        for (int i : row.written) EXPECT_EQ(static_cast<const PrimPolygonSlots&>(copy)[i].srcAlphaMode, i + 1);
    }
}

// A kind that draws a few triangles keeps a run of slots, not the whole frame's worth.
TEST_F(PrimPolygonSlotsFixture, AFewTrianglesKeepOneRun) {
    CEffectPrim* p = Launch(20);
    p->OnProcess();
    p->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 1);
    EXPECT_EQ(p->m_polygons.MadeCount(), PrimPolygonSlots::kRun);
}

// Hundreds of primitives live at once and most write no triangle: those hold only the
// pointer to a table of runs they never make.
TEST(PrimPolygonSlots, SlotsNeverWrittenCostOnePointer) {
    EXPECT_EQ(sizeof(PrimPolygonSlots), sizeof(void*));
    PrimPolygonSlots slots;
    const PrimPolygonSlots& view = slots;
    for (int i : {0, PrimPolygonSlots::kRun, PrimPolygonSlots::kCount - 1}) EXPECT_EQ(view[i].tex, nullptr) << i;
    EXPECT_EQ(slots.MadeCount(), 0);
}

TEST(PrimPolygonSlots, ACopyHasSlotsOfItsOwn) {
    PrimPolygonSlots source;
    source[0].destAlphaMode = 6;
    PrimPolygonSlots copy(source);
    copy[0].destAlphaMode = 2;
    EXPECT_EQ(source[0].destAlphaMode, 6);
    EXPECT_EQ(copy[0].destAlphaMode, 2);
    PrimPolygonSlots empty;
    copy = empty;
    EXPECT_FALSE(copy.Made());
}

}  // namespace
