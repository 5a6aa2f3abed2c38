/** @file localizer.h Localizer: which language the game speaks, chosen once and kept in the save. */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

/**
 * One per scene. When it wakes it loads the game's texts and makes the stored language current;
 * on the very first run (nothing stored yet) it first picks the language of the system, where
 * the remote switch of that language allows it, else English. The settings window changes the
 * language with SetLocalization; every bound label re-renders at once.
 */
class Localizer : public engine::Component {
  public:
    static inline engine::Handle<Localizer> instance;

    /** The languages the game ships, in the order the settings window lists them. */
    static const std::vector<std::string>& Languages();

    /**
     * The boot screen shows the stored language but leaves the first choice to the first city,
     * which comes after the remote switches of this run have been stored.
     */
    bool chooseOnFirstRun = true;

    /**
     * Makes `localization` (a language name such as "Korean") current and stores it under
     * "LocalizationLanguage". A name the table does not have changes nothing and gives false.
     */
    static bool SetLocalization(std::string_view localization);
    /** The current language's name. */
    static const std::string& CurrentLocalization();
    /** The languages to offer the player: all those the game ships, whatever the remote switches say. */
    static std::vector<std::string> OfferedLanguages();
    /** A language's name written in that language ("Español", "한국어"), for its button. */
    static std::string NativeName(std::string_view language);

    /**
     * The automatic choice for a system locale name ("ru_RU", "zh_TW", "pt"): the language name,
     * or "English" for any other language, for Chinese without a script or region, and when the
     * language's switch in the save is not "1".
     */
    static std::string ChooseForSystem(std::string_view localeName);

    void Awake() override;
};

}  // namespace quill
