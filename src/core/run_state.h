/** @file run_state.h The values of the run that every scene shares: the current city, the multipliers, the
 * bonus state. */
#pragma once

#include <cstdint>

namespace quill {

/**
 * What carries over from scene to scene without being saved. The wallet copies its city into
 * worldInd when a scene opens; the HUD writes the multipliers and runs the bonuses; the lines
 * and the formulas read them. Each has this one home and name: code reads and writes run.worldInd,
 * run.SpeedMultiplaier and the rest, so a process-wide value looks process-wide where it is used.
 */
struct RunState {
    /** The city the current scene shows (0 to 11). */
    int32_t worldInd = 0;
    /** Train speed factor from the city's speed level (0 until a HUD sets it). */
    float SpeedMultiplaier = 0.0f;
    /** Fare price factor from the city's price level (0 until a HUD sets it). */
    float IncomeMultiplaier = 0.0f;
    /** The video income boost: −1 when none runs, else its factor. */
    float IncomeBonusRvMultiplaier = -1.0f;
    /** Overall profit factor shown and applied by the lines (prestige and the gem-shop multiplier). */
    float OveralProfitBonus = 1.0f;
    /** Speed factor of a running speed bonus (0 when none runs). */
    float SpeedBonus = 0.0f;
    /** True while the all-tap bonus runs. */
    bool TapBonus = false;
    /** Seconds left of the running bonus. */
    float BonusTimer = 0.0f;
    /** Which bonus runs (0 when none). */
    int CurBonus = 0;
};

/** The one RunState of the process; reset with the other process-wide values. */
extern constinit RunState run;

}  // namespace quill
