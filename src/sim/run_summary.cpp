/** @file run_summary.cpp Formatting the summary. */
#include "sim/run_summary.h"

#include <fmt/format.h>

#include <cmath>

#include "core/scene_flow.h"

namespace quill::sim {

// Writes a run's options and results as text in a fixed order of keys, with Clock putting a
// readable time beside raw seconds. The single facts come first and are there for every run; the
// lines for levels, cities and presses follow and vary in number with what happened.
std::string Clock(double seconds) {
    // Negative input counts as 0 and fractions are dropped: 3725.9 becomes 3725, shown as 1:02:05.
    // Hours don't wrap into days, so 90000 gives 25:00:00.
    const auto s = static_cast<int64_t>(std::floor(std::max(seconds, 0.0)));
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

std::string RunSummary(const SimulationOptions& options, const SimulationResult& result) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    line(fmt::format("player {}", result.player));
    line(fmt::format("seed {}", options.seed));
    line(fmt::format("step {:.6f}", options.step));
    line(fmt::format("simulated_seconds {:.2f}", result.seconds));
    line(fmt::format("frames {}", result.frames));
    line(fmt::format("balance {}", result.end.balance));
    line(fmt::format("balance_log10 {:.6f}", result.end.balanceLog10));
    line(fmt::format("level {}", result.end.level));
    // The city number indexes kCityNames directly, so it must be a valid city.
    line(fmt::format("city {} {}", result.end.city, kCityNames[result.end.city]));
    line(fmt::format("opened_cities {}", result.openedCities));
    line(fmt::format("gems {}", result.end.gems));
    line(fmt::format("gems_earned {}", result.gemsEarned));
    line(fmt::format("gems_spent {}", result.gemsSpent));
    line(fmt::format("overall_profit {:.4f}", result.end.overallProfit));
    line(fmt::format("income_per_second {}", result.end.incomePerSecond));
    line(fmt::format("payments {}", result.scenePayments));
    line(fmt::format("longest_mission_stall {:.2f} {} {}", result.longestMissionStall,
                     Clock(result.longestMissionStall),
                     result.stalledMission.empty() ? "none" : result.stalledMission));
    for (const auto& [level, at] : result.levelReached)
        line(fmt::format("level_reached {} {:.2f} {}", level, at, Clock(at)));
    // A city without a time gets no line, so the printed numbers, which count from 0, may have
    // gaps.
    for (size_t w = 0; w < result.cityOpened.size(); ++w)
        if (result.cityOpened[w])
            line(fmt::format("city_opened {} {:.2f} {} {}", w, *result.cityOpened[w],
                             Clock(*result.cityOpened[w]), kCityNames[w]));
    // Action names contain spaces, so the count comes first and the rest of the line is the name.
    for (const auto& [action, count] : result.presses) line(fmt::format("pressed {} {}", count, action));
    return out;
}

}  // namespace quill::sim
