/** @file formulas_sheet.cpp The balancing sheet: every upgrade price of every city as CSV. */
#include "economy/formulas_sheet.h"

#include <optional>
#include <string>
#include <string_view>

#include "economy/costs_data.h"
#include "economy/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"

namespace quill {
namespace {

using keys::LineField;

// The ranges go one step past what the game offers, so the sheet also shows the edges.
constexpr int32_t kIncomeLevels = 27;                       // 0 to 26
constexpr int32_t kSpeedLevels = 25;                        // 0 to 24
constexpr int32_t kTrackCounts = rules::kLinesPerCity + 2;  // 0 to 6
constexpr int32_t kPricedLines = rules::kLinesPerCity + 1;  // 0 to 5; line 5 does not exist
constexpr int32_t kCounts = rules::kTrainsPerLine + 2;      // stored count 0 to 6; 0 means the key is absent
constexpr int32_t kPrestiges = rules::kPrestigeCap + 1;     // 0 to 13

/** Puts the process back as it was, however the sheet ends. */
class RestoreOnExit {
  public:
    RestoreOnExit()
        : store_(store::HasActive() ? &store::Active() : nullptr), worldInd_(UiManager::worldInd) {}
    ~RestoreOnExit() {
        store::SetActive(store_);
        UiManager::worldInd = worldInd_;
    }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

  private:
    store::SaveStore* store_;
    int32_t worldInd_;
};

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

void GlobalRows(std::ostream& out, std::string_view function, int32_t levels, MoneyValue (*price)(int32_t)) {
    for (int32_t w = 0; w < keys::kCities; ++w) {
        UiManager::worldInd = w;
        for (int32_t n = 0; n < levels; ++n) {
            const MoneyValue p = price(n);
            Row(out, function, w, n, std::nullopt, std::nullopt, std::nullopt, p.value, p.rank);
        }
    }
}

/** Stores a line count as the sheet row says: 0 leaves the key absent. */
void StoreCount(store::SaveStore& s, const std::string& key, int32_t count) {
    if (count == 0) {
        s.DeleteKey(key);
    } else {
        s.SetInt(key, count);
    }
}

void LineRows(std::ostream& out, store::SaveStore& s, std::string_view function, LineField countField,
              MoneyValue (*price)(int32_t)) {
    const bool trains = countField == LineField::TrainsCount;
    for (int32_t w = 0; w < keys::kCities; ++w) {
        UiManager::worldInd = w;
        for (int32_t t = 0; t < kPricedLines; ++t) {
            const std::string countKey = keys::Line(w, t, countField);
            const std::string prestigeKey = keys::Line(w, t, LineField::Prestige);
            for (int32_t count = 0; count < kCounts; ++count) {
                StoreCount(s, countKey, count);
                for (int32_t p = 0; p < kPrestiges; ++p) {
                    s.SetInt(prestigeKey, p);
                    const MoneyValue v = price(t);
                    Row(out, function, w, t, trains ? std::optional(count) : std::nullopt,
                        trains ? std::nullopt : std::optional(count), p, v.value, v.rank);
                }
            }
            s.DeleteKey(countKey);
            s.DeleteKey(prestigeKey);
        }
    }
}

void PrestigeRows(std::ostream& out, store::SaveStore& s) {
    for (int32_t w = 0; w < keys::kCities; ++w) {
        UiManager::worldInd = w;
        for (int32_t t = 0; t < keys::kLinesPerCity; ++t) {
            const std::string prestigeKey = keys::Line(w, t, LineField::Prestige);
            for (int32_t p = 0; p < kPrestiges; ++p) {
                s.SetInt(prestigeKey, p);
                Row(out, "PrestigeUpgPrice", w, t, std::nullopt, std::nullopt, p,
                    CostsData::PrestigeUpgPrice(t), 0);
            }
            s.DeleteKey(prestigeKey);
        }
    }
}

}  // namespace

void WriteFormulasSheet(std::ostream& out, const FormulasSheetState& state) {
    RestoreOnExit restore;
    store::MemoryStore sheetStore;
    sheetStore.SetFloat(keys::WorldCurve, state.worldCurve);
    sheetStore.SetFloat(keys::OverallProfit, state.overallProfit);
    sheetStore.SetInt(keys::FirstPrestige, state.firstPrestige);
    store::SetActive(&sheetStore);

    out << "function,city,arg,trains,stations,prestige,value,rank\n";
    GlobalRows(out, "PriceUpgPrice", kIncomeLevels, &CostsData::PriceUpgPrice);
    GlobalRows(out, "SpeedUpgPrice", kSpeedLevels, &CostsData::SpeedUpgPrice);
    GlobalRows(out, "TracksUpgPrice", kTrackCounts, &CostsData::TracksUpgPrice);
    LineRows(out, sheetStore, "StationUpgPrice", LineField::StationsCount, &CostsData::StationUpgPrice);
    LineRows(out, sheetStore, "MetrosUpgPrice", LineField::TrainsCount, &CostsData::MetrosUpgPrice);
    PrestigeRows(out, sheetStore);
}

}  // namespace quill
