/** @file game_session.cpp Setting up a run of the game. */
#include "app/game_session.h"

#include <spdlog/spdlog.h>

#include "economy/saved_value_rules.h"
#include "platform/analytics/jsonl_analytics_sink.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/device/leaving.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/notify/local_notifications.h"
#include "platform/remote/remote_services.h"
#include "platform/store/save_folder_lock.h"
#include "platform/store/save_location.h"
#include "platform/store/sqlite_store.h"
#include "scenes/notice_panel.h"
#include "scenes/scene_table.h"

namespace quill::app {

std::unique_ptr<GameSession> GameSession::Open(const Options& options, std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    if (options.memoryOnly) {
        session->store_ = std::make_unique<store::MemoryStore>();
    } else {
        const auto location = store::ResolveSaveLocation(options.saveDir);
        if (!location.error.empty()) {
            error = location.error;
            return nullptr;
        }
        // Taken before the save is opened, so a second copy never reads a file the first is writing.
        session->lock_ = store::SaveFolderLock::Acquire(location.dir, error);
        if (!session->lock_) return nullptr;
        store::SqliteStore::Options storeOptions;
        storeOptions.backups = true;
        auto sqlite = std::make_unique<store::SqliteStore>(location.file, storeOptions);
        session->recovery_ = sqlite->RecoveryMessage();
        if (session->recovery_ && sqlite->WritesFailing() && !sqlite->MovedAsideTo()) {
            session->recoveryTitle_ = kSavingFailedTitle;
            session->savingNoticeShown_ = true;  // the start's notice says it
        }
        session->sqlite_ = sqlite.get();
        session->dir_ = location.dir;
        session->store_ = std::move(sqlite);
        keys::SetAsideDamagedValues(*session->store_);
    }
    store::SetActive(session->store_.get());
    auto& engine = engine::Engine::Get();
    GameSession* self = session.get();
    engine.AddEndOfFrame([self] { self->EndOfFrame(); });
    // A page that is hidden or closed may be ended with no other word: what the frame changed goes
    // to the file at once.
    session->leavingHook_ = device::AddLeavingHook([self] {
        self->store_->Commit();
        self->store_->Flush();
    });

    if (options.memoryOnly) {
        session->analytics_ = std::make_unique<analytics::MemoryAnalyticsSink>();
    } else {
        session->analyticsFile_ = session->dir_ / "analytics.jsonl";
        session->analytics_ = std::make_unique<analytics::JsonlAnalyticsSink>(session->analyticsFile_);
    }
    analytics::SetActive(session->analytics_.get());

    session->remote_ = std::make_unique<remote::DesktopRemote>(
        remote::RemoteSources::ForDesktop(options.remoteFile), options.remoteBehaviour);
    remote::SetActive(session->remote_.get());
    // The network does not stop while a video pauses the game: the unscaled clock.
    remote::DesktopRemote* r = session->remote_.get();
    engine.AddInputPhase([r] { r->Pump(engine::Time::unscaledTime); });

    if (!options.memoryOnly) {
        notify::DesktopNotifications::Options reminders;
        reminders.listFile = session->dir_ / "reminders.json";
        reminders.useScheduler = options.scheduleReminders;
        // One set of timers per save folder.
        reminders.unitPrefix = "quillmore-reminder-" +
                               std::to_string(std::hash<std::string>{}(session->dir_.string()) % 1000000);
        session->reminders_ = std::make_unique<notify::DesktopNotifications>(std::move(reminders));
        notify::SetActive(session->reminders_.get());
    }

    scenes::RegisterGameScenes();
    return session;
}

void GameSession::EndOfFrame() {
    if (!device::PlatformAsksForSaves()) store_->Commit();
    if (sqlite_ && sqlite_->TimesRemoved() > removalsSeen_) NoticeRemovedFolder();
    if (!sqlite_ || savingNoticeShown_ || !sqlite_->WritesFailing()) return;
    // Once a session is enough: the game keeps trying, and says so in the log when it works again.
    savingNoticeShown_ = true;
    if (showNotices_)
        scenes::ShowNotice(kSavingFailedTitle,
                           "Your progress cannot be saved right now (" +
                               sqlite_->WriteError().substr(0, 120) +
                               "). Keep playing: everything is kept in memory and saved as soon as the disk "
                               "allows it.");
}

void GameSession::NoticeRemovedFolder() {
    const bool first = removalsSeen_ == 0;
    removalsSeen_ = sqlite_->TimesRemoved();
    // The lock went with the old folder: take it again on the new one.
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    std::string error;
    lock_.reset();
    lock_ = store::SaveFolderLock::Acquire(dir_, error);
    if (!lock_) spdlog::error("The save folder {} could not be locked again: {}", dir_.string(), error);
    if (first && showNotices_)
        scenes::ShowNotice(
            "Your saved game was removed",
            "The folder of your saved game (" + dir_.string().substr(0, 120) +
                ") was removed while you played. Everything up to now has been saved there again.");
}

bool GameSession::SavingFails() const {
    return sqlite_ && (sqlite_->WritesFailing() || sqlite_->NeverWrites());
}

GameSession::~GameSession() {
    device::RemoveLeavingHook(leavingHook_);
    engine::Engine::Get().Shutdown();  // the last wallet schedules the reminders on its way out
    if (reminders_) reminders_->Deliver();
    notify::SetActive(nullptr);
    if (store_) store_->Flush();
    engine::Engine::Get().Reset();
    remote::SetActive(nullptr, nullptr);
    analytics::SetActive(nullptr);
    store::SetActive(nullptr);
}

}  // namespace quill::app
