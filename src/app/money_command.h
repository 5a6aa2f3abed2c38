/** @file money_command.h `quillmore money`: answers money-format questions for whoever tunes the economy. */
#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>
#include <vector>

namespace quill::app {

class MoneyCommand {
  public:
    explicit MoneyCommand(CLI::App& parent);
    bool Chosen() const { return sub_->parsed(); }
    int Run();
    /**
     * Runs with the words after `money` as given; main() calls this directly, since the parser would
     * take a `--` or a negative VALUE for its own.
     */
    int RunWith(const std::vector<std::string>& args);

    /**
     * Answers the words given after `money`: `VALUE RANK`, `--count N`, `--balance TEXT` or `-`
     * (requests from `in`, one a line). Returns 0 when everything was answered, 1 when a request
     * line was malformed (the others are still answered), 2 for bad arguments.
     */
    static int Answer(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);

  private:
    CLI::App* sub_;
};

}  // namespace quill::app
