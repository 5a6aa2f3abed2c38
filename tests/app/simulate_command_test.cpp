/** @file simulate_command_test.cpp `quillmore simulate`: its summary, a kept save, and a save that cannot be
 * read. */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/save_folder_lock.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the simulator as a separate program and judges it by its exit code, its error stream and
// the summary it prints. Simulate turns the printed lines into a map, so the tests look figures up
// by name instead of matching text. Tests that need a save share a folder between runs, and
// between them read or damage the database directly through SQLite. Others check that bad
// arguments, bad output paths or a held lock stop the program before it plays or touches the save.
struct SimulateRun {
    int exitCode = -1;
    std::map<std::string, std::string> summary;  // "balance" → "8", ...
    std::string err;
};

// Splits each output line at white space and keeps the first two words as key and value. Further
// words are dropped, and a repeated key keeps its last value. Numbers stay text, so a test
// converts them itself, and at() throws if a figure is missing.
SimulateRun Simulate(const std::string& args) {
    const quill::test::ProgramRun program = quill::test::RunProgram("simulate " + args);
    SimulateRun run{program.exitCode, {}, program.err};
    for (const std::string& text : program.Lines()) {
        std::istringstream line(text);
        std::string key, value;
        line >> key >> value;
        run.summary[key] = value;
    }
    return run;
}

// Leftovers of an earlier run would upset the tests that count files or expect an empty folder, so
// the folder is removed and made again. Repeated calls with one name therefore start clean each
// time.
fs::path FreshOutputDir(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(SimulateCommandTest, ReportsBalancePaymentsAndFrames) {
    const SimulateRun run = Simulate("--player none --seconds 30");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 30 seconds at 60 frames a second make 1800 frames.
    EXPECT_EQ(run.summary.at("frames"), "1800");
    // City 0, line 0, one train and one station: each departure pays 2 (the overall profit bonus).
    const long payments = std::stol(run.summary.at("payments"));
    EXPECT_GT(payments, 0);
    // The equality holds only if the balance starts at zero and nothing is spent; a purchase
    // during the run would break it.
    EXPECT_EQ(std::stol(run.summary.at("balance")), 2 * payments);
    // What the machine measured goes to the progress output, so the summary stays the same bytes.
    EXPECT_NE(run.err.find("frames a second"), std::string::npos) << run.err;
}

TEST(SimulateCommandTest, KeepsTheBalanceInTheSaveFolder) {
    const fs::path dir = FreshOutputDir("simulate_keep");
    const SimulateRun first = Simulate("--player none --seconds 20 --save-dir '" + dir.string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const SimulateRun second = Simulate("--player none --seconds 20 --save-dir '" + dir.string() + "'");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Both runs last 20 seconds, so a second run that began from an empty save would have no lead;
    // the larger balance shows that it went on from the first.
    EXPECT_GT(std::stol(second.summary.at("balance")), std::stol(first.summary.at("balance")));
}

TEST(SimulateCommandTest, AnUnreadableSaveIsMovedAsideNeverOverwritten) {
    const fs::path dir = FreshOutputDir("simulate_broken");
    const std::string garbage = "this is not a saved game\n";
    std::ofstream(dir / "save.db") << garbage;
    const SimulateRun run = Simulate("--seconds 5 --save-dir '" + dir.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("unreadable"), std::string::npos) << run.err;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the very start of the name, which
        // makes this a prefix test.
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

// A failed ASSERT here returns from this helper only, not from the test that called it; the test
// is marked as failed but carries on.
void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives an empty string when the statement does not compile, no row matches or the value is NULL,
// so a caller can test for a missing row with empty(). The text belongs to the statement and must
// be copied before it is finalized.
std::string Query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW &&
        sqlite3_column_text(q, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return out;
}

// A save edited by hand or damaged on disk: the value is kept aside and play goes on at its normal pace.
TEST(SimulateCommandTest, DamagedValuesAreKeptAsideAndPlayGoesOnAtItsNormalPace) {
    struct Case {
        const char* name;
        std::string sql;
        const char* key;
    };
    // The precision in SQLite's printf repeats the character 999999 times, which with the leading
    // 9 gives a million digits. The last row inserts or replaces, because the speed key need not
    // be in the save yet, and 2147483647 is the largest 32-bit int.
    const Case cases[] = {
        {"balance stored as an int", "UPDATE save SET type=0, value=698 WHERE key='Money'", "Money"},
        {"balance of a million digits",
         "UPDATE save SET value='9' || printf('%.999999c', '9') WHERE key='Money'", "Money"},
        {"city speed 2147483647", "INSERT OR REPLACE INTO save VALUES('World-0,Speed', 0, 2147483647)",
         "World-0,Speed"},
    };
    // An undamaged run of the same 60 seconds gives the yardstick for a normal pace.
    const SimulateRun normal = Simulate("--player none --seconds 60");
    ASSERT_EQ(normal.exitCode, 0) << normal.err;
    const long normalBalance = std::stol(normal.summary.at("balance"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = FreshOutputDir("simulate_damaged");
        // This short run creates the database and its table, which the SQL below needs.
        ASSERT_EQ(Simulate("--player none --seconds 1 --save-dir '" + dir.string() + "'").exitCode, 0);
        Exec(dir / "save.db", c.sql);
        const SimulateRun run = Simulate("--player none --seconds 60 --save-dir '" + dir.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(std::string(c.key) + ",Unreadable"), std::string::npos)
            << run.err.substr(0, 2000);
        EXPECT_LT(run.err.size(), 20000u) << "the log quotes a short prefix only";
        // Only too much money fails here. A speed taken at its damaged value would pay far beyond
        // the normal balance, and the 100 leaves room for small differences such as the extra
        // second played first.
        EXPECT_LE(std::stol(run.summary.at("balance")), normalBalance + 100);
        // The damaged value moves to its own key with the suffix, so the original key is free for
        // a usable value.
        EXPECT_FALSE(
            Query(dir / "save.db", std::string("SELECT value FROM save WHERE key='") + c.key + ",Unreadable'")
                .empty());
    }
}

TEST(SimulateCommandTest, ASecondCopyOnTheSameSaveFolderExitsWithAClearMessage) {
    const fs::path dir = FreshOutputDir("simulate_two_copies");
    std::string error;
    // The lock must stay in a named variable: it is held while the child program runs and is
    // released only when the test ends.
    auto first = quill::store::SaveFolderLock::Acquire(dir, error);  // as a running game holds it
    ASSERT_TRUE(first) << error;
    const SimulateRun second = Simulate("--seconds 5 --save-dir '" + dir.string() + "'");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_FALSE(fs::exists(dir / "save.db")) << "the second copy never touched the save";
}

TEST(SimulateCommandTest, BadArgumentsFailWithAMessage) {
    // The list mixes text that is no number, values that are not finite, and numbers outside the
    // accepted range. 1e400 is too large for a double, and the long row of nines does not fit in
    // 64 bits. 1e1 equals ten, yet a city must be written as a plain integer.
    for (const char* args : {"--seconds abc", "--city 12", "--city -1", "--seconds -5", "--seconds nan",
                             "--seconds -nan", "--seconds inf", "--seconds 1e400", "--seconds 1e8",
                             "--city 1e1", "--city 1.5", "--city 99999999999999999999"}) {
        const SimulateRun run = Simulate(args);
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_FALSE(run.err.empty()) << args;
        EXPECT_TRUE(run.summary.empty()) << args << ": nothing is played";
    }
    const SimulateRun longArg = Simulate("--seconds " + std::string(100000, '9'));
    EXPECT_NE(longArg.exitCode, 0);
    EXPECT_LT(longArg.err.size(), 600u) << "the bad input is quoted as a short prefix only";
}

}  // namespace

namespace {

// A bad player, time, step or output place stops before any play, and leaves no file behind.
TEST(SimulateCommandTest, BadPlayerOptionsFailAndWriteNothing) {
    const fs::path dir = FreshOutputDir("simulate_bad_outputs");
    const std::string csv = (dir / "t.csv").string();
    // The vector type is spelled out because the list mixes literals with built strings, from
    // which no common element type can be deduced. The last two rows name a folder that does not
    // exist and an existing folder in place of a file.
    for (const std::string& args : std::vector<std::string>{
             "--player bob --hours 0.01", "--hours -1", "--hours nan", "--step 0", "--step -0.25",
             "--step nan", "--hours 0.01 --timeline '" + (dir / "missing" / "t.csv").string() + "'",
             "--hours 0.01 --plot '" + dir.string() + "'"}) {
        const SimulateRun run = Simulate(args);
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_FALSE(run.err.empty()) << args;
        EXPECT_TRUE(run.summary.empty()) << args;
    }
    EXPECT_TRUE(fs::is_empty(dir)) << "no half-written or temporary file is left";
}

TEST(SimulateCommandTest, TheTimelineAndPlotAreWrittenWhole) {
    const fs::path dir = FreshOutputDir("simulate_outputs");
    const SimulateRun run =
        Simulate("--player greedy --hours 0.05 --step 0.25 --quiet --timeline '" + (dir / "t.csv").string() +
                 "' --plot '" + (dir / "p.svg").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream csv(dir / "t.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, "seconds,city,level,balance,balance_log10,gems,overall_profit,income_per_second");
    int rows = 0;
    for (std::string line; std::getline(csv, line);) ++rows;
    // 0.05 hours are 180 seconds. One row for each minute, with both ends counted, gives 0, 1, 2
    // and 3. The header was read before the loop, so it is not counted.
    EXPECT_EQ(rows, 4) << "minutes 0 to 3";
    std::ifstream svg(dir / "p.svg");
    std::stringstream ss;
    ss << svg.rdbuf();
    EXPECT_NE(ss.str().find("<svg"), std::string::npos);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 2) << "no temporary file is left";
}

// An output pointed at the save (or a device) is refused before the run, and the save is left as it was.
TEST(SimulateCommandTest, OutputsNeverLandOnTheSaveOrOnADevice) {
    const fs::path dir = FreshOutputDir("simulate_outputs_save");
    ASSERT_EQ(Simulate("--hours 0.001 --save-dir '" + dir.string() + "'").exitCode, 0);
    std::ifstream in(dir / "save.db", std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(before.empty());
    const std::string save = (dir / "save.db").string();
    // The targets are the save itself, another file name in the save folder, a new file reached
    // through a "." in the path, and two devices. The "." case shows that a different spelling of
    // the folder is still recognised.
    for (const std::string& output : {"--timeline '" + save + "'", "--plot '" + save + "'",
                                      "--timeline '" + (dir / "analytics.jsonl").string() + "'",
                                      "--timeline '" + (dir / "." / "new.csv").string() + "'",
                                      std::string("--timeline /dev/full"), std::string("--plot /dev/null")}) {
        const SimulateRun run = Simulate("--hours 0.001 --save-dir '" + dir.string() + "' " + output);
        EXPECT_NE(run.exitCode, 0) << output;
        EXPECT_FALSE(run.err.empty()) << output;
        std::ifstream again(dir / "save.db", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), before) << output;
    }
    // A refusal must come before the output is opened, or an empty new.csv would be left here.
    EXPECT_FALSE(fs::exists(dir / "new.csv"));
}

}  // namespace
