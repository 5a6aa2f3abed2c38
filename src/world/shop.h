/** @file shop.h Shop: the gem shop, where gems buy cash packs and timed income multipliers. */
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/game_rules.h"
#include "economy/money_value.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

class UiManager;
namespace engine {
class GameObject;
}
namespace ui {
class PopAnimation;
class Text;
}  // namespace ui

/**
 * The gem shop. Cash packs pay hours of the whole income of every unlocked city, priced when the
 * shop opens; a multiplier raises all income for three hours, stored in the save where the city
 * HUD applies it and counts it down too. The offer buttons are gem price buttons, but the
 * purchases check the gem count themselves as well: a press that reaches an offer the gems no
 * longer cover (two presses in one frame, a stale button) is refused and spends nothing.
 */
class Shop : public engine::Component {
  public:
    static constexpr int kOffers = 3;
    /** Seconds of income in the 12-hour, 1-day and 3-day packs. */
    static constexpr std::array<int32_t, kOffers> kPackSeconds{43200, 86400, 259200};
    static constexpr std::array<float, kOffers> kPackDays{0.5f, 1.0f, 3.0f};
    static constexpr std::array<int32_t, kOffers> kPackCosts{750, 1400, 3500};
    static constexpr std::array<float, kOffers> kMultipliers{1.5f, 2.0f, 3.0f};
    static constexpr std::array<int32_t, kOffers> kMultiplierCosts{rules::kCheapestMultiplierGems, 700, 1500};

    // --- Scene data (any may be null: a shop built without them) ---
    ui::PopAnimation* CashRewardAnim = nullptr;
    engine::GameObject* CashRewardGO = nullptr;
    ui::Text* CashRewardText = nullptr;
    std::array<engine::GameObject*, kOffers> CashDescriptions{};
    std::array<ui::Text*, kOffers> CashRewards{};
    engine::GameObject* MultiplierGO = nullptr;
    std::array<engine::GameObject*, kOffers> MultiplierBigIcons{};
    std::array<engine::GameObject*, kOffers> MultiplierSmallIcons{};
    engine::GameObject* MultiplierLockGO = nullptr;
    ui::Text* MultiplierTextTimer = nullptr;
    ui::Text* TopGems = nullptr;
    ui::Text* TopCash = nullptr;

    /** The cash of the three packs, fixed when the shop opens (buying does not recompute them). */
    MoneyValue tempSum1{}, tempSum2{}, tempSum3{};
    /** Seconds left of the running multiplier; 0 or less when none runs. */
    float MultiplierTime = 0.0f;

    /** Buys the pack of `forDays` (0.5, 1 or 3) if the gems cover it. */
    void BuyCash(float forDays);
    /** Buys the multiplier (1.5, 2 or 3) if the gems cover it and none runs yet. */
    void BuyMultiplier(float multiplier);
    /** Closes a reward window. */
    void SkipBut(engine::GameObject* CurWindow);
    /** Asks the multiplier's clock how long the stored one has left: shows the lock while it runs. */
    void UpdateMultiplierLock();

    /** The income per second of every unlocked city, cut to its leading group of digits. */
    static MoneyValue IncomePerSecond();
    /** The slot of a pack's day count or a multiplier, if it is one of the offers. */
    static std::optional<size_t> PackSlot(float forDays);
    static std::optional<size_t> MultiplierSlot(float multiplier);
    const MoneyValue& PackReward(size_t slot) const;

    /** When the shop opens: the lock, the balances and the pack amounts. */
    void Start() override;
    /** The multiplier countdown. */
    void Update() override;
    void OnDestroy() override;
    /** The balances at the top; they follow the coin event (other cities keep paying here). */
    void RefreshTop();

  private:
    /** Takes `cost` gems through the wallet, so every gem price button refreshes; false if short. */
    bool SpendGems(int32_t cost);
    void ShowTimer();

    engine::Handle<UiManager> listeningTo_;
};

}  // namespace quill
