/** @file costs_data.h CostsData: the stateless money texts, prices and progression formulas. */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "economy/formula_math.h"
#include "economy/money_value.h"

namespace quill {

/**
 * The formulas read the saved game (save::Game()) and the current city when called; their
 * ...For forms take those as arguments. None keeps state.
 * Float formulas are single precision in the order written; see each .cpp for the steps.
 */
struct CostsData {
    // --- Money texts (money_format.cpp) ---
    /** Suffix of a rank: K, M, B, T, aa..zz, AA..SS; empty outside 1 to 49. */
    static std::string GetMoneyRank(int32_t rank);
    /** Short text with two decimals, for price labels: 1.50K, 12.34M, 999. */
    static std::string MoneyToString(MoneyValue val);
    /** Short text for plain counts (gems): 1.5K, 2M, 999, with the device's decimal mark (1,5K). */
    static std::string MoneyToString(int32_t count);
    /** The same with a given mark: "." where the text is data rather than something shown. */
    static std::string MoneyToString(int32_t count, std::string_view decimalMark);
    /** Short text without decimals, for the amounts rising from stations: 1K, 51K. */
    static std::string MoneyToStringNoDot(MoneyValue val);
    /** Short text of the stored balance, cut from its digits: 1.23M; texts of up to 3 characters unchanged.
     */
    static std::string GetMoneyString();
    /** The same cut applied to a given balance text (GetMoneyString reads the store and calls this). */
    static std::string MoneyStringOf(const std::string& balanceText);

    // --- Upgrade prices (upgrade_prices.cpp) ---
    // Each reads the current city (run.worldInd) and the saved game, then calls its ...For
    // form, which takes everything it reads as arguments (the balancing sheet calls those).
    static MoneyValue StationUpgPrice(int32_t trailInd);
    static MoneyValue MetrosUpgPrice(int32_t trailInd);
    static int32_t PrestigeUpgPrice(int32_t trailInd);
    static MoneyValue PriceUpgPrice(int32_t upgNumber);
    static MoneyValue SpeedUpgPrice(int32_t upgNumber);
    static MoneyValue TracksUpgPrice(int32_t upgNumber);

    /** `stations` and `trains` as stored (0 and 1 when the key is absent). */
    static MoneyValue StationUpgPriceFor(const formula::PriceFactors& f, int32_t w, int32_t trailInd,
                                         int32_t stations, int32_t prestige);
    static MoneyValue MetrosUpgPriceFor(const formula::PriceFactors& f, int32_t w, int32_t trailInd,
                                        int32_t trains, int32_t prestige);
    static int32_t PrestigeUpgPriceFor(const formula::PriceFactors& f, int32_t prestige);
    static MoneyValue PriceUpgPriceFor(const formula::PriceFactors& f, int32_t w, int32_t upgNumber);
    static MoneyValue SpeedUpgPriceFor(const formula::PriceFactors& f, int32_t w, int32_t upgNumber);
    static MoneyValue TracksUpgPriceFor(const formula::PriceFactors& f, int32_t w, int32_t upgNumber);

    // --- Progression (progression.cpp) ---
    static MoneyValue RequiredXP(int32_t level);
    static MoneyValue RequiredXPFor(const formula::PriceFactors& f, int32_t level);
    static MoneyValue LevelUpBonus(int32_t level);
    /** The level-up bonus in city w. */
    static MoneyValue LevelUpBonusFor(int32_t level, int32_t w);
    static MoneyValue WorldUnlockPrice(int32_t ind);
    static MoneyValue WorldSecEarnings(int32_t world);
    /** What WorldSecEarnings reads of a city: its levels and each built line's counts. */
    struct CityEarnings {
        bool opened = false;
        int32_t tracks = 1;
        int32_t incomeLevel = 1;
        int32_t speedLevel = 1;
        float overallProfit = 1.0f;
        struct Line {
            int32_t trains = 1;
            int32_t stations = 1;
            int32_t prestige = 0;
        };
        /** Lines 0 to 4; a track count above five still sums five lines. */
        Line lines[5];
    };
    static MoneyValue WorldSecEarningsFor(int32_t world, const CityEarnings& city);
    static MoneyValue OfflineBonus();
    static MoneyValue GoldenMetroReward();
    /** The golden train reward at that level in city w (draws from the game's random numbers). */
    static MoneyValue GoldenMetroRewardFor(int32_t level, int32_t w);
    /** The same once the draw has given R (0 to 8, or 13 to 16 late in a block of twenty). */
    static MoneyValue GoldenMetroRewardOfDraw(int32_t level, int32_t w, int32_t r);
};

}  // namespace quill
