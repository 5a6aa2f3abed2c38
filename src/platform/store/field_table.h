/** @file field_table.h Saved keys bound to plain fields in memory: one row per key, with its type,
 * default and the range play can reach. */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/bigint/big_int.h"
#include "platform/store/save_store.h"

namespace quill::store {

/** What a saved value may hold: its type and, for numbers, the range play can reach. */
struct ValueRule {
    StoredValue::Type type = StoredValue::Type::Int;
    double min = -INFINITY;  // inclusive bounds for ints and floats
    double max = INFINITY;
    /** The text "0" is also accepted (the level-up resets experience groups to it). */
    bool zeroText = false;
    /** For a balance: a text of 1 to maxDigits digits, no sign. */
    size_t maxDigits = 0;
};

/** Why value breaks rule, or nothing when it keeps it. */
std::optional<std::string> ProblemWith(const ValueRule& rule, const StoredValue& value);

/** How a row's field holds its value. */
enum class FieldKind : uint8_t {
    Int,       // int32_t
    MaybeInt,  // std::optional<int32_t>: absent reads as empty (readers differ on its default)
    Float,     // float
    Text,      // std::string
    Number,    // BigInt kept as decimal text (the balance)
};

/**
 * One saved key and the field that holds it. The field is the truth for the game: code reads and
 * writes it directly; the store compares it with what was last handed to the backend and writes
 * the row when it changed.
 */
struct FieldRow {
    std::string key;
    FieldKind kind = FieldKind::Int;
    void* field = nullptr;
    StoredValue def;  // the value a field holds while its key is absent
    ValueRule rule;

    // --- Kept by the table ---
    bool present = false;  // the key holds a value (a field changed from its default counts)
    /** The key holds a value of another type (or a balance text that is not a number): typed
     *  reads give their defaults and the field its default, and the value is written back as it is. */
    std::optional<StoredValue> other;
    bool dirty = false;             // changed since the last commit
    bool committedPresent = false;  // what the backend holds
    /** The field's value as last seen, to notice a direct change. */
    int32_t seenInt = 0;
    bool seenHasInt = false;
    uint32_t seenFloatBits = 0;
    std::string seenText;
    BigInt seenNumber;
    /** For a balance: the text as stored, while the number still equals it (leading zeros kept). */
    std::string exactText;
    bool exactValid = false;
};

/**
 * The rows of a saved game, bound to its fields. A store given a table (SaveStore::Bind) answers
 * every key the table knows from the fields, and keeps the keys it does not know (and the
 * set-aside copies of damaged values) in its own map, written back untouched.
 */
class FieldTable {
  public:
    virtual ~FieldTable();
    FieldTable() = default;
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    void AddInt(std::string key, int32_t& field, int32_t def, ValueRule rule);
    void AddMaybeInt(std::string key, std::optional<int32_t>& field, ValueRule rule);
    void AddFloat(std::string key, float& field, float def, ValueRule rule);
    void AddText(std::string key, std::string& field, std::string def, ValueRule rule);
    void AddNumber(std::string key, BigInt& field, std::string def, ValueRule rule);
    /** Called once every row is added: builds the index and sets every field to its default. */
    void Seal();

    FieldRow* Find(std::string_view key);
    const FieldRow* Find(std::string_view key) const;
    /** The row of a field, by its address; null for memory no row holds. */
    FieldRow* RowOf(const void* field);
    /** What the table's maker hangs on it (the game's data and the rows its hot paths use). */
    void* data() const { return data_; }
    std::vector<FieldRow>& rows() { return rows_; }
    const std::vector<FieldRow>& rows() const { return rows_; }

    /** Notices a direct change of the row's field: the key is then present and dirty. */
    static void Notice(FieldRow& row);
    /** The stored value of the row, or nothing when its key is absent (Notice first). */
    static std::optional<StoredValue> ValueOf(FieldRow& row);
    /** Stores a value of any type under the row's key (a write, a load). */
    static void Store(FieldRow& row, const StoredValue& value);
    /** Removes the row's key: the field goes back to its default. */
    static void Clear(FieldRow& row);
    /** Counts the row's field as written, even with the value it held: its key is stored then. */
    static void Written(FieldRow& row);

  protected:
    void* data_ = nullptr;

  private:
    FieldRow& Add(std::string key, FieldKind kind, void* field, StoredValue def, ValueRule rule);
    static void ResetField(FieldRow& row);
    static void Remember(FieldRow& row);

    std::vector<FieldRow> rows_;
    std::unordered_map<std::string_view, size_t> index_;
    std::unordered_map<const void*, size_t> byField_;
};

}  // namespace quill::store
