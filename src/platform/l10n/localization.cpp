/** @file localization.cpp The languages loaded from data/locales/ and the current one. */
#include "platform/l10n/localization.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/device/data_dir.h"
#include "platform/engine/process_values.h"
#include "platform/l10n/localized_text.h"

namespace quill::l10n {
namespace {

using Terms = std::map<std::string, std::string, std::less<>>;

// Everything the text functions share. Lookups load the game's data set on first need and try the
// current language, then the fallback. Loading, adding or switching a language raises `serial` and
// then refreshes the enabled labels, which remember the count they were rendered at.
struct Table {
    std::map<std::string, Terms, std::less<>> languages;
    std::string current{kFallbackLanguage};
    // Set even when loading fails, so a missing folder is not tried again at every lookup.
    bool loadTried = false;
    // Starts at 1 while a new label starts at 0, so a label not yet rendered counts as out of
    // date.
    unsigned serial = 1;
    std::set<std::string, std::less<>> reportedMissing;
};

Table table;

[[maybe_unused]] const bool localizationResetRegistered =
    engine::ProcessValues::Register([] { table = Table{}; });

void EnsureLoaded() {
    if (!table.languages.empty() || table.loadTried) return;
    table.loadTried = true;
    LoadDataSet(kGameDataSet);
}

const std::string* Find(const Terms* terms, std::string_view term) {
    if (!terms) return nullptr;
    auto it = terms->find(term);
    return it == terms->end() ? nullptr : &it->second;
}

const Terms* LanguageTerms(std::string_view language) {
    auto it = table.languages.find(language);
    return it == table.languages.end() ? nullptr : &it->second;
}

// With French current, a term found only in English gives the English text; null means both lack
// it. The pointer leads into the table, so use it before the languages change.
const std::string* Lookup(std::string_view term) {
    EnsureLoaded();
    if (const std::string* s = Find(LanguageTerms(table.current), term)) return s;
    return Find(LanguageTerms(kFallbackLanguage), term);
}

}  // namespace

bool LoadDataSet(std::string_view name) {
    return LoadDataSetFrom(device::DataDir() / "locales" / std::string(name));
}

// Gathers the files in a local map and moves it in at the end, so a folder that yields no language
// leaves the earlier ones in use.
bool LoadDataSetFrom(const std::filesystem::path& folder) {
    table.loadTried = true;
    std::map<std::string, Terms, std::less<>> loaded;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) spdlog::error("The texts in {} cannot be listed: {}", folder.string(), ec.message());
    // Directory order is unspecified. Once sorted, files of the same language merge in a fixed
    // order, and the later file wins a term both have.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (!doc.is_object() || !doc.contains("language") || !doc["language"].is_string() ||
            !doc.contains("terms") || !doc["terms"].is_object()) {
            spdlog::error("Texts file {} is not a language table; skipped", file.string());
            continue;
        }
        Terms& terms = loaded[doc["language"].get<std::string>()];
        for (const auto& [key, value] : doc["terms"].items()) {
            if (value.is_string()) terms[key] = value.get<std::string>();
        }
    }
    if (loaded.empty()) {
        spdlog::error("No language could be loaded from {}", folder.string());
        return false;
    }
    table.languages = std::move(loaded);
    table.reportedMissing.clear();
    // Raised before the refresh, because each label stores this count as it renders and would
    // otherwise look out of date at once.
    ++table.serial;
    RefreshAllLabels();
    return true;
}

void AddLanguage(const std::string& language, std::map<std::string, std::string, std::less<>> terms) {
    // The game's set must load first: once the table holds any language, EnsureLoaded loads
    // nothing.
    EnsureLoaded();
    table.languages[language] = std::move(terms);
    ++table.serial;
    RefreshAllLabels();
}

void Clear() { table = Table{}; }

std::vector<std::string> Languages() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const auto& [name, terms] : table.languages) names.push_back(name);
    return names;
}

bool SetCurrentLanguage(std::string_view language) {
    EnsureLoaded();
    if (!LanguageTerms(language)) {
        spdlog::error("There are no texts in the language \"{}\"", language);
        return false;
    }
    table.current = std::string(language);
    ++table.serial;
    RefreshAllLabels();
    return true;
}

const std::string& CurrentLanguage() { return table.current; }

bool HasTerm(std::string_view term) { return Lookup(term) != nullptr; }

std::string Translate(std::string_view term) {
    if (const std::string* s = Lookup(term)) return *s;
    // `emplace` tells whether the term was new to the set, so repeated refreshes log a missing
    // term once.
    if (table.reportedMissing.emplace(term).second) spdlog::error("No text for the term \"{}\"", term);
    return std::string(term);
}

std::string TranslateIn(std::string_view language, std::string_view term) {
    EnsureLoaded();
    if (const std::string* s = Find(LanguageTerms(language), term)) return *s;
    if (const std::string* s = Find(LanguageTerms(kFallbackLanguage), term)) return *s;
    return std::string(term);
}

std::string Translate(std::string_view term, const Params& params) { return Fill(Translate(term), params); }

// One pass from left to right; inserted values are not searched for names. With n = 3, "Day {n} of
// {m}" becomes "Day 3 of {m}". If a name is listed twice, the first value wins.
std::string Fill(std::string_view text, const Params& params) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = text.substr(i + 1, close - i - 1);
                bool replaced = false;
                for (const auto& [key, value] : params) {
                    if (key == name) {
                        out += value;
                        replaced = true;
                        break;
                    }
                }
                if (replaced) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied after a failed match, so in "{{n}" the name "{n" is
        // unknown, the first brace is kept and the next turn still finds "{n}".
        out += text[i++];
    }
    return out;
}

unsigned LanguageSerial() { return table.serial; }

}  // namespace quill::l10n
