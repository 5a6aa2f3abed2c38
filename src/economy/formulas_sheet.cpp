/** @file formulas_sheet.cpp The balancing sheet: every price and progression formula of every city as CSV. */
#include "economy/formulas_sheet.h"

#include <optional>
#include <string_view>

#include "core/save_keys.h"
#include "economy/costs_data.h"

namespace quill {
namespace {

using formula::PriceFactors;

// The ranges go one step past what the game offers, so the sheet also shows the edges.
constexpr int32_t kIncomeLevels = 27;                       // 0 to 26
constexpr int32_t kSpeedLevels = 25;                        // 0 to 24
constexpr int32_t kTrackCounts = rules::kLinesPerCity + 2;  // 0 to 6
constexpr int32_t kPricedLines = rules::kLinesPerCity + 1;  // 0 to 5; line 5 does not exist
constexpr int32_t kCounts = rules::kTrainsPerLine + 2;      // stored count 0 to 6; 0 means the key is absent
constexpr int32_t kPrestiges = rules::kPrestigeCap + 1;     // 0 to 13
constexpr int32_t kFirstLevel = -3;  // levels -3 to 400: the negative ones select no row
constexpr int32_t kLastLevel = 400;
constexpr int32_t kUnlockIndices = rules::kCities + 1;  // 0 to 12; only 1 to 11 are cities that cost
constexpr int32_t kGoldenLevels = 261;                  // stored "Level" 0 to 260
constexpr int32_t kGoldenDraws = 17;                    // R 0 to 16, the reachable and the unreachable ones
constexpr int32_t kEarningTracks = rules::kLinesPerCity + 1;  // 0 (not opened) to 5
constexpr int32_t kEarningCounts = rules::kTrainsPerLine;     // 1 to 5 trains and stations

/** One CSV line; the optional columns stay empty when not given. */
void Row(std::ostream& out, std::string_view function, int32_t city, int32_t arg,
         std::optional<int32_t> trains, std::optional<int32_t> stations, std::optional<int32_t> prestige,
         int32_t value, int32_t rank, std::optional<int32_t> draw = std::nullopt) {
    out << function << ',' << city << ',' << arg << ',';
    if (trains) out << *trains;
    out << ',';
    if (stations) out << *stations;
    out << ',';
    if (prestige) out << *prestige;
    out << ',' << value << ',' << rank << ',';
    if (draw) out << *draw;
    out << '\n';
}

void Row(std::ostream& out, std::string_view function, int32_t city, int32_t arg, MoneyValue m) {
    Row(out, function, city, arg, std::nullopt, std::nullopt, std::nullopt, m.value, m.rank);
}

using GlobalPrice = MoneyValue (*)(const PriceFactors&, int32_t, int32_t);
using LinePrice = MoneyValue (*)(const PriceFactors&, int32_t, int32_t, int32_t, int32_t);

void GlobalRows(std::ostream& out, const PriceFactors& f, std::string_view function, int32_t levels,
                GlobalPrice price) {
    for (int32_t w = 0; w < keys::kCities; ++w) {
        for (int32_t n = 0; n < levels; ++n) {
            const MoneyValue p = price(f, w, n);
            Row(out, function, w, n, std::nullopt, std::nullopt, std::nullopt, p.value, p.rank);
        }
    }
}

/**
 * A line count as the sheet row says: 0 stands for an absent key, which the game reads as
 * `absent` (0 stations, 1 train).
 */
void LineRows(std::ostream& out, const PriceFactors& f, std::string_view function, bool trains,
              int32_t absent, LinePrice price) {
    for (int32_t w = 0; w < keys::kCities; ++w) {
        for (int32_t t = 0; t < kPricedLines; ++t) {
            for (int32_t count = 0; count < kCounts; ++count) {
                const int32_t stored = count == 0 ? absent : count;
                for (int32_t p = 0; p < kPrestiges; ++p) {
                    const MoneyValue v = price(f, w, t, stored, p);
                    Row(out, function, w, t, trains ? std::optional(count) : std::nullopt,
                        trains ? std::nullopt : std::optional(count), p, v.value, v.rank);
                }
            }
        }
    }
}

void PrestigeRows(std::ostream& out, const PriceFactors& f) {
    for (int32_t w = 0; w < keys::kCities; ++w) {
        for (int32_t t = 0; t < keys::kLinesPerCity; ++t) {
            for (int32_t p = 0; p < kPrestiges; ++p) {
                Row(out, "PrestigeUpgPrice", w, t, std::nullopt, std::nullopt, p,
                    CostsData::PrestigeUpgPriceFor(f, p), 0);
            }
        }
    }
}

void ProgressionRows(std::ostream& out, const PriceFactors& f) {
    for (int32_t level = kFirstLevel; level <= kLastLevel; ++level)
        Row(out, "RequiredXP", 0, level, CostsData::RequiredXPFor(f, level));
    for (int32_t w = 0; w < keys::kCities; ++w)
        for (int32_t level = kFirstLevel; level <= kLastLevel; ++level)
            Row(out, "LevelUpBonus", w, level, CostsData::LevelUpBonusFor(level, w));
    for (int32_t ind = 0; ind < kUnlockIndices; ++ind)
        Row(out, "WorldUnlockPrice", 0, ind, CostsData::WorldUnlockPrice(ind));
    for (int32_t w = 0; w < keys::kCities; ++w) {
        for (int32_t level = 0; level < kGoldenLevels; ++level) {
            for (int32_t r = 0; r < kGoldenDraws; ++r) {
                const MoneyValue m = CostsData::GoldenMetroRewardOfDraw(level, w, r);
                Row(out, "GoldenMetroReward", w, level, std::nullopt, std::nullopt, std::nullopt, m.value,
                    m.rank, r);
            }
        }
    }
}

void EarningsRows(std::ostream& out, const FormulasSheetState& state) {
    for (int32_t w = 0; w < keys::kCities; ++w) {
        CostsData::CityEarnings city;
        city.incomeLevel = state.incomeLevel;
        city.speedLevel = state.speedLevel;
        city.overallProfit = state.overallProfit;
        Row(out, "WorldSecEarnings", w, 0, CostsData::WorldSecEarningsFor(w, city));  // not opened
        city.opened = true;
        for (int32_t tracks = 1; tracks < kEarningTracks; ++tracks) {
            city.tracks = tracks;
            for (int32_t count = 1; count <= kEarningCounts; ++count) {
                for (int32_t p = 0; p < kPrestiges; ++p) {
                    for (auto& line : city.lines) line = {count, count, p};
                    const MoneyValue m = CostsData::WorldSecEarningsFor(w, city);
                    Row(out, "WorldSecEarnings", w, tracks, count, count, p, m.value, m.rank);
                }
            }
        }
    }
}

}  // namespace

void WriteFormulasSheet(std::ostream& out, const FormulasSheetState& state) {
    const PriceFactors f{state.worldCurve, state.overallProfit, state.firstPrestige != 0};
    out << "function,city,arg,trains,stations,prestige,value,rank,draw\n";
    GlobalRows(out, f, "PriceUpgPrice", kIncomeLevels, &CostsData::PriceUpgPriceFor);
    GlobalRows(out, f, "SpeedUpgPrice", kSpeedLevels, &CostsData::SpeedUpgPriceFor);
    GlobalRows(out, f, "TracksUpgPrice", kTrackCounts, &CostsData::TracksUpgPriceFor);
    LineRows(out, f, "StationUpgPrice", /*trains=*/false, /*absent=*/0, &CostsData::StationUpgPriceFor);
    LineRows(out, f, "MetrosUpgPrice", /*trains=*/true, /*absent=*/1, &CostsData::MetrosUpgPriceFor);
    PrestigeRows(out, f);
    ProgressionRows(out, f);
    EarningsRows(out, state);
}

}  // namespace quill
