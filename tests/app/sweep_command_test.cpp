/** @file sweep_command_test.cpp `quillmore sweep`: the table it prints, the same figures side by side as one
 * after another, and bad options. */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Lines are kept whole and in order, so two runs can be compared directly.
struct SweepRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
    std::string err;
};

/** Runs the sweep with its working files under `tmp` (TMPDIR), so a test can see what it leaves. */
SweepRun Sweep(const std::string& args, const fs::path& tmp) {
    // The second argument sets TMPDIR for the program alone; the test's own environment stays as
    // it was.
    const quill::test::ProgramRun run =
        quill::test::RunProgram("sweep " + args, "TMPDIR='" + tmp.string() + "'");
    return {run.exitCode, run.Lines(), run.err};
}

// Splits on any run of blanks, so the padding that lines up the columns does not matter.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A tiny grid: two money multipliers and two world curves, a few simulated minutes each.
constexpr const char* kGrid =
    "--hours 0.05 --step 0.25 --money-mult 1,3 --trains-speed 1 --world-curve 1.08,1.5";

TEST(SweepCommandTest, PrintsAHeaderAndARowForEveryPointOfTheGrid) {
    const fs::path tmp = quill::test::UniqueTempFolder("sweep_shape");
    const SweepRun run = Sweep(std::string(kGrid) + " --jobs 4", tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Two multipliers × one speed × two curves make four rows, plus the header. This has to stop
    // the test on failure, since the code below indexes the lines.
    ASSERT_EQ(run.lines.size(), 5u) << "a header and four rows";
    std::vector<std::string> header = Words(run.lines[0]);
    // Three grid columns, then level and cities, then `city_1` to `city_11`: 3 + 2 + 11 = 16.
    ASSERT_EQ(header.size(), 16u);
    EXPECT_EQ(header[0], "money_mult");
    EXPECT_EQ(header[1], "trains_speed");
    EXPECT_EQ(header[2], "world_curve");
    EXPECT_EQ(header[3], "level");
    EXPECT_EQ(header[4], "cities");
    EXPECT_EQ(header[5], "city_1");
    EXPECT_EQ(header[15], "city_11");
    // The grid in order: money multiplier outermost, world curve innermost.
    const char* points[4][3] = {{"1", "1", "1.08"}, {"1", "1", "1.5"}, {"3", "1", "1.08"}, {"3", "1", "1.5"}};
    for (size_t r = 0; r < 4; ++r) {
        SCOPED_TRACE(run.lines[r + 1]);
        const std::vector<std::string> row = Words(run.lines[r + 1]);
        ASSERT_EQ(row.size(), header.size());
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(row[k], points[r][k]);
        EXPECT_GE(std::stoi(row[3]), 1) << "a level";
        EXPECT_GE(std::stoi(row[4]), 1) << "New York is always open";
        // The city columns start at index 5. A cell holds either a time, recognised by its colon,
        // or a dash.
        for (size_t k = 5; k < row.size(); ++k)
            EXPECT_TRUE(row[k] == "-" || row[k].find(':') != std::string::npos) << "a clock or -: " << row[k];
    }
    EXPECT_TRUE(fs::is_empty(tmp)) << "the working files go with the sweep";
}

// Four jobs may finish in any order, so comparing whole outputs checks the order of the rows as
// well as their figures. The message on standard error shows that `--jobs 1` really took effect.
TEST(SweepCommandTest, SideBySideGivesTheFiguresOfOneRunAfterAnother) {
    const fs::path tmp = quill::test::UniqueTempFolder("sweep_parallel");
    const SweepRun parallel = Sweep(std::string(kGrid) + " --jobs 4", tmp);
    const SweepRun serial = Sweep(std::string(kGrid) + " --jobs 1", tmp);
    ASSERT_EQ(parallel.exitCode, 0) << parallel.err;
    ASSERT_EQ(serial.exitCode, 0) << serial.err;
    EXPECT_EQ(parallel.lines, serial.lines);
    EXPECT_NE(serial.err.find("1 at a time"), std::string::npos) << serial.err;
}

TEST(SweepCommandTest, BadOptionsFailWithAMessageAndRunNothing) {
    const fs::path tmp = quill::test::UniqueTempFolder("sweep_bad");
    // A single bad entry spoils a list, as in `1,nan`. A world curve of 9 is a proper number but
    // still refused, and 1.5 is no count of jobs.
    for (const char* args :
         {"--hours -1", "--hours nan", "--hours inf", "--step 0", "--step -0.25", "--step nan",
          "--player bob", "--money-mult abc", "--money-mult 1,nan", "--trains-speed -2", "--world-curve 9",
          "--jobs 0", "--jobs 1.5", "--seed -3", "--no-such-option"}) {
        SCOPED_TRACE(args);
        const SweepRun run = Sweep(args, tmp);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_FALSE(run.err.empty());
        EXPECT_LT(run.err.size(), 2000u);
        EXPECT_TRUE(run.lines.empty()) << "no table is printed";
    }
    // The cases share one folder, so a working file left by any of them shows up here.
    EXPECT_TRUE(fs::is_empty(tmp)) << "no run was started";
}

}  // namespace
