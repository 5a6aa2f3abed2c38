/** @file save_store.cpp The in-memory table behind every saved-game backend, and the active store. */
#include "platform/store/save_store.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/device/float_chars.h"
#include "platform/store/field_table.h"

namespace quill::store {

namespace {

// Keeps saved values in memory and gathers their changes for a backend. A key lives either in a
// row of the bound table or in the entries_ map; reads, writes and deletes ask Row first and fall
// back to the map. Changed rows carry a dirty flag, while changed map entries are also listed in
// dirty_. Commit turns both into one ChangeSet and hands it to Persist. Loading goes through
// LoadEntry, which queues nothing for writing.
std::unique_ptr<FieldTable> (*gTableMaker)() = nullptr;

}  // namespace

// Takes effect for stores constructed afterwards, since the constructor is where the maker is
// called.
void SetTableMaker(std::unique_ptr<FieldTable> (*maker)()) { gTableMaker = maker; }

SaveStore::SaveStore() {
    if (gTableMaker) bound_ = gTableMaker();
}

SaveStore::~SaveStore() = default;

// Notices the field first, so a value the game wrote straight into it is seen by the read or write
// that follows. Null sends the caller on to the map.
FieldRow* SaveStore::Row(std::string_view key) const {
    if (!bound_) return nullptr;
    FieldRow* row = bound_->Find(key);
    if (row) FieldTable::Notice(*row);
    return row;
}

// Moves what the map holds for the table's keys into the rows, pending changes included, so that a
// key is not held in both places. Keys the table does not know stay in the map.
void SaveStore::Bind(std::unique_ptr<FieldTable> table) {
    bound_ = std::move(table);
    if (!bound_) return;
    for (FieldRow& row : bound_->rows()) {
        auto it = entries_.find(row.key);
        if (it == entries_.end()) {
            // A delete of all still waiting for the backend leaves nothing behind.
            row.committedPresent = false;
            continue;
        }
        Entry& e = it->second;
        if (!e.erased) {
            // A number edited in place is newer than its text, and the text is what the row
            // receives.
            RefreshText(e);
            FieldTable::Store(row, e.value);
        }
        // Whether the backend holds it or not, a delete of a key it lacks is harmless.
        row.committedPresent = !deleteAll_;
        // An erased entry becomes a dirty row without a value, which Commit turns into a delete if
        // the backend may still hold the key.
        row.dirty = e.dirty || e.erased;
        if (e.erased) row.present = false;
    }
    // The list goes first: it points into the map's nodes, and erasing those first would leave it
    // reading freed keys.
    std::erase_if(dirty_, [&](Node* node) { return bound_->Find(node->first) != nullptr; });
    std::erase_if(entries_, [&](const auto& node) { return bound_->Find(node.first) != nullptr; });
}

// Returns erased entries too, unlike Find, so that Slot and the edit methods can reuse them.
SaveStore::Node* SaveStore::Lookup(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &*it;
}

SaveStore::Entry* SaveStore::Find(std::string_view key) const {
    Node* node = Lookup(key);
    if (!node || node->second.erased) return nullptr;
    return &node->second;
}

// The flag keeps a node from being listed twice: three writes to one key before a commit give one
// change.
void SaveStore::MarkDirty(Node& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    dirty_.push_back(&node);
}

// Creates or revives the entry and queues it, but leaves the old value in place. The caller must
// therefore set the type and all parts of the value, and drop or replace the parsed number.
SaveStore::Entry& SaveStore::Slot(std::string_view key) {
    Node* node = Lookup(key);
    if (!node) node = &*entries_.emplace(std::string(key), Entry{}).first;
    Entry& e = node->second;
    e.erased = false;
    MarkDirty(*node);
    return e;
}

// textStale may be set only while number exists, because this line of work reads through it. That
// is why code that resets number also clears the flag.
void SaveStore::RefreshText(Entry& e) {
    if (!e.textStale) return;
    e.value.text = e.number->ToString();
    e.textStale = false;
}

// A value of another type is not converted: a stored float 3.0 read here gives def.
int32_t SaveStore::GetInt(std::string_view key, int32_t def) const {
    if (FieldRow* row = Row(key)) {
        const auto v = FieldTable::ValueOf(*row);
        return v && v->type == StoredValue::Type::Int ? v->i : def;
    }
    const Entry* e = Find(key);
    return e && e->value.type == StoredValue::Type::Int ? e->value.i : def;
}

float SaveStore::GetFloat(std::string_view key, float def) const {
    if (FieldRow* row = Row(key)) {
        const auto v = FieldTable::ValueOf(*row);
        return v && v->type == StoredValue::Type::Float ? v->f : def;
    }
    const Entry* e = Find(key);
    return e && e->value.type == StoredValue::Type::Float ? e->value.f : def;
}

std::string SaveStore::GetString(std::string_view key, std::string_view def) const {
    if (FieldRow* row = Row(key)) {
        auto v = FieldTable::ValueOf(*row);
        return v && v->type == StoredValue::Type::Text ? std::move(v->text) : std::string(def);
    }
    Entry* e = Find(key);
    if (!e || e->value.type != StoredValue::Type::Text) return std::string(def);
    RefreshText(*e);
    return e->value.text;
}

bool SaveStore::HasKey(std::string_view key) const {
    if (FieldRow* row = Row(key)) return row->present;
    return Find(key) != nullptr;
}

bool SaveStore::TypeOf(std::string_view key, StoredValue::Type& out) const {
    if (FieldRow* row = Row(key)) {
        const auto v = FieldTable::ValueOf(*row);
        if (v) out = v->type;
        return v.has_value();
    }
    const Entry* e = Find(key);
    if (!e) return false;
    out = e->value.type;
    return true;
}

void SaveStore::SetInt(std::string_view key, int32_t value) {
    if (FieldRow* row = Row(key))
        return FieldTable::Store(*row, StoredValue{StoredValue::Type::Int, value, 0.0f, {}});
    Entry& e = Slot(key);
    e.number.reset();
    e.textStale = false;
    e.value.type = StoredValue::Type::Int;
    e.value.i = value;
    e.value.f = 0.0f;
    e.value.text.clear();
}

void SaveStore::SetFloat(std::string_view key, float value) {
    if (FieldRow* row = Row(key))
        return FieldTable::Store(*row, StoredValue{StoredValue::Type::Float, 0, value, {}});
    Entry& e = Slot(key);
    e.number.reset();
    e.textStale = false;
    e.value.type = StoredValue::Type::Float;
    e.value.i = 0;
    e.value.f = value;
    e.value.text.clear();
}

void SaveStore::SetString(std::string_view key, std::string_view value) {
    if (FieldRow* row = Row(key))
        return FieldTable::Store(*row, StoredValue{StoredValue::Type::Text, 0, 0.0f, std::string(value)});
    Entry& e = Slot(key);
    // The written text is the truth now; a parse kept from before would be wrong.
    e.number.reset();
    e.textStale = false;
    e.value.type = StoredValue::Type::Text;
    e.value.i = 0;
    e.value.f = 0.0f;
    e.value.text.assign(value);
}

// The map entry stays behind as an erased marker, so that the next commit can tell the backend;
// Commit then removes it. Deleting an absent or already erased key changes nothing.
void SaveStore::DeleteKey(std::string_view key) {
    if (FieldRow* row = Row(key)) return FieldTable::Clear(*row);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.erased) return;
    Entry& e = it->second;
    e.erased = true;
    // EditNumber trusts a parsed number without looking at erased, so one left here would be
    // edited under a deleted key.
    e.number.reset();
    e.textStale = false;
    e.value = StoredValue{};
    MarkDirty(*it);
}

bool SaveStore::BackUp(std::string& copy, std::string& /*error*/) {
    copy.clear();  // nothing on disk to keep
    return true;
}

bool SaveStore::KeepBeforeImport(std::string& copy, std::string& error) {
    // The qualified name calls this class's own BackUp, even when a derived store overrides it.
    return SaveStore::BackUp(copy, error);
}

// Drops changes still waiting and records one delete of everything for the next commit. Values set
// after this call are queued as usual and travel in that same change set.
void SaveStore::DeleteAll() {
    entries_.clear();
    dirty_.clear();
    deleteAll_ = true;
    if (bound_)
        for (FieldRow& row : bound_->rows()) {
            FieldTable::Clear(row);
            // The delete of all covers the rows, so they need no deletes of their own.
            row.dirty = false;
            row.committedPresent = false;
        }
}

// Reads a balance without creating the key or queueing a write. The result may refer to scratch_,
// which the next read that falls back overwrites, so it must be used or copied before then. Text
// that does not parse gives the default and stays stored as it is.
const BigInt& SaveStore::ReadNumber(std::string_view key, std::string_view defaultText) {
    if (FieldRow* row = Row(key)) {
        if (row->kind == FieldKind::Number && row->present && !row->other)
            return *static_cast<const BigInt*>(row->field);
        const auto v = FieldTable::ValueOf(*row);
        auto parsed = v && v->type == StoredValue::Type::Text ? BigInt::Parse(v->text) : std::nullopt;
        scratch_ = parsed ? std::move(*parsed) : BigInt::ParseOrZero(defaultText);
        return scratch_;
    }
    Entry* e = Find(key);
    if (e && e->number) return *e->number;
    if (e && e->value.type == StoredValue::Type::Text) {
        if (auto parsed = BigInt::Parse(e->value.text)) {
            // The parse is kept for later reads. The text remains current, so a stored "007" reads
            // as 7 and is still written as "007" until it is edited.
            e->number = std::make_unique<BigInt>(std::move(*parsed));
            e->textStale = false;
            return *e->number;
        }
    }
    scratch_ = BigInt::ParseOrZero(defaultText);
    return scratch_;
}

// Hands out the live integer and marks it changed beforehand, because the map cannot notice a
// write through the reference. After a commit, ask again before editing: a map value changed
// through an old reference is not queued. An absent key is created with def even if the caller
// then changes nothing.
int32_t& SaveStore::EditInt(std::string_view key, int32_t def) {
    if (FieldRow* row = Row(key)) {
        if (row->kind != FieldKind::Int && row->kind != FieldKind::MaybeInt) {
            spdlog::error("\"{}\" is not a whole number of the saved game; the edit is lost", key);
            // The caller still needs something to write to, so it gets a spare integer that Commit
            // does not read.
            return scratchInt_ = def;
        }
        // This must come before the field is handed out: an absent MaybeInt is an empty optional,
        // which the double dereference below may not read.
        if (!row->present || row->other)
            FieldTable::Store(*row, StoredValue{StoredValue::Type::Int, def, 0.0f, {}});
        row->dirty = true;
        if (row->kind == FieldKind::MaybeInt) return **static_cast<std::optional<int32_t>*>(row->field);
        return *static_cast<int32_t*>(row->field);
    }
    if (Node* node = Lookup(key);
        node && !node->second.erased && node->second.value.type == StoredValue::Type::Int) {
        MarkDirty(*node);
        return node->second.value.i;
    }
    Entry& e = Slot(key);
    e.number.reset();
    e.textStale = false;
    e.value.type = StoredValue::Type::Int;
    e.value.i = def;
    e.value.f = 0.0f;
    e.value.text.clear();
    return e.value.i;
}

// Returns the balance for editing in place, or null when the key holds text that is not a number,
// which is left untouched. An absent key, or one holding an int or float, starts from defaultText
// instead. The text counts as stale from here on and is printed when next needed, so a run of
// edits costs no printing.
BigInt* SaveStore::EditNumber(std::string_view key, std::string_view defaultText) {
    if (FieldRow* row = Row(key)) {
        if (row->kind != FieldKind::Number) return nullptr;
        if (row->present && row->other && row->other->type == StoredValue::Type::Text) return nullptr;
        if (!row->present || row->other)
            FieldTable::Store(*row, StoredValue{StoredValue::Type::Text, 0, 0.0f, std::string(defaultText)});
        // Edited in place: printed anew (without leading zeros) when it is next read or committed.
        row->exactValid = false;
        row->dirty = true;
        return static_cast<BigInt*>(row->field);
    }
    if (Node* node = Lookup(key)) {
        Entry& e = node->second;
        // A parsed number implies a live text entry, since deleting the key or setting a value
        // drops it; no further check is needed.
        if (e.number) {  // the payment path: one lookup and two flags
            MarkDirty(*node);
            e.textStale = true;
            return e.number.get();
        }
        if (!e.erased && e.value.type == StoredValue::Type::Text) {
            auto parsed = BigInt::Parse(e.value.text);
            if (!parsed) return nullptr;
            e.number = std::make_unique<BigInt>(std::move(*parsed));
            e.textStale = true;
            MarkDirty(*node);
            return e.number.get();
        }
    }
    // Reached when the key is absent, erased or holds an int or float.
    Entry& e = Slot(key);
    e.value.type = StoredValue::Type::Text;
    e.value.i = 0;
    e.value.f = 0.0f;
    e.value.text.clear();
    e.number = std::make_unique<BigInt>(BigInt::ParseOrZero(defaultText));
    e.textStale = true;
    return e.number.get();
}

// The copy sits beside the original: "gold" is kept under "gold,Unreadable".
std::string AsideKeyOf(std::string_view key) { return std::string(key) + ",Unreadable"; }

std::string TextOf(const StoredValue& value) {
    switch (value.type) {
        case StoredValue::Type::Int:
            return std::to_string(value.i);
        case StoredValue::Type::Float: {
            char buf[32];
            auto [end, ec] = device::FloatToChars(buf, buf + sizeof buf, value.f);
            return ec == std::errc{} ? std::string(buf, end) : std::string("?");
        }
        case StoredValue::Type::Text:
            return value.text;
    }
    return {};
}

void SaveStore::Set(std::string_view key, const StoredValue& value) {
    switch (value.type) {
        case StoredValue::Type::Int:
            SetInt(key, value.i);
            break;
        case StoredValue::Type::Float:
            SetFloat(key, value.f);
            break;
        case StoredValue::Type::Text:
            SetString(key, value.text);
            break;
    }
}

// Moves a damaged value out of the way as text, whatever its type was; an absent key is left
// alone. The text is taken before the key is deleted, and a second call for the same key replaces
// the earlier copy.
void SaveStore::SetAside(std::string_view key, std::string_view why) {
    std::string text;
    if (FieldRow* row = Row(key)) {
        const auto v = FieldTable::ValueOf(*row);
        if (!v) return;
        text = TextOf(*v);
    } else {
        Entry* e = Find(key);
        if (!e) return;
        RefreshText(*e);
        text = TextOf(e->value);
    }
    const std::string aside = AsideKeyOf(key);
    // Only a short prefix goes to the log: a damaged value can be megabytes long.
    spdlog::error(
        "The saved value of \"{}\" ({}{}) {}; it is kept under \"{}\" and the game goes on without it.", key,
        text.substr(0, 40), text.size() > 40 ? "..." : "", why, aside);
    SetString(aside, text);
    DeleteKey(key);
}

// Collects the changes since the last commit and passes them to Persist. Dirty flags are cleared
// while collecting, so a later edit is queued for the next commit.
void SaveStore::Commit() {
    const bool everything = WantsEverything();
    ChangeSet changes;
    if (bound_)
        for (FieldRow& row : bound_->rows()) {
            FieldTable::Notice(row);
            if (!row.dirty) continue;
            row.dirty = false;
            if (auto v = FieldTable::ValueOf(row))
                changes.writes.emplace_back(row.key, std::move(*v));
            else if (row.committedPresent)
                changes.deletes.push_back(row.key);
            row.committedPresent = row.present;
        }
    // Rows must be gathered before this test, as direct field changes come to light only in the
    // loop above.
    if (!deleteAll_ && dirty_.empty() && !everything && changes.Empty()) return;
    changes.deleteAll = deleteAll_;
    changes.writes.reserve(changes.writes.size() + dirty_.size());
    for (Node* node : dirty_) {
        Entry& e = node->second;
        e.dirty = false;
        if (e.erased) {
            changes.deletes.push_back(node->first);
        } else {
            RefreshText(e);
            changes.writes.emplace_back(node->first, e.value);
        }
    }
    // Emptied before the erased entries leave the map, because it holds pointers to their nodes.
    dirty_.clear();
    deleteAll_ = false;
    for (const std::string& key : changes.deletes) entries_.erase(key);  // bound keys are not in the map
    if (everything) {
        // The backend lost its copy: this commit carries the whole game, after a delete of all.
        changes = ChangeSet{};
        changes.deleteAll = true;
        // Replaces the partial changes with all present values. Deletes need no listing, since the
        // backend starts from nothing.
        changes.writes = Snapshot();
    }
    Persist(std::move(changes));
}

void SaveStore::Flush() {
    Commit();
    WaitPersisted();
}

// Returns the present values of map and rows together, sorted by key so the order does not depend
// on where a key is held. Stale texts are printed on the way, but dirty flags stay set, so taking
// a snapshot does not stand in for a commit.
std::vector<std::pair<std::string, StoredValue>> SaveStore::Snapshot() const {
    std::vector<std::pair<std::string, StoredValue>> out;
    out.reserve(entries_.size());
    for (auto& [key, e] : entries_) {
        if (e.erased) continue;
        RefreshText(e);
        out.emplace_back(key, e.value);
    }
    if (bound_)
        for (FieldRow& row : bound_->rows()) {
            FieldTable::Notice(row);
            if (auto v = FieldTable::ValueOf(row)) out.emplace_back(row.key, std::move(*v));
        }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void SaveStore::LoadEntry(std::string key, StoredValue value) {
    if (FieldRow* row = Row(key)) {
        FieldTable::Store(*row, value);
        // Set after Store, which treats a load like any other write; otherwise the loaded value
        // would be written straight back.
        row->dirty = false;  // the backend holds it
        row->committedPresent = true;
        return;
    }
    Entry& e = entries_[std::move(key)];
    e.value = std::move(value);
    e.number.reset();
    e.textStale = false;
    e.erased = false;
}

SaveStore* detail::active = nullptr;

// Serves callers while no store is active. The one store is shared by later calls, so values last
// until the program ends, and the error is logged once.
SaveStore& detail::Fallback() {
    static MemoryStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        spdlog::error("No saved game is set up; playing on a memory store, so nothing will be kept.");
    }
    return fallback;
}

// Keeps just the pointer, so the store must outlive its use here; pass null before destroying it.
void SetActive(SaveStore* store) { detail::active = store; }

bool HasActive() { return detail::active != nullptr; }

}  // namespace quill::store
