/** @file localization.h The localized-text table: terms translated into the current language. */
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::l10n {

/** Values put into a translated text: each "{name}" in the text becomes the value. */
using Params = std::vector<std::pair<std::string, std::string>>;

/** The data set the game's texts are in (data/locales/Localization/, one file per language). */
inline constexpr std::string_view kGameDataSet = "Localization";
/** The language every other one falls back to for a term it lacks. */
inline constexpr std::string_view kFallbackLanguage = "English";

/**
 * Loads every language file of data/locales/<name>/ (each `{"language": ..., "terms": {...}}`)
 * and replaces the languages loaded so far. A file that cannot be read is reported and skipped;
 * the result is false when no language loaded.
 */
bool LoadDataSet(std::string_view name);
bool LoadDataSetFrom(const std::filesystem::path& folder);
/** Adds or replaces one language's terms (tests, tools). */
void AddLanguage(const std::string& language, std::map<std::string, std::string, std::less<>> terms);
/** Forgets every language; the next translation loads the game's data set again. */
void Clear();

/** The loaded languages by name, in name order. */
std::vector<std::string> Languages();
/**
 * Makes `language` current and re-renders every bound label. An unknown name changes nothing
 * and gives false. The game's data set is loaded first when nothing is.
 */
bool SetCurrentLanguage(std::string_view language);
/** The current language's name ("English" until another is set). */
const std::string& CurrentLanguage();

/** Whether the current language or the fallback has the term. */
bool HasTerm(std::string_view term);
/**
 * The term in the current language, else in English, else the term itself (reported once, so a
 * missing text shows up in the log and never as an empty label).
 */
std::string Translate(std::string_view term);
std::string Translate(std::string_view term, const Params& params);
/** Replaces each "{name}" of `text` by its value; unknown names stay as they are. */
std::string Fill(std::string_view text, const Params& params);

/** Counts language changes, so a label can tell whether it shows an older language. */
unsigned LanguageSerial();

}  // namespace quill::l10n
