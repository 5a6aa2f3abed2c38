/** @file save_wipe_test.cpp Wiping the save from the developer window: a dated copy first, then a clean first
 * run. */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/dev_mode.h"
#include "core/save_keys.h"
#include "economy/cheat_window.h"
#include "platform/store/sqlite_store.h"
#include "scenes/boot_fixture.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Wipes the game through the developer window's ResetGame, once on the fixture's save_ and once on
// a SQLite file. Both tests enter a small city scene and call the wipe inside a frame, so the
// change of scene waits for the frame's end. The first follows the restart into a new game; the
// second reopens the files to compare the copy with the wiped save.
class SaveWipeTest : public boot_test::BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        RegisterScenes();
        dev::SetEnabled(true);
    }
    void TearDown() override {
        // The switch is not part of the fixture and would otherwise stay on for later tests.
        dev::SetEnabled(false);
        BootFixture::TearDown();
    }
    /** A city scene with a developer window, entered directly. */
    CheatWindow& EnterCity() {
        engine::Engine::Get().RegisterScene(UiManager::CitySceneIndex(1), "London", [](engine::Scene& s) {
            s.CreateObject("UiManager").AddComponent<UiManager>().sceneWorldInd = 1;
            s.CreateObject("CheatWindow").AddComponent<CheatWindow>();
        });
        engine::Engine::Get().LoadScene(UiManager::CitySceneIndex(1));
        Steps(1);
        return *CheatWindow::instance.Get();
    }
};

TEST_F(SaveWipeTest, TheWipeBootsAFreshGameWithNothingOfTheOldOneLeft) {
    save_.SetString(keys::Money, "999999");
    save_.SetInt(keys::Gems, 300);
    save_.SetInt(keys::NewMoneySystem, 1);
    // Points at the second city, so the last check, which expects the first, tells a fresh start
    // from a resumed one.
    save_.SetInt(keys::PrevScene, UiManager::CitySceneIndex(1));
    CheatWindow& cheats = EnterCity();
    DuringFrame([&] { cheats.ResetGame(); });
    EXPECT_EQ(Active(), scenes::kBootSceneIndex);
    // Checked before the next step, while the boot scene has had no frame of its own to write new
    // values.
    EXPECT_FALSE(save_.HasKey(keys::Gems));
    EXPECT_FALSE(save_.HasKey(keys::PrevScene));
    Steps(1);
    EXPECT_EQ(save_.GetString(keys::Money), "000") << "the boot's migrations ran again as on a first start";
    // The limit keeps a boot that never moves on from hanging the test; the check below then
    // fails.
    StepWhileIn(scenes::kBootSceneIndex, 10.0f);
    EXPECT_EQ(Active(), UiManager::CitySceneIndex(0)) << "a fresh game opens the first city";
}

TEST_F(SaveWipeTest, TheSaveFileIsCopiedAsideBeforeItIsWiped) {
    // The process id keeps parallel runs apart, and the removal below clears what an earlier run
    // with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("quill_wipe_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        auto file =
            std::make_unique<store::SqliteStore>(dir / "save.db", store::SqliteStore::Writer::Synchronous);
        store::SetActive(file.get());
        file->SetInt(keys::Gems, 300);
        CheatWindow& cheats = EnterCity();
        // The window goes with its scene after the frame: what it said is read inside the frame.
        bool failed = true;
        std::string message;
        // The results are copied into locals that outlive the window. Since failed starts as true,
        // a wipe that never ran also counts as a failure.
        DuringFrame([&] {
            cheats.ResetGame();
            failed = cheats.lastActionFailed;
            message = cheats.message;
        });
        EXPECT_FALSE(failed) << message;
        file->Flush();
        EXPECT_FALSE(file->HasKey(keys::Gems));
        // The scene closes while its store still exists, and save_ becomes active again before the
        // block's end destroys the file store.
        engine::Engine::Get().Reset();
        store::SetActive(&save_);
    }
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Passes over save.db itself and SQLite's side files, such as one ending in ".db-wal",
        // whose extension is not ".db".
        if (name.rfind("save-backup-", 0) != 0 || entry.path().extension() != ".db") continue;
        ++copies;
        store::SqliteStore copy(entry.path(), store::SqliteStore::Writer::Synchronous);
        EXPECT_EQ(copy.GetInt(keys::Gems), 300) << "the copy holds the game as it was";
    }
    EXPECT_EQ(copies, 1);
    // The first store is closed by now, so this one reads the wiped state from disk and not from
    // memory.
    store::SqliteStore after(dir / "save.db", store::SqliteStore::Writer::Synchronous);
    EXPECT_FALSE(after.HasKey(keys::Gems)) << "the wipe reached the file in one piece";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quill
