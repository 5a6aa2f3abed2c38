/** @file save_faults_test.cpp The saved game on a disk that fails: full, read-only, I/O errors. */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/store/sqlite_store.h"
#include "support/faulty_disk.h"

namespace quill::store {
namespace {

namespace fs = std::filesystem;
using quill::testing::FaultyDisk;

// Runs the save store on a disk that is full, read-only or failing, then opens the file again to
// see what was kept. Each test has a temporary folder of its own; stores opened with the options
// from Faulty name the FaultyDisk VFS, and FaultyDisk::Change switches faults on and off around
// them. The stores live in inner scopes so that each is closed before the file is opened again for
// the last check. Values set during a fault must be in the file once it has been lifted.
class SaveFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so it needs a buffer it may change.
        std::string templ = (fs::temp_directory_path() / "quill-faults-XXXXXX").string();
        dir_ = mkdtemp(templ.data());
        file_ = dir_ / "save.db";
        FaultyDisk::Install(dir_);
    }
    void TearDown() override {
        FaultyDisk::Install({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A save made by playing a while, closed cleanly (no journal files beside it).
    void MakeSave(const std::string& money) {
        SqliteStore s(file_, SqliteStore::Writer::Synchronous);
        s.SetString("Money", money);
        s.SetInt("Level", 4);
    }

    SqliteStore::Options Faulty(SqliteStore::Writer writer = SqliteStore::Writer::Synchronous) {
        SqliteStore::Options o;
        o.writer = writer;
        o.vfs = FaultyDisk::kName;
        // No waiting between attempts, so a flush right after the fault is lifted can already
        // succeed.
        o.retryEvery = std::chrono::milliseconds(0);
        return o;
    }

    int FilesBeside() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            n += e.path().filename().string().find("unreadable") != std::string::npos;
        return n;
    }

    fs::path dir_;
    fs::path file_;
};

// How the machine can refuse a good save when the game starts.
struct RefusalCase {
    const char* name;
    std::function<void(FaultyDisk&)> fault;
};

TEST_F(SaveFaultsTest, AGoodSaveOnARefusingDiskIsReadNotSetAsideAndWrittenOnceItCanBe) {
    const RefusalCase cases[] = {
        {"full disk", [](FaultyDisk& d) { d.freeBytes = 0; }},
        {"read-only folder", [](FaultyDisk& d) { d.readOnlyFolder = true; }},
        {"I/O errors", [](FaultyDisk& d) { d.ioErrors = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case. The first round repeats what the fixture has just done, and
        // the fixture's own TearDown removes the last folder.
        TearDown();
        SetUp();
        MakeSave("698");
        FaultyDisk::Change(c.fault);
        {
            SqliteStore s(file_, Faulty());
            EXPECT_FALSE(s.MovedAsideTo());
            EXPECT_EQ(s.GetString("Money"), "698") << "the player sees their own game";
            EXPECT_EQ(s.GetInt("Level"), 4);
            ASSERT_TRUE(s.RecoveryMessage());
            EXPECT_NE(s.RecoveryMessage()->find("saves everything as soon as it can"), std::string::npos)
                << *s.RecoveryMessage();
            EXPECT_TRUE(s.WritesFailing());
            // Set while the disk still refuses, so it has to be held in memory; the flush after
            // the fault must write this value as well as the new level.
            s.SetString("Money", "750");
            s.Flush();
            EXPECT_TRUE(s.WritesFailing());

            FaultyDisk::Change([](FaultyDisk& d) {
                d.freeBytes.reset();
                d.readOnlyFolder = false;
                d.ioErrors = false;
            });
            s.SetInt("Level", 5);
            s.Flush();
            EXPECT_FALSE(s.WritesFailing());
            EXPECT_TRUE(s.Persistent());
        }
        SqliteStore again(file_);
        EXPECT_FALSE(again.RecoveryMessage());
        EXPECT_EQ(again.GetString("Money"), "750");
        EXPECT_EQ(again.GetInt("Level"), 5);
        EXPECT_EQ(FilesBeside(), 0);
    }
}

TEST_F(SaveFaultsTest, AFullDiskDuringPlayDoesNotStopSavingWhenTheJournalFillsIt) {
    MakeSave("0");
    {
        // Every key of the game is there already, as after a few minutes of play.
        SqliteStore s(file_, SqliteStore::Writer::Synchronous);
        // The loop below touches just these keys through frame % 50, so play overwrites values and
        // adds no new ones.
        for (int k = 0; k < 50; ++k) s.SetInt("XP" + std::to_string(k), 0);
    }
    // Far less than the journal grows to before it is copied back on its own (about 4 MB).
    FaultyDisk::Change([](FaultyDisk& d) { d.freeBytes = 256 * 1024; });
    {
        SqliteStore s(file_, Faulty());
        ASSERT_TRUE(s.Persistent());
        // Had each commit added just one page of 4 KB without the journal being emptied, 3000 of
        // them would need about 12 MB, far beyond the 256 KB free.
        for (int frame = 0; frame < 3000; ++frame) {
            s.EditNumber("Money", "0")->AddScaled(1, 0);
            s.SetInt("XP" + std::to_string(frame % 50), frame);
            s.Commit();
        }
        EXPECT_FALSE(s.WritesFailing()) << s.WriteError();
    }
    FaultyDisk::Install({});
    SqliteStore again(file_);
    EXPECT_EQ(again.GetString("Money"), "3000");
}

TEST_F(SaveFaultsTest, IoErrorsDuringPlayAreRetriedAndNothingIsLost) {
    for (auto writer : {SqliteStore::Writer::Synchronous, SqliteStore::Writer::Background}) {
        TearDown();
        SetUp();
        MakeSave("10");
        {
            SqliteStore s(file_, Faulty(writer));
            // Switched on after opening, so the store starts from a good save and the errors begin
            // only in play.
            FaultyDisk::Change([](FaultyDisk& d) { d.ioErrors = true; });
            for (int frame = 0; frame < 20; ++frame) {
                s.EditNumber("Money", "0")->AddScaled(1, 0);
                s.Commit();
            }
            s.Flush();
            EXPECT_TRUE(s.WritesFailing());
            // 10 from the save and 20 frames of 1 each, read back while the writes are failing.
            EXPECT_EQ(s.GetString("Money"), "30");
            FaultyDisk::Change([](FaultyDisk& d) { d.ioErrors = false; });
            // No commit needed: the writer keeps trying by itself (the synchronous one on a flush).
            s.Flush();
            EXPECT_FALSE(s.WritesFailing()) << s.WriteError();
        }
        SqliteStore again(file_);
        EXPECT_EQ(again.GetString("Money"), "30");
    }
}

TEST_F(SaveFaultsTest, ANewSaveThatCannotBeCreatedYetIsCreatedOnceTheFolderAllows) {
    // No save is made first: the file itself cannot be created, so the store starts with nothing
    // on disk behind it.
    FaultyDisk::Change([](FaultyDisk& d) { d.readOnlyFolder = true; });
    {
        SqliteStore s(file_, Faulty());
        EXPECT_FALSE(s.Persistent());
        EXPECT_TRUE(s.WritesFailing());
        s.SetString("Money", "5");
        s.Flush();
        EXPECT_FALSE(fs::exists(file_));
        FaultyDisk::Change([](FaultyDisk& d) { d.readOnlyFolder = false; });
        // This change and the flush after it must create the file and bring in the money set
        // earlier, not just the level.
        s.SetInt("Level", 2);
        s.Flush();
        EXPECT_TRUE(s.Persistent());
    }
    SqliteStore again(file_);
    EXPECT_EQ(again.GetString("Money"), "5");
    EXPECT_EQ(again.GetInt("Level"), 2);
}

}  // namespace
}  // namespace quill::store
