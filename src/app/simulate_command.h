/** @file simulate_command.h `quillmore simulate`: plays a city headless and reports what it earned. */
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace quill::app {

class SimulateCommand {
  public:
    explicit SimulateCommand(CLI::App& parent);
    bool Chosen() const { return sub_->parsed(); }
    int Run();

  private:
    CLI::App* sub_;
    double seconds_ = 60.0;
    int city_ = 0;
    std::string saveDir_;
};

}  // namespace quill::app
