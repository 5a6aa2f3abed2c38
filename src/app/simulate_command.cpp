/** @file simulate_command.cpp `quillmore simulate`. */
#include "app/simulate_command.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <iostream>
#include <memory>

#include "app/game_session.h"
#include "app/number_checks.h"
#include "core/game_rules.h"
#include "platform/store/save_location.h"
#include "sim/pending_file.h"
#include "sim/run_summary.h"
#include "sim/scripted_player.h"
#include "sim/timeline_csv.h"
#include "sim/timeline_plot.h"

namespace quill::app {

// Runs the game without a window and reports on the run. The constructor binds options partly to
// the simulation's own struct and partly to fields that Run() copies over when they were given.
// Run() reserves the output files, opens the game session, lets sim::RunSimulation play, flushes
// the store, and then commits the timeline and the plot. The summary goes to standard output;
// progress, timing and errors go to standard error.
SimulateCommand::SimulateCommand(CLI::App& parent)
    : sub_(parent.add_subcommand(
          "simulate", "Play the game headless with a scripted player and report how the run went")) {
    sub_->add_option("--player", options_.player, "Who plays: greedy, idle (collects only) or none")
        ->check(CLI::IsMember(sim::PlayerNames()));
    auto* hours =
        sub_->add_option("--hours", hours_, "Simulated hours (default 1)")->check(FiniteRange(0.0, 1e5));
    // The two ways of giving the length exclude each other, so Run() never has to choose between
    // them.
    sub_->add_option("--seconds", seconds_, "Simulated seconds, instead of --hours")
        ->check(FiniteRange(0.0, 1e7))
        ->excludes(hours);
    sub_->add_option("--step", options_.step, "Simulated frame time in seconds (default 1/60)")
        ->check(FiniteRange(1e-4, 60.0));
    sub_->add_option("--seed", options_.seed, "Seed of the game's chance (default 1)")
        ->check(WholeRange(0, INT64_MAX));
    sub_->add_option("--city", city_, "Start in this city's scene (0 to 11) instead of the boot scene")
        ->check(WholeRange(0, rules::kLastCity));
    sub_->add_option("--save-dir", saveDir_,
                     "Use and keep the saved game in this folder (default: memory only)");
    sub_->add_option("--remote", remoteFile_, "Read the remote tuning values from this JSON file")
        ->check(CLI::ExistingFile);
    sub_->add_option("--world-curve", worldCurve_, "Store this WorldCurve over the boot's")
        ->check(FiniteRange(0.5, 2.0));
    sub_->add_option("--timeline", timelineFile_, "Write a CSV row for every simulated minute to this file");
    sub_->add_option("--plot", plotFile_, "Draw the run into this SVG file");
    sub_->add_flag("--quiet", quiet_, "No progress bar on standard error");
    sub_->add_flag("--verbose", verbose_, "The game's information log lines on standard error");
}

int SimulateCommand::Run() {
    auto fail = [](const std::string& message) {
        std::cerr << "quillmore simulate: " << message << "\n";
        return 1;
    };
    // Asks whether the option was given instead of looking at its value, so --seconds 0 counts
    // too. 90 seconds become 0.025 hours.
    if (sub_->count("--seconds")) hours_ = seconds_ / 3600.0;
    options_.hours = hours_;
    // City 0 is a valid choice and also the field's default, so only the count tells "start in
    // city 0" from "start at the boot scene". The world curve is copied by the same rule, which
    // leaves the boot's value alone unless one was asked for.
    if (sub_->count("--city")) options_.startCity = city_;
    if (sub_->count("--world-curve")) options_.worldCurve = worldCurve_;

    // Every output place is tried before the run, so a bad path costs nothing but this message.
    std::string error;
    const auto saveDir = saveDir_.empty() ? std::nullopt : std::optional<std::filesystem::path>(saveDir_);
    // Both paths are checked before either file is reserved, so refusing the plot does not leave a
    // reservation for the timeline behind.
    for (const std::string& output : {timelineFile_, plotFile_})
        if (!output.empty())
            if (auto refused = store::OutputInSaveFolder(output, saveDir)) return fail(*refused);
    std::unique_ptr<sim::PendingFile> timeline, plot;
    if (!timelineFile_.empty() && !(timeline = sim::PendingFile::Reserve(timelineFile_, error)))
        return fail(error);
    if (!plotFile_.empty() && !(plot = sim::PendingFile::Reserve(plotFile_, error))) return fail(error);

    GameSession::Options session;
    session.scheduleReminders = false;
    // Without --save-dir the run stays in memory and the player's own saved game is not used.
    session.memoryOnly = saveDir_.empty();
    if (!saveDir_.empty()) session.saveDir = saveDir_;
    if (!remoteFile_.empty()) session.remoteFile = remoteFile_;
    // The session must be open before RunSimulation, which is given no session: it gets just the
    // options and the progress sink and plays on the game's process-wide state.
    auto game = GameSession::Open(session, error);
    if (!game) return fail(error);
    if (game->recoveryMessage()) std::cerr << *game->recoveryMessage() << "\n";

    // The game's information lines would bury the progress bar: warnings and errors only.
    if (!verbose_) spdlog::set_level(spdlog::level::warn);
    sim::ProgressSink progress;
    // The second value tells the sink whether standard error is a terminal. With --quiet the sink
    // stays as constructed, without a stream.
    if (!quiet_) progress = {&std::cerr, ::isatty(STDERR_FILENO) == 1};
    const auto result = sim::RunSimulation(options_, progress);
    // The option's check already limits the names to sim::PlayerNames(); an empty result here
    // means that the simulation did not know the name.
    if (!result) return fail("unknown player " + ShortQuote(options_.player));
    // Pending writes are pushed out first, so SavingFails() on the next line also answers for the
    // end of the run.
    game->store().Flush();
    const bool savingFails = !saveDir_.empty() && game->SavingFails();

    // Written and committed one after the other: if the plot fails, the timeline is already in
    // place, the command returns 1 and no summary is printed.
    if (timeline && !(timeline->Write(sim::TimelineCsv(*result), error) && timeline->Commit(error)))
        return fail(error);
    // The plot is drawn into the temporary path and takes its final name at Commit, so a failed
    // drawing does not become the SVG asked for.
    if (plot && !(sim::WriteTimelinePlot(*result, plot->temp(), error) && plot->Commit(error)))
        return fail(error);
    std::cout << sim::RunSummary(options_, *result);
    // One simulated hour at 1/60 s steps is 216000 frames; done in 2 s, that prints 108000 frames
    // a second and 0.5 simulated hours a second. A measured time of 0 prints zeros instead of
    // dividing by it.
    std::cerr << "simulate: " << result->frames << " frames in " << result->wallSeconds << " s ("
              << static_cast<int64_t>(result->wallSeconds > 0 ? result->frames / result->wallSeconds : 0)
              << " frames a second, "
              << (result->wallSeconds > 0 ? result->seconds / 3600.0 / result->wallSeconds : 0.0)
              << " simulated hours a second)\n";
    // Failed saving is only a warning: the results above still hold, and the exit code stays 0.
    if (savingFails) std::cerr << "simulate: saving failed; the latest progress of this run is not on disk\n";
    return 0;
}

}  // namespace quill::app
