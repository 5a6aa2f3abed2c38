/** @file sqlite_store.h The saved game on disk: an SQLite file, written behind the frame. */
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/save_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quill::store {

/**
 * Loads the whole file into memory when opened; each commit becomes one transaction, written by a
 * background thread (or at once, where threads are not available).
 *
 * A file is set aside only when it is truly damaged (it fails the full integrity check, is not a
 * database, or holds another layout): it is renamed, never overwritten, and the values that can
 * still be read are carried into the new save. A file that cannot be opened or written for
 * reasons of the machine (full disk, read-only folder, I/O errors) is read from a copy when it
 * cannot be read in place, the game plays on from memory, and every change is written as soon as
 * the file can be written again (tried with each commit and at least every retryEvery).
 * A single stored value whose type tag does not match what it holds is set aside under
 * "<key>,Unreadable" and the rest of the save loads.
 */
class SqliteStore : public SaveStore {
  public:
    enum class Writer : uint8_t { Background, Synchronous };

    struct Options {
#ifdef __EMSCRIPTEN__
        // A web page has threads only when its server sends special headers: each commit is written at once.
        Writer writer = Writer::Synchronous;
#else
        Writer writer = Writer::Background;
#endif
        // How long a write waits for another process holding the file before it gives up and
        // retries with the next commit.
        int busyTimeoutMs = 2000;
        // The SQLite VFS the file is opened with; empty for the default one. Tests pass one that
        // fails on cue (full disk, read-only folder, I/O errors).
        std::string vfs;
        // How often a save that cannot be written is tried again while no commit asks.
        std::chrono::milliseconds retryEvery{1000};
        // How often the journal is copied into the file (on the writer's thread): a journal lost or
        // damaged costs at most this much play.
        std::chrono::milliseconds checkpointEvery{5000};
        // Keep rotating copies of the good save beside it (see kBackupSlots); the game's session
        // turns this on.
        bool backups = false;
        // Only look: the file is read from a copy and nothing beside it is ever written, moved or
        // created, damaged or not (an export). RecoveryMessage() says why when it cannot be read.
        bool inspectOnly = false;
    };

    /**
     * The rotating backups: a copy written beside the save after each interval of play, in its
     * own slot, so there is always a copy at most one, ten and sixty minutes old. A copy is made
     * only right after a successful write, from the file, and replaces its slot in one rename.
     */
    struct BackupSlot {
        const char* suffix;  // after the save's file name
        std::chrono::seconds every;
    };
    static constexpr BackupSlot kBackupSlots[] = {
        {".backup-1min", std::chrono::seconds(60)},
        {".backup-10min", std::chrono::seconds(600)},
        {".backup-60min", std::chrono::seconds(3600)},
    };

    explicit SqliteStore(std::filesystem::path file, Options options);
    explicit SqliteStore(std::filesystem::path file, Writer writer = Writer::Background)
        : SqliteStore(std::move(file), WithWriter(writer)) {}
    static Options WithWriter(Writer writer) {
        Options o;
        o.writer = writer;
        return o;
    }
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    /** For the player, when the save found at start could not be used (or cannot be kept). */
    const std::optional<std::string>& RecoveryMessage() const { return recoveryMessage_; }
    /** Where an unreadable save was moved, if one was. */
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return movedAside_; }
    /** How many values of a damaged file were carried into the new save. */
    size_t CarriedOver() const { return carriedOver_; }
    /** True while the file is open for writing; false while waiting for it or playing without saving. */
    bool Persistent() const { return open_.load(); }
    /** True when this session will never write (the file is damaged and could not be set aside, or in use).
     */
    bool NeverWrites() const { return neverWrite_; }
    /** True while the latest write attempt failed and its changes wait for the next try. */
    bool WritesFailing() const { return writesFailing_.load(); }
    /** Why the latest write attempt failed (empty while writes succeed). */
    std::string WriteError() const;
    /**
     * How many times the file (or its whole folder) was found removed while the game ran; each
     * time the folder is made again and the whole save written from memory.
     */
    int TimesRemoved() const { return timesRemoved_.load(); }

    /**
     * Writes a clean copy of the save as it is on disk to target (replacing it in one rename) and
     * waits for it; false with why when it cannot. Pending changes are flushed first.
     */
    bool CopyTo(const std::filesystem::path& target, std::string& why);

    /** A consistent copy of the file, "save-backup-YYYYMMDD-HHMMSS.db" beside it (VACUUM INTO). */
    bool BackUp(std::string& copy, std::string& error) override;
    bool KeepBeforeImport(std::string& copy, std::string& error) override;

    // Damaged: the file itself is bad. InUse: another process holds it. Unavailable: the machine
    // refuses (disk full, read-only, I/O error); the file may well be fine.
    enum class OpenResult : uint8_t { Ok, Damaged, InUse, Unavailable };
    static OpenResult ResultOf(int rc);

    /**
     * How a load judges a saved game given as its bytes, with no file and nothing written: damaged
     * or not (and why), the values it keeps, the ones it sets aside (key, why) and, for a damaged
     * one, the values a new save carries over. The loader's fuzz target runs every input through
     * this and only some through the files; the game loads through the constructor.
     */
    struct Judgement {
        OpenResult result = OpenResult::Ok;
        std::string reason;
        std::vector<std::pair<std::string, StoredValue>> values;
        std::vector<std::pair<std::string, std::string>> setAside;
    };
    static Judgement Judge(std::string_view bytes);

  protected:
    void Persist(ChangeSet changes) override;
    void WaitPersisted() override;
    bool WantsEverything() override { return fileLost_.exchange(false); }

  private:
    enum class LoadMode : uint8_t { Keep, VerifyOnly };

    // Every write not yet on disk, coalesced per key so a long failure keeps it bounded.
    struct Backlog {
        bool deleteAll = false;
        std::map<std::string, std::optional<StoredValue>> ops;  // nothing = delete
        bool Empty() const { return !deleteAll && ops.empty(); }
        void Add(ChangeSet&& changes);
    };

    OpenResult Open(const std::filesystem::path& file, LoadMode mode, const std::string& vfs,
                    std::string& reason);
    OpenResult Load(LoadMode mode, std::string& reason);
    /** Puts the open file into WAL mode; false (rc says why) only when another process holds it. */
    bool UseWal(int& rc);
    /** Gives the rows that have none (a save from before the checksums, or a value another build wrote)
     * their checksums, and the file the triggers that keep them honest, once. */
    void AddChecksums(const std::vector<std::pair<std::string, StoredValue>>& rows,
                      const std::vector<size_t>& unchecked);
    /** Reads a copy of the file made in the temporary folder, when the file cannot be opened in place. */
    OpenResult LoadFromCopy(std::string& reason);
    /** Reads every row that can still be read from a damaged file into salvaged_. */
    void Salvage();
    /** Reads the rows of file into salvaged_; false when SQLite will not read the table at all. */
    bool SalvageFrom(const std::filesystem::path& file, const char* vfs);
    /** Puts the rows read into memory (as changes to write when carry) and sets the bad ones aside. */
    void KeepRows(std::vector<std::pair<std::string, StoredValue>>& rows, bool carry);
    void CloseDb();
    void MoveAside(const std::string& reason);
    /** A name beside the save for a damaged file, never one already taken. */
    std::filesystem::path FreeAsideName() const;
    /** The journal holds commits SQLite would drop: keep a copy of both files aside and say so. */
    void KeepDamagedJournal(const std::string& why);
    bool PrepareStatements();
    /** Tries to open the file for writing again after the machine refused it; true when open. */
    bool Reopen();
    /** Writes sets in order in one transaction; on failure keeps them in backlog_. */
    void WriteBatch(std::deque<ChangeSet>& batch, bool retry);
    bool WriteOps(const Backlog& ops, std::string& error, int& rc);
    void NoteFailure(const std::string& error);
    bool CopyOnWriterSide(const std::filesystem::path& target, std::string& why);
    void BackUpWhenDue();
    /** After a write: the file is gone (its folder removed, or it was deleted); writes wait for a full set.
     */
    void NoticeRemoval();
    void WriterLoop();

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* putSum_ = nullptr;  // the values' checksums, in the "checks" table
    sqlite3_stmt* eraseSum_ = nullptr;
    sqlite3_stmt* eraseSums_ = nullptr;
    std::optional<std::string> recoveryMessage_;
    std::optional<std::filesystem::path> movedAside_;
    std::vector<std::pair<std::string, StoredValue>> salvaged_;   // rows read from a damaged file
    std::vector<std::pair<std::string, std::string>> badValues_;  // key, why: set aside after loading
    size_t carriedOver_ = 0;
    std::atomic<bool> open_{false};
    std::atomic<bool> neverWrite_{false};  // set by the writer when the file turns bad
    bool expectFresh_ = false;             // waiting to create a file that did not exist

    // Writer side: backlog_ belongs to whichever thread writes (the writer, or the caller in
    // synchronous mode).
    Backlog backlog_;
    bool waiting_ = false;  // the file could not be opened for writing; Reopen() is tried
    std::chrono::steady_clock::time_point lastTry_{};
    std::atomic<bool> writesFailing_{false};
    std::atomic<bool> fileLost_{false};  // set by the writer, taken by the next commit
    std::atomic<int> timesRemoved_{0};
    bool holdForRewrite_ = false;  // writer side: the file was lost, nothing is written until a full set
    std::atomic<bool> finalTry_{false};
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point checkpointed_ = started_;
    std::chrono::steady_clock::time_point backedUp_[std::size(kBackupSlots)] =
        {};  // closing: try to reopen whatever the time since the last try
    mutable std::mutex errorMutex_;
    std::string writeError_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<ChangeSet> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace quill::store
