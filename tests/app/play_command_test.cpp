/** @file play_command_test.cpp Playing without a display: one clear line that points to the simulator. */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

TEST(PlayCommandTest, WithoutADisplaySaysSoInOneLineAndPointsToSimulate) {
    // Both display variables are removed so that the result does not depend on the desktop running
    // the test. Standard error joins standard output, so the line count below covers both.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + QUILL_BINARY +
                                "' --save-dir /nonexistent/never 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = ::pclose(pipe);
    // The check for a normal exit comes first, so a crash by signal does not pass as a refusal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("quillmore simulate"), std::string::npos) << out;
}

}  // namespace
