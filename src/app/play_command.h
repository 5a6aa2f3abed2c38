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
    /** "540x960" into its two numbers; false unless both fit a window (at least 270 by 480). */
    static bool ParseWindowSize(const std::string& text, int& w, int& h);
    /** What the player is told when --city names a city this game has not opened. */
    static std::string LockedCityMessage(int w);

  private:
    std::string saveDir_;
    std::string remoteFile_;
    std::string screenshot_;
    std::string windowSize_;
    std::string batterySaver_;
    int frames_ = 0;
    float frameTime_ = 0.0f;
    int city_ = -1;
    bool dev_ = false;
    bool map_ = false;
    bool shop_ = false;
};

}  // namespace quill::app
