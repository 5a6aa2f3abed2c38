/** @file sweep_command.cpp `quillmore sweep`. */
#include "app/sweep_command.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "app/number_checks.h"
#include "core/game_rules.h"
#include "sim/run_summary.h"
#include "sim/scripted_player.h"

// Runs one child process for each combination of the tuning values and prints one table row for
// each. Run builds the grid with a remote file per point, keeps up to the chosen number of
// children going, and waits until they have finished. Only then does it read their output files,
// so rows come in grid order and not in the order of finishing. A child's result travels through
// its exit status and its two text files, which live in a working folder removed at the end.
extern char** environ;

namespace quill::app {
namespace fs = std::filesystem;
namespace {

// The first three fields are filled by position when Run builds the grid, so their order matters.
struct Point {
    double moneyMult, trainsSpeed, worldCurve;
    fs::path remote, out, err;
    pid_t pid = -1;
    // Stays -1 for a point that was never waited for. WIFEXITED is false for that value, so such a
    // point is printed as failed.
    int status = -1;
};

/** Starts `quillmore simulate` for a point, its output and errors into files of its own. */
pid_t Start(const Point& p, const std::vector<std::string>& args) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child gets an empty standard input, so parallel runs cannot take keystrokes from the
    // terminal.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must outlive the spawn call. The cast only
    // fits the signature: posix_spawn does not change the strings.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Starts the very program that is running, wherever it is installed; the first argument is
    // just the name it sees. After a failure the content of pid is not defined, so it is set back
    // to -1.
    if (posix_spawn(&pid, "/proc/self/exe", &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

SweepCommand::SweepCommand(CLI::App& parent)
    : sub_(parent.add_subcommand("sweep",
                                 "Run the scripted player over a grid of tuning values, in parallel, "
                                 "and print the time to each city")) {
    sub_->add_option("--player", player_, "Who plays (default greedy)")
        ->check(CLI::IsMember(sim::PlayerNames()));
    sub_->add_option("--hours", hours_, "Simulated hours of each run (default 24)")
        ->check(FiniteRange(0.0, 1e5));
    sub_->add_option("--step", step_, "Simulated frame time in seconds (default 0.25)")
        ->check(FiniteRange(1e-4, 60.0));
    sub_->add_option("--seed", seed_, "Seed of every run (default 1)")->check(WholeRange(0, INT64_MAX));
    // A list such as 1,1.5,2 gives three values and replaces the default single one. A list left
    // out keeps its one value and does not multiply the runs.
    sub_->add_option("--money-mult", moneyMult_, "Remote value moneyMult: the values to try")
        ->delimiter(',')
        ->check(FiniteRange(0.0, 1e6));
    sub_->add_option("--trains-speed", trainsSpeed_, "Remote value trainsSpeed: the values to try")
        ->delimiter(',')
        ->check(FiniteRange(0.0, 1e3));
    sub_->add_option("--world-curve", worldCurve_, "WorldCurve: the values to try")
        ->delimiter(',')
        ->check(FiniteRange(0.5, 2.0));
    sub_->add_option("--jobs", jobs_, "Runs side by side (default: every core)")->check(WholeRange(1, 1024));
}

int SweepCommand::Run() {
    std::error_code ec;
    // The process id keeps sweeps that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path(ec) / fmt::format("quillmore-sweep-{}", ::getpid());
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "quillmore sweep: cannot make a working folder: " << ec.message() << "\n";
        return 1;
    }
    std::vector<Point> points;
    // The world curve changes fastest. Two money values, one speed and three curves make 6 points;
    // point 4 has the second money value and the second curve.
    for (double m : moneyMult_)
        for (double t : trainsSpeed_)
            for (double c : worldCurve_) {
                Point p{m, t, c, {}, {}, {}};
                const size_t n = points.size();
                p.remote = dir / fmt::format("remote-{}.json", n);
                p.out = dir / fmt::format("run-{}.txt", n);
                p.err = dir / fmt::format("run-{}.err", n);
                // The stream is a temporary, so the file is closed at the end of this statement,
                // well before a child reads it. Doubled braces print as single ones, and both
                // numbers are written as JSON strings.
                std::ofstream(p.remote)
                    << fmt::format(R"({{"remoteValues": {{"moneyMult": "{}", "trainsSpeed": "{}"}}}})", m, t);
                points.push_back(p);
            }
    // hardware_concurrency may answer 0 when it does not know, so at least one job is kept; with
    // none the loop below would start nothing.
    const int jobs = jobs_ > 0 ? jobs_ : std::max(1u, std::thread::hardware_concurrency());
    std::cerr << "sweep: " << points.size() << " runs of " << hours_ << " h, " << jobs << " at a time\n";

    // After each start or wait, next equals running plus finished. A point that could not be
    // started counts as finished at once, otherwise the loop would wait for it forever.
    size_t next = 0, running = 0, finished = 0;
    std::map<pid_t, size_t> byPid;
    while (finished < points.size()) {
        while (running < static_cast<size_t>(jobs) && next < points.size()) {
            Point& p = points[next];
            // The world curve goes on the command line, while the other two values go through the
            // remote file.
            p.pid = Start(p, {"quillmore", "simulate", "--quiet", "--player", player_, "--hours",
                              fmt::format("{}", hours_), "--step", fmt::format("{}", step_), "--seed",
                              std::to_string(seed_), "--remote", p.remote.string(), "--world-curve",
                              fmt::format("{}", p.worldCurve)});
            if (p.pid > 0) {
                byPid[p.pid] = next;
                ++running;
            } else {
                ++finished;
            }
            ++next;
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        // Also the way out when the last starts failed and no child is left to wait for.
        if (done < 0) break;
        if (auto it = byPid.find(done); it != byPid.end()) {
            points[it->second].status = status;
            --running;
            ++finished;
            std::cerr << "sweep: " << finished << " of " << points.size() << " done\n";
        }
    }

    std::cout << "money_mult trains_speed world_curve level cities";
    for (int w = 1; w < rules::kCities; ++w) std::cout << " city_" << w;
    std::cout << "\n";
    bool allGood = true;
    for (const Point& p : points) {
        std::cout << fmt::format("{} {} {}", p.moneyMult, p.trainsSpeed, p.worldCurve);
        // The pid is tested first, since a point that never started has no status of its own.
        if (p.pid <= 0 || !WIFEXITED(p.status) || WEXITSTATUS(p.status) != 0) {
            allGood = false;
            std::cout << " failed: " << ShortQuote(Read(p.err)) << "\n";
            continue;
        }
        std::map<std::string, std::string> facts;
        std::map<int, std::string> cities;
        std::istringstream lines(Read(p.out));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string key, a, b, clock;
            // Missing words stay empty. A city_opened line is filed under its second word, which
            // must be a number for stoi, and keeps its fourth; other lines keep just their second
            // word.
            words >> key >> a >> b >> clock;
            if (key == "city_opened")
                cities[std::stoi(a)] = clock;
            else
                facts[key] = a;
        }
        std::cout << " " << facts["level"] << " " << facts["opened_cities"];
        // A city that was not reached prints a dash, so the columns still line up with the header.
        for (int w = 1; w < rules::kCities; ++w) std::cout << " " << (cities.count(w) ? cities[w] : "-");
        std::cout << "\n";
    }
    // Comes after the rows because they are read from this folder. A failed removal does not
    // change the exit code.
    fs::remove_all(dir, ec);
    // One failed point is enough for exit code 1, though the other rows are still printed.
    return allGood ? 0 : 1;
}

}  // namespace quill::app
