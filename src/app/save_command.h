/** @file save_command.h `quillmore save export FILE` and `quillmore save import FILE`: a save between
 * machines. */
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace quill::app {

class SaveCommand {
  public:
    explicit SaveCommand(CLI::App& parent);
    bool Chosen() const { return sub_->parsed(); }
    /** 0 when done; 1 with a message on standard error otherwise (a failed import changes nothing). */
    int Run();

  private:
    int Export();
    int Import();

    CLI::App* sub_;
    CLI::App* export_;
    CLI::App* import_;
    std::string file_;
    std::string saveDir_;
};

}  // namespace quill::app
