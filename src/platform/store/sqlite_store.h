/** @file sqlite_store.h The saved game on disk: an SQLite file, written behind the frame. */
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/store/save_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quill::store {

/**
 * Loads the whole file into memory when opened; each commit becomes one transaction, written by a
 * background thread (or at once, where threads are not available). A file that cannot be read is
 * never overwritten: it is moved aside, the game starts fresh and RecoveryMessage() says so.
 * A failed write is logged and tried again with the next commit; memory keeps every change.
 */
class SqliteStore : public SaveStore {
  public:
    enum class Writer : uint8_t { Background, Synchronous };

    struct Options {
        Writer writer = Writer::Background;
        // How long a write waits for another process holding the file before it gives up and
        // retries with the next commit.
        int busyTimeoutMs = 2000;
    };

    explicit SqliteStore(std::filesystem::path file, Options options);
    explicit SqliteStore(std::filesystem::path file, Writer writer = Writer::Background)
        : SqliteStore(std::move(file), Options{writer}) {}
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    /** For the player, when the save found at start could not be used (or cannot be kept). */
    const std::optional<std::string>& RecoveryMessage() const { return recoveryMessage_; }
    /** Where an unreadable save was moved, if one was. */
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return movedAside_; }
    /** False when this session runs on memory only (the file is in use or cannot be created). */
    bool Persistent() const { return db_ != nullptr; }
    /** True while the latest write attempt failed and its changes wait for the next commit. */
    bool WritesFailing() const { return writesFailing_.load(); }

    /** A consistent copy of the file, "save-backup-YYYYMMDD-HHMMSS.db" beside it (VACUUM INTO). */
    bool BackUp(std::string& copy, std::string& error) override;

  protected:
    void Persist(ChangeSet changes) override;
    void WaitPersisted() override;

  private:
    enum class OpenResult : uint8_t { Ok, Unreadable, InUse, CannotCreate };

    // Every write not yet on disk, coalesced per key so a long failure keeps it bounded.
    struct Backlog {
        bool deleteAll = false;
        std::map<std::string, std::optional<StoredValue>> ops;  // nothing = delete
        bool Empty() const { return !deleteAll && ops.empty(); }
        void Add(ChangeSet&& changes);
    };

    OpenResult Open(std::string& reason);
    OpenResult Load(std::string& reason);
    void CloseDb();
    void MoveAside(const std::string& reason);
    bool PrepareStatements();
    /** Writes sets in order in one transaction; on failure keeps them in backlog_. */
    void WriteBatch(std::deque<ChangeSet>& batch);
    bool WriteOps(const Backlog& ops, std::string& error);
    void WriterLoop();

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::optional<std::string> recoveryMessage_;
    std::optional<std::filesystem::path> movedAside_;

    // Writer side: backlog_ belongs to whichever thread writes (the writer, or the caller in
    // synchronous mode).
    Backlog backlog_;
    std::atomic<bool> writesFailing_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<ChangeSet> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace quill::store
