/** @file game_canvas.h GameCanvas: the city HUD (counters, profit badge, city upgrades), made of its parts
 * (level-up, rate prompt, golden train, bonuses, video boost, shop multiplier). */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "city/bonus_offers.h"
#include "city/golden_train_window.h"
#include "city/level_up.h"
#include "city/rate_prompt.h"
#include "city/shop_multiplier_badge.h"
#include "city/video_boost.h"
#include "core/feature_hub.h"
#include "core/run_state.h"
#include "economy/money_value.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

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
 * The city HUD: cash, gems and the overall profit badge on top, and the fare price, speed and
 * tracks upgrades at the bottom; its refresh writes the speed and income multipliers the lines
 * read. Its other jobs are parts of their own, each with its widgets and state: the level bar and
 * level-up window (LevelUp), the rate prompt (RatePrompt), the golden train window
 * (GoldenTrainWindow), the timed bonuses (BonusOffers), the video income boost (VideoBoost) and
 * the gem-shop multiplier's badge (ShopMultiplierBadge). The operations buttons and other
 * features call keep their names here and pass on to the part.
 */
class GameCanvas : public engine::Component, public HudReceiver {
  public:
    static inline engine::Handle<GameCanvas> instance;
    // The overall profit factor and the bonus state are the run's (run.OveralProfitBonus, ...).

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
    /** The overall profit badge: its parent object is shown while a profit factor applies. */
    ui::Text* OverallProfitText = nullptr;

    // --- The parts ---
    RatePrompt ratePrompt;
    LevelUp levelUp{ratePrompt};
    GoldenTrainWindow goldenTrain{*this};
    BonusOffers bonuses{*this};
    VideoBoost videoBoost{*this};
    ShopMultiplierBadge shopMultiplier{*this};

    // --- Lifecycle ---
    /** Creation: counters, badge, bottom bar, buttons, bar, "LevelUp" cleared, caption. */
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /** The bonus, boost and multiplier timers of a frame. */
    void Update() override;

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

    // --- Experience and level-up (LevelUp) ---
    void UpdateXP() { levelUp.UpdateXP(); }
    void ShowLevelUpWindow() { levelUp.ShowLevelUpWindow(); }
    void LevelUpButFunc(int32_t Multiplier) { levelUp.LevelUpButFunc(Multiplier); }
    void SetLevelTest(int32_t level) override { levelUp.SetLevelTest(level); }
    void InfinityLevelEvent(const MoneyValue& Cost) override { LevelUp::InfinityLevelEvent(Cost); }

    // --- Rate prompt (RatePrompt) ---
    void RateBut() { ratePrompt.RateBut(); }
    void CloseRateWindow() { ratePrompt.CloseRateWindow(); }

    // --- Golden train window (GoldenTrainWindow) ---
    void ShowGoldenTrainWindow() { goldenTrain.ShowGoldenTrainWindow(); }
    void GetGoldenTrainReward() { goldenTrain.GetGoldenTrainReward(); }
    void GetGoldenTrainRvReward() { goldenTrain.GetGoldenTrainRvReward(); }
    void GoldenTrainRvReward() { goldenTrain.GoldenTrainRvReward(); }
    void CloseGoldenTrainWindow() { goldenTrain.CloseGoldenTrainWindow(); }

    // --- Timed bonuses (BonusOffers) ---
    void ShowBonusWindow() { bonuses.ShowBonusWindow(); }

    // --- Video income boost (VideoBoost) ---
    void Add5MinsToRvMultiplaier() { videoBoost.Add5MinsToRvMultiplaier(); }
    void Add5MinsRvReward() { videoBoost.Add5MinsRvReward(); }
    void Add15MinsToRvMultiplaier() { videoBoost.Add15MinsToRvMultiplaier(); }
    void Add15MinsRvReward() { videoBoost.Add15MinsRvReward(); }

    // --- Gem-shop multiplier (ShopMultiplierBadge) ---
    void UpdateMultiplierLock() { shopMultiplier.UpdateMultiplierLock(); }

  private:
    /** A city upgrade button's value text and price, and the bits of what they came from (curve,
     *  profit, city, level): fare price, speed, tracks. */
    struct UpgradeShown {
        std::array<uint32_t, 4> inputs{};
        std::string value;
        MoneyValue price;
        bool valid = false;
    };
    std::array<UpgradeShown, 3> upgradesShown_{};
};

}  // namespace quill
