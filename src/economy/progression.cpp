/** @file progression.cpp CostsData: experience, level-up bonus, city prices and earnings, offline and golden
 * train rewards. */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/formula_math.h"
#include "platform/device/local_clock.h"
#include "platform/device/random.h"

namespace quill {
namespace {

using formula::Clamp;

/** A level split into its block of twenty: q blocks, m the step inside it, c the block capped at 12. */
struct LevelSteps {
    int32_t q;
    int32_t m;
    int32_t c;
};

LevelSteps Split(int32_t level) {
    const int32_t q = level / 20;  // truncates, so negative levels give a negative step
    return {q, level - 20 * q, Clamp(q, 0, 12)};
}

/** clamp(ceil(x), 1, hi): the block growth factor of several formulas. */
float GrowthFactor(float x, float hi) { return Clamp(std::ceil(x), 1.0f, hi); }

/** Experience needed within a block; rows 12 and up are in thousands (one rank higher). */
struct XpRow {
    int64_t base;
    bool thousands;
};

XpRow RequiredXpRow(int32_t m, int64_t c) {
    // Step m of a block: perC × c + perCSquared × c² + constant.
    struct Row {
        int64_t perC, perCSquared, constant;
    };
    static constexpr Row kRows[20] = {
        {1, 0, 70},    {0, 1, 76},    {0, 2, 410},   {0, 3, 1400},  {0, 3, 2500},  {0, 0, 4700}, {0, 0, 9600},
        {0, 0, 15000}, {0, 0, 25000}, {0, 0, 40000}, {0, 0, 55000}, {0, 0, 80000}, {0, 0, 110},  {0, 0, 230},
        {0, 0, 470},   {0, 0, 730},   {0, 0, 1200},  {0, 0, 1700},  {0, 0, 2500},  {0, 0, 4400},
    };
    if (m < 0 || m >= 20) return {0, false};  // negative levels
    const Row& r = kRows[m];
    return {r.perC * c + r.perCSquared * c * c + r.constant, m >= 12};
}

int64_t LevelUpRow(int32_t m) {
    static constexpr int64_t kRows[20] = {100,    150,    390,    1400,   3500,   5700,  10000,
                                          15000,  19000,  29000,  48000,  65000,  80000, 105000,
                                          130000, 150000, 170000, 215000, 260000, 340000};
    return m >= 0 && m < 20 ? kRows[m] : 0;
}

/** Golden train reward rows: k × R + b. */
struct RewardRow {
    int64_t k;
    int64_t b;
};

constexpr RewardRow kGoldenRows[20] = {
    {1, 8},       {2, 49},      {4, 142},     {7, 460},      {14, 1100},    {22, 2300},     {40, 3600},
    {55, 5100},   {100, 7200},  {150, 10000}, {200, 15000},  {250, 21000},  {300, 29000},   {400, 38000},
    {500, 47000}, {600, 56000}, {800, 65000}, {1000, 82000}, {2000, 93000}, {3000, 122000},
};

constexpr MoneyValue kUnlockPrices[] = {{0, 0}, {830, 1}, {91, 3},  {350, 4}, {2, 6},   {4, 7},
                                        {5, 8}, {9, 9},   {17, 10}, {30, 11}, {67, 12}, {140, 13}};
static_assert(std::size(kUnlockPrices) == rules::kCities);

constexpr int32_t kOfflineMinimumSeconds = 5 * 60;
constexpr int32_t kOfflineMaximumHalfSeconds = 68400;  // 38 hours away, paid at half rate

}  // namespace

MoneyValue CostsData::RequiredXP(int32_t level) {
    return RequiredXPFor(formula::PriceFactors::Stored(), level);
}

MoneyValue CostsData::RequiredXPFor(const formula::PriceFactors& f, int32_t level) {
    const LevelSteps s = Split(level);
    const XpRow row = RequiredXpRow(s.m, s.c);
    int32_t rank = row.thousands ? s.c + 1 : s.c;
    const float k = Clamp(1.0f + static_cast<float>(s.q) / 100.0f, 1.0f, 1.2f);
    // The integer part is taken in 64 bits so very high levels grow instead of wrapping.
    const float g = static_cast<float>(static_cast<int64_t>(s.q) * 60 * s.q) * k;
    const float growth = GrowthFactor(g, g + 1.0f);
    float x = growth * static_cast<float>(row.base);
    x = formula::ScaleByCurveAndProfit(x, f);
    rank += s.q;  // two ranks per twenty levels while the block cap is not reached, one after
    return FloatReduction(x, 100000.0f, ReduceWhile::AtOrAbove, rank);
}

MoneyValue CostsData::LevelUpBonus(int32_t level) { return LevelUpBonusFor(level, run.worldInd); }

MoneyValue CostsData::LevelUpBonusFor(int32_t level, int32_t w) {
    const LevelSteps s = Split(level);
    const MoneyValue b = TableReduction(LevelUpRow(s.m), s.c);
    const float k = Clamp(0.95f - static_cast<float>(s.q) / 40.0f, 0.7f, 1.0f);
    const int64_t d = static_cast<int64_t>(s.q) * (60 * static_cast<int64_t>(w));
    const float growth = GrowthFactor(k * static_cast<float>(d), static_cast<float>(d + 1));
    const float x = growth * static_cast<float>(b.value);
    return FloatReduction(x, 1000000.0f, ReduceWhile::AtOrAbove, b.rank);
}

MoneyValue CostsData::WorldUnlockPrice(int32_t ind) {
    if (ind < 1 || ind > rules::kLastCity) return {0, 0};
    return kUnlockPrices[ind];
}

MoneyValue CostsData::WorldSecEarnings(int32_t world) {
    const int32_t v = world;
    const save::City& saved = save::CityAt(v);
    CityEarnings city;
    city.opened = saved.Opened == 1;
    if (!city.opened) return WorldSecEarningsFor(v, city);
    city.tracks = saved.Tracks;
    city.incomeLevel = saved.IncomeMultiplier;
    city.speedLevel = saved.Speed;
    city.overallProfit = save::Game().player.OverallProfit;
    for (int32_t i = 0; i < keys::kLinesPerCity && i < city.tracks; ++i) {
        city.lines[i].trains = saved.Trail[i].TrainsCount;
        city.lines[i].stations = saved.Trail[i].StationsCount;
        city.lines[i].prestige = saved.Trail[i].Prestige;
    }
    return WorldSecEarningsFor(v, city);
}

MoneyValue CostsData::WorldSecEarningsFor(int32_t world, const CityEarnings& city) {
    const int32_t v = world;
    if (!city.opened) return {0, v};
    // A city has five lines at most; a damaged track count must not run the sum for ever.
    const int32_t tracks = Clamp(city.tracks, 0, keys::kLinesPerCity);
    const int64_t incomeLevel = city.incomeLevel;

    const float cityFactor = Clamp(0.85f - static_cast<float>(v / 20), 0.05f, 1.0f);
    const float scaled = cityFactor * static_cast<float>(static_cast<int64_t>(v) * v * 60);
    const float f = GrowthFactor(scaled, scaled + 1.0f);
    const float speedDivisor = static_cast<float>(city.speedLevel) * -0.682f + 16.3f;

    float sum = 0.0f;
    for (int32_t i = 0; i < tracks; ++i) {
        const CityEarnings::Line& line = city.lines[i];
        const int64_t prestigeFactor =
            std::max<int64_t>(1, std::min<int64_t>(2 * int64_t{line.prestige}, 100));
        const float perLine =
            static_cast<float>(int64_t{line.trains} * line.stations * incomeLevel * (i + 1)) / speedDivisor *
            static_cast<float>(prestigeFactor);
        sum += f * (city.overallProfit * perLine);
    }
    return FloatReduction(sum * 0.5f, 1000.0f, ReduceWhile::AtOrAbove, v);
}

MoneyValue CostsData::OfflineBonus() {
    const std::optional<device::LocalMoment> left = device::ParseTimeStamp(save::Game().timers.ExitTime);
    if (!left) return {0, 0};  // the caller checks that a stamp exists; a damaged one pays nothing
    const device::Ticks away = device::Clock().Now() - *left;
    // Short breaks and a clock set back pay nothing.
    if (away < std::chrono::seconds(kOfflineMinimumSeconds)) return {0, 0};

    std::vector<MoneyValue> perSecond;
    for (int32_t v = 0; v < keys::kCities; ++v)
        if (save::CityAt(v).Opened == 1) perSecond.push_back(WorldSecEarnings(v));
    const MoneyValue combined = RankBucketSum(perSecond);

    // Half the income for every second away, capped after 38 hours.
    const int64_t wholeSeconds = std::chrono::duration_cast<std::chrono::seconds>(away).count();
    const auto halfSeconds =
        static_cast<int32_t>(std::clamp<int64_t>(wholeSeconds / 2, 0, kOfflineMaximumHalfSeconds));
    return MultipliedMoney(combined, halfSeconds);
}

MoneyValue CostsData::GoldenMetroReward() {
    // A level never saved counts as 0 here.
    return GoldenMetroRewardFor(save::Game().player.Level.value_or(0), run.worldInd);
}

MoneyValue CostsData::GoldenMetroRewardFor(int32_t level, int32_t w) {
    // Late in a block of twenty, one draw in ten pays from the rich end of the row.
    const int32_t d = device::Random::RangeInclusive(0, 9);
    const bool lateInBlock = level - 20 * (level / 20) >= 9;
    const int32_t r =
        d == 2 && lateInBlock ? device::Random::RangeInclusive(13, 16) : device::Random::RangeInclusive(0, 8);
    return GoldenMetroRewardOfDraw(level, w, r);
}

MoneyValue CostsData::GoldenMetroRewardOfDraw(int32_t level, int32_t w, int32_t r) {
    const auto a = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(level) - 20 * static_cast<int64_t>(w), 0, 19));
    const MoneyValue b = TableReduction(kGoldenRows[a].k * r + kGoldenRows[a].b, w);
    const float k = Clamp(0.98f - static_cast<float>(w / 40), 0.7f, 1.0f);
    const int64_t mw = 60 * static_cast<int64_t>(w) * w;
    const float growth = GrowthFactor(k * static_cast<float>(mw), static_cast<float>(mw + 1));
    const float x = growth * static_cast<float>(b.value);
    return FloatReduction(x, 1000000.0f, ReduceWhile::AtOrAbove, b.rank);
}

}  // namespace quill
