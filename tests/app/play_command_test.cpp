/** @file play_command_test.cpp Playing: without a display one clear line that points to the simulator; a
 * locked city asked for on the command line. */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace {

/** What the game prints (both streams) for these arguments, and how it ended. */
std::string RunGame(const std::string& arguments, int& status) {
    const std::string command = std::string("'") + QUILL_BINARY + "' " + arguments + " 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    status = ::pclose(pipe);
    return out;
}

TEST(PlayCommandTest, WithoutADisplaySaysSoInOneLineAndPointsToSimulate) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + QUILL_BINARY +
                                "' --save-dir /nonexistent/never 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("quillmore simulate"), std::string::npos) << out;
}

// A city the save has not opened: the game says so and opens the last city played instead.
TEST(PlayWindowTest, ALockedCityOnTheCommandLineIsRefusedWithAMessage) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const auto folder = quill::test::UniqueTempFolder("quill-play-city");
    ASSERT_FALSE(folder.empty());
    int status = -1;
    const std::string out =
        RunGame("--save-dir '" + folder.string() + "' --city 11 --frames 10 --window-size 270x480", status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("Beijing is not open in this game yet; New York City, the last city played, opens"),
              std::string::npos)
        << out;
    std::filesystem::remove_all(folder);
}

// Checked before any window opens: a screenshot never replaces the save, and a device is no file.
TEST(PlayCommandTest, AScreenshotIntoTheSaveFolderOrOntoADeviceIsRefused) {
    const std::string dir = testing::TempDir() + "/quill_play_shot_" + std::to_string(::getpid());
    for (const std::string& shot : {dir + "/save.db", dir + "/sub/../save.db", std::string("/dev/full")}) {
        const std::string command = std::string("'") + QUILL_BINARY + "' --save-dir '" + dir +
                                    "' --frames 1 --screenshot '" + shot + "' 2>&1 </dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << shot;
        EXPECT_NE(out.find(shot == "/dev/full" ? "not a plain file" : "save folder"), std::string::npos)
            << out;
    }
}

}  // namespace
