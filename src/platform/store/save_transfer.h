/** @file save_transfer.h One checked file that carries a saved game to another machine. */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/save_store.h"

namespace quill::store {

inline constexpr int kSaveExportVersion = 1;

/**
 * The export document: JSON with the format name, its version, every value with its type, and a
 * checksum (64-bit FNV-1a, in hex) of the values as written. Floats are written as their shortest
 * exact text, so NaN and infinities survive. Nothing when a key or text is not UTF-8 (the
 * game writes none; JSON cannot carry them).
 */
std::optional<std::string> ExportSaveDocument(const std::vector<std::pair<std::string, StoredValue>>& values,
                                              std::string& why);

/** The values of an export document, or nothing and why when it fails any check. */
std::optional<std::vector<std::pair<std::string, StoredValue>>> ReadSaveDocument(std::string_view document,
                                                                                 std::string& why);

/**
 * Replaces every value of the store with values, as one change: the next commit writes either the
 * old save or the new one, never a mix.
 */
void ReplaceAll(SaveStore& store, const std::vector<std::pair<std::string, StoredValue>>& values);

}  // namespace quill::store
