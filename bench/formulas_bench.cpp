/** @file formulas_bench.cpp One call of each upgrade price, over a mid-game save in memory. */
#include <benchmark/benchmark.h>

#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"

namespace {

using quill::CostsData;
using quill::keys::LineField;

/** City 5 with a few lines built and prestiged, as the line indicators see it every frame. */
class MidGame {
  public:
    MidGame() {
        save_.SetFloat(quill::keys::WorldCurve, 1.08f);
        save_.SetFloat(quill::keys::OverallProfit, 1.3f);
        save_.SetInt(quill::keys::FirstPrestige, 1);
        for (int t = 0; t < 5; ++t) {
            save_.SetInt(quill::keys::Line(5, t, LineField::StationsCount), 1 + t % 5);
            save_.SetInt(quill::keys::Line(5, t, LineField::TrainsCount), 5 - t);
            save_.SetInt(quill::keys::Line(5, t, LineField::Prestige), 2 * t);
        }
        quill::store::SetActive(&save_);
        // Must name the same city as the line keys written above.
        quill::run.worldInd = 5;
    }
    // Runs before save_ is destroyed, so the active store never points at a dead object.
    ~MidGame() { quill::store::SetActive(nullptr); }

  private:
    quill::store::MemoryStore save_;
};

// The fixture is built before the timed loop, so filling the save is not measured. DoNotOptimize
// keeps the compiler from dropping a price nobody reads.
template <typename Fn>
void Run(benchmark::State& state, Fn fn) {
    MidGame game;
    for (auto _ : state) benchmark::DoNotOptimize(fn());
}

void BM_StationUpgPrice(benchmark::State& s) {
    Run(s, [] { return CostsData::StationUpgPrice(3); });
}
void BM_MetrosUpgPrice(benchmark::State& s) {
    Run(s, [] { return CostsData::MetrosUpgPrice(4); });
}
void BM_PrestigeUpgPrice(benchmark::State& s) {
    Run(s, [] { return CostsData::PrestigeUpgPrice(2); });
}
void BM_PriceUpgPrice(benchmark::State& s) {
    Run(s, [] { return CostsData::PriceUpgPrice(18); });
}
void BM_SpeedUpgPrice(benchmark::State& s) {
    Run(s, [] { return CostsData::SpeedUpgPrice(9); });
}
void BM_TracksUpgPrice(benchmark::State& s) {
    Run(s, [] { return CostsData::TracksUpgPrice(3); });
}

// No arguments are registered, so each price is timed for the one fixed input in its lambda.
BENCHMARK(BM_StationUpgPrice);
BENCHMARK(BM_MetrosUpgPrice);
BENCHMARK(BM_PrestigeUpgPrice);
BENCHMARK(BM_PriceUpgPrice);
BENCHMARK(BM_SpeedUpgPrice);
BENCHMARK(BM_TracksUpgPrice);

}  // namespace
