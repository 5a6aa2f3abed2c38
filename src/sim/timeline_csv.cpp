/** @file timeline_csv.cpp Formatting the timeline. */
#include "sim/timeline_csv.h"

#include <fmt/format.h>

namespace quill::sim {

// Turns the recorded timeline into CSV text, a header and then a line per row in recorded order;
// an empty timeline gives the header alone. Fields are not quoted, and the format's order must
// match the header's.
std::string TimelineCsv(const SimulationResult& result) {
    std::string csv = "seconds,city,level,balance,balance_log10,gems,overall_profit,income_per_second\n";
    for (const TimelineRow& row : result.timeline)
        csv += fmt::format("{:.2f},{},{},{},{:.6f},{},{:.4f},{}\n", row.seconds, row.city, row.level,
                           row.balance, row.balanceLog10, row.gems, row.overallProfit, row.incomePerSecond);
    return csv;
}

}  // namespace quill::sim
