/** @file upgrade_prices.cpp CostsData: the prices of the line and city upgrades. */
#include <algorithm>
#include <cstdint>

#include "economy/costs_data.h"
#include "economy/formula_math.h"
#include "economy/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"

namespace quill {
namespace {

using formula::FloatAmount;
using keys::LineField;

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

/**
 * Curve, profit, reduction and rounding, then the doubling per prestige level. The doubling comes
 * last, so a line price can show up to 100,000 × 2^P; beyond 32 bits it saturates.
 */
MoneyValue LineTail(FloatAmount base, int32_t prestige) {
    const float x = formula::ScaleByCurveAndProfit(base.x);
    const MoneyValue reduced = FloatReduction(x, kLineLimit, ReduceWhile::Above, base.rank);
    const float doubled =
        static_cast<float>(reduced.value) * formula::PowF(2.0f, static_cast<float>(prestige));
    return MoneyValue{SaturatingToInt32(doubled), reduced.rank};
}

/** The city upgrades' tail for a base integer from their tables. */
MoneyValue GlobalTail(int64_t base, int32_t w) {
    // The table rows above 100,000 are kept in thousands; the rows written as formulas stay below
    // that for every city of the game, so reducing every row changes nothing for them.
    const MoneyValue b = TableReduction(base, w);
    const float x =
        formula::ScaleByCurveAndProfit(static_cast<float>(static_cast<int64_t>(b.value) * CityScale(w)));
    return FloatReduction(x, kGlobalLimit, ReduceWhile::Above, b.rank);
}

/** Base of PriceUpgPrice at income level n; 0 outside the table. */
int64_t IncomeBase(int32_t n, int64_t w) {
    const int64_t a = w * w;
    switch (n) {
        case 0:
            return w + 9;
        case 1:
            return a + 13;
        case 2:
            return 2 * a + 85;
        case 3:
            return 3 * a + 250;
        case 4:
            return 4 * a + 600;
        case 5:
            return 5 * a + 1200;
        case 6:
            return 5 * a + 2200;
        case 7:
            return 6 * a + 4800;
        case 8:
            return 6 * a + 8500;
        case 9:
            return 7 * a + 10200;
        case 10:
            return 7 * a + 14000;
        case 11:
            return 18000;
        case 12:
            return 27000;
        case 13:
            return 40000;
        case 14:
            return 58000;
        case 15:
            return 80000;
        case 16:
            return 105000;
        case 17:
            return 140000;
        case 18:
            return 180000;
        case 19:
            return 250000;
        case 20:
            return 340000;
        case 21:
            return 450000;
        case 22:
            return 510000;
        case 23:
            return 635000;
        case 24:
            return 745000;
        case 25:
            return 1;  // the step past the top level: never offered
        default:
            return 0;
    }
}

/** Base of SpeedUpgPrice at speed level n; 0 outside the table. */
int64_t SpeedBase(int32_t n, int64_t w) {
    const int64_t a = w * w;
    switch (n) {
        case 0:
            return w + 10;
        case 1:
            return a + 22;
        case 2:
            return 2 * a + 130;
        case 3:
            return 3 * a + 260;
        case 4:
            return 4 * a + 750;
        case 5:
            return 5 * a + 1600;
        case 6:
            return 5 * a + 3000;
        case 7:
            return 6 * a + 8000;
        case 8:
            return 6 * a + 10000;
        case 9:
            return 7 * a + 15000;
        case 10:
            return 7 * a + 25000;
        case 11:
            return 37000;
        case 12:
            return 50000;
        case 13:
            return 74000;
        case 14:
            return 85000;
        case 15:
            return 100000;
        case 16:
            return 160000;
        case 17:
            return 240000;
        case 18:
            return 310000;
        case 19:
            return 410000;
        case 20:
            return 520000;
        case 21:
            return 640000;
        case 22:
            return 760000;
        case 23:
            return 1;  // the step past the top level: never offered
        default:
            return 0;
    }
}

/** Base of TracksUpgPrice with n lines built; 0 outside the table. */
int64_t TracksBase(int32_t n, int64_t w) {
    const int64_t a = w * w;
    switch (n) {
        case 1:
            return a + 165;
        case 2:
            return 2 * a + 3100;
        case 3:
            return 3 * a + 39000;
        case 4:
            return 270000;
        case 5:
            return 1;  // a sixth line: never offered
        default:
            return 0;
    }
}

}  // namespace

MoneyValue CostsData::StationUpgPrice(int32_t trailInd) {
    if (!IsLine(trailInd)) return {0, 0};
    const int32_t w = UiManager::worldInd;
    // Read with default 0 and raised to 1, so a line without the key prices its second station.
    const int32_t s = formula::Clamp(formula::ReadLineInt(w, trailInd, LineField::StationsCount, 0), 1, 5);
    const int32_t prestige = formula::ReadLineInt(w, trailInd, LineField::Prestige, 0);
    const float sf = static_cast<float>(s);
    const float m = static_cast<float>(CityScale(w));
    FloatAmount base{0.0f, w};
    switch (trailInd) {
        case 0:
            base.x = LineZeroFactor(w) * static_cast<float>(s * s * s);
            break;
        case 1:
            base.x = formula::PowF(1.7f, sf) * 300.0f * m;
            break;
        case 2:
            base.x = formula::PowF(1.6f, sf) * 4100.0f * m;
            break;
        case 3:
            base = PreReducedLineBase(formula::PowF(1.41f, sf), 50000.0f, w);
            base.x = base.x * m;
            break;
        default:
            base = PreReducedLineBase(formula::PowF(1.4f, sf), 300000.0f, w);
            base.x = base.x * m;
            break;
    }
    return LineTail(base, prestige);
}

MoneyValue CostsData::MetrosUpgPrice(int32_t trailInd) {
    if (!IsLine(trailInd)) return {0, 0};
    const int32_t w = UiManager::worldInd;
    const int32_t trains = formula::ReadLineInt(w, trailInd, LineField::TrainsCount, 1);
    const int32_t prestige = formula::ReadLineInt(w, trailInd, LineField::Prestige, 0);
    // The first extra train of the game costs 1, so the first purchase is always within reach.
    if (w == 0 && trailInd == 0 && trains == 1 && prestige == 0) return {1, 0};
    const float nf = static_cast<float>(formula::Clamp(trains, 1, 5));
    const float m = static_cast<float>(CityScale(w));
    FloatAmount base{0.0f, w};
    switch (trailInd) {
        case 0: {
            const int32_t a = trains < 1 ? 1 : std::min(trains, 5);
            const int32_t c = trains <= 1 ? 1 : std::min(trains - 1, 5);
            base.x = LineZeroFactor(w) * static_cast<float>(a * c * a);
            break;
        }
        case 1:
            base.x = formula::PowF(1.7f, nf) * 300.0f * m;
            break;
        case 2:
            base.x = formula::PowF(1.6f, nf) * 4100.0f * m;
            break;
        case 3:
            base = PreReducedLineBase(formula::PowF(1.41f, nf), 50000.0f, w);
            base.x = base.x * m;
            break;
        default:
            base = PreReducedLineBase(formula::PowF(1.25f, nf), 315000.0f, w);
            base.x = base.x * m;
            break;
    }
    return LineTail(base, prestige);
}

int32_t CostsData::PrestigeUpgPrice(int32_t trailInd) {
    const int32_t prestige = formula::ReadLineInt(UiManager::worldInd, trailInd, LineField::Prestige, 0);
    // Until the first prestige has been paid with gems, taking one is free.
    if (store::Active().GetInt(keys::FirstPrestige, 0) == 0) return 0;
    const int64_t steps = 25 * static_cast<int64_t>(prestige) + 60;
    return formula::RoundHalfEvenToInt32(0.5f * static_cast<float>(steps));
}

MoneyValue CostsData::PriceUpgPrice(int32_t upgNumber) {
    const int32_t w = UiManager::worldInd;
    return GlobalTail(IncomeBase(upgNumber, w), w);
}

MoneyValue CostsData::SpeedUpgPrice(int32_t upgNumber) {
    const int32_t w = UiManager::worldInd;
    return GlobalTail(SpeedBase(upgNumber, w), w);
}

MoneyValue CostsData::TracksUpgPrice(int32_t upgNumber) {
    const int32_t w = UiManager::worldInd;
    return GlobalTail(TracksBase(upgNumber, w), w);
}

}  // namespace quill
