/** @file simulation_test.cpp Simulated runs: the same seed gives the same run, the frame length changes no
 * payment, and the timeline and summary agree with the save at the end. */
#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "core/save_keys.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/remote/desktop_remote.h"
#include "platform/remote/remote_document.h"
#include "platform/remote/remote_services.h"
#include "platform/store/save_store.h"
#include "scenes/scene_table.h"
#include "sim/run_summary.h"
#include "sim/timeline_csv.h"
#include "support/process_state.h"

namespace quill::sim {
namespace {

class SimulationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        test::ResetProcessWideValues();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        test::ResetProcessWideValues();
        remote::SetActive(nullptr, nullptr);
        store::SetActive(nullptr);
    }
    /** A run on a fresh save of its own, with the bundled remote values, as `quillmore simulate` does. */
    struct Run {
        SimulationResult result;
        std::string csv;
        std::string money;
        int32_t level = 0;
        int32_t opened = 0;
        /** The save's wall-clock stamps at the end ("ExitTime", "MultiplierStartTime"), and "Multiplier". */
        std::string exitTime, multiplierStart;
        int32_t multiplier = 0;
    };
    Run Play(SimulationOptions options, void (*prepare)(store::SaveStore&) = nullptr) {
        engine::Engine::Get().Reset();
        test::ResetProcessWideValues();
        store::MemoryStore save;
        if (prepare) prepare(save);
        store::SetActive(&save);
        remote::DesktopRemote remote(remote::RemoteSources::ForDesktop(std::nullopt), {});
        remote::SetActive(&remote);
        engine::Engine::Get().AddInputPhase([&remote] { remote.Pump(engine::Time::unscaledTime); });
        scenes::RegisterGameScenes();
        auto result = RunSimulation(options);
        Run run;
        if (!result) return run;
        run.result = *result;
        run.csv = TimelineCsv(*result);
        run.money = save.ReadNumber(keys::Money, "0").ToString();
        run.level = save.GetInt(keys::Level, 1);
        for (int w = 0; w < 12; ++w) run.opened += save.GetInt(keys::City(w, keys::CityField::Opened), 0);
        run.exitTime = save.GetString(keys::ExitTime, "");
        run.multiplierStart = save.GetString(keys::MultiplierStartTime, "");
        run.multiplier = save.GetInt(keys::Multiplier, 0);
        engine::Engine::Get().Reset();
        remote::SetActive(nullptr, nullptr);
        store::SetActive(nullptr);
        return run;
    }
};

TEST_F(SimulationTest, AFixedSeedGivesTheSameRunByteForByte) {
    SimulationOptions options;
    options.hours = 0.25;
    options.step = 0.25;
    options.seed = 42;
    const Run first = Play(options);
    const Run second = Play(options);
    ASSERT_FALSE(first.csv.empty());
    EXPECT_EQ(first.csv, second.csv);
    EXPECT_EQ(RunSummary(options, first.result), RunSummary(options, second.result));
    options.seed = 43;
    EXPECT_NE(RunSummary(options, Play(options).result), RunSummary(options, first.result))
        << "another seed draws other golden trains and offers";
}

TEST_F(SimulationTest, TheTimelineAndSummaryAgreeWithTheSaveAtTheEnd) {
    SimulationOptions options;
    options.hours = 0.2;
    options.step = 0.25;
    const Run run = Play(options);
    ASSERT_FALSE(run.result.timeline.empty());
    const TimelineRow& last = run.result.timeline.back();
    EXPECT_DOUBLE_EQ(last.seconds, 720.0);
    EXPECT_EQ(last.balance, run.money);
    EXPECT_EQ(run.result.end.balance, run.money);
    EXPECT_EQ(last.level, run.level);
    EXPECT_EQ(run.result.openedCities, run.opened);
    EXPECT_EQ(run.result.timeline.size(), 13u) << "one row a minute, the start included";
    EXPECT_GT(run.result.end.level, 5) << "the greedy player levels up";
}

// With two cities open and lines built, nobody playing: every station payment and every second of
// the other city's income lands the same whether a frame lasts 1/60 s or a whole second.
void BuiltLinesInTwoCities(store::SaveStore& save) {
    save.SetInt(keys::City(1, keys::CityField::Opened), 1);
    save.SetInt(keys::PrevScene, 2);
    save.SetInt(keys::Level, 25);
    save.SetInt(keys::City(0, keys::CityField::Tracks), 3);
    for (int t = 0; t < 3; ++t) {
        save.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 3);
        save.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 4);
    }
    save.SetInt(keys::Line(1, 0, keys::LineField::TrainsCount), 2);
}

TEST_F(SimulationTest, PaymentsAreExactAtAnyFrameLength) {
    SimulationOptions options;
    options.player = "none";
    options.hours = 10.0 / 60.0;
    options.startCity = 0;
    options.step = 1.0 / 60.0;
    const Run fine = Play(options, BuiltLinesInTwoCities);
    options.step = 1.0;
    const Run coarse = Play(options, BuiltLinesInTwoCities);
    ASSERT_GT(fine.result.scenePayments, 100);
    EXPECT_EQ(fine.result.scenePayments, coarse.result.scenePayments);
    EXPECT_EQ(fine.money, coarse.money);
}

int64_t Pressed(const SimulationResult& r, const std::string& action) {
    const auto it = r.presses.find(action);
    return it == r.presses.end() ? 0 : it->second;
}

// An hour from a fresh save: London opens within minutes, so the gem train is unlocked once and
// collected at each arrival (a leg to London is a quarter of an hour), tripled by a sponsor break.
// Golden trains are tapped only where a tap reaches them, so every tap catches one.
TEST_F(SimulationTest, TheGreedyPlayerCollectsTheGemTrainAndCatchesTheGoldenTrainsItTaps) {
    SimulationOptions options;
    options.hours = 1.0;
    options.step = 0.25;
    const Run run = Play(options);
    const SimulationResult& r = run.result;
    ASSERT_TRUE(r.cityOpened[1]) << RunSummary(options, r);
    EXPECT_EQ(Pressed(r, "gem train unlocked"), 1);
    const int64_t collected = Pressed(r, "gem train collected with a break");
    EXPECT_GE(collected, 2);
    EXPECT_LE(collected, 4) << "no more than the legs of an hour";
    EXPECT_EQ(Pressed(r, "gem train reward opened"), collected + Pressed(r, "gem train collected plain"));
    EXPECT_GE(r.gemsEarned, collected * 3 * 10) << "each stop pays at least 10 gems, tripled";
    const int64_t tapped = Pressed(r, "golden train tapped");
    EXPECT_GT(tapped, 20);
    EXPECT_EQ(Pressed(r, "golden train caught"), tapped);
    EXPECT_GT(Pressed(r, "rate prompt put off"), 0) << "the prompt would cover every tap";
}

// Every mission the greedy player is offered moves on where it plays: none holds a slot for more
// than ten minutes of its first day (two-second frames keep the day quick to play).
TEST_F(SimulationTest, NoMissionHoldsASlotWithoutProgressForMoreThanTenMinutesOfTheFirstDay) {
    SimulationOptions options;
    options.hours = 24.0;
    options.step = 2.0;
    const Run run = Play(options);
    const SimulationResult& r = run.result;
    ASSERT_EQ(r.seconds, 24.0 * 3600.0);
    EXPECT_LE(r.longestMissionStall, 600.0) << r.stalledMission << "\n" << RunSummary(options, r);
    EXPECT_GT(Pressed(r, "mission claimed"), 100) << "missions that move on get done";
    EXPECT_TRUE(r.cityOpened[2]) << "the day reaches the third city";
}

std::string RealStampAgo(std::chrono::system_clock::duration ago) {
    return device::TimeStampText(device::MomentAt(std::chrono::system_clock::now() - ago));
}

std::chrono::system_clock::time_point Instant(const std::string& stamp) {
    const auto moment = device::ParseTimeStamp(stamp);
    EXPECT_TRUE(moment) << stamp;
    return moment ? moment->Instant() : std::chrono::system_clock::time_point{};
}

// A kept save's stamps are real-clock ones: the run counts the three hours away of the save (the
// idle player collects the offline window) and the multiplier bought an hour ago still runs. The
// end of the run is now: the exit is stamped with it, not with the run's own 2025 clock, so the
// next game in a window counts its time away from then, and the other stamps keep their distance
// from it.
TEST_F(SimulationTest, TheSaveKeepsTheRealClockAndTheExitIsStampedWhenTheRunEnds) {
    using namespace std::chrono_literals;
    SimulationOptions options;
    options.player = "idle";
    options.hours = 10.0 / 60.0;
    options.step = 0.25;
    const auto before = std::chrono::system_clock::now();
    const Run run = Play(options, [](store::SaveStore& save) {
        save.SetInt(keys::PrevScene, 2);
        save.SetString(keys::ExitTime, RealStampAgo(3h));
        save.SetInt(keys::Multiplier, 2);
        save.SetString(keys::MultiplierStartTime, RealStampAgo(1h));
    });
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(Pressed(run.result, "offline earnings collected"), 1);
    EXPECT_EQ(run.multiplier, 2) << "two hours of it are left";

    const auto exit = Instant(run.exitTime);
    EXPECT_GE(exit, before - 1s);
    EXPECT_LE(exit, after + 1s);
    // Bought an hour before the run, which played ten minutes and ended now.
    const auto bought = Instant(run.multiplierStart);
    EXPECT_GE(bought, before - 1h - 10min - 1s);
    EXPECT_LE(bought, after - 1h - 10min + 1s);
}

TEST_F(SimulationTest, AnUnknownPlayerPlaysNothing) {
    SimulationOptions options;
    options.player = "lucky";
    EXPECT_FALSE(RunSimulation(options));
}

}  // namespace
}  // namespace quill::sim
