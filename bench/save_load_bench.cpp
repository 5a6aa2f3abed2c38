/** @file save_load_bench.cpp Opening a 1 MB saved game with the full integrity check and the value checks. */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/saved_value_rules.h"
#include "platform/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using quill::store::SqliteStore;

// About 1 MB: every key of the game and many more values, as a long-played save with notes.
fs::path MakeMegabyteSave() {
    const fs::path dir = fs::temp_directory_path() / ("quill-bench-load-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    SqliteStore s(file, SqliteStore::Writer::Synchronous);
    s.SetString("Money", std::string(900, '7'));
    for (int w = 0; w < 12; ++w)
        for (int t = 0; t < 5; ++t)
            s.SetInt("World-" + std::to_string(w) + ",Trail-" + std::to_string(t) + ",Prestige", 3);
    for (int k = 0; k < 50; ++k) s.SetInt("XP" + std::to_string(k), k);
    for (int i = 0; i < 8000; ++i) s.SetString("Note" + std::to_string(i), std::string(110, 'a' + i % 26));
    return file;
}

void BM_LoadMegabyteSaveWithFullCheck(benchmark::State& state) {
    const fs::path file = MakeMegabyteSave();
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
    for (auto _ : state) {
        auto s = std::make_unique<SqliteStore>(file, SqliteStore::Writer::Synchronous);
        benchmark::DoNotOptimize(quill::keys::SetAsideDamagedValues(*s));
        state.PauseTiming();  // closing is not part of loading
        s.reset();
        state.ResumeTiming();
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_LoadMegabyteSaveWithFullCheck)->Unit(benchmark::kMillisecond);

}  // namespace
