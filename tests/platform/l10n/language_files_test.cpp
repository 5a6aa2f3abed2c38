/** @file language_files_test.cpp The shipped language files: every English term in every language, with the
 * same values. */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/device/data_dir.h"

namespace quill::l10n {
namespace {

namespace fs = std::filesystem;

// Compares each translation file in the shipped folder with the English one. The folder is walked
// once: a file must parse to an object with its terms and language name, then its terms are
// checked against the English ones in both directions. A file that cannot be parsed becomes a
// discarded value instead of an exception, so the object checks fail with a test message.
nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

/** The "{name}" places of a text. */
std::set<std::string> Places(const std::string& text) {
    std::set<std::string> names;
    // The search resumes just after the last opening brace. "{a} of {b}" gives a and b, while an
    // unclosed brace ends the scan and keeps the names found so far.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        names.insert(text.substr(open + 1, close - open - 1));
    }
    return names;
}

TEST(LanguageFilesTest, EveryLanguageHasEveryEnglishTermWithTheSameValuesToFill) {
    const fs::path folder = device::DataDir() / "locales" / "Localization";
    const nlohmann::json english = Read(folder / "en.json");
    ASSERT_TRUE(english.is_object());
    std::set<std::string> languages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "en.json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const nlohmann::json doc = Read(entry.path());
        ASSERT_TRUE(doc.is_object() && doc["terms"].is_object() && doc["language"].is_string());
        languages.insert(doc["language"].get<std::string>());
        for (const auto& [term, text] : english["terms"].items()) {
            ASSERT_TRUE(doc["terms"].contains(term)) << "no \"" << term << "\"";
            const std::string translated = doc["terms"][term].get<std::string>();
            EXPECT_FALSE(translated.empty()) << term;
            // Sets are compared, so a translation may reorder or repeat its places but not drop,
            // add or rename one.
            EXPECT_EQ(Places(translated), Places(text.get<std::string>())) << term << ": " << translated;
        }
        // The reverse pass catches terms left behind after their English entry was removed or
        // renamed.
        for (const auto& [term, text] : doc["terms"].items())
            EXPECT_TRUE(english["terms"].contains(term)) << "\"" << term << "\" is not an English term";
    }
    // The exact set fails for a language that is gone as well as for an unlisted new one.
    EXPECT_EQ(languages, (std::set<std::string>{"Arabic", "Korean", "Portuguese", "Russian", "Spanish",
                                                "Simplified Chinese", "Traditional Chinese"}));
}

}  // namespace
}  // namespace quill::l10n
