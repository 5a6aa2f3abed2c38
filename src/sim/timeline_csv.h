/** @file timeline_csv.h The run's timeline as CSV: one row a simulated minute. */
#pragma once

#include <string>

#include "sim/simulation.h"

namespace quill::sim {

/**
 * Header "seconds,city,level,balance,balance_log10,gems,overall_profit,income_per_second"; the
 * balance and the income are exact decimal text, the log10 has six decimals, the overall profit
 * four. Written with fixed formats (never the locale's), so a seed gives the same bytes everywhere.
 */
std::string TimelineCsv(const SimulationResult& result);

}  // namespace quill::sim
