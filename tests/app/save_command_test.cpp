/** @file save_command_test.cpp `quillmore save export` and `save import`: one checked file; a failed import
 * changes nothing. */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/sqlite_store.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using quill::store::SqliteStore;

using quill::test::ProgramRun;

// Runs the export and import commands on throwaway save folders and compares the files on disk
// before and after. Each test fills a folder, through the store or with raw bytes, runs the
// program on it, then checks the exit code, the message and what is left behind. A store opened
// here is closed before the program starts, so the two never have the database open together.
// Comparing whole files catches a changed byte that reading single keys would miss.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ProgramRun Quillmore(const std::string& args) { return quill::test::RunProgram(args); }

// The process id keeps test processes running side by side apart. Clearing first means a loop that
// asks for the same name again gets an empty folder.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Writes a string, an int and two floats, the last a NaN, which plain JSON numbers cannot express.
// The store is a local, so it is closed on return, before a caller reads the file's bytes or
// starts the program.
void MakeSave(const fs::path& dir, const std::string& money) {
    SqliteStore s(dir / "save.db", SqliteStore::Writer::Synchronous);
    s.SetString("Money", money);
    s.SetInt("Gems", 3);
    s.SetFloat("Multiplier", 1.5f);
    s.SetFloat("Odd", std::nanf(""));
}

TEST(SaveCommandTest, AnExportedSaveImportsOnAnotherMachineAndTheOldSaveIsKept) {
    const fs::path from = FreshDir("save_from");
    const fs::path to = FreshDir("save_to");
    MakeSave(from, "698");
    MakeSave(to, "5");
    const fs::path file = FreshDir("save_carried") / "export.json";
    const ProgramRun exported =
        Quillmore("save export '" + file.string() + "' --save-dir '" + from.string() + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string save = ReadFile(from / "save.db");
    EXPECT_EQ(
        Quillmore("save export '" + (from / "save.db").string() + "' --save-dir '" + from.string() + "'")
            .exitCode,
        1)
        << "an export never lands in the save folder";
    EXPECT_EQ(ReadFile(from / "save.db"), save);
    const ProgramRun imported =
        Quillmore("save import '" + file.string() + "' --save-dir '" + to.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    {
        SqliteStore s(to / "save.db");
        EXPECT_EQ(s.GetString("Money"), "698");
        EXPECT_EQ(s.GetInt("Gems"), 3);
        EXPECT_EQ(s.GetFloat("Multiplier"), 1.5f);
        // The default of 0 is not a NaN, so a lost key fails here too. A NaN is unequal even to
        // itself, which rules out a plain equality check.
        EXPECT_TRUE(std::isnan(s.GetFloat("Odd", 0.0f)));
        EXPECT_EQ(s.Snapshot().size(), 4u);
    }
    int kept = 0;
    for (const auto& e : fs::directory_iterator(to)) {
        if (e.path().filename().string().find(".before-import-") == std::string::npos) continue;
        // The copy set aside holds the 5 the target had before the import, not the 698 that came
        // in.
        EXPECT_EQ(SqliteStore(e.path()).GetString("Money"), "5");
        ++kept;
    }
    EXPECT_EQ(kept, 1);
}

TEST(SaveCommandTest, AnImportThatFailsItsCheckChangesNothing) {
    const fs::path from = FreshDir("save_bad_from");
    MakeSave(from, "698");
    const fs::path good = FreshDir("save_bad_exports") / "export.json";
    ASSERT_EQ(Quillmore("save export '" + good.string() + "' --save-dir '" + from.string() + "'").exitCode,
              0);
    const std::string text = ReadFile(good);
    struct Case {
        const char* name;
        std::string document;
    };
    std::string tampered = text;
    // Three digits replace three, so the text keeps its length and structure and only the value
    // differs from what was exported.
    tampered.replace(tampered.find("698"), 3, "999");
    // A checked export, but of a save holding a level play cannot reach.
    const fs::path odd = FreshDir("save_odd_from");
    {
        SqliteStore s(odd / "save.db", SqliteStore::Writer::Synchronous);
        s.SetInt("Level", 1000000000);
    }
    const fs::path oddFile = good.parent_path() / "odd.json";
    ASSERT_EQ(Quillmore("save export '" + oddFile.string() + "' --save-dir '" + odd.string() + "'").exitCode,
              0);
    std::string newer = text;
    // The 12 characters are the quoted key, the colon, the space and the digit. If the text were
    // absent, find would give npos and replace would throw, so the case cannot run unaltered.
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
    const Case cases[] = {
        {"a value changed", tampered},
        {"another version", newer},
        {"cut short", text.substr(0, text.size() / 2)},
        {"not an export", "SQLite format 3"},
        {"empty", ""},
        {"a level out of range", ReadFile(oddFile)},
        {"a pipe", "(pipe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path to = FreshDir("save_bad_to");
        MakeSave(to, "5");
        const std::string before = ReadFile(to / "save.db");
        const fs::path file = to / "import.json";
        if (c.document == "(pipe)")
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // would never end if it were read
        else
            std::ofstream(file, std::ios::binary) << c.document;
        const ProgramRun run =
            Quillmore("save import '" + file.string() + "' --save-dir '" + to.string() + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("Nothing was changed"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(to / "save.db"), before);
        // The folder held two files before the run, so a count of two also rules out a backup or
        // temporary file left by the failed import.
        EXPECT_EQ(std::distance(fs::directory_iterator(to), fs::directory_iterator()), 2)
            << "save.db, import.json";
    }
}

}  // namespace

namespace {

TEST(SaveCommandTest, AnExportOfADamagedSaveChangesNothing) {
    const fs::path dir = FreshDir("save_export_damaged");
    // Fifteen characters and a zero byte make the 16-byte header of an SQLite file, so this looks
    // like a database at first, but the 4000 filler bytes after it are no valid content.
    const std::string garbage = "SQLite format 3" + std::string(1, '\0') + std::string(4000, 'x');
    std::ofstream(dir / "save.db", std::ios::binary) << garbage;
    const fs::path file = FreshDir("save_export_damaged_out") / "export.json";
    const ProgramRun run = Quillmore("save export '" + file.string() + "' --save-dir '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Nothing was exported or changed"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(dir / "save.db"), garbage);
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "save.db" || name == "quillmore.lock") << name;
    }
}

}  // namespace
