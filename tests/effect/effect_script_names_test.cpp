// The names the effect viewer shows for an id: the script the id calls, the inline case
// of its range, or none; and the way back from a script's name to its first id.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "effect/scripts/scripted_effect.h"
#include "effect/dispatch/effect_dispatch.h"
#include "effect/dispatch/effect_script_names.h"
#include "tests/support/case_name.h"

namespace {

// Pairs an id with the text the viewer must show for it, while what labels the case in test names
// and failure output. The rows check the lookup from id to name, and the plain test at the end
// checks the lookup from script name to id.
struct NameCase {
    const char* what;
    int id;
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// NameCase.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class EffectScriptNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(EffectScriptNameTest, NamesWhatTheIdRuns) { EXPECT_EQ(EffectScriptName(GetParam().id), GetParam().name); }

// An id inside the duration table can still be invalid, as 19 is, while 105 and 968 are valid but
// run no script. kEffectDurationCount is itself the first id past the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectScriptNameTest,
    testing::Values(NameCase{"the first id", 0, "ScriptEffect0"},
                    NameCase{"an id of a shared script", 64, "ScriptEffect52"},
                    NameCase{"a script named for what it draws", 221, "ScriptRisingColumn"},
                    NameCase{"a later id of a named script", 793, "ScriptHealGlow"},
                    NameCase{"an inline case of the effect's own switch", 396, "inline case of OnProcess"},
                    NameCase{"an inline case of ids 300 to 373", 305, "inline case of ProcessIds300"},
                    NameCase{"an inline case from 491", 491, "inline case of ProcessIds491"},
                    NameCase{"an id with no case below 491", 19, "invalid id"},
                    NameCase{"an id that only ages", 105, "no script"},
                    NameCase{"the first id past the cases", 968, "no script"},
                    NameCase{"an id past the duration table", kEffectDurationCount, "invalid id"},
                    NameCase{"a negative id", -1, "invalid id"}),
    tol::test::NameFromLabel(&NameCase::what));

// Several ids can share a script, so the way back is not an exact inverse: 793 shows
// ScriptHealGlow, but that name gives 331. An unknown name gives -1.
TEST(EffectScriptNames, FindsTheFirstIdOfAScript) {
    EXPECT_EQ(FirstEffectIdOfScript("ScriptEffect52"), 52);
    EXPECT_EQ(FirstEffectIdOfScript("ScriptHealGlow"), 331);
    EXPECT_EQ(FirstEffectIdOfScript("ScriptNobodyWrote"), -1);
}

}  // namespace
