/** @file formulas_sheet.h The balancing sheet: every upgrade price of every city as CSV. */
#pragma once

#include <cstdint>
#include <ostream>

namespace quill {

/** The saved state the sheet prices against; the rest of the save is as on a fresh install. */
struct FormulasSheetState {
    float worldCurve = 1.08f;
    float overallProfit = 1.0f;
    int32_t firstPrestige = 1;
};

/**
 * Writes the sheet, computed by CostsData's formulas from `state` and each row's values:
 * the header `function,city,arg,trains,stations,prestige,value,rank`, then PriceUpgPrice,
 * SpeedUpgPrice and TracksUpgPrice of every city and level, StationUpgPrice and MetrosUpgPrice
 * of every city, line, count and prestige level, and PrestigeUpgPrice in gems. Fields a function
 * does not take are left empty. Neither the saved game nor the current city is read or changed.
 */
void WriteFormulasSheet(std::ostream& out, const FormulasSheetState& state);

}  // namespace quill
