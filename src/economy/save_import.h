/** @file save_import.h Checking an export file before it may replace the saved game. */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/save_store.h"

namespace quill {

using SavedValues = std::vector<std::pair<std::string, store::StoredValue>>;

/**
 * The values of an export document when every check passes: the document's own (format, version,
 * checksum) and, for every value, the rules of the saved game's keys, so an import never brings a
 * value play cannot produce. Otherwise nothing, and why (a short text, never the whole value).
 */
std::optional<SavedValues> ReadImport(std::string_view document, std::string& why);

}  // namespace quill
