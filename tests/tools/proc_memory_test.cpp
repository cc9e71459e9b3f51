// The private memory read from an smaps text: which mappings count as the heap and
// which as anonymous, and which fields are summed.
#include "tools/proc_memory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

using tol::tools::ParseSmapsPrivate;
using tol::tools::PrivateMemory;

// One mapping of an smaps file: its header line and the fields the reader looks at,
// with fields it must leave alone around them.
std::string Mapping(const std::string& header, long clean, long dirty) {
    // The shared, resident and swap figures are never zero here, so a reader that added one of
    // them would miss the expected sums.
    return header + "\nSize:               1024 kB\nRss:                 900 kB\nShared_Clean:        300 kB\n" +
           "Private_Clean:   " + std::to_string(clean) + " kB\nPrivate_Dirty:   " + std::to_string(dirty) +
           " kB\nReferenced:          900 kB\nSwap:                 50 kB\nVmFlags: rd wr mr mw me ac\n";
}

// The expected pair is the heap's kilobytes first, then the anonymous ones.
struct SmapsCase {
    const char* what;
    std::string text;
    PrivateMemory expected;
};

void PrintTo(const SmapsCase& c, std::ostream* os) { *os << c.what; }

class SmapsPrivateTest : public testing::TestWithParam<SmapsCase> {};

// Each total is private clean plus private dirty pages, added up over all mappings of its kind in
// the text. The fields are compared one by one, so a failure names the wrong one.
TEST_P(SmapsPrivateTest, SumsThePrivatePagesOfTheHeapAndTheAnonymousMappings) {
    const std::optional<PrivateMemory> got = ParseSmapsPrivate(GetParam().text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->heapKb, GetParam().expected.heapKb);
    EXPECT_EQ(got->anonymousKb, GetParam().expected.anonymousKb);
}

// The path after the inode number makes this a file mapping, whose pages count neither as heap nor
// as anonymous.
const std::string kLibrary = "7f0000000000-7f0000400000 r-xp 00000000 fe:01 123456     /usr/lib/libLLVM-15.so.1";
const std::string kHeap = "55d000000000-55d000800000 rw-p 00000000 00:00 0                          [heap]";
// This header ends in a space after the inode and the next one does not; neither has a name, and
// both must be taken as anonymous.
const std::string kAnonymousPadded = "7f1000000000-7f1000800000 rw-p 00000000 00:00 0 ";
const std::string kAnonymousBare = "7f2000000000-7f2000800000 rw-p 00000000 00:00 0";

// "heap alone" gives 4 + 96 = 100, and the two anonymous mappings give 30 + 2 + 8 = 40. In the
// absurd case the heap's -50 is dropped and its 5 kept, while each oversized field counts as 1L <<
// 40, so the two make 2L << 40. In the last case the library's 9 must go nowhere: a reader that
// failed to switch kind at each header would add it to the heap's 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmapsPrivateTest,
    testing::Values(SmapsCase{"heap alone", Mapping(kHeap, 4, 96), {100, 0}},
                    SmapsCase{"anonymous mappings with and without a padded header",
                              Mapping(kAnonymousPadded, 0, 30) + Mapping(kAnonymousBare, 2, 8),
                              {0, 40}},
                    SmapsCase{"a library's private pages are not counted",
                              Mapping(kLibrary, 500, 20) + Mapping(kHeap, 0, 7),
                              {7, 0}},
                    SmapsCase{"a file whose name holds spaces is a file",
                              Mapping("7f3000000000-7f3000001000 rw-s 00000000 00:05 77 /dev/shm/a b (deleted)", 1, 1),
                              {0, 0}},
                    SmapsCase{"named anonymous memory and the stack are anonymous",
                              Mapping("7f4000000000-7f4000100000 rw-p 00000000 00:00 0  [anon:scratch]", 0, 12) +
                                  Mapping("7ffd00000000-7ffd00021000 rw-p 00000000 00:00 0  [stack]", 0, 3),
                              {0, 15}},
                    SmapsCase{"the kernel's pages are not the process's",
                              Mapping("7ffd10000000-7ffd10002000 r-xp 00000000 00:00 0  [vdso]", 8, 0) +
                                  Mapping("7ffd10002000-7ffd10004000 r--p 00000000 00:00 0  [vvar]", 8, 0),
                              {0, 0}},
                    SmapsCase{"a negative or absurd field is no size",
                              Mapping(kHeap, -50, 5) + Mapping(kAnonymousBare, 0, 99999999999999999) +
                                  Mapping(kAnonymousPadded, 0, 99999999999999999),
                              {5, 2L << 40}},
                    SmapsCase{"a field after a file mapping does not carry over to the next",
                              Mapping(kHeap, 0, 5) + Mapping(kLibrary, 0, 9) + Mapping(kAnonymousBare, 0, 11),
                              {5, 11}}),
    tol::test::NameFromLabel(&SmapsCase::what));

// A field with no header line before it belongs to no mapping. The result is then empty, unlike a
// text whose mappings are all of kinds left out, which gives zeros.
TEST(SmapsPrivate, TextWithoutAMappingIsNothing) {
    EXPECT_FALSE(ParseSmapsPrivate("").has_value());
    EXPECT_FALSE(ParseSmapsPrivate("Private_Dirty:   5 kB\n").has_value());
}

// Reads the live file of the test's own process. Its size differs from run to run, so only a total
// above zero can be asked for.
TEST(SmapsPrivate, ThisProcessHasAHeapOrAnonymousMemory) {
    const std::optional<PrivateMemory> own = tol::tools::ReadPrivateMemory(getpid());
    ASSERT_TRUE(own.has_value());
    EXPECT_GT(own->TotalKb(), 0);
}

}  // namespace
