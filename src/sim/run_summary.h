/** @file run_summary.h The summary of a simulated run: one fact a line, the same bytes for the same run. */
#pragma once

#include <string>

#include "sim/simulation.h"

namespace quill::sim {

/**
 * Lines of a key and its values: the end state (balance, level, city, gems), the time each level
 * and each city was reached (seconds and h:mm:ss), gems earned and spent, and the presses by action.
 * Nothing measured on the machine (that goes to the progress output), so a seed gives the same text.
 */
std::string RunSummary(const SimulationOptions& options, const SimulationResult& result);

/** h:mm:ss of a number of seconds (whole seconds, cut). */
std::string Clock(double seconds);

}  // namespace quill::sim
