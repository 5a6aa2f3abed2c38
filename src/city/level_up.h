/** @file level_up.h LevelUp: the city HUD's experience bar, level-up window and level hints; and the
 * experience held toward a level. */
#pragma once

#include <cstdint>
#include <string_view>

#include "economy/money_value.h"

namespace quill {

class RatePrompt;
namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace level_up {

/** The experience held toward a level and the amount it needs, in the threshold's own rank. */
struct XpProgress {
    /** "XP<r>", plus 1000 × "XP<r + 1>" when the threshold is 1000 or more (r: its rank); at least
     * the threshold when a group above those holds experience. */
    int64_t held = 0;
    /** The threshold's value (at most 100,000). */
    int32_t required = 0;
    /** held / required, not clamped; a level that needs nothing counts as full. */
    float Fraction() const;
    bool Full() const { return Fraction() >= 1.0f; }
};

/** Reads the stored experience against CostsData::RequiredXP(level). */
XpProgress ReadXpProgress(int32_t level);

/** The experience groups a level-up clears: "XP0" to "XP49". */
inline constexpr int32_t kClearedXpGroups = 50;
/** Writes the text "0" under "XP0" to "XP49" (the typed reads take it as 0). */
void ClearXpGroups();

/** The level at which the world map hint shows. */
inline constexpr int32_t kWorldMapHintLevel = 20;

}  // namespace level_up

/**
 * The level caption and the experience bar, which turns into the level-up button once it is full;
 * the level-up window and its claim; the two early hints; the upgrade counter every upgrade bought
 * reaches. The claim opens the rate prompt on its levels.
 */
class LevelUp {
  public:
    explicit LevelUp(RatePrompt& ratePrompt) : ratePrompt_(ratePrompt) {}

    // --- Widgets set by the scene; a HUD built without them (tests) leaves them null ---
    /**
     * The level caption, the term "HudLevel" of the localized texts; xpTextValue is its replacement
     * value (the level), so it re-renders in the player's language.
     */
    ui::Text* xpText = nullptr;
    /** The level-up window's reward label; its parent object is the claim button. */
    ui::Text* GetXpBonusSub = nullptr;
    /** The window's own bonus line (once the bonus); optional. */
    ui::Text* LevelUpBonusText = nullptr;
    ui::Image* xpSlider = nullptr;
    engine::GameObject* xpSliderGO = nullptr;
    engine::GameObject* xpLevelUpgBut = nullptr;
    engine::GameObject* LevelUpWindow = nullptr;
    engine::GameObject* LevelUpTutorial = nullptr;
    engine::GameObject* WorldMapTutorial = nullptr;

    int32_t xpTextValue = 1;
    static constexpr std::string_view kLevelCaptionTerm = "HudLevel";

    /** When the HUD is created: the bar from the stored experience, "LevelUp" cleared, the caption. */
    void Create();
    /** Re-reads experience, fills the bar, and turns it into the level-up button when it is full. */
    void UpdateXP();
    void ShowLevelUpWindow();
    /** Claims the level-up paying Multiplier times the bonus (the window's button passes 3). */
    void LevelUpButFunc(int32_t Multiplier);
    /** Developer operation: sets the level directly, with an empty bar. */
    void SetLevelTest(int32_t level);
    /** Counts one upgrade bought; every sixth raises "InfinityLevel". */
    static void InfinityLevelEvent(const MoneyValue& Cost);

  private:
    /** The caption with the current xpTextValue, re-rendered. */
    void RetranslateXpText();
    /** Shows the bar, hides the button and the window, clears the experience: the end of a level change. */
    void StartEmptyLevel(int32_t level);

    RatePrompt& ratePrompt_;
};

}  // namespace quill
