/** @file save_import.cpp Checking an export file before it may replace the saved game. */
#include "economy/save_import.h"

#include "economy/saved_value_rules.h"
#include "platform/store/save_transfer.h"

namespace quill {

std::optional<SavedValues> ReadImport(std::string_view document, std::string& why) {
    auto values = store::ReadSaveDocument(document, why);
    if (!values) return std::nullopt;
    for (const auto& [key, value] : *values) {
        if (const auto problem = keys::ProblemWith(key, value)) {
            why = "the value of \"" + key.substr(0, 60) + "\" " + *problem;
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace quill
