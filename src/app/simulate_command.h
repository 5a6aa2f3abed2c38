/** @file simulate_command.h `quillmore simulate`: a scripted player plays the game headless, days in seconds.
 */
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "sim/simulation.h"

namespace quill::app {

/** The options, their checks and the output files; the run itself is sim::RunSimulation. */
class SimulateCommand {
  public:
    explicit SimulateCommand(CLI::App& parent);
    bool Chosen() const { return sub_->parsed(); }
    int Run();

  private:
    CLI::App* sub_;
    sim::SimulationOptions options_;
    double hours_ = 1.0;
    double seconds_ = 0.0;
    int city_ = 0;
    float worldCurve_ = 1.08f;
    std::string saveDir_;
    std::string remoteFile_;
    std::string timelineFile_;
    std::string plotFile_;
    bool quiet_ = false;
    bool verbose_ = false;
};

}  // namespace quill::app
