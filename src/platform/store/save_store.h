/** @file save_store.h The saved game: a flat key-value store of ints, floats and texts. */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/bigint/big_int.h"

namespace quill::store {

/** One stored value. A key holds exactly one type; a write of another type replaces it. */
struct StoredValue {
    enum class Type : uint8_t { Int, Float, Text };
    Type type = Type::Int;
    int32_t i = 0;
    float f = 0.0f;
    std::string text;
};

class SaveStore;
class FieldTable;
struct FieldRow;

/** What a frame changed, handed to the backend for one commit. */
struct ChangeSet {
    bool deleteAll = false;  // every key was removed before the deletes and writes below
    std::vector<std::pair<std::string, StoredValue>> writes;
    std::vector<std::string> deletes;  // single keys removed; never also among the writes

    bool Empty() const { return !deleteAll && writes.empty() && deletes.empty(); }
};

/**
 * Reads come from memory; writes are visible at once and are handed to the backend by Commit(),
 * which the frame loop calls once per frame, on scene changes and on quit.
 *
 * Text keys that hold a decimal number (the cash balance) may also be used through Number():
 * the parsed value is kept beside the text, so a payment does not re-parse and re-print the
 * whole balance; the text is printed again only when it is read or committed.
 */
class SaveStore {
  public:
    /** A new store is bound at once to the game's table, when one is registered (SetTableMaker). */
    SaveStore();
    virtual ~SaveStore();

    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;
    /** The stored type of a key, or nothing when it is absent. */
    bool TypeOf(std::string_view key, StoredValue::Type& out) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /**
     * The number held as text under key, parsed once and kept. When the key is absent, holds
     * another type or holds text that is not a number, the default text is parsed instead and
     * nothing is written. Never null (an unparsable default reads as zero). A stored number is
     * kept parsed from then on; its text stays exactly as stored (leading zeros included) until
     * the number is edited. The reference lives until the next call that changes the store.
     */
    const BigInt& ReadNumber(std::string_view key, std::string_view defaultText);
    /**
     * The number held as text under key, for changing in place. If the key is absent or holds
     * another type, it becomes the text type holding defaultText parsed. Returns null when the key
     * holds text that is not a number (the caller decides; the text is left as it was).
     * The change is recorded as a write of the key.
     */
    BigInt* EditNumber(std::string_view key, std::string_view defaultText);

    /**
     * The int under key, for changing in place: one look-up where a read and a write would take
     * two. A key that is absent or holds another type becomes an int holding def (as a read with
     * that default followed by a write would leave it). The key counts as written. The reference
     * stays valid until the key is deleted or the store is cleared.
     */
    int32_t& EditInt(std::string_view key, int32_t def = 0);

    /**
     * Sets a damaged value aside: its text form goes under "<key>,Unreadable" (replacing an older
     * one), the key itself is removed so readers get their defaults, and a log line says why.
     * Does nothing when the key is absent.
     */
    void SetAside(std::string_view key, std::string_view why);
    /** Writes a value of any type (an import, values carried over from a damaged file). */
    void Set(std::string_view key, const StoredValue& value);

    /** Hands this frame's changes to the backend (no-op when nothing changed). */
    void Commit();
    /** Commits and waits until the backend has everything on disk. */
    void Flush();

    /**
     * Copies the saved game as it stands to a dated file beside it, so a wipe by mistake can be
     * undone by hand. Returns false with the reason in `error` when the copy could not be made;
     * `copy` is the file written, empty for a store that keeps nothing on disk.
     */
    virtual bool BackUp(std::string& copy, std::string& error);
    /**
     * Before an import replaces the saved game: copies it as it stands to
     * "<file>.before-import-YYYYMMDD-HHMMSS" beside it (a free name). Same answers as BackUp.
     */
    virtual bool KeepBeforeImport(std::string& copy, std::string& error);

    /** Every stored key with its value, texts printed (for tests and the developer panel). */
    std::vector<std::pair<std::string, StoredValue>> Snapshot() const;

    /**
     * Binds the game's fields: from now on every key the table knows is read and written in its
     * field, and the values already stored under those keys move there. Keys the table does not
     * know stay in the store's own map. A commit writes the rows whose fields changed.
     */
    void Bind(std::unique_ptr<FieldTable> table);
    /** The bound table, or null. */
    FieldTable* Bound() const { return bound_.get(); }

  protected:
    /** Backends load their data through this before the game reads anything. */
    void LoadEntry(std::string key, StoredValue value);
    /** Receives one frame's changes; may write them on another thread. */
    virtual void Persist(ChangeSet changes) = 0;
    /** Blocks until every change handed to Persist is durable. */
    virtual void WaitPersisted() {}
    /** True when the next commit must hand over every value (the backend lost what it had). */
    virtual bool WantsEverything() { return false; }

  private:
    struct Entry {
        StoredValue value;
        // For numeric texts: the parsed value, and whether value.text is behind it. Set only
        // while the entry is a live text, so a non-null number is the whole hot-path check.
        std::unique_ptr<BigInt> number;
        bool textStale = false;
        bool dirty = false;   // already listed in dirty_ for the coming commit
        bool erased = false;  // removed by DeleteKey; kept until the commit reports the delete
    };
    /**
     * Keys are short texts: an inline hash taking eight bytes a step costs a fraction of the
     * library's out-of-line one. Nothing depends on the map's order (commits follow dirty_,
     * Snapshot sorts).
     */
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const {
            constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
            const char* p = s.data();
            size_t n = s.size();
            uint64_t h = n * kMul;
            for (; n >= 8; p += 8, n -= 8) {
                uint64_t w;
                std::memcpy(&w, p, 8);
                h = (h ^ w) * kMul;
                h ^= h >> 29;
            }
            if (n > 0) {
                uint64_t w = 0;
                std::memcpy(&w, p, n);
                h = (h ^ w) * kMul;
                h ^= h >> 29;
            }
            h *= 0xBF58476D1CE4E5B9ull;
            return static_cast<size_t>(h ^ (h >> 32));
        }
    };
    using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
    using Node = Map::value_type;

    /** The node of key, erased or not, or null. */
    Node* Lookup(std::string_view key) const;
    /** The live entry of key, or null (erased entries count as absent). */
    Entry* Find(std::string_view key) const;
    /** The entry of key for writing: created or revived, already marked dirty. */
    Entry& Slot(std::string_view key);
    void MarkDirty(Node& node);
    static void RefreshText(Entry& e);
    /** The bound row of key, or null (keys the table does not know, or no table). */
    FieldRow* Row(std::string_view key) const;

    // Node pointers stay valid across rehashing; nodes leave the map only in Commit and DeleteAll,
    // which also empty dirty_.
    mutable Map entries_;
    std::vector<Node*> dirty_;
    bool deleteAll_ = false;
    BigInt scratch_;  // ReadNumber's answer for absent or unreadable keys
    std::unique_ptr<FieldTable> bound_;
    int32_t scratchInt_ = 0;  // EditInt's answer for a bound key that does not hold an int
};

/**
 * Registers what makes the table of the game's fields: every store made from then on binds one
 * (SaveStore::Bind), so every load and every read of a known key goes through it.
 */
void SetTableMaker(std::unique_ptr<FieldTable> (*maker)());

/** The key under which a damaged value of key is kept: "<key>,Unreadable". */
std::string AsideKeyOf(std::string_view key);
/** A value as text, for keeping aside and for messages (floats in their shortest exact form). */
std::string TextOf(const StoredValue& value);

/** A store that keeps everything in memory: for tests and headless runs without a save. */
class MemoryStore : public SaveStore {
  public:
    /** Number of commits handed over so far (tests check the once-per-frame promise). */
    int commits() const { return commits_; }
    const ChangeSet& lastCommit() const { return last_; }

  protected:
    void Persist(ChangeSet changes) override {
        ++commits_;
        last_ = std::move(changes);
    }

  private:
    int commits_ = 0;
    ChangeSet last_;
};

}  // namespace quill::store

namespace quill::store {

/**
 * The saved game the running process uses. The app and every test set one before play. Without
 * one, Active() logs an error once and answers with a process-wide MemoryStore, so a forgotten
 * set-up keeps the game running (nothing is kept across runs) instead of crashing it.
 */
namespace detail {
extern SaveStore* active;
SaveStore& Fallback();
}  // namespace detail

/** Inline: every read of the game starts here. */
inline SaveStore& Active() { return detail::active ? *detail::active : detail::Fallback(); }
void SetActive(SaveStore* store);
bool HasActive();

}  // namespace quill::store
