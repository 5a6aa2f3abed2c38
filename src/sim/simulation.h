/** @file simulation.h Simulation: a scripted player's run of the whole game, headless, days in seconds. */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_rules.h"

namespace quill::sim {

struct SimulationOptions {
    std::string player = "greedy";
    /** Simulated play, in hours. */
    double hours = 1.0;
    /** Simulated frame time in seconds. */
    double step = 1.0 / 60.0;
    uint64_t seed = 1;
    /** Stored over the boot's "WorldCurve" once the boot has written it (a tuning experiment). */
    std::optional<float> worldCurve;
    /** Start in this city's scene instead of the boot scene. */
    std::optional<int32_t> startCity;
};

/** One minute of the run, read from the saved game. */
struct TimelineRow {
    double seconds = 0.0;
    int32_t city = 0;
    int32_t level = 1;
    /** The balance as the saved game holds it, every digit. */
    std::string balance;
    double balanceLog10 = 0.0;
    int32_t gems = 0;
    float overallProfit = 1.0f;
    /** What the open cities earn a second, as the map's cards add it up, every digit. */
    std::string incomePerSecond;
};

struct SimulationResult {
    std::string player;
    double seconds = 0.0;
    int64_t frames = 0;
    double wallSeconds = 0.0;
    std::vector<TimelineRow> timeline;
    /** Simulated seconds at which each level was first held (level 1 at 0). */
    std::map<int32_t, double> levelReached;
    /** Simulated seconds at which each city was opened (city 0 at 0); empty for cities not reached. */
    std::array<std::optional<double>, rules::kCities> cityOpened{};
    int64_t gemsEarned = 0;
    int64_t gemsSpent = 0;
    /** The saved game at the end. */
    TimelineRow end;
    int32_t openedCities = 0;
    std::map<std::string, int64_t> presses;
    /** Departures paid by the stations of the scene open at the end. */
    int64_t scenePayments = 0;
    /**
     * The longest time a mission slot went without progress in the run's first day (a slot that
     * moves on to its next mission starts counting again), and the mission it held meanwhile.
     */
    double longestMissionStall = 0.0;
    std::string stalledMission;
};

/** Where progress goes while a run lasts (standard error for the command). */
struct ProgressSink {
    std::ostream* out = nullptr;
    /** A terminal: one bar redrawn in place; otherwise a line every few seconds. */
    bool terminal = false;
};

/**
 * Plays the game from the saved game in the active store (a fresh one starts from the boot scene)
 * with the named player. The active store and remote services are the caller's (a game session);
 * the run sets its own random seed, wall clock (starting 1 January 2025, moving with simulated
 * time), and a rewarded-video service whose breaks end at once and take no simulated time. The
 * save's wall-clock stamps are moved onto that clock at the start and onto the real one at the
 * end: the exit is stamped with the moment the run ends.
 * Nothing for an unknown player name.
 */
std::optional<SimulationResult> RunSimulation(const SimulationOptions& options, ProgressSink progress = {});

/** log10 of a whole number given as decimal text (0 for zero or less). */
double Log10OfDecimal(const std::string& digits);

}  // namespace quill::sim
