// The demo's social and booking answers name each step in the server's log, which the
// demo e2e reads: the guide joining the party, each guild page asked, the mail's item
// taken and the booking search with its codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/byte_io.h"
#include "tests/support/case_name.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"

namespace {

using tol::test::Bytes;

struct LogCase {
    const char* label;
    Bytes packet;
    std::string line;  // the log line the step writes
    uint16_t answer;   // the first answer's id
};
void PrintTo(const LogCase& c, std::ostream* out) { *out << c.label; }

class DemoSocialLog : public testing::TestWithParam<LogCase> {};

TEST_P(DemoSocialLog, NamesTheStep) {
    const LogCase& c = GetParam();
    char* text = nullptr;
    size_t size = 0;
    FILE* log = open_memstream(&text, &size);
    ASSERT_NE(log, nullptr);
    std::vector<Bytes> answers;
    {
        tol::tools::DemoServerOptions options = tol::test::FeedOptions();
        options.log = log;
        tol::tools::DemoServer server(options);
        answers = tol::test::Feed(server, {c.packet});
    }
    std::fclose(log);
    const std::string written(text, size);
    std::free(text);
    EXPECT_NE(written.find("demo_server: " + c.line + "\n"), std::string::npos) << written;
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(tol::test::Id(answers.front()), c.answer);
}

Bytes Invite(const std::string& name) { return tol::ByteWriter().u16(0x089B).fixedString(name, 24).data(); }
Bytes GuildPage(uint32_t page) { return tol::ByteWriter().u16(0x014F).u32(page).data(); }
// One record of the member position (12 bytes) or position (40 bytes) edits.
Bytes GuildEdits(uint16_t id) {
    tol::ByteWriter w;
    w.u16(id).u16(id == 0x0155 ? 16 : 44);
    if (id == 0x0155)
        w.u32(2001).u32(150001).u32(1);
    else
        w.u32(1).u32(0x11).u32(1).u32(10).fixedString("Guard", 24);
    return w.data();
}
Bytes TakeMailItem() { return tol::ByteWriter().u16(0x0244).u32(1).data(); }
Bytes Search(int16_t level, int16_t map, int16_t job, int32_t after) {
    return tol::ByteWriter().u16(0x0804).i16(level).i16(map).i16(job).i32(after).i16(10).data();
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoSocialLog,
                         testing::Values(LogCase{"TheGuideJoins", Invite(tol::tools::kDemoWhisperName),
                                                 "Demo Guide joins the party", 0x02C5},
                                         LogCase{"MembersPage", GuildPage(1), "guild page 1 asked", 0x0166},
                                         LogCase{"BanishedPage", GuildPage(4), "guild page 4 asked", 0x0163},
                                         LogCase{"MemberPositions", GuildEdits(0x0155),
                                                 "guild member positions changed 1", 0x0156},
                                         LogCase{"Positions", GuildEdits(0x0161), "guild positions changed 1", 0x0174},
                                         LogCase{"MailItem", TakeMailItem(), "mail item 501 taken", 0x0245},
                                         LogCase{"BookingSearch", Search(20, 0x0100, 5, 7),
                                                 "booking search level 20 map 256 job 5 after 7", 0x0805}),
                         tol::test::NameFromLabel(&LogCase::label));

}  // namespace
