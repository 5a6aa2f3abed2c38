/** @file save_checksums_test.cpp A flipped bit in a saved value is noticed; older saves get their checksums,
 * every build reads the file, and what another build wrote is kept. */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/sqlite_store.h"
#include "support/temp_folder.h"

namespace quill::store {
namespace {

namespace fs = std::filesystem;
using Writer = SqliteStore::Writer;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

sqlite3* OpenPlain(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    return db;
}

std::string QueryPlain(const fs::path& file, const char* sql) {
    sqlite3* db = OpenPlain(file);
    sqlite3_stmt* q = nullptr;
    std::string out = "(error)";
    if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return out;
}

// Flips that SQLite's own check lets through (a digit of the balance, a letter of a text) change a
// value in place; its checksum catches them and the value is set aside like any damaged one.
TEST(SaveChecksumsTest, AFlippedBitInAStoredValueIsDamageNotAChangedValue) {
    struct Case {
        const char* name;
        const char* find;
        size_t offset;
        char to;
    };
    const Case cases[] = {
        {"a digit of the balance", "2776716014184", 3, '9'},
        {"a letter of the language", "Portuguese", 0, 'Q'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = test::UniqueTempFolder("quill-cksum");
        const fs::path file = dir / "save.db";
        {
            SqliteStore s(file, Writer::Synchronous);
            s.SetString("Money", "2776716014184");
            s.SetString("LocalizationLanguage", "Portuguese");
            s.SetInt("Level", 57);
        }
        std::string bytes = ReadBytes(file);
        const size_t at = bytes.find(c.find);
        ASSERT_NE(at, std::string::npos);
        bytes[at + c.offset] = c.to;
        WriteBytes(file, bytes);
        ASSERT_EQ(QueryPlain(file, "PRAGMA integrity_check"), "ok") << "SQLite's own check sees nothing";

        SqliteStore s(file, Writer::Synchronous);
        EXPECT_FALSE(s.MovedAsideTo()) << "one value, not the whole save";
        EXPECT_NE(s.GetString("Money"), "2796716014184");
        EXPECT_NE(s.GetString("LocalizationLanguage"), "Qortuguese");
        EXPECT_EQ(s.GetInt("Level"), 57) << "the rest loads";
        const std::string key = c.find[0] == '2' ? "Money" : "LocalizationLanguage";
        EXPECT_TRUE(s.HasKey(key + ",Unreadable"));
        // Judged from memory the same way.
        const SqliteStore::Judgement judged = SqliteStore::Judge(bytes);
        EXPECT_EQ(judged.result, SqliteStore::OpenResult::Ok);
        ASSERT_EQ(judged.setAside.size(), 1u);
        EXPECT_EQ(judged.setAside[0].first, key);
        fs::remove_all(dir);
    }
}

// A save written before the checksums is given them at its first load; the values' own table keeps
// its layout, so the build before reads the file as it always did.
TEST(SaveChecksumsTest, AnOlderSaveGetsItsChecksumsAndStaysReadableWithoutThem) {
    const fs::path dir = test::UniqueTempFolder("quill-cksum-old");
    const fs::path file = dir / "save.db";
    {
        sqlite3* db = OpenPlain(file);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE save(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                         "WITHOUT ROWID; PRAGMA user_version = 1;"
                         "INSERT INTO save VALUES('Money', 2, '698'), ('Level', 0, 12);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    {
        SqliteStore s(file, Writer::Synchronous);
        EXPECT_FALSE(s.RecoveryMessage());
        EXPECT_EQ(s.GetString("Money"), "698");
        EXPECT_EQ(s.GetInt("Level"), 12);
        s.SetInt("Gems", 4);
    }
    EXPECT_EQ(QueryPlain(file, "SELECT count(*) FROM checks"), "3");
    EXPECT_EQ(QueryPlain(file, "SELECT value FROM save WHERE key = 'Money'"), "698");
    EXPECT_EQ(QueryPlain(file, "SELECT value FROM save WHERE key = 'Gems'"), "4");
    EXPECT_EQ(QueryPlain(file, "PRAGMA integrity_check"), "ok");

    // The backups are checked copies too.
    std::string why;
    SqliteStore s(file, Writer::Synchronous);
    ASSERT_TRUE(s.CopyTo(dir / "copy.db", why)) << why;
    EXPECT_EQ(QueryPlain(dir / "copy.db", "SELECT count(*) FROM checks"), "3");
    fs::remove_all(dir);
}

void RunPlain(const fs::path& file, const std::string& sql) {
    sqlite3* db = OpenPlain(file);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// How a build that knows nothing of the checksums writes: its own statements, on the table of
// values alone.
constexpr const char* kOlderBuildWrites =
    "INSERT OR REPLACE INTO save(key, type, value) VALUES('Money', 2, '91000');"
    "INSERT OR REPLACE INTO save(key, type, value) VALUES('Level', 0, 58);"
    "INSERT OR REPLACE INTO save(key, type, value) VALUES('Gems', 0, 30);"
    "DELETE FROM save WHERE key = 'LocalizationLanguage';"
    "UPDATE save SET value = 4 WHERE key = 'World-0,Tracks';";

void WriteThisBuildsSave(const fs::path& file) {
    SqliteStore s(file, Writer::Synchronous);
    s.SetString("Money", "2776716014184");
    s.SetString("LocalizationLanguage", "Portuguese");
    s.SetInt("Level", 57);
    s.SetInt("World-0,Tracks", 3);
}

void ExpectTheOlderBuildsValues(const SqliteStore& s) {
    EXPECT_FALSE(s.RecoveryMessage());
    EXPECT_EQ(s.GetString("Money"), "91000");
    EXPECT_EQ(s.GetInt("Level"), 58);
    EXPECT_EQ(s.GetInt("Gems"), 30);
    EXPECT_FALSE(s.HasKey("LocalizationLanguage"));
    EXPECT_EQ(s.GetInt("World-0,Tracks"), 4);
    for (const char* key : {"Money", "Level", "Gems", "World-0,Tracks"})
        EXPECT_FALSE(s.HasKey(std::string(key) + ",Unreadable")) << key;
}

// Played by a build without the checksums (a downgrade) and then by this one again: what the other
// build wrote is its progress, not damage. The file carries triggers that drop a value's checksum
// whenever anything writes the value; this build writes the checksum after it.
TEST(SaveChecksumsTest, WhatAnotherBuildWroteIsKeptNotSetAside) {
    const fs::path dir = test::UniqueTempFolder("quill-cksum-other");
    const fs::path file = dir / "save.db";
    WriteThisBuildsSave(file);
    RunPlain(file, kOlderBuildWrites);
    EXPECT_EQ(QueryPlain(file, "SELECT count(*) FROM save WHERE key NOT IN (SELECT key FROM checks)"), "4");
    {
        SqliteStore s(file, Writer::Synchronous);
        ExpectTheOlderBuildsValues(s);
    }
    EXPECT_EQ(QueryPlain(file, "SELECT count(*) FROM save WHERE key NOT IN (SELECT key FROM checks)"), "0")
        << "the values are checked again from this load on";

    // Checked again, a flipped bit in one of them is caught as before.
    std::string bytes = ReadBytes(file);
    const size_t at = bytes.find("91000");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 1] = '2';
    WriteBytes(file, bytes);
    ASSERT_EQ(QueryPlain(file, "PRAGMA integrity_check"), "ok");
    {
        SqliteStore again(file, Writer::Synchronous);
        EXPECT_EQ(again.GetString("Money", "0"), "0");
        EXPECT_EQ(again.GetString("Money,Unreadable"), "92000");
        EXPECT_EQ(again.GetInt("Gems"), 30);
    }
    fs::remove_all(dir);
}

// A save whose triggers are missing (written by the first build with checksums) or read otherwise
// (changed from outside) gets them as this build writes them at its next load, so the next
// foreign write is kept too.
TEST(SaveChecksumsTest, MissingOrChangedTriggersAreWrittenAgainAtLoad) {
    struct Case {
        const char* name;
        const char* change;
    };
    const Case cases[] = {
        {"none, as the first checked saves were written",
         "DROP TRIGGER save_written; DROP TRIGGER save_changed; DROP TRIGGER save_removed;"},
        {"one that does nothing",
         "DROP TRIGGER save_written; CREATE TRIGGER save_written AFTER INSERT ON save BEGIN SELECT 1; END;"},
        {"one on a table that is not there",
         "DROP TRIGGER save_changed; CREATE TRIGGER save_changed AFTER UPDATE ON save BEGIN "
         "DELETE FROM chekcs WHERE key = OLD.key; END;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = test::UniqueTempFolder("quill-cksum-triggers");
        const fs::path file = dir / "save.db";
        WriteThisBuildsSave(file);
        const std::string triggers =
            QueryPlain(file,
                       "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master "
                       "WHERE type = 'trigger' ORDER BY name)");
        RunPlain(file, c.change);
        { SqliteStore s(file, Writer::Synchronous); }
        EXPECT_EQ(QueryPlain(file,
                             "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master "
                             "WHERE type = 'trigger' ORDER BY name)"),
                  triggers);
        RunPlain(file, kOlderBuildWrites);
        {
            SqliteStore s(file, Writer::Synchronous);
            ExpectTheOlderBuildsValues(s);
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace quill::store
