/** @file sqlite_store.cpp Loading, moving aside and background writing of the SQLite saved game. */
#include "platform/store/sqlite_store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

namespace quill::store {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// The value column has no declared type, so SQLite keeps each value in the class it was bound
// with (a text "005123" stays text, a float stays real).
constexpr const char* kCreateSchema =
    "CREATE TABLE save(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/** Runs a statement that yields one row with one column, or nothing on failure. */
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    std::optional<std::string> out;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        out = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out = std::string();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return out;
}

std::string LocalStampForFileName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

bool AnyExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

void SqliteStore::Backlog::Add(ChangeSet&& changes) {
    if (changes.deleteAll) {
        deleteAll = true;
        ops.clear();
    }
    for (std::string& key : changes.deletes) ops.insert_or_assign(std::move(key), std::nullopt);
    for (auto& [key, value] : changes.writes) ops.insert_or_assign(std::move(key), std::move(value));
}

SqliteStore::SqliteStore(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options) {
    std::string reason;
    OpenResult result = Open(reason);
    if (result == OpenResult::Unreadable) {
        MoveAside(reason);
        if (!movedAside_) {
            *recoveryMessage_ += " This session is played without saving.";
            return;
        }
        result = Open(reason);
    }
    if (result == OpenResult::InUse) {
        recoveryMessage_ =
            "Your saved game is in use by another copy of Quillmore. This session is played without "
            "saving; close the other copy and start again to keep your progress.";
        spdlog::error("The saved game {} is locked by another process ({}); playing without saving.",
                      file_.string(), reason);
    } else if (result != OpenResult::Ok) {
        std::string before = recoveryMessage_ ? *recoveryMessage_ + " " : std::string();
        recoveryMessage_ = before + "A new saved game cannot be created at " + file_.string() +
                           ", so this session is played without saving.";
        spdlog::error("Cannot create the saved game {} ({}); playing without saving.", file_.string(),
                      reason);
    }
    if (db_ && options_.writer == Writer::Background) writer_ = std::thread([this] { WriterLoop(); });
}

SqliteStore::~SqliteStore() {
    Flush();
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        writer_.join();
    }
    if (!backlog_.Empty())
        spdlog::error("The last changes to the saved game {} could not be written and are lost.",
                      file_.string());
    CloseDb();
}

SqliteStore::OpenResult SqliteStore::Open(std::string& reason) {
    const bool existed = AnyExists(file_);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (existed ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDb();
        if (!existed) return OpenResult::CannotCreate;
        return IsBusy(rc) ? OpenResult::InUse : OpenResult::Unreadable;
    }
    OpenResult result = Load(reason);
    if (result == OpenResult::Ok && !PrepareStatements()) {
        reason = sqlite3_errmsg(db_);
        result = existed ? OpenResult::Unreadable : OpenResult::CannotCreate;
    }
    if (result != OpenResult::Ok) CloseDb();
    return result;
}

SqliteStore::OpenResult SqliteStore::Load(std::string& reason) {
    auto fail = [&](int rc, std::string why) {
        reason = std::move(why);
        return IsBusy(rc) ? OpenResult::InUse : OpenResult::Unreadable;
    };
    // Nothing may be written into a file until it has proved readable: no checkpoint on close.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

    int rc = SQLITE_OK;
    auto check = QueryText(db_, "PRAGMA quick_check", rc);
    if (!check) return fail(rc, sqlite3_errmsg(db_));
    if (*check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + *check);

    auto tables = QueryText(db_, "SELECT count(*) FROM sqlite_master", rc);
    if (!tables) return fail(rc, sqlite3_errmsg(db_));
    auto version = QueryText(db_, "PRAGMA user_version", rc);
    if (!version) return fail(rc, sqlite3_errmsg(db_));
    if (*tables == "0" && *version == "0") {
        rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return IsBusy(rc) ? OpenResult::InUse : OpenResult::CannotCreate;
        }
    } else {
        if (*version != std::to_string(kSchemaVersion))
            return fail(SQLITE_FORMAT, "unknown layout version " + *version);
        sqlite3_stmt* info = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(save)", -1, &info, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
        std::vector<std::string> columns;
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(info, 1);
            columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        }
        sqlite3_finalize(info);
        if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
        if (columns != std::vector<std::string>{"key", "type", "value"})
            return fail(SQLITE_FORMAT, "the table of saved values is missing or has other columns");
    }

    // Read everything before keeping anything, so a bad row leaves memory empty.
    std::vector<std::pair<std::string, StoredValue>> rows;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM save", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    std::string bad;
    while (bad.empty() && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT ||
            sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
            bad = "a row without a proper key or type";
            break;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int64_t type = sqlite3_column_int64(select, 1);
        const int storage = sqlite3_column_type(select, 2);
        StoredValue v;
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            int64_t i = sqlite3_column_int64(select, 2);
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
                bad = "the value of \"" + key + "\" is out of range";
                break;
            }
            v.type = StoredValue::Type::Int;
            v.i = static_cast<int32_t>(i);
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            v.type = StoredValue::Type::Float;
            v.f = static_cast<float>(sqlite3_column_double(select, 2));
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL; give back what was written.
            v.type = StoredValue::Type::Float;
            v.f = std::numeric_limits<float>::quiet_NaN();
        } else if (type == kTypeText && storage == SQLITE_TEXT) {
            v.type = StoredValue::Type::Text;
            v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                          static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        } else {
            bad = "the value of \"" + key + "\" cannot be read";
            break;
        }
        rows.emplace_back(std::move(key), std::move(v));
    }
    sqlite3_finalize(select);
    if (!bad.empty()) return fail(SQLITE_FORMAT, bad);
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));

    // WAL keeps the file whole if the game dies mid-write; NORMAL syncs at checkpoints, which is
    // crash-safe and keeps sixty commits a second cheap. A read-only file stays readable; its
    // writes fail later and are retried.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY) {
        if (IsBusy(rc)) return fail(rc, sqlite3_errmsg(db_));
        spdlog::warn("The saved game {} keeps its journal mode: {}", file_.string(), sqlite3_errmsg(db_));
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    for (auto& [key, value] : rows) LoadEntry(std::move(key), std::move(value));
    spdlog::info("Loaded the saved game {} ({} values).", file_.string(), rows.size());
    return OpenResult::Ok;
}

bool SqliteStore::PrepareStatements() {
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO save(key, type, value) VALUES(?1, ?2, ?3)", -1,
                              &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM save WHERE key = ?1", -1, &erase_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM save", -1, &eraseAll_, nullptr) == SQLITE_OK;
}

void SqliteStore::CloseDb() {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStore::MoveAside(const std::string& reason) {
    const std::string base = file_.string() + ".unreadable-" + LocalStampForFileName();
    std::filesystem::path aside = base;
    for (int n = 2; AnyExists(aside) || AnyExists(WithSuffix(aside, "-wal")); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        recoveryMessage_ = "Your saved game at " + file_.string() +
                           " could not be read and could not be set aside (" + ec.message() +
                           "). It has been left untouched.";
        spdlog::error("The saved game {} cannot be read ({}) nor moved aside ({}); it is left untouched.",
                      file_.string(), reason, ec.message());
        return;
    }
    // The journal files belong to the old save; beside a new one they would be replayed into it.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = WithSuffix(file_, side);
        if (!AnyExists(from)) continue;
        std::filesystem::rename(from, WithSuffix(aside, side), ec);
        if (ec) spdlog::error("Could not move {} aside: {}", from.string(), ec.message());
    }
    movedAside_ = aside;
    recoveryMessage_ =
        "Your saved game could not be read, so a new game has started. The old file was kept as " +
        aside.string() + ".";
    spdlog::error("The saved game {} cannot be read ({}); it was moved to {} and a new game starts.",
                  file_.string(), reason, aside.string());
}

void SqliteStore::Persist(ChangeSet changes) {
    if (!db_) return;  // playing without saving: memory holds everything
    if (options_.writer == Writer::Synchronous) {
        std::deque<ChangeSet> batch;
        batch.push_back(std::move(changes));
        WriteBatch(batch);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(changes));
    }
    wake_.notify_one();
}

void SqliteStore::WaitPersisted() {
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SqliteStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything handed over is written
        std::deque<ChangeSet> batch;
        batch.swap(queue_);
        busy_ = true;
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void SqliteStore::WriteBatch(std::deque<ChangeSet>& batch) {
    // Frames that queued up while the disk was slow go out together; every transaction still
    // leaves the file at the state of one whole commit.
    for (ChangeSet& c : batch) backlog_.Add(std::move(c));
    batch.clear();
    std::string error;
    if (WriteOps(backlog_, error)) {
        backlog_ = Backlog{};
        if (writesFailing_.exchange(false)) spdlog::info("Saving the game works again ({}).", file_.string());
        return;
    }
    if (!writesFailing_.exchange(true))
        spdlog::error(
            "Could not save the game to {} ({}); the changes are kept and saved with the next commit.",
            file_.string(), error);
}

bool SqliteStore::WriteOps(const Backlog& ops, std::string& error) {
    auto failed = [&](bool rollback) {
        error = sqlite3_errmsg(db_);
        if (rollback) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    auto run = [](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed(false);
    if (ops.deleteAll && !run(eraseAll_)) return failed(true);
    for (const auto& [key, value] : ops.ops) {
        if (!value) {
            sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!run(erase_)) return failed(true);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        switch (value->type) {
            case StoredValue::Type::Int:
                sqlite3_bind_int(upsert_, 2, kTypeInt);
                sqlite3_bind_int(upsert_, 3, value->i);
                break;
            case StoredValue::Type::Float:
                sqlite3_bind_int(upsert_, 2, kTypeFloat);
                sqlite3_bind_double(upsert_, 3, value->f);
                break;
            case StoredValue::Type::Text:
                sqlite3_bind_int(upsert_, 2, kTypeText);
                sqlite3_bind_text(upsert_, 3, value->text.data(), static_cast<int>(value->text.size()),
                                  SQLITE_STATIC);
                break;
        }
        if (!run(upsert_)) return failed(true);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed(true);
    return true;
}

bool SqliteStore::BackUp(std::string& copy, std::string& error) {
    copy.clear();
    Flush();
    if (!db_) return true;  // this session keeps its game in memory: the file is not ours to change
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = file_.stem().string() + "-backup-" + stamp;
    std::filesystem::path target = file_.parent_path() / (stem + file_.extension().string());
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = file_.parent_path() / (stem + "-" + std::to_string(n) + file_.extension().string());
    sqlite3_stmt* vacuum = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_bind_text(vacuum, 1, target.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK;
    ok = ok && sqlite3_step(vacuum) == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_finalize(vacuum);
    if (!ok) {
        std::filesystem::remove(target, ec);
        return false;
    }
    copy = target.string();
    spdlog::info("The saved game was copied to {}", copy);
    return true;
}

}  // namespace quill::store
