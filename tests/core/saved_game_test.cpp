/** @file saved_game_test.cpp The saved game in plain fields: loading, commits of what changed, the file
 * as it was. */
#include "core/saved_game.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/store/sqlite_store.h"
#include "support/temp_folder.h"

namespace quill::save {
namespace {

namespace fs = std::filesystem;
using store::MemoryStore;
using store::StoredValue;
using Type = StoredValue::Type;

// Checks a saved game whose values live in plain fields while a key-value store reads and writes
// them by key. Tests change either side, look at the other, then commit and examine the change set
// for the exact writes and deletes. The last parts repeat this on a real SQLite file, read back
// without the store's own code, and check which keys have a rule. What matters throughout is that
// a commit touches the rows that changed and no others.
const StoredValue* FindWrite(const store::ChangeSet& c, std::string_view key) {
    for (const auto& [k, v] : c.writes)
        if (k == key) return &v;
    // Null means the commit did not write the key. A check that dereferences the result directly
    // counts on the write being there, and the pointer is good only as long as the change set it
    // points into.
    return nullptr;
}

/** Every row of the file's table as "type:value", read with SQLite itself. */
std::map<std::string, std::string> RowsOnDisk(const fs::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // A file that cannot be opened gives an empty map, which then fails the caller's lookups.
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* select = nullptr;
    // SQLite's quote() gives text in single quotes and numbers bare, so the text '000' cannot be
    // mistaken for the integer 0. With the type in front, the row reads 2:'000'.
    sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM save", -1, &select, nullptr);
    while (select && sqlite3_step(select) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
            std::to_string(sqlite3_column_int(select, 1)) + ":" +
            reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
    // The statement goes before the connection, since sqlite3_close refuses to close while one is
    // still open. Finalizing a null statement, left by a failed prepare, does nothing.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

TEST(SavedGameTest, FieldsReadWhatTheKeysHoldAndTheirDefaultsWhenAbsent) {
    MemoryStore s;
    s.SetInt("World-3,Trail-2,TrainsCount", 4);
    s.SetString("Money", "005123");
    s.SetFloat("OverallProfit", 1.04f);
    // The game is first asked for after the keys are set, so these checks cover loading; the
    // writes further down cover keys that arrive later.
    SavedGame& game = GameOf(s);
    EXPECT_EQ(game.World[3].Trail[2].TrainsCount, 4);
    EXPECT_EQ(game.World[3].Trail[1].TrainsCount, 1) << "absent: the table's default";
    EXPECT_EQ(game.World[0].Tracks, 1);
    // Leading zeros do not count in the number, though the stored text keeps them until the
    // balance changes.
    EXPECT_EQ(game.player.Money, BigInt(5123));
    EXPECT_EQ(game.player.OverallProfit, 1.04f);
    EXPECT_EQ(game.settings.Music, 1);
    EXPECT_EQ(game.timers.ExitTime, "-1");
    EXPECT_FALSE(game.player.Level.has_value()) << "readers differ on a missing level";
    EXPECT_EQ(&GameOf(s), &game) << "one game per store";
    // Keys written through the store afterwards land in the fields too.
    s.SetInt("Level", 7);
    EXPECT_EQ(game.player.Level, 7);
    s.DeleteKey("Level");
    EXPECT_FALSE(game.player.Level.has_value());
}

TEST(SavedGameTest, ACommitWritesTheRowsWhoseFieldsChangedAndNothingElse) {
    MemoryStore s;
    SavedGame& game = GameOf(s);
    s.SetInt("Gems", 5);
    s.Commit();
    const int commits = s.commits();
    s.Commit();
    EXPECT_EQ(s.commits(), commits) << "nothing changed, nothing written";

    game.player.Gems += 3;
    game.World[1].Trail[4].Prestige = 2;
    // The second argument is a power of a thousand: 7 x 1000 on an empty balance gives the text
    // 7000.
    game.player.Money.AddScaled(7, 1);
    s.Commit();
    const store::ChangeSet& c = s.lastCommit();
    ASSERT_EQ(c.writes.size(), 3u);
    EXPECT_EQ(FindWrite(c, "Gems")->i, 8);
    EXPECT_EQ(FindWrite(c, "World-1,Trail-4,Prestige")->i, 2);
    EXPECT_EQ(FindWrite(c, "Money")->text, "7000");
    EXPECT_EQ(s.GetInt("Gems"), 8) << "the store answers from the fields";

    game.player.Level = 3;
    game.player.Level.reset();  // back before the commit: nothing to write or delete
    // An optional field has a row only while it holds a value. Once this one is committed,
    // emptying it must delete the row, unlike Level above, which never reached the save.
    game.gemTrain.GemTrainCity = 4;
    s.Commit();
    ASSERT_EQ(s.lastCommit().writes.size(), 1u);
    EXPECT_EQ(s.lastCommit().writes[0].first, "GemTrainCity");
    game.gemTrain.GemTrainCity.reset();
    s.Commit();
    EXPECT_EQ(s.lastCommit().deletes, std::vector<std::string>{"GemTrainCity"});
}

TEST(SavedGameTest, AWriteOfTheValueAFieldHoldsStillPutsItsKeyInTheSave) {
    MemoryStore s;
    // Write and MarkWritten are given a field but no store, so this one has to be the active
    // store. It is taken out again at the end, before it goes out of scope.
    store::SetActive(&s);
    SavedGame& game = GameOf(s);
    game.player.WorldCurve = 1.08f;  // the default: nothing changed, nothing to write
    s.Commit();
    EXPECT_FALSE(s.HasKey("WorldCurve"));
    // Plain assignment of the default leaves no trace, while Write records that the key was
    // written even though the value is the same.
    Write(game.player.WorldCurve, 1.08f);
    Write(game.settings.Music, 1);
    EXPECT_TRUE(s.HasKey("WorldCurve"));
    s.Commit();
    ASSERT_EQ(s.lastCommit().writes.size(), 2u);
    EXPECT_EQ(FindWrite(s.lastCommit(), "WorldCurve")->f, 1.08f);
    EXPECT_EQ(FindWrite(s.lastCommit(), "Music")->i, 1);
    // An emptied optional written is a removal, not a value.
    game.player.Level = 4;
    s.Commit();
    game.player.Level.reset();
    MarkWritten(&game.player.Level);
    s.Commit();
    EXPECT_EQ(s.lastCommit().deletes, std::vector<std::string>{"Level"});
    store::SetActive(nullptr);
}

TEST(SavedGameTest, AValueOfAnotherTypeReadsAsTheDefaultAndIsWrittenBackAsItIs) {
    MemoryStore s;
    SavedGame& game = GameOf(s);
    // The level-up resets experience groups to the text "0".
    game.player.XP[2] = 640;
    // The field held 640. The text is no integer, so the field falls back to its default 0, and
    // the store still keeps the text for the next commit.
    s.SetString("XP2", "0");
    EXPECT_EQ(game.player.XP[2], 0);
    EXPECT_EQ(s.GetInt("XP2", 9), 9) << "an int read of a text gives the default";
    s.Commit();
    EXPECT_EQ(FindWrite(s.lastCommit(), "XP2")->type, Type::Text);
    // Counts on from the default 0, so the row becomes the integer 15 and changes its type from
    // text to int.
    game.player.XP[2] += 15;
    s.Commit();
    ASSERT_NE(FindWrite(s.lastCommit(), "XP2"), nullptr);
    EXPECT_EQ(FindWrite(s.lastCommit(), "XP2")->type, Type::Int);
    EXPECT_EQ(FindWrite(s.lastCommit(), "XP2")->i, 15);
    // The remote tuning writes the video delay as a float; it is read as an int.
    s.SetFloat("AdDelay", 45.0f);
    // One read alone could pass for a conversion of 45.0. The second, with 30 as its default,
    // shows that each caller gets its own default back.
    EXPECT_EQ(s.GetInt("AdDelay", 45), 45);
    EXPECT_EQ(s.GetInt("AdDelay", 30), 30);
}

TEST(SavedGameTest, TheBalanceKeepsItsStoredTextUntilItChanges) {
    MemoryStore s;
    SavedGame& game = GameOf(s);
    s.SetString("Money", "000");
    s.Commit();
    EXPECT_EQ(FindWrite(s.lastCommit(), "Money")->text, "000");
    EXPECT_EQ(s.GetString("Money"), "000");
    // 12 x 1000 to the power 0 is 12. The change makes the text be written anew from the number,
    // without the old zeros.
    game.player.Money.AddScaled(12, 0);
    EXPECT_EQ(s.GetString("Money"), "12");
    // A text that is not a number is kept as it is; the balance reads as zero.
    s.SetString("Money", "junk");
    EXPECT_EQ(game.player.Money, BigInt(0));
    // Null tells the caller that there is no number to edit, and the text stays untouched.
    EXPECT_EQ(s.EditNumber("Money", "0"), nullptr);
    s.Commit();
    EXPECT_EQ(FindWrite(s.lastCommit(), "Money")->text, "junk");
}

TEST(SavedGameTest, SettingAsideAndDeletingAllPutTheFieldsBackToTheirDefaults) {
    MemoryStore s;
    SavedGame& game = GameOf(s);
    s.SetInt("World-2,Speed", 40);
    s.SetInt("Some,UnknownKey", 3);
    s.Commit();
    // Moves the value to a key ending in ,Unreadable, as text, and removes the original, so the
    // next commit holds one delete and one write.
    s.SetAside("World-2,Speed", "is too fast");
    EXPECT_EQ(game.World[2].Speed, 1);
    EXPECT_FALSE(s.HasKey("World-2,Speed"));
    EXPECT_EQ(s.GetString("World-2,Speed,Unreadable"), "40");
    s.Commit();
    EXPECT_EQ(s.lastCommit().deletes, std::vector<std::string>{"World-2,Speed"});
    EXPECT_EQ(FindWrite(s.lastCommit(), "World-2,Speed,Unreadable")->text, "40");

    // Left uncommitted on purpose: DeleteAll must also drop changes that are still waiting, so
    // neither may turn up in the commit below.
    game.World[5].Opened = 1;
    game.settings.Music = 0;
    s.DeleteAll();
    EXPECT_EQ(game.World[5].Opened, 0);
    EXPECT_EQ(game.settings.Music, 1);
    EXPECT_FALSE(s.HasKey("Some,UnknownKey"));
    EXPECT_TRUE(s.Snapshot().empty());
    game.player.Gems = 2;
    s.Commit();
    // The same commit carries the clearing and the one write made after it, so Gems has to survive
    // the deletion.
    EXPECT_TRUE(s.lastCommit().deleteAll);
    ASSERT_EQ(s.lastCommit().writes.size(), 1u);
    EXPECT_EQ(s.lastCommit().writes[0].first, "Gems");
}

TEST(SavedGameTest, TheFileKeepsItsRowsAndUnknownKeysTravelUntouched) {
    const fs::path dir = test::UniqueTempFolder("quill-saved-game");
    const fs::path file = dir / "save.db";
    {
        // The inner scope closes the store before the rows are read straight from the file.
        store::SqliteStore s(file, store::SqliteStore::Writer::Synchronous);
        s.SetString("Money", "000");
        s.SetInt("World-0,Opened", 1);
        s.SetInt("XP0", 250);
        s.SetString("XP1", "0");
        s.SetFloat("OverallProfit", 1.02f);
        s.SetString("ExitTime", "-8585000000000000000");
        s.SetInt("Level,Unreadable", 0);   // a set-aside copy, as another build may have left it
        s.SetString("FutureKey", "kept");  // a key a later build writes
        s.Flush();
    }
    const auto written = RowsOnDisk(file);
    EXPECT_EQ(written.at("Money"), "2:'000'");
    EXPECT_EQ(written.at("World-0,Opened"), "0:1");
    EXPECT_EQ(written.at("XP1"), "2:'0'");
    EXPECT_EQ(written.at("FutureKey"), "2:'kept'");
    EXPECT_EQ(written.size(), 8u) << "absent rows stay absent";
    {
        store::SqliteStore s(file, store::SqliteStore::Writer::Synchronous);
        SavedGame& game = GameOf(s);
        EXPECT_EQ(game.player.XP[0], 250);
        EXPECT_EQ(game.World[0].Opened, 1);
        EXPECT_EQ(game.timers.ExitTime, "-8585000000000000000");
        EXPECT_EQ(s.GetString("FutureKey"), "kept");
        // The only change in this session, so Gems is the only row that may differ from the first
        // reading.
        game.player.Gems = 4;
        s.Flush();
    }
    auto after = RowsOnDisk(file);
    EXPECT_EQ(after.at("Gems"), "0:4");
    after.erase("Gems");
    EXPECT_EQ(after, written) << "only the changed row was written";
    // With an error code, a failed clean-up does not throw and cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(SavedGameTest, EveryKeyOfTheGameHasItsRule) {
    struct Case {
        const char* key;
        bool known;
    };
    // The pairs mark the edges of each range: XP groups end at 49, worlds at 11 and trails at 4. A
    // number must be present and without a leading zero, so World-03 is not another name for
    // World-3.
    const Case cases[] = {
        {"Money", true},
        {"XP49", true},
        {"XP50", false},
        {"World-11,Speed", true},
        {"World-12,Speed", false},
        {"World-0,Trail-4,Prestige", true},
        {"World-0,Trail-5,Prestige", false},
        {"World-3,Building8", true},
        {"World-3,Building", false},
        {"World-03,Building8", false},
        {"Mission2,Value", true},
        {"Money49", true},
        {"trainUnlocked", true},
        {"FutureKey", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RuleFor(c.key) != nullptr, c.known) << c.key;
    EXPECT_EQ(RuleFor("World-4,Trail-0,TrainsCount")->max, 5);
    EXPECT_EQ(RuleFor("World-4,Speed")->max, 23);
    EXPECT_EQ(RuleFor("Money")->maxDigits, kMaxBalanceDigits);
}

}  // namespace
}  // namespace quill::save
