/** @file localizer.cpp The language of the game: the first choice from the system, then the player's. */
#include "city/localizer.h"

#include <spdlog/spdlog.h>

#include <cctype>

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "platform/device/locale.h"
#include "platform/engine/process_values.h"
#include "platform/l10n/localization.h"

namespace quill {
namespace {

// Keeps one language current in the localized texts and its name in the save. On a first run Awake
// turns the system's locale name into subtags, matches them to a language and accepts it only if
// that language's saved switch is "1"; otherwise the fallback language is used. Later runs take
// the saved name and no longer consult the switches, so those must be stored before the first
// choice is made. SetLocalization changes the current language and the saved name together.
[[maybe_unused]] const bool localizerResetRegistered =
    engine::ProcessValues::Register([] { Localizer::instance.Reset(); });

// Pairs a language's name in the text table with the settings field that switches it on. The field
// is a pointer to member, so the constants need no save to exist and SwitchedOn reads the value of
// the moment.
struct SwitchedLanguage {
    std::string_view name;
    std::string save::Settings::*switchedOn;
};

constexpr SwitchedLanguage kArabic{"Arabic", &save::Settings::ArabicLocalisation};
constexpr SwitchedLanguage kKorean{"Korean", &save::Settings::KoreanLocalisation};
constexpr SwitchedLanguage kPortuguese{"Portuguese", &save::Settings::PortugueseLocalisation};
constexpr SwitchedLanguage kRussian{"Russian", &save::Settings::RussianLocalisation};
constexpr SwitchedLanguage kSpanish{"Spanish", &save::Settings::SpanishLocalisation};
constexpr SwitchedLanguage kSimplChinese{"Simplified Chinese", &save::Settings::SimplChineseLocalisation};
constexpr SwitchedLanguage kTradChinese{"Traditional Chinese", &save::Settings::TradChineseLocalisation};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold outside ASCII.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/** "zh_Hant_TW" into {"zh", "hant", "tw"}; '-' separates as well as '_'. */
std::vector<std::string> Subtags(std::string_view localeName) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : localeName) {
        // An encoding or modifier suffix ends the name, so "pt_BR.UTF-8" gives {"pt", "br"} and
        // the hyphen in "UTF-8" splits nothing.
        if (c == '.' || c == '@') break;
        if (c == '_' || c == '-') {
            parts.push_back(Lower(part));
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    // The last part is added even when empty, so the result has at least one element and
    // SwitchedFor can call front() without a check.
    parts.push_back(Lower(part));
    return parts;
}

/** Chinese by its script, else by the region that writes it; null when neither tells. */
const SwitchedLanguage* ChineseFor(const std::vector<std::string>& subtags) {
    // Index 0 is the language itself. The script gets a full pass before any region is looked at,
    // so "zh_Hans_HK" is Simplified although "hk" alone means Traditional.
    for (size_t i = 1; i < subtags.size(); ++i) {
        const std::string& s = subtags[i];
        if (s == "hans") return &kSimplChinese;
        if (s == "hant") return &kTradChinese;
    }
    for (size_t i = 1; i < subtags.size(); ++i) {
        const std::string& s = subtags[i];
        if (s == "cn" || s == "sg" || s == "my") return &kSimplChinese;
        if (s == "tw" || s == "hk" || s == "mo") return &kTradChinese;
    }
    return nullptr;
}

const SwitchedLanguage* SwitchedFor(std::string_view localeName) {
    const std::vector<std::string> subtags = Subtags(localeName);
    const std::string& language = subtags.front();
    if (language == "ar") return &kArabic;
    if (language == "ko") return &kKorean;
    if (language == "pt") return &kPortuguese;
    if (language == "ru") return &kRussian;
    if (language == "es") return &kSpanish;
    // For the other languages the region is ignored: "pt_BR" and "pt_PT" both give Portuguese.
    if (language == "zh") return ChineseFor(subtags);
    return nullptr;
}

bool SwitchedOn(const SwitchedLanguage& language) {
    return save::Game().settings.*language.switchedOn == "1";
}

}  // namespace

const std::vector<std::string>& Localizer::Languages() {
    static const std::vector<std::string> names = {
        "English",
        "Arabic",
        "Korean",
        "Portuguese",
        "Russian",
        "Spanish",
        "Simplified Chinese",
        "Traditional Chinese",
    };
    return names;
}

std::string Localizer::ChooseForSystem(std::string_view localeName) {
    const SwitchedLanguage* language = SwitchedFor(localeName);
    // With "ko_KR", a Korean switch of "1" gives "Korean" and any other text gives the fallback.
    if (!language || !SwitchedOn(*language)) return std::string(l10n::kFallbackLanguage);
    return std::string(language->name);
}

bool Localizer::SetLocalization(std::string_view localization) {
    // The language is switched first, so a refused name leaves the save as it was.
    if (!l10n::SetCurrentLanguage(localization)) return false;
    save::Game().settings.LocalizationLanguage = l10n::CurrentLanguage();
    return true;
}

const std::string& Localizer::CurrentLocalization() { return l10n::CurrentLanguage(); }

std::vector<std::string> Localizer::OfferedLanguages() {
    // The remote switches steer only the first, automatic choice: a player may always pick any
    // language the game ships.
    return Languages();
}

std::string Localizer::NativeName(std::string_view language) {
    return l10n::TranslateIn(language, "LanguageNativeName");
}

void Localizer::Awake() {
    instance = this;
    if (l10n::Languages().empty()) spdlog::error("No texts loaded; labels show their terms");
    // A reference into the save: the assignment in the first-run branch is what stores the choice.
    std::string& saved = save::Game().settings.LocalizationLanguage;
    if (saved.empty()) {
        // The saved name stays empty here, so a later Localizer that may choose still counts as
        // the first run.
        if (!chooseOnFirstRun) return;
        const std::string system = device::SystemLanguageName();
        const std::string choice = ChooseForSystem(system);
        spdlog::info("First run: the system language \"{}\" gives the texts in {}", system, choice);
        if (!l10n::SetCurrentLanguage(choice)) l10n::SetCurrentLanguage(l10n::kFallbackLanguage);
        // Stores the language that really became current, which may be the fallback rather than
        // the choice.
        saved = l10n::CurrentLanguage();
    }
    // The fallback below is not written back, so the save keeps the stored name and the next Awake
    // tries it again.
    const std::string stored = saved;
    // A stored name that no longer loads (a damaged save, a language file gone) reads as English.
    if (!l10n::SetCurrentLanguage(stored)) l10n::SetCurrentLanguage(l10n::kFallbackLanguage);
}

}  // namespace quill
