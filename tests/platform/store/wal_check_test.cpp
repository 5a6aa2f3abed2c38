/** @file wal_check_test.cpp A damaged journal is noticed, kept aside and said once; a crash's cut tail is not
 * damage. */
#include "platform/store/wal_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/sqlite_store.h"
#include "support/temp_folder.h"

namespace quill::store {
namespace {

namespace fs = std::filesystem;

// Damages the journal of a copied save at chosen places and checks that DamagedJournal, reading
// the journal alone, and SqliteStore, opening the save, come to the same verdict. Damage in the
// last frame passes for a write cut off by a crash; damage with later commits behind it must be
// reported, and both files kept. DamagedJournal is asked first, since opening the store may change
// the journal.
std::string ReadFileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFileBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A WAL frame is a 24-byte header and one page, 4120 bytes in all. After the journal's own 32-byte
// header, the third frame starts at 32 + 2 * 4120 = 8272.
constexpr size_t kFrame = 24 + 4096;  // the saves' page size

/** A save whose journal holds ten commits ("Level" 1 to 10), copied while the game still runs. */
void MakeJournalledSave(const fs::path& dir, const fs::path& copyTo) {
    SqliteStore s(dir / "save.db", SqliteStore::Writer::Synchronous);
    for (int level = 1; level <= 10; ++level) {
        s.SetInt("Level", level);
        s.Commit();
    }
    // The store must still be open here: closing it would fold the journal into the save and leave
    // no journal to copy.
    fs::copy_file(dir / "save.db", copyTo / "save.db");
    fs::copy_file(dir / "save.db-wal", copyTo / "save.db-wal");
}

TEST(WalCheckTest, OnlyAJournalThatLosesLaterCommitsIsDamage) {
    struct Case {
        const char* name;
        void (*damage)(std::string& wal);
        bool damaged;
    };
    // Cutting 2000 bytes stays inside the last frame of 4120. The salt sits at byte 8 of a frame's
    // header, so the second frame's is at 32 + 4120 + 8 = 4160.
    const Case cases[] = {
        {"whole", [](std::string&) {}, false},
        {"cut inside its last frame (a crash)", [](std::string& w) { w.resize(w.size() - 2000); }, false},
        {"a bit flipped in the third frame", [](std::string& w) { w[32 + 2 * kFrame + 24 + 100] ^= 0x10; },
         true},
        {"a salt flipped in the second frame", [](std::string& w) { w[32 + kFrame + 8] ^= 0x01; }, true},
        {"its header damaged", [](std::string& w) { w[17] ^= 0x04; }, true},
        {"a bit flipped in the last frame (as a cut tail)", [](std::string& w) { w[w.size() - 100] ^= 0x01; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path game = test::UniqueTempFolder("quill-wal-game");
        const fs::path dir = test::UniqueTempFolder("quill-wal");
        MakeJournalledSave(game, dir);
        std::string wal = ReadFileBytes(dir / "save.db-wal");
        // Five frames make sure that others follow the damaged second or third one.
        ASSERT_GE(wal.size(), 32 + 5 * kFrame);
        c.damage(wal);
        WriteFileBytes(dir / "save.db-wal", wal);
        EXPECT_EQ(DamagedJournal(dir / "save.db-wal").has_value(), c.damaged);

        SqliteStore s(dir / "save.db", SqliteStore::Writer::Synchronous);
        EXPECT_EQ(s.RecoveryMessage().has_value(), c.damaged);
        // How many levels survive depends on the damage, so no exact number is asked for.
        EXPECT_GE(s.GetInt("Level", 0), 0);
        int kept = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos) ++kept;
        EXPECT_EQ(kept, c.damaged ? 2 : 0) << "the file and its journal, as they were";
        if (c.damaged) {
            EXPECT_FALSE(s.MovedAsideTo()) << "the save itself goes on";
            EXPECT_FALSE(DamagedJournal(dir / "save.db-wal")) << "the journal starts over";
        }
        fs::remove_all(game);
        fs::remove_all(dir);
    }
}

TEST(WalCheckTest, NoJournalOrAnEmptyOneIsWhole) {
    const fs::path dir = test::UniqueTempFolder("quill-wal-none");
    EXPECT_FALSE(DamagedJournal(dir / "save.db-wal"));
    WriteFileBytes(dir / "save.db-wal", "");
    EXPECT_FALSE(DamagedJournal(dir / "save.db-wal"));
    // Shorter than the 32-byte journal header, so it cannot hold a commit that could be lost.
    WriteFileBytes(dir / "save.db-wal", std::string(20, 'x'));
    EXPECT_FALSE(DamagedJournal(dir / "save.db-wal"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quill::store
