/** @file play_command_test.cpp Playing: without a display one clear line that points to the simulator; a
 * locked city asked for on the command line; a screenshot that would land on the save. */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using quill::test::RunProgram;

/** Both streams, as a player at a terminal reads them. */
std::string Said(const quill::test::ProgramRun& run) { return run.out + run.err; }

TEST(PlayCommandTest, WithoutADisplaySaysSoInOneLineAndPointsToSimulate) {
    const auto run = RunProgram("--save-dir /nonexistent/never", "env -u DISPLAY -u WAYLAND_DISPLAY");
    const std::string out = Said(run);
    EXPECT_GT(run.exitCode, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("quillmore simulate"), std::string::npos) << out;
}

// A city the save has not opened: the game says so and opens the last city played instead.
TEST(PlayWindowTest, ALockedCityOnTheCommandLineIsRefusedWithAMessage) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const auto folder = quill::test::UniqueTempFolder("quill-play-city");
    ASSERT_FALSE(folder.empty());
    const auto run =
        RunProgram("--save-dir '" + folder.string() + "' --city 11 --frames 10 --window-size 270x480");
    EXPECT_EQ(run.exitCode, 0) << Said(run);
    EXPECT_NE(
        Said(run).find("Beijing is not open in this game yet; New York City, the last city played, opens"),
        std::string::npos)
        << Said(run);
    std::filesystem::remove_all(folder);
}

// Checked before any window opens: a screenshot never replaces the save, and a device is no file.
TEST(PlayCommandTest, AScreenshotIntoTheSaveFolderOrOntoADeviceIsRefused) {
    const std::string dir = testing::TempDir() + "/quill_play_shot_" + std::to_string(::getpid());
    for (const std::string& shot : {dir + "/save.db", dir + "/sub/../save.db", std::string("/dev/full")}) {
        const auto run = RunProgram("--save-dir '" + dir + "' --frames 1 --screenshot '" + shot + "'");
        EXPECT_GT(run.exitCode, 0) << shot;
        EXPECT_NE(Said(run).find(shot == "/dev/full" ? "not a plain file" : "save folder"), std::string::npos)
            << Said(run);
    }
}

}  // namespace
