/** @file game_canvas.h GameCanvas: the city HUD, and the bonus values every line reads. */
#pragma once

#include <string>

#include "core/feature_hub.h"
#include "core/run_state.h"
#include "economy/money_value.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

namespace ui {
class Text;
}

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
};

}  // namespace quill
