// A box shown on a real display is also written to stderr, while it waits for its
// answer: a person whose box is hidden (or who started the client from a terminal)
// reads why it stopped.
#include "platform/os/message_box.h"

#include <gtest/gtest.h>

#include "tests/tools/xinput.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

TEST(MessageBoxOnScreen, AShownBoxIsAlsoALineOnStderrWhileItWaits) {
    TOL_NEED_DISPLAY();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        unsetenv("TOLCLIENT_HEADLESS");
        unsetenv("SDL_VIDEODRIVER");
        tol::os::MessageBox(false, "Window Creation Failed\nTry again", "ERROR", tol::os::MB_OK);
        _exit(0);
    }
    close(out[1]);
    const std::string want = "ERROR: Window Creation Failed Try again\n";
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, size_t(n));
    }
    // The box is still on screen: the child has not answered it and is alive.
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    kill(child, SIGKILL);
    if (ended == 0) waitpid(child, &status, 0);
    close(out[0]);
    EXPECT_EQ(got, want);
    EXPECT_EQ(ended, 0) << "the box was not shown: the child ended";
}

}  // namespace
