/** @file game_canvas.h GameCanvas: the city HUD, and the bonus values every line reads. */
#pragma once

#include <array>
#include <string>

#include "core/feature_hub.h"
#include "core/run_state.h"
#include "economy/money_value.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace quill {

namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

/**
 * The city HUD. For now it shows the cash and gem counters and the overall profit badge,
 * refreshed through the coin event; the level bar and the city upgrades join it later.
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

    // Widgets set by the scene; a HUD built without them (tests) leaves them null.
    ui::Text* MoneyText = nullptr;
    ui::Text* GemsText = nullptr;
    /** The overall profit badge: its parent object is shown while a profit factor applies. */
    ui::Text* OverallProfitText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /** Listener of the coin event: cash, then gems. */
    void UpdateCoins();
    void UpdateGems();
    /** Copies the city's speed and income levels to the multipliers the lines read. */
    void UpdateMultipliers();
    /** Recomputes OveralProfitBonus from "OverallProfit" and the gem-shop "Multiplier", and the badge. */
    void UpdateOverallProfit() override;
    /**
     * An amount spent on an upgrade, for the count of levels past the last one. Until that count
     * is built it only remembers the calls.
     */
    void InfinityLevelEvent(const MoneyValue& Cost) override;
    int infinityLevelEvents = 0;
    MoneyValue lastInfinityLevelCost{};
    /** "x" and the factor cut (not rounded) to two decimals, without trailing zeros: x2, x2.04, x4.4. */
    static std::string ProfitBadgeText(float bonus);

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
    static constexpr float kMultiplierSeconds = 10800.0f;
    engine::GameObject* MultiplierGlow = nullptr;
    ui::Text* MultiplierTimer = nullptr;
    engine::Color MultiplierColor{92, 40, 160, 255};
    float MultiplierTime = 0.0f;

    /** Evaluates the gem-shop multiplier against the wall clock: shows its glow, or ends it. */
    void UpdateMultiplierLock();
    /** Developer action: a gem-shop multiplier of `factor` bought now. */
    void StartShopMultiplier(float factor);

    /** Two-digit minutes and seconds; whole hours are dropped (75 and 3675 both give "01:15"). */
    static std::string SecondsToTimeFormat(int32_t seconds);
    /** Hours, minutes and seconds without leading zeros: "2:59:7". */
    static std::string MultiplierTimeFormat(int32_t seconds);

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
    int offerShown_ = -1;
    bool offerNow_ = false;
    engine::RoutineHandle offerRoutine_;
};

}  // namespace quill
