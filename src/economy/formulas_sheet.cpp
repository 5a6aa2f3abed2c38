/** @file formulas_sheet.cpp The balancing sheet: every upgrade price of every city as CSV. */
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

/** One CSV line; the optional columns stay empty when not given. */
void Row(std::ostream& out, std::string_view function, int32_t city, int32_t arg,
         std::optional<int32_t> trains, std::optional<int32_t> stations, std::optional<int32_t> prestige,
         int32_t value, int32_t rank) {
    out << function << ',' << city << ',' << arg << ',';
    if (trains) out << *trains;
    out << ',';
    if (stations) out << *stations;
    out << ',';
    if (prestige) out << *prestige;
    out << ',' << value << ',' << rank << '\n';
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
void LineRows(std::ostream& out, const PriceFactors& f, std::string_view function, bool trains, int32_t absent,
              LinePrice price) {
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
                Row(out, "PrestigeUpgPrice", w, t, std::nullopt, std::nullopt, p, CostsData::PrestigeUpgPriceFor(f, p),
                    0);
            }
        }
    }
}

}  // namespace

void WriteFormulasSheet(std::ostream& out, const FormulasSheetState& state) {
    const PriceFactors f{state.worldCurve, state.overallProfit, state.firstPrestige != 0};
    out << "function,city,arg,trains,stations,prestige,value,rank\n";
    GlobalRows(out, f, "PriceUpgPrice", kIncomeLevels, &CostsData::PriceUpgPriceFor);
    GlobalRows(out, f, "SpeedUpgPrice", kSpeedLevels, &CostsData::SpeedUpgPriceFor);
    GlobalRows(out, f, "TracksUpgPrice", kTrackCounts, &CostsData::TracksUpgPriceFor);
    LineRows(out, f, "StationUpgPrice", /*trains=*/false, /*absent=*/0, &CostsData::StationUpgPriceFor);
    LineRows(out, f, "MetrosUpgPrice", /*trains=*/true, /*absent=*/1, &CostsData::MetrosUpgPriceFor);
    PrestigeRows(out, f);
}

}  // namespace quill
