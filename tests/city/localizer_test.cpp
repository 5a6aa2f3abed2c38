/** @file localizer_test.cpp The game's language: the first run's choice from the system, the player's choice
 * kept. */
#include "city/localizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/save_keys.h"
#include "platform/device/locale.h"
#include "platform/engine/engine.h"
#include "platform/l10n/localization.h"
#include "platform/l10n/localized_text.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "support/fresh_game.h"
#include "support/process_state.h"

namespace quill {
namespace {

using engine::Engine;

using Env = std::map<std::string, std::string>;

/** Sets the locale variables for one case and puts the process's own back afterwards. */
class LocaleVariables {
  public:
    // Reads the process's own values of the four names before any new value is set, then clears
    // them all. A case given just LANG therefore runs with LC_ALL unset, even on a machine that
    // exports it.
    explicit LocaleVariables(std::map<std::string, std::string> values) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // An empty optional keeps "was not set" apart from "was set to an empty string", so
            // the destructor can restore either. The value is copied because a later setenv or
            // unsetenv may invalidate getenv's pointer.
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    // Restores what the constructor saved. A variable outside kNames is not saved, so a case that
    // set one would leave it behind for later tests.
    ~LocaleVariables() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};

// Each start's result can be read in two places: the language name kept in the save, through
// Stored, and the language in use, through l10n::CurrentLanguage. Cases that replay a launch reset
// the engine and the process-wide values but decide for themselves what stays in the save.
class LocalizerTest : public test::FreshGameTest {
  protected:
    /** A scene start: a new Localizer wakes. */
    Localizer& Start(bool chooseOnFirstRun = true) {
        // The object is switched off while the component is added, so chooseOnFirstRun is already
        // set when SetActive(true) wakes the Localizer. Adding it to an active object would leave
        // the flag too late for the wake.
        auto& o = Engine::Get().CreateObject("Localizer");
        o.SetActive(false);
        auto& localizer = o.AddComponent<Localizer>();
        localizer.chooseOnFirstRun = chooseOnFirstRun;
        o.SetActive(true);
        return localizer;
    }
    // An empty result means no language has been stored yet, which is how the boot screen case
    // tells that no choice was made.
    std::string Stored() const { return save_.GetString(keys::LocalizationLanguage); }
};

TEST_F(LocalizerTest, TheSystemLocaleNamesTheLanguageAndEveryOtherOneGivesEnglish) {
    // The script outranks the region: zh_SG gives Simplified by its region, but zh_Hant_SG gives
    // Traditional. Both separators are covered, as in zh-Hans and zh_TW.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR", "English"},
        {"en_GB", "English"},
        {"ru_RU", "Russian"},
        {"ar_EG", "Arabic"},
        {"ko_KR", "Korean"},
        {"pt_BR", "Portuguese"},
        {"pt", "Portuguese"},
        {"es_MX", "Spanish"},
        {"zh_CN", "Simplified Chinese"},
        {"zh_SG", "Simplified Chinese"},
        {"zh-Hans", "Simplified Chinese"},
        {"zh_TW", "Traditional Chinese"},
        {"zh_HK", "Traditional Chinese"},
        {"zh_Hant_SG", "Traditional Chinese"},
        {"zh", "English"},  // Chinese without a script or region
        {"", "English"},
        {"ja_JP", "English"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Localizer::ChooseForSystem(locale), language) << locale;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG; LANGUAGE comes before them all, but only
// when the locale they give is not C. The codeset after the dot and the modifier after the @ are
// cut off.
TEST_F(LocalizerTest, TheLocaleVariablesAreReadAsGettextReadsThem) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // In the third case all three variables are set: LC_ALL wins with es_ES@euro, which is cut to
    // es_ES. In the LANGUAGE lists the first entry that is not empty is taken, so ":pt_BR" gives
    // pt_BR.
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "ru_RU"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, "ko_KR"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LC_ALL", "es_ES@euro"}}, "es_ES"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_TW:zh_CN:en"}}, "zh_TW"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":pt_BR"}}, "pt_BR"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ar_EG"}}, ""},  // LANGUAGE counts only outside the C locale
        {{{"LANGUAGE", "ar_EG"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each case's variables are undone before the next case saves
        // and sets its own.
        LocaleVariables env(c.env);
        EXPECT_EQ(device::SystemLanguageName(), c.expected) << c.expected;
    }
}

TEST_F(LocalizerTest, TheFirstRunOnAFrenchSystemStoresEnglish) {
    LocaleVariables env(Env{{"LANG", "fr_FR.UTF-8"}});
    Start();
    // The fallback is written to the save and not merely used, so later starts find a stored
    // language as they would after any other choice.
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(l10n::CurrentLanguage(), "English");
}

TEST_F(LocalizerTest, TheFirstRunOnARussianSystemFollowsTheRemoteSwitch) {
    LocaleVariables env(Env{{"LANG", "ru_RU.UTF-8"}});
    Start();
    EXPECT_EQ(Stored(), "Russian");
    EXPECT_EQ(l10n::CurrentLanguage(), "Russian");

    // Replays a first run with the switch off. The save is emptied because a stored "Russian"
    // would hold and the switch would not be asked; the switch is written after DeleteAll, which
    // would otherwise remove it.
    Engine::Get().Reset();
    test::ResetProcessWideValues();
    save_.DeleteAll();
    save_.SetString(keys::RussianLocalisation, "0");
    Start();
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(l10n::CurrentLanguage(), "English");
}

TEST_F(LocalizerTest, ThePlayersChoiceHoldsOnEveryLaterStartWhateverTheSystemSays) {
    {
        LocaleVariables env(Env{{"LANG", "es_ES.UTF-8"}});
        Start();
        EXPECT_EQ(Stored(), "Spanish");
        ASSERT_TRUE(Localizer::SetLocalization("Korean"));
        EXPECT_EQ(Stored(), "Korean");
    }
    // A new launch over the same save: engine and process-wide state go, while the stored "Korean"
    // stays. It must beat both the Arabic system locale and its own switch being off.
    Engine::Get().Reset();
    test::ResetProcessWideValues();
    LocaleVariables env(Env{{"LANG", "ar_EG.UTF-8"}});
    save_.SetString(keys::KoreanLocalisation, "0");  // a switch only gates the automatic choice
    Start();
    EXPECT_EQ(l10n::CurrentLanguage(), "Korean");
    EXPECT_EQ(Stored(), "Korean");
}

TEST_F(LocalizerTest, AnUnknownLanguageChangesNothingAndADamagedStoredNameReadsAsEnglish) {
    LocaleVariables env(Env{{"LANG", "pt_BR.UTF-8"}});
    Start();
    // A refused name returns false and leaves both the save and the language in use as the first
    // start set them.
    EXPECT_FALSE(Localizer::SetLocalization("Klingon"));
    EXPECT_EQ(Stored(), "Portuguese");
    EXPECT_EQ(l10n::CurrentLanguage(), "Portuguese");

    Engine::Get().Reset();
    test::ResetProcessWideValues();
    // Written after the reset and before Start, so the waking Localizer meets the unknown name in
    // place of the stored "Portuguese".
    save_.SetString(keys::LocalizationLanguage, "Nowhere");
    Start();
    EXPECT_EQ(l10n::CurrentLanguage(), "English");
}

TEST_F(LocalizerTest, TheBootScreenLeavesTheFirstChoiceToTheFirstCity) {
    LocaleVariables env(Env{{"LANG", "ko_KR.UTF-8"}});
    // With the flag off, the start uses English without storing it. The save stays empty, so the
    // second Start still counts as a first run and picks Korean from ko_KR.
    Start(/*chooseOnFirstRun=*/false);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(l10n::CurrentLanguage(), "English");
    Start();
    EXPECT_EQ(Stored(), "Korean");
}

TEST_F(LocalizerTest, ChangingTheLanguageRerendersEveryBoundLabelAtOnce) {
    LocaleVariables env(Env{{"LANG", "en_US.UTF-8"}});
    Start();
    auto& a = Engine::Get().CreateObject("Back");
    auto& aText = a.AddComponent<ui::Text>();
    // No frame is stepped between SetTerm and the check for "Back", so the label has to be filled
    // within the call itself. The same holds for each language change in the loop below.
    a.AddComponent<l10n::LocalizedText>().SetTerm("MapBack");
    auto& b = Engine::Get().CreateObject("Closed");
    auto& bText = b.AddComponent<ui::Text>();
    b.AddComponent<l10n::LocalizedText>().SetTerm("MapCityClosed", {{"level", "20"}});
    EXPECT_EQ(aText.text, "Back");
    for (const std::string& language : Localizer::Languages()) {
        ASSERT_TRUE(Localizer::SetLocalization(language)) << language;
        EXPECT_EQ(aText.text, l10n::TranslateIn(language, "MapBack")) << language;
        EXPECT_EQ(bText.text, l10n::Fill(l10n::TranslateIn(language, "MapCityClosed"), {{"level", "20"}}))
            << language;
        // Guards the comparison above: if a translation lacked the level placeholder, both sides
        // would be equal and still show no number.
        EXPECT_NE(bText.text.find("20"), std::string::npos) << language;
    }
}

TEST_F(LocalizerTest, EveryShippedLanguageIsOfferedWhateverTheRemoteSwitchesSay) {
    // English and the seven languages that have a switch below.
    EXPECT_EQ(Localizer::OfferedLanguages().size(), 8u);
    for (std::string_view key :
         {keys::ArabicLocalisation, keys::KoreanLocalisation, keys::PortugueseLocalisation,
          keys::RussianLocalisation, keys::SpanishLocalisation, keys::SimplChineseLocalisation,
          keys::TradChineseLocalisation})
        save_.SetString(key, "0");
    EXPECT_EQ(Localizer::OfferedLanguages(), Localizer::Languages()) << "while English is current";
    // Its switch was just set to "0", yet the player may still pick it, and the offered list stays
    // the same.
    ASSERT_TRUE(Localizer::SetLocalization("Traditional Chinese"));
    EXPECT_EQ(Localizer::OfferedLanguages(), Localizer::Languages()) << "while a switched-off one is current";
    // The switches still steer the first, automatic choice.
    EXPECT_EQ(Localizer::ChooseForSystem("ar_EG"), "English");
}

TEST_F(LocalizerTest, EveryLanguageNamesItselfInItsOwnWriting) {
    const std::map<std::string, std::string> names = {
        {"English", "English"},
        {"Arabic", "العربية"},
        {"Korean", "한국어"},
        {"Portuguese", "Português"},
        {"Russian", "Русский"},
        {"Spanish", "Español"},
        {"Simplified Chinese", "简体中文"},
        {"Traditional Chinese", "繁體中文"},
    };
    // The loop runs over the game's list and at() throws for a missing key, so a newly added
    // language fails here until its own name is entered in the map.
    for (const std::string& language : Localizer::Languages())
        EXPECT_EQ(Localizer::NativeName(language), names.at(language)) << language;
}

}  // namespace
}  // namespace quill
