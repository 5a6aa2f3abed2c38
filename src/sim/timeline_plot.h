/** @file timeline_plot.h The run drawn as an SVG chart, with PLplot. */
#pragma once

#include <filesystem>
#include <string>

#include "sim/simulation.h"

namespace quill::sim {

/**
 * Two panels against simulated hours: the balance on a log scale above; the level and the city
 * below; each city unlock marked by a dashed line with the city's name. Written to `file` (the
 * caller's temporary file; see PendingFile).
 */
bool WriteTimelinePlot(const SimulationResult& result, const std::filesystem::path& file, std::string& error);

}  // namespace quill::sim
