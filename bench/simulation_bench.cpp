/** @file simulation_bench.cpp A simulated day of the greedy player from a fresh save, at several frame times.
 */
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/remote/desktop_remote.h"
#include "platform/remote/remote_document.h"
#include "platform/remote/remote_services.h"
#include "platform/store/save_store.h"
#include "scenes/scene_table.h"
#include "sim/simulation.h"

namespace {

using namespace quill;

/** state.range(0): the frame time in milliseconds; range(1): simulated hours. */
void BM_GreedyRun(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    for (auto _ : state) {
        engine::Engine::Get().Reset();
        store::MemoryStore save;
        store::SetActive(&save);
        remote::DesktopRemote remote(remote::RemoteSources::ForDesktop(std::nullopt), {});
        remote::SetActive(&remote);
        engine::Engine::Get().AddInputPhase([&remote] { remote.Pump(engine::Time::unscaledTime); });
        scenes::RegisterGameScenes();
        sim::SimulationOptions options;
        options.hours = static_cast<double>(state.range(1));
        options.step = static_cast<double>(state.range(0)) / 1000.0;
        auto result = sim::RunSimulation(options);
        benchmark::DoNotOptimize(result);
        state.counters["level"] = result ? result->end.level : 0;
        state.counters["cities"] = result ? result->openedCities : 0;
        state.counters["sim_hours_per_s"] =
            result && result->wallSeconds > 0 ? result->seconds / 3600.0 / result->wallSeconds : 0.0;
        engine::Engine::Get().Reset();
        remote::SetActive(nullptr, nullptr);
        store::SetActive(nullptr);
    }
}
// A day at 0.25 s, 1 s and 0.1 s frames; the 1/60 s frame is measured over an hour (a day is 24 times it).
BENCHMARK(BM_GreedyRun)
    ->Args({250, 24})
    ->Args({1000, 24})
    ->Args({100, 24})
    ->Args({17, 1})
    ->Args({250, 2})  // two hours: short enough to profile under callgrind
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
