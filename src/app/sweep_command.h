/** @file sweep_command.h `quillmore sweep`: the scripted player over a grid of tuning values, in parallel. */
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace quill::app {

/**
 * Each point of the grid is one `quillmore simulate` in a process of its own (the game keeps
 * process-wide state, so processes are the safe way to run side by side), with the remote values
 * of the point in a remote tuning file of its own. Prints the time to each city for each point.
 */
class SweepCommand {
  public:
    explicit SweepCommand(CLI::App& parent);
    bool Chosen() const { return sub_->parsed(); }
    int Run();

  private:
    CLI::App* sub_;
    std::string player_ = "greedy";
    double hours_ = 24.0;
    double step_ = 0.25;
    int64_t seed_ = 1;
    std::vector<double> moneyMult_{1.0};
    std::vector<double> trainsSpeed_{1.0};
    std::vector<double> worldCurve_{1.08};
    int jobs_ = 0;
};

}  // namespace quill::app
