/** @file game_canvas.h GameCanvas: the city HUD (counters, level bar, city upgrades), and the bonus values
 * every line reads. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/feature_hub.h"
#include "core/run_state.h"
#include "economy/money_value.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace quill {

class ButtonSetup;
namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Text;
class Widget;
}  // namespace ui

/** One city upgrade of the bottom bar: its price button, the text of what it gives now, its price. */
struct UpgradeBut {
    ButtonSetup* upgradeBut = nullptr;
    ui::Text* value = nullptr;
    /** Filled by the price button. */
    ui::Text* price = nullptr;
};

/**
 * The city HUD: cash, gems and the overall profit badge on top, the level caption with the
 * experience bar (or the level-up button once it is full), and the fare price, speed and tracks
 * upgrades at the bottom. Its refresh writes the speed and income multipliers the lines read.
 * The experience and level-up operations are in level_up_window.cpp, the rate prompt's in
 * rate_prompt.cpp.
 */
class GameCanvas : public engine::Component, public HudReceiver {
  public:
    static inline engine::Handle<GameCanvas> instance;
    // The bonus state of the run, under the HUD's names (it lives in the RunState).
    /** Overall profit factor shown and applied by the lines (1 + 0.02 per prestige taken, in whole steps). */
    static inline float& OveralProfitBonus = run.OveralProfitBonus;
    static inline float& SpeedBonus = run.SpeedBonus;
    static inline bool& TapBonus = run.TapBonus;
    static inline float& BonusTimer = run.BonusTimer;
    static inline int& CurBonus = run.CurBonus;

    // The last levels of the city upgrades: past them a button hides for good.
    static constexpr int32_t kLastPriceLevel = 25;
    static constexpr int32_t kLastSpeedLevel = 23;
    static constexpr int32_t kLastTracksLevel = 5;
    /** Where UpdateButtonsForBanner places the bottom container. */
    static constexpr float kBottomContainerY = 210.0f;

    // --- Widgets set by the scene; a HUD built without them (tests) leaves them null ---
    UpgradeBut priceUpgBut, speedUpgBut, tracksUpgBut;
    /** The bottom-bar group holding the three upgrade buttons. */
    engine::GameObject* ButtonsWithoutBanner = nullptr;
    ui::Widget* BottomContainerRT = nullptr;
    ui::Text* MoneyText = nullptr;
    ui::Text* GemsText = nullptr;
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
    /** The overall profit badge: its parent object is shown while a profit factor applies. */
    ui::Text* OverallProfitText = nullptr;
    engine::GameObject* LevelUpTutorial = nullptr;
    engine::GameObject* WorldMapTutorial = nullptr;
    engine::GameObject* RateWindow = nullptr;

    int32_t xpTextValue = 1;
    static constexpr std::string_view kLevelCaptionTerm = "HudLevel";

    // --- Lifecycle ---
    /** Creation: counters, badge, bottom bar, buttons, bar, "LevelUp" cleared, caption. */
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- Money displays and the city upgrades (game_canvas.cpp) ---
    /** Listener of the coin event: cash, experience bar, upgrade buttons, gems. */
    void UpdateCoins();
    void UpdateGems();
    /** Recomputes OveralProfitBonus from "OverallProfit" and the gem-shop "Multiplier", and the badge. */
    void UpdateOverallProfit() override;
    /** Both wallet multipliers, the three value texts, prices and visibility. */
    void UpdateUpgButtons();
    void PriceUpgButFunc();
    void SpeedUpgButFunc();
    void TracksUpgButFunc();
    void UpdateButtonsForBanner();
    /** Click cue, then the scene change. */
    void ChangeScene(int32_t SceneInd);
    void ChangeScene(std::string_view SceneName);
    /** "mm:ss" of a duration; whole hours are dropped (3675 gives "01:15"). */
    static std::string SecondsToTimeFormat(int32_t seconds);
    /** "x" and the factor cut (not rounded) to two decimals, without trailing zeros: x2, x2.04, x4.4. */
    static std::string ProfitBadgeText(float bonus);
    /** The speed factor of a speed level as the button shows it: "1x", "1.5x", "12x". */
    static std::string SpeedValueText(int32_t level);

    // --- Experience and level-up (level_up_window.cpp) ---
    /** Re-reads experience, fills the bar, and turns it into the level-up button when it is full. */
    void UpdateXP();
    void ShowLevelUpWindow();
    /** Claims the level-up paying Multiplier times the bonus (the window's button passes 3). */
    void LevelUpButFunc(int32_t Multiplier);
    /** Developer operation: sets the level directly, with an empty bar. */
    void SetLevelTest(int32_t level) override;
    /** Counts one upgrade bought; every sixth raises "InfinityLevel". */
    void InfinityLevelEvent(const MoneyValue& Cost) override;

    // --- Rate prompt (rate_prompt.cpp) ---
    /** Stores "GameRated", opens the game's store page and hides the prompt. */
    void RateBut();
    void CloseRateWindow();

  private:
    /** The caption with the current xpTextValue, re-rendered. */
    void RetranslateXpText();
    /** Shows the bar, hides the button and the window, clears the experience: the end of a level change. */
    void StartEmptyLevel(int32_t level);

  public:
    // =====================================================================================
    // Golden train window, timed bonuses, video income boost and the gem-shop multiplier.
    // Defined in game_canvas_golden_train.cpp and game_canvas_bonuses.cpp; built by
    // scenes/bonus_widgets_builder. Every widget may be null (a HUD built without them).
    // =====================================================================================

    // --- Golden train window ---
    engine::GameObject* GoldenMetroWindow = nullptr;
    ui::Text* GoldenMetroRewardText = nullptr;
    ui::Text* GoldenMetroRewardRvText = nullptr;
    /** The reward fixed when the window opened. */
    MoneyValue GoldenTrainReward{};

    /** The golden train's touch action: opens the window with a reward computed now. */
    void ShowGoldenTrainWindow();
    /** Collects the plain reward (cash only); the golden train leaves the screen for the rest of its lap. */
    void GetGoldenTrainReward();
    /** Asks for a sponsor break that pays five times the reward. */
    void GetGoldenTrainRvReward();
    /** The reward of that break. */
    void GoldenTrainRvReward();
    /** Closes the window; the golden train keeps running and can be caught again. */
    void CloseGoldenTrainWindow();
    /** A reward was shown and not collected yet (collecting twice pays nothing the second time). */
    bool GoldenRewardPending() const { return goldenRewardPending_; }

    // --- Timed bonuses ---
    static constexpr int kBonusKinds = 3;
    /** The offer buttons by kind (all-tap, speed, frenzy); the fill shows the offer's time left. */
    std::array<ui::Image*, kBonusKinds> BonusButs{};
    /** The running bonus countdowns by kind; each text's parent object is its badge. */
    std::array<ui::Text*, kBonusKinds> BonusTimers{};

    /** Takes the offer on screen: bound to the three offer buttons. */
    void ShowBonusWindow();
    /** The offer schedule: an offer every 50 to 89 seconds, never while a bonus runs, for 3 seconds. */
    engine::Routine BonusOfferCoroutine();
    /** The offer on screen now, or -1 (for tests and the developer action). */
    int OfferShown() const { return offerShown_; }
    /** Developer action: the next offer comes at once. */
    void OfferBonusNow();

    // --- Video income boost ---
    static constexpr float kBoostSeconds = 300.0f;
    static constexpr float kExtensionSeconds = 900.0f;
    /** The extension is offered while this many seconds or fewer are left. */
    static constexpr float kExtendFrom = 390.0f;
    float IncomeBonusRvTime = 0.0f;
    engine::GameObject* Add5MinsMultiplaierGO = nullptr;
    engine::GameObject* Add15MultiplaierGO = nullptr;
    engine::GameObject* RvMultiplierTimerGO = nullptr;
    ui::Text* RvMultiplierTimerText = nullptr;

    void Add5MinsToRvMultiplaier();
    void Add5MinsRvReward();
    void Add15MinsToRvMultiplaier();
    void Add15MinsRvReward();

    // --- Gem-shop multiplier ---
    engine::GameObject* MultiplierGlow = nullptr;
    ui::Text* MultiplierTimer = nullptr;
    /** The profit badge's text while a gem-shop multiplier runs, and after it: the scene's builders set them.
     */
    engine::Color MultiplierColor;
    engine::Color ProfitTextColor;
    float MultiplierTime = 0.0f;

    /** Asks the multiplier's clock (ShopMultiplierClock) how long it has left: shows its glow, or ends it. */
    void UpdateMultiplierLock();
    /** Developer action: a gem-shop multiplier of `factor` bought now. */
    void StartShopMultiplier(float factor);

    /** The bonus, boost and multiplier timers of a frame. */
    void Update() override;

  private:
    void OnEnableBonuses();
    void OnDisableBonuses();
    void UpdateRunningBonus();
    void UpdateIncomeBoost();
    void UpdateShopMultiplier();
    void ExpireShopMultiplier();
    static void SetShown(engine::GameObject* o, bool shown);
    static void SetBadgeShown(ui::Text* timer, bool shown);

    bool goldenRewardPending_ = false;
    /** A city upgrade button's value text and price, and the bits of what they came from (curve,
     *  profit, city, level): fare price, speed, tracks. */
    struct UpgradeShown {
        std::array<uint32_t, 4> inputs{};
        std::string value;
        MoneyValue price;
        bool valid = false;
    };
    std::array<UpgradeShown, 3> upgradesShown_{};
    /** The shop multiplier's timer text and the whole seconds it shows. */
    std::string multiplierShownText_;
    int32_t multiplierShownSeconds_ = 0;
    bool multiplierShown_ = false;
    int offerShown_ = -1;
    bool offerNow_ = false;
    engine::RoutineHandle offerRoutine_;
};

}  // namespace quill
