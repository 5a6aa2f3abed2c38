/** @file save_carry_test.cpp Carrying the saved game from the settings window: the export is the file
 * `quillmore save export` writes, and an import plays on from a checked file with the old save kept. */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "city/settings_canvas.h"
#include "core/save_keys.h"
#include "platform/device/player_files.h"
#include "platform/l10n/localization.h"
#include "platform/l10n/localized_text.h"
#include "platform/store/save_transfer.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "scenes/boot_fixture.h"
#include "scenes/settings_builder.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using store::SqliteStore;

// Drives export and import through the settings window's own buttons, against a real SQLite save
// in a temporary folder. The tests fill the store, enter a small city scene, press a button, hand
// over a file with device::FileDropped where one is needed, and step frames so that an import can
// take effect. They then judge the result from the status line, the store's values and the files
// on disk. The fixture swaps the process-wide active store and HOME, so its set-up and tear-down
// order matters to all of them.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/** Stands for what a city writes when it closes (the offline window's exit stamp). */
class WritesOnTheWayOut : public engine::Component {
  public:
    // Goes through store::Active() at the moment of closing, so the "1" lands in whatever the save
    // holds then. Had an import already replaced the game by that time, this write would overwrite
    // the imported ExitTime.
    void OnDisable() override { store::Active().SetString(keys::ExitTime, "1"); }
};

/** The game over a save file in its own folder, HOME in another, and a city with the settings window. */
class SaveCarryTest : public boot_test::BootFixture {
  protected:
    // The scene code reaches the save through store::Active(), so the file store has to be active
    // before a test enters the city.
    void SetUp() override {
        BootFixture::SetUp();
        RegisterScenes();
        root_ = test::UniqueTempFolder("quill-carry");
        ASSERT_FALSE(root_.empty());
        home_ = root_ / "home";
        fs::create_directories(home_);
        fs::create_directories(root_ / "save");
        // Only variables that were set are remembered. TearDown clears HOME and puts these back,
        // so one that was unset before the test is unset after it.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        file_ = std::make_unique<SqliteStore>(root_ / "save" / "save.db", SqliteStore::Writer::Synchronous);
        store::SetActive(file_.get());
        // The callback looks up file_ each time it runs, so no frame may run once the store is
        // destroyed.
        engine::Engine::Get().AddEndOfFrame([this] { file_->Commit(); });
        l10n::LoadDataSet(l10n::kGameDataSet);
        // The tests compare the status line with English sentences, so the language cannot be left
        // to the machine.
        l10n::SetCurrentLanguage("English");
    }
    void TearDown() override {
        // The engine goes first, while the file store is still alive and active, because closing
        // components write to it. The active pointer then moves to save_ before file_ is
        // destroyed, so it never points at a dead store, and the folder is removed last.
        engine::Engine::Get().Reset();
        store::SetActive(&save_);
        file_.reset();
        ::unsetenv("HOME");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(root_);
        BootFixture::TearDown();
    }
    /** London with the settings window opened, entered directly. */
    SettingsCanvas& EnterCity() {
        engine::Engine::Get().RegisterScene(UiManager::CitySceneIndex(1), "London", [](engine::Scene& s) {
            s.CreateObject("UiManager").AddComponent<UiManager>().sceneWorldInd = 1;
            s.CreateObject("OnTheWayOut").AddComponent<WritesOnTheWayOut>();
            // The game's own builder makes the window; the hud gives it just a canvas with an
            // empty TopBar.
            scenes::Hud hud;
            hud.canvas = &s.CreateObject("GameCanvas");
            hud.canvas->AddComponent<ui::Canvas>();
            hud.canvas->CreateChild("TopBar");
            scenes::AddSettingsWindow(s, hud);
        });
        engine::Engine::Get().LoadScene(UiManager::CitySceneIndex(1));
        Steps(1);
        Press("SettingsButton");
        // The window belongs to the city scene. After an import that succeeds, the scene is gone
        // and this reference must not be used.
        return *engine::Engine::Get().activeScene()->FindComponent<SettingsCanvas>();
    }
    /** What the line under the save row says; empty while it is hidden. */
    static std::string Status(SettingsCanvas& settings) {
        if (!settings.SaveStatus || !settings.SaveStatus->gameObject().activeInHierarchy()) return "";
        return settings.SaveStatus->shown();
    }
    /** An export document of a save holding these values. */
    static std::string Document(const std::string& money, int gems) {
        // Built in a separate memory store, so the game under test is not touched. A failed export
        // gives an empty string, which the import then refuses, so the calling test fails instead
        // of passing by accident.
        store::MemoryStore other;
        other.SetString(keys::Money, money);
        other.SetInt(keys::Gems, gems);
        other.SetString(keys::ExitTime, "638000000000000000");
        std::string why;
        return store::ExportSaveDocument(other.Snapshot(), why).value_or("");
    }
    fs::path Write(const std::string& name, const std::string& content) const {
        const fs::path p = root_ / name;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before its path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    int CopiesKept() const {
        int n = 0;
        // Each comparison adds 0 or 1. Only the folder of save.db is searched, so the documents
        // that tests write into root_ are not counted.
        for (const auto& e : fs::directory_iterator(root_ / "save"))
            n += e.path().filename().string().find(".before-import-") != std::string::npos;
        return n;
    }

    fs::path root_, home_;
    std::unique_ptr<SqliteStore> file_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(SaveCarryTest, TheExportButtonWritesTheFileTheSaveCommandWritesIntoTheDownloadFolder) {
    // The accented folder can be found only through user-dirs.dirs below. An export that fell back
    // to a fixed folder name would leave it empty and fail the check for an exported file.
    fs::create_directories(home_ / "Téléchargements");
    fs::create_directories(home_ / ".config");
    std::ofstream(home_ / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n";
    // Thirty digits do not fit a 64-bit integer, so this amount survives only if it is carried as
    // text. With the integer and the float below, the export covers three kinds of value.
    file_->SetString(keys::Money, "123456789012345678901234567890");
    file_->SetInt(keys::Gems, 42);
    file_->SetFloat("Multiplier", 1.5f);
    SettingsCanvas& settings = EnterCity();
    Press("ExportButton");
    fs::path exported;
    for (const auto& e : fs::directory_iterator(home_ / "Téléchargements")) exported = e.path();
    ASSERT_FALSE(exported.empty()) << "nothing in the download folder";
    EXPECT_EQ(exported.filename().string().rfind("quillmore-save-", 0), 0u) << exported;
    EXPECT_EQ(exported.extension(), ".json");
    EXPECT_EQ(Status(settings), "Exported to " + exported.string());

    // The command runs as a separate process and sees only what has reached save.db, so pending
    // writes must be out first.
    file_->Flush();
    const fs::path byCommand = root_ / "by-command.json";
    const test::ProgramRun run = test::RunProgram("save export '" + byCommand.string() + "' --save-dir '" +
                                                  (root_ / "save").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The comparison is byte for byte, so anything in the document that depended on the route or
    // the moment of export would fail here. The city is still open, so its closing write has not
    // changed the save between the two exports.
    EXPECT_EQ(ReadFile(exported), ReadFile(byCommand));
}

TEST_F(SaveCarryTest, AnExportThatCannotBeWrittenSaysWhy) {
    // A home that is a file: no folder to write the export into.
    const fs::path notAFolder = root_ / "home-file";
    // Creating a folder beneath a plain file fails even for a superuser, which a folder without
    // write permission would not guarantee.
    std::ofstream(notAFolder) << "x";
    ::setenv("HOME", notAFolder.c_str(), 1);
    SettingsCanvas& settings = EnterCity();
    Press("ExportButton");
    // Only the fixed start of the sentence is compared; the reason in the brackets is left open.
    EXPECT_EQ(Status(settings).rfind("The game could not be exported (", 0), 0u) << Status(settings);
    EXPECT_EQ(ReadFile(notAFolder), "x");
}

TEST_F(SaveCarryTest, ADroppedExportReplacesTheGameAfterTheCityClosesAndTheOldSaveIsKept) {
    file_->SetString(keys::Money, "5");
    file_->SetInt(keys::Gems, 3);
    // The imported document has no Level, so this key tells a full replacement from a merge.
    file_->SetInt("Level", 7);
    SettingsCanvas& settings = EnterCity();
    Press("ImportButton");
    EXPECT_EQ(Status(settings), "Drop an exported file onto this window to play on from it.");
    // A true result says only that the window took the file. The exchange and the restart are
    // looked for after the two steps.
    ASSERT_TRUE(device::FileDropped(Write("from-the-browser.json", Document("698000", 12))));
    Steps(2);

    EXPECT_EQ(Active(), scenes::kBootSceneIndex) << "the game starts again on the imported save";
    EXPECT_EQ(file_->GetString(keys::Money), "698000");
    EXPECT_EQ(file_->GetInt(keys::Gems), 12);
    EXPECT_FALSE(file_->HasKey("Level")) << "nothing of the old game is left";
    EXPECT_EQ(file_->GetString(keys::ExitTime), "638000000000000000")
        << "what the closing city wrote went into the old game, not the imported one";
    ASSERT_EQ(CopiesKept(), 1);
    for (const auto& e : fs::directory_iterator(root_ / "save")) {
        if (e.path().filename().string().find(".before-import-") == std::string::npos) continue;
        // Opens the copy as a save in its own right, which shows that it is a usable database and
        // not just a file with the right name.
        SqliteStore kept(e.path(), SqliteStore::Writer::Synchronous);
        EXPECT_EQ(kept.GetString(keys::Money), "5");
        EXPECT_EQ(kept.GetInt("Level"), 7);
    }
    // The city and its status line are gone by now, so the message has to live in the persistent
    // scene to be seen.
    engine::GameObject* notice = engine::Engine::Get().persistentScene().Find("Notice");
    ASSERT_NE(notice, nullptr) << "the player is told";
    const std::string told = notice->Find("Message")->GetComponent<ui::Text>()->text;
    EXPECT_NE(told.find("from-the-browser.json"), std::string::npos) << told;
    EXPECT_NE(told.find(".before-import-"), std::string::npos) << told;

    file_->Flush();
    // A second connection reads what is in the file, whereas file_ could answer from values not
    // yet written.
    SqliteStore onDisk(root_ / "save" / "save.db", SqliteStore::Writer::Synchronous);
    EXPECT_EQ(onDisk.GetString(keys::Money), "698000") << "committed to the file";
}

TEST_F(SaveCarryTest, AFileThatFailsACheckChangesNothingAndSaysWhy) {
    const std::string good = Document("698", 12);
    std::string tampered = good;
    // Three characters replace three, so the document keeps its length and shape and the checksum
    // is what gives the change away.
    tampered.replace(tampered.find("698"), 3, "999");
    store::MemoryStore odd;
    // The export accepts this level and gives it a matching checksum, so the refusal has to come
    // from the range check.
    odd.SetInt("Level", 1000000000);
    std::string why;
    const std::string outOfRange = store::ExportSaveDocument(odd.Snapshot(), why).value_or("");
    fs::create_directories(root_ / "a-folder.json");
    const fs::path fifo = root_ / "a-pipe.json";
    // Opening a pipe for reading normally waits for a writer, and none comes here. The import must
    // look at the file's type before opening it, or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The text in says is looked for anywhere in the status line, so it needs to be only the part
    // that sets this refusal apart.
    struct Case {
        const char* name;
        fs::path file;
        const char* says;
    };
    const Case cases[] = {
        {"a value changed", Write("tampered.json", tampered), "checksum does not match"},
        {"not an export", Write("photo.json", "\x89PNG\r\n"), "not a saved game export"},
        {"a level play cannot reach", Write("odd.json", outOfRange),
         "\"Level\" is outside what play can reach"},
        {"cut short", Write("short.json", good.substr(0, good.size() / 2)), "not a saved game export"},
        {"a folder", root_ / "a-folder.json", "not a plain file"},
        {"a pipe", fifo, "not a plain file"},
        {"a long name cut between characters", Write(std::string(59, 'a') + "é-and-more.json", "{}"),
         "aaaa…"},
    };
    file_->SetString(keys::Money, "5");
    // One window serves all the cases, since a refused import leaves the city running and the
    // reference valid.
    SettingsCanvas& settings = EnterCity();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pressed anew for each case because a refused file also uses up the request.
        Press("ImportButton");
        ASSERT_TRUE(device::FileDropped(c.file));
        Steps(2);
        EXPECT_EQ(Active(), UiManager::CitySceneIndex(1));
        const std::string said = Status(settings);
        const std::string name = c.file.filename().string();
        // Names over 60 bytes are shortened without splitting a character. The long one has 59
        // letters, then "é" in bytes 60 and 61, so a cut at 60 would halve it; the expected name
        // keeps the 59 letters and adds the ellipsis.
        EXPECT_EQ(
            said.rfind((name.size() > 60 ? std::string(59, 'a') + "…" : name) + " cannot be imported: ", 0),
            0u)
            << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("Your game was not changed."), std::string::npos) << said;
        EXPECT_EQ(file_->GetString(keys::Money), "5");
        EXPECT_EQ(CopiesKept(), 0);
        EXPECT_FALSE(device::AsksPlayerForFile()) << "one file answers one press";
    }
}

TEST_F(SaveCarryTest, AFileIsTakenOnlyAfterImportIsPressedAndWhileTheWindowIsOpen) {
    // The document is valid, so a refusal can only come from when it is dropped.
    const fs::path file = Write("export.json", Document("698", 12));
    file_->SetString(keys::Money, "5");
    EnterCity();
    EXPECT_FALSE(device::FileDropped(file)) << "a drop nobody asked for";
    Press("ImportButton");
    Press("CloseButton");
    EXPECT_FALSE(device::FileDropped(file)) << "the window that asked is closed";
    // Gives a wrongly accepted file time to take effect; Money would then read 698.
    Steps(2);
    EXPECT_EQ(Active(), UiManager::CitySceneIndex(1));
    EXPECT_EQ(file_->GetString(keys::Money), "5");
}

}  // namespace
}  // namespace quill
