/** @file game_session.h What a run of the game sets up around the engine: the saved game, services and
 * scenes. */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/analytics_sink.h"
#include "platform/notify/desktop_notifications.h"
#include "platform/remote/desktop_remote.h"
#include "platform/store/save_folder_lock.h"
#include "platform/store/save_store.h"
#include "platform/store/sqlite_store.h"

namespace quill::app {

/**
 * Opens the saved game (a file under the save folder, or memory only), makes it the active
 * store, commits it at the end of every frame and registers the scenes. Sets up the remote
 * services (answered once per frame, before the frame's updates) and the analytics sink: a
 * JSON Lines file beside the save, or memory for a memory-only session; and the reminders,
 * listed in "reminders.json" beside the save. Closing flushes and hands the reminders over.
 * The game starts by loading the boot scene, build index 0.
 */
class GameSession {
  public:
    struct Options {
        std::optional<std::filesystem::path> saveDir;
        bool memoryOnly = false;
        /** A remote tuning document read over the bundled one (--remote FILE). */
        std::optional<std::filesystem::path> remoteFile;
        /** How the remote services misbehave (tests, the developer panel). */
        remote::RemoteBehaviour remoteBehaviour;
        /** Hand the return reminders to the desktop's scheduler at the end (off for scripted runs). */
        bool scheduleReminders = true;
    };
    /**
     * Returns nothing and says why when no save can be opened at all, or when another copy of the
     * game is running on the same save folder. Values the save holds that play cannot produce are
     * set aside before anything reads them.
     */
    static std::unique_ptr<GameSession> Open(const Options& options, std::string& error);
    ~GameSession();

    static constexpr const char* kSavingFailedTitle = "Saving failed";

    store::SaveStore& store() { return *store_; }
    /** The title of the notice for recoveryMessage(). */
    const std::string& recoveryTitle() const { return recoveryTitle_; }
    /** Shows the "Saving failed" notice in the window when saving starts failing (once). */
    void ShowNotices(bool show) { showNotices_ = show; }
    /** True when the latest changes are not on disk (writes failing, or a session without saving). */
    bool SavingFails() const;
    /** A message for the player when the old save could not be read and was moved aside. */
    const std::optional<std::string>& recoveryMessage() const { return recovery_; }
    const std::filesystem::path& saveDir() const { return dir_; }
    remote::DesktopRemote& remote() { return *remote_; }
    analytics::AnalyticsSink& analytics() { return *analytics_; }
    /** Where the analytics events go; empty for a memory-only session. */
    const std::filesystem::path& analyticsFile() const { return analyticsFile_; }

  private:
    GameSession() = default;
    void EndOfFrame();
    /** The save folder was removed while the game ran (the store writes it again): say so once, lock anew. */
    void NoticeRemovedFolder();

    std::unique_ptr<store::SaveFolderLock> lock_;
    std::unique_ptr<store::SaveStore> store_;
    store::SqliteStore* sqlite_ = nullptr;  // store_, when the save is a file
    std::optional<std::string> recovery_;
    std::string recoveryTitle_ = "Your saved game could not be read";
    bool showNotices_ = false;
    bool savingNoticeShown_ = false;
    int removalsSeen_ = 0;
    std::filesystem::path dir_;
    std::unique_ptr<remote::DesktopRemote> remote_;
    std::unique_ptr<analytics::AnalyticsSink> analytics_;
    std::filesystem::path analyticsFile_;
    std::unique_ptr<notify::DesktopNotifications> reminders_;
    int leavingHook_ = 0;
};

}  // namespace quill::app
