// The sparse name table behind the job tables: it reads as a vector of names and
// keeps only the names that differ from the common one.
#include "session/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/session/session_fixture.h"

namespace {

TEST(NameTable, ReadsAsTheVectorItStandsFor) {
    NameTable t;
    t.assign(30000, "Poring");
    t.Set(7, "Knight");
    t[29999] = "Last";
    t.Set(8, "Poring");  // the common name: nothing to keep
    const NameTable& c = t;
    const struct {
        size_t index;
        const char* name;
    } cases[] = {{0, "Poring"}, {7, "Knight"}, {8, "Poring"}, {29998, "Poring"}, {29999, "Last"}};
    for (const auto& k : cases) EXPECT_EQ(c[k.index], k.name) << k.index;
    EXPECT_EQ(c.size(), 30000u);
    EXPECT_EQ(c.StoredCount(), 2u);

    NameTable copy = t;  // a saved table stays as it was
    t.Set(7, "Lord");
    t.assign(3, "Novice");
    EXPECT_EQ(std::as_const(copy)[7], "Knight");
    EXPECT_EQ(copy.size(), 30000u);
    EXPECT_EQ(std::as_const(t)[7], "Novice");
    EXPECT_EQ(t.size(), 3u);

    const NameTable listed = {"Novice", "Swordman"};
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1], "Swordman");
}

class NameTableJobsTest : public tol::test::SessionTest {};

TEST_F(NameTableJobsTest, JobTablesKeepOnlyTheirNamedJobs) {
    session->InitJobSpriteNameTable();
    session->InitJobNameTable();
    session->InitJobHitWaveTable();
    const CSession& s = *session;
    for (const NameTable* t : {&s.m_jobSpriteNames, &s.m_jobImfNames, &s.m_jobBodyPaths, &s.m_bodyPaletteNames,
                               &s.m_jobNames, &s.m_jobHitWaveNames}) {
        EXPECT_LT(t->StoredCount() * 8, t->size());
    }
}

}  // namespace
