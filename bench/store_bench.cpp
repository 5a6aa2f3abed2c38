/** @file store_bench.cpp Costs of the saved game on the paths every payment and frame take. */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/save_keys.h"
#include "platform/store/save_store.h"
#include "platform/store/sqlite_store.h"

namespace {

using quill::store::MemoryStore;

std::string Balance(int digits) { return "7" + std::string(static_cast<size_t>(digits - 1), '3'); }

void FillLikeAGame(quill::store::SaveStore& s) {
    for (int w = 0; w < quill::keys::kCities; ++w)
        for (int t = 0; t < quill::keys::kLinesPerCity; ++t)
            for (auto f : {quill::keys::LineField::TrainsCount, quill::keys::LineField::StationsCount,
                           quill::keys::LineField::Prestige})
                s.SetInt(quill::keys::Line(w, t, f), 3);
    for (int k = 0; k < quill::keys::kXpGroups; ++k) s.SetInt(quill::keys::Xp(k), k);
}

// A payment into the balance: one lookup and an in-place add, whatever the length of the balance.
void BM_EditNumberAddScaled(benchmark::State& state) {
    MemoryStore s;
    FillLikeAGame(s);
    s.SetString("Money", Balance(static_cast<int>(state.range(0))));
    s.ReadNumber("Money", "0");
    bool negate = false;
    for (auto _ : state) {
        s.EditNumber("Money", "0")->AddScaled(937, 1, negate);
        negate = !negate;
    }
    benchmark::DoNotOptimize(s.ReadNumber("Money", "0"));
}
BENCHMARK(BM_EditNumberAddScaled)->Arg(3)->Arg(60)->Arg(150);

void BM_GetIntHit(benchmark::State& state) {
    MemoryStore s;
    FillLikeAGame(s);
    const std::string key = quill::keys::Line(4, 2, quill::keys::LineField::Prestige);
    for (auto _ : state) benchmark::DoNotOptimize(s.GetInt(key, 0));
}
BENCHMARK(BM_GetIntHit);

// What the HUD pays to show a changed balance: the print happens here, once per change.
void BM_GetStringAfterChange150(benchmark::State& state) {
    MemoryStore s;
    s.SetString("Money", Balance(150));
    bool negate = false;
    for (auto _ : state) {
        s.EditNumber("Money", "0")->AddScaled(937, 1, negate);
        negate = !negate;
        benchmark::DoNotOptimize(s.GetString("Money"));
    }
}
BENCHMARK(BM_GetStringAfterChange150);

// One frame's saving, frame after frame: the balance, three experience groups and one commit.
void CommitSmallFrames(quill::store::SqliteStore& s, benchmark::State& state) {
    s.SetString("Money", Balance(150));
    s.Flush();
    int frame = 0;
    for (auto _ : state) {
        s.EditNumber("Money", "0")->AddScaled(937, 1, (frame & 1) != 0);
        for (int k = 0; k < 3; ++k) s.SetInt(quill::keys::Xp(k), frame % 1000);
        s.Commit();
        ++frame;
    }
}

// The frame's cost of saving on disk: the balance, three experience groups and one commit
// handed to the background writer.
void BM_SqliteCommitSmallFrame(benchmark::State& state) {
    std::string templ = (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(templ.data());
    {
        quill::store::SqliteStore s(dir / "save.db");
        FillLikeAGame(s);
        CommitSmallFrames(s, state);
        s.Flush();  // outside the timed loop
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteCommitSmallFrame)->UseRealTime();

// The writer's own work for that frame (done here, synchronously), with the journal copied into
// the file every Arg milliseconds: the checkpoint's share shows against the run without one.
void BM_SqliteWriteSmallFrameWithCheckpoints(benchmark::State& state) {
    std::string templ = (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(templ.data());
    {
        quill::store::SqliteStore::Options options;
        options.writer = quill::store::SqliteStore::Writer::Synchronous;
        options.checkpointEvery = std::chrono::milliseconds(state.range(0));
        quill::store::SqliteStore s(dir / "save.db", options);
        FillLikeAGame(s);
        CommitSmallFrames(s, state);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteWriteSmallFrameWithCheckpoints)
    ->Arg(100)
    ->Arg(5000)
    ->Arg(3600000)
    ->UseRealTime()
    ->MinTime(6.0);

}  // namespace
