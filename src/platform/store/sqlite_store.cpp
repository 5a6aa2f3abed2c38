/** @file sqlite_store.cpp Loading, moving aside and background writing of the SQLite saved game. */
#include "platform/store/sqlite_store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/store/wal_check.h"

namespace quill::store {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// The value column has no declared type, so SQLite keeps each value in the class it was bound
// with (a text "005123" stays text, a float stays real).
constexpr const char* kCreateTables =
    "CREATE TABLE save(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE checks(key TEXT PRIMARY KEY NOT NULL, sum INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

/**
 * Beside every value, in a table of its own (so the layout of "save" stays what every build reads),
 * a 64-bit checksum of its key, type and value: a flipped bit that SQLite's own check lets through
 * changes a value, and the value then fails its checksum and is set aside like any damaged one.
 */
constexpr const char* kCreateChecks =
    "CREATE TABLE IF NOT EXISTS checks(key TEXT PRIMARY KEY NOT NULL, sum INTEGER NOT NULL) WITHOUT ROWID;";

/**
 * Kept in the file, so every writer runs them, an older build or the sqlite3 shell too: a value
 * written or removed loses its checksum. This build writes the checksum after the value; a writer
 * that knows nothing of them leaves the value without one, and it is read as it stands (and given
 * one) instead of being taken for a flipped bit. Each is stored as written here, which is how a
 * load sees that one is missing or reads otherwise.
 */
struct ChecksumTrigger {
    const char* name;
    const char* sql;
};
constexpr ChecksumTrigger kChecksumTriggers[] = {
    {"save_written",
     "CREATE TRIGGER save_written AFTER INSERT ON save BEGIN DELETE FROM checks WHERE key = NEW.key; END"},
    {"save_changed",
     "CREATE TRIGGER save_changed AFTER UPDATE ON save BEGIN "
     "DELETE FROM checks WHERE key = OLD.key OR key = NEW.key; END"},
    {"save_removed",
     "CREATE TRIGGER save_removed AFTER DELETE ON save BEGIN DELETE FROM checks WHERE key = OLD.key; END"},
};

/** A new save's whole layout, written in one transaction. */
std::string CreateSchemaSql() {
    std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateTables;
    for (const ChecksumTrigger& t : kChecksumTriggers) sql += std::string(t.sql) + ";";
    return sql + "COMMIT;";
}

int64_t ValueSum(std::string_view key, const StoredValue& v) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    mix(key.data(), key.size());
    const unsigned char type = static_cast<unsigned char>(v.type);
    mix(&type, 1);
    if (v.type == StoredValue::Type::Int) mix(&v.i, sizeof v.i);
    if (v.type == StoredValue::Type::Float) {
        const float f = std::isnan(v.f) ? std::numeric_limits<float>::quiet_NaN() : v.f;  // kept as NULL
        mix(&f, sizeof f);
    }
    if (v.type == StoredValue::Type::Text) mix(v.text.data(), v.text.size());
    return static_cast<int64_t>(h);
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

/** Why a file of size bytes that starts with head (its first 16 bytes) is no database, or nothing. */
std::optional<std::string> NotADatabaseHeader(std::string_view head, uintmax_t size) {
    static constexpr char kHeader[16] = "SQLite format 3";  // with its closing NUL: 16 bytes
    if (size == 0) return std::nullopt;
    if (size < sizeof kHeader)
        return "it is too short to be a saved game (" + std::to_string(size) + " bytes)";
    if (head.substr(0, sizeof kHeader) != std::string_view(kHeader, sizeof kHeader))
        return "it is not a saved game (no database header)";
    return std::nullopt;
}

/** Why the file (or one of its journal files) is not a plain file, or nothing. */
std::optional<std::string> NotAPlainFile(const std::filesystem::path& file) {
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(file.string() + side, ec);
        if (!std::filesystem::exists(status)) continue;
        const std::string what = *side ? std::string("its journal file ") + side : std::string("it");
        // Links are never followed in the save folder: a write through one lands outside it.
        if (std::filesystem::is_symlink(status)) return what + " is a link to another file";
        if (!std::filesystem::is_regular_file(status)) return what + " is not a plain file";
    }
    return std::nullopt;
}

/**
 * A path that is not a plain file, or a non-empty file without the database header, is damaged
 * whatever its size (SQLite would take a file of a few bytes for an empty database). Nothing when
 * the file is absent, empty, looks like a database or cannot be read here (SQLite will say why).
 */
std::optional<std::string> NotADatabase(const std::filesystem::path& file) {
    if (auto why = NotAPlainFile(file)) return why;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    if (size >= sizeof head && !in.read(head, sizeof head)) return std::nullopt;
    return NotADatabaseHeader(std::string_view(head, sizeof head), size);
}

enum class RowKind : uint8_t { Good, BadValue, NoKey };

/**
 * One row of the save table. A row whose value does not match its type tag gives BadValue with
 * the value as text in out (to be kept aside) and why; a row without a text key gives NoKey.
 */
RowKind DecodeRow(sqlite3_stmt* select, std::string& key, StoredValue& out, std::string& why) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) return RowKind::NoKey;
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
               static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const int storage = sqlite3_column_type(select, 2);
    const bool typed = sqlite3_column_type(select, 1) == SQLITE_INTEGER;
    const int64_t type = typed ? sqlite3_column_int64(select, 1) : -1;
    out = StoredValue{};
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        const int64_t i = sqlite3_column_int64(select, 2);
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
            out.type = StoredValue::Type::Int;
            out.i = static_cast<int32_t>(i);
            return RowKind::Good;
        }
        why = "is out of the 32-bit range";
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        out.type = StoredValue::Type::Float;
        out.f = static_cast<float>(sqlite3_column_double(select, 2));
        return RowKind::Good;
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL; give back what was written.
        out.type = StoredValue::Type::Float;
        out.f = std::numeric_limits<float>::quiet_NaN();
        return RowKind::Good;
    } else if (type == kTypeText && storage == SQLITE_TEXT) {
        out.type = StoredValue::Type::Text;
        out.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        return RowKind::Good;
    } else {
        why = "does not match its stored type";
    }
    out.type = StoredValue::Type::Text;
    const unsigned char* text = sqlite3_column_text(select, 2);
    out.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                    text ? static_cast<size_t>(sqlite3_column_bytes(select, 2)) : 0);
    return RowKind::BadValue;
}

using Rows = std::vector<std::pair<std::string, StoredValue>>;
using BadValues = std::vector<std::pair<std::string, std::string>>;  // key, why

/**
 * The first part of every load, inside its read transaction: the full integrity check, then the
 * layout. fresh tells an empty database (a new save) from one with the game's layout; anything
 * else is damaged.
 */
SqliteStore::OpenResult CheckFile(sqlite3* db, bool& fresh, std::string& reason) {
    auto fail = [&](int rc, std::string why) {
        reason = std::move(why);
        return SqliteStore::ResultOf(rc);
    };
    int rc = SQLITE_OK;
    // The full check: it also finds rows out of key order, which the quick one lets through.
    auto check = QueryText(db, "PRAGMA integrity_check(1)", rc);
    // The first read of the file: a plain error here ("unsupported file format", a header SQLite
    // will not read) is the file's, not the machine's.
    if (!check) return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc, sqlite3_errmsg(db));
    if (*check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + check->substr(0, 200));

    auto tables = QueryText(db, "SELECT count(*) FROM sqlite_master", rc);
    if (!tables) return fail(rc, sqlite3_errmsg(db));
    auto version = QueryText(db, "PRAGMA user_version", rc);
    if (!version) return fail(rc, sqlite3_errmsg(db));
    fresh = *tables == "0" && *version == "0";
    if (fresh) return SqliteStore::OpenResult::Ok;
    if (*version != std::to_string(kSchemaVersion))
        return fail(SQLITE_FORMAT, "unknown layout version " + version->substr(0, 20));
    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(save)", -1, &info, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(info, 1);
        columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db));
    if (columns != std::vector<std::string>{"key", "type", "value"})
        return fail(SQLITE_FORMAT, "the table of saved values is missing or has other columns");
    return SqliteStore::OpenResult::Ok;
}

/** The values' checksums by key, until the first row that cannot be read; SQLITE_DONE when all were
 * read (or there are none), else why not. */
int ReadSums(sqlite3* db, std::unordered_map<std::string, int64_t>& sums) {
    sqlite3_stmt* checks = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, sum FROM checks", -1, &checks, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(checks)) == SQLITE_ROW)
            if (sqlite3_column_type(checks, 0) == SQLITE_TEXT)
                sums[reinterpret_cast<const char*>(sqlite3_column_text(checks, 0))] =
                    sqlite3_column_int64(checks, 1);
    } else {
        rc = SQLITE_DONE;  // a save from before the checksums
    }
    sqlite3_finalize(checks);
    return rc;
}

/**
 * Every value of a checked file with its checksum compared: a value that does not match its type
 * or its checksum goes to bad (and stays in rows, to be kept aside), one without a checksum to
 * unchecked; keyless counts the rows without a text key, which are skipped.
 */
SqliteStore::OpenResult ReadValues(sqlite3* db, Rows& rows, std::vector<size_t>& unchecked, BadValues& bad,
                                   size_t& keyless, std::string& reason) {
    std::unordered_map<std::string, int64_t> sums;
    int rc = ReadSums(db, sums);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return SqliteStore::ResultOf(rc);
    }
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM save", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return SqliteStore::ResultOf(rc);
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key, why;
        StoredValue v;
        const RowKind kind = DecodeRow(select, key, v, why);
        if (kind == RowKind::NoKey) {
            ++keyless;
            continue;
        }
        if (kind == RowKind::BadValue) {
            bad.emplace_back(key, why);
        } else if (const auto sum = sums.find(key); sum == sums.end()) {
            unchecked.push_back(rows.size());
        } else if (sum->second != ValueSum(key, v)) {
            bad.emplace_back(key, "does not match its checksum");
        }
        rows.emplace_back(std::move(key), std::move(v));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return SqliteStore::ResultOf(rc);
    }
    return SqliteStore::OpenResult::Ok;
}

/** What a damaged file's table still gives, up to its first damaged page; false when SQLite will not
 * read the table at all. */
bool SalvageRows(sqlite3* db, Rows& rows, BadValues& bad) {
    constexpr const char* kSelect = "SELECT key, type, value FROM save";
    sqlite3_stmt* select = nullptr;
    bool readable = sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr) == SQLITE_OK;
    if (!readable && std::string_view(sqlite3_errmsg(db)).starts_with("malformed database schema")) {
        // SQLite will not read a layout whose text is damaged (a trigger naming a table that is
        // not there): with the layout writable it passes over the entries it cannot read, and
        // this connection only reads. Damaged pages are still refused.
        sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
        readable = sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr) == SQLITE_OK;
    }
    if (readable) {
        // The checksums that can still be read hold for what is carried over too.
        std::unordered_map<std::string, int64_t> sums;
        ReadSums(db, sums);
        // Rows come until the first damaged page; what came before it is kept.
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::string key, why;
            StoredValue v;
            const RowKind kind = DecodeRow(select, key, v, why);
            if (kind == RowKind::NoKey) continue;
            if (kind == RowKind::BadValue) {
                bad.emplace_back(key, why);
            } else if (const auto sum = sums.find(key);
                       sum != sums.end() && sum->second != ValueSum(key, v)) {
                bad.emplace_back(key, "does not match its checksum");
            }
            rows.emplace_back(std::move(key), std::move(v));
        }
    }
    sqlite3_finalize(select);
    return readable;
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

SqliteStore::OpenResult SqliteStore::ResultOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::InUse;
        default:  // full, read-only, cannot open, I/O error, out of memory: the machine, not the file
            return OpenResult::Unavailable;
    }
}

SqliteStore::SqliteStore(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(std::move(options)) {
    const bool existed = AnyExists(file_);
    std::string reason;
    if (options_.inspectOnly) {
        neverWrite_ = true;
        if (!existed) return;
        auto why = NotADatabase(file_);
        if (!why && LoadFromCopy(reason) != OpenResult::Ok) why = reason;
        if (why) recoveryMessage_ = "The saved game " + file_.string() + " cannot be read (" + *why + ").";
        return;
    }
    std::optional<std::string> damagedJournal;
    if (!NotAPlainFile(file_)) damagedJournal = DamagedJournal(WithSuffix(file_, "-wal"));
    if (damagedJournal) KeepDamagedJournal(*damagedJournal);
    OpenResult result = Open(file_, LoadMode::Keep, options_.vfs, reason);
    if (result == OpenResult::Damaged) {
        Salvage();
        MoveAside(reason);
        if (!movedAside_) {
            // Left in place: play on what could be read, and never write over it.
            neverWrite_ = true;
            KeepRows(salvaged_, /*carry=*/false);
            *recoveryMessage_ += " This session is played without saving.";
            return;
        }
        // The new save's own load must not take the salvaged values' verdicts for its own.
        auto salvagedBad = std::move(badValues_);
        badValues_.clear();
        result = Open(file_, LoadMode::Keep, options_.vfs, reason);
        badValues_ = std::move(salvagedBad);
        KeepRows(salvaged_, /*carry=*/true);
        if (carriedOver_ > 0)
            recoveryMessage_ = "Your saved game was damaged, so it was set aside and a new save holds the " +
                               std::to_string(carriedOver_) +
                               " values that could still be read. The old file was kept as " +
                               movedAside_->string() + ".";
    }
    if (result == OpenResult::InUse) {
        neverWrite_ = true;
        recoveryMessage_ =
            "Your saved game is in use by another copy of Quillmore. This session is played without "
            "saving; close the other copy and start again to keep your progress.";
        spdlog::error("The saved game {} is locked by another process ({}); playing without saving.",
                      file_.string(), reason);
    } else if (result == OpenResult::Unavailable && existed && !movedAside_) {
        // The file may be perfectly good: read it from a copy, and write once the machine allows.
        std::string copyReason;
        const OpenResult copy = LoadFromCopy(copyReason);
        if (copy == OpenResult::Ok) {
            waiting_ = true;
            recoveryMessage_ = "Your saved game cannot be written right now (" + reason +
                               "). You play on from where you were; the game keeps trying and saves "
                               "everything as soon as it can.";
            spdlog::error(
                "The saved game {} cannot be opened for writing ({}); it was read from a copy and "
                "is written as soon as it can be.",
                file_.string(), reason);
        } else {
            neverWrite_ = true;
            recoveryMessage_ = "Your saved game cannot be read right now (" + reason +
                               "). It has been left untouched, and this session is played without saving.";
            spdlog::error("The saved game {} cannot be read ({}; a copy: {}); it is left untouched.",
                          file_.string(), reason, copyReason);
        }
        NoteFailure(reason);
    } else if (result != OpenResult::Ok) {
        waiting_ = true;
        expectFresh_ = true;
        std::string before = recoveryMessage_ ? *recoveryMessage_ + " " : std::string();
        recoveryMessage_ = before + "A new saved game cannot be created at " + file_.string() + " (" +
                           reason +
                           "), so this session is played without saving for now; the game keeps trying.";
        spdlog::error("Cannot create the saved game {} ({}); playing from memory until it can be.",
                      file_.string(), reason);
        NoteFailure(reason);
    }
    // What SQLite kept of a damaged journal goes into the file at once, and the journal starts over:
    // the frames left behind the damage must never be read as part of a later journal.
    if (damagedJournal && db_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    open_ = db_ != nullptr;
    lastTry_ = std::chrono::steady_clock::now();
    if (!neverWrite_ && options_.writer == Writer::Background)
        writer_ = std::thread([this] { WriterLoop(); });
}

SqliteStore::~SqliteStore() {
    finalTry_ = true;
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

std::string SqliteStore::WriteError() const {
    std::lock_guard lock(errorMutex_);
    return writeError_;
}

SqliteStore::OpenResult SqliteStore::Open(const std::filesystem::path& file, LoadMode mode,
                                          const std::string& vfs, std::string& reason) {
    if (auto why = NotADatabase(file)) {
        reason = *why;
        return OpenResult::Damaged;
    }
    const bool existed = AnyExists(file);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW |
                (existed ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDb();
        return ResultOf(rc);
    }
    OpenResult result = Load(mode, reason);
    if (result == OpenResult::Ok && !PrepareStatements()) {
        reason = sqlite3_errmsg(db_);
        result = ResultOf(sqlite3_errcode(db_));
    }
    if (result != OpenResult::Ok) CloseDb();
    return result;
}

bool SqliteStore::UseWal(int& rc) {
    // WAL keeps the file whole if the game dies mid-write; NORMAL syncs at checkpoints, which is
    // crash-safe and keeps sixty commits a second cheap. A read-only file stays readable; its
    // writes fail later and are retried. False only when another process holds the file.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_READONLY) return true;
    if (ResultOf(rc) == OpenResult::InUse) return false;
    spdlog::warn("The saved game {} keeps its journal mode: {}", file_.string(), sqlite3_errmsg(db_));
    return true;
}

SqliteStore::OpenResult SqliteStore::Load(LoadMode mode, std::string& reason) {
    auto fail = [&](int rc, std::string why) {
        reason = std::move(why);
        return ResultOf(rc);
    };
    // Nothing may be written into a file until it has proved readable: no checkpoint on close.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

    // The check and every read below see one state of the file, in one read transaction: one
    // lock for the whole load rather than one per statement.
    int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    struct EndRead {
        sqlite3* db;
        ~EndRead() {
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } endRead{db_};

    bool fresh = false;
    OpenResult checked = CheckFile(db_, fresh, reason);
    if (checked != OpenResult::Ok) return checked;
    if (fresh) {
        // A new save: into WAL first, so the layout is written once, through the journal it keeps
        // (rather than through a rollback journal and then again to change the mode).
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
        if (!UseWal(rc)) return fail(rc, sqlite3_errmsg(db_));
        rc = sqlite3_exec(db_, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    }

    // Read everything before keeping anything, so a failed read leaves memory empty.
    Rows rows;
    std::vector<size_t> unchecked;  // rows without a checksum yet (a save from before them)
    if (mode == LoadMode::Keep && !fresh) {
        size_t keyless = 0;
        checked = ReadValues(db_, rows, unchecked, badValues_, keyless, reason);
        if (checked != OpenResult::Ok) {
            badValues_.clear();
            return checked;
        }
        if (keyless > 0)
            spdlog::error("The saved game {} holds a row without a proper key; it is left as it is.",
                          file_.string());
    }

    // The journal mode can only change outside a transaction.
    if (!sqlite3_get_autocommit(db_)) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            badValues_.clear();
            return fail(rc, sqlite3_errmsg(db_));
        }
    }
    if (!UseWal(rc)) return fail(rc, sqlite3_errmsg(db_));
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    AddChecksums(rows, unchecked);

    if (mode == LoadMode::Keep) {
        const size_t count = rows.size();
        KeepRows(rows, /*carry=*/false);
        spdlog::info("Loaded the saved game {} ({} values).", file_.string(), count);
    }
    return OpenResult::Ok;
}

void SqliteStore::AddChecksums(const std::vector<std::pair<std::string, StoredValue>>& rows,
                               const std::vector<size_t>& unchecked) {
    // What is missing (the table, a trigger, the checksums of values that have none) is added in
    // one transaction; where the file cannot be written yet it stays as it was, and its values
    // get their checksums when they are next written.
    if (sqlite3_exec(db_, kCreateChecks, nullptr, nullptr, nullptr) != SQLITE_OK) return;
    std::vector<const ChecksumTrigger*> stale;
    {
        std::unordered_map<std::string, std::string> stored;
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger'", -1, &q,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW)
                if (sqlite3_column_type(q, 0) == SQLITE_TEXT && sqlite3_column_type(q, 1) == SQLITE_TEXT)
                    stored[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] =
                        reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        sqlite3_finalize(q);
        for (const ChecksumTrigger& t : kChecksumTriggers)
            if (auto it = stored.find(t.name); it == stored.end() || it->second != t.sql) stale.push_back(&t);
    }
    if (stale.empty() && unchecked.empty()) return;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const ChecksumTrigger* t : stale) {
        const std::string drop = std::string("DROP TRIGGER IF EXISTS ") + t->name;
        ok = ok && sqlite3_exec(db_, drop.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
             sqlite3_exec(db_, t->sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* put = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO checks(key, sum) VALUES(?1, ?2)", -1, &put,
                                  nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < unchecked.size(); ++i) {
        const auto& [key, value] = rows[unchecked[i]];
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(put, 2, ValueSum(key, value));
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    if (!sqlite3_get_autocommit(db_))
        ok = sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    if (ok && !unchecked.empty())
        spdlog::info("{} values of the saved game {} got their checksums.", unchecked.size(), file_.string());
}

void SqliteStore::KeepRows(std::vector<std::pair<std::string, StoredValue>>& rows, bool carry) {
    for (auto& [key, value] : rows) {
        if (carry)
            Set(key, value);
        else
            LoadEntry(key, std::move(value));
    }
    if (carry) carriedOver_ = rows.size() - std::min(rows.size(), badValues_.size());
    rows.clear();
    for (const auto& [key, why] : badValues_) SetAside(key, why);
    badValues_.clear();
}

SqliteStore::OpenResult SqliteStore::LoadFromCopy(std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string templ = (fs::temp_directory_path(ec) / "quillmore-read-XXXXXX").string();
    if (ec || !mkdtemp(templ.data())) {
        reason = "no temporary folder for a copy";
        return OpenResult::Unavailable;
    }
    const fs::path dir = templ;
    const fs::path copy = dir / file_.filename();
    OpenResult result = OpenResult::Unavailable;
    fs::copy_file(file_, copy, ec);
    if (!ec && AnyExists(WithSuffix(file_, "-wal")))
        fs::copy_file(WithSuffix(file_, "-wal"), WithSuffix(copy, "-wal"), ec);
    if (ec) {
        reason = "cannot copy it: " + ec.message();
    } else {
        result = Open(copy, LoadMode::Keep, std::string(), reason);
        CloseDb();
    }
    fs::remove_all(dir, ec);
    return result;
}

bool SqliteStore::SalvageFrom(const std::filesystem::path& file, const char* vfs) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, vfs) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    const bool readable = SalvageRows(db, salvaged_, badValues_);
    sqlite3_close_v2(db);
    return readable;
}

namespace {

/** A read-only connection to a copy of image in memory, or nothing. */
sqlite3* OpenImage(std::string_view image) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(std::max<size_t>(image.size(), 1)));
    if (!copy) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::memcpy(copy, image.data(), image.size());
    // A file in WAL mode reads, with no journal beside it, as the same file in rollback mode; a
    // database in memory has no WAL.
    if (image.size() >= 20)
        for (size_t at : {18, 19})
            if (copy[at] == 2) copy[at] = 1;
    const auto size = static_cast<sqlite3_int64>(image.size());
    if (sqlite3_deserialize(db, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

/** Salvage() on an image: its rows, or those of a copy with its schema format mended. */
void SalvageImage(std::string_view image, Rows& rows, BadValues& bad) {
    auto from = [&](std::string_view bytes) {
        sqlite3* db = OpenImage(bytes);
        const bool readable = db && SalvageRows(db, rows, bad);
        sqlite3_close_v2(db);
        return readable;
    };
    static constexpr char kFormat4[4] = {0, 0, 0, 4};
    if (from(image) || image.size() < 100 ||
        image.substr(0, 16) != std::string_view("SQLite format 3\0", 16) ||
        image.substr(44, 4) == std::string_view(kFormat4, 4))
        return;
    std::string mended(image);
    std::memcpy(mended.data() + 44, kFormat4, 4);
    from(mended);
}

}  // namespace

SqliteStore::Judgement SqliteStore::Judge(std::string_view bytes) {
    Judgement j;
    Rows rows;
    BadValues bad;
    if (auto why = NotADatabaseHeader(bytes.substr(0, 16), bytes.size())) {
        j.result = OpenResult::Damaged;
        j.reason = *why;
    } else if (sqlite3* db = OpenImage(bytes); !db) {
        j.result = OpenResult::Unavailable;
        j.reason = "out of memory";
    } else {
        int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        bool fresh = false;
        j.result = rc != SQLITE_OK ? ResultOf(rc) : CheckFile(db, fresh, j.reason);
        if (rc != SQLITE_OK) j.reason = sqlite3_errmsg(db);
        std::vector<size_t> unchecked;
        size_t keyless = 0;
        if (j.result == OpenResult::Ok && !fresh)
            j.result = ReadValues(db, rows, unchecked, bad, keyless, j.reason);
        if (j.result != OpenResult::Ok) {
            rows.clear();
            bad.clear();
        }
        sqlite3_close_v2(db);
    }
    if (j.result == OpenResult::Damaged) SalvageImage(bytes, rows, bad);
    j.values = std::move(rows);
    j.setAside = std::move(bad);
    return j;
}

void SqliteStore::Salvage() {
    if (NotAPlainFile(file_)) return;  // nothing is read through a link or from a pipe
    if (!SalvageFrom(file_, options_.vfs.empty() ? nullptr : options_.vfs.c_str())) {
        // SQLite refuses the whole file when its header names a schema format it does not know
        // (one flipped bit does it): a copy with that field set back to the only format written
        // today is read instead. A header that already names it has nothing a copy would mend.
        static constexpr char kFormat4[4] = {0, 0, 0, 4};
        std::error_code ec;
        std::ifstream in(file_, std::ios::binary);
        std::string bytes(100, '\0');
        const bool mendable = in.read(bytes.data(), 100) &&
                              bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0 &&
                              bytes.compare(44, 4, kFormat4, 4) != 0;
        if (mendable) bytes.append(std::istreambuf_iterator<char>(in), {});
        std::string templ = (std::filesystem::temp_directory_path(ec) / "quillmore-salvage-XXXXXX").string();
        if (mendable && bytes.size() <= (64u << 20) && !ec && mkdtemp(templ.data())) {
            std::memcpy(bytes.data() + 44, kFormat4, 4);
            const std::filesystem::path copy = std::filesystem::path(templ) / "save.db";
            std::ofstream(copy, std::ios::binary) << bytes;
            SalvageFrom(copy, nullptr);
            std::filesystem::remove_all(templ, ec);
        }
    }
    if (!salvaged_.empty())
        spdlog::info("{} values of the damaged save {} could still be read.", salvaged_.size(),
                     file_.string());
}

bool SqliteStore::PrepareStatements() {
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO save(key, type, value) VALUES(?1, ?2, ?3)", -1,
                              &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM save WHERE key = ?1", -1, &erase_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM save", -1, &eraseAll_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO checks(key, sum) VALUES(?1, ?2)", -1, &putSum_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM checks WHERE key = ?1", -1, &eraseSum_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM checks", -1, &eraseSums_, nullptr) == SQLITE_OK;
}

void SqliteStore::CloseDb() {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_, &putSum_, &eraseSum_, &eraseSums_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStore::MoveAside(const std::string& reason) {
    const std::filesystem::path aside = FreeAsideName();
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

std::filesystem::path SqliteStore::FreeAsideName() const {
    const std::string base = file_.string() + ".unreadable-" + LocalStampForFileName();
    std::filesystem::path aside = base;
    for (int n = 2; AnyExists(aside) || AnyExists(WithSuffix(aside, "-wal")); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

void SqliteStore::KeepDamagedJournal(const std::string& why) {
    // SQLite will replay the journal up to the damage: the save goes on from there. The file and
    // its whole journal are copied aside first, as a damaged save is kept, for whoever wants more.
    const std::filesystem::path aside = FreeAsideName();
    std::error_code ec;
    std::filesystem::copy_file(file_, aside, ec);
    if (!ec) std::filesystem::copy_file(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), ec);
    const std::string kept =
        ec ? std::string() : " A copy of the damaged files was kept as " + aside.string() + ".";
    recoveryMessage_ = "The last moments of your saved game were damaged (" + why +
                       "), so it goes on from a little earlier." + kept;
    spdlog::error(
        "The journal of the saved game {} is damaged ({}); the save goes on from its last whole commit{}.",
        file_.string(), why,
        ec ? " (no copy could be kept: " + ec.message() + ")" : ", a copy is kept as " + aside.string());
}

void SqliteStore::Persist(ChangeSet changes) {
    if (neverWrite_) return;  // playing without saving: memory holds everything
    if (options_.writer == Writer::Synchronous) {
        std::deque<ChangeSet> batch;
        batch.push_back(std::move(changes));
        WriteBatch(batch, false);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(changes));
    }
    wake_.notify_one();
}

void SqliteStore::WaitPersisted() {
    if (neverWrite_) return;
    if (!writer_.joinable()) {
        // Synchronous: a flush while writes wait is one more try.
        std::deque<ChangeSet> none;
        if (writesFailing_) WriteBatch(none, false);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty() && writesFailing_) queue_.emplace_back();  // one more try of what waits
    }
    wake_.notify_one();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SqliteStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto ready = [this] { return stop_ || !queue_.empty(); };
        bool timed = false;
        if (!backlog_.Empty())  // changes wait for the disk: try again even when no commit comes
            timed = !wake_.wait_for(lock, options_.retryEvery, ready);
        else
            wake_.wait(lock, ready);
        if (stop_ && queue_.empty()) return;  // stopping, and everything handed over is written
        std::deque<ChangeSet> batch;
        batch.swap(queue_);
        busy_ = true;
        lock.unlock();
        WriteBatch(batch, timed);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

bool SqliteStore::Reopen() {
    lastTry_ = std::chrono::steady_clock::now();
    std::string reason;
    std::error_code ec;
    if (expectFresh_) std::filesystem::create_directories(file_.parent_path(), ec);
    const OpenResult result = Open(file_, LoadMode::VerifyOnly, options_.vfs, reason);
    if (result == OpenResult::Ok) {
        waiting_ = false;
        expectFresh_ = false;
        open_ = true;
        spdlog::info("The saved game {} can be opened for writing again.", file_.string());
        return true;
    }
    if (result == OpenResult::Damaged) {
        // It turned bad while we waited: never write over it.
        neverWrite_ = true;
        spdlog::error("The saved game {} now fails its check ({}); this session no longer saves.",
                      file_.string(), reason);
    }
    NoteFailure(reason);
    return false;
}

void SqliteStore::WriteBatch(std::deque<ChangeSet>& batch, bool retry) {
    // Frames that queued up while the disk was slow go out together; every transaction still
    // leaves the file at the state of one whole commit.
    for (ChangeSet& c : batch) {
        if (c.deleteAll) holdForRewrite_ = false;  // a delete of all and what follows is the whole game
        backlog_.Add(std::move(c));
    }
    batch.clear();
    if (backlog_.Empty() || neverWrite_ || holdForRewrite_) return;
    if (!db_) {
        const bool due =
            retry || finalTry_ || std::chrono::steady_clock::now() - lastTry_ >= options_.retryEvery;
        if (!due || !Reopen()) return;
    }
    std::string error;
    int rc = SQLITE_OK;
    bool ok = WriteOps(backlog_, error, rc);
    if (!ok && ((rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR)) {
        // On a nearly full disk the journal is what fills it: copy it into the file, empty it and
        // try once more.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        ok = WriteOps(backlog_, error, rc);
    }
    if (!ok) {
        if ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_CANTOPEN) {
            // The connection may be in a bad state after an I/O error: open afresh on the next try.
            CloseDb();
            open_ = false;
            waiting_ = true;
            lastTry_ = std::chrono::steady_clock::now();
        }
        NoteFailure(error);
        return;
    }
    backlog_ = Backlog{};
    {
        std::lock_guard lock(errorMutex_);
        writeError_.clear();
    }
    if (writesFailing_.exchange(false)) spdlog::info("Saving the game works again ({}).", file_.string());
    NoticeRemoval();
    if (db_ && std::chrono::steady_clock::now() - checkpointed_ >= options_.checkpointEvery) {
        // Passive: it never waits for a reader, and once the whole journal is in the file the next
        // commit starts the journal over, so it stays a few seconds long.
        checkpointed_ = std::chrono::steady_clock::now();
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (db_ && options_.backups) BackUpWhenDue();
}

void SqliteStore::NoticeRemoval() {
    if (AnyExists(file_)) return;
    // What was just written went into a file no longer in the folder: make the folder again and
    // write the whole game there, from memory (the next commit hands it over).
    CloseDb();
    open_ = false;
    waiting_ = true;
    expectFresh_ = true;
    lastTry_ = {};
    holdForRewrite_ = true;
    if (timesRemoved_.fetch_add(1) == 0)
        spdlog::error("The saved game {} was removed while the game ran; it is written again from memory.",
                      file_.string());
    fileLost_ = true;
}

void SqliteStore::BackUpWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < std::size(kBackupSlots); ++i) {
        const auto& slot = kBackupSlots[i];
        if (backedUp_[i] == std::chrono::steady_clock::time_point{}) {
            // The first write of the session: a copy left by an earlier one counts by its age on
            // disk, so a copy missing or older than its slot is made now, not an interval later.
            std::error_code ec;
            const auto written = std::filesystem::last_write_time(WithSuffix(file_, slot.suffix), ec);
            const auto age =
                ec ? std::chrono::duration<double>(slot.every)
                   : std::chrono::duration<double>(std::filesystem::file_time_type::clock::now() - written);
            backedUp_[i] = age >= slot.every || age.count() < 0
                               ? now - slot.every
                               : now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(age);
        }
        if (now - backedUp_[i] < slot.every) continue;
        backedUp_[i] = now;
        std::string why;
        if (!CopyOnWriterSide(WithSuffix(file_, slot.suffix), why))
            spdlog::warn("Could not keep a backup of the saved game ({}).", why);
    }
}

bool SqliteStore::CopyOnWriterSide(const std::filesystem::path& target, std::string& why) {
    if (!db_) {
        why = "the save is not open for writing";
        return false;
    }
    const std::filesystem::path temp = WithSuffix(target, ".new");
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum, 1, temp.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum);
    }
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        why = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool SqliteStore::CopyTo(const std::filesystem::path& target, std::string& why) {
    Flush();
    if (writer_.joinable()) {
        // The connection belongs to the writer thread: wait until it is idle, then use it here
        // while holding the queue, so no write can start meanwhile.
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
        return CopyOnWriterSide(target, why);
    }
    return CopyOnWriterSide(target, why);
}

void SqliteStore::NoteFailure(const std::string& error) {
    {
        std::lock_guard lock(errorMutex_);
        writeError_ = error;
    }
    if (!writesFailing_.exchange(true))
        spdlog::error(
            "Could not save the game to {} ({}); the changes are kept and saved with the next commit.",
            file_.string(), error);
}

bool SqliteStore::WriteOps(const Backlog& ops, std::string& error, int& rc) {
    auto failed = [&](bool rollback) {
        rc = sqlite3_errcode(db_);
        error = sqlite3_errmsg(db_);
        if (rollback) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    auto run = [](sqlite3_stmt* s) {
        const int step = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return step == SQLITE_DONE;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed(false);
    if (ops.deleteAll && !(run(eraseAll_) && run(eraseSums_))) return failed(true);
    for (const auto& [key, value] : ops.ops) {
        if (!value) {
            sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(eraseSum_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!run(erase_) || !run(eraseSum_)) return failed(true);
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
        sqlite3_bind_text(putSum_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(putSum_, 2, ValueSum(key, *value));
        if (!run(upsert_) || !run(putSum_)) return failed(true);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed(true);
    return true;
}

bool SqliteStore::KeepBeforeImport(std::string& copy, std::string& error) {
    copy.clear();
    if (!db_) return true;  // nothing of this session's is on disk
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file_.string() + ".before-import-" + stamp;
    std::filesystem::path target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
    if (!CopyTo(target, error)) return false;
    copy = target.string();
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
    for (int n = 2; AnyExists(target); ++n)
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
