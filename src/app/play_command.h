/** @file play_command.h Playing in a window: the program's default command. */
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace quill::app {

/** Options of the root command; Run() opens the window (or says in one line why it cannot). */
class PlayCommand {
  public:
    explicit PlayCommand(CLI::App& app);
    int Run();

  private:
    std::string saveDir_;
    std::string remoteFile_;
    std::string screenshot_;
    int frames_ = 0;
    int city_ = -1;
    bool dev_ = false;
    bool map_ = false;
    bool shop_ = false;
};

}  // namespace quill::app
