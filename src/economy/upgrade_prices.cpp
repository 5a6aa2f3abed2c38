/** @file upgrade_prices.cpp CostsData: the prices of the line and city upgrades. */
#include <algorithm>
#include <cstdint>

#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/formula_math.h"

namespace quill {
namespace {

using formula::FloatAmount;
using formula::PriceFactors;

constexpr int32_t kLines = keys::kLinesPerCity;
// Line prices are reduced to at most this before the prestige doubling.
constexpr float kLineLimit = 100000.0f;
constexpr float kGlobalLimit = 100000.0f;

bool IsLine(int32_t t) { return t >= 0 && t < kLines; }

/** 60 × w × w, or 1 in city 0: how much richer city w is than the first. */
int64_t CityScale(int32_t w) {
    const int64_t m = 60 * static_cast<int64_t>(w) * w;
    return m < 2 ? 1 : m;
}

/** The first factor of line 0's prices: max(1, (w × 1.7) × (60 × w)). */
float LineZeroFactor(int32_t w) {
    const float f = (static_cast<float>(w) * 1.7f) * static_cast<float>(60 * static_cast<int64_t>(w));
    return std::max(1.0f, f);
}

/** power × constant, reduced on its own before the city scale enters (lines 3 and 4). */
FloatAmount PreReducedLineBase(float power, float constant, int32_t rank) {
    return formula::PreReduce(FloatAmount{power * constant, rank}, kLineLimit);
}

/** Lines 1 to 4 price growth^count × constant × the city scale; lines 3 and 4 reduce first. */
struct GrowingLineRow {
    float growth;
    float constant;
    bool preReduced;
};
constexpr GrowingLineRow kStationRows[kLines] = {{0.0f, 0.0f, false},
                                                 {1.7f, 300.0f, false},
                                                 {1.6f, 4100.0f, false},
                                                 {1.41f, 50000.0f, true},
                                                 {1.4f, 300000.0f, true}};
constexpr GrowingLineRow kMetrosRows[kLines] = {{0.0f, 0.0f, false},
                                                {1.7f, 300.0f, false},
                                                {1.6f, 4100.0f, false},
                                                {1.41f, 50000.0f, true},
                                                {1.25f, 315000.0f, true}};

FloatAmount GrowingLineBase(const GrowingLineRow& row, float count, int32_t w) {
    const float m = static_cast<float>(CityScale(w));
    const float power = formula::PowF(row.growth, count);
    if (!row.preReduced) return {power * row.constant * m, w};
    FloatAmount base = PreReducedLineBase(power, row.constant, w);
    base.x = base.x * m;
    return base;
}

/**
 * Curve, profit, reduction and rounding, then the doubling per prestige level. The doubling comes
 * last, so a line price can show up to 100,000 × 2^P; beyond 32 bits it saturates.
 */
MoneyValue LineTail(FloatAmount base, int32_t prestige, const PriceFactors& f) {
    const float x = formula::ScaleByCurveAndProfit(base.x, f);
    const MoneyValue reduced = FloatReduction(x, kLineLimit, ReduceWhile::Above, base.rank);
    const float doubled =
        static_cast<float>(reduced.value) * formula::PowF(2.0f, static_cast<float>(prestige));
    return MoneyValue{SaturatingToInt32(doubled), reduced.rank};
}

/** The city upgrades' tail for a base integer from their tables. */
MoneyValue GlobalTail(int64_t base, int32_t w, const PriceFactors& f) {
    // The table rows above 100,000 are kept in thousands; the rows written as formulas stay below
    // that for every city of the game, so reducing every row changes nothing for them.
    const MoneyValue b = TableReduction(base, w);
    const float x =
        formula::ScaleByCurveAndProfit(static_cast<float>(static_cast<int64_t>(b.value) * CityScale(w)), f);
    return FloatReduction(x, kGlobalLimit, ReduceWhile::Above, b.rank);
}

/** One row of a city upgrade's price table: w × perCity + w² × perCitySquared + constant. */
struct BaseRow {
    int64_t perCity, perCitySquared, constant;
};

/** The row for level n of a table whose first row is level `first`; 0 outside it. */
template <size_t N>
int64_t BaseOf(const BaseRow (&rows)[N], int32_t first, int32_t n, int64_t w) {
    if (n < first || n - first >= static_cast<int32_t>(N)) return 0;
    const BaseRow& r = rows[n - first];
    return r.perCity * w + r.perCitySquared * w * w + r.constant;
}

/** Base of PriceUpgPrice by income level: w·x + w²·y + z per row; 0 outside the table. */
constexpr BaseRow kIncomeRows[] = {
    {1, 0, 9},       // 0
    {0, 1, 13},      // 1
    {0, 2, 85},      // 2
    {0, 3, 250},     // 3
    {0, 4, 600},     // 4
    {0, 5, 1200},    // 5
    {0, 5, 2200},    // 6
    {0, 6, 4800},    // 7
    {0, 6, 8500},    // 8
    {0, 7, 10200},   // 9
    {0, 7, 14000},   // 10
    {0, 0, 18000},   // 11
    {0, 0, 27000},   // 12
    {0, 0, 40000},   // 13
    {0, 0, 58000},   // 14
    {0, 0, 80000},   // 15
    {0, 0, 105000},  // 16
    {0, 0, 140000},  // 17
    {0, 0, 180000},  // 18
    {0, 0, 250000},  // 19
    {0, 0, 340000},  // 20
    {0, 0, 450000},  // 21
    {0, 0, 510000},  // 22
    {0, 0, 635000},  // 23
    {0, 0, 745000},  // 24
    {0, 0, 1},       // 25: the step past the top level: never offered
};
int64_t IncomeBase(int32_t n, int64_t w) { return BaseOf(kIncomeRows, 0, n, w); }

/** Base of SpeedUpgPrice by speed level, rows as above. */
constexpr BaseRow kSpeedRows[] = {
    {1, 0, 10},      // 0
    {0, 1, 22},      // 1
    {0, 2, 130},     // 2
    {0, 3, 260},     // 3
    {0, 4, 750},     // 4
    {0, 5, 1600},    // 5
    {0, 5, 3000},    // 6
    {0, 6, 8000},    // 7
    {0, 6, 10000},   // 8
    {0, 7, 15000},   // 9
    {0, 7, 25000},   // 10
    {0, 0, 37000},   // 11
    {0, 0, 50000},   // 12
    {0, 0, 74000},   // 13
    {0, 0, 85000},   // 14
    {0, 0, 100000},  // 15
    {0, 0, 160000},  // 16
    {0, 0, 240000},  // 17
    {0, 0, 310000},  // 18
    {0, 0, 410000},  // 19
    {0, 0, 520000},  // 20
    {0, 0, 640000},  // 21
    {0, 0, 760000},  // 22
    {0, 0, 1},       // 23: the step past the top level: never offered
};
int64_t SpeedBase(int32_t n, int64_t w) { return BaseOf(kSpeedRows, 0, n, w); }

/** Base of TracksUpgPrice by the number of lines built, rows as above (starting at 1). */
constexpr BaseRow kTracksRows[] = {
    {0, 1, 165},     // 1
    {0, 2, 3100},    // 2
    {0, 3, 39000},   // 3
    {0, 0, 270000},  // 4
    {0, 0, 1},       // 5: a sixth line: never offered
};
int64_t TracksBase(int32_t n, int64_t w) { return BaseOf(kTracksRows, 1, n, w); }

}  // namespace

MoneyValue CostsData::StationUpgPrice(int32_t trailInd) {
    const int32_t w = run.worldInd;
    // A line without the key has its first station (the formula raises a count of 0 to 1 too),
    // so it prices its second.
    const save::Line& line = save::LineAt(w, trailInd);
    return StationUpgPriceFor(PriceFactors::Stored(), w, trailInd, line.StationsCount, line.Prestige);
}

MoneyValue CostsData::StationUpgPriceFor(const PriceFactors& f, int32_t w, int32_t trailInd, int32_t stations,
                                         int32_t prestige) {
    if (!IsLine(trailInd)) return {0, 0};
    const int32_t s = formula::Clamp(stations, 1, rules::kStationsPerLine);
    const FloatAmount base = trailInd == 0
                                 ? FloatAmount{LineZeroFactor(w) * static_cast<float>(s * s * s), w}
                                 : GrowingLineBase(kStationRows[trailInd], static_cast<float>(s), w);
    return LineTail(base, prestige, f);
}

MoneyValue CostsData::MetrosUpgPrice(int32_t trailInd) {
    const int32_t w = run.worldInd;
    const save::Line& line = save::LineAt(w, trailInd);
    return MetrosUpgPriceFor(PriceFactors::Stored(), w, trailInd, line.TrainsCount, line.Prestige);
}

MoneyValue CostsData::MetrosUpgPriceFor(const PriceFactors& f, int32_t w, int32_t trailInd, int32_t trains,
                                        int32_t prestige) {
    if (!IsLine(trailInd)) return {0, 0};
    // The first extra train of the game costs 1, so the first purchase is always within reach.
    if (w == 0 && trailInd == 0 && trains == 1 && prestige == 0) return {1, 0};
    if (trailInd == 0) {
        const int32_t a = trains < 1 ? 1 : std::min(trains, rules::kTrainsPerLine);
        const int32_t c = trains <= 1 ? 1 : std::min(trains - 1, rules::kTrainsPerLine);
        return LineTail({LineZeroFactor(w) * static_cast<float>(a * c * a), w}, prestige, f);
    }
    const FloatAmount base = GrowingLineBase(
        kMetrosRows[trailInd], static_cast<float>(formula::Clamp(trains, 1, rules::kTrainsPerLine)), w);
    return LineTail(base, prestige, f);
}

int32_t CostsData::PrestigeUpgPrice(int32_t trailInd) {
    PriceFactors f;
    f.firstPrestigePaid = save::Game().player.FirstPrestige != 0;
    return PrestigeUpgPriceFor(f, save::LineAt(run.worldInd, trailInd).Prestige);
}

int32_t CostsData::PrestigeUpgPriceFor(const PriceFactors& f, int32_t prestige) {
    // Until the first prestige has been paid with gems, taking one is free.
    if (!f.firstPrestigePaid) return 0;
    const int64_t steps = 25 * static_cast<int64_t>(prestige) + 60;
    return formula::RoundHalfEvenToInt32(0.5f * static_cast<float>(steps));
}

MoneyValue CostsData::PriceUpgPrice(int32_t upgNumber) {
    return PriceUpgPriceFor(PriceFactors::Stored(), run.worldInd, upgNumber);
}

MoneyValue CostsData::PriceUpgPriceFor(const PriceFactors& f, int32_t w, int32_t upgNumber) {
    return GlobalTail(IncomeBase(upgNumber, w), w, f);
}

MoneyValue CostsData::SpeedUpgPrice(int32_t upgNumber) {
    return SpeedUpgPriceFor(PriceFactors::Stored(), run.worldInd, upgNumber);
}

MoneyValue CostsData::SpeedUpgPriceFor(const PriceFactors& f, int32_t w, int32_t upgNumber) {
    return GlobalTail(SpeedBase(upgNumber, w), w, f);
}

MoneyValue CostsData::TracksUpgPrice(int32_t upgNumber) {
    return TracksUpgPriceFor(PriceFactors::Stored(), run.worldInd, upgNumber);
}

MoneyValue CostsData::TracksUpgPriceFor(const PriceFactors& f, int32_t w, int32_t upgNumber) {
    return GlobalTail(TracksBase(upgNumber, w), w, f);
}

}  // namespace quill
