/** @file field_table.cpp Rows of saved keys bound to fields: typed reads and writes, changes noticed. */
#include "platform/store/field_table.h"

#include <bit>
#include <cstdint>

namespace quill::store {

using Type = StoredValue::Type;

namespace {

// The words fit after "should be" and "but is", where BalanceProblem and ProblemWith place them.
const char* TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "a whole number";
        case Type::Float:
            return "a number";
        case Type::Text:
            return "a text";
    }
    return "?";
}

// Gives the stored type a row's field can take directly; Store sets any other type aside in
// `other`. A Number is kept as text, so a balance may have more digits than an int32 holds.
Type TypeOfKind(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::MaybeInt:
            return Type::Int;
        case FieldKind::Float:
            return Type::Float;
        case FieldKind::Text:
        case FieldKind::Number:
            return Type::Text;
    }
    return Type::Int;
}

// These casts are unchecked: `kind` is the sole record of what `field` points to, so each accessor
// may be called just for rows of its own kind. The typed Add methods pair the two.
int32_t& IntField(FieldRow& row) { return *static_cast<int32_t*>(row.field); }
std::optional<int32_t>& MaybeIntField(FieldRow& row) {
    return *static_cast<std::optional<int32_t>*>(row.field);
}
float& FloatField(FieldRow& row) { return *static_cast<float*>(row.field); }
std::string& TextField(FieldRow& row) { return *static_cast<std::string*>(row.field); }
BigInt& NumberField(FieldRow& row) { return *static_cast<BigInt*>(row.field); }

// Checks length before content, both on the raw text, so leading zeros count as digits: with
// maxDigits 3, "007" passes and "0007" does not. A minus sign fails the digit test.
std::optional<std::string> BalanceProblem(const ValueRule& rule, const StoredValue& value) {
    if (value.type != Type::Text) return std::string("should be a text but is ") + TypeName(value.type);
    if (value.text.empty() || value.text.size() > rule.maxDigits)
        return "is " + std::to_string(value.text.size()) + " characters long, not a balance of 1 to " +
               std::to_string(rule.maxDigits) + " digits";
    if (value.text.find_first_not_of("0123456789") != std::string::npos)
        return std::string("is not a balance (digits only, never below zero)");
    return std::nullopt;
}

}  // namespace

// Returns nullopt when the value fits, otherwise a phrase that needs a subject before it. A rule
// with maxDigits above 0 is a balance rule, and its type, min and max are then not looked at.
std::optional<std::string> ProblemWith(const ValueRule& rule, const StoredValue& value) {
    if (rule.maxDigits > 0) return BalanceProblem(rule, value);
    if (value.type != rule.type) {
        // With zeroText, the text "0" is accepted where a number is expected; "00" or an empty
        // text is still refused.
        if (rule.zeroText && value.type == Type::Text && value.text == "0") return std::nullopt;
        return std::string("should be ") + TypeName(rule.type) + " but is " + TypeName(value.type);
    }
    double number = 0;
    if (value.type == Type::Int) number = value.i;
    if (value.type == Type::Float) {
        // NaN compares false with both bounds and would slip through the range test below, so it
        // is refused first.
        if (!std::isfinite(value.f)) return std::string("is not a finite number");
        number = value.f;
    }
    // The bounds themselves are allowed, and texts have no range. With min 0 and max 100, the
    // value 101 gives "(0 to 100)". An infinite bound is worded as "at least" or "at most",
    // because converting infinity to int64_t is undefined.
    if (value.type != Type::Text && (number < rule.min || number > rule.max)) {
        auto bound = [](double b) { return std::to_string(static_cast<int64_t>(b)); };
        return "is outside what play can reach (" +
               (std::isinf(rule.max)
                    ? "at least " + bound(rule.min)
                    : (std::isinf(rule.min) ? "at most " : bound(rule.min) + " to ") + bound(rule.max)) +
               ")";
    }
    return std::nullopt;
}

FieldTable::~FieldTable() = default;

// Keeps the bare address of the field, which must stay valid for as long as the row is used. The
// row cannot be found by key or by field until Seal has indexed it.
FieldRow& FieldTable::Add(std::string key, FieldKind kind, void* field, StoredValue def, ValueRule rule) {
    FieldRow& row = rows_.emplace_back();
    row.key = std::move(key);
    row.kind = kind;
    row.field = field;
    row.def = std::move(def);
    row.rule = rule;
    return row;
}

void FieldTable::AddInt(std::string key, int32_t& field, int32_t def, ValueRule rule) {
    Add(std::move(key), FieldKind::Int, &field, StoredValue{Type::Int, def, 0.0f, {}}, rule);
}

// The default of 0 merely fills the value: ResetField empties an optional instead of setting it to
// 0.
void FieldTable::AddMaybeInt(std::string key, std::optional<int32_t>& field, ValueRule rule) {
    Add(std::move(key), FieldKind::MaybeInt, &field, StoredValue{Type::Int, 0, 0.0f, {}}, rule);
}

void FieldTable::AddFloat(std::string key, float& field, float def, ValueRule rule) {
    Add(std::move(key), FieldKind::Float, &field, StoredValue{Type::Float, 0, def, {}}, rule);
}

void FieldTable::AddText(std::string key, std::string& field, std::string def, ValueRule rule) {
    Add(std::move(key), FieldKind::Text, &field, StoredValue{Type::Text, 0, 0.0f, std::move(def)}, rule);
}

void FieldTable::AddNumber(std::string key, BigInt& field, std::string def, ValueRule rule) {
    Add(std::move(key), FieldKind::Number, &field, StoredValue{Type::Text, 0, 0.0f, std::move(def)}, rule);
}

// Call it after the last Add and before loading values, since it puts each field back to its
// default. If two rows share a key or a field, emplace keeps the first, and lookups do not reach
// the second.
void FieldTable::Seal() {
    // The rows no longer move: the index may point into their keys.
    index_.clear();
    index_.reserve(rows_.size());
    byField_.clear();
    byField_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        index_.emplace(rows_[i].key, i);
        byField_.emplace(rows_[i].field, i);
        ResetField(rows_[i]);
        Remember(rows_[i]);
    }
}

FieldRow* FieldTable::Find(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second];
}

const FieldRow* FieldTable::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second];
}

FieldRow* FieldTable::RowOf(const void* field) {
    auto it = byField_.find(field);
    return it == byField_.end() ? nullptr : &rows_[it->second];
}

// For a field the game has just set, even to the value it already had. If a key is absent and its
// int field holds the default 0, writing 0 changes nothing that Notice can see, yet the key must
// now exist; hence present and dirty are set here regardless.
void FieldTable::Written(FieldRow& row) {
    Notice(row);
    if (row.kind == FieldKind::MaybeInt && !MaybeIntField(row).has_value()) return;  // emptied: a removal
    row.other.reset();
    row.present = true;
    row.dirty = true;
}

void FieldTable::ResetField(FieldRow& row) {
    switch (row.kind) {
        case FieldKind::Int:
            IntField(row) = row.def.i;
            break;
        case FieldKind::MaybeInt:
            MaybeIntField(row).reset();
            break;
        case FieldKind::Float:
            FloatField(row) = row.def.f;
            break;
        case FieldKind::Text:
            TextField(row) = row.def.text;
            break;
        case FieldKind::Number:
            NumberField(row) = BigInt::ParseOrZero(row.def.text);
            break;
    }
    row.exactValid = false;
}

// Takes the snapshot that Notice compares against. Code that changes a field without meaning it as
// a change by the game calls this afterwards, as Seal, Store and Clear do.
void FieldTable::Remember(FieldRow& row) {
    switch (row.kind) {
        case FieldKind::Int:
            row.seenInt = IntField(row);
            break;
        case FieldKind::MaybeInt:
            row.seenHasInt = MaybeIntField(row).has_value();
            row.seenInt = MaybeIntField(row).value_or(0);
            break;
        case FieldKind::Float:
            // Bits are compared rather than values: a NaN differs from itself and would look
            // changed at each check, while 0.0 and -0.0 are told apart.
            row.seenFloatBits = std::bit_cast<uint32_t>(FloatField(row));
            break;
        case FieldKind::Text:
            row.seenText = TextField(row);
            break;
        case FieldKind::Number:
            row.seenNumber = NumberField(row);
            break;
    }
}

// Finds changes made directly to the field by comparing it with the last snapshot. An unchanged
// field leaves the row as it was, including a value held in `other`.
void FieldTable::Notice(FieldRow& row) {
    bool changed = false;
    switch (row.kind) {
        case FieldKind::Int:
            changed = IntField(row) != row.seenInt;
            break;
        case FieldKind::MaybeInt: {
            const auto& v = MaybeIntField(row);
            changed = v.has_value() != row.seenHasInt || (v && *v != row.seenInt);
            break;
        }
        case FieldKind::Float:
            changed = std::bit_cast<uint32_t>(FloatField(row)) != row.seenFloatBits;
            break;
        case FieldKind::Text:
            changed = TextField(row) != row.seenText;
            break;
        case FieldKind::Number:
            changed = NumberField(row) != row.seenNumber;
            break;
    }
    if (!changed) return;
    Remember(row);
    row.exactValid = false;  // the number was changed: it is printed anew
    // The game's new value replaces a stored one that did not fit the field.
    row.other.reset();
    row.dirty = true;
    // An optional emptied by the game is a removed key; any other change is a write.
    row.present = row.kind != FieldKind::MaybeInt || MaybeIntField(row).has_value();
}

// Gives what the key holds now, or nullopt when it is absent. It does not look for changes itself:
// after a direct change to the field, Notice or Written must run first, or `present`, `other` and
// the printed number may be out of date.
std::optional<StoredValue> FieldTable::ValueOf(FieldRow& row) {
    if (!row.present) return std::nullopt;
    if (row.other) return *row.other;
    switch (row.kind) {
        case FieldKind::Int:
            return StoredValue{Type::Int, IntField(row), 0.0f, {}};
        case FieldKind::MaybeInt:
            return StoredValue{Type::Int, MaybeIntField(row).value_or(0), 0.0f, {}};
        case FieldKind::Float:
            return StoredValue{Type::Float, 0, FloatField(row), {}};
        case FieldKind::Text:
            return StoredValue{Type::Text, 0, 0.0f, TextField(row)};
        case FieldKind::Number:
            // The printed number is kept until the field changes, so a long balance is not
            // converted at each call.
            if (!row.exactValid) {
                row.exactText = NumberField(row).ToString();
                row.exactValid = true;
            }
            return StoredValue{Type::Text, 0, 0.0f, row.exactText};
    }
    return std::nullopt;
}

// Takes a value from outside the game into the row. One that does not fit is kept whole in
// `other`, so ValueOf still returns it, while the field reads as its default.
void FieldTable::Store(FieldRow& row, const StoredValue& value) {
    // Resetting first is what leaves the default in place on the paths below that do not assign
    // the field.
    ResetField(row);
    row.other.reset();
    if (value.type != TypeOfKind(row.kind)) {
        row.other = value;
    } else {
        switch (row.kind) {
            case FieldKind::Int:
                IntField(row) = value.i;
                break;
            case FieldKind::MaybeInt:
                MaybeIntField(row) = value.i;
                break;
            case FieldKind::Float:
                FloatField(row) = value.f;
                break;
            case FieldKind::Text:
                TextField(row) = value.text;
                break;
            case FieldKind::Number:
                if (auto parsed = BigInt::Parse(value.text)) {
                    NumberField(row) = std::move(*parsed);
                    // A stored "007" sets the field to 7, but ValueOf still returns "007" until
                    // the number changes.
                    row.exactText = value.text;  // as stored, leading zeros and all
                    row.exactValid = true;
                } else {
                    row.other = value;  // a text that is not a number: the balance reads as its default
                }
                break;
        }
    }
    // Without a new snapshot, the next Notice would take the stored value for a change by the game
    // and drop `other` or the exact text.
    Remember(row);
    row.present = true;
    row.dirty = true;
}

// Removes the key: the field returns to its default, and the new snapshot keeps Notice from seeing
// that as a write, which would bring the key back.
void FieldTable::Clear(FieldRow& row) {
    ResetField(row);
    Remember(row);
    row.other.reset();
    // Tested before `present` is cleared. A key that is neither present nor committed leaves
    // nothing to remove, so the row is not marked.
    if (row.present || row.committedPresent) row.dirty = true;
    row.present = false;
}

}  // namespace quill::store
