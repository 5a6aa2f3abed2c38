/** @file save_transfer.cpp Writing and checking the export document of a saved game. */
#include "platform/store/save_transfer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/device/float_chars.h"

namespace quill::store {
namespace {

using json = nlohmann::json;
// Turns stored values into a JSON text with a checksum, reads such a text back, and puts a list of
// values into a store. Writer and reader share the format name, the type words and the checksum
// over the compact dump of the values array, so a change on one side needs its match on the other.
// Reading touches no store: it yields the complete list or a reason, and replacing is a separate
// call.
constexpr const char* kFormat = "quillmore-save";

std::string Checksum(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;
    // Bytes are taken as unsigned: 0xC3 must enter the hash as 195, since a sign-extended -61
    // would also flip the upper bits.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits and the closing NUL. Zero padding keeps the length fixed, so 0xab ends as
    // "00000000000000ab".
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

const char* TypeWord(StoredValue::Type type) {
    switch (type) {
        case StoredValue::Type::Int:
            return "int";
        case StoredValue::Type::Float:
            return "float";
        case StoredValue::Type::Text:
            return "text";
    }
    // Reached only by a value outside the enum; ReadSaveDocument matches no branch for this word
    // and refuses the entry.
    return "?";
}

}  // namespace

std::optional<std::string> ExportSaveDocument(const std::vector<std::pair<std::string, StoredValue>>& values,
                                              std::string& why) {
    json list = json::array();
    for (const auto& [key, value] : values) {
        json entry = {{"key", key}, {"type", TypeWord(value.type)}};
        if (value.type == StoredValue::Type::Int) entry["value"] = value.i;
        if (value.type == StoredValue::Type::Float) entry["value"] = TextOf(value);
        if (value.type == StoredValue::Type::Text) entry["value"] = value.text;
        list.push_back(std::move(entry));
    }
    try {
        // Bytes that are not UTF-8 throw here, not while the list is built, so the dump sits
        // inside the try. It must also come before list is moved into doc.
        const std::string dumped = list.dump();
        json doc = {{"format", kFormat},
                    {"version", kSaveExportVersion},
                    {"checksum", Checksum(dumped)},
                    {"values", std::move(list)}};
        return doc.dump(1) + "\n";
    } catch (const json::exception& e) {
        why = std::string("a key or text of the save cannot be written out (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<std::vector<std::pair<std::string, StoredValue>>> ReadSaveDocument(std::string_view document,
                                                                                 std::string& why) {
    const json doc = json::parse(document, nullptr, /*allow_exceptions=*/false);
    auto fail = [&](std::string message) {
        why = std::move(message);
        return std::nullopt;
    };
    if (doc.is_discarded() || !doc.is_object())
        return fail("it is not a saved game export (not a JSON object)");
    // value() throws on anything but an object, hence the check above; an absent member reads as
    // null and fails the comparison.
    if (doc.value("format", json()) != kFormat) return fail("it is not a saved game export (no format name)");
    const json& version = doc.value("version", json());
    if (!version.is_number_integer() || version.get<int64_t>() != kSaveExportVersion)
        return fail("it was written in another export version");
    const json& list = doc.value("values", json());
    const json& checksum = doc.value("checksum", json());
    if (!list.is_array() || !checksum.is_string()) return fail("its values or checksum are missing");
    // The parsed array is dumped compactly again, so the indentation of the document does not
    // affect the sum.
    if (Checksum(list.dump()) != checksum.get<std::string>())
        return fail("its checksum does not match its values (the file was changed or damaged)");

    std::vector<std::pair<std::string, StoredValue>> out;
    out.reserve(list.size());
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.value("key", json()).is_string() ||
            !entry.value("type", json()).is_string())
            return fail("a value has no proper key or type");
        const std::string key = entry["key"].get<std::string>();
        const std::string type = entry["type"].get<std::string>();
        const json& v = entry.value("value", json());
        StoredValue value;
        // An int of 2147483648 fails the range test, matches no later branch and is refused rather
        // than truncated; 1.0 is refused too, as it parses as a float.
        if (type == "int" && v.is_number_integer() &&
            v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            value.type = StoredValue::Type::Int;
            value.i = static_cast<int32_t>(v.get<int64_t>());
        } else if (type == "float" && v.is_string()) {
            const std::string text = v.get<std::string>();
            float f = 0;
            auto [end, ec] = device::FloatFromChars(text.data(), text.data() + text.size(), f);
            // The number must use up the whole text, so trailing characters are refused.
            if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
                return fail("the value of a float key is not a number");
            value.type = StoredValue::Type::Float;
            value.f = f;
        } else if (type == "text" && v.is_string()) {
            value.type = StoredValue::Type::Text;
            value.text = v.get<std::string>();
        } else {
            return fail("a value does not match its type");
        }
        out.emplace_back(key, std::move(value));
    }
    return out;
}

void ReplaceAll(SaveStore& store, const std::vector<std::pair<std::string, StoredValue>>& values) {
    // Clearing comes first, or it would remove the new values too. Nothing is committed here; that
    // is left to the caller.
    store.DeleteAll();
    for (const auto& [key, value] : values) store.Set(key, value);
}

}  // namespace quill::store
