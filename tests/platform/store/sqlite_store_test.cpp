/** @file sqlite_store_test.cpp The saved game on disk: reopening, unreadable files, failed writes. */
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "platform/store/save_location.h"

namespace quill::store {
namespace {

namespace fs = std::filesystem;
using Writer = SqliteStore::Writer;

// Exercises SqliteStore on real files in a throwaway directory, and the choice of the save
// directory. The usual path is that one store writes inside an inner block, its destructor flushes
// and closes the file, and a second store or a plain SQLite connection then shows what reached the
// disk. Damage is done to closed files, by rewriting bytes or running SQL past the store. Several
// tests repeat themselves with the background and the synchronous writer, because both must leave
// the same file. A TempDir is declared before the stores that use it, so they close before the
// directory is removed.
class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the chosen letters over the six X's in place, so it needs this writable
        // local string and not a literal.
        std::string templ = (fs::temp_directory_path() / "quill-store-XXXXXX").string();
        path_ = mkdtemp(templ.data());
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Reads to the end of the stream without translating any bytes. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadAllBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The stream closes when the function returns, so the next reader sees
// all the bytes.
void WriteAllBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL past the store, over a connection of its own. sqlite3_open makes a missing file, which
// the "other table" and "other columns" cases rely on. Closing the last connection also folds a
// WAL journal back into the database, so the change is in the file itself afterwards.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The moved-aside saves in dir, without the journal files that travel with them.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // A journal moved along with its save has ".unreadable-" in its name too; counting it
        // would make one moved save look like two.
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.find(".unreadable-") != std::string::npos && !journal) out.push_back(e.path());
    }
    return out;
}

// Far beyond any built-in integer type, so it must be kept as text. The last digit is 1, so adding
// one changes that digit to 2 and carries nothing.
const std::string kBigBalance = "9" + std::string(148, '7') + "1";  // 150 digits

// Writes values at the edges of each type, closes the store and compares what a second one loads.
TEST(SqliteStoreTest, EveryTypeSurvivesAReopen) {
    for (Writer writer : {Writer::Background, Writer::Synchronous}) {
        SCOPED_TRACE(writer == Writer::Background ? "background" : "synchronous");
        TempDir dir;
        const fs::path file = dir.path() / "save.db";
        {
            SqliteStore s(file, writer);
            EXPECT_TRUE(s.Persistent());
            EXPECT_FALSE(s.RecoveryMessage());
            s.SetInt("Gems", -3);
            s.SetInt("Big", INT32_MIN);
            s.SetFloat("WorldCurve", 1.08f);
            // SQLite turns a NaN bound as a double into NULL, so getting this value back takes
            // care in the store.
            s.SetFloat("Weird", std::nanf(""));
            s.SetFloat("Far", INFINITY);
            s.SetString("Money", kBigBalance);
            s.SetString("Padded", "005123");
            s.SetString("Empty", "");
            // The length 3 is needed: without it the string would end at the zero byte and hold
            // just "a".
            s.SetString("Odd key, with \"quotes\"", std::string("a\0b", 3));
            s.SetInt("Gone", 1);
            s.Commit();
            // These two changes come after the last Commit, so they reach the file through closing
            // alone. The "0" is the number to start from when the key is missing; here the key
            // exists and its 150 digits grow by one.
            s.EditNumber("Money", "0")->AddScaled(1, 0);
            s.DeleteKey("Gone");
        }  // closing flushes
        SqliteStore s(file, writer);
        EXPECT_FALSE(s.RecoveryMessage());
        EXPECT_EQ(s.GetInt("Gems"), -3);
        EXPECT_EQ(s.GetInt("Big"), INT32_MIN);
        EXPECT_EQ(s.GetFloat("WorldCurve"), 1.08f);
        // NaN is not equal to itself, hence isnan. The default of 0 makes a lost value fail here.
        EXPECT_TRUE(std::isnan(s.GetFloat("Weird", 0.0f)));
        EXPECT_EQ(s.GetFloat("Far"), INFINITY);
        EXPECT_EQ(s.GetString("Money"), "9" + std::string(148, '7') + "2");
        EXPECT_EQ(s.GetString("Padded"), "005123");
        // The same stored text serves both readings: as a string it keeps its leading zeros, as a
        // number it is 5123.
        EXPECT_EQ(s.ReadNumber("Padded", "0"), BigInt(5123));
        EXPECT_TRUE(s.HasKey("Empty"));
        EXPECT_EQ(s.GetString("Empty", "x"), "");
        EXPECT_EQ(s.GetString("Odd key, with \"quotes\""), std::string("a\0b", 3));
        EXPECT_FALSE(s.HasKey("Gone"));
        EXPECT_EQ(s.GetInt("WorldCurve", 7), 7);  // a float read as int is still the default
        // Ten keys were set and "Gone" was deleted, which leaves nine; a stray extra key would
        // show up here.
        EXPECT_EQ(s.Snapshot().size(), 9u);
    }
}

// Fifty keys are committed, then everything is deleted and one key is set before closing. If the
// deletion stayed in memory, the old keys would come back; if it were written after the new key,
// that key would be lost.
TEST(SqliteStoreTest, DeleteAllReachesTheFile) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    {
        SqliteStore s(file);
        for (int i = 0; i < 50; ++i) s.SetInt("XP" + std::to_string(i), i);
        s.Commit();
        s.DeleteAll();
        s.SetInt("World-0,Opened", 1);
    }
    SqliteStore s(file);
    const auto snap = s.Snapshot();
    // Must stop the test on failure, since snap[0] does not exist in an empty snapshot.
    ASSERT_EQ(snap.size(), 1u);
    EXPECT_EQ(snap[0].first, "World-0,Opened");
}

TEST(SqliteStoreTest, SynchronousWriterHasTheCommitOnDiskAtOnce) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    SqliteStore s(file, Writer::Synchronous);
    s.SetString("Money", "42");
    s.Commit();
    // The store is still open and has not been flushed, so a second connection finds the row just
    // when Commit itself has finished the transaction.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM save WHERE key='Money'", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "42");
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// Someone removes the save folder while the game runs: the game notices at its next write, makes
// the folder again and writes the whole game there from memory.
TEST(SqliteStoreTest, ASaveFolderRemovedWhileTheGameRunsIsWrittenAgainWhole) {
    for (Writer writer : {Writer::Synchronous, Writer::Background}) {
        SCOPED_TRACE(writer == Writer::Synchronous ? "synchronous" : "background");
        TempDir base;
        const fs::path dir = base.path() / "quillmore";
        fs::create_directories(dir);
        const fs::path file = dir / "save.db";
        {
            SqliteStore s(file, writer);
            s.SetString("Money", "1000");
            s.SetInt("Level", 7);
            // Puts "Level" on disk before the folder goes. It is not set again, so finding it at
            // the end proves that the whole game was rewritten and not just the latest changes.
            s.Flush();
            // On a POSIX system a removed file lives on while it is open, so the next write
            // succeeds without an error and the store has to look for the loss itself.
            fs::remove_all(dir);
            s.SetString("Money", "2000");
            s.Flush();  // lands in the removed file; noticed
            s.Flush();  // nothing changed, yet the whole game is handed over
            // One removal counts once, although two flushes followed it.
            EXPECT_EQ(s.TimesRemoved(), 1);
            EXPECT_TRUE(fs::exists(file));
            // Written after the recovery and without a flush, to show that the store goes on using
            // the new file.
            s.SetInt("Gems", 3);
        }
        SqliteStore again(file);
        EXPECT_FALSE(again.RecoveryMessage());
        EXPECT_EQ(again.GetString("Money"), "2000");
        EXPECT_EQ(again.GetInt("Level"), 7);
        EXPECT_EQ(again.GetInt("Gems"), 3);
    }
}

// Commits 2000 times without waiting for the disk. However the writer groups the commits, the
// final state must arrive: 2000 additions of 3 make 6000, and frame 1999 is the last to set
// "XP49", as 1999 % 50 is 49.
TEST(SqliteStoreTest, ABusyWriterCatchesUpAfterManyFrames) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    {
        SqliteStore s(file);
        s.SetString("Money", "0");
        for (int frame = 0; frame < 2000; ++frame) {
            s.EditNumber("Money", "0")->AddScaled(3, 0);
            s.SetInt("XP" + std::to_string(frame % 50), frame);
            s.Commit();
        }
    }
    SqliteStore s(file);
    EXPECT_EQ(s.GetString("Money"), "6000");
    EXPECT_EQ(s.GetInt("XP49"), 1999);
}

// Ways a file on disk can be unusable; each must be kept byte for byte and replaced by a new game.
struct BadFileCase {
    const char* name;
    // Gets a path in a new directory where nothing exists yet, and has to leave the unusable thing
    // there.
    std::function<void(const fs::path&)> make;
};

// The value follows from the key: forty copies of the letter at i % 26, so "Key27" holds forty
// times 'b'. Tests can thus tell whether a recovered value is unchanged without a list. The store
// closes on return, which leaves a finished file that can be edited byte by byte.
void MakeValidSave(const fs::path& file, int keys) {
    SqliteStore s(file, Writer::Synchronous);
    for (int i = 0; i < keys; ++i) s.SetString("Key" + std::to_string(i), std::string(40, 'a' + i % 26));
}

// Changes one byte of a key inside the last page of the table, which the quick check does not see.
void FlipByteInLastPage(const fs::path& file) {
    std::string bytes = ReadAllBytes(file);
    // Takes the last place in the file where "Key1" occurs; the byte at offset 3 is its digit, so
    // "Key150" would become "Key950" while its value and the length of the file stay as they were.
    const size_t at = bytes.rfind("Key1");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] = '9';
    WriteAllBytes(file, bytes);
}

// Each case makes one unusable file, opens a store on it, checks the report, the file moved aside
// and the values carried over, then opens the new save again to see that it loads without
// complaint.
TEST(SqliteStoreTest, UnreadableFilesAreMovedAsideAndAFreshGameStarts) {
    const BadFileCase cases[] = {
        {"garbage",
         [](const fs::path& f) { WriteAllBytes(f, "this is not a saved game\n" + std::string(3000, 'x')); }},
        {"truncated header",
         [](const fs::path& f) {
             MakeValidSave(f, 10);
             // The SQLite header takes 100 bytes, so this cuts through the middle of it.
             fs::resize_file(f, 50);
         }},
        {"truncated pages",
         [](const fs::path& f) {
             MakeValidSave(f, 3000);
             // With 3000 keys the save spans many pages; the header survives the cut, but half of
             // the pages it counts are gone.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"other table",
         [](const fs::path& f) { Exec(f, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        {"other columns",
         [](const fs::path& f) { Exec(f, "CREATE TABLE save(k TEXT, v TEXT); PRAGMA user_version = 1;"); }},
        {"newer layout",
         [](const fs::path& f) {
             MakeValidSave(f, 3);
             // A new save carries layout version 1, so 7 stands for a save written by a later
             // layout. The table and its values are in order; the version alone makes the store
             // refuse it.
             Exec(f, "PRAGMA user_version = 7;");
         }},
        {"one byte", [](const fs::path& f) { WriteAllBytes(f, "x"); }},
        {"fifteen bytes", [](const fs::path& f) { WriteAllBytes(f, "SQLite format 3"); }},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to another save",
         [](const fs::path& f) {
             // Lies beside the temporary directory, not in it, so neither the count of moved files
             // nor the directory's removal touches it.
             const fs::path elsewhere = f.parent_path().string() + "-elsewhere.db";
             MakeValidSave(elsewhere, 3);
             fs::create_symlink(elsewhere, f);
         }},
        {"a journal that is a link",
         [](const fs::path& f) {
             MakeValidSave(f, 3);
             const fs::path elsewhere = f.parent_path().string() + "-elsewhere.db";
             WriteAllBytes(elsewhere, "keep");
             // The save itself is in order here; the link in the journal's place is the whole
             // reason to refuse it.
             fs::create_symlink(elsewhere, f.string() + "-wal");
         }},
        // The schema format number (header byte 47) out of range: SQLite refuses to read the file.
        {"header byte 47 flipped",
         [](const fs::path& f) {
             MakeValidSave(f, 3);
             std::string bytes = ReadAllBytes(f);
             // SQLite knows the schema formats 1 to 4, and flipping the lowest bit turns a 4 into
             // 5.
             bytes[47] = static_cast<char>(bytes[47] ^ 0x01);
             WriteAllBytes(f, bytes);
         }},
        // A flipped bit in the layout's own text: SQLite will not read a schema that names a table
        // that is not there, but the values are still in their table.
        {"a trigger's table name flipped",
         [](const fs::path& f) {
             MakeValidSave(f, 3);
             std::string bytes = ReadAllBytes(f);
             const size_t at = bytes.find("AFTER INSERT ON save");
             ASSERT_NE(at, std::string::npos);
             // The offset lands on the 'a' of "save", which makes the trigger name a table "sbve".
             // The length stays the same, so nothing else in the page moves.
             bytes[at + std::strlen("AFTER INSERT ON s")] = 'b';
             WriteAllBytes(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "save.db";
        c.make(file);
        // The same path that the two link cases build from the file's parent; in the other cases
        // nothing is there.
        const fs::path elsewhere = dir.path().string() + "-elsewhere.db";
        // True for a pipe as well as for a directory. Neither can be compared byte for byte, and
        // reading a pipe that has no writer would block for good. symlink_status looks at the link
        // itself, so a link is not counted here and is read through to its target.
        const bool wasDir =
            !fs::is_regular_file(fs::symlink_status(file)) && !fs::is_symlink(fs::symlink_status(file));
        const std::string original = wasDir ? std::string() : ReadAllBytes(file);
        // Taken before the store opens, so that a write through the link would show as a
        // difference afterwards.
        const std::string outside = fs::exists(elsewhere) ? ReadAllBytes(elsewhere) : std::string();
        {
            SqliteStore s(file);
            ASSERT_TRUE(s.RecoveryMessage());
            const std::string& message = *s.RecoveryMessage();
            EXPECT_TRUE(message.find("new game") != std::string::npos ||
                        message.find("new save") != std::string::npos)
                << message;
            ASSERT_TRUE(s.MovedAsideTo());
            EXPECT_NE(s.RecoveryMessage()->find(s.MovedAsideTo()->string()), std::string::npos);
            EXPECT_EQ(s.MovedAsideTo()->parent_path(), dir.path());
            // rfind with position 0 can match at the start alone, so this tests for a prefix.
            EXPECT_EQ(s.MovedAsideTo()->filename().string().rfind("save.db.unreadable-", 0), 0u);
            if (!wasDir) {
                EXPECT_EQ(ReadAllBytes(*s.MovedAsideTo()), original);
            }
            // What could still be read is carried over, and only as it was written.
            for (const auto& [key, value] : s.Snapshot()) {
                ASSERT_EQ(key.rfind("Key", 0), 0u) << key;
                const int i = std::stoi(key.substr(3));
                EXPECT_EQ(value.text, std::string(40, 'a' + i % 26)) << key;
            }
            EXPECT_EQ(s.CarriedOver(), s.Snapshot().size());
            EXPECT_TRUE(s.Persistent());
            // Where the damage is in the bytes alone, the loader judges them the same from memory.
            const bool bytesAlone = fs::is_regular_file(fs::symlink_status(*s.MovedAsideTo())) &&
                                    !fs::exists(fs::symlink_status(s.MovedAsideTo()->string() + "-wal"));
            // Links, pipes, directories and saves moved with a journal are left out: Judge is
            // given just the bytes of one file and cannot know about those.
            if (bytesAlone) {
                const SqliteStore::Judgement judged = SqliteStore::Judge(original);
                EXPECT_EQ(judged.result, SqliteStore::OpenResult::Damaged) << judged.reason;
                // The values that were set aside are counted in `values` as well, so they are
                // subtracted to get the number carried over.
                EXPECT_EQ(judged.values.size() - judged.setAside.size(), s.CarriedOver());
            }
            s.SetInt("Level", 2);
        }
        SqliteStore again(file);
        EXPECT_FALSE(again.RecoveryMessage());
        EXPECT_EQ(again.GetInt("Level"), 2);
        // Still one after the second opening: the new save was not itself taken for an unreadable
        // one.
        EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
        // In these two cases the rows are untouched and just the description around them is
        // broken, so the values must come back. The other cases make no such promise.
        if (std::string(c.name) == "header byte 47 flipped" ||
            std::string(c.name) == "a trigger's table name flipped") {
            EXPECT_EQ(again.CarriedOver(), 0u);  // counted by the first store; the values are in the file
            EXPECT_EQ(again.GetString("Key2"), std::string(40, 'c')) << "the values were carried over";
        }
        if (!outside.empty()) {
            EXPECT_EQ(ReadAllBytes(elsewhere), outside) << "nothing is written through a link";
            // TempDir does not reach this file, so it is removed by hand.
            fs::remove(elsewhere);
        }
    }
}

// A file that fails its check and also holds a value changed in place: the changed value is not
// carried into the new save as if it were whole.
TEST(SqliteStoreTest, AValueThatFailsItsChecksumIsNotCarriedOutOfADamagedFile) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    MakeValidSave(file, 200);
    std::string bytes = ReadAllBytes(file);
    // Finds the first value made of forty 'a', which belongs to a key whose number divides by 26,
    // such as "Key0" or "Key26".
    const size_t at = bytes.find(std::string(40, 'a'));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 5] = '#';
    WriteAllBytes(file, bytes);
    // The second damage makes the file fail its check, so the store has to carry values over one
    // by one and meets the '#' on the way.
    FlipByteInLastPage(file);
    SqliteStore s(file, Writer::Synchronous);
    ASSERT_TRUE(s.MovedAsideTo());
    EXPECT_GT(s.CarriedOver(), 0u);
    size_t changedSetAside = 0;  // the key the damaged page renamed fails its checksum too
    for (const auto& [key, value] : s.Snapshot()) {
        if (key.ends_with(",Unreadable")) {
            // Adds 1 for an entry that contains the '#' and 0 for any other, so the renamed key,
            // whose text has no '#', does not disturb the count.
            changedSetAside += value.text.find('#') != std::string::npos;
            continue;
        }
        const int i = std::stoi(key.substr(3));
        EXPECT_EQ(value.text, std::string(40, 'a' + i % 26)) << key;
    }
    EXPECT_EQ(changedSetAside, 1u);
}

// Damages one key, then checks that the message gives the number of values carried over and that
// SQLite finds the new file sound.
TEST(SqliteStoreTest, AFlippedByteInsideTheTableFailsTheCheckAndTheReadableValuesAreCarriedOver) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    MakeValidSave(file, 200);
    FlipByteInLastPage(file);
    SqliteStore s(file);
    ASSERT_TRUE(s.MovedAsideTo());
    EXPECT_GT(s.CarriedOver(), 0u);
    EXPECT_NE(s.RecoveryMessage()->find(std::to_string(s.CarriedOver()) + " values"), std::string::npos);
    // The carried values must be on disk before the other connection looks at the file.
    s.Flush();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // integrity_check gives a single row "ok" for a sound file and a description of the trouble
    // otherwise.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok");
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// A value that does not match its type tag costs that value alone: kept aside, the rest loads.
TEST(SqliteStoreTest, AValueThatDoesNotMatchItsTypeIsSetAsideAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* sql;
        // Expected as text under "Gems,Unreadable", also where the row held a number.
        const char* kept;
    };
    // Type 0 is the tag for an int. 5000000000 is a fine integer for SQLite but lies above
    // 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {"text under an int type", "INSERT INTO save VALUES('Gems', 0, 'lots');", "lots"},
        {"int out of range", "INSERT INTO save VALUES('Gems', 0, 5000000000);", "5000000000"},
        {"unknown type", "INSERT INTO save VALUES('Gems', 9, 1);", "1"},
        {"type that is not a number", "INSERT INTO save VALUES('Gems', 'int', 1);", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "save.db";
        MakeValidSave(file, 3);
        Exec(file, c.sql);
        {
            SqliteStore s(file);
            // One bad row is no reason to give up the file: it stays in place, and "Key1" beside
            // it loads as usual.
            EXPECT_FALSE(s.MovedAsideTo());
            EXPECT_FALSE(s.HasKey("Gems"));
            EXPECT_EQ(s.GetString("Gems,Unreadable"), c.kept);
            EXPECT_EQ(s.GetString("Key1"), std::string(40, 'b'));
        }
        SqliteStore again(file);
        EXPECT_FALSE(again.HasKey("Gems"));
        // The renamed entry was saved, and a second opening takes it for an ordinary string
        // instead of setting it aside again.
        EXPECT_EQ(again.GetString("Gems,Unreadable"), c.kept);
        EXPECT_TRUE(AsideFiles(dir.path()).empty());
    }
}

TEST(SqliteStoreTest, AnExistingAsideFileIsNeverReplaced) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    // Claim the names of this second and the next, in case the clock ticks over while opening.
    std::vector<fs::path> taken;
    for (std::time_t t : {std::time(nullptr), std::time(nullptr) + 1}) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        // The stamp must have the form the store uses for its names, in local time to the second;
        // otherwise the names would not collide and the test would show nothing.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(dir.path() / ("save.db.unreadable-" + std::string(stamp)));
        WriteAllBytes(taken.back(), "older unreadable save");
    }
    WriteAllBytes(file, "newest garbage");
    SqliteStore s(file);
    ASSERT_TRUE(s.MovedAsideTo());
    for (const fs::path& p : taken) {
        // With both names taken, the store has to find a third one and leave the older files as
        // they were.
        EXPECT_NE(*s.MovedAsideTo(), p);
        EXPECT_EQ(ReadAllBytes(p), "older unreadable save");
    }
    EXPECT_EQ(ReadAllBytes(*s.MovedAsideTo()), "newest garbage");
}

// Zero bytes count as no save at all, unlike the single byte in the unreadable cases: no message,
// nothing moved aside.
TEST(SqliteStoreTest, AnEmptyFileIsAFreshSave) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    WriteAllBytes(file, "");
    {
        SqliteStore s(file);
        EXPECT_FALSE(s.RecoveryMessage());
        s.SetInt("Gems", 4);
    }
    // This unnamed store is destroyed at the end of the statement, so it is closed before the
    // directory is listed.
    EXPECT_EQ(SqliteStore(file).GetInt("Gems"), 4);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

// A new save goes into WAL before its layout is written: the file ends in WAL mode (bytes 18 and
// 19 of the header), with the table and the layout version, whether it was missing or empty.
TEST(SqliteStoreTest, ANewSaveIsInWalModeWithItsLayout) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty file" : "no file");
        TempDir dir;
        const fs::path file = dir.path() / "save.db";
        if (empty) WriteAllBytes(file, "");
        {
            SqliteStore s(file, Writer::Synchronous);
            EXPECT_FALSE(s.RecoveryMessage());
            EXPECT_TRUE(s.Persistent());
            s.SetInt("Gems", 4);
        }
        const std::string bytes = ReadAllBytes(file);
        // Guards the two lookups below; a database file begins with a header of 100 bytes.
        ASSERT_GE(bytes.size(), 100u);
        // In the SQLite file format these two bytes are the write and read versions: 2 means WAL,
        // 1 a rollback journal.
        EXPECT_EQ(bytes[18], 2);
        EXPECT_EQ(bytes[19], 2);
        sqlite3* db = nullptr;
        // Read-only, so that the check cannot create a file that the store failed to make.
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        // Preparing this fails if the table is missing, so the count and the value are read from a
        // save that has its layout.
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT (SELECT count(*) FROM sqlite_master WHERE name = 'save'), "
                                     "(SELECT value FROM save WHERE key = 'Gems')",
                                     -1, &q, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(q, 0), 1);
        EXPECT_EQ(sqlite3_column_int(q, 1), 4);
        sqlite3_finalize(q);
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &q, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(q, 0), 1);
        sqlite3_finalize(q);
        sqlite3_close(db);
        EXPECT_EQ(SqliteStore(file).GetInt("Gems"), 4);
        EXPECT_TRUE(AsideFiles(dir.path()).empty());
    }
}

// Opening a store does not create a missing parent directory; ResolveSaveLocation does that. The
// store reports the trouble once opened, and a Flush with nowhere to write leaves the values in
// memory.
TEST(SqliteStoreTest, WithoutAPlaceToSaveTheGamePlaysOnFromMemory) {
    TempDir dir;
    SqliteStore s(dir.path() / "missing" / "save.db");
    EXPECT_FALSE(s.Persistent());
    ASSERT_TRUE(s.RecoveryMessage());
    EXPECT_NE(s.RecoveryMessage()->find("without saving"), std::string::npos);
    s.SetInt("Gems", 3);
    s.Flush();
    EXPECT_EQ(s.GetInt("Gems"), 3);
}

TEST(SqliteStoreTest, FailedWritesKeepMemoryAreLoggedOnceAndAreRetried) {
    // The default logger is shared by the whole program. It is put back at the end because the
    // capturing one writes into a local stream that dies with this test.
    auto previous = spdlog::default_logger();
    std::ostringstream log;
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));

    for (Writer writer : {Writer::Background, Writer::Synchronous}) {
        SCOPED_TRACE(writer == Writer::Background ? "background" : "synchronous");
        // Without this, the second round would find the first round's failure message and count
        // two.
        log.str("");
        TempDir dir;
        const fs::path file = dir.path() / "save.db";
        {
            SqliteStore::Options options;
            options.writer = writer;
            // Each refused write gives up after 10 ms, and with no pause between retries every
            // Flush below makes a new attempt instead of skipping it.
            options.busyTimeoutMs = 10;
            options.retryEvery = std::chrono::milliseconds(0);
            SqliteStore s(file, options);
            s.SetInt("Level", 1);
            s.Flush();
            ASSERT_FALSE(s.WritesFailing());

            // Another process holds the write lock, as a full or locked disk would refuse.
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
            // Takes the write lock at once and holds it, so the store's writes are refused until
            // the ROLLBACK.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            // Three refused rounds leave "Level" at 4 and "Money" at 30 in memory alone; each
            // round also checks that reading still gives the newest value.
            for (int frame = 0; frame < 3; ++frame) {
                s.SetInt("Level", 2 + frame);
                s.EditNumber("Money", "0")->AddScaled(10, 0);
                s.Flush();
                EXPECT_TRUE(s.WritesFailing());
                EXPECT_EQ(s.GetInt("Level"), 2 + frame);
            }
            // The key is deleted in one refused write and set again in the next. The changes held
            // back must end in the value 9, neither in the deletion nor in the earlier 4.
            s.DeleteKey("Level");
            s.Flush();
            s.SetInt("Level", 9);
            s.Flush();
            EXPECT_EQ(s.GetString("Money"), "30");
            std::string text = log.str();
            size_t first = text.find("Could not save the game");
            ASSERT_NE(first, std::string::npos);
            // Five flushes were refused by now, yet the search after the first message finds no
            // second one.
            EXPECT_EQ(text.find("Could not save the game", first + 1), std::string::npos);

            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            // A single successful write has to bring everything held back with it, which the
            // reopened store checks: 9, 30 and 5.
            s.SetInt("Gems", 5);
            s.Flush();
            EXPECT_FALSE(s.WritesFailing());
            EXPECT_NE(log.str().find("works again"), std::string::npos);
        }
        SqliteStore s(file);
        EXPECT_EQ(s.GetInt("Level"), 9);
        EXPECT_EQ(s.GetString("Money"), "30");
        EXPECT_EQ(s.GetInt("Gems"), 5);
    }
    spdlog::set_default_logger(previous);
}

TEST(SaveLocationTest, ChoosesTheDirectoryInOrder) {
    // The flag wins, then `xdg`, then `home`. A null pointer stands for a variable that is not
    // set, and an empty string counts the same.
    struct Case {
        std::optional<fs::path> flag;
        const char* xdg;
        const char* home;
        std::optional<fs::path> expect;
    };
    // The flag's path is used as it is, while "quillmore" is added to the others. A relative `xdg`
    // is passed over in favour of `home`, and with nothing left there is no directory.
    const Case cases[] = {
        {fs::path("/tmp/x"), "/data", "/home/p", fs::path("/tmp/x")},
        {std::nullopt, "/data", "/home/p", fs::path("/data/quillmore")},
        {fs::path(""), "/data", "/home/p", fs::path("/data/quillmore")},
        {std::nullopt, "", "/home/p", fs::path("/home/p/.local/share/quillmore")},
        {std::nullopt, "relative/dir", "/home/p", fs::path("/home/p/.local/share/quillmore")},
        {std::nullopt, nullptr, "/home/p", fs::path("/home/p/.local/share/quillmore")},
        {std::nullopt, nullptr, nullptr, std::nullopt},
        {std::nullopt, "", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveDirFor(c.flag, c.xdg, c.home), c.expect);
}

TEST(SaveLocationTest, CreatesTheDirectoryOrSaysWhyNot) {
    TempDir dir;
    // Neither "a" nor "b" exists, so both levels have to be made.
    SaveLocation made = ResolveSaveLocation(dir.path() / "a" / "b");
    ASSERT_TRUE(made.Ok()) << made.error;
    EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "b"));
    EXPECT_EQ(made.file, dir.path() / "a" / "b" / "save.db");

    WriteAllBytes(dir.path() / "plain", "a file, not a directory");
    // A plain file stands where the directory should be: the error has to name it, and the file
    // path stays empty so that it cannot be used by mistake.
    SaveLocation blocked = ResolveSaveLocation(dir.path() / "plain");
    EXPECT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.error.find("plain"), std::string::npos);
    EXPECT_TRUE(blocked.file.empty());
}

}  // namespace
}  // namespace quill::store

namespace quill::store {
namespace {

// Copies a save whose store is still running, with no Commit or Flush before it, so CopyTo has to
// take in the values that were just set. The copy is then opened as a save of its own.
TEST(SqliteStoreTest, ACopyOfTheSaveHoldsEveryWrittenValueAndLoadsClean) {
    for (Writer writer : {Writer::Background, Writer::Synchronous}) {
        TempDir dir;
        const fs::path file = dir.path() / "save.db";
        SqliteStore s(file, writer);
        s.SetString("Money", kBigBalance);
        s.SetInt("Level", 3);
        std::string why;
        const fs::path copy = dir.path() / ("save.db" + std::string(SqliteStore::kBackupSlots[0].suffix));
        ASSERT_TRUE(s.CopyTo(copy, why)) << why;
        s.SetInt("Level", 4);  // later play does not reach the copy
        s.Flush();
        SqliteStore kept(copy);
        EXPECT_FALSE(kept.RecoveryMessage());
        EXPECT_EQ(kept.GetString("Money"), kBigBalance);
        EXPECT_EQ(kept.GetInt("Level"), 3);
    }
}

}  // namespace
}  // namespace quill::store

namespace quill::store {
namespace {

// Copies at most 1, 10 and 60 minutes old from the start: old copies are replaced at the first
// write, a copy still young enough is kept until its time.
TEST(SqliteStoreTest, BackupsAreNeverOlderThanTheirSlotFromTheFirstWrite) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    auto slot = [&](size_t i) {
        return dir.path() / ("save.db" + std::string(SqliteStore::kBackupSlots[i].suffix));
    };
    {
        SqliteStore old(file, Writer::Synchronous);
        old.SetInt("Level", 1);
        std::string why;
        // All three copies start with level 1, so a copy that reads 2 later must have been
        // replaced.
        for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(old.CopyTo(slot(i), why)) << why;
    }
    const auto now = fs::file_time_type::clock::now();
    // The age of a copy is read from its modification time, so setting that back stands in for
    // waiting.
    fs::last_write_time(slot(0), now - std::chrono::hours(48));
    fs::last_write_time(slot(1), now - std::chrono::hours(48));
    fs::last_write_time(slot(2), now - std::chrono::minutes(5));  // still within its hour
    SqliteStore::Options options;
    options.writer = Writer::Synchronous;
    options.backups = true;
    {
        SqliteStore s(file, options);
        s.SetInt("Level", 2);
        // One commit must be enough to replace the two copies that are past their time. The third
        // is 5 minutes old, within its 60, and keeps level 1.
        s.Commit();
    }
    EXPECT_EQ(SqliteStore(slot(0)).GetInt("Level"), 2);
    EXPECT_EQ(SqliteStore(slot(1)).GetInt("Level"), 2);
    EXPECT_EQ(SqliteStore(slot(2)).GetInt("Level"), 1);
}

}  // namespace
}  // namespace quill::store
