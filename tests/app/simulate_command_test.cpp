/** @file simulate_command_test.cpp `quillmore simulate`: its summary, a kept save, and a save that cannot be
 * read. */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SimulateRun {
    int exitCode = -1;
    std::map<std::string, std::string> summary;  // "balance" → "8", ...
    std::string err;
};

SimulateRun Simulate(const std::string& args) {
    const std::string errPath = testing::TempDir() + "/simulate_err_" + std::to_string(::getpid());
    const std::string command =
        std::string("'") + QUILL_BINARY + "' simulate " + args + " 2>'" + errPath + "' </dev/null";
    SimulateRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::istringstream line(buffer);
        std::string key, value;
        line >> key >> value;
        run.summary[key] = value;
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    std::stringstream ss;
    ss << in.rdbuf();
    run.err = ss.str();
    return run;
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(SimulateCommandTest, ReportsBalancePaymentsAndFrames) {
    const SimulateRun run = Simulate("--seconds 30");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.summary.at("frames"), "1800");
    // City 0, line 0, one train and one station: each departure pays 2 (the overall profit bonus).
    const long payments = std::stol(run.summary.at("payments"));
    EXPECT_GT(payments, 0);
    EXPECT_EQ(std::stol(run.summary.at("balance")), 2 * payments);
    EXPECT_GT(std::stol(run.summary.at("frames_per_second")), 0);
}

TEST(SimulateCommandTest, KeepsTheBalanceInTheSaveFolder) {
    const fs::path dir = FreshDir("simulate_keep");
    const SimulateRun first = Simulate("--seconds 20 --save-dir '" + dir.string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const SimulateRun second = Simulate("--seconds 20 --save-dir '" + dir.string() + "'");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_GT(std::stol(second.summary.at("balance")), std::stol(first.summary.at("balance")));
}

TEST(SimulateCommandTest, AnUnreadableSaveIsMovedAsideNeverOverwritten) {
    const fs::path dir = FreshDir("simulate_broken");
    const std::string garbage = "this is not a saved game\n";
    std::ofstream(dir / "save.db") << garbage;
    const SimulateRun run = Simulate("--seconds 5 --save-dir '" + dir.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("unreadable"), std::string::npos) << run.err;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("save.db.unreadable-", 0) != 0) continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), garbage);
        ++kept;
    }
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(fs::exists(dir / "save.db"));  // a fresh game was started beside it
}

TEST(SimulateCommandTest, BadArgumentsFailWithAMessage) {
    for (const char* args : {"--seconds abc", "--city 12", "--city -1", "--seconds -5"}) {
        const SimulateRun run = Simulate(args);
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_FALSE(run.err.empty()) << args;
    }
}

}  // namespace
