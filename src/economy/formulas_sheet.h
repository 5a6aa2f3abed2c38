/** @file formulas_sheet.h The balancing sheet: every price and progression formula of every city as CSV. */
#pragma once

#include <cstdint>
#include <ostream>

namespace quill {

/** The saved state the sheet prices against; the rest of the save is as on a fresh install. */
struct FormulasSheetState {
    float worldCurve = 1.08f;
    float overallProfit = 1.0f;
    int32_t firstPrestige = 1;
    /** ",IncomeMultiplier" and ",Speed" of every city, for the earnings rows. */
    int32_t incomeLevel = 1;
    int32_t speedLevel = 1;
};

/**
 * Writes the sheet, computed by CostsData's formulas from `state` and each row's values:
 * the header `function,city,arg,trains,stations,prestige,value,rank,draw`, then PriceUpgPrice,
 * SpeedUpgPrice and TracksUpgPrice of every city and level, StationUpgPrice and MetrosUpgPrice
 * of every city, line, count and prestige level, PrestigeUpgPrice in gems, then RequiredXP
 * (levels −3 to 400), LevelUpBonus (every city, levels −3 to 400), WorldUnlockPrice (0 to 12),
 * GoldenMetroReward (every city, stored level 0 to 260, each draw R 0 to 16) and WorldSecEarnings
 * (every city, 0 to 5 tracks, 1 to 5 trains and stations and prestige 0 to 13 on every built
 * line). Fields a function does not take are left empty. Neither the saved game nor the current
 * city is read or changed.
 */
void WriteFormulasSheet(std::ostream& out, const FormulasSheetState& state);

}  // namespace quill
