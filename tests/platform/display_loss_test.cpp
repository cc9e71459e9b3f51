// Ending for a lost display: the hook once, the one line, status 1, and no exit handler
// (a static destructor would run under the interrupted frame).
#include "platform/os/display_loss.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_atExitMark;

void Hook() { std::fputs("hook ran\n", stderr); }
void HookThatLosesTheDisplayAgain() {
    std::fputs("hook ran\n", stderr);
    tol::os::EndForLostDisplay();
}
void MarkExit() { std::fopen(g_atExitMark.c_str(), "w"); }

class DisplayLossTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The threadsafe style runs the test binary again for the child process rather than
        // carrying on from a bare fork, which matters when other threads are alive.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        g_atExitMark =
            (std::filesystem::temp_directory_path() / ("tol_display_loss_" + std::to_string(getpid()))).string();
        std::filesystem::remove(g_atExitMark);
    }
    void TearDown() override {
        // The hook is kept for the whole process, so it is cleared here. The test that expects no
        // hook would otherwise depend on which test ran before it.
        tol::os::SetDisplayLostHook(nullptr);
        std::filesystem::remove(g_atExitMark);
    }
};

TEST_F(DisplayLossTest, TheHookRunsThenOneLineAndStatusOneWithoutExitHandlers) {
    tol::os::SetDisplayLostHook(Hook);
    // The statement runs in a child process, whose status and stderr are then matched. That is why
    // the hook writes its mark to stderr.
    EXPECT_EXIT(
        {
            std::atexit(MarkExit);
            tol::os::EndForLostDisplay();
        },
        testing::ExitedWithCode(1),
        testing::HasSubstr("hook ran\nThe display was lost: the client ends (its settings are saved).\n"));
    EXPECT_FALSE(std::filesystem::exists(g_atExitMark)) << "an exit handler ran";
}

TEST_F(DisplayLossTest, WithoutAHookTheLineClaimsNoSave) {
    // The full stop right after "ends" is what this match turns on: the longer line goes on with a
    // bracket there and would not fit.
    EXPECT_EXIT(tol::os::EndForLostDisplay(), testing::ExitedWithCode(1),
                testing::HasSubstr("The display was lost: the client ends.\n"));
}

TEST_F(DisplayLossTest, LostAgainWhileTheHookSavesItEndsAtOnce) {
    tol::os::SetDisplayLostHook(HookThatLosesTheDisplayAgain);
    // The hook calls the ending again from inside itself. If that second call ran the hook once
    // more, the two would call each other without end.
    EXPECT_EXIT(
        tol::os::EndForLostDisplay(), testing::ExitedWithCode(1),
        testing::AllOf(testing::HasSubstr("hook ran"), testing::Not(testing::HasSubstr("The display was lost"))));
}

}  // namespace
