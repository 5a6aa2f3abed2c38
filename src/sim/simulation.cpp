/** @file simulation.cpp The frame loop of a simulated run, and what it records. */
#include "sim/simulation.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "city/mission_list.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "core/scene_flow.h"
#include "economy/costs_data.h"
#include "lines/station.h"
#include "platform/ads/scripted_ads.h"
#include "platform/bigint/big_int.h"
#include "platform/device/local_clock.h"
#include "platform/device/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "sim/clock_stamps.h"
#include "sim/scripted_player.h"

namespace quill::sim {
namespace {

using Clock = std::chrono::steady_clock;

/** Midnight, 1 January 2025 (UTC): every run's wall clock starts there, so every run reads the same. */
std::chrono::system_clock::time_point RunStart() {
    return device::MomentAtUtc({2025, 1, 1, 0, 0, 0, 0}).Instant();
}

// Walks the object and its children depth first, so a station at any depth counts; an object
// without one adds nothing of its own.
int64_t CountPayments(const engine::GameObject& o) {
    int64_t n = 0;
    if (const auto* s = o.GetComponent<Station>()) n += s->payments;
    for (const auto& child : o.children()) n += CountPayments(*child);
    return n;
}

/** The missions are watched for stalls over the run's first day. */
constexpr double kMissionWatchSeconds = 24.0 * 3600.0;

bool IsCityOpened(int32_t w) { return save::CityAt(w).Opened == 1; }

TimelineRow ReadRow(double seconds) {
    const save::Player& player = save::Game().player;
    TimelineRow row;
    row.seconds = seconds;
    row.city = run.worldInd;
    row.level = player.Level.value_or(1);
    row.balance = player.Money.ToString();
    row.balanceLog10 = Log10OfDecimal(row.balance);
    row.gems = player.Gems;
    row.overallProfit = player.OverallProfit;
    BigInt income;
    for (int32_t w = 0; w < rules::kCities; ++w) {
        if (!IsCityOpened(w)) continue;
        const MoneyValue m = CostsData::WorldSecEarnings(w);
        income.AddScaled(m.value, m.rank);
    }
    row.incomePerSecond = income.ToString();
    return row;
}

void DrawProgress(const ProgressSink& sink, double simulated, double total, double wall,
                  const TimelineRow& now, bool last) {
    // A sink without a stream turns progress off.
    if (!sink.out) return;
    constexpr int kWidth = 30;
    // A total of zero counts as done, which avoids the division. The clamp keeps both lengths of
    // the bar from going negative: half way gives 15 '#' and 15 '.'.
    const double done = total > 0 ? std::clamp(simulated / total, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(done * kWidth);
    // Simulated hours per real second: 36000 simulated seconds in 5 real ones give 10 / 5 = 2.
    const double rate = wall > 0 ? simulated / 3600.0 / wall : 0.0;
    char line[256];
    std::snprintf(line, sizeof line, "simulate [%s%s] %.2f/%.2f h  level %d  %s  %.0f sim h/s",
                  std::string(static_cast<size_t>(filled), '#').c_str(),
                  std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), simulated / 3600.0,
                  total / 3600.0, now.level, std::string(kCityNames[now.city]).c_str(), rate);
    if (sink.terminal)
        *sink.out << "\r" << line << (last ? "\n" : "") << std::flush;
    else
        *sink.out << line << "\n" << std::flush;
}

}  // namespace

double Log10OfDecimal(const std::string& digits) {
    // Zero and negative balances have no logarithm, and std::stod would throw on empty text.
    if (digits.empty() || digits[0] == '-' || digits == "0") return 0.0;
    // The first fifteen digits carry all a double can hold; the rest only count.
    const size_t lead = std::min<size_t>(digits.size(), 15);
    // Each digit left out adds one to the logarithm: a 1 with 20 zeros has 21 digits, so the lead
    // gives 14, the other 6 digits are added, and the result is 20.
    return std::log10(std::stod(digits.substr(0, lead))) + static_cast<double>(digits.size() - lead);
}

std::optional<SimulationResult> RunSimulation(const SimulationOptions& options, ProgressSink progress) {
    std::unique_ptr<ScriptedPlayer> player = MakePlayer(options.player);
    if (!player) return std::nullopt;

    SimulationResult result;
    result.player = std::string(player->Name());
    device::Random::Seed(options.seed);
    const auto runStart = RunStart();
    device::FakeLocalClock wallClock(runStart);
    device::SetClock(&wallClock);
    // The save's wall-clock stamps move onto the run's clock, and at the end onto the real one, so
    // the time away of a kept save counts the same in the run, and the next game counts its time
    // away from the moment the run ended.
    ShiftClockStamps(store::Active(), runStart - std::chrono::system_clock::now());
    ads::ScriptedAds breaks;  // watched to the end, answered at the next frame
    ads::SetActive(&breaks);

    auto& engine = engine::Engine::Get();
    const double total = options.hours * 3600.0;
    const int64_t frames = static_cast<int64_t>(std::ceil(total / options.step - 1e-9));
    const float dt = static_cast<float>(options.step);

    // The player's turn comes in the frame's input phase, where clicks land. The hook outlives the
    // run (the engine keeps it to its reset), so it holds the turn, which the run's end empties.
    struct Turn {
        ScriptedPlayer* player = nullptr;
        bool now = false;
    };
    auto turn = std::make_shared<Turn>();
    turn->player = player.get();
    engine.AddInputPhase([turn] {
        if (turn->player && turn->now) turn->player->Act();
    });
    bool& thinkNow = turn->now;
    // The boot scene, as the game starts, unless the run asks for a city's scene directly.
    engine.LoadScene(options.startCity ? scene_flow::CitySceneIndex(*options.startCity) : 0);

    int64_t frame = 0;
    double simulated = 0.0;
    double nextThink = 0.0;
    int64_t nextMinute = 0;
    int32_t lastLevel = 0;
    int32_t lastGems = save::Game().player.Gems;
    int32_t highestSeen = -1;
    bool curveWritten = !options.worldCurve;
    int pausedFrames = 0;
    const auto started = Clock::now();
    auto lastDrawn = started;

    // Each slot's mission and progress as last seen, and when it last moved.
    struct SlotWatch {
        int32_t mission = -2;
        float value = 0.0f;
        double since = 0.0;
    };
    std::array<SlotWatch, keys::kMissionSlots> slots{};
    auto watchMissions = [&] {
        if (simulated > kMissionWatchSeconds + 1e-9) return;
        for (int s = 0; s < keys::kMissionSlots; ++s) {
            SlotWatch& w = slots[static_cast<size_t>(s)];
            const int32_t mission = save::Game().missions[s].Index;
            const float value = save::Game().missions[s].Value;
            if (mission != w.mission || value > w.value) {
                w = {mission, value, simulated};
                continue;
            }
            w.value = value;
            if (simulated - w.since > result.longestMissionStall) {
                result.longestMissionStall = simulated - w.since;
                const std::vector<Mission>& list = GameMissions();
                result.stalledMission = mission >= 0 && mission < static_cast<int32_t>(list.size())
                                            ? list[static_cast<size_t>(mission)].missionName
                                            : "none";
            }
        }
    };

    auto record = [&] {
        watchMissions();
        const int32_t level = save::Game().player.Level.value_or(1);
        if (level != lastLevel) {
            for (int32_t l = std::max(lastLevel + 1, 1); l <= level; ++l)
                result.levelReached.emplace(l, simulated);
            lastLevel = level;
        }
        const int32_t gems = save::Game().player.Gems;
        if (gems > lastGems) result.gemsEarned += gems - lastGems;
        if (gems < lastGems) result.gemsSpent += lastGems - gems;
        lastGems = gems;
        while (highestSeen + 1 < rules::kCities && IsCityOpened(highestSeen + 1)) {
            ++highestSeen;
            result.cityOpened[static_cast<size_t>(highestSeen)] = simulated;
        }
    };
    record();

    while (frame < frames) {
        // A sponsor break holds the game (time scale 0) until its answer at the next frame: that frame
        // takes no simulated time, so a break costs the player nothing but the frame that shows it.
        const bool paused = engine::Time::timeScale == 0.0f && pausedFrames < 8;
        pausedFrames = paused ? pausedFrames + 1 : 0;
        thinkNow = !paused && simulated + 1e-9 >= nextThink;
        if (thinkNow)
            while (nextThink <= simulated + 1e-9) nextThink += ScriptedPlayer::kThinkSeconds;
        engine.Step(paused ? 0.0f : dt);
        engine::Input::EndFrame();
        if (!paused) {
            ++frame;
            simulated = static_cast<double>(frame) * options.step;
            wallClock.Set(runStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                         std::chrono::duration<double>(simulated)));
        }
        if (!curveWritten && engine.ActiveSceneIndex() > 0) {
            save::Game().player.WorldCurve = *options.worldCurve;
            curveWritten = true;
        }
        record();
        while (simulated + 1e-9 >= static_cast<double>(nextMinute) * 60.0 &&
               nextMinute * 60.0 <= total + 1e-9) {
            result.timeline.push_back(ReadRow(static_cast<double>(nextMinute) * 60.0));
            ++nextMinute;
        }
        if (progress.out && (frame & 255) == 0) {
            const auto now = Clock::now();
            if (now - lastDrawn > std::chrono::milliseconds(progress.terminal ? 250 : 5000)) {
                lastDrawn = now;
                DrawProgress(progress, simulated, total, std::chrono::duration<double>(now - started).count(),
                             ReadRow(simulated), false);
            }
        }
    }
    result.seconds = simulated;
    result.frames = frame;
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.end = ReadRow(simulated);
    if (result.timeline.empty() || result.timeline.back().seconds < simulated - 1e-9)
        result.timeline.push_back(result.end);
    for (int32_t w = 0; w < rules::kCities; ++w) result.openedCities += IsCityOpened(w) ? 1 : 0;
    result.presses = player->Presses();
    if (engine::Scene* scene = engine.activeScene())
        for (const auto& root : scene->roots()) result.scenePayments += CountPayments(*root);
    DrawProgress(progress, simulated, total, result.wallSeconds, result.end, true);

    turn->player = nullptr;
    // The run's services go with it; the session (and its engine reset) follows.
    engine.Shutdown();  // the scene closes: the exit is stamped on the run's clock
    ShiftClockStamps(store::Active(), std::chrono::system_clock::now() - wallClock.NowInstant());
    ads::SetActive(nullptr);
    device::SetClock(nullptr);
    return result;
}

}  // namespace quill::sim
